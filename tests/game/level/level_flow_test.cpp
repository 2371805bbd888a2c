#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/level/card_controller.h"
#include "game/level/game_play_state_manager.h"
#include "game/level/game_ref_manager.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

class LevelFlowTest : public engine::TestEngine {};

Prop PropOf(const std::string& id) { return Prop(id, "T", "Props/" + id, 1); }

TEST_F(LevelFlowTest, ReducingCardsRunsTheCallbacksAndRemovesFinishedCardsAfterTheirDelay) {
    auto* cards = engine::GameObject::Create("Cards")->AddComponent<CardController>();
    OrderedMap<int> goals;
    goals["Apple"] = 2;
    goals["Pear"] = 1;
    cards->SetupCardData(goals);
    cards->PopulateCardData({});
    std::vector<std::string> reduced, removed, done;
    auto reduce = [&](const std::string& id) {
        return cards->ReduceCard(
            PropOf(id), [&](const std::string& g) { reduced.push_back(g); },
            [&](const std::string& g) { removed.push_back(g); }, [&](const std::string& g) { done.push_back(g); });
    };
    EXPECT_EQ(reduce("apple"), 1);  // ids compare without case
    EXPECT_EQ(reduce("Nope"), 0);
    EXPECT_EQ(reduce("Pear"), 0);
    EXPECT_EQ(reduced, (std::vector<std::string>{"apple"}));
    EXPECT_EQ(removed, (std::vector<std::string>{"Pear"}));
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(cards->IsCardAnimationActive());
    AdvanceSeconds(0.7f);
    EXPECT_EQ(done, (std::vector<std::string>{"Pear"}));
    EXPECT_FALSE(cards->IsCardAnimationActive());
    EXPECT_EQ(cards->GoalAchieved(), 2);
    EXPECT_FALSE(cards->IsRemovedAllCards());
}

TEST_F(LevelFlowTest, CardEntryWaitsForPlay) {
    auto* cards = engine::GameObject::Create("Cards")->AddComponent<CardController>();
    GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Pause);
    int calls = 0;
    cards->AnimateCards([&] { ++calls; }, true);
    EXPECT_EQ(calls, 0);
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Play);
    EXPECT_EQ(calls, 1);
}

TEST_F(LevelFlowTest, StateSwitchRaisesPauseAndResumeOnlyOnRealChanges) {
    GameRefManager* flow = GameRefManager::I();
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Null);  // stored when it woke
    int pauses = 0, resumes = 0;
    GameRefManager::OnPauseGameplay().Subscribe([&] { ++pauses; });
    GameRefManager::OnResumeGameplay().Subscribe([&] { ++resumes; });
    flow->OnChangeGameState(GamePlayState::Play);
    flow->OnChangeGameState(GamePlayState::Pause);
    flow->OnChangeGameState(GamePlayState::Pause);
    flow->OnChangeGameState(GamePlayState::Play);
    flow->OnChangeGameState(GamePlayState::Null);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 2);
}

TEST_F(LevelFlowTest, CoinsClockAndResume) {
    GameRefManager* flow = GameRefManager::I();
    flow->IncreaseCoinCollected(5);
    flow->IncreaseCoinCollected(0);
    flow->IncreaseCoinCollected(-3);
    EXPECT_EQ(flow->CurrentLevelCoinCollected, 5);

    flow->CurrentLevel = 0;
    flow->InitGameplayTimer(40);
    EXPECT_EQ(flow->clockController.maxTime(), 0);  // the first level's clock is free
    flow->CurrentLevel = 3;
    flow->InitGameplayTimer(40);
    EXPECT_EQ(flow->clockController.remainingTime(), 40);
    flow->OnChangeGameState(GamePlayState::Play);
    flow->StartTimer();
    AdvanceSeconds(1.0f);
    EXPECT_NEAR(flow->clockController.remainingTime(), 39.0f, 0.05f);

    flow->OnTimeUp();
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Pause);
    AdvanceSeconds(1.0f);
    EXPECT_NEAR(flow->clockController.remainingTime(), 39.0f, 0.05f);  // held
    flow->OnResume(false);
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Play);
    EXPECT_FALSE(flow->disableTouch);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(LevelFlowTest, StarsFollowTheRemainingShareOfTheClockByDifficulty) {
    GameRefManager* flow = GameRefManager::I();
    Level level;
    flow->CurrentLevelData = &level;
    struct Case {
        LevelDifficulty difficulty;
        float remaining;
        int stars;
    };
    for (Case c : {Case{LevelDifficulty::Normal, 40, 3}, Case{LevelDifficulty::Normal, 19, 1},
                   Case{LevelDifficulty::Normal, 20, 2}, Case{LevelDifficulty::Hard, 50, 2},
                   Case{LevelDifficulty::Hard, 51, 3}, Case{LevelDifficulty::Super, 60, 3},
                   Case{LevelDifficulty::Super, 29, 1}}) {
        level.levelDifficulty = c.difficulty;
        flow->clockController.Init(c.remaining, 100, true);
        flow->CalculateStar();
        EXPECT_EQ(flow->NumOfStar, c.stars) << static_cast<int>(c.difficulty) << " " << c.remaining;
    }
    flow->clockController.Init(0, 0, true);
    flow->CalculateStar();
    EXPECT_EQ(flow->NumOfStar, 3);
    flow->CurrentLevelData = nullptr;
}

}  // namespace
}  // namespace game
