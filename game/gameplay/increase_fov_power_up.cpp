/*
 * Applies the camera factor under `_propType` on activation and resets it by that same key. Its
 * particles and sound pause and resume together.
 */
#include "game/gameplay/increase_fov_power_up.h"

#include "game/gameplay/player_behavior.h"
#include "game/gameplay/player_fx_component.h"

namespace game {

void IncreaseFOVPowerUp::OnActivate() {
    // An assigned effect wins; otherwise the hole's shared one is fetched once and kept for later
    // activations.
    if (!magnifyingGlassFx) {
        if (auto* fx = HoleFx()) magnifyingGlassFx = fx->GetPlayerParticleRef(_propType);
    }
    ParticleFx::Restart(magnifyingGlassFx.get());
    SetHoleFactors(_propType, 1, 1, FOVMultiplier, 0);
}

void IncreaseFOVPowerUp::OnDeactivate() { ResetHoleFactors(_propType); }

void IncreaseFOVPowerUp::PauseEffect() {
    ParticleFx::PauseIfPlaying(magnifyingGlassFx.get());
    PauseSound(soundFx.get());
}

void IncreaseFOVPowerUp::ResumeEffect() {
    ParticleFx::PlayIfPaused(magnifyingGlassFx.get());
    ResumeSound(soundFx.get());
}

void IncreaseFOVPowerUp::ClearEffect() {
    if (magnifyingGlassFx) magnifyingGlassFx->Stop();
    if (soundFx) {
        engine::Destroy(soundFx.get());
        // Emptied after the destroy, so a repeated clear skips the sound.
        soundFx = {};
    }
}

}  // namespace game
