#pragma once
// Base of every timed effect on the hole (power-ups and hazards): the part the hole needs to switch one on.
//
// Contract: `Activate(0)` keeps the configured `duration`; any other value becomes the new duration. Activation
// sets the remaining time and `isActive`, then calls `OnActivate`; `Deactivate` clears `isActive`, calls
// `OnDeactivate` and disables the component.
#include "engine/core/component.h"

namespace game {

class PowerUpBase : public engine::Component {
  public:
    float duration = 10;
    float remainingDuration = 0;
    bool isActive = false;
    bool isPaused = false;

    // Starts the effect for `powerUpDuration` seconds (0: the configured duration).
    virtual void Activate(float powerUpDuration);
    // What the effect does when it starts.
    virtual void OnActivate() {}
    // Ends the effect.
    virtual void Deactivate();
    // What the effect undoes when it ends.
    virtual void OnDeactivate() {}
};

}  // namespace game
