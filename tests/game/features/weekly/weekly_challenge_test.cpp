/*
 * Exercises the weekly challenge feature from its saved records and configurations up to the built
 * screens, popups and animations. Progress enters through a check point chain or the season
 * manager, and the tests read back the chain, the stored text, the coins and the visible widgets.
 * The fixture rebuilds the engine around each test and drops the shared progress record on both
 * sides, so one test's season does not leak into the next. Time moves when a test calls Step,
 * AdvanceSeconds or the clock, so the expected delays are checked against simulated seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/util/time_from_event_helper.h"
#include "game/data/game_data.h"
#include "game/data/minute_booster_data.h"
#include "game/features/weekly/weekly_challenge_action_implement.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/features/weekly/weekly_check_points.h"
#include "game/features/weekly/weekly_collect_ui.h"
#include "game/features/weekly/weekly_data.h"
#include "game/features/weekly/weekly_events.h"
#include "game/features/weekly/weekly_home.h"
#include "game/features/weekly/weekly_popups.h"
#include "game/features/weekly/weekly_reward.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/home/state_home.h"
#include "game/startup/weekly_startup.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/overlay_popups.h"
#include "tests/support/test_engine.h"
#include "tests/support/weekly_season.h"

namespace WeeklyChallenge {
namespace {

// Supplies a running engine, an empty progress record and a small booster table, plus a way to
// build a bare check point chain without starting a season.
class WeeklyTest : public engine::TestEngine {
  protected:
    // The base set-up runs first because the booster handler below is a component on a game object
    // and needs the engine. The table holds one timed kind and one counted kind; a test that needs
    // another kind builds its own table over this one.
    void SetUp() override {
        TestEngine::SetUp();
        WeeklyProgressManager::Drop();
        auto* table = engine::GameObject::Create("BoosterDataHandler")->AddComponent<BoosterDataHandler>();
        BoosterDataTable t;
        t.boosters.push_back({"lightningMinute", "lm", "Minute", "lightningMinute", {"Booster_Lightning"}});
        t.boosters.push_back({"magnet", "m", "Normal", "magnet", {"Booster_Magnet"}});
        table->Build(t);
    }
    // Undoes the set-up in reverse: the progress record goes while the engine still exists, then
    // the engine itself.
    void TearDown() override {
        WeeklyProgressManager::Drop();
        TestEngine::TearDown();
    }
    // Builds a chain with one check point per entry of missions, the entry being the amount to
    // reach. The rows all carry 0 in their first field, yet the tests read back Index 0, 1 and 2,
    // so Index follows the position in the list. Each call rewrites rows_, so finish with one
    // chain before asking for the next.
    CheckPointManager* Chain(const std::vector<int>& missions) {
        rows_.clear();
        for (int m : missions) rows_.push_back({0, m, 10, "c"});
        auto* chain = engine::GameObject::Create("Chain")->AddComponent<CheckPointManager>();
        chain->InitData(&rows_);
        return chain;
    }
    // InitData is given this vector's address, so the rows live in the fixture and not in a local
    // of Chain, where they would be gone on return.
    std::vector<CheckPointData> rows_;
};

// Checks the names registered as timed and the way an amount is written. The coin pair pins the
// cut between the two count styles: 8 is written "x8" and 9 is written "9". A timed kind gets a
// minute suffix, and an unknown kind gives a word in place of a number.
TEST_F(WeeklyTest, RewardTableRegistersTheTimedKindsAndWritesQuantities) {
    const std::vector<std::string> timed = MinuteBoosterData::GetMinuteBoosterNames();
    EXPECT_EQ(timed, (std::vector<std::string>{"lightningMinute", "doubleCollectMinute", "unlimitedHeart"}));
    struct Case {
        const char* kind;
        int quantity;
        const char* text;
    } cases[] = {{"coin", 8, "x8"}, {"coin", 9, "9"}, {"lightningMinute", 60, "60m"}, {"nothing", 3, "Unavailable"}};
    for (const Case& c : cases) EXPECT_EQ(WeeklyReward(c.kind, c.quantity).GetQuantityStringFormat(), c.text) << c.kind;
    // A timed grant lands now that the name is registered (it was dropped as unknown before).
    BoosterDataHandler::instance()->ClaimReward(WeeklyReward("lightningMinute", 15));
    // The reading is below the 15 just granted because it counts whole minutes left, and the last
    // one is already under way.
    EXPECT_EQ(MinuteBoosterData::GetBoosterMinuteRemainingTime("lightningMinute"), 14);
}

// The targets are 5, 10 and 20. Adding 3 and then 15 gives 18 in all: 5 fill the first check
// point, 10 the second, and the remaining 3 land in the third.
TEST_F(WeeklyTest, ProgressOverflowsIntoTheNextCheckPointsAndThePointerSkipsFullOnes) {
    CheckPointManager* chain = Chain({5, 10, 20});
    chain->IncreaseProgress(3);
    chain->IncreaseProgress(15);
    auto& points = chain->CheckPoints();
    EXPECT_TRUE(points[0].IsFull() && points[0].ReadyToBeClaimed);
    EXPECT_TRUE(points[1].IsFull() && points[1].ReadyToBeClaimed);
    EXPECT_EQ(points[2].CurrentValue(), 3);
    EXPECT_EQ(chain->CurrentCheckPoint()->Index, 0) << "moved only by UpdateCurrentCheckPoint";
    // Adding progress leaves the pointer on the first check point, and this call moves it past the
    // full ones. A caller that adds progress and reads the current check point without it still
    // sees the old one.
    chain->UpdateCurrentCheckPoint();
    EXPECT_EQ(chain->CurrentCheckPoint()->Index, 2);
    chain->IncreaseProgress(100);  // past the end: dropped
    chain->UpdateCurrentCheckPoint();
    // With the chain finished there is no current check point, so code that reads it must expect
    // null. The third stood at 3 of 20, took 17 of the 100, and the other 83 went nowhere.
    EXPECT_EQ(chain->CurrentCheckPoint(), nullptr);
    EXPECT_TRUE(chain->IsCompleteAll());
}

// Restores a chain from three kinds of record. SetCheckPointsData takes the current index if
// known, the progress inside that check point, whether the reward before it was claimed, and the
// status list if there is one. A status holds the index, the ready flag and the claimed flag, in
// that order.
TEST_F(WeeklyTest, SavedProgressIsPutBackIntoTheChain) {
    using Status = std::vector<std::tuple<int, bool, bool>>;
    {  // two statuses, no index: the third becomes current and gets the count
        CheckPointManager* chain = Chain({2, 3, 10});
        // Statuses exist for rows 0 and 1, so row 2 is the first without one. It becomes the
        // current check point and receives the 4 units, leaving it at 4 of 10.
        chain->SetCheckPointsData(std::nullopt, 4, false, Status{{0, false, true}, {1, true, false}});
        EXPECT_TRUE(chain->CheckPoints()[0].RewardClaimed);
        EXPECT_TRUE(chain->CheckPoints()[1].ReadyToBeClaimed);
        ASSERT_NE(chain->CurrentCheckPoint(), nullptr);
        EXPECT_EQ(chain->CurrentCheckPoint()->Index, 2);
        EXPECT_EQ(chain->CurrentCheckPoint()->CurrentValue(), 4);
    }
    {  // a legacy record: current 2, previous reward not claimed
        CheckPointManager* chain = Chain({2, 3, 10});
        // With no status list the flags are derived from the index. Row 0 lies further back and
        // counts as claimed, while row 1, just before the current one, follows the false argument
        // and stays ready but unclaimed.
        chain->SetCheckPointsData(2, 1, false, std::nullopt);
        EXPECT_TRUE(chain->CheckPoints()[0].RewardClaimed);
        EXPECT_TRUE(chain->CheckPoints()[1].ReadyToBeClaimed && !chain->CheckPoints()[1].RewardClaimed);
        EXPECT_EQ(chain->CurrentCheckPoint()->Index, 2);
    }
    {  // damaged: an index beyond the chain leaves none current while some are open; the first not full takes it
        CheckPointManager* chain = Chain({2, 3, 10});
        // Index 7 does not exist in a chain of three. Row 0 is marked claimed and counts as full,
        // so row 1 is the first that can still take progress.
        chain->SetCheckPointsData(7, 1, true, Status{{0, false, true}});
        // The assertion must stop the test here, since the next line dereferences the pointer.
        ASSERT_NE(chain->CurrentCheckPoint(), nullptr);
        EXPECT_EQ(chain->CurrentCheckPoint()->Index, 1);
    }
}

// Writes the record, reads it back and checks what it holds in the middle of a chain and at its
// end. With targets 1, 1, 5, 5, 5 a gain of 3 fills the first two check points and leaves 1 in the
// third, hence index 2 and progress 1.
TEST_F(WeeklyTest, TheRecordKeepsStatusesUpToTheCurrentCheckPoint) {
    WeeklyProgressManager::ResetData();
    CheckPointManager* chain = Chain({1, 1, 5, 5, 5});
    chain->IncreaseProgress(3);
    chain->UpdateCurrentCheckPoint();
    WeeklyProgressManager::UpdateData(chain, 4);
    WeeklyProgressManager::SaveData();
    // Discards the record held in memory, so that the values checked below must come from the
    // stored text and not from the object that was just saved.
    WeeklyProgressManager::Drop();
    ASSERT_TRUE(WeeklyProgressManager::LoadData());
    const WeeklyProgressRecord* r = WeeklyProgressManager::Instance();
    EXPECT_EQ(r->_currentCheckPointIndex, 2);
    EXPECT_EQ(r->_currentProgress, 1);
    EXPECT_EQ(r->_currentSeason, 4);
    ASSERT_TRUE(r->_checkPointsStatus);
    // Statuses run from row 0 to the current row 2 inclusive, which makes three. The two rows
    // beyond are left out, as nothing has happened to them.
    EXPECT_EQ(r->_checkPointsStatus->size(), 3u);

    // Fills what is left of the chain. The current check point is then null, which is written as a
    // JSON null and not as an index past the end, and the status list grows to all five rows.
    chain->IncreaseProgress(100);
    chain->UpdateCurrentCheckPoint();
    WeeklyProgressManager::UpdateData(chain, 4);
    WeeklyProgressManager::SaveData();
    EXPECT_NE(WeeklyProgressManager::GetSavedData().find("\"_currentCheckPointIndex\":null"), std::string::npos);
    EXPECT_EQ(WeeklyProgressManager::Instance()->_checkPointsStatus->size(), 5u);

    // Negative values are raised to zero when stored, so a reader of the temporary pair never gets
    // less than nothing from this call.
    WeeklyProgressManager::SetTempObject(-3, -1);
    EXPECT_EQ(WeeklyProgressManager::GetTempObject(), std::make_pair(0, 0));

    // An unreadable stored text is reported and kept, never overwritten by the failed read.
    engine::Prefs::SetString(WeeklyChallengePlayerPrefs::GetUserProgressDataPref(), "{broken");
    EXPECT_FALSE(WeeklyProgressManager::LoadData());
    EXPECT_EQ(WeeklyProgressManager::GetSavedData(), "{broken");
}

// Runs the validator over one good configuration and six that break a single rule each, then
// checks which later edits count as critical.
TEST_F(WeeklyTest, ConfigurationChecks) {
    const std::string good = R"([{"mission":3,"reward":50,"type":"c"}])";
    // The good row is reused in the cases that spoil the object list, and a good list is used in
    // those that spoil the row, so a false result has one cause: a zero object, an empty list, a
    // zero mission, a zero reward, an unknown reward kind or no rows.
    struct Case {
        std::string objects, rows;
        bool valid;
    } cases[] = {
        {"[1,2]", good, true},
        {"[1,0]", good, false},
        {"[]", good, false},  // no object for its seasons
        {"[1]", R"([{"mission":0,"reward":5,"type":"c"}])", false},
        {"[1]", R"([{"mission":2,"reward":0,"type":"c"}])", false},
        {"[1]", R"([{"mission":2,"reward":5,"type":"zz"}])", false},
        {"[1]", "[]", false},
    };
    for (const Case& c : cases) {
        auto config = testsupport::WeeklyConfig(engine::TimeSpan::FromDays(2), c.rows, c.objects);
        EXPECT_EQ(WeeklyDataValidator::ValidateConfig(&config), c.valid) << c.objects << " " << c.rows;
    }
    auto a = testsupport::WeeklyConfig(engine::TimeSpan::FromDays(2), good);
    auto b = a;
    // A season may be given another end or more rows without being treated as a different one, so
    // both edits are made together and must still read as not critical.
    b.endDate = "2040-01-01";
    b.Checkpoints.push_back({0, 9, 9, "c"});
    EXPECT_FALSE(WeeklyDataValidator::CheckIfHasCriticalChanges(&a, &b)) << "end date and rows are not critical";
    // The start date alone turns the same pair critical. The other two edits are still in place,
    // so the changed answer comes from this line.
    b.startDate = "2025-06-09";
    EXPECT_TRUE(WeeklyDataValidator::CheckIfHasCriticalChanges(&a, &b));
}

// The saved copy of a configuration: an unchanged offer reads as no change, a changed one is saved over it and a
// critical change is flagged; a row of the wrong kind fails the read.
TEST_F(WeeklyTest, TheSavedCopyFollowsTheOfferedConfiguration) {
    // The processor compares the offered configuration with the copy stored for slot 0 and saves
    // it in the same construction, so the order of the temporaries below matters: each one sees
    // what the one before it wrote.
    auto a = testsupport::WeeklyConfig(engine::TimeSpan::FromDays(2), R"([{"mission":3,"reward":50,"type":"c"}])");
    EXPECT_TRUE(WeeklyDataProcessor(a, 0).DataConfigChanged()) << "nothing saved yet";
    const std::string saved = engine::Prefs::GetString(WeeklyDataSaveLoader::Key(0), "");
    // The stored copy is the exact JSON text of the configuration, which lets the second processor
    // on the next line find it unchanged.
    EXPECT_EQ(saved, a.ToJson().dump());
    EXPECT_FALSE(WeeklyDataProcessor(a, 0).DataConfigChanged());
    auto b = a;
    b.Checkpoints.push_back({0, 9, 9, "c"});
    // The extra row is saved over the old copy although the change is not flagged. Saving and
    // flagging are separate outcomes, so a caller must not take false to mean that the stored text
    // is the same as before.
    const WeeklyDataProcessor more(b, 0);
    EXPECT_FALSE(more.DataConfigChanged()) << "rows are not critical";
    ASSERT_TRUE(more.Config());
    EXPECT_EQ(more.Config()->Checkpoints.size(), 2u);
    EXPECT_EQ(engine::Prefs::GetString(WeeklyDataSaveLoader::Key(0), ""), b.ToJson().dump());
    // Differs from the last saved copy in the start date, the rows being equal by now, so this is
    // the critical case on its own.
    b.startDate = "2025-06-09";
    EXPECT_TRUE(WeeklyDataProcessor(b, 0).DataConfigChanged());
    WeeklyChallengeEventConfig bad;
    // A mission must be a whole number in the JSON. The quoted "3" and the fraction 2.5 both fail
    // the read; neither is converted.
    EXPECT_FALSE(bad.FromJson(nlohmann::json::parse(R"({"Checkpoints":[{"mission":"3","reward":5,"type":"c"}]})")));
    EXPECT_FALSE(bad.FromJson(nlohmann::json::parse(R"({"Checkpoints":[{"mission":2.5,"reward":5,"type":"c"}]})")));
    EXPECT_TRUE(bad.FromJson(nlohmann::json::parse(R"({"Checkpoints":[{"mission":2,"reward":5,"type":"c"}]})")));
    // The same object went through two failed reads first. One row here shows that nothing from
    // them piled up in the list.
    EXPECT_EQ(bad.Checkpoints.size(), 1u);
}

// A failed fetch sets the season up from the cached configurations, again at each set-up; a cache written anew
// (another season's rows) is read anew, never the earlier read.
TEST_F(WeeklyTest, TheCachedConfigurationsServeEachSetUpAndAChangedCacheIsReadAnew) {
    // Starts from a working season, so that a cache exists before the fetch is made to fail.
    WeeklyChallengeManager* m = testsupport::StartWeeklySeason();
    ASSERT_TRUE(m->IsValid());
    // Two units are enough to tell kept progress from a fresh start, and they leave the first
    // check point unfilled, so it remains the current one.
    m->IncreaseProgress(2, 0, 0);
    auto* handler = WeeklyChallengeConfigDataHandler::instance();
    // An empty answer counts as a failed fetch. From here on the manager has the cached
    // configurations to work from.
    handler->FetchFrom({});
    ASSERT_EQ(WeeklyChallengeConfigDataHandler::Result(), FetchConfigResult::Fail);
    // Setting up twice shows that the cache is not used up by the first read, and that the saved
    // progress is put back each time and neither lost nor added again.
    for (int run = 0; run < 2; ++run) {
        m->HandleNewChallenge();
        ASSERT_TRUE(m->IsValid()) << run;
        EXPECT_EQ(m->checkPointManager->CurrentCheckPoint()->CurrentValue(), 2) << "progress kept, run " << run;
    }
    const std::string key = WeeklyChallengePlayerPrefs::GetCacheConfigPref();
    // The replacement differs by a mission of 9, so the target read back below tells which cache
    // the season came from.
    auto other = testsupport::WeeklyConfig(engine::TimeSpan::FromDays(3), R"([{"mission":9,"reward":50,"type":"c"}])");
    // The cache is a JSON array of configurations, so a single one must still be wrapped in an
    // array before it is written.
    engine::Prefs::SetString(key, nlohmann::json::array({other.ToJson()}).dump());
    m->HandleNewChallenge();
    ASSERT_TRUE(m->IsValid());
    EXPECT_EQ(m->checkPointManager->CurrentCheckPoint()->TargetValue(), 9) << "the new cache's rows";
    engine::Prefs::SetString(key, "not json");
    // The valid season from the run before does not survive an unreadable cache: the set-up ends
    // with no valid season and does not fall back on what was in use.
    m->HandleNewChallenge();
    EXPECT_FALSE(m->IsValid()) << "an unreadable cache sets nothing up";
}

// Moves the date a month ahead and back again to check that a finished season stays finished and
// that the later season's record is not replaced by the earlier one's.
TEST_F(WeeklyTest, AClockSetBackNeverOpensAConcludedSeasonAgainAndKeepsTheLaterProgress) {
    WeeklyChallengeManager* m = testsupport::StartWeeklySeason();
    ASSERT_TRUE(m->IsValid());
    const engine::DateTime today = RealTimeManager::_startSessionTime;
    // The session start and the elapsed-time mark are moved together, so the new date counts from
    // this moment. The season is then set up again, since the manager picks it for the date it
    // finds.
    auto setUpAt = [m](engine::DateTime at) {
        RealTimeManager::_startSessionTime = at;
        RealTimeManager::_previousElapsedTimeValue = engine::Time::realtimeSinceStartup;
        m->HandleNewChallenge();
    };
    // The first season gets 2 units and the later one gets 1, so the value read at the end tells
    // which of them was restored.
    m->IncreaseProgress(2, 0, 0);
    setUpAt(today.AddDays(30));  // a month ahead: the season ends, a later one starts empty
    ASSERT_TRUE(m->IsValid());
    // Remembered now because the set-up below leaves no valid season to ask; the stored record
    // must still carry this number.
    const int later = WeeklyProgressManager::Instance()->_currentSeason;
    m->IncreaseProgress(1, 0, 0);
    setUpAt(today);  // and back
    EXPECT_FALSE(m->IsValid()) << "the concluded season does not open again";
    ASSERT_TRUE(WeeklyProgressManager::HasSavedData());
    // Reads the record again from storage, so the check covers what was saved and not what
    // happened to be in memory.
    ASSERT_TRUE(WeeklyProgressManager::LoadData());
    EXPECT_EQ(WeeklyProgressManager::Instance()->_currentSeason, later) << "the later season's record is kept";
    setUpAt(today.AddDays(30));
    ASSERT_TRUE(m->IsValid());
    EXPECT_EQ(m->checkPointManager->CurrentCheckPoint()->CurrentValue(), 1) << "its progress is there again";
    // Even without a saved record, a season once concluded stays closed.
    WeeklyProgressManager::ClearSavedData();
    // With the record gone the season is still refused, so the mark that it has concluded is kept
    // apart from the progress record.
    setUpAt(today);
    EXPECT_FALSE(m->IsValid());
}

// Checks how the objects picked up in a level become progress, and that those of a lost level do
// not.
TEST_F(WeeklyTest, WonObjectsAreMultipliedByTheTagAndDoubleCollection) {
    // One check point of 100 leaves room for the whole gain, so the product can be read from a
    // single value without any overflow into a next row.
    WeeklyChallengeManager* m = testsupport::StartWeeklySeason(engine::TimeSpan::FromDays(3), "Props/Coin",
                                                               R"([{"mission":100,"reward":5,"type":"c"}])");
    ASSERT_TRUE(m->IsValid());
    // Switches double collection on before the level ends, as it takes part in the multiplication
    // at completion.
    MinuteBoosterData::IncreaseBoosterMinute("doubleCollectMinute", 30);
    m->IncreaseCollected(7);
    // The tag brings 2 and double collection adds 2 to it; the two are summed and do not multiply
    // each other. They give 4, and 7 objects make 28.
    m->OnCompleteLevel(2, 1);
    EXPECT_EQ(m->checkPointManager->CurrentCheckPoint()->CurrentValue(), 28) << "7 x (2 + 2)";
    // The count is emptied when it is paid into the chain, so another completion does not pay the
    // same objects twice.
    EXPECT_EQ(m->GetCollected(), 0);
    // A lost level never completes: its objects are dropped at the next start.
    m->IncreaseCollected(5);
    m->OnStartLevel();
    // The level started above has collected nothing, so completing it adds nothing. Had the 5
    // objects of the lost level been carried over, the value would have passed 28.
    m->OnCompleteLevel(0, 0);
    EXPECT_EQ(m->checkPointManager->CurrentCheckPoint()->CurrentValue(), 28);
}

// Levels are stored from zero, so the stored 11 is the level shown as 12, which has a fixed count
// of three.
TEST_F(WeeklyTest, SpawnCountIsThreeAtLevelTwelveAndKeptForARetry) {
    WeeklyChallengeManager* m = testsupport::StartWeeklySeason();
    game::GameData::ForceUpdateLevel(11);
    EXPECT_EQ(m->GetObjectCountToSpawn(), 3);
    game::GameData::ForceUpdateLevel(40);
    // At this level the count may be anything from 1 to 5, so the test keeps the first answer and
    // compares later ones with it and not with a fixed number. Five equal answers in a row would
    // be unlikely if each call chose anew.
    const int first = m->GetObjectCountToSpawn();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m->GetObjectCountToSpawn(), first) << "a retry places the same count";
}

// Follows a reward from a level's pick-ups to the coin balance. The payment belongs to the home
// animation, so the coins are compared after it has run and again after another home entry.
TEST_F(WeeklyTest, AFilledCheckPointPaysOnceThroughTheHomeAnimation) {
    WeeklyChallengeManager* m = testsupport::StartWeeklySeason();
    // The manager's scene references are filled in by hand because no home screen is built here.
    // The button's bar must also be in weeklyProgresses, the list of bars the manager refreshes.
    m->homeRewardAnimator = engine::GameObject::Create("Animator")->AddComponent<HomeRewardAnimator>();
    m->weeklyButton = engine::GameObject::Create("WeeklyButton")->AddComponent<WeeklyButton>();
    m->weeklyButton->homeWeeklyProgress = m->weeklyButton->gameObject()->AddComponent<WeeklyProgress>();
    m->weeklyProgresses = {engine::Ref<WeeklyProgress>(m->weeklyButton->homeWeeklyProgress.get())};
    // The starting balance is kept so the check works on the difference and does not depend on the
    // coins a new player has.
    const int coins = game::GameData::GetCoin();
    // The order copies a real round: home, leaving for a level, collecting, completing, home
    // again. The animation becomes pending on the last entry, once there is progress that the home
    // screen has not shown.
    m->EnterHomeScreen(true);
    m->EnterHomeScreen(false);  // a level starts
    m->IncreaseCollected(3);
    m->OnCompleteLevel(0, 0);
    m->EnterHomeScreen(true);
    ASSERT_TRUE(m->CheckIfAnimationPending());
    m->StartAnimation();
    EXPECT_TRUE(m->Animating());
    // Covers the two timed steps and the filling of the bar between them, with one second to spare
    // so the payment at the end has surely happened.
    AdvanceSeconds(HomeRewardAnimator::kStep1 + WeeklyProgress::kFillSeconds + HomeRewardAnimator::kStep2 + 1);
    EXPECT_EQ(game::GameData::GetCoin(), coins + 50);
    EXPECT_TRUE(m->checkPointManager->CheckPoints()[0].RewardClaimed);
    m->EnterHomeScreen(true);
    EXPECT_FALSE(m->CheckIfAnimationPending());
    // Waits long enough for a second run of the animation to show up in the balance, in case the
    // new home entry had started one.
    AdvanceSeconds(5);
    EXPECT_EQ(game::GameData::GetCoin(), coins + 50) << "paid once";
}

// Completes a chain of one check point. After the claim there is no current check point left, so
// the bars must take their numbers from the finished one and show it as full.
TEST_F(WeeklyTest, EveryBarShowsTheFinishedChainOnceItsLastRewardIsClaimed) {
    WeeklyChallengeManager* m = testsupport::StartWeeklySeason(engine::TimeSpan::FromDays(3), "Props/Coin",
                                                               R"([{"mission":3,"reward":50,"type":"c"}])");
    m->homeRewardAnimator = engine::GameObject::Create("Animator")->AddComponent<HomeRewardAnimator>();
    m->weeklyButton = engine::GameObject::Create("WeeklyButton")->AddComponent<WeeklyButton>();
    m->weeklyButton->homeWeeklyProgress = m->weeklyButton->gameObject()->AddComponent<WeeklyProgress>();
    // The popup's bar, which no animation fills.
    auto* popupBar = engine::GameObject::Create("PopupBar")->AddComponent<WeeklyProgress>();
    // This bar gets a text and a fill image so its drawn result can be checked; the button's bar
    // has neither, and for it the shown values are compared.
    popupBar->numericalProgress = engine::GameObject::Create("Count")->AddComponent<engine::Text>();
    popupBar->foreProgressBarImg = engine::GameObject::Create("Fill")->AddComponent<engine::Image>();
    m->weeklyProgresses = {engine::Ref<WeeklyProgress>(m->weeklyButton->homeWeeklyProgress.get()),
                           engine::Ref<WeeklyProgress>(popupBar)};
    m->EnterHomeScreen(true);
    m->EnterHomeScreen(false);
    // Three objects match the mission of three exactly, so the chain ends with nothing left over.
    m->IncreaseCollected(3);
    m->OnCompleteLevel(0, 0);
    m->EnterHomeScreen(true);
    m->StartAnimation();
    AdvanceSeconds(HomeRewardAnimator::kStep1 + WeeklyProgress::kFillSeconds + HomeRewardAnimator::kStep2 + 1);
    ASSERT_TRUE(m->checkPointManager->CheckPoints()[0].RewardClaimed);
    // One bar was filled by the animation and the other had to be refreshed apart from it, yet
    // both must agree on 3 of 3.
    for (WeeklyProgress* bar : {m->weeklyButton->homeWeeklyProgress.get(), popupBar}) {
        EXPECT_EQ(bar->Shown().Current(), 3);
        EXPECT_EQ(bar->Shown().Target(), 3);
    }
    EXPECT_EQ(popupBar->numericalProgress->text(), "3/3");
    EXPECT_FLOAT_EQ(popupBar->foreProgressBarImg->fillAmount(), 1.0f);
}

// Runs the first step of the home animation in small slices of time and samples what is on screen,
// once with a doubling tag and once without, then checks that the view is ready to run again.
TEST_F(WeeklyTest, StepOneShowsTheTagDoublesTheCountAndFliesTheIconIntoTheBarOnSchedule) {
    // The screens must be registered before a layout that uses their components can be built.
    game::WeeklyStartup::RegisterScreens();
    engine::GameObject* root = game::LayoutBuilder::Build("Layouts/WeeklyHomeRewardAnimator");
    ASSERT_NE(root, nullptr);
    auto* anim = root->GetComponent<HomeRewardAnimator>();
    ASSERT_TRUE(anim && anim->objectIconRect && anim->objectCount && anim->x2TagRect);
    // Stands in for the object icon inside the bar. It is placed well away from the flying icon,
    // so the distance between them has to shrink for the checks below to pass.
    engine::GameObject* target = engine::GameObject::Create("Target", root->transform());
    target->AddComponent<engine::RectTransform>()->SetAnchoredPosition({-300, -700});
    anim->refObjectIcon = target->AddComponent<engine::Image>();
    // The view records its resting position when it starts, which takes a moment of engine time.
    // Read before that, the position could not be compared with the one restored later.
    AdvanceSeconds(0.05f);  // started: the icon's home position is recorded
    const engine::Vector2 home = anim->objectIconRect->anchoredPosition();

    // With multiplier 2 the count of 3 ends as 6, the tag is shown and the step takes 3.45 s. With
    // multiplier 1 the tag part is skipped, the count stays 3 and the step ends at 2.2 s. The tag
    // number picks which of the two tag texts is enabled.
    struct Case {
        int multiplier, tag;
        float seconds;
        const char* shownCount;
        bool firstTagText, secondTagText;
    } cases[] = {{2, 1, 3.45f, "6", false, true}, {1, 0, 2.2f, "3", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        // The starting values make a missing event fail: -1 is no valid finishing time, 1e9 is no
        // near distance, and a scale of 1 means no bounce was seen.
        float doneAt = -1, elapsed = 0, nearest = 1e9f, targetScale = 1;
        // Measured in world positions, because the anchored positions of two transforms compare
        // only when they share a parent and anchors.
        auto distance = [&] {
            const engine::Vector3 d = anim->objectIconRect->position() - target->transform()->position();
            return std::sqrt(d.x * d.x + d.y * d.y);
        };
        const float start = distance();
        std::string countSeen;
        bool tagShown = false;
        // The callback fires inside AdvanceSeconds, before elapsed is raised for that slice, so
        // the noted time can be up to 0.02 s early. The tolerance of 0.05 s below covers it.
        auto onDone = [&](int step) {
            if (step == 1) doneAt = elapsed;
        };
        const engine::EventToken token = HomeRewardAnimator::OnDoneAnimationChannel().Subscribe(onDone);
        // The data has to be set before playing. It also marks the collected count as increased, a
        // flag that must be cleared again when the step is over.
        anim->InitData(3, c.multiplier, 0, c.tag);
        EXPECT_TRUE(anim->ObjectCollectIncreased());
        anim->PlayAnimation(HomeRewardAnimator::StepShowObjectCollected);
        while (elapsed < c.seconds + 0.3f) {  // the landing bounce ends after the step
            AdvanceSeconds(0.02f);
            elapsed += 0.02f;
            // The tag is visible for part of the step, so its texts are checked in the slices
            // where it is up, and tagShown records that there was at least one.
            if (anim->x2TagRect->gameObject()->activeSelf()) {
                tagShown = true;
                EXPECT_EQ(anim->x2TagValueTMP->text(), "x2");
                EXPECT_EQ(anim->x2TagValueTMP->enabled(), c.firstTagText);
                EXPECT_EQ(anim->x2TagValueTMP_2->enabled(), c.secondTagText);
            }
            // Keeps the last text that was not empty. A count that goes from 3 to 6 is therefore
            // read as 6, even if the label is cleared at the end.
            if (!anim->objectCount->text().empty()) countSeen = anim->objectCount->text();
            // Sampled while the icon is visible, because it is hidden and put back at its resting
            // place once it has landed.
            if (anim->objectIconRect->gameObject()->activeSelf()) nearest = std::min(nearest, distance());
            targetScale = std::max(targetScale, target->transform()->localScale().x);
        }
        // The callback refers to locals of this loop pass, so it must be removed before they go
        // out of scope.
        HomeRewardAnimator::OnDoneAnimationChannel().Unsubscribe(token);
        EXPECT_NEAR(doneAt, c.seconds, 0.05f);
        EXPECT_EQ(tagShown, c.multiplier >= 2);
        EXPECT_EQ(countSeen, c.shownCount);
        // The closest sample must be within a fifth of the starting distance; an exact zero would
        // depend on a slice falling right on the landing.
        EXPECT_LT(nearest, start * 0.2f) << "the icon flew to the bar's object icon";
        EXPECT_GT(targetScale, 1.1f) << "the bar's icon bounced as it landed";
        EXPECT_FALSE(anim->objectIconRect->gameObject()->activeSelf());
        EXPECT_EQ(anim->objectIconRect->anchoredPosition().x, home.x) << "put back for the next run";
        EXPECT_FALSE(anim->ObjectCollectIncreased());
        EXPECT_FALSE(anim->IsAnimating());
    }
}

// Checks the warning that tells a player which objects a lost level would cost: it takes no space
// without a season, follows the count during one, and empties when the level is completed.
TEST_F(WeeklyTest, TheWillLoseWarningShowsTheLevelsObjectsOnlyDuringASeason) {
    game::WeeklyStartup::RegisterScreens();
    // The icon and the amount are created before the warning component, which finds its parts by
    // itself, as the test never assigns them.
    auto build = [] {
        engine::GameObject* row = engine::GameObject::Create("Warning");
        row->AddComponent<engine::RectTransform>();
        row->AddComponent<engine::LayoutElement>();
        engine::GameObject::Create("Icon", row->transform())->AddComponent<engine::Image>();
        engine::GameObject::Create("Amount", row->transform())->AddComponent<engine::Text>();
        return row->AddComponent<WillLoseObjectWarning>();
    };
    using Hooks = WeeklyChallengeActionImplement;
    WillLoseObjectWarning* outside = build();
    // Raising the event directly shows that a count alone does not open the warning; a running
    // season is needed as well.
    Hooks::NotifyWillLoseObject().Raise(2);
    EXPECT_TRUE(outside->layoutElement->ignoreLayout) << "no season: takes no room";
    EXPECT_FALSE(outside->amount->gameObject()->activeSelf());
    // Removed at once, so the warning built below is the one left to react to the season's events.
    engine::DestroyImmediate(outside->gameObject());

    WeeklyChallengeManager* m = testsupport::StartWeeklySeason();
    // Collected before the warning exists, so the warning cannot have heard the event and has to
    // ask for the present count when it is built.
    m->IncreaseCollected(2);
    WillLoseObjectWarning* warning = build();  // a popup built mid-level reads the count so far
    EXPECT_FALSE(warning->layoutElement->ignoreLayout);
    EXPECT_EQ(warning->amount->text(), "2");
    EXPECT_TRUE(warning->icon->enabled());
    // This one arrives while the warning is listening: 2 becomes 3 without the popup being
    // rebuilt.
    m->IncreaseCollected(1);
    EXPECT_EQ(warning->amount->text(), "3");
    m->OnCompleteLevel(0, 0);  // carried home: nothing left to lose
    EXPECT_TRUE(warning->layoutElement->ignoreLayout);
    EXPECT_FALSE(warning->icon->enabled());
    EXPECT_FALSE(warning->amount->gameObject()->activeSelf());
}

// Follows the light through its phases by sampling, so the test needs no exact switching times,
// and then checks that its tween dies with the object.
TEST_F(WeeklyTest, TheFlashingLightBlinksThroughItsThreePhasesAndStopsWhenDestroyed) {
    engine::GameObject* go = engine::GameObject::Create("Light");
    engine::Image* image = go->AddComponent<engine::Image>();
    auto* light = go->AddComponent<FlashingLight>();
    // Slightly longer than the 0.5 s fade, so the fade has finished and the image is close to
    // clear whatever the frame length.
    AdvanceSeconds(0.52f);
    EXPECT_EQ(light->Phase(), 0);
    EXPECT_LT(image->color.a, 0.05f) << "faded out over 0.5 s";
    std::vector<int> phases{0};
    // The phases last at most 20.4 s together, and 220 slices of 0.1 s give 22 s, so a full round
    // fits. The loop stops early once the fourth entry, the return to phase 0, has been noted.
    for (int i = 0; i < 220 && phases.size() < 4; ++i) {  // each phase lasts at most 6 s, 12 s and 2.4 s
        AdvanceSeconds(0.1f);
        if (light->Phase() != phases.back()) phases.push_back(light->Phase());
    }
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 0})) << "the third phase starts the first again";
    engine::DestroyImmediate(go);
    EXPECT_FALSE(engine::Tweens::IsTweening(image));
}

// Takes the offer button through its states: locked below the unlock level, dressed and open at
// it, without its effect when hidden, and hidden altogether when no season runs.
TEST_F(WeeklyTest, TheOfferButtonIsLockedWithItsLevelUntilTwentyFiveThenWearsTheSeasonsLook) {
    game::WeeklyStartup::RegisterScreens();
    // The manager refreshes the home button against a home state, so one is created and marked as
    // the screen in front.
    engine::GameObject::Create("Home")->AddComponent<game::StateHome>()->isHome = true;
    WeeklyChallengeManager* m = testsupport::StartWeeklySeason();
    // The sprites are written into every theme, so the expected look holds whichever object the
    // season has chosen.
    for (ThemeData& t : m->weeklyDataHolder) {
        t.OfferButtonSprite = "Icon_Gift";
        t.OfferButtonBackground = "Icon_Coin";
        t.OfferButtonTimeBackground = "Icon_Star";
    }
    engine::GameObject* go = game::LayoutBuilder::Build("Layouts/WeeklyOfferButton");
    ASSERT_NE(go, nullptr);
    auto* offer = go->GetComponent<WeeklyOfferButton>();
    ASSERT_TRUE(offer && offer->button && offer->textLvlUnlock && offer->lockOverlay && offer->textTimeLeft);
    m->weeklyOfferButton = offer;

    // The stored level is one less than the shown one. Stored 20 is shown as 21, below 25, so the
    // button is visible but locked and names the level it needs.
    game::GameData::ForceUpdateLevel(20);  // shown level 21
    m->UpdateHomeUI(true);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(offer->lockOverlay->activeSelf());
    EXPECT_FALSE(offer->button->IsInteractable());
    EXPECT_TRUE(offer->textLvlUnlock->gameObject()->activeSelf());
    EXPECT_EQ(offer->textLvlUnlock->text(), "Lvl 25");
    EXPECT_EQ(offer->Effect(), nullptr);

    // Stored 24 is the first value that unlocks, since it is shown as level 25.
    game::GameData::ForceUpdateLevel(24);  // shown level 25
    m->UpdateHomeUI(true);
    m->UpdateHomeUI(true);  // again: still one effect
    EXPECT_FALSE(offer->lockOverlay->activeSelf());
    EXPECT_TRUE(offer->button->IsInteractable());
    EXPECT_FALSE(offer->textLvlUnlock->gameObject()->activeSelf());
    // Looks for the day letter and not for a full text, because the remaining time depends on the
    // moment the label is written.
    EXPECT_NE(offer->textTimeLeft->text().find('d'), std::string::npos) << offer->textTimeLeft->text();
    EXPECT_EQ(offer->itemIcon->sprite, game::SpriteManager::GetUICommon("Icon_Gift"));
    ASSERT_NE(offer->Effect(), nullptr);
    int effects = 0;
    // Counts the active children that carry a flashing light. Inactive ones are passed over, so an
    // effect kept hidden inside the layout is not mistaken for a second copy.
    for (int i = 0; i < go->transform()->childCount(); ++i)
        if (go->transform()->GetChild(i)->gameObject()->activeSelf() &&
            go->transform()->GetChild(i)->gameObject()->GetComponent<FlashingLight>())
            ++effects;
    EXPECT_EQ(effects, 1);
    go->SetActive(false);
    EXPECT_EQ(offer->Effect(), nullptr) << "the effect goes with the button";

    testsupport::StopWeeklySeason(m);
    // Made active again on purpose: the button was switched off above, so without this line the
    // last check would pass even if the refresh did nothing.
    go->SetActive(true);
    m->UpdateHomeUI(true);
    EXPECT_FALSE(go->activeSelf()) << "no season: hidden";
}

// A theme may name a layout for the button's effect. When the name builds something, that is used;
// when the layout does not exist or the name is empty, the button falls back on its own effect.
TEST_F(WeeklyTest, TheOfferButtonWearsTheSeasonsEffectOrItsOwnWhenTheSeasonsBuildsNothing) {
    game::WeeklyStartup::RegisterScreens();
    engine::GameObject::Create("Home")->AddComponent<game::StateHome>()->isHome = true;
    WeeklyChallengeManager* m = testsupport::StartWeeklySeason();
    game::GameData::ForceUpdateLevel(24);
    struct Case {
        const char* layout;
        const char* effect;
    };
    // The name tells the source: the clone of the theme's layout carries that layout's name, and
    // the clone of the button's own effect is called Effect.
    for (const Case& c : {Case{"Layouts/WeeklyOfferButtonEffect", "WeeklyOfferButtonEffect(Clone)"},
                          Case{"Layouts/NoSuchEffect", "Effect(Clone)"}, Case{"", "Effect(Clone)"}}) {
        SCOPED_TRACE(c.layout);
        for (ThemeData& t : m->weeklyDataHolder) {
            t.OfferButtonSprite = "Icon_Gift";
            t.OfferButtonBackground = "Icon_Coin";
            t.OfferButtonTimeBackground = "Icon_Star";
            t.WeeklyOfferButtonEffect = c.layout;
        }
        // A new button is built for each case, so the effect made for the previous case cannot be
        // kept and pass for the new one.
        engine::GameObject* go = game::LayoutBuilder::Build("Layouts/WeeklyOfferButton");
        ASSERT_NE(go, nullptr);
        m->weeklyOfferButton = go->GetComponent<WeeklyOfferButton>();
        m->UpdateHomeUI(true);
        ASSERT_NE(m->weeklyOfferButton->Effect(), nullptr);
        EXPECT_EQ(m->weeklyOfferButton->Effect()->name, c.effect);
        EXPECT_TRUE(m->weeklyOfferButton->Effect()->activeSelf());
        engine::Destroy(go);
        // Destroy takes effect as the engine moves on, so one step clears the old button away
        // before the next is built.
        Step(1);
    }
}

// The offer popup gets its countdown and icon from a view built out of the theme's layout. The
// view must be made at an opening, kept while the popup is open, and released on closing along
// with the pointers into it.
TEST_F(WeeklyTest, TheOfferPopupTakesItsCountdownAndIconFromTheSeasonsViewAndRemakesItEachOpening) {
    game::WeeklyStartup::RegisterScreens();
    WeeklyChallengeManager* m = testsupport::StartWeeklySeason();
    for (ThemeData& t : m->weeklyDataHolder) {
        t.OfferButtonSprite = "Icon_Gift";
        // One known view and colour in every theme, so the result does not depend on the object
        // the season picked.
        t.WeeklyOfferUI = "Layouts/WeeklyOfferView_Sweet";
        t.WeeklyOfferCloseButtonColor = "#123456";
    }
    engine::GameObject* go = game::LayoutBuilder::Build("Layouts/StateWeeklyOffer");
    ASSERT_NE(go, nullptr);
    auto* offer = go->GetComponent<StateWeeklyOffer>();
    ASSERT_TRUE(offer && offer->moveablePanel && offer->offerButton && offer->closeButton);
    m->popupWeeklyOffer = offer;
    engine::Transform* panel = offer->moveablePanel.get();
    // Counts the views inside the panel itself. Checking the popup's pointer alone would miss an
    // older view left behind in the panel.
    auto views = [panel] {
        int n = 0;
        for (int i = 0; i < panel->childCount(); ++i)
            if (panel->GetChild(i)->gameObject()->GetComponent<WeeklyOfferComponentLinkup>()) ++n;
        return n;
    };

    // The second opening shows that closing really cleaned up: a leftover view would raise the
    // count to two.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(m->OnOpenPopupWeeklyOffer(nullptr));
        engine::GameObject* view = offer->OfferUI();
        ASSERT_NE(view, nullptr);
        auto* link = view->GetComponent<WeeklyOfferComponentLinkup>();
        ASSERT_TRUE(link && link->TextTimeLeft && link->ItemIcon);
        // The popup must point at the text of the present view, since it writes the countdown
        // through this pointer and the text is made anew with each view.
        EXPECT_EQ(offer->_textTimeLeft.get(), link->TextTimeLeft.get());
        EXPECT_NE(link->TextTimeLeft->text().find('d'), std::string::npos) << link->TextTimeLeft->text();
        EXPECT_EQ(link->ItemIcon->sprite, game::SpriteManager::GetUICommon("Icon_Gift"));
        EXPECT_EQ(views(), 1);
        // Later siblings are drawn over earlier ones, so the buy button has to be last after the
        // view has been added, or the view would cover it.
        EXPECT_EQ(panel->GetChild(panel->childCount() - 1), offer->offerButton->transform()) << "buy drawn on top";
        // The blue part of #123456 is 0x56, or 86, and 86 / 255 is about 0.337. The colours are
        // held as fractions of one.
        EXPECT_NEAR(offer->closeButton->color.b, 0x56 / 255.0f, 1e-3f);
        // Opened again while shown: the view is kept, not doubled.
        m->OnOpenPopupWeeklyOffer(nullptr);
        EXPECT_EQ(offer->OfferUI(), view);

        offer->OnCloseClicked();
        // One step lets the destruction take place. After it the popup must hold neither the view
        // nor its text, because both are gone.
        Step();
        EXPECT_EQ(offer->OfferUI(), nullptr);
        EXPECT_EQ(offer->_textTimeLeft.get(), nullptr);
        EXPECT_EQ(views(), 0);
        // Gives the closing movement time to end before the popup is opened again.
        AdvanceSeconds(1);
    }

    // A theme without a view: the popup opens without a countdown.
    for (ThemeData& t : m->weeklyDataHolder) t.WeeklyOfferUI.clear();
    ASSERT_TRUE(m->OnOpenPopupWeeklyOffer(nullptr));
    // The old view must not come back when the theme names none, and the countdown pointer must
    // stay null, so code that writes the countdown has to check it.
    EXPECT_EQ(offer->OfferUI(), nullptr);
    EXPECT_EQ(offer->_textTimeLeft.get(), nullptr);
}

// Both texts of the unavailable face share one label with a size of 40, which may shrink its text
// to fit. The test limits how far it may shrink.
TEST_F(WeeklyTest, TheUnavailableFacesTextsFitTheButtonAtSizeFortyOrBelow) {
    game::WeeklyStartup::RegisterScreens();
    engine::GameObject* go = game::LayoutBuilder::Build("Layouts/WeeklyHomeButton");
    ASSERT_NE(go, nullptr);
    auto* button = go->GetComponent<WeeklyButton>();
    ASSERT_TRUE(button && button->levelUnlockText);
    // Three short lines test the height of the button, and the long sentence below tests its
    // width.
    button->completedJourneyText = "Done!\nNext in\n05h07m";
    button->needUnlockAtLevelText = "Unlocks at level {lvl}";
    for (auto face : {WeeklyButton::BtnText::CompletedJourney, WeeklyButton::BtnText::StartLevel}) {
        button->ShowUnavailableUI(face);
        engine::Text* text = button->levelUnlockText.get();
        EXPECT_EQ(text->fontSize(), 40);
        EXPECT_LE(text->fontSizeUsed(), 40);
        // The short lines must fit at the full 40 without shrinking, while the long sentence may
        // go down to 30. Below that the fit would pass but the text would be too small.
        EXPECT_GE(text->fontSizeUsed(), face == WeeklyButton::BtnText::CompletedJourney ? 40 : 30)
            << text->text() << ": readable on the small home button";
        const engine::Rect r = text->rectTransform()->rect();
        // Half a unit is allowed for rounding in the text layout.
        EXPECT_LE(text->layout().width, r.width + 0.5f) << text->text();
        EXPECT_LE(text->layout().height, r.height + 0.5f) << text->text();
    }
}

// Goes through the theme list the game ships and builds the offer view of each one, so a theme
// with a missing layout or an unlinked countdown fails here under its own title.
TEST_F(WeeklyTest, EveryShippedSeasonHasAnOfferViewWithItsCountdownAndIcon) {
    game::WeeklyStartup::RegisterScreens();
    auto list = engine::Resources::Load<ThemeList>(WeeklyChallengeManager::kThemesAsset);
    ASSERT_TRUE(list && !list->themes.empty());
    for (const ThemeData& t : list->themes) {
        SCOPED_TRACE(t.WeeklyChallengeTitle);
        engine::GameObject* view = game::LayoutBuilder::Build(t.WeeklyOfferUI);
        ASSERT_NE(view, nullptr);
        auto* link = view->GetComponent<WeeklyOfferComponentLinkup>();
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->TextTimeLeft && link->ItemIcon);
        engine::Color c;
        // Tests that the colour text can be parsed; the parsed value itself is not compared.
        EXPECT_TRUE(engine::Color::TryParseHtml(t.WeeklyOfferCloseButtonColor, c));
    }
}

// Dresses the play button for the season, takes the dress off again, and ends the season.
// Resetting hides the effect but keeps it, while the end of the challenge removes it.
TEST_F(WeeklyTest, ThePlayButtonWearsTheSeasonUntilResetAndTheSeasonsEndRemovesItsEffect) {
    // The button listens for the end of the challenge on this manager, so it has to exist before
    // the button component is added.
    auto* queue = engine::GameObject::Create("Queue")->AddComponent<WeeklyDateTimeEventManager>();
    engine::GameObject* play = engine::GameObject::Create("Play");
    engine::Image* image = play->AddComponent<engine::Image>();
    play->AddComponent<engine::Button>();
    engine::GameObject::Create("Text", play->transform());
    auto* dress = play->AddComponent<WeeklyPlayButton>();
    engine::GameObject* effect = engine::GameObject::Create("Effect");
    // The template is inactive, so an active effect on the button shows that the copy was switched
    // on and not merely cloned.
    effect->SetActive(false);
    const engine::SpritePtr sprite = game::SpriteManager::GetUICommon("Icon_Star");

    // The second call stands for a refresh with the same look. It must reuse the effect that is
    // already there.
    dress->ChangeToEventUI(sprite, effect);
    dress->ChangeToEventUI(sprite, effect);
    EXPECT_EQ(image->overrideSprite, sprite);
    ASSERT_NE(dress->Effect(), nullptr);
    // The children are the text created above and one effect. The effect has to be the first of
    // them, since earlier siblings are drawn first and the text must stay readable over it.
    EXPECT_EQ(play->transform()->childCount(), 2) << "one effect";
    EXPECT_EQ(play->transform()->GetChild(0)->gameObject(), dress->Effect()) << "drawn behind the button's text";
    EXPECT_TRUE(dress->Effect()->activeSelf());

    dress->ResetToNormalUI();
    // Asking for the effect after the reset must not bring it back. The season's dress is a
    // condition for showing it, whatever the caller requests.
    dress->TogglePlayButtonEffect(true);
    // Clearing the override brings the image's own sprite back, which was never replaced.
    EXPECT_EQ(image->overrideSprite, nullptr);
    EXPECT_FALSE(dress->Effect()->activeSelf()) << "no effect without the season's dress";

    queue->onEndChallenge.Raise();
    AdvanceSeconds(0.1f);
    EXPECT_EQ(dress->Effect(), nullptr);
}

TEST_F(WeeklyTest, TheButtonFlipsItsFacesAfterADelayAndTheFirstStateSnaps) {
    engine::GameObject* root = engine::GameObject::Create("WeeklyButton");
    root->AddComponent<engine::Image>();
    root->AddComponent<engine::Button>();
    // The faces, the time box and the blur are created under these names before the button
    // component, which looks up its own parts; the test assigns none of them.
    engine::GameObject* available = engine::GameObject::Create("Available", root->transform());
    engine::GameObject* time = engine::GameObject::Create("Time", available->transform());
    engine::GameObject::Create("Text", time->transform())->AddComponent<engine::Text>();
    engine::GameObject* unavailable = engine::GameObject::Create("Unavailable", root->transform());
    engine::GameObject::Create("Text", unavailable->transform())->AddComponent<engine::Text>();
    engine::Image* blur = engine::GameObject::Create("Blur", root->transform())->AddComponent<engine::Image>();
    auto* button = root->AddComponent<WeeklyButton>();
    // The flip squeezes a face vertically, so the y scale tells how far it has come: 0 is folded
    // away and 1 is fully shown.
    auto height = [](engine::GameObject* face) { return face->transform()->localScale().y; };

    button->ShowUnavailableUI(WeeklyButton::BtnText::StartLevel);
    EXPECT_TRUE(unavailable->activeSelf());
    EXPECT_FLOAT_EQ(height(unavailable), 1) << "the first state shown snaps into place";
    EXPECT_FALSE(available->activeSelf());
    EXPECT_FALSE(button->IsAvailable());

    // The state changes at once and the picture follows. IsAvailable is already true while the new
    // face is active at height 0 and the old one is still in full view.
    button->ShowAvailableUI();
    EXPECT_TRUE(button->IsAvailable());
    EXPECT_TRUE(available->activeSelf());
    EXPECT_FLOAT_EQ(height(available), 0);
    EXPECT_FLOAT_EQ(blur->color.a, 0.8f);
    AdvanceSeconds(0.45f);
    EXPECT_FLOAT_EQ(height(unavailable), 1) << "the flip waits 0.5 s";
    // That makes 0.85 s in all, just past the 0.8 s at which the old face has shrunk and is
    // hidden.
    AdvanceSeconds(0.4f);
    EXPECT_FALSE(unavailable->activeSelf()) << "shrunk over 0.3 s, then hidden";
    AdvanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(height(available), 1);
    AdvanceSeconds(1);
    EXPECT_NEAR(blur->color.a, 0, 1e-4f) << "the flash ends clear";

    // Repeating the state the button is in must not start a flip, or each refresh of the home
    // screen would make it turn.
    button->ShowAvailableUI();  // already available: nothing flips
    AdvanceSeconds(1.5f);
    EXPECT_TRUE(available->activeSelf());
    EXPECT_FLOAT_EQ(height(available), 1);

    button->ShowUnavailableUI(WeeklyButton::BtnText::EndTime);
    EXPECT_FLOAT_EQ(height(unavailable), 0);
    // Again past the 0.8 mark, this time for the flip the other way.
    AdvanceSeconds(0.9f);
    EXPECT_FALSE(available->activeSelf());
    // The time box must be hidden on its own too, as the season's time is over.
    EXPECT_FALSE(time->activeSelf());
    AdvanceSeconds(0.4f);
    EXPECT_FLOAT_EQ(height(unavailable), 1);
}

// Drives the ribbon through its events: a reward without running time leaves it hidden, a reward
// with time shows it, running out hides it, and a disabled ribbon no longer listens.
TEST_F(WeeklyTest, TheDoubleCollectionRibbonShowsOnARewardWhileTheTimeRunsAndHidesWhenItEnds) {
    // Sets up the minute data for the double collection kind alone, the one the ribbon asks about.
    MinuteBoosterData::Init({BoosterName::RewardTypeDoubleCollect});
    engine::GameObject* ribbon = engine::GameObject::Create("DoubleCollect");
    engine::GameObject* back = engine::GameObject::Create("Back", ribbon->transform());
    engine::GameObject* timer = engine::GameObject::Create("Timer", ribbon->transform());
    engine::Text* text = engine::GameObject::Create("Text", timer->transform())->AddComponent<engine::Text>();
    auto* dc = ribbon->AddComponent<DoubleCollect>();
    EXPECT_FALSE(timer->activeSelf());

    WeeklyChallengeActionImplement::NotifyGetReward().Raise();
    EXPECT_FALSE(timer->activeSelf()) << "nothing to count down";

    MinuteBoosterData::IncreaseBoosterMinute(BoosterName::RewardTypeDoubleCollect, 1);
    // Adding the minutes does not show the ribbon by itself here; the reward event makes it look
    // at the remaining time.
    WeeklyChallengeActionImplement::NotifyGetReward().Raise();
    EXPECT_TRUE(timer->activeSelf());
    EXPECT_TRUE(back->activeSelf());
    // The countdown text is written while the engine runs, so a step is needed before it can be
    // read.
    Step();
    EXPECT_FALSE(text->text().empty());

    // One minute was granted, so 61 seconds are just enough to run it out. The step after it lets
    // the ribbon notice.
    engine::Clock::Advance(61);
    Step();
    EXPECT_FALSE(timer->activeSelf());
    EXPECT_FALSE(back->activeSelf());
    ribbon->SetActive(false);  // unsubscribed while hidden
    // Time is running again and the event is raised, so the ribbon would show if it were still
    // subscribed.
    MinuteBoosterData::IncreaseBoosterMinute(BoosterName::RewardTypeDoubleCollect, 1);
    WeeklyChallengeActionImplement::NotifyGetReward().Raise();
    EXPECT_FALSE(timer->activeSelf());
    (void)dc;
}

// From two days on the text gives whole days; below that it gives hours and minutes with the day
// left out. 29 h 07 min is one day and 5 hours and reads "05h07m", and 51 h is two days and 3
// hours and reads "2 Days".
TEST_F(WeeklyTest, TimeToTheNextSeasonDropsTheDayBelowTwoDays) {
    // The extra 30 seconds in each case keep the reading inside the intended minute, even if a
    // little time passes between starting the season and asking.
    struct Case {
        engine::TimeSpan left;
        const char* text;
    } cases[] = {
        {engine::TimeSpan::FromHours(29) + engine::TimeSpan::FromMinutes(7) + engine::TimeSpan::FromSeconds(30),
         "05h07m"},
        {engine::TimeSpan::FromHours(23) + engine::TimeSpan::FromMinutes(59) + engine::TimeSpan::FromSeconds(30),
         "23h59m"},
        {engine::TimeSpan::FromHours(51) + engine::TimeSpan::FromSeconds(30), "2 Days"}};
    for (const Case& c : cases) {
        WeeklyChallengeManager* m = testsupport::StartWeeklySeason(c.left);
        EXPECT_EQ(m->UpdateTimeToNextSeason(), c.text);
    }
}

// Reads the theme getters in three situations: a season with its theme, a season whose object has
// no theme, and no season at all. The last two give different colours, none in one and opaque
// white in the other.
TEST_F(WeeklyTest, ThemeGettersAnswerNoneOutsideASeasonOrTheThemeListAndFixTheDescriptionsBreaks) {
    WeeklyChallengeManager* m = testsupport::StartWeeklySeason();
    ASSERT_TRUE(m->IsValid());
    // The theme is found by the index of the season's object, so the edits must go to this entry.
    // The reference is no longer valid once the list is cleared further down.
    ThemeData& t = m->weeklyDataHolder[static_cast<size_t>(m->ObjectIndex())];
    t.CloseButtonColor = "#102030";
    t.Pole = "Icon_Star";
    t.GameplayObjectIconPosition = {-6, 4};
    t.IsEventDecorate = true;
    // The doubled backslashes put a backslash and the letter n into the text, as a theme file
    // would hold them. The getter must turn each such pair into a real line break, the second as
    // well as the first.
    t.WeeklyNotificationDescription = "one\\ntwo\\nthree";
    // The middle pair of #102030 is the green part: 0x20 is 32, and 32 / 255 is about 0.125.
    EXPECT_NEAR(m->GetPopupWeeklyChallengeCloseButtonColor()->g, 0x20 / 255.0f, 1e-3f);
    EXPECT_EQ(m->GetPopupWeeklyChallengePole(), game::SpriteManager::GetUICommon("Icon_Star"));
    EXPECT_EQ(m->GetGameplayObjectIconPosition().x, -6);
    EXPECT_TRUE(m->IsSpecialDecorate());
    EXPECT_EQ(m->GetPopupWeeklyNotificationDescription(), "one\ntwo\nthree");
    EXPECT_FALSE(m->GetWeeklyButtonLevelUnlockTextColor()) << "an empty colour is none";

    // A season whose object has no theme: none, false, the zero position, no colour.
    const std::vector<ThemeData> themes = m->weeklyDataHolder;
    // An empty list leaves the object index pointing at nothing, so each getter has to test the
    // index against the size before reading. The season itself is still valid.
    m->weeklyDataHolder.clear();
    EXPECT_FALSE(m->GetWeeklyChallengeThemeColor());
    EXPECT_EQ(m->GetPopupWeeklyChallengePole(), nullptr);
    EXPECT_EQ(m->GetGameplayObjectIconPosition().x, 0);
    EXPECT_FALSE(m->IsSpecialDecorate());
    EXPECT_FALSE(m->OnOpenPopupWeeklyChallenge(nullptr));

    // No season at all: the colours are opaque white.
    m->weeklyDataHolder = themes;
    // The themes were put back first, so the white below comes from the missing season and not
    // from a missing theme.
    testsupport::StopWeeklySeason(m);
    ASSERT_TRUE(m->GetPopupWeeklyChallengeCloseButtonColor());
    EXPECT_EQ(m->GetPopupWeeklyChallengeCloseButtonColor()->a, 1);
    EXPECT_EQ(m->GetPopupWeeklyChallengeCloseButtonColor()->b, 1);
    EXPECT_EQ(m->GetPopupWeeklyChallengePole(), nullptr);
}

// Checks the shipped themes as data: pictures must be found, layouts must build and colours must
// parse. The names are plain text, so a misspelt one would otherwise show up as a blank place on
// the screen.
TEST_F(WeeklyTest, EveryShippedThemeNamesPicturesThatExistLayoutsThatBuildAndColoursThatRead) {
    game::WeeklyStartup::RegisterScreens();
    auto list = engine::Resources::Load<ThemeList>(WeeklyChallengeManager::kThemesAsset);
    ASSERT_TRUE(list && list->themes.size() >= 3);
    for (const ThemeData& t : list->themes) {
        SCOPED_TRACE(t.WeeklyChallengeTitle);
        for (const std::string* sprite : {&t.PlayButtonSprite,
                                          &t.OfferButtonSprite,
                                          &t.OfferButtonTimeBackground,
                                          &t.OfferButtonBackground,
                                          &t.ObjectIcon,
                                          &t.NotUnlockYetBorder,
                                          &t.ClockBackground,
                                          &t.NormalButton,
                                          &t.CurrentButton,
                                          &t.Background,
                                          &t.PanelBehindProgressBar,
                                          &t.ProgressBarForeground,
                                          &t.ProgressBarBackground,
                                          &t.TimeBox,
                                          &t.Pole,
                                          &t.NormalNumberBox,
                                          &t.CurrentNumberBox,
                                          &t.WeeklyOfferOfferButtonImage,
                                          &t.WeeklyNotificationTexture,
                                          &t.WillLoseObjectIcon,
                                          &t.GameplayObjectIcon}) {
            // An empty name stops the test here, so a field left blank is reported as blank and
            // not as a picture that could not be found.
            ASSERT_FALSE(sprite->empty());
            EXPECT_NE(game::SpriteManager::GetUICommon(*sprite), nullptr) << *sprite;
        }
        for (const std::string* layout :
             {&t.PlayButtonEffect, &t.Decoration, &t.WeeklyOfferUI, &t.WeeklyOfferBackgroundUI,
              &t.WeeklyOfferButtonEffect, &t.WeeklyNotificationDecoration, &t.WeeklyNotificationEffect}) {
            engine::GameObject* go = game::LayoutBuilder::Build(*layout);
            EXPECT_NE(go, nullptr) << *layout;
            // The layouts were built to see whether they can be; removing them at once keeps the
            // objects of one theme from being around while the next is tried.
            if (go) engine::DestroyImmediate(go);
        }
        engine::Color c;
        for (const std::string* colour :
             {&t.WeeklyChallengeThemeColor, &t.WeeklyChallengeTextureColor, &t.WeeklyChallengeSubBackgroundColor,
              &t.WeeklyButtonTextColor, &t.CloseButtonColor, &t.WeeklyOfferCloseButtonColor})
            EXPECT_TRUE(engine::Color::TryParseHtml(*colour, c)) << *colour;
        // These names are checked for being present and no more; nothing here loads the sounds or
        // the font material.
        EXPECT_FALSE(t.WeeklyChallengeObject.empty() || t.StartSound.empty() || t.WeeklyOfferStartSound.empty() ||
                     t.WeeklyButtonTextFontMaterial.empty() || t.WeeklyNotificationTitle.empty());
    }
}

// Starting a level sends the theme's icons and places two ways: through the action hooks, and to
// the badge shown during play. Both are set to distinct values and read back.
TEST_F(WeeklyTest, ALevelStartHandsTheHooksAndTheBadgeTheThemesGameplayIconsAndPlaces) {
    WeeklyChallengeManager* m = testsupport::StartWeeklySeason();
    ThemeData& t = m->weeklyDataHolder[static_cast<size_t>(m->ObjectIndex())];
    t.WillLoseObjectIcon = "Icon_Heart";
    t.WillLoseObjectIconPosition = {12, -3};
    t.GameplayObjectIcon = "Icon_Coin";
    t.GameplayObjectIconPosition = {-6, 4};
    engine::GameObject* badge = engine::GameObject::Create("Badge");
    auto* ui = badge->AddComponent<WeeklyCollectUI>();
    engine::GameObject* icon = engine::GameObject::Create("Icon", badge->transform());
    icon->AddComponent<engine::RectTransform>();
    // Assigned by hand, as the icon is created after the badge's component.
    ui->objIcon = icon->AddComponent<engine::Image>();
    engine::SpritePtr loseIcon;
    engine::Vector2 losePlace;
    // The subscriptions come before the level starts, because the values are sent at that moment
    // and a later listener would miss them.
    auto a =
        WeeklyChallengeActionImplement::SetWillLoseObjectIcon().Subscribe([&](engine::SpritePtr s) { loseIcon = s; });
    auto b = WeeklyChallengeActionImplement::SetWillLoseObjectPosition().Subscribe(
        [&](engine::Vector2 v) { losePlace = v; });
    m->OnStartLevel();
    // The callbacks write to locals of this test, so they are removed as soon as the values have
    // arrived.
    WeeklyChallengeActionImplement::SetWillLoseObjectIcon().Unsubscribe(a);
    WeeklyChallengeActionImplement::SetWillLoseObjectPosition().Unsubscribe(b);
    EXPECT_EQ(loseIcon, game::SpriteManager::GetUICommon("Icon_Heart"));
    EXPECT_EQ(losePlace.x, 12);
    EXPECT_EQ(losePlace.y, -3);
    EXPECT_EQ(ui->objIcon->sprite, game::SpriteManager::GetUICommon("Icon_Coin"));
    auto* rt = icon->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rt->anchoredPosition().x, -6);
    EXPECT_EQ(rt->anchoredPosition().y, 4);
}

// A reward view has three texts for the amount and shows one of them, depending on the kind. The
// icon and ribbon are moved down by five units, measured from where they started.
TEST_F(WeeklyTest, ARowsRewardShowsItsAmountInTheRightTextAndSitsFiveUnitsLowerWithoutDrifting) {
    game::WeeklyStartup::RegisterScreens();
    BoosterDataTable table;
    table.boosters.push_back({"lightningMinute", "lm", "Minute", "lightningMinute", {"Booster_Lightning"}});
    table.boosters.push_back({"doubleCollectMinute", "dc", "Minute", "doubleCollectMinute", {"Icon_Star"}});
    table.boosters.push_back({"magnet", "m", "Normal", "magnet", {"Booster_Magnet"}});
    // Replaces the fixture's table, which has no entry for double collection.
    BoosterDataHandler::I()->Build(table);
    engine::GameObject* row = game::LayoutBuilder::Build(CheckPointManager::kRowLayout);
    ASSERT_NE(row, nullptr);
    auto* ui = row->GetComponent<CheckPointUI>();
    ASSERT_TRUE(ui && ui->monoRewardIconHandler);
    MonoRewardIconHandler* r = ui->monoRewardIconHandler.get();
    ASSERT_TRUE(r->timeInfiniteAmount && r->infiniteIcon && r->clockIcon && r->ribbonBack && r->rewardIcon);
    // The vertical place is read through the rect transform, since the shift is made in anchored
    // units.
    auto y = [](engine::Component* c) {
        return dynamic_cast<engine::RectTransform*>(c->transform())->anchoredPosition().y;
    };
    // Taken before the first draw, as the layout's own places are what the shift is measured from.
    const float iconY = y(r->rewardIcon.get()), ribbonY = y(r->ribbon.get());
    auto shown = [](engine::Component* c) { return c->gameObject()->activeSelf(); };
    struct Case {
        const char* kind;
        int quantity;
        const char* text;
        int where;  // 0 count, 1 time with the tag, 2 infinite time
    } cases[] = {{"magnet", 5, "x5", 0},
                 {"coin", 12, "12", 0},
                 {"doubleCollectMinute", 30, "30m", 1},
                 {"lightningMinute", 30, "30m", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const WeeklyReward reward(c.kind, c.quantity);
        r->HandleForCheckPoint(&reward);
        // The second draw of the same reward would put the icon at -10 if the shift were taken
        // from its present place and not from its first one.
        r->HandleForCheckPoint(&reward);  // drawn again: no drift
        // Picks the text that should carry the amount; the checks after it also make sure that the
        // other two are hidden.
        engine::Text* text = c.where == 0   ? r->normalAmount.get()
                             : c.where == 1 ? r->timeAmount.get()
                                            : r->timeInfiniteAmount.get();
        EXPECT_EQ(text->text(), c.text);
        EXPECT_EQ(shown(r->normalAmount.get()), c.where == 0);
        EXPECT_EQ(shown(r->timeAmount.get()), c.where == 1);
        EXPECT_EQ(shown(r->timeInfiniteAmount.get()), c.where == 2);
        EXPECT_EQ(r->doubleTag->activeSelf(), c.where == 1);
        EXPECT_FALSE(shown(r->infiniteIcon.get()) || shown(r->clockIcon.get()));
        EXPECT_FLOAT_EQ(y(r->rewardIcon.get()), iconY - 5);
        EXPECT_FLOAT_EQ(y(r->ribbon.get()), ribbonY - 5);
    }
    // A reward view without its infinite-time parts keeps what it showed.
    r->timeInfiniteAmount = nullptr;
    const WeeklyReward coins("coin", 3);
    r->HandleForCheckPoint(&coins);
    // The amount would read "x3" if the view had been drawn. It still reads 12 from the coin case,
    // because a view with a part missing is left alone as a whole.
    EXPECT_EQ(r->normalAmount->text(), "12");
}

// Draws a single row in its different states. Init takes the row's index, then whether it is
// current, whether it stands just before the current one and whether it is done, followed by the
// reward, the two button skins, the place in the ladder and the special decoration flag.
TEST_F(WeeklyTest, ARowDrawsItsLadderPieceThemeSkinAndCurrentAura) {
    game::WeeklyStartup::RegisterScreens();
    engine::GameObject* row = game::LayoutBuilder::Build(CheckPointManager::kRowLayout);
    ASSERT_NE(row, nullptr);
    auto* ui = row->GetComponent<CheckPointUI>();
    ASSERT_TRUE(ui && ui->lowerLine && ui->upperPart && ui->lowerPart && ui->ladderCompleted && ui->aura && ui->light &&
                ui->numberBox && ui->specialDecor.size() == 2 && ui->poles.size() == 2);
    const engine::SpritePtr pole = game::SpriteManager::GetUICommon("WeeklyToy_Pole");
    const engine::SpritePtr normalBox = game::SpriteManager::GetUICommon("WeeklyToy_NumberBox");
    const engine::SpritePtr currentBox = game::SpriteManager::GetUICommon("WeeklyToy_NumberBoxCurrent");
    const engine::SpritePtr normalBtn = game::SpriteManager::GetUICommon("WeeklyToy_Button");
    const engine::SpritePtr currentBtn = game::SpriteManager::GetUICommon("WeeklyToy_ButtonCurrent");
    // The skins are handed over before Init, which chooses between the normal and the current
    // number box.
    ui->InitSkin(pole, normalBox, currentBox);
    for (auto& p : ui->poles) EXPECT_EQ(p->overrideSprite, pole);
    // The place in the ladder decides its pieces. The line leads down to the next row, so the last
    // and the sole row lack it; the upper piece closes the first row and the lower piece the last,
    // and a sole row has both.
    struct Case {
        CheckPointPosition position;
        bool line, upper, lower;
    } cases[] = {{CheckPointPosition::First, true, true, false},
                 {CheckPointPosition::Last, false, false, true},
                 {CheckPointPosition::Middle, true, false, false},
                 {CheckPointPosition::All, false, true, true}};
    const WeeklyReward reward("coin", 10);
    for (const Case& c : cases) {
        // The same row is drawn over and over, so Init must switch pieces off as well as on.
        ui->Init(1, false, false, false, reward, normalBtn, currentBtn, c.position, false);
        EXPECT_EQ(ui->lowerLine->activeSelf(), c.line) << static_cast<int>(c.position);
        EXPECT_EQ(ui->upperPart->activeSelf(), c.upper) << static_cast<int>(c.position);
        EXPECT_EQ(ui->lowerPart->activeSelf(), c.lower) << static_cast<int>(c.position);
    }
    // A locked row: the normal skin, the lock, no aura.
    EXPECT_EQ(ui->numberBox->overrideSprite, normalBox);
    EXPECT_EQ(ui->button->overrideSprite, normalBtn);
    EXPECT_TRUE(ui->lockIcon->activeSelf());
    EXPECT_FALSE(ui->aura->activeSelf());
    EXPECT_FALSE(ui->specialDecor[0]->activeSelf());
    ui->OnCheckpointHover();
    EXPECT_TRUE(engine::Tweens::IsTweening(ui->lockIcon->transform())) << "a locked row shakes its lock";

    // The current row: its skin, a pulsing aura, the special decoration.
    ui->Init(1, true, false, false, reward, normalBtn, currentBtn, CheckPointPosition::Middle, true);
    EXPECT_EQ(ui->numberBox->overrideSprite, currentBox);
    EXPECT_EQ(ui->button->overrideSprite, currentBtn);
    EXPECT_FALSE(ui->lockIcon->activeSelf());
    EXPECT_TRUE(ui->aura->activeSelf() && ui->specialDecor[1]->activeSelf());
    // Sampled while the pulse is growing, and again half a second later when it must be smaller.
    // An aura that kept growing would fail the second check.
    AdvanceSeconds(0.25f);
    EXPECT_GT(ui->aura->transform()->localScale().x, 1.05f);
    AdvanceSeconds(0.5f);
    EXPECT_LT(ui->aura->transform()->localScale().x, 1.15f) << "it scales back: a loop back and forth";

    // The first row done: the completed ladder of full height and the completed colour; the row before the current
    // one: half height.
    ui->Init(0, false, false, true, reward, normalBtn, currentBtn, CheckPointPosition::First, false);
    EXPECT_TRUE(ui->ladderCompleted->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ui->ladderCompleted->sizeDelta().y, ui->ladderCompletedFullHeight);
    EXPECT_EQ(ui->ladderUpperChildComponent[0]->color, ui->completedLadderColor);
    EXPECT_FALSE(ui->aura->activeSelf() || ui->light->activeSelf());
    // The half height leaves the ladder filled as far as the next row, which is still in progress.
    // This row is done but not the first, and its upper ladder part keeps the normal colour.
    ui->Init(2, false, true, true, reward, normalBtn, currentBtn, CheckPointPosition::Middle, false);
    EXPECT_FLOAT_EQ(ui->ladderCompleted->sizeDelta().y, ui->ladderCompletedHaftHeight);
    EXPECT_EQ(ui->ladderUpperChildComponent[0]->color, ui->normalLadderColor);
}

// Both weekly popups make decorations from the theme. The test opens the first popup twice to
// count what is made and what is released, then checks that the notification refuses to open when
// a part is missing.
TEST_F(WeeklyTest, TheWeeklyPopupsWearTheSeasonAndMakeTheirDecorationOncePerOpening) {
    game::WeeklyStartup::RegisterScreens();
    WeeklyChallengeManager* m = testsupport::StartWeeklySeason();
    auto list = engine::Resources::Load<ThemeList>(WeeklyChallengeManager::kThemesAsset);
    ASSERT_TRUE(list);
    // The same shipped theme fills both places, so the season finds it whichever of its objects is
    // in use.
    m->weeklyDataHolder = {list->themes[0], list->themes[0]};
    engine::GameObject* go = game::LayoutBuilder::Build("Layouts/StateWeeklyChallenge");
    auto* popup = go->GetComponent<StateWeeklyChallenge>();
    ASSERT_TRUE(popup && popup->container && popup->subBackground && popup->tmBox && popup->progressBarBorder);
    m->popupWeeklyChallenge = popup;
    engine::GameObject* ngo = game::LayoutBuilder::Build("Layouts/StateWeeklyNotification");
    auto* notification = ngo->GetComponent<StateWeeklyNotification>();
    ASSERT_TRUE(notification && notification->backgroundTexture);
    m->popupWeeklyNotification = notification;

    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(m->OnOpenPopupWeeklyChallenge(nullptr));
        engine::GameObject* decoration = popup->Decoration();
        ASSERT_NE(decoration, nullptr);
        // The decoration must be the first child, so the rest of the container is drawn over it.
        EXPECT_EQ(popup->container->transform()->GetChild(0)->gameObject(), decoration);
        EXPECT_EQ(popup->tmBox->overrideSprite, m->GetPopupWeeklyChallengeTimeBox());
        EXPECT_EQ(popup->titleBackground->sprite, m->GetPopupWeeklyChallengeTitleBackground());
        EXPECT_EQ(popup->progressBarBorder->gameObject()->activeSelf(), m->IsSpecialDecorate());
        // Opening again while the popup is up must return the same object; a new one would leave
        // the old one in the container.
        m->OnOpenPopupWeeklyChallenge(nullptr);
        EXPECT_EQ(popup->Decoration(), decoration) << "not doubled while it is held";
        popup->OnCloseClicked();
        // The popup lets go of the decoration at once, but the object stays in the container until
        // the closing movement is over, so it does not vanish while the popup is still visible.
        EXPECT_EQ(popup->Decoration(), nullptr);
        AdvanceSeconds(1);
        EXPECT_EQ(popup->container->transform()->childCount(), 0) << "destroyed once the popup shrank away";
    }

    // The call fills the notification as well as testing the theme: the sprite, decoration and
    // effect checked below are made by it.
    ASSERT_TRUE(m->HasEnoughNotiData(false));
    EXPECT_EQ(notification->backgroundTexture->sprite, m->GetPopupWeeklyNotificationBackgroundTexture());
    ASSERT_NE(notification->Decoration(), nullptr);
    ASSERT_NE(notification->PopupEffect(), nullptr);
    EXPECT_EQ(notification->Decoration()->transform()->GetSiblingIndex(), 1);
    // Without its decoration the notification does not open.
    m->weeklyDataHolder[static_cast<size_t>(m->ObjectIndex())].WeeklyNotificationDecoration.clear();
    EXPECT_FALSE(m->HasEnoughNotiData(false));
}

// The offer may open by itself on the first home entry of a run, and not again on a day it was
// already shown. The test takes the two conditions away one after the other.
TEST_F(WeeklyTest, TheOfferShowsByItselfOnceADayOnTheFirstHomeEntryOrOnceARun) {
    WeeklyChallengeManager* m = testsupport::StartWeeklySeason();
    int shown = 0;
    // Counts the requests to open the popup, which the condition check raises when it answers
    // true.
    auto token = WeeklyChallengeActionImplement::OnAutoShowPopupWeeklyOffer().Subscribe([&] { ++shown; });
    m->EnterHomeScreen(true);
    EXPECT_TRUE(m->AutoShowWeeklyOffer_MeetCondition());
    EXPECT_TRUE(m->AutoShowWeeklyOffer_MeetCondition()) << "no stamp yet: the popup writes it when it opens";
    // Writes the stamp the popup would write on opening. Until then the check keeps saying yes, so
    // the stamp and not the check is what ends the day's showing.
    Utilities::TimeFromEventHelper::OnEventExecute(WeeklyChallengePlayerPrefs::GetAutoShowWeeklyOfferPref());
    EXPECT_FALSE(m->AutoShowWeeklyOffer_MeetCondition()) << "shown today";
    m->EnterHomeScreen(true);
    // A full day of 86400 seconds puts the stamp in the past, so the second home entry is what
    // remains to hold the offer back.
    engine::Clock::Advance(86400);
    EXPECT_FALSE(m->AutoShowWeeklyOffer_MeetCondition()) << "a later entry of a run that showed it already";
    WeeklyChallengeActionImplement::OnAutoShowPopupWeeklyOffer().Unsubscribe(token);
    // Two true answers gave two requests; the refused checks raised none.
    EXPECT_EQ(shown, 2);
}

// During the home animation the button is moved to an upper canvas and later returned to its old
// parent and place. The test ends with the icon's short bounce, which must give the size back.
TEST_F(WeeklyTest, TheHomeAnimationRaisesTheTopButtonAboveTheDimAndPutsItBackWhereItWas) {
    game::WeeklyStartup::RegisterScreens();
    engine::GameObject* home = engine::GameObject::Create("HomeRoot");
    engine::GameObject* side = engine::GameObject::Create("Side", home->transform());
    // Neighbours on both sides of the button make its place 1 of 0 to 2, so putting it back as the
    // first or the last child would be noticed.
    engine::GameObject::Create("Before", side->transform());
    engine::GameObject* button = engine::GameObject::Create("WeeklyButton", side->transform());
    engine::GameObject::Create("After", side->transform());
    engine::GameObject* go = game::LayoutBuilder::Build("Layouts/WeeklyHomeRewardAnimator", home->transform());
    auto* anim = go->GetComponent<HomeRewardAnimator>();
    ASSERT_TRUE(anim && anim->sjHomeUpperCanvas && anim->objAuraParticleUI && anim->objEffectAppearParticleUI &&
                anim->objEffectExplodeUpParticleUI && anim->congratulationsRibbon);
    anim->topButton = button->transform();
    // Lets the view start before it is asked to move the button.
    Step();
    anim->SetHighRenderPriorityForTopBtn(true);
    // A button under another parent is drawn with that parent, which is what lifts it over the
    // dim.
    EXPECT_EQ(button->transform()->parent(), anim->sjHomeUpperCanvas.get());
    EXPECT_EQ(anim->objectIconRect->parent(), anim->sjHomeUpperCanvas.get());
    anim->SetHighRenderPriorityForTopBtn(false);
    EXPECT_EQ(button->transform()->parent(), side->transform());
    EXPECT_EQ(button->transform()->GetSiblingIndex(), 1);
    EXPECT_FALSE(anim->sjHomeUpperCanvas->gameObject()->activeSelf());

    auto* rect = anim->objectIconRect.get();
    const engine::Vector2 size = rect->sizeDelta();
    anim->DoBounce(rect);
    // In the middle of the bounce the icon is wider and flatter than normal. After 0.3 s in all,
    // the size must match exactly, or repeated bounces would slowly change the icon.
    AdvanceSeconds(0.1f);
    EXPECT_GT(rect->sizeDelta().x, size.x + 20);
    EXPECT_LT(rect->sizeDelta().y, size.y - 10);
    AdvanceSeconds(0.2f);
    EXPECT_EQ(rect->sizeDelta().x, size.x);
    EXPECT_EQ(rect->sizeDelta().y, size.y);
}

// Popups are registered with a root and a function that tells whether they are shown. The front
// one is the last opened among those that answer yes at the time of asking.
TEST_F(WeeklyTest, ThePopupOpenedLastAmongThoseShownIsInFront) {
    bool aShown = true, bShown = true;
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    game::OverlayPopups::Register("A", a, [&] { return aShown; });
    game::OverlayPopups::Register("B", b, [&] { return bShown; });
    game::OverlayPopups::Opened("A");
    game::OverlayPopups::Opened("B");
    EXPECT_EQ(game::OverlayPopups::Front(), "B");
    // No closing call is made: the flag alone takes B out, and A comes to the front because it was
    // opened before.
    bShown = false;
    EXPECT_EQ(game::OverlayPopups::Front(), "A");
    EXPECT_EQ(game::OverlayPopups::FrontRoot(), a);
    aShown = false;
    // With none shown the answer is an empty name.
    EXPECT_EQ(game::OverlayPopups::Front(), "");
}

}  // namespace
}  // namespace WeeklyChallenge
