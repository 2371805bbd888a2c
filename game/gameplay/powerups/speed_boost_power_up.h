#pragma once
// Speed boost: registers a speed addition on the hole and shows its particles and the booster look while it runs.
#include "game/gameplay/props/timed_prop_effect.h"

namespace game {

class SpeedBoostPowerUp : public TimedPropEffect {
  public:
    float speedIncreaseValue = 2;  // speed addition
    engine::Ref<ParticleSystem> speedBoostFx;

    // Seconds between the end of emission and the particles' clear at the end.
    static constexpr float kFadeOut = 0.75f;

    SpeedBoostPowerUp() : TimedPropEffect(PropType::SpeedBoost) {}

  protected:
    engine::Ref<ParticleSystem>& EffectFx() override { return speedBoostFx; }
    void OnActivate() override;
    void OnDeactivate() override;
    void ClearEffect() override;
};

}  // namespace game
