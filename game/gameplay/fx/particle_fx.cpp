/*
 * Null-tolerant controls for particle systems, so callers can pass an effect they never found.
 */
#include "game/gameplay/fx/particle_fx.h"

#include "engine/core/game_object.h"

namespace game::ParticleFx {

void StopWithChildren(ParticleSystem* ps, bool clear) {
    if (!ps) return;
    // Covers the system on the object itself and those on inactive children.
    for (auto* p : ps->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->Stop(clear);
}

void Restart(ParticleSystem* ps) {
    if (!ps) return;
    StopWithChildren(ps, true);
    ps->Play();
}

void PauseIfPlaying(ParticleSystem* ps) {
    if (ps && ps->isPlaying()) ps->Pause();
}

void PlayIfPaused(ParticleSystem* ps) {
    if (ps && ps->isPaused()) ps->Play();
}

}  // namespace game::ParticleFx
