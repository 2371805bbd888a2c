/*
 * Turns a pager's pages on a timer and keeps a row of dots matched to the current page and the
 * number of active banners. Enabling the strip registers pager listeners, returns to page 0 and
 * starts a routine that waits, picks the next page and updates the dots; a drag stops that routine
 * and its end starts a new one. Each accepted dot change also recounts banners and dots. Sizing
 * runs separately from LateUpdate. A set-up must be cancelled before the next, because the drag
 * listener tokens are held as one pair.
 */
#include "game/ui/widgets/auto_slide_scroll_snap.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/screen.h"
#include "game/ui/screens/shop_view_events.h"
#include "game/ui/widgets/game_performance_manager.h"
#include "game/ui/widgets/tool_tip_control.h"

namespace game {

namespace {
constexpr float kBannerWidth = 843.5f;
constexpr float kBannerHeightPaged = 470;
constexpr float kBannerHeightSingle = 409;
constexpr float kDefaultPageGap = 15;
}  // namespace

// ---- PaginationDotReactor ----

int PaginationDotReactor::ActiveDotCount() const {
    // Reads each dot's own active flag, so dots still count while their container is hidden for a
    // single banner.
    int n = 0;
    for (const auto& d : dots)
        if (d && d->gameObject()->activeSelf()) ++n;
    return n;
}

void PaginationDotReactor::ChangeToDotNum(int number) {
    // The upper bound lets number equal DotCount(): with an empty list, page 0 passes and reaches
    // the controller, which can then clone the first dots.
    if (number < 0 || number > DotCount()) return;
    for (int i = 0; i < DotCount(); ++i)
        if (auto& d = dots[static_cast<size_t>(i)]) d->sprite = i == number ? enabledDotSprite : disabledDotSprite;
    PaginationPointController();
}

namespace {
// Refills out from scratch; a child under a hidden parent counts as inactive, and a null parent
// gives 0 with an empty list.
int ActiveChildren(engine::Transform* parent, std::vector<engine::Ref<engine::GameObject>>& out) {
    out.clear();
    if (!parent) return 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* go = parent->GetChild(i)->gameObject();
        if (go->activeInHierarchy()) out.emplace_back(go);
    }
    return static_cast<int>(out.size());
}
}  // namespace

int PaginationDotReactor::GetAvailableBanner() { return ActiveChildren(bannerContainerTrans.get(), avaiBannerList); }

int PaginationDotReactor::GetAvailablePagination() {
    return ActiveChildren(paginationContainerTrans.get(), avaiPaginationList);
}

void PaginationDotReactor::PaginationPointController() {
    if (!bannerContainerTrans || !paginationContainerTrans || !paginationPrefab) return;
    const int b = GetAvailableBanner();
    // Counted before the container is switched, so a hidden container yields 0 here whatever its
    // dots' own flags say.
    const int p = GetAvailablePagination();
    paginationContainerTrans->gameObject()->SetActive(b > 1);
    if (b != p) HandlePaginationSpawn(b, p);
}

void PaginationDotReactor::HandlePaginationSpawn(int banners, int paginations) {
    engine::Transform* container = paginationContainerTrans.get();
    const int children = container->childCount();
    if (banners > paginations) {
        // Spare children are switched on again instead of cloning: with 4 children, 2 of them
        // active, and 4 banners, children 2 and 3 come back. This relies on the active dots having
        // the lowest child indices.
        if (children > paginations) {
            if (children >= banners)
                for (int k = paginations; k < banners; ++k) container->GetChild(k)->gameObject()->SetActive(true);
        } else {
            for (int k = paginations; k < banners; ++k) {
                engine::GameObject* dot = engine::Instantiate(paginationPrefab.get(), container, false);
                dot->SetActive(true);
                dots.emplace_back(dot->GetComponent<engine::Image>());
            }
        }
    } else {
        for (int k = banners; k < children; ++k) container->GetChild(k)->gameObject()->SetActive(false);
    }
}

// ---- AutoSlideScrollSnap ----

AutoSlideScrollSnap::AutoSlideScrollSnap(const AutoSlideScrollSnap& o)
    : Cloneable(o), hideOutSideRect(o.hideOutSideRect), autoSlideTime(o.autoSlideTime), direction(o.direction) {}

void AutoSlideScrollSnap::Start() {
    if (!shopSubscribed_) {
        shopSubscribed_ = true;
        ShopViewEvents::OnOpenShopAction().Subscribe(this, &AutoSlideScrollSnap::ResetWhenOpenShop);
        ShopViewEvents::OnCloseShopAction().Subscribe(this, &AutoSlideScrollSnap::ResetWhenCloseShop);
    }
    // No page count equals -1, so the first sizing pass goes through.
    _totalPageNum = -1;
    // Without this flag _currentRect stays null, and HandleRectSize then leaves the banner's size
    // alone.
    if (!hideOutSideRect) return;
    if (direction == Direction::Vertical) {
        engine::Log::Error("vertical is not implementing yet");
        SetEnabled(false);
        return;
    }
    auto* own = gameObject()->GetComponent<engine::RectTransform>();
    float gap = kDefaultPageGap;
    if (!mainRect) {
        mainRect = own;
    } else if (scrollRectTransform) {
        // The gap is the width the scaled scroll area leaves free: a main rect of 1080 and a
        // scroll area of 800 at local scale 1.2 give 1080 - 960 = 120.
        gap = mainRect->width() - scrollRectTransform->width() * transform()->localScale().x;
    }
    engine::Log::Info("auto slide screen width: " + std::to_string(engine::Screen::width()));
    _currentRect = own;
    if (layoutGroup) layoutGroup->spacing = gap;
    _parentCanvas = GamePerformanceManager::GetTopMostCanvas(own);
}

void AutoSlideScrollSnap::OnDestroy() {
    if (!shopSubscribed_) return;
    ShopViewEvents::OnOpenShopAction().Unsubscribe(this, &AutoSlideScrollSnap::ResetWhenOpenShop);
    ShopViewEvents::OnCloseShopAction().Unsubscribe(this, &AutoSlideScrollSnap::ResetWhenCloseShop);
}

void AutoSlideScrollSnap::StartSetUp() {
    if (scrollSnap) {
        engine::Ref<AutoSlideScrollSnap> self(this);
        snapTokens_.push_back(scrollSnap->onBeginDrag.AddListener([self] {
            if (self) self->StopAutoSlide();
        }));
        snapTokens_.push_back(scrollSnap->onEndDrag.AddListener([self] {
            if (self) self->StartAutoSlide();
        }));
        pageToken_ = scrollSnap->onPageChange.AddListener([self](int page) {
            if (self) self->ChangePagination(page);
        });
        scrollSnap->ChangePage(0);
    }
    // Set directly as well, so the dots start at page 0 even without a pager.
    if (pageDotReactor) pageDotReactor->ChangeToDotNum(0);
    StartAutoSlide();
}

void AutoSlideScrollSnap::CancelSetUp() {
    if (scrollSnap) {
        // Begin-drag was stored first and end-drag second, so the position decides which event a
        // token is removed from; an empty list skips the removal.
        if (snapTokens_.size() == 2) {
            scrollSnap->onBeginDrag.RemoveListener(snapTokens_[0]);
            scrollSnap->onEndDrag.RemoveListener(snapTokens_[1]);
        }
        scrollSnap->onPageChange.RemoveListener(pageToken_);
    }
    snapTokens_.clear();
    _isSliding = false;
    StopRoutine(_autoSlideCoroutine);
    _autoSlideCoroutine = {};
}

void AutoSlideScrollSnap::ResetWhenOpenShop() {
    // Cancelling first keeps the token list at one pair and ends the running countdown, so the
    // strip restarts with a full interval.
    CancelSetUp();
    StartSetUp();
    IsInShop = true;
}

void AutoSlideScrollSnap::ChangePagination(int number) {
    if (pageDotReactor) pageDotReactor->ChangeToDotNum(number);
}

void AutoSlideScrollSnap::StartAutoSlide() {
    // A start while a routine is running keeps that routine and its countdown.
    if (!gameObject()->activeInHierarchy() || _autoSlideCoroutine.IsRunning()) return;
    _autoSlideCoroutine = StartRoutine(C_AutoSlide());
}

void AutoSlideScrollSnap::StopAutoSlide() {
    _isSliding = false;
    StopRoutine(_autoSlideCoroutine);
    _autoSlideCoroutine = {};
}

int AutoSlideScrollSnap::GetAvailableBanner() { return pageDotReactor ? pageDotReactor->GetAvailableBanner() : 0; }

engine::Routine AutoSlideScrollSnap::C_AutoSlide() {
    _isSliding = true;
    co_await engine::Wait::Seconds(autoSlideTime);
    while (true) {
        // Only the pages with an active dot show something: cycle over those.
        const int pages =
            pageDotReactor ? pageDotReactor->ActiveDotCount() : (scrollSnap ? scrollSnap->pageCount() : 0);
        const int c = scrollSnap ? scrollSnap->currentPage() : 0;
        // With 3 pages, page 1 goes to 2 and page 2 wraps to 0; with 0 or 1 pages the result stays
        // 0.
        const int next = c < pages - 1 ? c + 1 : 0;
        _currentPage = next;
        if (scrollSnap) scrollSnap->ChangePage(next);
        if (pageDotReactor) pageDotReactor->ChangeToDotNum(next);
        if (IsInShop)
            if (auto* tip = engine::FindObjectOfType<ToolTipControl>()) tip->HideMessage();
        if (!_isSliding) break;
        co_await engine::Wait::Seconds(autoSlideTime);
    }
}

void AutoSlideScrollSnap::LateUpdate() {
    // A disabled canvas postpones the check, and a page count that changed meanwhile is noticed
    // once it is enabled; without a canvas the check runs every frame.
    if (!_parentCanvas || _parentCanvas->enabled()) HandleRectSize();
}

void AutoSlideScrollSnap::HandleRectSize() {
    if (!gameObject()->activeInHierarchy() || !scrollSnap || !_currentRect) return;
    const int pages = scrollSnap->pageCount();
    // Keeps the forced layout rebuild below to frames where the page count changed.
    if (pages == _totalPageNum) return;
    _currentRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, kBannerWidth);
    _currentRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                            pages > 1 ? kBannerHeightPaged : kBannerHeightSingle);
    _totalPageNum = pages;
    if (mainRect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(mainRect.get());
}

}  // namespace game
