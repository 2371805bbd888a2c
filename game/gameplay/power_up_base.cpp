/*
 * Switches a timed effect on and off, updating the fields first so that the hooks see the new
 * state.
 */
#include "game/gameplay/power_up_base.h"

namespace game {

void PowerUpBase::Activate(float powerUpDuration) {
    if (powerUpDuration != 0) duration = powerUpDuration;
    remainingDuration = duration;
    isActive = true;
    OnActivate();
}

void PowerUpBase::Deactivate() {
    isActive = false;
    OnDeactivate();
    SetEnabled(false);
}

}  // namespace game
