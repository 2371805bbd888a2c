/*
 * Declares the main panel's component as a set of references to its parts, which ReadLayout fills
 * from a layout, and the calls that act on them. The references start out unset and are filled one
 * by one, so code that uses them should test them first.
 */
#pragma once
// The pass popup's main panel.
#include "game/features/missionpass/mission_pass_bonus_bank.h"
#include "game/features/missionpass/mission_pass_button_active.h"
#include "game/features/missionpass/mission_pass_component_fwd.h"
#include "game/features/missionpass/mission_pass_progress_view.h"
#include "game/features/missionpass/mission_pass_scroll_view.h"

namespace MissionPass {

// The main panel.
class MissionPassPopup : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> textTimeLeft;
    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::Button> buttonInfo;
    engine::Ref<engine::Button> buttonActive;
    engine::Ref<MissionPassButtonActive> missionPassButtonActive;
    engine::Ref<engine::ScrollRect> scroll;
    // Sits on the same object as `scroll` and works through it; CenterOnItem does nothing while
    // this is unset.
    engine::Ref<MissionPassScrollView> missionPassScrollView;
    engine::Ref<engine::RectTransform> rows;
    engine::Ref<MissionPassBonusBank> bonusBank;
    engine::Ref<MissionPassProgressView> missionPassProgressView;
    engine::Ref<engine::GameObject> preventTouch;

    static constexpr float RowHeight = 150;
    static constexpr float CheckpointAnimationDuration = 0.15f;

    void Awake() override;
    // Scrolls the ladder so the item is centred (the scroll view's rules), at once or over `duration` after
    // `delay`.
    void CenterOnItem(engine::RectTransform* target, float duration, float delay);
    // Adds the component to `go` itself, so the caller passes an object that doesn't have one yet.
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace MissionPass
