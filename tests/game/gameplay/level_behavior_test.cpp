/*
 * Runs small levels through the gameplay scene and checks loading, eating, winning, restarting and
 * the difficulty rules. Load builds the scene from a level database and steps frames until it has
 * started or failed. Tests then mostly feed props straight to OnPropEaten, which updates goals,
 * score and collected price; only the sweep test moves the hole and lets it do the eating. Wins
 * are read from GameRefManager. The remote configuration reader is global, so TearDown removes it
 * after each test.
 */
#include "game/gameplay/level/level_behavior.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/template/floating_text.h"
#include "fake_remote.h"
#include "game/core/config/remote_config_utils.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/level/level_flow_port.h"
#include "game/gameplay/level/score_controller.h"
#include "game/gameplay/props/prop_behavior.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/gameplay_scene.h"
#include "test_engine.h"

namespace game {
namespace {

// Places a prop just above the ground (y = 0.02), unrotated and at normal size; the two numbers
// are x and z.
PropPlacement At(const std::string& id, float x, float z) { return PropPlacement(id, {x, 0.02f, z}, {}, {1, 1, 1}); }

// A small level: three apples (the goal) and two balls, all away from the hole.
std::shared_ptr<LevelDatabase> FixtureDatabase() {
    auto db = std::make_shared<LevelDatabase>();
    Level level;
    level.timer = 60;
    level.goalsUniqueIDs = {"Fruits_Apple"};
    level.props = {At("Fruits_Apple", 8, 0), At("Fruits_Apple", 8, 3), At("Fruits_Apple", -8, 0), At("Toy_Ball", 0, 8),
                   At("Toy_Ball", 0, -8)};
    db->levels.push_back(level);
    return db;
}

class LevelBehaviorTest : public engine::TestEngine {
  protected:
    void TearDown() override {
        // Without this, a difficulty set by one test would still apply in the next.
        Yondo::RemoteConfigUtils::SetReader(nullptr);
        engine::TestEngine::TearDown();
    }
    // Gives up after 100 frames, so a stuck load ends in a failed check and not in a hang. Callers
    // have to check started() or failed() themselves.
    GameplayScene* Load(std::shared_ptr<LevelDatabase> db, bool autoStart = false, int levelIndex = 0) {
        GameplayScene* scene = BuildGameplayScene(levelIndex, autoStart, std::move(db));
        for (int i = 0; i < 100 && !scene->started() && !scene->failed(); ++i) Step();
        return scene;
    }
    // The remote difficulty configuration ("DifficultLevel") of this test.
    static void UseDifficulty(const std::string& json) {
        auto remote = std::make_shared<FakeRemote>();
        // The value is a JSON text under a single key, not one key for each number. Call this
        // before the level is loaded or measured.
        remote->remote["DifficultLevel"] = json;
        Yondo::RemoteConfigUtils::SetReader(remote);
    }
    // Reads the controller's static pointer each time, so it is valid only after a scene has been
    // built.
    static LevelBehavior* World() { return LevelController::LevelBehavior; }
    // Returns a copy of the matching pointers in spawn-list order, skipping empty references.
    // Eating props while looping over the result therefore does not disturb the loop.
    static std::vector<PropBehavior*> PropsWithId(const std::string& id) {
        std::vector<PropBehavior*> out;
        for (const auto& p : World()->Props())
            if (p && p->prop.uniqueID == id) out.push_back(p.get());
        return out;
    }
};

TEST_F(LevelBehaviorTest, LoadsTheFixtureAndMeasuresIt) {
    GameplayScene* scene = Load(FixtureDatabase());
    ASSERT_TRUE(scene->started());
    EXPECT_EQ(World()->Props().size(), 5u);
    EXPECT_EQ(World()->MaxPrice(), 3 * 1 + 2 * 2);  // apples cost 1, balls cost 2
    // The outermost apples stand at x = -8 and 8. The bounds are flat: their y is the world's z,
    // so maxY comes from the ball at z = 8.
    EXPECT_FLOAT_EQ(LevelBehavior::LevelBounds.minX, -8);
    EXPECT_FLOAT_EQ(LevelBehavior::LevelBounds.maxY, 8);
    EXPECT_EQ(World()->GoalPropData().at("Fruits_Apple").size(), 3u);
    EXPECT_EQ(GameRefManager::I()->cardController->RemainingCount("Fruits_Apple"), 3);
}

TEST_F(LevelBehaviorTest, EatingGoalsCountsCardsDownAndTheLastCardWins) {
    ASSERT_TRUE(Load(FixtureDatabase())->started());
    GameRefManager* flow = GameRefManager::I();
    std::vector<PropBehavior*> apples = PropsWithId("Fruits_Apple");
    ASSERT_EQ(apples.size(), 3u);
    World()->OnPropEaten(apples[0]);
    // Find returns a pointer to the count, which stays valid only while the goal is listed. When
    // the last one is eaten, the entry is removed and does not remain at 0.
    EXPECT_EQ(*World()->GoalData().Find("Fruits_Apple"), 2);
    EXPECT_EQ(ScoreController::CurrentScore(), 1);
    World()->OnPropEaten(apples[1]);
    World()->OnPropEaten(apples[2]);
    EXPECT_FALSE(World()->GoalData().Contains("Fruits_Apple"));
    EXPECT_TRUE(flow->isComplete);  // the win is pending on the card's removal
    EXPECT_TRUE(flow->processWinCondition);
    // The win is handled once the card's removal animation is over; the extra 0.1 s allows for
    // frame steps.
    AdvanceSeconds(flow->cardController->RemovalDuration() + 0.1f);
    EXPECT_FALSE(flow->processWinCondition);
    EXPECT_FALSE(LevelController::IsGamePlayActive);
}

// The world without a level flow above it (nothing fills its port): the controller loads from its own list, and
// eating every prop tells no one and breaks nothing.
TEST_F(LevelBehaviorTest, WithoutALevelFlowTheWorldLoadsFromItsOwnListAndTellsNoOne) {
    // Emptied before the scene is built, so that the port has no listener from the first load step
    // on.
    LevelFlowPort::Fill(nullptr);
    BuildGameplayScene(0, false, FixtureDatabase());
    // Waits on the controller's two loading flags instead of using Load, which waits for the scene
    // to report started or failed.
    auto loaded = [] {
        LevelController* level = LevelController::instance;
        return level && level->IsLoadingComplete() && level->IsLoadingPropComplete();
    };
    for (int i = 0; i < 100 && !loaded(); ++i) Step();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(World()->Props().size(), 5u);
    for (PropBehavior* p : PropsWithId("Fruits_Apple")) World()->OnPropEaten(p);
    for (PropBehavior* p : PropsWithId("Toy_Ball")) World()->OnPropEaten(p);
    // The whole level is eaten, yet nothing is marked complete, because there is no flow to
    // receive the news.
    EXPECT_FALSE(GameRefManager::I()->isComplete);
    // Runs some frames more, so that delayed reactions to the eaten props also get their chance to
    // break.
    Step(10);
}

TEST_F(LevelBehaviorTest, NonGoalIncomeReachingTheTotalWinsAtOnce) {
    ASSERT_TRUE(Load(FixtureDatabase())->started());
    GameRefManager* flow = GameRefManager::I();
    auto apples = PropsWithId("Fruits_Apple");
    auto balls = PropsWithId("Toy_Ball");
    for (PropBehavior* a : apples) World()->OnPropEaten(a);  // the card is gone: apples now count as no goal
    EXPECT_TRUE(flow->isComplete);
    // Clears the win of the goal cards by hand, so that the next one can only come from the
    // income.
    flow->isComplete = false;
    flow->processWinCondition = false;
    World()->OnPropEaten(balls[0]);
    // The income is 3 + 2 = 5 of 7, so there is no win yet.
    EXPECT_FALSE(flow->isComplete);
    World()->OnPropEaten(balls[1]);  // 3 + 4 = the level's total
    EXPECT_TRUE(flow->isComplete);
}

TEST_F(LevelBehaviorTest, IncomeTextsAreThrottledUnlessTheIncomeChanges) {
    ASSERT_TRUE(Load(FixtureDatabase())->started());
    auto* texts = engine::FloatingTextController::instance();
    ASSERT_NE(texts, nullptr);
    int before = texts->shownCount();
    World()->ShowFloatingText(5, false);
    World()->ShowFloatingText(5, false);
    // Two equal incomes without a frame between them show one text. A different amount is shown at
    // once, since dropping it would hide a change from the player.
    EXPECT_EQ(texts->shownCount(), before + 1);
    World()->ShowFloatingText(6, false);
    EXPECT_EQ(texts->shownCount(), before + 2);
}

TEST_F(LevelBehaviorTest, RestartingTheSameLevelRespawnsInPlaceAtOnce) {
    GameplayScene* scene = Load(FixtureDatabase());
    ASSERT_TRUE(scene->started());
    PropBehavior* apple = PropsWithId("Fruits_Apple")[0];
    World()->OnPropEaten(apple);
    // Moved far off and below the ground, so that a correct position afterwards proves a real
    // respawn.
    apple->transform()->SetPosition({30, -5, 30});
    LevelController* lc = scene->levelController();
    // The order is that of a restart: mark the data, reset the level, then load the same index
    // again.
    lc->MarkDataAsDirty();
    lc->RestartLevel();
    lc->LoadLevel(0);
    // One frame must be enough, as the existing props are put back instead of being created anew.
    // That is also why the apple pointer is still good.
    Step();
    EXPECT_TRUE(lc->IsLoadingPropComplete());
    EXPECT_EQ(apple->transform()->position().x, 8.0f);
    EXPECT_EQ(World()->CollectedPrice(), 0);
    EXPECT_EQ(*World()->GoalData().Find("Fruits_Apple"), 3);
}

TEST_F(LevelBehaviorTest, AFailedLoadIsReportedInsteadOfWaitingForever) {
    auto empty = std::make_shared<LevelDatabase>();
    GameplayScene* scene = Load(empty);
    EXPECT_TRUE(scene->failed());
    // The empty list has no entry to load, and the message names the index that was asked for.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "LevelController: level load failed: no level 0"));
}

TEST_F(LevelBehaviorTest, SweepingTheHoleOverTheLevelEatsItsProps) {
    // Started automatically, because here the hole has to eat by itself while the game is active.
    GameplayScene* scene = Load(FixtureDatabase(), true);
    ASSERT_TRUE(scene->started());
    PlayerBehavior* hole = scene->hole();
    // The fixture is the first level, whose start-area walls (raised once the goal cards are in) hold the hole until
    // its first goal; this sweep is of the whole level, so they go.
    auto clearStartArea = [] {
        if (engine::GameObject* walls = engine::GameObject::Find("TutorialWalls")) engine::Destroy(walls);
    };
    // Drive the hole straight through each prop in turn.
    for (engine::Vector3 target : {engine::Vector3{8, 0, 0}, engine::Vector3{8, 0, 3}, engine::Vector3{-8, 0, 0}}) {
        // At 0.15 per frame, 200 frames cover 30 units. The longest leg, from (8, 3) to (-8, 0),
        // is about 16.3.
        for (int i = 0; i < 200; ++i) {
            engine::Vector3 p = hole->transform()->position();
            engine::Vector3 d = target - p;
            if (d.magnitude() < 0.1f) break;
            // Repeated in each frame, since the walls may go up after the sweep has begun.
            clearStartArea();
            // The step is capped at the distance left, so the hole lands on the target; fixed
            // steps of 0.15 could keep jumping over the 0.1 stop range.
            hole->transform()->SetPosition(p + d.normalized() * std::min(d.magnitude(), 0.15f));
            Step();
        }
        // Gives the prop time to fall in before the hole moves on.
        AdvanceSeconds(1.0f);
    }
    for (PropBehavior* a : PropsWithId("Fruits_Apple")) EXPECT_TRUE(a->IsEaten());
    AdvanceSeconds(1.5f);  // the last apple's icon flies to its card before the card counts
    EXPECT_TRUE(GameRefManager::I()->isComplete);
}

TEST_F(LevelBehaviorTest, RandomBombsAndTheClockFollowTheDifficultyRule) {
    // The two raw strings join into one JSON object; the outer parentheses belong to the literal
    // syntax, not to the JSON.
    UseDifficulty(R"({"DifficultLevelStart":10,"TimePerLevelHard":80,"BombPerLevelHard":150,)"
                  R"("TimePerLevelSuperHard":50,"BombPerLevelSuperHard":100})");
    // A 60 s level with 2 random bombs and one placed: from the difficulty start on, a hard level gets
    // (2 + 1) x 150 / 100 - 1 random bombs and 80 % of its clock.
    struct Case {
        // In this table a negative number of bombs or seconds means that the value is not checked
        // for that case. For level 10, hard: 3 x 150 / 100 = 4.5, less the placed bomb 3.5, cut to
        // 3; the clock is 60 x 0.8 = 48. Super: 3 x 100 / 100 - 1 = 2.
        const char* name;
        LevelDifficulty difficulty;
        int levelId;
        int bombs;
        float seconds;
    };
    const Case cases[] = {
        {"hard from the start", LevelDifficulty::Hard, 10, 3, 48},
        {"hard before the start", LevelDifficulty::Hard, 9, 0, 60},
        {"super", LevelDifficulty::Super, 10, 2, -1},
        {"normal", LevelDifficulty::Normal, 50, 0, -1},
        {"bonus", LevelDifficulty::Bonus, 10, -1, 60},
    };
    for (const Case& c : cases) {
        Level level;
        level.levelDifficulty = c.difficulty;
        level.bombNumber = 2;
        level.timer = 60;
        // The placed bomb counts towards the scaled total and is then taken off again, so it is
        // not spawned twice.
        level.specialProps.emplace_back("Bomb", engine::Vector3{}, engine::Vector3{}, engine::Vector3{1, 1, 1});
        if (c.bombs >= 0) {
            EXPECT_EQ(LevelBehavior::RandomBombCount(level, c.levelId), c.bombs) << c.name;
        }
        if (c.seconds >= 0) {
            EXPECT_FLOAT_EQ(LevelController::ScaledTime(level, c.levelId), c.seconds) << c.name;
        }
    }
}

TEST_F(LevelBehaviorTest, RandomBombsNeverLandNextToTheSpawnPoint) {
    // All rates are 100 percent, so the six bombs of the level stay six.
    UseDifficulty(R"({"DifficultLevelStart":1,"TimePerLevelHard":100,"BombPerLevelHard":100,)"
                  R"("TimePerLevelSuperHard":100,"BombPerLevelSuperHard":100})");
    auto db = FixtureDatabase();
    db->levels[0].levelDifficulty = LevelDifficulty::Hard;
    db->levels[0].bombNumber = 6;
    // Level index 1 plays the only level again (the list wraps) and is past the difficulty start.
    ASSERT_TRUE(Load(db, false, 1)->started());
    int bombs = 0;
    for (const auto& p : World()->Props()) {
        if (!p || p->prop.uniqueID != "Bomb") continue;
        ++bombs;
        // Uses the placement data and not the transform, which may have moved during the frames
        // spent loading.
        engine::Vector3 pos = p->GetData()->position;
        if (bombs == 1) {
            EXPECT_FLOAT_EQ(pos.x, 0);  // the bomb tutorial has not been shown: the first bomb stands at (0, 15)
            EXPECT_FLOAT_EQ(pos.z, 15);
        }
        // The distance on the ground from the spawn point must be at least 1.5 times the height at
        // which the bomb is placed: a bomb placed at height 4 needs 6 units.
        EXPECT_GE(std::hypot(pos.x, pos.z), pos.y * 1.5f);
    }
    EXPECT_EQ(bombs, 6);
}

}  // namespace
}  // namespace game
