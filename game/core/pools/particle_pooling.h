#pragma once
// Reuse pool of particle effects over the polled pool base: an effect is free again once it has no particle left
// (each test logs "ParticlePooling - IsActive: " + the count).
#include "engine/core/log.h"
#include "engine/ui/effects.h"
#include "game/core/pools/polling_pool.h"

namespace game {

class ParticlePooling : public PollingPool<engine::UIParticleSystem> {
  public:
    using PollingPool::PollingPool;
    // An effect ready to play.
    engine::UIParticleSystem* Spawn() { return Get(); }

  protected:
    bool IsActive(engine::UIParticleSystem* system) override {
        const int count = system->particleCount();
        engine::Log::Info("ParticlePooling - IsActive: " + std::to_string(count));
        return count >= 1;
    }
};

}  // namespace game
