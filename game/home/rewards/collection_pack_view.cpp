/*
 * Builds the scrolling list of collection packs from a layout template and keeps each entry's look
 * in step with the saved level. `ReadLayout` binds the parts of the list and of each entry by
 * fixed paths. `UpdatePackItems` then creates entries from `CollectionManager::BuildPackList`,
 * fills them through `Init`, sets their states through `UpdateState` and scrolls to the last
 * unlocked one. `Init` has to come before `UpdateState`, because the progress numbers are computed
 * from the pack info it stores.
 */
#include "game/home/rewards/collection_pack_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/ui/widgets/ui_component_multi_state.h"

namespace game {
namespace {

// Binds the part at a fixed `path` below `owner` to one of its fields once the tree is built.
template <typename C, typename T>
void BindAt(LayoutContext& ctx, C* owner, const char* path, engine::Ref<T> C::*field) {
    // `ctx.Part` takes its path from a JSON field, so the fixed path is wrapped in an object with
    // that one field.
    const nlohmann::json fields = {{"path", path}};
    ctx.Part<T>(fields, "path", owner, [owner, field](T* part) { owner->*field = part; });
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Swaps the three characters of "{0}" for the number, so 30 gives "Level 30". The format must
// contain "{0}", since `replace` throws when `find` has no match.
std::string LevelText(int level) {
    std::string s = UICollectionItem::kLevelFormat;
    return s.replace(s.find("{0}"), 3, std::to_string(level));
}

}  // namespace

// ---- one entry ----

const char* UICollectionItem::StateName(ePackItemState state) {
    // These strings are the look ids passed to `ShowStateForID` and also the child names bound in
    // `ReadLayout`, so a renamed state has to change in both places and in the layout.
    switch (state) {
        case ePackItemState::Lock:
            return "Lock";
        case ePackItemState::Unlocked:
            return "Unlocked";
        case ePackItemState::Progress:
            return "Progress";
        case ePackItemState::ComingSoon:
            return "ComingSoon";
    }
    // Reached only by a value outside the enum.
    return "";
}

// A field stays empty until its part is bound, which is why the methods below test each one before
// use.
void UICollectionItem::ReadLayout(engine::GameObject* go, const nlohmann::json&, LayoutContext& ctx) {
    auto* c = go->AddComponent<UICollectionItem>();
    using I = UICollectionItem;
    BindAt(ctx, c, ".", &I::_uiComponentMultiState);
    BindAt(ctx, c, "Lock", &I::_lockState);
    BindAt(ctx, c, "Unlocked", &I::_unlockState);
    BindAt(ctx, c, "Progress", &I::_progressState);
    BindAt(ctx, c, "ComingSoon", &I::_comingSoonState);
    BindAt(ctx, c, "Lock/Name", &I::_txtNameLock);
    BindAt(ctx, c, "Unlocked/Name", &I::_txtNameUnlock);
    BindAt(ctx, c, "Progress/Name", &I::_txtNameProgress);
    BindAt(ctx, c, "Lock/Level", &I::_txtLevellock);
    BindAt(ctx, c, "Progress/Level", &I::_txtLevelProgress);
    BindAt(ctx, c, "Progress/Bar/Amount", &I::_txtProgress);
    BindAt(ctx, c, "Progress/Bar/Fill", &I::_imgProgressSlide);
    BindAt(ctx, c, "Lock/Icon", &I::_imgLock);
    BindAt(ctx, c, "Unlocked/Icon", &I::_imgUnlock);
    BindAt(ctx, c, "Progress/Icon", &I::_imgProgress);
}

void UICollectionItem::Init(const PackItemInfo& info, const std::string& name, int levelUnlock, engine::SpritePtr icon,
                            engine::SpritePtr iconDisable) {
    _info = info;
    _levelUnlock = levelUnlock;
    // The name goes into all three looks at once, so a later state change only has to switch the
    // look and not write the texts again.
    for (engine::Text* t : {_txtNameLock.get(), _txtNameUnlock.get(), _txtNameProgress.get()}) SetText(t, name);
    for (engine::Text* t : {_txtLevellock.get(), _txtLevelProgress.get()}) SetText(t, LevelText(levelUnlock));
    if (_imgLock) _imgLock->sprite = icon;
    for (engine::Image* i : {_imgUnlock.get(), _imgProgress.get(), _imgComingSoon.get()})
        if (i) i->sprite = iconDisable;
}

void UICollectionItem::UpdateState(ePackItemState state) {
    state_ = state;
    if (state == ePackItemState::Progress) {
        if (_progressState) _progressState->SetActive(true);
        const int L = GameData::GetCurrentLevel();
        const int R = _info.levelRequest;
        // With L = 14, R = 20 and `_levelUnlock` 30, P is 5: the text reads "5/20" and the bar
        // fills to 0.25. The bar is clamped to 0..1 and stays empty when R is 0, which avoids a
        // division by zero; the text shows P unclamped.
        const int P = L + R - _levelUnlock + 1;
        SetText(_txtProgress.get(), std::to_string(P) + "/" + std::to_string(R));
        if (_imgProgressSlide)
            _imgProgressSlide->SetFillAmount(R > 0 ? std::clamp(static_cast<float>(P) / R, 0.0f, 1.0f) : 0.0f);
        engine::Log::Info("current pack progress " + std::to_string(P));
    }
    if (UIComponentMultiState* looks = _uiComponentMultiState.get()) {
        // The looks are collected on first use, because `ShowStateForID` needs the list to find
        // the id in.
        if (looks->States().empty()) looks->UpdateListState();
        looks->ShowStateForID(StateName(state));
    }
}

// ---- the list ----

void UICollectionPackView::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* v = go->AddComponent<UICollectionPackView>();
    ctx.Read(fields, "packItemPrefab", v->_packItemPrefab);
    v->_view = go->GetComponent<engine::RectTransform>();
    using V = UICollectionPackView;
    BindAt(ctx, v, "Content", &V::_PackContain);
    // The scroll view over the entries, clipped to the list's rectangle.
    go->AddComponent<engine::RectMask2D>();
    auto* scroll = go->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    v->_scrollRect = scroll;
    // The target is a field of the scroll view and not of this component, so the callback sets it
    // directly instead of going through `BindAt`.
    ctx.Part<engine::RectTransform>(nlohmann::json{{"path", "Content"}}, "path", v,
                                    [scroll](engine::RectTransform* content) { scroll->content = content; });
}

void UICollectionPackView::UpdatePackItems() {
    const int L = GameData::GetCurrentLevel();
    // Entries are built only for an empty list; later calls just refresh states. A changed
    // configuration therefore shows up only after `ClearAllPackItems`.
    if (packItems.empty()) {
        ClearAllPackItems();
        engine::Transform* parent = _PackContain ? _PackContain->transform() : transform();
        for (const CollectionListEntry& entry : CollectionManager::BuildPackList(L)) {
            // Not null here, because `BuildPackList` leaves out the packs without art.
            const CollectionPackItemData* art = CollectionManager::GetCollectionPackById(entry.info.id);
            engine::GameObject* go = LayoutBuilder::Build(_packItemPrefab, parent);
            auto* item = go ? go->GetComponent<UICollectionItem>() : nullptr;
            if (!item) {
                engine::Log::Error("UICollectionPackView: template " + _packItemPrefab + " builds no entry");
                // One template serves all entries, so the first failure ends the loop instead of
                // logging the same error for each pack.
                break;
            }
            go->name = entry.info.id;
            item->Init(entry.info, entry.name, entry.levelUnlock, SpriteManager::GetUICommon(art->icon),
                       SpriteManager::GetUICommon(art->iconDisabled));
            packItems.emplace_back(item);
        }
        if (!comingSoon_) comingSoon_ = LayoutBuilder::Build(CollectionManager::packComingSoonPrefab(), parent);
    }
    // The walk starts afresh on each call, since the level may have risen since the last one.
    bool progressShown = false;
    _curPackFocus = {};
    for (auto& item : packItems) {
        if (!item) continue;
        const ePackItemState state = CollectionManager::ListState(item->LevelUnlock(), L, progressShown);
        item->UpdateState(state);
        // Later unlocked entries overwrite earlier ones, so the last one stays as the focus; with
        // none unlocked it remains empty.
        if (state == ePackItemState::Unlocked) _curPackFocus = item;
    }
    TryScrollToCurrentPack();
}

// Emptying the list is what makes the next `UpdatePackItems` build entries again. The coming-soon
// entry is kept.
void UICollectionPackView::ClearAllPackItems() {
    for (auto& item : packItems)
        if (item) engine::Destroy(item->gameObject());
    packItems.clear();
}

void UICollectionPackView::TryScrollToCurrentPack() {
    if (!_PackContain) return;
    // Entries just created have not been laid out yet, so without this rebuild the height read
    // next could be out of date.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_PackContain.get());
    const float H = _PackContain->height();
    const int n = static_cast<int>(packItems.size());
    int a = -1;
    for (int i = 0; i < n; ++i)
        if (packItems[i] && packItems[i] == _curPackFocus) a = i;
    // The extra one counts the coming-soon entry and also keeps the divisor above zero for an
    // empty list. With H = 800 and three packs h is 200; focus index 1 gives y = 100 + 200 x 2 =
    // 500, and no focus (a = -1) gives 100.
    const float h = H / static_cast<float>(n + 1);
    _PackContain->SetLocalPosition({0, 0.5f * h + h * static_cast<float>(a + 1), 0});
}

}  // namespace game
