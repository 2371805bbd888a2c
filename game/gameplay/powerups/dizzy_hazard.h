#pragma once
// Dizzy (reverse) mushroom: raises the hole's dizzy flag and shows its particles while it runs.
#include "game/gameplay/props/timed_prop_effect.h"

namespace game {

class DizzyHazard : public TimedPropEffect {
  public:
    engine::Ref<ParticleSystem> dizzyFx;

    DizzyHazard() : TimedPropEffect(PropType::ReverseMushroom) {}

  protected:
    engine::Ref<ParticleSystem>& EffectFx() override { return dizzyFx; }
    void OnActivate() override;
    void OnDeactivate() override;
    void ClearEffect() override;
};

}  // namespace game
