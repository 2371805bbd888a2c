/*
 * Checks a pool that hands out clones of a template object and takes them back by deactivating
 * them. Each test creates one manager, and the static calls work through it, with the template as
 * the key for listing and tinting. Objects or templates the pool does not know lead to a log
 * warning.
 */
#include "game/core/pools/tamsel_libs_g_pool_manager.h"

#include <gtest/gtest.h>

#include "engine/scene/renderer.h"
#include "test_engine.h"

namespace {

using engine::GameObject;

class TamselPoolTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        GameObject::Create("Pools")->AddComponent<TamselLibs::GPoolManager>();
        block = GameObject::Create("Block");
        // The template is inactive, so a clone found active later was switched on by Spawn.
        block->SetActive(false);
    }
    GameObject* block = nullptr;
};

TEST_F(TamselPoolTest, DiffersFromTheGamePoolWhereItShould) {
    GameObject* a = TamselLibs::GPoolManager::Spawn(block);
    GameObject* b = TamselLibs::GPoolManager::Spawn(block);
    EXPECT_EQ(a->name, "Block(Clone)");
    EXPECT_EQ(TamselLibs::GPoolManager::GetAllActiveBlock(block), (std::vector<GameObject*>{a, b}));
    TamselLibs::GPoolManager::Despawn(a);
    // An ordinary despawn logs this warning too, so a warning alone does not mean the object was
    // refused.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Despawn Object"));
    EXPECT_EQ(TamselLibs::GPoolManager::GetAllActiveBlock(block), (std::vector<GameObject*>{b}));

    engine::Ref<GameObject> stranger = GameObject::Create("Stranger");
    TamselLibs::GPoolManager::Despawn(stranger.get());
    Step();
    EXPECT_TRUE(stranger);  // only a warning, not destroyed
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Unknown Despawn Object"));
    EXPECT_TRUE(TamselLibs::GPoolManager::GetAllActiveBlock(nullptr).empty());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Null object"));
}

TEST_F(TamselPoolTest, DelayedDespawnWaitsRealTime) {
    GameObject* a = TamselLibs::GPoolManager::Spawn(block);
    // Game time now stands still, so only a real-time delay can run out: still active at 0.4 s,
    // inactive at 0.6 s, with the limit at 0.5 s.
    SetTimeScale(0);
    TamselLibs::GPoolManager::Despawn(a, 0.5f);
    AdvanceSeconds(0.4f);
    EXPECT_TRUE(a->activeSelf());
    AdvanceSeconds(0.2f);
    EXPECT_FALSE(a->activeSelf());
    // The only clone is already back, so both calls must cope with nothing left to return.
    TamselLibs::GPoolManager::DespawnAll(block);
    TamselLibs::GPoolManager::DespawnEverything();
}

TEST_F(TamselPoolTest, SetColorAllTintsHandedOutSprites) {
    block->AddComponent<engine::SpriteRenderer>();
    GameObject* a = TamselLibs::GPoolManager::Spawn(block);
    GameObject* idle = TamselLibs::GPoolManager::Spawn(block);
    // Returned before the tint, so it has to keep its white colour.
    TamselLibs::GPoolManager::Despawn(idle);
    TamselLibs::GPoolManager::SetColorAll(block, engine::Color::red());
    EXPECT_EQ(a->GetComponent<engine::SpriteRenderer>()->color, engine::Color::red());
    EXPECT_EQ(idle->GetComponent<engine::SpriteRenderer>()->color, engine::Color::white());
    TamselLibs::GPoolManager::SetColorAll(GameObject::Create("NoPool"), engine::Color::red());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Unknown Despawn Object"));
}

}  // namespace
