#pragma once
// The panel shown instead of the pass below its level requirement.
#include "game/features/missionpass/mission_pass_component_fwd.h"

namespace MissionPass {

class MissionPassPopupNotEnoughLevel : public engine::Component {
  public:
    engine::Ref<engine::Text> textMission;
    engine::Ref<engine::Button> button;

    void OnEnter(const MissionPassConfigData& data, int levelRequired);
    static std::string Text(const MissionPassConfigData& data, int levelRequired);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace MissionPass
