#pragma once
// The collection pack list: one entry a configured pack with its state (unlocked, in progress, locked), followed by
// a coming-soon entry. `StateHeartBank` hosts it.
//
// Contract:
// - `UpdatePackItems` builds the entries only while the list is empty (a pack without art is logged and left out,
//   its levels not counted); every call sets the states: the first entry beyond display level L + 1 shows Progress,
//   the later ones Lock, every other Unlocked (the last of those is the focus); then the list scrolls to the focus.
// - `TryScrollToCurrentPack`: with H the content's height, n entries, a the focus index (-1 without one) and
//   h = H / (n + 1), the content's local position becomes (0, 0.5 h + h (a + 1), 0).
// - An entry shows the look whose id is its state's name ("Lock", "Unlocked", "Progress", "ComingSoon"); Progress
//   also writes P / levelRequest with P = L + levelRequest - LevelUnlock + 1 and a bar at P / levelRequest (0..1).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"
#include "game/home/rewards/collection_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class UIComponentMultiState;

class UICollectionItem : public engine::Component {
  public:
    using ePackItemState = game::ePackItemState;
    static constexpr const char* kLevelFormat = "Level {0}";

    // The look's id for a state ("Lock", "Unlocked", "Progress", "ComingSoon").
    static const char* StateName(ePackItemState state);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);

    engine::Ref<UIComponentMultiState> _uiComponentMultiState;
    engine::Ref<engine::GameObject> _lockState, _unlockState, _progressState, _comingSoonState;
    engine::Ref<engine::Text> _txtNameLock, _txtNameUnlock, _txtNameProgress;
    engine::Ref<engine::Text> _txtLevellock, _txtLevelProgress, _txtProgress;
    engine::Ref<engine::Image> _imgProgressSlide;  // filled image: the progress bar
    engine::Ref<engine::Image> _imgLock, _imgUnlock, _imgProgress;
    engine::Ref<engine::Text> _txtComingSoonTime;
    engine::Ref<engine::Image> _imgComingSoon;
    PackItemInfo _info;
    int _levelUnlock = 0;
    int _comingSoonTimeLeft = 0;  // minutes

    int LevelUnlock() const { return _levelUnlock; }
    const PackItemInfo& Info() const { return _info; }
    ePackItemState State() const { return state_; }

    void Init(const PackItemInfo& info, const std::string& name, int levelUnlock, engine::SpritePtr icon,
              engine::SpritePtr iconDisable);
    void UpdateState(ePackItemState state);
    void SetEndTimeComingSoon(int minutes) { _comingSoonTimeLeft = minutes; }

  private:
    ePackItemState state_ = ePackItemState::Lock;
};

class UICollectionPackView : public engine::Component {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);

    engine::Ref<engine::RectTransform> _PackContain;
    std::string _packItemPrefab = "Layouts/CollectionPackItem";  // entry template (layout)
    engine::Ref<engine::RectTransform> _view;
    engine::Ref<engine::ScrollRect> _scrollRect;
    std::vector<engine::Ref<UICollectionItem>> packItems;
    engine::Ref<UICollectionItem> _curPackFocus;

    void UpdatePackItems();
    void ClearAllPackItems();
    void TryScrollToCurrentPack();

  private:
    engine::Ref<engine::GameObject> comingSoon_;
};

}  // namespace game
