/*
 * Shows and hides the overlay in step with the effect, through a page reference that is looked up
 * again whenever it is empty.
 */
#include "game/gameplay/powerups/blind_hazard.h"

#include "game/gameplay/fx/ui_persistent.h"

namespace game {

void BlindHazard::Start() { blindUIOverlay = engine::FindObjectOfType<UIPersistent>(true); }

UIPersistent* BlindHazard::Page() {
    if (!blindUIOverlay) blindUIOverlay = engine::FindObjectOfType<UIPersistent>(true);
    return blindUIOverlay.get();
}

void BlindHazard::OnActivate() {
    ParticleFx::Restart(TakeHoleParticles());
    if (UIPersistent* page = Page()) page->ShowBlindOverlay();
}

void BlindHazard::OnDeactivate() {
    if (blindFX) blindFX->Stop(false);
    if (UIPersistent* page = Page()) page->HideBlindOverlay();
}

void BlindHazard::ClearEffect() {
    if (blindFX) blindFX->Stop();
    // Deactivate clears isActive and hides the overlay through OnDeactivate, so the page is
    // touched here just for an effect that is still running.
    if (isActive) {
        if (UIPersistent* page = Page()) page->HideBlindOverlay();
    }
}

}  // namespace game
