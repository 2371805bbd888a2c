/*
 * Drives the static spawn and despawn calls of the object pool and inspects the pools behind them.
 * A spawn hands out an active instance of a template, and a despawn deactivates it and files it
 * under the pool that made it. The tests also cover null arguments, objects no pool knows and
 * instances destroyed while idle.
 */
#include "game/core/pools/g_pool_manager.h"

#include <gtest/gtest.h>

#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;

class GPoolManagerTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        effect = GameObject::Create("Effect");
        // The templates are inactive, so an active instance shows that Spawn itself switched it
        // on.
        effect->SetActive(false);
        other = GameObject::Create("Other");
        other->SetActive(false);
    }
    GameObject* effect = nullptr;
    GameObject* other = nullptr;
};

TEST_F(GPoolManagerTest, ReusesLastReturnedFirstActiveAndUnparented) {
    GameObject* a = GPoolManager::Spawn(effect);
    GameObject* b = GPoolManager::Spawn(effect);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->name, "Effect");
    EXPECT_TRUE(a->activeSelf());
    GPoolManager::Despawn(a);
    GPoolManager::Despawn(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), GPoolManager::instance()->transform());
    // Idle instances come back last in, first out: a and then b were returned, so b is handed out
    // first and a second.
    EXPECT_EQ(GPoolManager::Spawn(effect), b);
    GameObject* again = GPoolManager::Spawn(effect);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeSelf());
    // An idle instance sits under the manager, so Spawn must detach it again.
    EXPECT_EQ(again->transform()->parent(), nullptr);
    EXPECT_EQ(GPoolManager::instance()->pools().size(), 1u);
}

TEST_F(GPoolManagerTest, DespawnGoesToTheHandingPoolAndUnknownIsDestroyed) {
    GameObject* fromOther = GPoolManager::Spawn(other);
    GPoolManager::Spawn(effect);
    GPoolManager::Despawn(fromOther);
    // Pools are listed in the order their templates were first spawned, so index 0 belongs to
    // "other" and index 1 to "effect".
    EXPECT_EQ(GPoolManager::instance()->pools()[0]->IdleCount(), 1u);
    EXPECT_EQ(GPoolManager::instance()->pools()[1]->IdleCount(), 0u);

    engine::Ref<GameObject> stranger = GameObject::Create("Stranger");
    GPoolManager::Despawn(stranger.get());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Unknown Despawn Object"));
    // The reference turns false once its object is gone, and the test advances a step before
    // checking that.
    Step();
    EXPECT_FALSE(stranger);
}

TEST_F(GPoolManagerTest, DespawnAllWalksACopyAndMissingArgumentsAreLogged) {
    GameObject* spawned[3] = {GPoolManager::Spawn(effect), GPoolManager::Spawn(effect), GPoolManager::Spawn(effect)};
    // Each return changes the set of instances in use, so the walk has to run over a copy or it
    // would miss some of the three.
    GPoolManager::DespawnAll(effect);
    for (GameObject* go : spawned) EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(GPoolManager::instance()->pools()[0]->IdleCount(), 3u);

    EXPECT_EQ(GPoolManager::Spawn(nullptr), nullptr);
    GPoolManager::Despawn(nullptr);
    GPoolManager::DespawnAll(nullptr);
    // This object is valid but was never spawned from, so it is reported as unknown and not as
    // null.
    GPoolManager::DespawnAll(GameObject::Create("NoPool"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Error Unable Spawn null Object"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Error Unable Despawn null Object"));
    // The same text is expected at two levels, so a warning alone does not satisfy this check.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Error Unable Despawn null Object"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Unknown Despawn Object"));
}

TEST_F(GPoolManagerTest, IdleInstanceDestroyedElsewhereOpensAnotherPool) {
    GameObject* a = GPoolManager::Spawn(effect);
    GPoolManager::Despawn(a);
    // The pool still has this instance on its idle list when it is destroyed, and the next Spawn
    // runs into the dead entry.
    engine::DestroyImmediate(a);
    GameObject* fresh = GPoolManager::Spawn(effect);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(GPoolManager::instance()->pools().size(), 2u);
    GPoolManager::Despawn(fresh);
    EXPECT_EQ(GPoolManager::instance()->pools()[1]->IdleCount(), 1u);  // back to the pool that made it
    GameObject* next = GPoolManager::Spawn(effect);                    // the first pool serves again
    // The instance just returned lies idle in the second pool, yet the first pool is asked before
    // it and supplies a different object.
    EXPECT_NE(next, fresh);
    EXPECT_EQ(GPoolManager::instance()->pools().size(), 2u);
}

TEST_F(GPoolManagerTest, DespawnEverythingReturnsEveryPool) {
    GameObject* a = GPoolManager::Spawn(effect);
    GameObject* b = GPoolManager::Spawn(other);
    GPoolManager::DespawnEverything();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

}  // namespace
}  // namespace game
