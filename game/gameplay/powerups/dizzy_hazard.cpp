/*
 * Holds the shared isDizzy flag true while the effect runs, and switches the particle object on
 * and off with it.
 */
#include "game/gameplay/powerups/dizzy_hazard.h"

#include "game/gameplay/hole/player_behavior.h"

namespace game {

void DizzyHazard::OnActivate() {
    if (ParticleSystem* fx = TakeHoleParticles()) {
        // OnDeactivate leaves this object inactive, so it has to be switched on again before the
        // particles restart.
        fx->gameObject()->SetActive(true);
        ParticleFx::Restart(fx);
    }
    PlayerBehavior::State().isDizzy = true;
}

void DizzyHazard::OnDeactivate() {
    if (dizzyFx) {
        ParticleFx::StopWithChildren(dizzyFx.get(), true);
        dizzyFx->gameObject()->SetActive(false);
    }
    PlayerBehavior::State().isDizzy = false;
}

void DizzyHazard::ClearEffect() {
    if (dizzyFx) ParticleFx::StopWithChildren(dizzyFx.get(), true);
    DestroySound();
    if (isActive) PlayerBehavior::State().isDizzy = false;
}

}  // namespace game
