#pragma once
// Shared shape of the timed effects a special prop starts on the hole (speed boost, magnifying glass, blind and dizzy
// mushrooms): the prop kind that keys the effect, an optional sound object and one particle system taken from the
// hole's effects on first use; the particles and the sound pause and resume with the gameplay.
#include "engine/core/game_object.h"
#include "game/gameplay/fx/particle_fx.h"
#include "game/gameplay/powerups/power_up_base.h"

namespace game {

class TimedPropEffect : public PowerUpBase {
  public:
    PropType _propType;                       // the special prop behind this effect; keys its factors and particles
    engine::Ref<engine::GameObject> soundFx;  // authored sound object, if any

  protected:
    explicit TimedPropEffect(PropType propType) : _propType(propType) {}

    // The effect's particle system (each effect keeps it under its own name).
    virtual engine::Ref<ParticleSystem>& EffectFx() = 0;
    // Takes the particles from the hole's effects when none are set yet; returns them (null when there are none).
    ParticleSystem* TakeHoleParticles();
    // Destroys the sound object, when there is one, and forgets it.
    void DestroySound();

    void PowerUpEffect() override {}
    void PauseEffect() override;
    void ResumeEffect() override;
};

}  // namespace game
