/*
 * Runs a chain offer from its remote config to the slots on screen. FerrowManager fetches and
 * checks the config, decides whether the home button shows and opens the popup; the PackSlider of
 * the configured layout keeps the chain and gives each EndlessPackSlot its place in it. A claim
 * goes from the slot to the manager and out as the user-buy event; the outcome returns through
 * BoughtSuccessAction, and the slide that follows moves the slots up and frees the touches.
 * CommitFirstSlotClaim moves the chain itself, apart from the animation. Touch blocking, the saved
 * data and the DateTimeManager window are shared by all these steps.
 */
#include "game/offers/ferrow/ferrow_manager.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/services/local_resource_manager.h"
#include "game/liveevents/game_event_manager.h"
#include "game/offers/ferrow/ferrow_popup_services.h"
#include "game/offers/ferrow/ferrow_slot_panels.h"
#include "game/ui/screens/layout_builder.h"

namespace FerrowPlugin {

namespace {

// Both the config check and HandleShowUI use this limit, so a checked config never holds more
// rewards than the chest panel accepts. The rejection texts spell out 12, and 6 for the constant
// below, so they have to change together with the numbers.
constexpr int kMaxRewardsInSlot = 12;
constexpr int kMinOrderIds = 6;
constexpr float kEntryOffsetSix = 650.0f;     // the entering slot comes in from the right
constexpr float kEntryOffsetThree = -350.0f;  // ... or from below

struct ManagerStatics {
    std::function<bool()> isRealTimeAvailable;
    engine::Event<> purchaseSuccessful, reCheck, close, open;
    engine::Event<const EndlessSlotDto&, int, bool> userBuy;
};
// Built on the first call, so another file's static initialiser may subscribe without depending on
// the order in which files are initialised.
ManagerStatics& Statics() {
    static ManagerStatics s;
    return s;
}
// These hooks live as long as the process, not as long as a manager. The reset empties them all,
// so listeners of an earlier run are not called in the next; a new event added to the struct needs
// its line here too.
engine::StaticReset reset{[] {
    Statics().isRealTimeAvailable = nullptr;
    Statics().purchaseSuccessful.Clear();
    Statics().reCheck.Clear();
    Statics().close.Clear();
    Statics().open.Clear();
    Statics().userBuy.Clear();
}};

}  // namespace

engine::Event<const EndlessSlotDto&, int, bool>& FerrowSyncIO::UserBuyAction() { return Statics().userBuy; }
std::function<bool()>& FerrowManager::IsRealTimeAvailable() { return Statics().isRealTimeAvailable; }
engine::Event<>& FerrowManager::OnPurchaseSuccessful() { return Statics().purchaseSuccessful; }
engine::Event<>& FerrowManager::OnReCheckEventListValidation() { return Statics().reCheck; }
engine::Event<>& FerrowManager::OnCloseFerrowPopup() { return Statics().close; }
engine::Event<>& FerrowManager::OnOpenFerrowPopup() { return Statics().open; }

// ---------------------------------------------------------------- slot

void EndlessPackSlot::Awake() {
    // The listeners hold a Ref and test it at each click, so a click that arrives after the slot
    // is gone does nothing.
    engine::Ref<EndlessPackSlot> self(this);
    if (buttonClaim)
        buttonClaim->onClick.AddListener([self] {
            if (self) self->OnClaimedSlot();
        });
    if (infoButton)
        infoButton->onClick.AddListener([self] {
            if (self) self->OnShowChestInfo();
        });
}

void EndlessPackSlot::Start() {
    FerrowManager::OnPurchaseSuccessful().Subscribe(this, &EndlessPackSlot::OnPurchaseSuccessful);
}

// The event is static and outlives the slot; without this, the next successful purchase would call
// into a destroyed object.
void EndlessPackSlot::OnDestroy() { FerrowManager::OnPurchaseSuccessful().UnsubscribeAll(this); }

// Takes the slot back to locked and empty. SetData starts with it because HandleShowUI only
// switches panels on: a slot going from five rewards to one would otherwise keep its chest panel
// and info button beside the single reward.
void EndlessPackSlot::ResetShowItem() {
    _isUnlocked = false;
    if (lockImg) lockImg->SetActive(true);
    if (singleItemPnl) singleItemPnl->SetActivePnl(false);
    if (multiItemPnl) multiItemPnl->SetActivePnl(false);
    if (chestItemPnl) chestItemPnl->SetActivePnl(false);
    if (infoButton) infoButton->gameObject()->SetActive(false);
    if (ChestInfoPopupManager* info = engine::FindObjectOfType<ChestInfoPopupManager>()) info->ResetPopup();
}

void EndlessPackSlot::OnShowChestInfo() {
    ChestInfoPopupManager* info = engine::FindObjectOfType<ChestInfoPopupManager>();
    auto* anchor = dynamic_cast<engine::RectTransform*>(transform());
    if (info && anchor) info->OnShowInfoPanel(_slotRewardList, anchor);
}

// Opens the slot for claiming. SetData locks it again through ResetShowItem, so this has to come
// after SetData, and whoever needs the lock's position for an animation has to read it before this
// hides the lock.
void EndlessPackSlot::SetUnlockForFirstSlot() {
    _isUnlocked = true;
    if (lockImg) lockImg->SetActive(false);
}

// Without a new picture the old one stays. The size is read from the image and not from the
// parameter, which has been moved away by then.
void EndlessPackSlot::SetBgSprite(engine::SpritePtr sprite) {
    if (!ownImage || !sprite) return;
    ownImage->sprite = std::move(sprite);
    ownImage->color = engine::Color(1, 1, 1, 1);
    if (auto* rt = dynamic_cast<engine::RectTransform*>(ownImage->transform()))
        rt->SetSizeDelta({ownImage->sprite->width, ownImage->sprite->height});
}

// Fills the slot for one place of the chain and leaves it locked; the caller unlocks the first
// one. isDoneFirstStart set to false makes the theme set itself up again, with the reset and begin
// events raised before the one that carries the picture index.
void EndlessPackSlot::SetData(const PackChain& chain, const PackChain::Place& place, int pictureIndex,
                              bool isDoneFirstStart) {
    ResetShowItem();
    if (!isDoneFirstStart) {
        OnResetSlotAnim.Raise();
        OnBeginSetSlotAnim.Raise();
        OnTriggerCustomSlotUI.Raise(pictureIndex);
    }
    _place = place;
    _hasPlace = true;
    _purchasedPackId = place.packId;
    // Slot 0 of a pack is the paid one and shows the pack's price; the others show FREE. For pack
    // 3, slot 0 asks PriceOf(3) and slot 1 shows FREE.
    _isBuySlot = place.slotId == 0;
    const EndlessSlotDto* record = chain.SlotOf(place);
    // The slot keeps its own copy of the record, which is what a later claim sends out. A place
    // without a record gives an empty slot.
    _dataInSlot = record ? *record : EndlessSlotDto{};
    FerrowManager* m = FerrowManager::I();
    const std::string price = _isBuySlot ? (m ? m->PriceOf(place.packId) : std::string()) : std::string("FREE");
    if (slotPriceText) slotPriceText->SetText(price);
    static const std::vector<EventValidation> kNone;
    _slotRewardList = CountRewardInSlot(_dataInSlot, m ? m->GetEventValidationList() : kNone);
    HandleShowUI();
}

// Picks one panel by the number of rewards: 1 the single panel, 2 or 3 the multi panel, 4 to 12
// the chest. The chest gets only the count, for example 5; its contents are shown from
// _slotRewardList when the info button is pressed. Listeners hear the count first, also when it is
// 0. A paid slot with 0 rewards falls through to the error.
void EndlessPackSlot::HandleShowUI() {
    const int count = static_cast<int>(_slotRewardList.size());
    OnUpdateRewardAmount.Raise(count);
    if (count == 0 && !_isBuySlot) return;  // a free slot may hold nothing: it only moves the chain on
    if (count == 1) {
        if (singleItemPnl) {
            singleItemPnl->SetActivePnl(true);
            singleItemPnl->SetData(_slotRewardList);
        }
    } else if (count == 2 || count == 3) {
        if (multiItemPnl) {
            multiItemPnl->SetActivePnl(true);
            multiItemPnl->SetData(_slotRewardList);
        }
    } else if (count >= 4 && count <= kMaxRewardsInSlot) {
        if (chestItemPnl) {
            chestItemPnl->SetActivePnl(true);
            chestItemPnl->SetData(count);
        }
        if (infoButton) infoButton->gameObject()->SetActive(true);  // the contents open in the info panel
    } else {
        engine::Log::Error("Cannot choose UI Type to show due to invalid amount: " + std::to_string(count));
    }
}

// An unlocked slot starts the claim, free or paid alike; a locked one only shows the notice, at
// its price text if it has one. OnButtonClick is raised last in both cases and carries the lock
// state.
void EndlessPackSlot::OnClaimedSlot() {
    FerrowManager* m = FerrowManager::I();
    if (!m) return;
    if (_isUnlocked)
        m->InvokeUserStartBuyAction(_dataInSlot, _purchasedPackId, _isBuySlot);
    else
        m->ShowNotiWhenClickOnLockedBtn(slotPriceText ? slotPriceText->transform() : transform());
    OnButtonClick.Raise(_isUnlocked);
}

// Raised on every subscribed slot. The unlocked test picks out the claimed one, because later
// slots stay locked until they reach the front.
void EndlessPackSlot::OnPurchaseSuccessful() {
    // Only the claimed slot on screen plays (the other layout's slots stay silent).
    if (!_isUnlocked || !gameObject()->activeInHierarchy()) return;
    SoundManager::Play(&SoundManager::PlayClaimedBtnSound);
    if (ChestInfoPopupManager* info = engine::FindObjectOfType<ChestInfoPopupManager>()) info->ResetPopup();
    FerrowManager* m = FerrowManager::I();
    // Touches stay blocked through the claim effect and the slide; the end of
    // OnMoveUISlotAfterOpenItem frees them.
    if (m) m->SetBlockTouch(true);
    // With listeners, the theme takes over and has to start the slide itself when its effect ends;
    // returning here keeps the slide from starting twice.
    if (OnStartBoughtSuccessAnim.HasListeners()) {
        OnStartBoughtSuccessAnim.Raise();
        return;
    }
    // A slot without a theme slides at once.
    if (m)
        if (PackSlider* s = m->CurrentSlider()) s->OnMoveUISlotAfterOpenItem(0, true);
}

void EndlessPackSlot::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* s = go->AddComponent<EndlessPackSlot>();
    ctx.Part<engine::Image>(fields, "ownImage", s, [s](engine::Image* p) { s->ownImage = p; });
    ctx.Part<engine::CanvasGroup>(fields, "ownCanvasGroup", s, [s](engine::CanvasGroup* p) { s->ownCanvasGroup = p; });
    ctx.Part<engine::Text>(fields, "slotPriceText", s, [s](engine::Text* p) { s->slotPriceText = p; });
    ctx.Part<engine::GameObject>(fields, "lockImg", s, [s](engine::GameObject* p) { s->lockImg = p; });
    ctx.Part<engine::Button>(fields, "buttonClaim", s, [s](engine::Button* p) { s->buttonClaim = p; });
    ctx.Part<engine::Button>(fields, "infoButton", s, [s](engine::Button* p) { s->infoButton = p; });
    ctx.Part<SingleItemPnl>(fields, "singleItemPnl", s, [s](SingleItemPnl* p) { s->singleItemPnl = p; });
    ctx.Part<MultiItemPnl>(fields, "multiItemPnl", s, [s](MultiItemPnl* p) { s->multiItemPnl = p; });
    ctx.Part<ChestItemPnl>(fields, "chestItemPnl", s, [s](ChestItemPnl* p) { s->chestItemPnl = p; });
}

// ---------------------------------------------------------------- slider

engine::Vector2 PackSlider::PlacePosition(int place) const {
    if (packFormat == PackFormat::SixSlot) return {-215.0f + 430.0f * (place % 2), 420.0f - 360.0f * (place / 2)};
    return {0.0f, 400.0f - 400.0f * place};
}

void PackSlider::SpawnSlotUI() {
    // The index is inclusive, so a highest position of 5 builds six slots. The first failed build
    // stops the loop, and slots built before it stay in the list.
    for (int i = 0; i <= highestPositionIndex; ++i) {
        engine::GameObject* go = game::LayoutBuilder::Build(
            packFormat == PackFormat::SixSlot ? "Layouts/FerrowSlotSix" : "Layouts/FerrowSlotThree", transform());
        auto* slot = go ? go->GetComponent<EndlessPackSlot>() : nullptr;
        if (!slot) {
            engine::Log::Error("Ferrow: the slot template builds nothing; the chain shows no slots");
            return;
        }
        slotList.emplace_back(slot);
    }
}

// The name follows the position in the list, not the object. After a slide the object once called
// Place1 is first and becomes Place0, so the names have to be given again each time the order
// changes.
void PackSlider::NamePlaces() {
    for (size_t i = 0; i < slotList.size(); ++i)
        if (slotList[i]) slotList[i]->gameObject()->name = "Place" + std::to_string(i);
}

// Lays out the chain without animation: data, picture and position for each slot that has a place.
// If there are more slots than places, the extra ones are left as they are.
void PackSlider::ShowPlaces() {
    const auto& places = _chain.Places();
    for (size_t i = 0; i < slotList.size() && i < places.size(); ++i) {
        EndlessPackSlot* slot = slotList[i].get();
        if (!slot) continue;
        // A slot object that shows another slot of the sequence than before sets its theme up again.
        const bool same = slot->HasShown(places[i]);
        slot->SetData(_chain, places[i], places[i].bgId % std::max(1, totalBgImageAmount), _isDoneFirstStart && same);
        slot->SetBgSprite(PictureOf(places[i].bgId));
        if (auto* rt = dynamic_cast<engine::RectTransform*>(slot->transform()))
            rt->SetAnchoredPosition(PlacePosition(static_cast<int>(i)));
    }
    // Has to follow the loop, since SetData locks each slot it fills. Only the front of the chain
    // can be claimed.
    if (!slotList.empty() && slotList[0]) slotList[0]->SetUnlockForFirstSlot();
    NamePlaces();
    _isDoneFirstStart = true;
}

// The picture number wraps around the layout's own count: with 6 pictures, bgId 8 shows picture 2.
// The lower bound of 1 keeps a count of 0 from dividing by zero.
engine::SpritePtr PackSlider::PictureOf(int bgId) const {
    using Atlas = EndlessResourceManager::AtlasName;
    return EndlessResourceManager::I()->GetSpriteFromAtlas(
        packFormat == PackFormat::SixSlot ? Atlas::BgSixForm : Atlas::BgThreeForm,
        bgId % std::max(1, totalBgImageAmount));
}

// Reads where the lock stands, so it has to run while the lock is still in place. Without a drop
// animation or a lock only the key sound is played.
void PackSlider::PlayUnlock(EndlessPackSlot* slot) {
    if (!slot) return;
    if (_lockerDropAnimation && slot->lockImg)
        _lockerDropAnimation->Play(slot->lockImg->transform()->position());
    else
        SoundManager::Play(&SoundManager::PlaySlotUnlockKeySound);
}

// Can be called again at any time: slots are built only while the list is empty, and the chain and
// places are laid out anew. Building comes before the chain's Init because the chain is told how
// many places to fill from the number of slots.
void PackSlider::Init(const FerrowEventConfig& config, int totalHighestBgAmount) {
    if (_lockerDropAnimation) _lockerDropAnimation->UpdateLockerSize();
    if (slotList.empty()) SpawnSlotUI();
    if (_isChangingUI) return;  // a slide in progress lays the chain out again when it ends
    _hasCommitted = false;      // the saved position already holds any committed claim
    _chain.Init(config, totalHighestBgAmount, static_cast<int>(slotList.size()));
    ShowPlaces();
}

void PackSlider::FxOpenSlider() {
    if (_fxSliderHandler) _fxSliderHandler->FxOpenSlider();
}
void PackSlider::FxCloseSlider() {
    if (_fxSliderHandler) _fxSliderHandler->FxCloseSlider();
}

// Unlocks the slot that the next slide brings to the front, for a style that shows the unlocking
// before the move. The slide then skips the unlock effect if it is called with isSixSlotMoveStyle
// false.
void PackSlider::PlayUnlockSecondSlot() {
    if (slotList.size() < 2 || !slotList[1]) return;
    // Where the lock stood, before it hides.
    PlayUnlock(slotList[1].get());
    slotList[1]->SetUnlockForFirstSlot();
}

// Moves the chain by one claim, ahead of any animation. It refuses while an earlier claim still
// waits to be shown or a slide is running, so one claim cannot advance the chain twice. The place
// that enters at the end is kept for the slide.
bool PackSlider::CommitFirstClaim() {
    if (_hasCommitted || _isChangingUI) return false;
    _committedEntering = _chain.Advance();
    _hasCommitted = true;
    // A hidden chain slides nothing: it shows its new places at once.
    if (!gameObject()->activeInHierarchy()) ShowCommittedClaim();
    return true;
}

// Shows a committed claim without a slide and clears the flag, which lets the next claim be
// committed. With nothing committed it does nothing, so an extra call is harmless.
void PackSlider::ShowCommittedClaim() {
    if (!_hasCommitted) return;
    _hasCommitted = false;
    ShowPlaces();
}

// Animates one step of the chain: the claimed slot shrinks, the others each move up a place, and
// the claimed object comes back at the end with the next place's data. No slot object is created
// or destroyed. additionDelay counts only in the six-slot style.
void PackSlider::OnMoveUISlotAfterOpenItem(float additionDelay, bool isSixSlotMoveStyle) {
    if (_isChangingUI) return;
    FerrowManager* m = FerrowManager::I();
    // Ends a claim: frees the touches and lets the manager look at the event's time again. The
    // hidden case below needs it too, or the touches would stay blocked; a call that finds a slide
    // already running leaves it to that slide.
    auto done = [] {
        if (FerrowManager* mm = FerrowManager::I()) {
            mm->SetBlockTouch(false);
            mm->ReInitAfterEndTime();
        }
    };
    if (!gameObject()->activeInHierarchy() || slotList.empty()) {
        done();
        return;
    }
    _isChangingUI = true;
    engine::Ref<EndlessPackSlot> claimed = slotList.front();
    // The claim moved the chain when it was granted; a slide without one (none committed) moves it here.
    const PackChain::Place entering = _hasCommitted ? _committedEntering : _chain.Advance();
    _hasCommitted = false;
    engine::GameTrace::Emit(
        "ferrow_slide",
        {{"packId", _chain.First().packId}, {"slotId", _chain.First().slotId}, {"bgId", _chain.First().bgId}});
    // The list is turned at once, before anything moves on screen: A B C becomes B C A. From here
    // on, index 0 is the next slot to claim and the last index is the claimed one, and the tweens
    // below depend on that order.
    slotList.erase(slotList.begin());
    slotList.push_back(claimed);
    SoundManager::Play(&SoundManager::PlaySlideSound);
    engine::Ref<PackSlider> self(this);
    const float t = timeChangeUi;
    auto* claimedRect = claimed ? dynamic_cast<engine::RectTransform*>(claimed->transform()) : nullptr;
    if (claimed) {
        // The new data goes in when the slot has shrunk to nothing, so the change of content is
        // not seen. The place is captured by value, and false makes the theme set itself up again
        // for the new content.
        engine::DOScale(claimed->transform(), 0.0f, 0.66f * t).OnComplete([self, claimed, entering] {
            if (!self || !claimed) return;
            claimed->SetData(self->_chain, entering, entering.bgId % std::max(1, self->totalBgImageAmount), false);
            claimed->SetBgSprite(self->PictureOf(entering.bgId));
        });
    }
    // Six-slot style: after the slide delay one slot after another, 0.1 s apart; three-slot style: all at once.
    const float slideAt = isSixSlotMoveStyle ? timeDelayToSlide + additionDelay : 0.0f;
    const float stagger = isSixSlotMoveStyle ? 0.1f : 0.0f;
    // Leaves out the last entry, the claimed slot, which enters separately. With six slots indexes
    // 0 to 4 start at slideAt plus 0 to 0.4 s, and the claimed one enters at slideAt plus 0.5 s.
    for (size_t i = 0; i + 1 < slotList.size(); ++i) {
        auto* rt = slotList[i] ? dynamic_cast<engine::RectTransform*>(slotList[i]->transform()) : nullptr;
        if (!rt) continue;
        engine::DOAnchorPos(rt, PlacePosition(static_cast<int>(i)), t)
            .SetDelay(slideAt + stagger * static_cast<float>(i))
            .SetEase(engine::Ease::InOutQuad);
    }
    const int last = static_cast<int>(slotList.size()) - 1;
    const float enterAt = slideAt + stagger * static_cast<float>(last);
    engine::Tweens::DelayedCall(enterAt, [self, claimedRect, last, t, done, isSixSlotMoveStyle] {
        if (!self) return;
        if (!self->slotList.empty() && self->slotList[0]) {
            // The three-slot style unlocked this slot before the move began.
            if (isSixSlotMoveStyle) self->PlayUnlock(self->slotList[0].get());
            // Comes after PlayUnlock, which needs the lock where it stood. The slot can be claimed
            // from here, but touches stay blocked until the entering slot has arrived.
            self->slotList[0]->SetUnlockForFirstSlot();
        }
        if (claimedRect) {
            SoundManager::Play(&SoundManager::PlaySlotComeOutSound);
            const engine::Vector2 target = self->PlacePosition(last);
            // Starts outside the place and moves in. In the six-slot layout place 5 is entered
            // from (865, -300) to (215, -300); in the three-slot layout place 2 from (0, -750) to
            // (0, -400).
            const engine::Vector2 from = self->packFormat == PackFormat::SixSlot
                                             ? engine::Vector2{target.x + kEntryOffsetSix, target.y}
                                             : engine::Vector2{target.x, target.y + kEntryOffsetThree};
            claimedRect->SetAnchoredPosition(from);
            engine::DOScale(claimedRect, 1.0f, t);
            engine::DOAnchorPos(claimedRect, target, t).SetEase(engine::Ease::InOutQuad).OnComplete([self, done] {
                if (!self) return;
                // Has to be cleared before done, because Init turns away a new layout while a
                // slide is marked as running.
                self->_isChangingUI = false;
                self->NamePlaces();
                done();
            });
        } else {
            self->_isChangingUI = false;
            done();
        }
    });
    (void)m;
}

// Only the text ThreeSlot selects three slots; other text that is read means six. Read here, the
// format decides which template SpawnSlotUI builds and which positions are used.
void PackSlider::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* s = go->AddComponent<PackSlider>();
    std::string format;
    if (ctx.Read(fields, "packFormat", format))
        s->packFormat = format == "ThreeSlot" ? PackFormat::ThreeSlot : PackFormat::SixSlot;
    ctx.Read(fields, "highestPositionIndex", s->highestPositionIndex);
    ctx.Read(fields, "totalBgImageAmount", s->totalBgImageAmount);
    ctx.Read(fields, "timeChangeUi", s->timeChangeUi);
    ctx.Read(fields, "timeDelayToSlide", s->timeDelayToSlide);
    ctx.Part<LockerDropAnimation>(fields, "lockerDropAnimation", s,
                                  [s](LockerDropAnimation* p) { s->_lockerDropAnimation = p; });
}

// ---------------------------------------------------------------- home countdown

void FerrowHomeTimeCount::OnEnable() {
    if (_isCounting) return;
    _isCounting = true;
    _untilTick = 0;
    Tick();
}

void FerrowHomeTimeCount::Update() {
    if (!_isCounting) return;
    // Uses unscaled time, so the countdown goes on when the game's time scale is slowed or
    // stopped.
    _untilTick -= engine::Time::unscaledDeltaTime;
    if (_untilTick > 0) return;
    Tick();
}

// Shows either the level lock or the remaining time, and switches the other text off each time, so
// the button follows a level or window that changes between ticks.
void FerrowHomeTimeCount::Tick() {
    _untilTick = 1.0f;
    FerrowManager* m = FerrowManager::I();
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (m && m->EnableButtonNotEnoughLevel && m->IsNotEnoughLevel()) {
        if (button) button->SetInteractable(false);
        if (timeCountTMP) timeCountTMP->gameObject()->SetActive(false);
        if (timeLock) {
            timeLock->gameObject()->SetActive(true);
            // Works on a copy, so the format keeps its mark for the next tick. Only the first {0}
            // is replaced: "Level {0}" with 12 gives "Level 12". A text without the mark is shown
            // as it is.
            std::string text = m->TextLevelFormat;
            if (auto at = text.find("{0}"); at != std::string::npos)
                text.replace(at, 3, std::to_string(m->GetLevelToShowEvent()));
            timeLock->SetText(text);
        }
        return;
    }
    if (timeLock) timeLock->gameObject()->SetActive(false);
    if (timeCountTMP) timeCountTMP->gameObject()->SetActive(true);
    if (button) button->SetInteractable(true);
    const engine::TimeSpan left = DateTimeManager::GetEventRemainingTimeSpan();
    if (timeCountTMP)
        timeCountTMP->SetText(customUpdateTimer ? ConvertTimer(static_cast<long long>(left.TotalSeconds()))
                                                : DateTimeManager::FormatRemaining(left));
    // Only time past the end counts; at exactly zero the button still shows the countdown. The
    // manager's reset waits a second on its own, so this tick does not wait for it.
    if (left.Ticks() < 0 && m) {
        m->CheckResetEventAtEndTime();
        gameObject()->SetActive(_isActiveAtEndTime);
    }
}

void FerrowHomeTimeCount::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<FerrowHomeTimeCount>();
    ctx.Part<engine::Text>(fields, "timeCountTMP", c, [c](engine::Text* p) { c->timeCountTMP = p; });
    ctx.Part<engine::Text>(fields, "timeLock", c, [c](engine::Text* p) { c->timeLock = p; });
    ctx.Read(fields, "customUpdateTimer", c->customUpdateTimer);
}

// ---------------------------------------------------------------- manager

void FerrowManager::OnDestroy() {
    _ferrowPopupHandler.reset();
    _ferrowNotificationTextHandler.reset();
}

// An id without a price gives an empty string, and the slot then shows an empty price.
std::string FerrowManager::PriceOf(int packId) const {
    std::string price;
    for (const PackPriceDisplayDto& p : PackPriceDisplay)
        if (p.packId == packId) price = p.price;  // the last match counts
    return price;
}

// Looks through all events of this type and keeps one that is valid and within both its event and
// season times. A broken entry is skipped and does not stop the search. If two entries pass, the
// later one replaces the earlier.
void FerrowManager::FetchData() {
    game::GameEventManager* events = game::GameEventManager::I();
    if (!events || !events->Config()) return;
    const std::optional<engine::DateTime> now =
        GetGameTime() ? std::optional<engine::DateTime>(GetGameTime()()) : std::nullopt;
    for (const game::GameEventData& entry : events->Config()->events) {
        if (entry.type != FerrowSyncIO::kEventType) continue;
        const std::string text = game::GameEventRemoteValue(entry.key);
        if (text.empty()) {
            engine::Log::Error("Ferrow: " + entry.key + ": the entry has no remote value");
            continue;
        }
        std::optional<FerrowEventConfig> config = FerrowEventConfig::Parse(text, entry.key);
        if (!config) continue;
        if (!config->IsValid()) continue;  // the schedule logs its own reason
        if (config->IsInEvent(now) && config->IsInSeason(now)) _fetched = std::move(config);
    }
}

// An empty name means the reward is tied to no event and always passes. Otherwise the name has to
// be in the list handed to Init.
bool FerrowManager::CheckEventValidationConfigName(const std::string& nameToCheck) const {
    if (nameToCheck.empty()) return true;
    for (const EventValidation& v : _eventValidationList)
        if (v.eventName == nameToCheck) return true;
    return false;
}

// All or nothing: one bad id, slot or reward rejects the whole config, and Init then shuts the
// offer down. Each rejection logs its reason. It reads the prices and the event list, so Init has
// to store those first.
bool FerrowManager::IsCorrectConfigFormat(const FerrowEventConfig* c) const {
    auto reject = [](const std::string& why) {
        engine::Log::Error("Ferrow: Wrong Format config: " + why);
        return false;
    };
    if (!c || !c->hasEndlessList || !c->packOrder) return reject("no endlessList or packOrder");
    const auto& fixed = c->packOrder->fixedPack;
    const auto& loop = c->packOrder->packLoop;
    if (fixed.empty() || loop.empty()) return reject("packOrder.fixedPack and packOrder.packLoop need an id each");
    if (c->uiStyle != 0 && c->uiStyle != 1) return reject("uiStyle " + std::to_string(c->uiStyle));
    // Counts both lists together: 2 fixed and 4 looping ids pass, 2 and 3 are rejected.
    if (fixed.size() + loop.size() < static_cast<size_t>(kMinOrderIds))
        return reject("packOrder holds fewer than 6 ids");
    const int packCount = static_cast<int>(c->endlessList.size());
    for (int id : fixed)
        if (id < 0 || id > static_cast<int>(PackPriceDisplay.size()))
            return reject("fixedPack id " + std::to_string(id) + " has no price");
    // An id is an index into endlessList: with 5 packs, ids 0 to 4 pass and 5 is rejected.
    for (const auto* ids : {&fixed, &loop})
        for (int id : *ids)
            if (id < 0 || id >= packCount)
                return reject("pack id " + std::to_string(id) + " is outside endlessList (" +
                              std::to_string(packCount) + " packs)");
    const DynamicRewardSO& table = DynamicRewardSO::Default();
    // A reward needs a name from the reward table, an event name that passes the check above and
    // an amount of at least 1. The failing reward is logged with its values, so the caller only
    // returns false.
    auto rewardOk = [&](const EndlessReward& r, const char* where) {
        if (table.CheckHasNameInRewardList(r.name) && CheckEventValidationConfigName(r.eventName) && r.amount >= 1)
            return true;
        engine::Log::Error(std::string("Ferrow: Wrong Format ") + where + ": rewardName " + r.name + ", eventName " +
                           r.eventName + ", amount " + std::to_string(r.amount));
        return false;
    };
    for (int i = 0; i < packCount; ++i) {
        const EndlessPackDto& pack = c->endlessList[i];
        if (!pack.HasBuySlot() && pack.freeSlotList.empty())
            return reject("endlessList[" + std::to_string(i) + "] has no slot");
        if (pack.buySlot) {
            if (pack.buySlot->rewardList.size() > static_cast<size_t>(kMaxRewardsInSlot))
                return reject("endlessList[" + std::to_string(i) + "].buySlot holds more than 12 rewards");
            for (const EndlessReward& r : pack.buySlot->rewardList)
                if (!rewardOk(r, "buySlot")) return false;
        }
        for (const EndlessSlotDto& slot : pack.freeSlotList) {
            if (slot.rewardList.size() > static_cast<size_t>(kMaxRewardsInSlot))
                return reject("endlessList[" + std::to_string(i) + "] has a free slot of more than 12 rewards");
            for (const EndlessReward& r : slot.rewardList)
                if (!rewardOk(r, "freeSlot")) return false;
        }
    }
    return true;
}

// True only when the level is the one thing missing: the offer is enabled and inside its window.
// The window comes from DateTimeManager, so ReadDateTime has to have run for the current config.
bool FerrowManager::IsNotEnoughLevel() const {
    return _eventConfig && DateTimeManager::IsInDuration() && _eventConfig->enable &&
           _currentLevel < _eventConfig->levelToShow;
}

// Starts the offer or starts it over. The order matters: prices and event names are stored before
// the config check reads them, and packFormat is set before CheckConditionToShow, which picks the
// button by it.
void FerrowManager::Init(int currentLevel, std::vector<PackPriceDisplayDto> packPriceDisplay,
                         const std::vector<EventValidation>& eventValidationList) {
    ResetNoti();
    _eventValidationList = eventValidationList;
    PackPriceDisplay = std::move(packPriceDisplay);
    _currentLevel = currentLevel;
    FetchData();
    // Copies the fetched config only if it passes, so the other methods can take a non-empty
    // _eventConfig as checked.
    if (_fetched && IsCorrectConfigFormat(&*_fetched))
        _eventConfig = _fetched;
    else
        _eventConfig.reset();
    if (!_eventConfig) {
        engine::Log::Warning("Ferrow: Null config, need to check format or Wifi or season time. Event is shut down!");
        HasFerrow = false;
        // Both buttons go off, so it does not matter that packFormat has not been set for this
        // run.
        SetButtons(false, false);
        return;
    }
    packFormat = _eventConfig->uiStyle == 0 ? PackFormat::SixSlot : PackFormat::ThreeSlot;
    RewardPrefix = _eventConfig->rewardPrefix.empty() ? "x" : _eventConfig->rewardPrefix;
    CreateFerrowBtn();
    CheckConditionToShow(true);
    // The chest-info panel takes the layout's own background.
    if (ChestInfoPopupManager* info = ChestInfoPopupManager::I())
        info->SetSpriteForInfoPnl(game::LocalResourceManager::GetSprite(
            "uicommon", infoPnlUISpriteList[packFormat == PackFormat::SixSlot ? 0 : 1]));
}

// Works out the season from the game time, then hands that season's start, end and number to
// DateTimeManager. The IsInDuration tests elsewhere rely on this having run.
void FerrowManager::ReadDateTime() {
    if (!_eventConfig) return;
    const std::optional<engine::DateTime> now =
        GetGameTime() ? std::optional<engine::DateTime>(GetGameTime()()) : std::nullopt;
    const int season = _eventConfig->GetSeason(now);
    DateTimeManager::Init(_eventConfig->GetSeasonStartDate(season), _eventConfig->GetSeasonEndDate(season), season,
                          _eventConfig->Key());
}

void FerrowManager::CreateFerrowBtn() {
    // The two buttons come from the placement; they are wired once (beside their analytics listener).
    if (_ferrowBtnWired) return;
    // Without this flag each new Init would add one more listener, and a click would open the
    // offer several times. The listener asks for the manager at click time and holds no pointer to
    // it.
    _ferrowBtnWired = true;
    for (auto& b : _ferrowBtnList) {
        if (!b || b->GetComponent<FerrowHomeTimeCount>() == nullptr) continue;
        if (auto* button = b->GetComponent<engine::Button>())
            button->onClick.AddListener([] {
                if (FerrowManager* m = FerrowManager::I()) m->OnOpenFerrow();
            });
    }
}

// Entry 0 belongs to the six-slot layout and entry 1 to the three-slot one; at most the button of
// the current layout is on. SetActive is called only on a real change, and clickable matters only
// for the button that is shown.
void FerrowManager::SetButtons(bool show, bool clickable) {
    const size_t current = packFormat == PackFormat::SixSlot ? 0 : 1;
    for (size_t i = 0; i < _ferrowBtnList.size(); ++i) {
        if (!_ferrowBtnList[i]) continue;
        const bool on = show && i == current;
        if (_ferrowBtnList[i]->activeSelf() != on) _ferrowBtnList[i]->SetActive(on);
        if (on)
            if (auto* b = _ferrowBtnList[i]->GetComponent<engine::Button>()) b->SetInteractable(clickable);
    }
}

// The product is a multiple of both layouts' picture counts, so a number wrapped at it still gives
// the same picture in either one: with 6 and 6, 37 wraps to 1 at 36, and both 37 and 1 give
// picture 1 of 6. A missing slider counts as 6.
int FerrowManager::TotalHighestBgAmount() const {
    return (sixPackSlider ? sixPackSlider->totalBgImageAmount : 6) *
           (threePackSlider ? threePackSlider->totalBgImageAmount : 6);
}

void FerrowManager::SetDataByUiStyleConfig() {
    if (!_eventConfig) return;
    const int total = TotalHighestBgAmount();
    if (_eventConfig->uiStyle == 0 && sixPackSlider)
        sixPackSlider->Init(*_eventConfig, total);
    else if (_eventConfig->uiStyle == 1 && threePackSlider)
        threePackSlider->Init(*_eventConfig, total);
    else if (_eventConfig->uiStyle != 0 && _eventConfig->uiStyle != 1)
        engine::Log::Error("Ferrow: Invalid uiStyle. Value: " + std::to_string(_eventConfig->uiStyle));
}

// Decides between three states: open to the player, shown but locked by level, or hidden. Only the
// first returns true. wantToShowBtn set to false asks without touching buttons or slots in the
// first state; the other two act either way.
bool FerrowManager::CheckConditionToShow(bool wantToShowBtn, const std::function<void(bool)>& callback) {
    if (!_eventConfig) {
        HasFerrow = false;
        if (callback) callback(false);
        return false;
    }
    // Has to come first, since the duration test below reads the window this sets.
    ReadDateTime();
    HasFerrow = DateTimeManager::IsInDuration() && _eventConfig->enable && _currentLevel >= _eventConfig->levelToShow;
    bool result = HasFerrow;
    if (HasFerrow) {
        if (wantToShowBtn) {
            SetButtons(true, true);
            SetDataByUiStyleConfig();
        }
    } else if (IsNotEnoughLevel() && EnableButtonNotEnoughLevel) {
        SetButtons(true, false);
        SetDataByUiStyleConfig();
    } else {
        SetButtons(false, false);
        if (!_eventConfig->enable) engine::Log::Info("<color=red>Ferrow is not enable</color>");
        if (_currentLevel < _eventConfig->levelToShow)
            engine::Log::Info("<color=red>Ferrow: Level not reached!</color>");
        if (!_eventConfig->IsInSeason()) engine::Log::Info("<color=red>Ferrow: Not in Season!</color>");
        if (!DateTimeManager::IsInDuration())
            engine::Log::Info("<color=red>Ferrow: Time is not reached, not in duration!</color>");
        // Hiding also closes an open popup and deletes the saved data. This happens for each
        // reason that ends here: disabled, outside the window, or a level too low while the locked
        // button is switched off.
        if (_popupOpen) OnExitBtnClick();
        DataManager::DeleteSavedData();
    }
    if (callback) callback(result);
    return result;
}

// Not a plain question: if the offer has ended since the last check, this call hides the button
// and deletes the saved data.
bool FerrowManager::AbleToShowPopup() {
    if (!HasFerrow) return false;
    return CheckConditionToShow(false);
}

// Skips the quick HasFerrow test and checks afresh. The callback hears the answer before the popup
// opens.
void FerrowManager::ForceOpenZantorPopup(const std::function<void(bool)>& callback) {
    const bool r = CheckConditionToShow(false);
    if (callback) callback(r);
    if (r) OnOpenFerrow();
}

void FerrowManager::OnOpenFerrow() {
    // With no hook installed there is no time check, and the popup may open.
    if (IsRealTimeAvailable() && !IsRealTimeAvailable()()) return;
    // Comes before the tests below because it may change or drop the config they look at.
    ReInitAfterEndTime();
    if (!_eventConfig || _popupOpen) return;
    // Set before the handler runs, so a second click during its opening is ignored.
    _popupOpen = true;
    if (popupRoot) popupRoot->SetActive(true);
    engine::Ref<FerrowManager> self(this);
    if (_ferrowPopupHandler)
        _ferrowPopupHandler->Show([] { OnOpenFerrowPopup().Raise(); },
                                  [self] {
                                      if (self) self->HandleShowFerrow();
                                  });
    else
        HandleShowFerrow();
    engine::GameTrace::Emit("ferrow_shown", {{"layout", packFormat == PackFormat::SixSlot ? "six" : "three"},
                                             {"packId", _currentSlider ? _currentSlider->Chain().First().packId : -1},
                                             {"slotId", _currentSlider ? _currentSlider->Chain().First().slotId : -1}});
}

// Closes and hides both layouts first, then shows the one the config names, so a change of uiStyle
// between two openings leaves nothing of the old layout behind. The popup handler is told last,
// when _currentSlider is settled.
void FerrowManager::HandleShowFerrow() {
    for (PackSlider* s : {sixPackSlider.get(), threePackSlider.get()})
        if (s) {
            s->FxCloseSlider();
            s->gameObject()->SetActive(false);
        }
    if (sixPackTopBg) sixPackTopBg->SetActive(false);
    if (threePackTopBg) threePackTopBg->SetActive(false);
    if (!_eventConfig) return;
    if (_eventConfig->uiStyle == 0) {
        _currentSlider = sixPackSlider;
        if (sixPackTopBg) sixPackTopBg->SetActive(true);
    } else if (_eventConfig->uiStyle == 1) {
        _currentSlider = threePackSlider;
        if (threePackTopBg) threePackTopBg->SetActive(true);
    } else {
        engine::Log::Error("Ferrow: Invalid uiStyle. Value: " + std::to_string(_eventConfig->uiStyle));
        return;
    }
    if (_currentSlider) {
        _currentSlider->gameObject()->SetActive(true);
        _currentSlider->FxOpenSlider();
    }
    if (_ferrowPopupHandler) _ferrowPopupHandler->UpdateCurrentSlider(_currentSlider.get());
}

void FerrowManager::OnExitBtnClick() {
    if (!_popupOpen) return;
    engine::Ref<FerrowManager> self(this);
    // The popup counts as open until this runs, which is up to the handler; without a handler it
    // runs at once. Code that needs to know whether the popup has really closed has to look at
    // _popupOpen after the call.
    auto closed = [self] {
        if (!self) return;
        self->_popupOpen = false;
        if (self->popupRoot) self->popupRoot->SetActive(false);
        engine::GameTrace::Emit("ferrow_closed", {});
        OnCloseFerrowPopup().Raise();
    };
    if (_ferrowPopupHandler)
        _ferrowPopupHandler->Hide(
            closed,
            [self](bool on) {
                if (self) self->SetBlockTouch(on);
            },
            [self] {
                if (self) self->ResetNoti();
            });
    else
        closed();
}

// A plain switch, not a count: one false frees the touches no matter how many times true was set
// before.
void FerrowManager::SetBlockTouch(bool isActive) {
    if (blockTouchPnl) blockTouchPnl->SetActive(isActive);
}

// Blocks touches before the event goes out, so a second tap cannot start another claim. They stay
// blocked until BoughtSuccessAction reports the outcome.
void FerrowManager::InvokeUserStartBuyAction(const EndlessSlotDto& slot, int purchasedPackId, bool isBuySlot) {
    SetBlockTouch(true);
    FerrowSyncIO::UserBuyAction().Raise(slot, purchasedPackId, isBuySlot);
}

// Takes the outcome of a claim. Failure just frees the touches and leaves the chain where it was.
void FerrowManager::BoughtSuccessAction(bool isSuccess) {
    if (!isSuccess) {
        SetBlockTouch(false);
        return;
    }
    // The unlocked slot on screen plays its theme's claim effect, which ends in the slide (and frees the touches).
    OnPurchaseSuccessful().Raise();
    PackSlider* slider = _currentSlider.get();
    // Read after the event on purpose: a slot without a theme has already started the slide by
    // then, so index 0 is now the next slot. Only whether the front slot is visible matters here,
    // as a hidden chain has no slide to free the touches.
    EndlessPackSlot* first = slider && !slider->slotList.empty() ? slider->slotList[0].get() : nullptr;
    if (!first || !first->gameObject()->activeInHierarchy()) {
        if (slider) slider->ShowCommittedClaim();  // no slide to show the claim: the places change at once
        SetBlockTouch(false);
    }
}

// Books the claim of the first slot and returns whether it was accepted. A buyPackId of 0 or more
// has to match a paid slot at the front: buying pack 3 is refused if the front is pack 3, slot 1.
// A negative id skips that test, for claims that are not tied to a pack.
bool FerrowManager::CommitFirstSlotClaim(int buyPackId) {
    if (!_eventConfig) return false;
    PackSlider* slider = _currentSlider.get();
    if (slider && !slider->Chain().Places().empty()) {
        const PackChain::Place first = slider->Chain().Places()[0];
        if (buyPackId >= 0 && (first.packId != buyPackId || first.slotId != 0)) return false;
        // The slider refuses while a claim is waiting or sliding, and then the check point below
        // must not be raised either.
        if (!slider->CommitFirstClaim()) return false;
    } else {
        // No slider holds a chain yet, so a short-lived one with a single place does the step. The
        // slider picks the result up from the saved position at its next Init.
        PackChain chain;
        chain.Init(*_eventConfig, TotalHighestBgAmount(), 1);
        const PackChain::Place first = chain.Places().empty() ? PackChain::Place{} : chain.Places()[0];
        if (buyPackId >= 0 && (first.packId != buyPackId || first.slotId != 0)) return false;
        chain.Advance();
    }
    DataManager::IncreaseClaimedCheckPoint();
    return true;
}

void FerrowManager::ShowNotiWhenClickOnLockedBtn(engine::Transform* packTransform) {
    if (_ferrowNotificationTextHandler) _ferrowNotificationTextHandler->Show(packTransform);
}

void FerrowManager::ResetNoti() {
    if (_ferrowNotificationTextHandler) _ferrowNotificationTextHandler->Reset();
}

// Gives the end of the season a second to settle, then clears the progress, closes the popup and
// starts the next window. The flag lets one reset run at a time although the home countdown asks
// each second.
void FerrowManager::CheckResetEventAtEndTime() {
    // Kept as the module does it: every tick past the season's end asks again (cheap; the re-initialisation moves
    // the window or hides the button).
    if (_endResetRunning) return;
    _endResetRunning = true;
    SetBlockTouch(true);
    const engine::TimeSpan left = DateTimeManager::GetEventRemainingTimeSpan();
    engine::Ref<FerrowManager> self(this);
    engine::Tweens::DelayedCall(1.0f, [self, left] {
        if (!self) return;
        self->_endResetRunning = false;
        // Uses the time left as measured before the wait, so the decision belongs to the moment
        // the reset was asked for.
        if (left.TotalSeconds() < 1) {
            DataManager::DeleteSavedData();
            self->OnExitBtnClick();
            self->ReInitAfterEndTime();
        }
        // A popup that is still open, or whose handler has not finished closing it, keeps the
        // touches blocked; its own closing frees them through the callback given to Hide.
        if (!self->_popupOpen) self->SetBlockTouch(false);
    });
}

}  // namespace FerrowPlugin
