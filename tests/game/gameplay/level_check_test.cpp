// Plays every level of the shipped level database headless with a steering bot that drives the hole toward the
// nearest goal prop, and checks that all goal props are eaten within the level's time limit.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "engine/template/control_input.h"
#include "game/data/game_data.h"
#include "game/data/remote_json_configs.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/level_behavior.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/level_database.h"
#include "game/gameplay/player_behavior.h"
#include "game/gameplay/prop_behavior.h"
#include "game/level/game_ref_manager.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

// Steers toward the nearest uneaten goal prop (any prop of a level without goals). A prop that rests over the
// opening without falling is shaken loose: when the target has not changed for 1.5 s the bot backs off for 0.4 s.
class SteeringBot : public engine::IControlBehaviour {
public:
    engine::Vector3 MovementInput() const override {
        LevelBehavior* world = LevelController::LevelBehavior;
        if (!world) return {};
        engine::Vector3 hole = PlayerBehavior::Position();
        float best = std::numeric_limits<float>::max();
        engine::Vector3 dir;
        PropBehavior* target = nullptr;
        auto consider = [&](PropBehavior* p) {
            if (!p || p->IsEaten() || !p->gameObject()->activeSelf()) return;
            engine::Vector3 pos = p->transform()->position();
            if (pos.y < -0.5f) return;  // already falling
            engine::Vector3 d = pos - hole;
            d.y = 0;
            float m = d.sqrMagnitude();
            if (m < best) {
                best = m;
                dir = d;
                target = p;
            }
        };
        if (!world->GoalData().empty()) {
            for (const auto& [id, list] : world->GoalPropData())
                if (world->GoalData().Contains(id))
                    for (const auto& p : list) consider(p.get());
        } else {
            for (const auto& p : world->Props())
                if (p && p->prop.uniqueID != "Bomb") consider(p.get());
        }
        if (!target) return {};
        float now = engine::Time::time;
        if (target != target_) {
            target_ = target;
            since_ = now;
        }
        if (now - since_ > 1.5f) {
            if (now - since_ < 1.9f) return (dir * -1.0f).normalized();
            since_ = now;
        }
        return dir.normalized();
    }
    bool IsMovementInputNonZero() const override { return MovementInput().sqrMagnitude() > 0; }

private:
    mutable PropBehavior* target_ = nullptr;
    mutable float since_ = 0;
};

struct LevelRun {
    bool loaded = false;
    bool won = false;
    float seconds = 0;
    int goalsLeft = 0;
};

class LevelCheck : public engine::TestEngine {
protected:
    LevelRun Play(int levelIndex, float timeLimit) {
        SteeringBot bot;
        engine::ControlInput::Register(&bot);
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
        engine::ControlInput::Unregister(&bot);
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
    EXPECT_TRUE(run.won) << "level " << index + 1 << ": " << run.goalsLeft << " goal cards left after "
                         << run.seconds << " s";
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
    AdvanceSeconds(1.0f);  // a cleared level ends after its last card's removal
    EXPECT_EQ(GameData::GetBonusLevelIndices(), 0);
    BonusLevelConfig::Instance = nullptr;
}

INSTANTIATE_TEST_SUITE_P(LevelDatabase, EveryBonusLevel, ::testing::Range(0, 3));

}  // namespace
}  // namespace game
