/*
 * Declares the info overlay component; its part references are filled by ReadLayout, and the
 * overlay image doubles as the open state.
 */
#pragma once
// The pass's info overlay.
#include "game/features/missionpass/mission_pass_component_fwd.h"

namespace MissionPass {

class MissionPassPanelInfo : public engine::Component {
  public:
    engine::Ref<engine::Image> imageOverlay;
    std::vector<engine::Ref<engine::RectTransform>> images;
    engine::Ref<engine::RectTransform> textDescription;
    engine::Ref<engine::Button> buttonClose;
    float AnimationDuration = 0.2f;
    // Divides the pop-in delays and the closing fade, so a larger value shortens both.
    float AnimationDurationDiff = 1;

    void Awake() override;
    bool IsOpen() const;
    void OnEnter();
    void OnExit();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace MissionPass
