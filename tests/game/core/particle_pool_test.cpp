/*
 * Checks two ways in which a finished particle effect gets back to its pool: a component on the
 * effect that returns it, and a pool that polls its items when asked for another. Both start from
 * the same inactive template with a short burst.
 */
#include <gtest/gtest.h>

#include "game/core/pools/g_pool_manager.h"
#include "game/core/pools/particle_despawner.h"
#include "game/core/pools/particle_pooling.h"
#include "test_engine.h"

namespace game {
namespace {

class ParticlePoolTest : public engine::TestEngine {
  protected:
    // Particles live 0.2 s and emission lasts 0.1 s, so an effect is over after about 0.3 s. The
    // tests advance 0.5 s to be past that.
    engine::GameObject* MakeEffectTemplate() {
        auto* go = engine::GameObject::Create("Burst");
        go->SetActive(false);
        auto* ps = go->AddComponent<engine::UIParticleSystem>();
        ps->startLifetime = 0.2f;
        ps->duration = 0.1f;
        ps->burstCount = 3;
        return go;
    }
};

TEST_F(ParticlePoolTest, DespawnerReturnsTheEffectOnceItDiedOut) {
    engine::GameObject* templ = MakeEffectTemplate();
    templ->AddComponent<ParticleDespawner>();
    engine::GameObject* effect = GPoolManager::Spawn(templ);
    auto* despawner = effect->GetComponent<ParticleDespawner>();
    ASSERT_NE(despawner, nullptr);
    EXPECT_EQ(despawner->ps.get(), effect->GetComponent<engine::UIParticleSystem>());  // its own, not the template's
    despawner->ps->Play();
    Step(3);
    EXPECT_TRUE(effect->activeSelf());
    AdvanceSeconds(0.5f);
    EXPECT_FALSE(effect->activeSelf());
    // Getting the same pointer back shows reuse; a fresh clone would differ.
    EXPECT_EQ(GPoolManager::Spawn(templ), effect);
}

TEST_F(ParticlePoolTest, PollingPoolTakesBackEffectsWithoutParticles) {
    engine::GameObject* templ = MakeEffectTemplate();
    ParticlePooling pool(templ->GetComponent<engine::UIParticleSystem>());
    engine::UIParticleSystem* a = pool.Spawn();
    a->Play();
    // Moves to a later frame, so the next Spawn polls a, finds the 3 particles of its burst alive
    // and has to make b.
    Step();
    engine::UIParticleSystem* b = pool.Spawn();
    EXPECT_NE(a, b);
    EXPECT_TRUE(log->Contains("ParticlePooling - IsActive: 3"));
    AdvanceSeconds(0.5f);
    // b was never played and has no particles either; a, handed out earlier, comes back first.
    EXPECT_EQ(pool.Spawn(), a);
}

}  // namespace
}  // namespace game
