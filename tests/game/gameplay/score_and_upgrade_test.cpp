/*
 * Checks the upgrade ladder's index limits and the static score interface. Upgrades are plain
 * objects that hold their own level, while the score goes through one registered ScoreController,
 * which callbacks can wait for before it exists.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/gameplay/hole/hole_size_upgrade.h"
#include "game/gameplay/level/score_controller.h"
#include "game/gameplay/powerups/income_upgrade.h"
#include "game/gameplay/powerups/timer_upgrade.h"
#include "test_engine.h"

namespace game {
namespace {

// Radii start at 2 and prices at 10, so stage index 4 has radius 2 + 4 = 6 and price 50.
HoleSizeUpgrade Ladder(int stages) {
    HoleSizeUpgrade u;
    for (int i = 0; i < stages; ++i) {
        HoleSizeUpgradeStage s;
        s.holeRadius = 2.0f + i;
        s.price = 10 * (i + 1);
        u.upgrades.push_back(s);
    }
    return u;
}

using ScoreAndUpgrades = engine::TestEngine;

TEST_F(ScoreAndUpgrades, StageLookupsStayInsideTheLadder) {
    HoleSizeUpgrade u = Ladder(5);
    EXPECT_EQ(u.GetUpgradeType(), engine::UpgradeType::HoleSize);
    EXPECT_EQ(IncomeUpgrade().GetUpgradeType(), engine::UpgradeType::Income);
    EXPECT_EQ(TimerUpgrade().GetUpgradeType(), engine::UpgradeType::Timer);
    EXPECT_EQ(u.GetStage(-1), nullptr);
    EXPECT_EQ(u.GetStage(5), nullptr);
    EXPECT_FLOAT_EQ(u.GetStage(4)->HoleRadius(), 6);

    int events = 0;
    // A reset would add 100, so a total of 4 proves four ordinary upgrades and no reset.
    u.OnUpgraded.Subscribe([&](bool reset) { events += reset ? 100 : 1; });
    // Five stages allow four steps, from level 0 to 4; the last two calls do nothing.
    for (int i = 0; i < 6; ++i) u.TestUpgrade();
    EXPECT_EQ(u.UpgradeLevel, 4);
    EXPECT_EQ(events, 4);  // no event at the last stage
    EXPECT_EQ(u.GetNextStage(), nullptr);

    u.UpgradeLevel = 7;
    // Reading the stage also repairs the level: 7 is clamped to the last index, 4, and written
    // back.
    EXPECT_EQ(u.GetCurrentStage(), &u.upgrades[4]);
    EXPECT_EQ(u.UpgradeLevel, 4);
    EXPECT_TRUE(log->Contains("[Perks]: Perk level is out of range!"));
}

TEST_F(ScoreAndUpgrades, ProgressBarSizesByStage) {
    HoleSizeUpgrade u = Ladder(3);
    // Two values for three stages: index 2 and the negative index both fall back to full size,
    // 1.0.
    u.progressBarScaleValue = {0.5f, 0.75f};
    u.Initialise();
    EXPECT_FLOAT_EQ(u.GetProgressBarSize(1), 0.75f);
    EXPECT_FLOAT_EQ(u.GetProgressBarSize(2), 1.0f);
    EXPECT_FLOAT_EQ(u.GetProgressBarSize(-1), 1.0f);
}

TEST_F(ScoreAndUpgrades, ScoreBroadcastsEveryAddition) {
    std::vector<int> changed, forced;
    ScoreController::SubscribeScoreChanged([&](int a) { changed.push_back(a); });
    ScoreController::SubscribeForceScoreChanged([&](int a) { forced.push_back(a); });
    int early = 0;
    ScoreController::InvokeOrSubcrtibe([&] { ++early; });
    EXPECT_EQ(early, 0);

    auto* score = engine::GameObject::Create("Script Holder")->AddComponent<ScoreController>();
    score->Initialise();
    // The waiting callback runs on the first Initialise and is not run again by the second.
    score->Initialise();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(ScoreController::scoreController.get(), score);
    int late = 0;
    ScoreController::InvokeOrSubcrtibe([&] { ++late; });
    EXPECT_EQ(late, 1);

    // Both calls add to one score, 5 + 3 = 8, but each notifies only its own subscribers.
    ScoreController::Add(5);
    ScoreController::ForceAdd(3);
    EXPECT_EQ(ScoreController::CurrentScore(), 8);
    EXPECT_EQ(changed, std::vector<int>{5});
    EXPECT_EQ(forced, std::vector<int>{3});
    // Resetting clears the score without telling the score-changed subscribers.
    ScoreController::OnReset();
    EXPECT_EQ(ScoreController::CurrentScore(), 0);
    EXPECT_EQ(changed.size(), 1u);
}

}  // namespace
}  // namespace game
