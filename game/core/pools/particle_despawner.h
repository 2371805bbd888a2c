#pragma once
// Returns a pooled particle effect to `GPoolManager` by itself once the effect has died out (no particles left and
// not emitting). The engine's one particle system is `engine::UIParticleSystem`.
//
// Contract: a copy made from a template does not keep the template's `ps` (copies do not remap references); when it
// wakes without one it takes the first particle system on its own object or below.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/effects.h"

namespace game {

class ParticleDespawner : public engine::Cloneable<ParticleDespawner> {
  public:
    ParticleDespawner() = default;
    ParticleDespawner(const ParticleDespawner& other) : Cloneable(other) {}

    engine::Ref<engine::UIParticleSystem> ps;  // the effect's particle system (set in the template)

    void Awake() override;
    void Update() override;
};

}  // namespace game
