/*
 * Drives the home screen through a shared fixture by entering, leaving, ticking and pressing Play,
 * then checks its fields, popups, labels and log lines. Saved data and ports are set before an
 * entry, because the entry takes its queue steps and play button delay from them. The second
 * argument of OnEnter and OnExit separates a tab slide (true), which leaves the animation queue
 * alone, from a full change of screen (false), where an exit drops the queue and an entry may
 * build a new one. Tests move time by explicit steps, long enough to pass the delay or limit they
 * check.
 */
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "game/analytics/att_controller.h"
#include "game/core/util/time_from_event_helper.h"
#include "game/data/heart.h"
#include "game/data/remote_json_configs.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/home/rewards/state_more_lives.h"
#include "game/home/rewards/state_open_chest.h"
#include "game/home/screen/home_offer_port.h"
#include "game/home/screen/main_home_button_play.h"
#include "game/home/screen/weekly_home_port.h"
#include "game/level/game_ref_manager.h"
#include "game/offers/sync_to_main.h"
#include "game/ui/screens/state_setting.h"
#include "home_fixture.h"

namespace game::test {
namespace {

// Adds nothing of its own: home, popups and views are inherited, and each test that uses home
// calls BuildHome first.
class HomeViewTest : public HomeFixture {};

// A weekly challenge with a home animation waiting (and the given validity).
struct PendingWeekly : WeeklyChallenge::WeeklyHomePort {
    // Always pending, so in the delay table the display level alone decides whether the weekly
    // step counts.
    bool CheckIfAnimationPending() override { return true; }
};

// The delay starts at 0.2 s and grows with each step that is due, so the button comes back after
// the animations. At level 13 the weekly step makes it 0.2 + 4 = 4.2, and a multiplier tag adds 1
// more for 5.2.
TEST_F(HomeViewTest, PlayButtonDelayAddsTheWinTheChestsAndThePendingSteps) {
    BuildHome();
    engine::GameObject::Create("WinStreak")->AddComponent<PersonalWinStreakDataManager>();  // keeps pending progress
    // One row holds every input that the test varies, and the expected delay in seconds.
    struct Case {
        const char* name;
        bool win, levelChest, starChest, tournament, winStreak, weekly;
        int display, tag;
        float expected;
    };
    // Neighbouring weekly rows differ in one input, so a wrong total points at one rule. Levels 12
    // and 13 pin the level from which the weekly animation counts. On the same 0.2 base, the two
    // chests of a win add 10 together, and tournament plus win streak add 5.
    const Case cases[] = {
        {"no win", false, false, false, false, false, false, 5, 0, 0.2f},
        {"win with both chests", true, true, true, false, false, false, 5, 0, 10.2f},
        {"tournament and win streak", true, false, false, true, true, false, 5, 0, 5.2f},
        {"weekly below level 13", false, false, false, false, false, true, 12, 0, 0.2f},
        {"weekly from level 13", false, false, false, false, false, true, 13, 0, 4.2f},
        {"weekly with a multiplier tag", false, false, false, false, false, true, 13, 2, 5.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDisplayLevel(c.display);
        GameData::SetLevelChestAvailable(c.levelChest);
        GameData::SetStarChestAvailable(c.starChest);
        home->isNeedDoButtonAnimAfterWin = c.tournament;
        // The temporary progress is shared by all rows. Without this clear, the step added by the
        // win streak row would still count in the weekly rows after it.
        GameData::ClearCloudQuestProgressTemp();
        if (c.winStreak) GameData::IncreaseCloudQuestProgressTemp(1);
        // The tag is stored under a level, and levels 5 and 13 occur in several rows, so each row
        // writes its own value, 0 included, over what an earlier row left.
        GameData::SaveMultiplierTagEffectAtLevel(c.display, c.tag);
        // Installing nullptr matters as much as installing the port: a row without a weekly
        // challenge must not see one from another row.
        WeeklyChallenge::WeeklyHomePort::Install(c.weekly ? std::make_unique<PendingWeekly>() : nullptr);
        EXPECT_NEAR(home->ComputePlayButtonDelay(c.win), c.expected, 1e-4);
    }
}

TEST_F(HomeViewTest, FirstEntryBuildsTheQueueWithTheBarFlyInThenCountsTheEntry) {
    SetDisplayLevel(3);
    BuildHome();
    int entered = 0;
    // The handler holds a reference to a local counter, so the token is kept and the handler
    // removed before the test returns.
    auto token = StateHome::OnHomeEnter().Subscribe([&] { ++entered; });
    // A full entry: it raises the entry event, raises the count and fills the queue at once,
    // before any time has passed.
    home->OnEnter(true, false);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(home->EnterHomeCount, 1);
    EXPECT_TRUE(home->animationQueueController->IsAnimating());
    EXPECT_FALSE(home->playButton->IsInteractable());
    EXPECT_NEAR(home->lastPlayButtonDelay, 0.2f, 1e-4);
    // Half a second is past the 0.2 s delay, so the button has to be pressable again, whether or
    // not the queue has ended.
    AdvanceSeconds(0.5f);
    EXPECT_TRUE(home->playButton->IsInteractable());
    AdvanceSeconds(3);
    EXPECT_FALSE(home->animationQueueController->IsAnimating()) << "every step of an idle home ends";

    // A slide back from the shop refreshes nothing: no entry event, no new queue.
    home->OnExit(true, true);
    home->OnEnter(true, true);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(home->EnterHomeCount, 1);
    EXPECT_FALSE(home->animationQueueController->IsAnimating());

    // A later full entry builds the queue without the bar fly-in and counts again.
    home->OnExit(true, false);
    home->OnEnter(true, false);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(home->EnterHomeCount, 2);
    StateHome::OnHomeEnter().Unsubscribe(token);
}

TEST_F(HomeViewTest, LeavingHomeForALevelDropsTheQueueASlideToATabKeepsIt) {
    SetDisplayLevel(5);
    BuildHome();
    // At level 5 the entry fills the queue with its own steps, and the two added below line up
    // behind them.
    home->OnEnter(true, false);
    int ran = 0;
    // A step still waiting behind a busy one: it must not open its popup once the level runs.
    home->animationQueueController->AddAnimation([] { return true; }, [] {}, 0);
    // The first function tells whether the step is still busy, the second is its action. This step
    // would end at once, so ran can only grow if the queue reaches it.
    home->animationQueueController->AddAnimation([] { return false; }, [&] { ++ran; }, 0);
    home->OnExit(true, true);
    EXPECT_TRUE(home->animationQueueController->IsAnimating()) << "a tab slide keeps the queue";
    home->OnEnter(true, true);

    // Set by hand to look like a chest opening cut short by the exit. While this flag is up
    // RunPlayClicked does nothing, so a full exit has to lower it.
    home->isPlaying_LevelChestOpenReward = true;
    home->OnExit(true, false);
    AdvanceSeconds(40);
    EXPECT_EQ(ran, 0);
    // The first added step reports busy forever, so a queue that had survived the exit would still
    // be animating here.
    EXPECT_FALSE(home->animationQueueController->IsAnimating());
    EXPECT_FALSE(home->isPlaying_LevelChestOpenReward) << "a dropped chest step must not block Play later";
}

// Level 1 is the exception to the entry rule: at level 3 the button is locked straight after
// OnEnter, here it stays pressable because there is no queue to wait for.
TEST_F(HomeViewTest, AtTheFirstLevelNothingIsQueuedAndThePlayButtonKeepsItsState) {
    SetDisplayLevel(1);
    BuildHome();
    home->OnEnter(true, false);
    EXPECT_TRUE(home->playButton->IsInteractable());
    EXPECT_FALSE(home->animationQueueController->isRunning());
}

TEST_F(HomeViewTest, TheTickRunsPastASecondDropsTheExcessAndOnlyWithoutALevel) {
    BuildHome();
    // 0.9 + 0.2 = 1.1 passes one second, so the tick fires and the counter goes to 0, not to the
    // 0.1 left over. Had the 0.1 been kept, the next 0.9 would bring the sum to a full second and
    // not leave 0.9.
    home->updateTime = 0.9f;
    home->Tick(0.2f);
    EXPECT_FLOAT_EQ(home->updateTime, 0);
    home->Tick(0.9f);
    EXPECT_FLOAT_EQ(home->updateTime, 0.9f) << "the next tick comes a full second later";

    GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Play);
    home->updateTime = 0;
    // The frames run with the counter at 0, so any home tick among them would show up as a value
    // above 0.
    Step(100);
    EXPECT_FLOAT_EQ(home->updateTime, 0) << "no tick while a level is loaded";
}

TEST_F(HomeViewTest, LayoutFollowsTheScreenShape) {
    engine::Screen::SetResolution(1080, 2400);
    BuildHome();
    home->HandleButtonPlaySizeByScreenSize();
    // The expected height is 320 + 13.58 * 2 / 1.2, about 342.63.
    EXPECT_NEAR(home->buttonPlayAndLevelProgressGroup->anchoredPosition().y, 320 + 13.58f * 2 / 1.2f, 1e-3);

    engine::Screen::SetResolution(1080, 1920);
    // The resolution stays the same for both fits below, so the change of scale from 0.85 at 0.56
    // to 0.7 at 600 / 1000 = 0.6 comes from the safe area alone.
    engine::Screen::SetSafeArea({0, 0, 560, 1000});  // aspect exactly 0.56
    home->HandleButtonContainerSizeAndPosByScreenSize();
    EXPECT_FLOAT_EQ(home->leftBtnsParentRect->localScale().x, 0.85f);
    engine::Screen::SetSafeArea({0, 0, 600, 1000});
    home->HandleButtonContainerSizeAndPosByScreenSize();
    EXPECT_FLOAT_EQ(home->rightBtnsParentRect->localScale().x, 0.7f);
}

// The checks run in a fixed order, lives first. The first row has both conditions met and must
// still open Lives, so a due bonus level never hides the lack of a life.
TEST_F(HomeViewTest, PlayOpensLivesWithoutALifeTheBonusWelcomeWhenDueElseThePreLevelPopup) {
    SetDisplayLevel(4);
    BuildHome();
    struct Case {
        const char* name;
        int lives;
        bool bonusDue;
        PopupID expected;
    };
    for (const Case& c : {Case{"no life, bonus due", 0, true, PopupID::Lives},
                          Case{"a life, bonus due", 3, true, PopupID::BonusLevelWelcome},
                          Case{"a life", 3, false, PopupID::PreBooster}}) {
        SCOPED_TRACE(c.name);
        // The popup of the previous row has to be gone before the next press, or Front could
        // return the old one. The 30 frames give it time to close.
        popups->CloseAllPopups();
        Step(30);
        Heart::SetLive(c.lives);
        // A new config for each row, so that only bonusDue decides whether the bonus welcome may
        // open.
        BonusLevelConfig::Instance = std::make_shared<BonusLevelConfig>();
        BonusLevelConfig::Instance->isEnable = c.bonusDue;
        BonusLevelConfig::Instance->masterPerBonus = 1;
        engine::Prefs::SetInt("bonusLevelIndices", 1);
        home->RunPlayClicked();
        Step(2);
        EXPECT_EQ(Front(), c.expected);
    }
    // The instance is static and would outlive the test, so it is dropped here for the tests that
    // follow.
    BonusLevelConfig::Instance.reset();
}

TEST_F(HomeViewTest, PlayDoesNothingWhileAChestOpeningOfTheQueueIsPending) {
    BuildHome();
    home->isPlaying_LevelChestOpenReward = true;
    home->RunPlayClicked();
    Step(2);
    EXPECT_EQ(popups->PopupCount(), 0);
}

// A press made during reward animations is held back while time runs at 1.25, but for no longer
// than 3 s in one entry. After that its action runs even if the queue is still busy. The counter
// ran goes 1, 2, 3: at once, after the wait, and at once again.
TEST_F(HomeViewTest, WaitingPressesSpeedUpAtMostThreeSecondsPerEntryThenActAtOnce) {
    SetDisplayLevel(5);
    BuildHome();
    home->OnEnter(true, false);
    // A step that never ends keeps the queue busy.
    home->animationQueueController->AddAnimation([] { return true; }, [] {}, 0);
    int ran = 0;
    home->WaitThen([&] { ++ran; });
    EXPECT_EQ(ran, 1) << "without a reward animation flagged nothing waits";

    // With claimable chests the level controller's flag makes presses wait for the queue.
    GameData::SetStarChestProgress(20);
    engine::GameObject::Create("Ref")->AddComponent<GameRefManager>();
    Step(1);
    home->WaitThen([&] { ++ran; });
    Step(2);
    EXPECT_TRUE(home->isWaitAnim);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.25f);
    // 3.2 s is just over the 3 s budget. The queue never ends here, so only the budget can release
    // the press.
    AdvanceSeconds(3.2f);
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(home->isWaitAnim);
    // The time scale is global, so it has to return to 1 when the wait ends, or the rest of the
    // game would keep running fast.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(Logged("ran past the 3 s speed-up budget"));

    // The budget of this entry is spent: a later press acts at once.
    home->WaitThen([&] { ++ran; });
    Step(1);
    EXPECT_EQ(ran, 3);
}

// Level 30 is past the offer level of 25 and the offer runs, so the entry raises the flag and
// queues the step. When no popup appears, the step itself has to lower the flag and log the skip.
TEST_F(HomeViewTest, AStepWhosePopupDoesNotOpenClearsItsFlagAndTheQueueGoesOn) {
    // The team offer's popup is not placed: its step must not hold the queue until the next entry.
    struct TeamOfferDue : HomeOfferPort {
        int LevelShowTeamOffer() override { return 25; }
        bool TeamOfferRuns() override { return true; }
    };
    HomeOfferPort::Install(std::make_unique<TeamOfferDue>());
    SetDisplayLevel(30);
    BuildHome();
    home->OnEnter(true, false);
    EXPECT_TRUE(home->isShowing_TeamOffer);
    AdvanceSeconds(3);
    EXPECT_FALSE(home->isShowing_TeamOffer);
    EXPECT_FALSE(home->animationQueueController->IsAnimating());
    EXPECT_TRUE(Logged("StateHome: popup TeamOffer did not open, step skipped"));
}

// Level 25 meets the level condition exactly, so only TeamOfferRuns, left at the port's default,
// keeps the offer out. The first-show mark must stay unset, so that the offer can still have its
// first show later.
TEST_F(HomeViewTest, ATeamOfferThatDoesNotRunIsNeverQueuedNorUsesUpItsShow) {
    struct TeamOfferOff : HomeOfferPort {
        int LevelShowTeamOffer() override { return 25; }
    };
    HomeOfferPort::Install(std::make_unique<TeamOfferOff>());
    SetDisplayLevel(25);
    BuildHome();
    home->OnEnter(true, false);
    EXPECT_FALSE(home->isShowing_TeamOffer);
    AdvanceSeconds(3);
    EXPECT_FALSE(GameData::IsFirstShowTeamOffer());
}

TEST_F(HomeViewTest, TheLevelLabelIsZeroPaddedBelowTen) {
    // 7 and 10 lie on either side of the padding: one digit gets a leading zero, two digits stay
    // as they are.
    for (auto [level, text] : {std::pair{7, "Level 07"}, std::pair{10, "Level 10"}}) {
        SetDisplayLevel(level);
        BuildHome();
        home->OnEnter(true, false);
        EXPECT_EQ(TextAt("Buttons/LevelText"), text);
    }
}

TEST_F(HomeViewTest, TheChainOfferShowsOnceADayAndAPopupThatDoesNotOpenHoldsNothing) {
    using FerrowPlugin::FerrowSyncToMain;
    SetDisplayLevel(30);
    BuildHome();
    EXPECT_FALSE(FerrowSyncToMain::AbleToShowAutoPopup()) << "without the plug-in nothing auto-shows";
    int opens = 0;
    FerrowSyncToMain::PluginMayShow() = [] { return true; };
    // Returning false reports that no popup opened, while the counter shows how often the queue
    // tried.
    FerrowSyncToMain::PluginOpenPopup() = [&] {
        ++opens;
        return false;
    };
    ASSERT_TRUE(FerrowSyncToMain::AbleToShowAutoPopup());
    home->OnEnter(true, false);
    AdvanceSeconds(8);
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(Logged("FerrowSyncToMain: the chain-offer popup did not open"));
    EXPECT_FALSE(FerrowSyncToMain::IsShowingFerrow());
    EXPECT_FALSE(home->animationQueueController->IsAnimating()) << "the queue went on";
    // The day's show is used up by the attempt, not by a popup that really opened, so a failing
    // plug-in is not asked again on the next entry. The stamp differs from MinValue, which stands
    // for an event never recorded.
    EXPECT_FALSE(FerrowSyncToMain::AbleToShowAutoPopup()) << "stamped: not again today";
    EXPECT_NE(Utilities::TimeFromEventHelper::GetDateTimeExecuteEvent(FerrowSyncToMain::kShownStamp),
              engine::DateTime::MinValue());
}

// Both events refresh the home once, but they treat the save differently: a pull leaves the piggy
// lock and rank 7 as they were, a deletion clears the lock and sets the rank to 0.
TEST_F(HomeViewTest, TheAccountEventsRefreshTheHomeFromTheNewSave) {
    BuildHome();
    int refreshes = 0;
    StateHome::OnForceUpdate().Subscribe([&] { ++refreshes; });
    GameData::SetPlayAnimationLock_Piggy();
    GameData::SetTournamentUserRank(7);

    StateSetting::OnPullDataFromFirebase().Raise();
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(GameData::IsPlayAnimationLock_Piggy()) << "a pull keeps the animation locks";
    EXPECT_EQ(GameData::GetTournamentUserRank(), 7);

    StateSetting::OnDeleteAccountData().Raise();
    EXPECT_EQ(refreshes, 2);
    EXPECT_FALSE(GameData::IsPlayAnimationLock_Piggy()) << "a deletion starts the animations over";
    EXPECT_EQ(GameData::GetTournamentUserRank(), 0);

    // Destroying the views must also end the home's subscriptions, since these events outlive it.
    // The count staying at 2 shows that its handler no longer runs.
    engine::DestroyImmediate(views);
    StateSetting::OnDeleteAccountData().Raise();  // no listener left behind
    EXPECT_EQ(refreshes, 2);
}

TEST_F(HomeViewTest, BackFromTheSystemSettingsHomeReportsTheTrackingAnswer) {
    // The tracking prompt sent the player to the system settings; home reports the answer on its start.
    engine::Prefs::SetInt(ATTController::ClickedATTSettingKey, 1);
    BuildHome();
    EXPECT_EQ(engine::Prefs::GetInt(ATTController::ClickedATTSettingKey, -1), 0) << "answered and cleared";
}

TEST_F(HomeViewTest, TheTopBarLivesCounterShowsTheLivesAndOpensTheLivesPopup) {
    BuildHome();
    engine::GameObject::Create("Heart")->AddComponent<Heart>();
    engine::GameObject* top = LayoutBuilder::Build("Layouts/TopBar");
    ASSERT_NE(top, nullptr);
    WireLivesCounter(nullptr, top);
    Heart::AllowStart = true;
    auto text = [&](const char* path) { return LayoutContext::FindIn<engine::Text>(top, path)->text(); };
    auto* plus = LayoutContext::FindIn<engine::GameObject>(top, "Bar/Heart/Plus");
    EXPECT_EQ(text("Bar/Heart/Timer"), "FULL");
    EXPECT_FALSE(plus->activeSelf());

    auto* button = LayoutContext::FindIn<engine::Button>(top, "Bar/Heart");
    button->Press();
    Step(2);
    EXPECT_FALSE(popups->IsPopupActive(PopupID::Lives)) << "full lives: nothing to buy";

    // Below full lives the timer replaces FULL, the plus appears and the same button now opens the
    // popup.
    Heart::SetLive(2);
    AdvanceSeconds(1.1f);  // the home's one-second tick refreshes the counter
    EXPECT_EQ(text("Bar/Heart/Icon/Count"), "2");
    EXPECT_NE(text("Bar/Heart/Timer"), "FULL");
    EXPECT_TRUE(plus->activeSelf());
    button->Press();
    Step(2);
    EXPECT_EQ(Front(), PopupID::Lives);
}

// The world height of a rectangle's top and bottom edges.
float TopOf(engine::RectTransform* r) { return r->TransformPoint({0, r->rect().yMax(), 0}).y; }
// The edge goes through TransformPoint because the columns are scaled and the buttons have
// different parents, so local heights could not be compared.
float BottomOf(engine::RectTransform* r) { return r->TransformPoint({0, r->rect().yMin(), 0}).y; }

TEST_F(HomeViewTest, ALongColumnFoldsIntoTheOtherThenShrinksAndEachFitStartsFromThePlacedColumns) {
    BuildHome();
    engine::RectTransform* left = home->leftBtnsParentRect.get();
    engine::RectTransform* right = home->rightBtnsParentRect.get();
    auto* mail = LayoutContext::FindIn<engine::RectTransform>(views, "Views/HomeView/Panel/Mail");
    auto* gift = LayoutContext::FindIn<engine::RectTransform>(views, "Views/HomeView/Panel/Gift");
    ASSERT_TRUE(left && right && mail && gift);
    // Every button shown is whole and above the button below its column.
    auto clear = [&](engine::RectTransform* column, engine::RectTransform* below) {
        // Hidden buttons are skipped because they take no visible place, and an edge that merely
        // touches the one below already fails.
        for (int i = 0; i < column->childCount(); ++i) {
            auto* b = dynamic_cast<engine::RectTransform*>(column->GetChild(i));
            if (b && b->gameObject()->activeSelf() && below->gameObject()->activeInHierarchy()) {
                EXPECT_GT(BottomOf(b), TopOf(below)) << b->gameObject()->name;
            }
        }
    };
    auto inRight = [&](const std::vector<engine::GameObject*>& buttons) {
        int n = 0;
        for (engine::GameObject* b : buttons) n += b->transform()->parent() == right ? 1 : 0;
        return n;
    };
    // The columns as the game placed them.
    std::vector<std::pair<engine::Transform*, engine::Transform*>> placed;
    // Recorded before the extra buttons exist, so the last check can tell whether folding left any
    // original button in the wrong column.
    for (engine::RectTransform* column : {left, right})
        for (int i = 0; i < column->childCount(); ++i) placed.emplace_back(column->GetChild(i), column);
    std::vector<engine::GameObject*> extra;
    // Twelve buttons of 200 need 2400 units of height before any spacing, more than the right
    // column can hold. The preferred size is set as well as the rectangle, so a layout pass works
    // with the same 200.
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* b = engine::GameObject::Create("Extra" + std::to_string(i), right);
        b->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
        auto* e = b->AddComponent<engine::LayoutElement>();
        e->preferredWidthValue = 200;
        e->preferredHeightValue = 200;
        extra.push_back(b);
    }
    home->HandleButtonContainerSizeAndPosByScreenSize();
    Step(1);
    // Some must move and some must stay: 12 would mean nothing folded, 0 that the whole column was
    // emptied.
    const int kept = inRight(extra);
    EXPECT_LT(kept, 12) << "the right column's end went to the left one";
    EXPECT_GT(kept, 0);
    EXPECT_EQ(extra.back()->transform()->parent(), left) << "the last buttons fold first";
    clear(left, mail);
    clear(right, gift);

    // Hidden again, the folded ones come home: the next fit starts from the columns as placed.
    for (engine::GameObject* b : extra) b->SetActive(false);
    // The second fit has to undo the first before it measures. Otherwise buttons folded once would
    // stay in the left column, though the right one has room again.
    home->HandleButtonContainerSizeAndPosByScreenSize();
    Step(1);
    EXPECT_EQ(inRight(extra), 12);
    for (auto& [button, column] : placed) EXPECT_EQ(button->parent(), column) << button->gameObject()->name;
    // Having the right parent is not enough: each button must directly follow the one before it,
    // so a return in reversed or mixed order fails.
    for (int i = 1; i < 12; ++i)
        EXPECT_EQ(extra[i]->transform()->GetSiblingIndex(), extra[i - 1]->transform()->GetSiblingIndex() + 1)
            << "back in their own order";
    clear(right, gift);
}

}  // namespace
}  // namespace game::test
