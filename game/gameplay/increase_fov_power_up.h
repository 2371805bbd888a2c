#pragma once
// Magnifying glass: the follow camera's offset is 1.25 times as far while it runs.
#include "engine/core/game_object.h"
#include "game/gameplay/particle_fx.h"
#include "game/gameplay/power_up_base.h"

namespace game {

class IncreaseFOVPowerUp : public PowerUpBase {
  public:
    PropType _propType = PropType::MagnifyingGlass;
    float FOVMultiplier = 1.25f;              // camera factor
    engine::Ref<engine::GameObject> soundFx;  // authored sound object, if any
    engine::Ref<ParticleSystem> magnifyingGlassFx;

  protected:
    void OnActivate() override;
    void PowerUpEffect() override {}
    void OnDeactivate() override;
    void PauseEffect() override;
    void ResumeEffect() override;
    void ClearEffect() override;
};

}  // namespace game
