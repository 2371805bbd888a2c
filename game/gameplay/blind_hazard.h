#pragma once
// Blind mushroom: fades a blinding overlay over the in-level page while it runs.
#include "engine/core/game_object.h"
#include "game/gameplay/particle_fx.h"
#include "game/gameplay/power_up_base.h"

namespace game {

class UIPersistent;

class BlindHazard : public PowerUpBase {
  public:
    PropType _propType = PropType::BlindMushroom;
    engine::Ref<engine::GameObject> soundFx;  // authored sound object, if any
    engine::Ref<ParticleSystem> blindFX;
    engine::Ref<UIPersistent> blindUIOverlay;  // the in-level page, taken when it starts

    // Takes the in-level page instead of the camera.
    void Start() override;

  protected:
    void OnActivate() override;
    void PowerUpEffect() override {}
    void OnDeactivate() override;
    void PauseEffect() override;
    void ResumeEffect() override;
    void ClearEffect() override;

  private:
    UIPersistent* Page();
};

}  // namespace game
