// Plays every level of the shipped level database headless with the level bot, and checks that all goal props
// are eaten within the level's time limit.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "engine/template/control_input.h"
#include "game/data/game_data.h"
#include "game/data/remote_json_configs.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/props/prop_behavior.h"
#include "game/level/game_ref_manager.h"
#include "game/level/gameplay_scene.h"
#include "game/tools/level_bot.h"
#include "test_engine.h"

namespace game {
namespace {

struct LevelRun {
    bool loaded = false;
    bool won = false;
    float seconds = 0;
    int goalsLeft = 0;
};

class LevelCheck : public engine::TestEngine {
  protected:
    LevelRun Play(int levelIndex, float timeLimit) {
        LevelBot::Begin();
        GameplayScene* scene = BuildGameplayScene(levelIndex);
        LevelRun run;
        for (int i = 0; i < 200 && !scene->started() && !scene->failed(); ++i) Step();
        run.loaded = scene->started();
        if (!run.loaded) return run;
        GameRefManager* flow = GameRefManager::I();
        while (run.seconds < timeLimit && !flow->isComplete) {
            Step();
            run.seconds += frameDelta;
        }
        run.won = flow->isComplete;
        run.goalsLeft = static_cast<int>(LevelController::LevelBehavior->GoalData().size());
        LevelBot::End();
        return run;
    }
};

class EveryLevel : public LevelCheck, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, IsWinnableWithinItsTimeLimit) {
    auto db = engine::Resources::Load<LevelDatabase>("GameAssets/LevelDatabase");
    ASSERT_TRUE(db);
    int index = GetParam();
    Level* level = db->GetLevel(index);
    ASSERT_TRUE(level);
    LevelRun run = Play(index, LevelController::ScaledTime(*level, index));
    ASSERT_TRUE(run.loaded) << "level " << index + 1 << " did not load";
    EXPECT_TRUE(run.won) << "level " << index + 1 << ": " << run.goalsLeft << " goal cards left after " << run.seconds
                         << " s";
}

INSTANTIATE_TEST_SUITE_P(LevelDatabase, EveryLevel, ::testing::Range(0, 64));

class EveryBonusLevel : public LevelCheck, public ::testing::WithParamInterface<int> {};

// A bonus level ends by clearing its coins or by running out of time; either way it finishes and resets the counter.
TEST_P(EveryBonusLevel, FinishesWithinItsTimeLimit) {
    BonusLevelConfig::Instance = std::make_shared<BonusLevelConfig>();
    BonusLevelConfig::Instance->isEnable = true;
    BonusLevelConfig::Instance->masterPerBonus = 1;
    GameData::IncreaseBonusLevelIndices();
    auto db = engine::Resources::Load<LevelDatabase>("GameAssets/LevelDatabase");
    ASSERT_TRUE(db);
    int index = static_cast<int>(db->bonusLevels.size()) * 3 + GetParam();  // past the first level, whose clock is free
    Level* level = db->GetLevel(index);
    ASSERT_EQ(level->gameMode, GameModeType::Bonus);
    LevelRun run = Play(index, level->timer + 1.0f);
    ASSERT_TRUE(run.loaded);
    EXPECT_TRUE(run.won) << "bonus level " << GetParam() << " did not finish";
    AdvanceSeconds(3.0f);  // a cleared level ends after its last card's removal
    EXPECT_EQ(GameData::GetBonusLevelIndices(), 0);
    BonusLevelConfig::Instance = nullptr;
}

INSTANTIATE_TEST_SUITE_P(LevelDatabase, EveryBonusLevel, ::testing::Range(0, 3));

}  // namespace
}  // namespace game
