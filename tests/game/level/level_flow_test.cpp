/*
 * Runs the goal-card row and the level's flow object through simulated time and checks what they
 * report. The card tests give a CardController an ordered goal map, populate it, then reduce or
 * punch cards by prop id. The flow tests send state changes to the GameRefManager singleton and
 * read back its clock, coins and stars. The current play state is static and shared by both
 * groups, so a test that depends on it sets or checks it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/goal_card.h"
#include "test_engine.h"

namespace game {
namespace {

class LevelFlowTest : public engine::TestEngine {};

Prop PropOf(const std::string& id) { return Prop(id, "T", "Props/" + id, 1); }

// A row of three goals in six slots, dealt in Play.
class CardRowTest : public LevelFlowTest {
  protected:
    CardController* cards = nullptr;
    int entered = 0;
    void SetUp() override {
        LevelFlowTest::SetUp();
        cards = engine::GameObject::Create("Cards")->AddComponent<CardController>();
        OrderedMap<int> goals;
        // The counts add up to 2 + 1 + 1 = 4 props, the total GoalAchieved has to reach once the
        // row is empty.
        goals["Apple"] = 2;
        goals["Pear"] = 1;
        goals["Plum"] = 1;
        cards->SetupCardData(goals);
        cards->PopulateCardData({{"Plum", GoalCardMechanicType::Hidden}});
        // A dealing asked for outside Play is held back, so without this line Deal would return
        // with no card dealt.
        GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Play);
    }
    void Deal() {
        cards->AnimateCards([this] { ++entered; }, true);
        AdvanceSeconds(cards->EntryDuration(3) + 0.1f);
    }
};

TEST_F(CardRowTest, DealsIntoTheLastSlotsAndPausingRestartsTheLayer) {
    // Three cards fill the end of the six slots: 6 - 3 = 3, so slots 3, 4 and 5 are taken and slot
    // 2 stays empty.
    EXPECT_FALSE(cards->SlotShown(2));
    EXPECT_TRUE(cards->SlotShown(3));
    GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Pause);
    cards->AnimateCards([this] { ++entered; }, true);
    AdvanceSeconds(0.5f);
    EXPECT_EQ(entered, 0);  // deferred until Play
    EXPECT_TRUE(cards->IsCardAnimationActive());
    // The notifying form matters here: the change event releases the waiting dealing, which the
    // quiet form used above would leave waiting.
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Play);
    AdvanceSeconds(0.05f);
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Pause);  // mid-turning
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Play);
    AdvanceSeconds(cards->EntryDuration(3) + 0.1f);
    EXPECT_FALSE(cards->IsCardAnimationActive());
    ASSERT_EQ(cards->CardGroupLink().size(), 3u);  // every card of the layer once
    EXPECT_EQ(cards->CardGroupLink()[0]->UniqueID(), "Apple");
    EXPECT_EQ(cards->CardGroupLink()[0]->slot, 3);
    EXPECT_EQ(cards->CardGroupLink()[2]->slot, 5);
    EXPECT_EQ(cards->CardGroupLink()[2]->face(), GoalCard::Face::Front);
    // One AnimateCards call gives two callbacks: one for the dealing begun on the first Play, one
    // for its restart after the pause.
    EXPECT_EQ(entered, 2);  // once per dealing
}

TEST_F(CardRowTest, ReducingCountsDownAndRemovesFinishedCardsAfterTheirAnimation) {
    Deal();
    std::vector<std::string> reduced, removed, done;
    // Returns how many props the goal still needs. An unknown id and a finished goal both give 0,
    // so the three callbacks are what tells them apart.
    auto reduce = [&](const std::string& id) {
        return cards->ReduceCard(
            PropOf(id), [&](const std::string& g) { reduced.push_back(g); },
            [&](const std::string& g) { removed.push_back(g); }, [&](const std::string& g) { done.push_back(g); });
    };
    EXPECT_TRUE(cards->FindCard("Plum")->hiddenCover());
    EXPECT_EQ(reduce("apple"), 1);  // ids compare without case; callbacks get the goal's id
    EXPECT_EQ(reduce("Nope"), 0);
    EXPECT_EQ(reduce("Pear"), 0);
    // The prop that finishes a goal is reported as removed and not as reduced: Apple goes 2 to 1,
    // Pear goes 1 to 0.
    EXPECT_EQ(reduced, (std::vector<std::string>{"Apple"}));
    EXPECT_EQ(removed, (std::vector<std::string>{"Pear"}));
    EXPECT_TRUE(cards->IsCardAnimationActive());
    AdvanceSeconds(cards->RemovalDuration() - 0.1f);
    EXPECT_TRUE(done.empty());
    AdvanceSeconds(0.2f);
    EXPECT_EQ(done, (std::vector<std::string>{"Pear"}));
    EXPECT_FALSE(cards->IsCardAnimationActive());
    // Plum was dealt into slot 5; with Pear gone it is entry 1 and takes over Pear's slot 4.
    EXPECT_EQ(cards->CardGroupLink()[1]->slot, 4);  // the gap is closed from the last slot
    EXPECT_EQ(reduce("Apple"), 0);
    // Only the hidden card is left: its cover comes off, its mechanic stays hidden.
    EXPECT_FALSE(cards->FindCard("Plum")->hiddenCover());
    EXPECT_TRUE(cards->FindCard("Plum")->IsHidden());
    EXPECT_EQ(reduce("Plum"), 0);
    // Apple's removal is still running when Plum's begins, so this one wait has to cover both.
    AdvanceSeconds(cards->RemovalDuration() + 0.1f);
    EXPECT_TRUE(cards->IsRemovedAllCards());
    EXPECT_FALSE(cards->IsCardAnimationActive());
    EXPECT_EQ(cards->GoalAchieved(), 4);
}

TEST_F(LevelFlowTest, AHiddenCardTurnsPlainOnItsFirstProp) {
    auto* cards = engine::GameObject::Create("Cards")->AddComponent<CardController>();
    OrderedMap<int> goals;
    goals["Plum"] = 3;
    goals["Pear"] = 1;
    cards->SetupCardData(goals);
    cards->PopulateCardData({{"Plum", GoalCardMechanicType::Hidden}, {"Pear", GoalCardMechanicType::Bonus}});
    GoalCard* plum = cards->FindCard("Plum");
    EXPECT_TRUE(plum->hiddenCover());
    // Pear is still in the row and Plum still needs two more, so it is the prop itself that lifts
    // the cover and drops the mechanic. Null is accepted for all three callbacks.
    cards->ReduceCard(PropOf("Plum"), nullptr, nullptr, nullptr);
    EXPECT_FALSE(plum->hiddenCover());
    EXPECT_EQ(plum->Mechanic->MechanicType(), GoalCardMechanicType::None);
    EXPECT_EQ(cards->FindCard("Pear")->Mechanic->MechanicType(), GoalCardMechanicType::Bonus);
}

TEST_F(LevelFlowTest, PunchesKeepTheirCooldown) {
    auto* cards = engine::GameObject::Create("Cards")->AddComponent<CardController>();
    OrderedMap<int> goals;
    goals["Plum"] = 3;
    cards->SetupCardData(goals);
    cards->PopulateCardData({});
    cards->DoPunchCard(PropOf("Plum"));
    // Same card in another case and at the same moment, so the cooldown swallows this punch; the
    // one after 0.35 s counts, which makes two.
    cards->DoPunchCard(PropOf("plum"));
    AdvanceSeconds(0.35f);
    cards->DoPunchCard(PropOf("Plum"));
    EXPECT_EQ(cards->FindCard("Plum")->punches(), 2);
}

TEST_F(LevelFlowTest, StateSwitchRaisesPauseAndResumeOnlyOnRealChanges) {
    GameRefManager* flow = GameRefManager::I();
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Null);  // stored when it woke
    int pauses = 0, resumes = 0;
    GameRefManager::OnPauseGameplay().Subscribe([&] { ++pauses; });
    GameRefManager::OnResumeGameplay().Subscribe([&] { ++resumes; });
    // Null to Play counts as a resume, the repeated Pause raises nothing, and Play to Null is
    // neither: one pause and two resumes in all.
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

    // Called by hand with 39 s left, to show that the pause it causes holds the clock.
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
    // With a maximum of 100 the remaining time reads as a percentage, and pairs sit on either side
    // of a limit: Normal gives 1 star at 19 and 2 at 20, Hard gives 2 at 50 and 3 at 51.
    for (Case c :
         {Case{LevelDifficulty::Normal, 40, 3}, Case{LevelDifficulty::Normal, 19, 1},
          Case{LevelDifficulty::Normal, 20, 2}, Case{LevelDifficulty::Hard, 50, 2}, Case{LevelDifficulty::Hard, 51, 3},
          Case{LevelDifficulty::Super, 60, 3}, Case{LevelDifficulty::Super, 29, 1}, Case{LevelDifficulty::Bonus, 30, 2},
          Case{LevelDifficulty::Bonus, 41, 3}}) {  // outside the three: the Normal rule
        level.levelDifficulty = c.difficulty;
        flow->clockController.Init(c.remaining, 100, true);
        flow->CalculateStar();
        EXPECT_EQ(flow->NumOfStar, c.stars) << static_cast<int>(c.difficulty) << " " << c.remaining;
    }
    // A clock with no maximum has no share to compute; it counts as full marks.
    flow->clockController.Init(0, 0, true);
    flow->CalculateStar();
    EXPECT_EQ(flow->NumOfStar, 3);
    // The level is a local and the flow object holds a bare pointer to it, so the pointer is taken
    // back before the level goes out of scope.
    flow->CurrentLevelData = nullptr;
}

}  // namespace
}  // namespace game
