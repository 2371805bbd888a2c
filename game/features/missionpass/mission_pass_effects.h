#pragma once
// Small looping effects the pass's cells and panels share.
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

// A light sweeping over a highlighted cell: across in 1.5 s, then a 3 s pause, for ever until stopped.
class BlinkEffect : public engine::Component {
  public:
    engine::Ref<engine::Image> _imageLight;
    float _startXPosition = -120;
    float _endXPosition = 120;

    void PlayAnimation();
    void StopAnimation();
    void ResetPosition();
    bool IsPlaying() const;
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Sequence _sequence;
};

// Plays its object's particle while the object is enabled.
class UIParticleManager : public engine::Component {
  public:
    engine::Ref<engine::UIParticleSystem> _particle;
    void OnEnable() override;
    void OnDisable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// Pop in (scale 0 -> 1 over 0.2 s, out-back) and shrink away (1 -> 0, in-back, then inactive) after a delay.
void ShowObject(engine::Transform* t, float delay);
void HideObject(engine::Transform* t, float delay);

}  // namespace MissionPass
