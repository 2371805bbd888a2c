#pragma once
// Small helpers over the particle stand-in shared by the hole's effects: stop with children, restart, pause.
#include "engine/ui/effects.h"

namespace game {

using ParticleSystem = engine::UIParticleSystem;

namespace ParticleFx {
// Stops the system and every particle system below its object; `clear` removes their particles too.
void StopWithChildren(ParticleSystem* ps, bool clear);
// Stops with children and clears, then plays from the start.
void Restart(ParticleSystem* ps);
// Pauses a playing system.
void PauseIfPlaying(ParticleSystem* ps);
// Plays a paused system again.
void PlayIfPaused(ParticleSystem* ps);
}  // namespace ParticleFx

}  // namespace game
