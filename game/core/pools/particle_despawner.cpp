/*
 * Checks the particle system once per frame and despawns its own object when the system is no
 * longer alive.
 */
#include "game/core/pools/particle_despawner.h"

#include "game/core/pools/g_pool_manager.h"

namespace game {

void ParticleDespawner::Awake() {
    if (!ps) ps = gameObject()->GetComponentInChildren<engine::UIParticleSystem>(true);
}

void ParticleDespawner::Update() {
    if (ps && !ps->isAlive()) GPoolManager::Despawn(gameObject());
}

}  // namespace game
