/*
 * Switches the static flag PlayerBehavior::IsDizzy together with the particles on the player. The
 * flag has no owner or count, so the last write wins.
 */
#include "game/gameplay/dizzy_hazard.h"

#include "game/gameplay/player_behavior.h"
#include "game/gameplay/player_fx_component.h"

namespace game {

void DizzyHazard::OnActivate() {
    if (!dizzyFx) {
        if (auto* fx = HoleFx()) dizzyFx = fx->GetPlayerParticleRef(_propType);
    }
    if (dizzyFx) {
        // OnDeactivate switches this object off, so it must be on again before the particles
        // restart.
        dizzyFx->gameObject()->SetActive(true);
        ParticleFx::Restart(dizzyFx.get());
    }
    PlayerBehavior::IsDizzy = true;
}

void DizzyHazard::OnDeactivate() {
    if (dizzyFx) {
        ParticleFx::StopWithChildren(dizzyFx.get(), true);
        dizzyFx->gameObject()->SetActive(false);
    }
    PlayerBehavior::IsDizzy = false;
}

void DizzyHazard::PauseEffect() {
    ParticleFx::PauseIfPlaying(dizzyFx.get());
    PauseSound(soundFx.get());
}

void DizzyHazard::ResumeEffect() {
    ParticleFx::PlayIfPaused(dizzyFx.get());
    ResumeSound(soundFx.get());
}

void DizzyHazard::ClearEffect() {
    if (dizzyFx) ParticleFx::StopWithChildren(dizzyFx.get(), true);
    if (soundFx) {
        engine::Destroy(soundFx.get());
        // Emptying the ref keeps a second clear from destroying the sound object twice.
        soundFx = {};
    }
    // Lowers the shared flag only if this hazard is active.
    if (isActive) PlayerBehavior::IsDizzy = false;
}

}  // namespace game
