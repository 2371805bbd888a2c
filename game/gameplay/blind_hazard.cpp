/*
 * Drives two effects as a pair, the particles on the player and the overlay on the in-level page,
 * from the hooks it overrides in PowerUpBase. Activation starts both and deactivation ends both,
 * while pause and resume touch only particles and sound.
 */
#include "game/gameplay/blind_hazard.h"

#include "game/gameplay/player_behavior.h"
#include "game/gameplay/player_fx_component.h"
#include "game/gameplay/ui_persistent.h"

namespace game {

void BlindHazard::Start() { blindUIOverlay = engine::FindObjectOfType<UIPersistent>(true); }

UIPersistent* BlindHazard::Page() {
    // Looks again whenever the ref is empty, so a page missing at Start can still be found later.
    if (!blindUIOverlay) blindUIOverlay = engine::FindObjectOfType<UIPersistent>(true);
    return blindUIOverlay.get();
}

void BlindHazard::OnActivate() {
    if (!blindFX) {
        if (auto* fx = HoleFx()) blindFX = fx->GetPlayerParticleRef(_propType);
    }
    ParticleFx::Restart(blindFX.get());
    if (UIPersistent* page = Page()) page->ShowBlindOverlay();
}

void BlindHazard::OnDeactivate() {
    if (blindFX) blindFX->Stop(false);
    if (UIPersistent* page = Page()) page->HideBlindOverlay();
}

void BlindHazard::PauseEffect() {
    ParticleFx::PauseIfPlaying(blindFX.get());
    PauseSound(soundFx.get());
}

void BlindHazard::ResumeEffect() {
    ParticleFx::PlayIfPaused(blindFX.get());
    ResumeSound(soundFx.get());
}

void BlindHazard::ClearEffect() {
    if (blindFX) blindFX->Stop();
    // An idle hazard leaves the page's overlay alone.
    if (isActive) {
        if (UIPersistent* page = Page()) page->HideBlindOverlay();
    }
}

}  // namespace game
