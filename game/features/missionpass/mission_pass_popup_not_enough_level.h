#pragma once
// The panel shown instead of the pass below its level requirement.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "game/data/mission_pass_reward.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
class UIParticleSystem;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace MissionPass {

class MissionPassCheckPoint;
class MissionPassReward;
class MissionPassUserProgress;
struct MissionPassConfigData;

class MissionPassPopupNotEnoughLevel : public engine::Component {
  public:
    engine::Ref<engine::Text> textMission;
    engine::Ref<engine::Button> button;

    void OnEnter(const MissionPassConfigData& data, int levelRequired);
    static std::string Text(const MissionPassConfigData& data, int levelRequired);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace MissionPass
