#pragma once
// Magnifying glass: the follow camera's offset is 1.25 times as far while it runs.
#include "game/gameplay/props/timed_prop_effect.h"

namespace game {

class IncreaseFOVPowerUp : public TimedPropEffect {
  public:
    float FOVMultiplier = 1.25f;  // camera factor
    engine::Ref<ParticleSystem> magnifyingGlassFx;

    IncreaseFOVPowerUp() : TimedPropEffect(PropType::MagnifyingGlass) {}

  protected:
    engine::Ref<ParticleSystem>& EffectFx() override { return magnifyingGlassFx; }
    void OnActivate() override;
    void OnDeactivate() override;
    void ClearEffect() override;
};

}  // namespace game
