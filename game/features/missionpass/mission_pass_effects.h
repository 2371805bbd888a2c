#pragma once
// Small looping effects the pass's cells and panels share.
#include "game/features/missionpass/mission_pass_component_fwd.h"

namespace MissionPass {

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
