#pragma once
// Dizzy (reverse) mushroom: raises the hole's dizzy flag and shows its particles while it runs.
#include "engine/core/game_object.h"
#include "game/gameplay/particle_fx.h"
#include "game/gameplay/power_up_base.h"

namespace game {

class DizzyHazard : public PowerUpBase {
  public:
    PropType _propType = PropType::ReverseMushroom;
    engine::Ref<engine::GameObject> soundFx;  // authored sound object, if any
    engine::Ref<ParticleSystem> dizzyFx;

  protected:
    void OnActivate() override;
    void PowerUpEffect() override {}
    void OnDeactivate() override;
    void PauseEffect() override;
    void ResumeEffect() override;
    void ClearEffect() override;
};

}  // namespace game
