/*
 * Flies a goal icon from its tile to a card in the interface and checks the flight by stepping
 * engine time. The fixture spawns the tile from a pool, since a finished flight hands it back
 * there before the callback runs. A flight hides the tile, waits, moves and pops it, then shrinks
 * it. Other tests cover missing icons, copies with their own image, and calls without a tile or
 * target.
 */
#include "game/gameplay/fx/effect_eat_object_animator.h"

#include <gtest/gtest.h>

#include "game/core/pools/g_pool_manager.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class GoalIconFlightTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        GameObject* templ = GameObject::Create("Tile");
        // The template stays inactive; only spawned copies are meant to be seen.
        templ->SetActive(false);
        templ->AddComponent<ItemSampleMoveTile>();
        GameObject* tileGo = GPoolManager::Spawn(templ);
        tile = tileGo->GetComponent<ItemSampleMoveTile>();
        GameObject* iconGo = GameObject::Create("Icon", tileGo->transform());
        tile->imgIcon = iconGo->AddComponent<engine::Image>();
        tileGo->transform()->SetPosition({0, 0, 0});
        tileGo->transform()->SetLocalScale({1, 1, 1});
        GameObject* cardGo = GameObject::Create("Card");
        card = cardGo->AddComponent<engine::RectTransform>();
        card->SetPosition({100, 200, 0});
    }
    ItemSampleMoveTile* tile = nullptr;
    engine::RectTransform* card = nullptr;
};

TEST_F(GoalIconFlightTest, FliesToTheCardShrinksBackAndCallsBackOnceBackInItsPool) {
    int called = 0;
    EffectEatObjectAnimator::AnimateTileToUI(tile, card, [&] { ++called; });
    // Scaled to zero in the call itself, so the tile does not show during the wait.
    EXPECT_EQ(tile->transform()->localScale(), Vector3::zero());
    AdvanceSeconds(0.1f);
    EXPECT_EQ(tile->transform()->position(), Vector3::zero());  // waits 0.2 s first
    // 0.4 s in total, less the 0.2 s wait.
    AdvanceSeconds(0.3f);                                       // 0.2 s into the 0.6 s path and the 0.4 s pop
    EXPECT_GT(tile->transform()->localScale().x, 0.3f);
    EXPECT_GT(tile->transform()->position().y, 0.0f);
    EXPECT_EQ(called, 0);
    // Now at 0.9 s: the path ended at 0.2 + 0.6 = 0.8 s, but the shrink runs on to 1.0 s, so the
    // callback is still due.
    AdvanceSeconds(0.5f);
    EXPECT_NEAR(tile->transform()->position().x, 100, 1e-3f);
    EXPECT_NEAR(tile->transform()->position().y, 200, 1e-3f);
    EXPECT_FLOAT_EQ(tile->imgIcon->color.a, 1);
    AdvanceSeconds(0.1f);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(tile->transform()->localScale().x, 0.7f, 1e-4f);
    EXPECT_FALSE(tile->gameObject()->activeSelf());  // back in the pool
    // Well past the end, to show that the callback does not fire a second time.
    AdvanceSeconds(1);
    EXPECT_EQ(called, 1);
}

TEST_F(GoalIconFlightTest, AGoalWithoutIconFliesNoBlankImage) {
    tile->SetIcon(nullptr);
    EXPECT_FALSE(tile->imgIcon->enabled());
    tile->SetIcon(engine::Sprite::Create("Apple_SDF", 8, 8));
    EXPECT_TRUE(tile->imgIcon->enabled());
    EXPECT_EQ(tile->imgIcon->sprite->name, "Apple_SDF");
}

// The level's tile template carries its icon on itself; a copy spawned from it must show and fade its own image,
// not the hidden template's (else the first flight shows a blank square and each later one the goal before).
TEST_F(GoalIconFlightTest, ASpawnedCopyShowsTheIconOnItsOwnImage) {
    GameObject* templ = GameObject::Create("IconTile");
    templ->SetActive(false);
    auto* own = templ->AddComponent<ItemSampleMoveTile>();
    own->imgIcon = templ->AddComponent<engine::Image>();
    // The copy is despawned after each round, so the second may get a used one, which must show
    // the pear and not the apple.
    for (const char* name : {"Apple_SDF", "Pear_SDF"}) {
        GameObject* copy = GPoolManager::Spawn(templ);
        auto* flying = copy->GetComponent<ItemSampleMoveTile>();
        flying->SetIcon(engine::Sprite::Create(name, 8, 8));
        flying->PlayEffect(0.15f);
        auto* image = copy->GetComponent<engine::Image>();
        ASSERT_TRUE(image->sprite);
        EXPECT_EQ(image->sprite->name, name);
        // The fade starts from fully transparent as soon as the effect is played.
        EXPECT_FLOAT_EQ(image->color.a, 0);
        EXPECT_FALSE(templ->GetComponent<engine::Image>()->sprite);
        GPoolManager::Despawn(copy);
    }
}

TEST_F(GoalIconFlightTest, WithoutTileOrTargetNothingHappensAndNoCallback) {
    int called = 0;
    EffectEatObjectAnimator::AnimateTileToUI(tile, nullptr, [&] { ++called; });
    EffectEatObjectAnimator::AnimateTileToUI(nullptr, card, [&] { ++called; });
    AdvanceSeconds(2);
    EXPECT_EQ(called, 0);
    // A started flight would have set the scale to zero at once, so the untouched scale shows that
    // the call returned before changing the tile.
    EXPECT_EQ(tile->transform()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_TRUE(tile->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
