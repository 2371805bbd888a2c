#pragma once
// A particle effect around a special object (a pre-booster object...), made when the object is enabled, paused and
// resumed with the level, and destroyed when the object is disabled.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "game/gameplay/fx/particle_fx.h"

namespace game {

class PropSurroundFX : public engine::Cloneable<PropSurroundFX> {
  public:
    engine::Ref<engine::GameObject> effect;   // the effect template
    engine::Vector3 _scaleObject{1, 1, 1};    // scale of the instance
    engine::Ref<ParticleSystem> _partSystem;  // the instance's particles
    engine::Ref<engine::GameObject> _effect;  // the instance

    void OnEnable() override;
    void OnDisable() override;
    // Makes the instance when there is none (or it is inactive) and plays it from the start.
    void Setup();
    // Puts the instance on the object with its scale.
    void ChangeToTarget();
    // Stops the particles and destroys an active instance.
    void EndTwinkling();
    void Stop() { EndTwinkling(); }
    void Pause();
    void Resume();

  private:
    engine::EventToken pauseToken_ = 0, resumeToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
