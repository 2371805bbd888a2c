/*
 * Tests the level clock through the flow that owns it, then some smaller parts around it: booster
 * prices, the booster catalogue, the button registry and the basket banner shown after a level.
 * The clock tests share a fixture with one goal card and a flow that is reached as a singleton.
 * Time passes only through AdvanceSeconds, so remaining times can be worked out by hand. For the
 * clock to run, its time must be set, the state must be Play and StartTimer must have been called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/data/booster_price_controller.h"
#include "game/data/booster_type.h"
#include "game/data/game_data.h"
#include "game/gameplay/level/game_modes.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/props/prop_type.h"
#include "game/gameplay/props/prop_type_extensions.h"
#include "game/level/booster_button_manager.h"
#include "game/level/booster_info.h"
#include "game/level/card_controller.h"
#include "game/level/clock_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/shopping_basket_complete_level.h"
#include "test_engine.h"

namespace game {
namespace {

// A running level's clock: level 4 (not the first), started, in Play.
class ClockTest : public engine::TestEngine {
  protected:
    GameRefManager* flow = nullptr;
    CardController* cards = nullptr;
    Level level;
    void SetUp() override {
        engine::TestEngine::SetUp();
        flow = GameRefManager::I();
        cards = engine::GameObject::Create("Cards")->AddComponent<CardController>();
        flow->cardController = cards;
        OrderedMap<int> goals;
        // One goal with one item gives one card, so a single ReduceCard call is enough to leave
        // the level without cards.
        goals["Apple"] = 1;
        cards->SetupCardData(goals);
        cards->PopulateCardData({});
        flow->CurrentLevelData = &level;
        flow->CurrentLevel = 3;
        LevelController::GameMode = GameModeMechanicFactory::InjectGameMode(GameModeType::Normal);
    }
    void TearDown() override {
        // The level is a member of the fixture and the flow holds only a pointer to it, so the
        // pointer is cleared before the fixture goes.
        flow->CurrentLevelData = nullptr;
        engine::TestEngine::TearDown();
    }
    // Sets the time, enters Play and opens the gate, in that order. After this the clock runs with
    // the next step.
    void Start(float seconds) {
        flow->InitGameplayTimer(seconds);
        flow->OnChangeGameState(GamePlayState::Play);
        flow->StartTimer();
    }
    ClockController& clock() { return flow->clockController; }
};

TEST(ClockTextTest, FormatsMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* clock;
        const char* limit;
    };
    // Fractions are cut, not rounded (5.7 shows as 5), and negative times show as zero. The two
    // formats differ only in the leading zero of the minutes: 65 s is 01:05 on the clock and 1:05
    // as a limit.
    for (Case c : {Case{65, "01:05", "1:05"}, Case{5.7f, "00:05", "0:05"}, Case{75, "01:15", "1:15"},
                   Case{0, "00:00", "0:00"}, Case{-3, "00:00", "0:00"}, Case{600, "10:00", "10:00"}}) {
        EXPECT_EQ(ClockController::FormatTime(c.seconds), c.clock) << c.seconds;
        EXPECT_EQ(GameRefManager::FormatTimeLimit(c.seconds), c.limit) << c.seconds;
    }
}

TEST_F(ClockTest, RunsOnlyInPlayWithTheGateOpenAndWarnsThenTicks) {
    flow->InitGameplayTimer(75);
    EXPECT_EQ(clock().timeText(), "01:15");
    flow->OnChangeGameState(GamePlayState::Play);
    AdvanceSeconds(1.0f);
    EXPECT_FLOAT_EQ(clock().RemainTime(), 75);  // the gate opens on the first touch
    flow->StartTimer();
    AdvanceSeconds(1.0f);
    EXPECT_NEAR(clock().RemainTime(), 74, 0.05f);
    // The 2 s spent in pause must not be taken off: 74 s are left both before and after.
    flow->OnPause();
    AdvanceSeconds(2.0f);
    EXPECT_NEAR(clock().RemainTime(), 74, 0.05f);
    flow->OnResume(true);
    // 74 - 45 leaves 29 s, just under 40 % of 75, which is 30. That is why the third star marker
    // is off by now.
    AdvanceSeconds(45.0f);
    EXPECT_TRUE(clock().IsWarning());
    EXPECT_TRUE(clock().warningPulse());
    EXPECT_EQ(clock().starMarkerStates()[2], ClockController::kDisable);  // below 40 % of the maximum
    int ticksBefore = clock().tickCount();
    // 29 - 22.5 = 6.5. Ticks start at 00:05, so the count has to stand still up to here.
    AdvanceSeconds(22.5f);  // 6.5 s left: 00:06 does not tick
    EXPECT_EQ(clock().tickCount(), ticksBefore);
    // 6.5 - 3 = 3.5 s left: the text has changed to 00:05, 00:04 and 00:03, one tick for each.
    AdvanceSeconds(3.0f);
    EXPECT_EQ(clock().tickCount(), ticksBefore + 3);  // 00:05, 00:04, 00:03
}

// A level scene unloaded and built again (home and back, the editor's rebuilt world) makes a new flow: the old one's
// listeners on the level's events must go with it, or the next start calls into the freed flow.
TEST_F(ClockTest, ADestroyedFlowLeavesTheLevelEventsToItsSuccessor) {
    // Both counts are taken while the first flow is alive, so they include its own listener on
    // each event.
    const size_t timer = GameRefManager::OnStartTimer().Count();
    const size_t anim = GameRefManager::OnStartGameplayAnim().Count();
    // Destroyed at once, so that the listeners are gone when the counts are read on the next
    // lines.
    engine::DestroyImmediate(flow->gameObject());
    EXPECT_EQ(GameRefManager::OnStartTimer().Count(), timer - 1);
    EXPECT_EQ(GameRefManager::OnStartGameplayAnim().Count(), anim - 1);
    // I() makes a new flow, as the old one is gone. It knows nothing of the fixture's cards and
    // level, so the wiring from SetUp is repeated; the cards live on their own object and are
    // still there.
    flow = GameRefManager::I();
    flow->cardController = cards;
    flow->CurrentLevelData = &level;
    flow->CurrentLevel = 3;
    // Back to the first count: the new flow has added one listener, with none left over from the
    // old one.
    EXPECT_EQ(GameRefManager::OnStartTimer().Count(), timer);
    Start(30);
    AdvanceSeconds(1.0f);
    EXPECT_NEAR(clock().RemainTime(), 29, 0.05f);
}

TEST_F(ClockTest, TimeUpOnlyWithCardsLeft) {
    // Here the one card is still open when the 2 s run out, so the level ends and the state goes
    // to Pause.
    Start(2);
    AdvanceSeconds(2.5f);
    EXPECT_TRUE(flow->IsLevelOver());
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Pause);

    // The last card gone before the time runs out: no time up.
    flow->StartLevel(LevelStartPlacement::Home);
    // This takes the only card. The clock below still runs down to 0, but with no card left that
    // does not end the level.
    cards->ReduceCard(Prop("Apple", "T", "Props/Apple", 1), nullptr, nullptr, nullptr);
    flow->InitGameplayTimer(1);
    flow->OnChangeGameState(GamePlayState::Play);
    flow->StartTimer();
    AdvanceSeconds(1.5f);
    EXPECT_FLOAT_EQ(clock().RemainTime(), 0);
    EXPECT_FALSE(flow->IsLevelOver());
}

TEST_F(ClockTest, AClockOfZeroOrLessStillEndsTheLevel) {
    Start(-5);
    // A time of -5 is raised to a maximum of 1 s, so the clock has something to count down and
    // time up can still be reached.
    EXPECT_FLOAT_EQ(clock().MAXTime(), 1);
    AdvanceSeconds(1.5f);
    EXPECT_TRUE(flow->IsLevelOver());
}

TEST_F(ClockTest, AFreezeHoldsFifteenSecondsAndAddedTimeRestartsIt) {
    Start(60);
    // Leaves 10 s, the value that must hold for as long as the freeze lasts.
    AdvanceSeconds(50.0f);
    clock().StartFreezeWithEfx();
    AdvanceSeconds(14.0f);
    EXPECT_NEAR(clock().RemainTime(), 10, 0.05f);
    // At 14 of 15 s the background is already fading out, although the freeze still holds the
    // clock.
    EXPECT_TRUE(clock().freezeBgFadeOut());
    clock().AddTotalTime(20, false);  // a continue while frozen restarts the freeze
    // 28 s after the first freeze began, well past 15, the clock is still frozen. Only a restart
    // at the added time explains that.
    AdvanceSeconds(14.0f);
    EXPECT_TRUE(clock().IsFreeze());
    AdvanceSeconds(2.0f);
    EXPECT_FALSE(clock().IsFreeze());
    // The second freeze ended after 15 of these 16 s, so about one second has been counted down
    // from 10. The 20 s went to the total and do not show in the remaining time.
    EXPECT_LT(clock().RemainTime(), 10);
}

TEST_F(ClockTest, AddedTimeCountsUpBeforeTheCountdownGoesOn) {
    Start(30);
    // From here the countdown is held, even before any amount is known, so no time is lost while
    // the player waits for the add.
    clock().PrepareAddTime();
    AdvanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(clock().RemainTime(), 30);  // waits for the add
    clock().AddTime(10);
    AdvanceSeconds(1.1f);
    EXPECT_FALSE(clock().IsAddingTime());
    // 30 + 10 = 40 after the one second of counting up, less the 0.1 s of countdown that is left
    // of the 1.1 s.
    EXPECT_NEAR(clock().RemainTime(), 39.9f, 0.05f);  // 10 s counted up in 1 s, then the countdown went on
    EXPECT_FLOAT_EQ(clock().TotalTime(), 40);
}

TEST_F(ClockTest, PauseRequestsHoldTheLevelUntilTheLastIsResumed) {
    Start(60);
    // Requests are told apart by their number. Resuming one that was never made must not disturb
    // the running level or a later pause.
    flow->Resume(7);  // never requested: nothing changes
    EXPECT_FALSE(flow->IsSpawning());
    flow->Pause(1);
    flow->Pause(2);
    AdvanceSeconds(1.0f);
    EXPECT_NEAR(clock().RemainTime(), 60, 0.05f);
    flow->Resume(1);
    // Request 2 is still open. IsSpawning also serves as the flag that holds the level, so it
    // stays true until the last request is resumed.
    EXPECT_TRUE(flow->IsSpawning());
    flow->Resume(2);
    EXPECT_FALSE(flow->IsSpawning());
    EXPECT_FALSE(flow->DisableTouch());
    AdvanceSeconds(1.0f);
    // Only the second after the last resume is taken off: 60 - 1 = 59.
    EXPECT_NEAR(clock().RemainTime(), 59, 0.05f);
}

TEST_F(ClockTest, BackgroundPausesAPlayedLevelAndMarksTheLostLife) {
    Start(60);
    flow->CheckApplicationPause(true);
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Pause);
    // The flag is raised on the way out, because the app may never come back; a normal return
    // takes it off again.
    EXPECT_EQ(GameData::IsPossibleLoseHeart(), true);
    flow->CheckApplicationPause(false);  // back within 5 s: resumes at once, no interstitial
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Play);
    EXPECT_EQ(GameData::IsPossibleLoseHeart(), false);

    flow->OnChangeGameState(GamePlayState::Null);  // home: no flag, no state change
    // Without a level in play, going to the background must leave both the state and the saved
    // flag alone.
    flow->CheckApplicationPause(true);
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Null);
    EXPECT_EQ(GameData::IsQuitFromTaskManager(), false);
}

TEST_F(ClockTest, TheReturnFromTheBackgroundEndsAPendingResumeWait) {
    Start(60);
    flow->CheckApplicationPause(true);
    // Started while the app is away, this wait would resume the level later by itself.
    flow->StartCoroutineWaitForResumeGame();
    flow->CheckApplicationPause(false);  // this return resumes the level itself
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Play);
    flow->OnChangeGameState(GamePlayState::Pause);  // paused again before the wait would have ended
    // Longer than the wait. Had the return not ended it, it would fire now and put the level,
    // paused on purpose, back to Play.
    AdvanceSeconds(1.0f);
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Pause) << "resumed a second time";
}

TEST(BoosterPriceTest, DefaultsUntilAValidRemoteTable) {
    struct Case {
        const char* text;
        int lightning, freeze, shield;
    };
    // The table has no entry for the shield, so a valid load changes the other prices and leaves
    // the shield at its default of 1000.
    const char* good =
        R"({"Lightning":2000,"ExtraTime":2000,"Freeze":1000,"Growth":1600,"Magnet":4000,"Compass":2000})";
    for (Case c : {Case{good, 2000, 1000, 1000},
                   Case{R"({"Lightning":2000,"ExtraTime":2000,"Freeze":0,"Growth":1600,"Magnet":4000,"Compass":2000})",
                        1900, 900, 1000},
                   Case{R"({"Lightning":-5,"ExtraTime":2000,"Freeze":10,"Growth":1600,"Magnet":4000,"Compass":2000})",
                        1900, 900, 1000},
                   Case{R"({"Lightning":"2000"})", 1900, 900, 1000}, Case{"not json", 1900, 900, 1000},
                   Case{"", 1900, 900, 1000}}) {
        // The good table goes in first so that a bad one is seen to restore the defaults: after it
        // lightning is 1900, not the 2000 just loaded. One bad price rejects the whole table, so a
        // freeze price of 10 beside a lightning price of -5 still gives 900.
        BoosterPriceController::LoadPrice(good);
        BoosterPriceController::LoadPrice(c.text);
        EXPECT_EQ(BoosterPriceController::LightningPrice, c.lightning) << c.text;
        EXPECT_EQ(BoosterPriceController::FreezePrice, c.freeze) << c.text;
        EXPECT_EQ(BoosterPriceController::ShieldPrice, c.shield) << c.text;
    }
    // The prices are static and would otherwise stay changed for the tests that follow.
    BoosterPriceController::SetDefault();
}

class BoosterCatalogueTest : public engine::TestEngine {};

TEST_F(BoosterCatalogueTest, TheShippedCatalogueHoldsEveryBoosterWithItsNames) {
    for (BoosterType t : {BoosterType::Growth, BoosterType::Magnet, BoosterType::Compass, BoosterType::Freeze,
                          BoosterType::ExtraTime, BoosterType::Energy, BoosterType::Shield}) {
        const BoosterInfo* info = BoosterCatalogue::Find(t);
        ASSERT_NE(info, nullptr) << ToString(t);
        EXPECT_GE(info->unlockLvl, 1);
        EXPECT_FALSE(BoosterTypeExtensions::GetString(t).empty());
    }
    // These names differ from the enum's own, so they cannot be swapped for ToString.
    EXPECT_EQ(BoosterTypeExtensions::GetString(BoosterType::ExtraTime), "clock");
    EXPECT_EQ(BoosterTypeExtensions::GetString(BoosterType::Energy), "battery");
    EXPECT_EQ(BoosterTypeExtensions::GetTutorialKey(BoosterType::None), "");
    // A missing catalogue entry counts as not meeting the level, so callers may pass the result of
    // a failed Find.
    EXPECT_FALSE(BoosterInfoExtensions::MeetLevelRequire(nullptr));
    // The input holds a backslash followed by the letter n, as two characters; they become one
    // real line break.
    EXPECT_EQ(BoosterInfoExtensions::WithLineBreaks("a\\nb"), "a\nb");
    // The lightning booster and the energy prop share one tutorial mark.
    EXPECT_EQ(BoosterTypeExtensions::GetTutorialKey(BoosterType::Energy),
              PropTypeExtensions::GetTutorialKey(PropType::Energy));
    // Written through the prop and read through the booster: seeing the tutorial for one must
    // count for the other.
    PropTypeExtensions::SetDidShowTutorial(PropType::Energy);
    EXPECT_TRUE(BoosterTypeExtensions::DidShowTutorial(BoosterType::Energy));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class TimedButton : public BaseLockableButton {
  public:
    // A fixed value other than 0, so the manager's answer can be told from the one it gives for a
    // type without a button.
    int GetTimeRemaining() const override { return 12; }
};

class BoosterButtonTest : public engine::TestEngine {};

TEST_F(BoosterButtonTest, TheFirstButtonOfATypeStays) {
    auto* first = engine::GameObject::Create("A")->AddComponent<TimedButton>();
    auto* second = engine::GameObject::Create("B")->AddComponent<BaseLockableButton>();
    // A null button must not take the place: the next call still registers the first real one, and
    // the one after that is ignored.
    BoosterButtonManager::I().AddButton(BoosterType::Energy, nullptr);
    BoosterButtonManager::I().AddButton(BoosterType::Energy, first);
    BoosterButtonManager::I().AddButton(BoosterType::Energy, second);
    EXPECT_EQ(BoosterButtonManager::I().GetButton(BoosterType::Energy), first);
    EXPECT_EQ(BoosterButtonManager::I().GetTimeRemaining(BoosterType::Energy), 12);
    EXPECT_EQ(BoosterButtonManager::I().GetButton(BoosterType::Magnet), nullptr);
    // An unregistered type has no time left instead of being an error, so callers need no check
    // before asking.
    EXPECT_EQ(BoosterButtonManager::I().GetTimeRemaining(BoosterType::Magnet), 0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class ShoppingBasketTest : public engine::TestEngine {};

// The banner moves from the step before the level to the step after it; a loss empties it.
TEST_F(ShoppingBasketTest, FollowsTheStepOfTheLevel) {
    struct Case {
        int startStep;
        bool win;
        const char* before;
        const char* after;
        int picture;
    };
    // A win from step 2 goes to 3, a win at step 3 stays there, and a loss goes to 0 from wherever
    // it was.
    for (Case c : {Case{2, true, "2/3", "3/3", 2}, Case{3, true, "3/3", "3/3", 2}, Case{2, false, "2/3", "0/3", 0}}) {
        GameData::ForceUpdateLevel(ShoppingBasketCompleteLevel::kFirstLevel - 1);
        GameData::SetCrownRushProgress(c.startStep);
        if (c.win)
            GameData::IncreaseShoppingBasketProgress();
        else
            GameData::ClearCrownRushProgress();
        // The banner is made after the progress has changed and must still show the step before
        // the level. The new value alone cannot give it: a loss has already cleared it, and a win
        // at 3 shows 3/3 both times.
        auto* banner = engine::GameObject::Create("Basket")->AddComponent<ShoppingBasketCompleteLevel>();
        banner->SetupData(c.win);
        EXPECT_EQ(banner->progressText(), c.before);
        banner->OnPlayAnimation(c.win);
        // The text changes during the animation, so the test waits for its whole length and half a
        // second more.
        AdvanceSeconds(banner->animTime + 0.5f);
        EXPECT_EQ(banner->progressText(), c.after);
        EXPECT_EQ(banner->basketPicture(), c.picture);
        EXPECT_EQ(banner->winBursts(), c.win ? 1 : 0);
        EXPECT_EQ(banner->failBursts(), c.win ? 0 : 1);
    }
    // Below level 21 nothing changes.
    GameData::ForceUpdateLevel(3);
    auto* low = engine::GameObject::Create("Basket")->AddComponent<ShoppingBasketCompleteLevel>();
    low->SetupData(true);
    low->OnPlayAnimation(true);
    // The win is asked for in the same way as above, but the animation must neither move the text
    // nor play a burst.
    AdvanceSeconds(2.0f);
    EXPECT_EQ(low->progressText(), "0/3");
    EXPECT_EQ(low->winBursts(), 0);
}

}  // namespace
}  // namespace game
