#pragma once
// The pass's info overlay.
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

class MissionPassPanelInfo : public engine::Component {
  public:
    engine::Ref<engine::Image> imageOverlay;
    std::vector<engine::Ref<engine::RectTransform>> images;
    engine::Ref<engine::RectTransform> textDescription;
    engine::Ref<engine::Button> buttonClose;
    float AnimationDuration = 0.2f;
    float AnimationDurationDiff = 1;

    void Awake() override;
    bool IsOpen() const;
    void OnEnter();
    void OnExit();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace MissionPass
