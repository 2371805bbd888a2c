#pragma once
// Blind mushroom: fades a blinding overlay over the in-level page while it runs.
#include "game/gameplay/props/timed_prop_effect.h"

namespace game {

class UIPersistent;

class BlindHazard : public TimedPropEffect {
  public:
    engine::Ref<ParticleSystem> blindFX;
    engine::Ref<UIPersistent> blindUIOverlay;  // the in-level page, taken when it starts

    BlindHazard() : TimedPropEffect(PropType::BlindMushroom) {}

    // Takes the in-level page instead of the camera.
    void Start() override;

  protected:
    engine::Ref<ParticleSystem>& EffectFx() override { return blindFX; }
    void OnActivate() override;
    void OnDeactivate() override;
    void ClearEffect() override;

  private:
    UIPersistent* Page();
};

}  // namespace game
