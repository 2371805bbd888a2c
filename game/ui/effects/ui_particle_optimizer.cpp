/*
 * Effects are gathered once on waking, including those on inactive objects, and from then on their
 * objects are switched together.
 */
#include "game/ui/effects/ui_particle_optimizer.h"

#include "engine/core/game_object.h"
#include "engine/ui/effects.h"

namespace game {

void UIParticleOptimizer::Awake() {
    particles_.clear();
    for (engine::UIParticleSystem* p : gameObject()->GetComponentsInChildren<engine::UIParticleSystem>(true))
        particles_.emplace_back(p);
    EnableUIParticles(false);
}

void UIParticleOptimizer::EnableUIParticles(bool enable) {
    for (auto& p : particles_)
        if (p && p->gameObject() != gameObject()) p->gameObject()->SetActive(enable);
}

}  // namespace game
