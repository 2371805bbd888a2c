// The extra objects a level gets at its start: mini boosters delivered by the basket and weekly objects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/gameplay/hole/hole_size_upgrade.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/props/prop_model_library.h"
#include "game/gameplay/props/triggerable_prop.h"
#include "game/level/basket_animator_controller.h"
#include "game/level/booster_manager.h"
#include "game/level/game_ref_manager.h"
#include "game/level/gameplay_scene.h"
#include "game/level/transition_loading_controller.h"
#include "test_engine.h"
#include "tests/support/weekly_season.h"

namespace game {
namespace {

// A level above the crown-rush level (display 25), loaded and started.
constexpr int kLevelIndex = 24;

// Builds a real gameplay scene and walks it through the start of a level. Tests call Load first
// and then, if they need the basket's items, CloseTransition. Weekly tests call SpawnWeeklyObject
// themselves.
class ExtraObjectsTest : public engine::TestEngine {
  protected:
    // The remote flag, the basket progress and the saved level are all set before the scene is
    // built, so that its start already sees them.
    void Load(int basketProgress, bool crownRushOn) {
        FirebaseRemoteConfigMgr::CRUFOEnable = crownRushOn;
        GameData::SetCrownRushProgress(basketProgress);
        GameData::ForceUpdateLevel(kLevelIndex);
        scene = BuildGameplayScene(kLevelIndex);
        flow = GameRefManager::I();
        flow->currentDisplayLevel = kLevelIndex + 1;
        // Loading takes a number of frames. The loop also ends on a failed load, so the assert
        // below reports it at once instead of after 300 steps.
        for (int i = 0; i < 300 && !scene->started() && !scene->failed(); ++i) Step();
        ASSERT_TRUE(scene->started());
    }
    // The transition screen closes: the extra objects are placed, the goal cards enter.
    void CloseTransition() {
        // The flow must be in Play before the screen closes; closing then sets off the placing of
        // the extra objects, which is over when IsSpawning turns false.
        flow->OnChangeGameState(GamePlayState::Play);
        ASSERT_NE(TransitionLoadingController::instance(), nullptr);
        TransitionLoadingController::instance()->OnCloseTransitionLoading();
        for (int i = 0; i < 200 && flow->IsSpawning(); ++i) Step();
        EXPECT_FALSE(flow->IsSpawning());
    }
    // Returns the kinds in the order they were placed. Entries that are not triggerable props, and
    // empty ones, fail the cast and are left out.
    std::vector<PropType> ExtraKinds() const {
        std::vector<PropType> kinds;
        for (auto& p : flow->_additionProp)
            if (auto* t = dynamic_cast<TriggerableProp*>(p.get())) kinds.push_back(t->propType);
        return kinds;
    }
    GameplayScene* scene = nullptr;
    GameRefManager* flow = nullptr;
};

TEST_F(ExtraObjectsTest, BasketProgressGivesThatManyEnergyThenClockItemsDroppedFromTheBasket) {
    Load(2, true);
    AdvanceSeconds(1);
    EXPECT_TRUE(flow->IsSpawning()) << "the clock waits while the transition screen shows";
    CloseTransition();
    // Progress 2 gives two of each kind, with both energy items ahead of the clocks. The
    // comparison is on order as well as number.
    EXPECT_EQ(ExtraKinds(),
              (std::vector<PropType>{PropType::Energy, PropType::Energy, PropType::Clock, PropType::Clock}));
    BasketAnimatorController* basket = BasketAnimatorController::I();
    ASSERT_NE(basket, nullptr);
    ASSERT_EQ(basket->list.size(), 4u);
    EXPECT_FALSE(basket->IsPlaying()) << "waits for the goal cards' entry";
    // The basket starts by itself once the goal cards are in, so the test steps up to 200 frames
    // instead of assuming a fixed delay.
    for (int i = 0; i < 200 && !basket->IsPlaying(); ++i) Step();
    EXPECT_TRUE(basket->IsPlaying());
    EXPECT_FALSE(flow->_isStartAnimCard);
    // Three seconds are enough for all four items to drop; after that CheckPlay has nothing left
    // to play.
    AdvanceSeconds(3.0f);
    EXPECT_FALSE(basket->CheckPlay());
    for (auto& item : flow->_additionProp) {
        ASSERT_TRUE(item);
        EXPECT_EQ(item->transform()->parent(), nullptr) << "left in the level";
        EXPECT_FALSE(item->OnEatenCallback) << "not counted as the level's props";
    }

    // Going home returns them to the pool.
    engine::Ref<PropBehavior> first = flow->_additionProp.front();
    // The reference taken above outlives the clearing of the list. It must still point to an
    // object, now inactive: pooled, not destroyed.
    flow->ClearDraggableObjectsAndRelatedEffects();
    EXPECT_TRUE(first && !first->gameObject()->activeSelf());
}

TEST_F(ExtraObjectsTest, NoMiniBoostersWithoutTheCrownRushOrBasketProgress) {
    struct Case {
        int progress;
        bool crownRushOn;
    } cases[] = {{3, false}, {0, true}};
    // Each case lacks just one of the two conditions: progress 3 with the crown rush off, then the
    // crown rush on with progress 0. Either one missing is enough to leave the basket empty.
    for (const Case& c : cases) {
        Load(c.progress, c.crownRushOn);
        CloseTransition();
        EXPECT_TRUE(flow->_additionProp.empty()) << c.progress << " " << c.crownRushOn;
        ASSERT_NE(BasketAnimatorController::I(), nullptr);
        EXPECT_FALSE(BasketAnimatorController::I()->CheckPlay());
        // The next pass builds a new scene, so the old one has to be gone at once and not at the
        // end of a frame.
        engine::DestroyImmediate(scene->gameObject());
    }
}

TEST_F(ExtraObjectsTest, TheBasketWaitsThreeSecondsMoreWhenThePreLevelFlyInWasPlaying) {
    // Set before Load, so that the fly-in already counts as running when the basket gets its item.
    BoosterManager::SetDuringPreBoosterAnim(true);
    Load(1, true);
    CloseTransition();
    BasketAnimatorController* basket = BasketAnimatorController::I();
    ASSERT_TRUE(basket && basket->CheckPlay());
    AdvanceSeconds(2.0f);  // the goal cards are in
    EXPECT_FALSE(basket->IsPlaying());
    BoosterManager::SetDuringPreBoosterAnim(false);
    // The extra wait runs from the moment the flag is cleared, not from the cards' entry: 2.8 s
    // later the basket is still idle, and at 2.8 + 0.4 = 3.2 s it plays.
    AdvanceSeconds(2.8f);
    EXPECT_FALSE(basket->IsPlaying());
    AdvanceSeconds(0.4f);
    EXPECT_TRUE(basket->IsPlaying());
}

TEST_F(ExtraObjectsTest, WeeklyObjectsAreCostedBySizeAndPlacedOverFreeCells) {
    // With progress 0 and the crown rush off no basket items are made, so the additional props
    // counted below are weekly objects only.
    Load(0, false);
    auto* weekly = engine::GameObject::Create("Weekly")->AddComponent<WeeklyChallenge::WeeklyChallengeManager>();
    ASSERT_GT(PropModelLibrary::RegisterAll(), 0);
    EXPECT_EQ(weekly->GetCurrentWeeklyObject(), nullptr) << "no season configured: no weekly object";
    // Asking for three objects without a season must place none and leave the list empty.
    flow->SpawnWeeklyObject(3);
    EXPECT_TRUE(flow->_additionProp.empty());

    testsupport::StartWeeklySeason();
    ASSERT_TRUE(weekly->IsValid());
    // Every stage of this ladder has a hole of radius 2.3: each object costs 3 and starts 3 units up.
    auto ladder = std::make_shared<HoleSizeUpgrade>();
    HoleSizeUpgradeStage stage;
    // A radius of 2.3 tells rounding up from rounding to the nearest: the cost must be 3, not 2,
    // while the model keeps the exact 2.3 as its scale.
    stage.holeRadius = 2.3f;
    ladder->upgrades = {stage};
    flow->holeUpgrade = ladder;
    flow->SpawnWeeklyObject(3);
    ASSERT_EQ(flow->_additionProp.size(), 3u);
    for (auto& p : flow->_additionProp) {
        EXPECT_EQ(p->prop.uniqueID, "WeeklyObject1");
        EXPECT_EQ(p->prop.themeName, "Common");
        EXPECT_EQ(p->prop.cost, 3);
        EXPECT_EQ(p->GetData()->Position().y, 3.0f) << "dropped from its cost's height";
        // The size is on the first child, not on the prop's own transform, so the child's scale is
        // the one to read.
        EXPECT_NEAR(p->transform()->GetChild(0)->localScale().x, 2.3f, 1e-4f) << "sized to the stage's hole";
        EXPECT_FALSE(p->OnEatenCallback);
    }
}

// The level's props go up to cost class 10, but its goals grow the hole only to stage 2 on this ladder: no weekly
// object is bigger than that stage, so a player who wins the level can eat them all.
TEST_F(ExtraObjectsTest, WeeklyObjectsAreNeverBiggerThanTheHoleTheGoalsGrow) {
    Load(0, false);
    auto* weekly = engine::GameObject::Create("Weekly")->AddComponent<WeeklyChallenge::WeeklyChallengeManager>();
    ASSERT_GT(PropModelLibrary::RegisterAll(), 0);
    testsupport::StartWeeklySeason();
    ASSERT_TRUE(weekly->IsValid());
    auto ladder = std::make_shared<HoleSizeUpgrade>();
    // Stage i has radius i + 1, so the scale of an object tells its stage: stage 2 is radius 3,
    // stage 9 would be radius 10. From stage 3 on the price is out of reach.
    for (int i = 0; i < 10; ++i) {
        HoleSizeUpgradeStage stage;
        stage.holeRadius = static_cast<float>(i + 1);
        stage.price = i == 0 ? 0 : i <= 2 ? 2 : 1'000'000;  // stages 1 and 2 cost one point each
        ladder->upgrades.push_back(stage);
    }
    flow->holeUpgrade = ladder;
    // Thirty objects spread over the level's cost classes, enough for some to come from the
    // classes above the cap.
    flow->SpawnWeeklyObject(30);
    ASSERT_EQ(flow->_additionProp.size(), 30u);
    float biggest = 0;
    for (auto& p : flow->_additionProp) biggest = std::max(biggest, p->transform()->GetChild(0)->localScale().x);
    // This checks both sides: an object above radius 3 breaks the cap, and if none reached 3 the
    // cap would not have been exercised.
    EXPECT_NEAR(biggest, 3.0f, 1e-4f) << "the cost classes above stage 2 are held at it";
}

TEST_F(ExtraObjectsTest, WeeklyObjectCountIsFixedAtLevelTwelveAndKeptForARetry) {
    auto* weekly = testsupport::StartWeeklySeason();
    // ForceUpdateLevel takes an index from zero, so 11 is display level 12, where the count is
    // always 3.
    GameData::ForceUpdateLevel(11);
    EXPECT_EQ(weekly->GetObjectCountToSpawn(), 3);
    GameData::ForceUpdateLevel(30);
    // Later levels may give any count from 1 to 5, so only the range is checked. The second call
    // must repeat the first value, or a retry would change the level.
    int first = weekly->GetObjectCountToSpawn();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 5);
    EXPECT_EQ(weekly->GetObjectCountToSpawn(), first);
    EXPECT_TRUE(weekly->CanSpawnWeeklyObject());
    GameData::ForceUpdateLevel(10);  // display level 11
    // The season is still running here; the level alone is what forbids the spawn.
    EXPECT_FALSE(weekly->CanSpawnWeeklyObject());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// SpawnMiniBooster gives no list, which is not the same as an empty one, for a type the basket
// does not deliver or an amount of 0. The table writes that as -1.
TEST_F(ExtraObjectsTest, OnlyTheClockAndEnergyBoostersMakeBasketItems) {
    Load(0, false);
    CloseTransition();
    struct Case {
        BoosterType type;
        int amount;
        int items;  // -1: no list
    } cases[] = {{BoosterType::Growth, 2, -1},
                 {BoosterType::Shield, 1, -1},
                 {BoosterType::ExtraTime, 0, -1},
                 {BoosterType::ExtraTime, 1, 1},
                 {BoosterType::Energy, 3, 3}};
    for (const Case& c : cases) {
        auto task = flow->SpawnMiniBooster(c.type, c.amount);
        // The spawn is asynchronous and needs frames to finish. Ten are allowed, and the assert
        // stops the test before Result is read from an unfinished task.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Step();
        ASSERT_TRUE(task.IsCompleted());
        const auto& result = task.Result();
        EXPECT_EQ(result ? static_cast<int>(result->size()) : -1, c.items) << ToString(c.type) << " x" << c.amount;
    }
    // One clock and three energy items make 4. The cases share one basket, so the items add up,
    // and the refused cases add nothing.
    EXPECT_EQ(BasketAnimatorController::I()->list.size(), 4u) << "every item made goes into the basket";
}

}  // namespace
}  // namespace game
