/*
 * Exercises lives, their timed refill, unlimited-lives time, timed boosters and reward grants
 * against a clock the tests set and advance by hand. Lives refill lazily: reading the count starts
 * a period and later pays out what has elapsed, so several tests call Heart::GetHeart only for
 * that side effect. Heart, GameData and MinuteBoosterData all keep their values in Prefs. A
 * restart is therefore played as a save or quit, an engine reset, reopening the store and
 * registering the booster names again. The reward tests build on the same set-up and follow gift
 * lists into those counters and timers.
 */
#include "game/data/heart.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/analytics/tracking_manager.h"
#include "game/core/config/animate_resource.h"
#include "game/core/services/firebase_instance.h"
#include "game/core/util/util_helper.h"
#include "game/data/game_data.h"
#include "game/data/minute_booster_data.h"
#include "game/data/plexa_data.h"
#include "game/data/plx_gift_info.h"
#include "game/ui/resources_animation_controller.h"
#include "services/analytics/analytics_recorder.h"
#include "support/fake_plexa_constant.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::Clock;
using engine::DateTime;
using engine::Prefs;
using engine::TimeSpan;

// Stands for a player whose maximum is 8 lives instead of 5. The fields belong to the base class,
// so they are assigned in the constructor body, as an initialiser list cannot name them.
struct PassActive : FakePlexaConstant {
    PassActive() { level = 1, lives = 0, max = 8; }
};

class HeartTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        Prefs::UseMemory();
        Prefs::DeleteAll();
        Clock::Set(start);
        // The analytics layer as the game starts it: the fan-out ready to send.
        engine::GameObject::Create("TrackingManager")->AddComponent<TrackingManager>();
        FirebaseInstance::Init();
        // Gives the analytics objects time to start. Clock must still read exactly start
        // afterwards, since tests compare expiries with start plus a length down to the tick.
        AdvanceSeconds(0.3f);
    }
    DateTime start{2026, 6, 1, 12, 0, 0};
};

// Returns every resource_source record whatever its item, so a test that also gains resources
// another way would find those counted here too.
std::vector<services::AnalyticsRecord> RefillReports() {
    return services::AnalyticsRecorder::Find("analytics", "event", "resource_source");
}

size_t OutOfLivesEvents() { return services::AnalyticsRecorder::Find("analytics", "event", "OutOfLives").size(); }

TEST_F(HeartTest, NewPlayerHasTheMaximum) {
    EXPECT_EQ(Heart::GetHeart(), 5);
    // The reset drops the first player's state, so the store has to be chosen again. With no count
    // saved, the first read takes the maximum from the delegate.
    engine::Engine::Reset();
    Prefs::UseMemory();
    PassActive pass;
    IPlexaData::Delegate = &pass;
    EXPECT_EQ(Heart::GetHeart(), 8);
}

TEST_F(HeartTest, RegenerationPeriodIsStrictAndRestartsFromTheOldTime) {
    Heart::GetHeart();
    Heart::IncreaseHeart(-1);         // 4 lives
    EXPECT_EQ(Heart::GetHeart(), 4);  // the period starts at this read
    Clock::Advance(TimeSpan::FromMinutes(30));
    EXPECT_EQ(Heart::GetHeart(), 4) << "exactly 30 minutes: not yet";
    // One tick past the period is the smallest step that can tell a strict comparison from one
    // that accepts equality.
    Clock::Advance(TimeSpan(1));
    EXPECT_EQ(Heart::GetHeart(), 5);
    EXPECT_FALSE(Prefs::HasKey("getHeartDate")) << "full lives forget the period";
}

TEST_F(HeartTest, AwayTwoHoursRefillsToTheMaximumWithOneReport) {
    Heart::GetHeart();
    Heart::IncreaseHeart(-3);
    Heart::GetHeart();  // period starts now with 2 lives
    // Three missing lives need 90 minutes, so two hours is more than enough. The refill stops at 5
    // and reports the 3 lives really added, in one record rather than one per life.
    Clock::Advance(TimeSpan::FromHours(2));
    EXPECT_EQ(Heart::GetHeart(), 5);
    auto reports = RefillReports();
    // This must be an ASSERT, because the next checks index the first record and an empty list has
    // none.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(std::get<int64_t>(*reports[0].Find("amount")), 3);
    EXPECT_EQ(std::get<std::string>(*reports[0].Find("item")), "heart_refresh");
}

TEST_F(HeartTest, ClockSetBackDoesNotGrantTheFuturePeriod) {
    Heart::GetHeart();
    Heart::IncreaseHeart(-1);
    Heart::GetHeart();
    // The period began at 12:00 and the clock now says 7:00. Left alone, the saved date would lie
    // five hours ahead and the life would take five and a half hours. Reading it pulls the date
    // back to now, so 31 minutes are enough.
    Clock::Set(start - TimeSpan::FromHours(5));  // device clock set back
    EXPECT_EQ(Heart::LastGetHeartDate().Ticks(), Clock::Now().Ticks());
    Clock::Advance(TimeSpan::FromMinutes(31));
    EXPECT_EQ(Heart::GetHeart(), 5);
}

TEST_F(HeartTest, TimersGrantedUnderALaterClockLastNoLongerThanGrantedWhenTheClockGoesBack) {
    testing_support::TempDataFolder folder;
    MinuteBoosterData::Init({"lightningMinute"});
    Clock::Set(start + TimeSpan::FromDays(32));  // a month ahead
    Heart::IncreaseUnlimitHeartTime(TimeSpan::FromMinutes(15));
    MinuteBoosterData::IncreaseBoosterMinute("lightningMinute", 20);
    Prefs::Save();
    Clock::Set(start);  // and back
    // The expiry was written as 32 days and 15 minutes after start. With the clock back at start,
    // the remaining time is cut to the length that was granted, 15 minutes.
    EXPECT_NEAR(Heart::GetUnLimitHeartTimeRemaining(), 15.0, 1e-6);
    EXPECT_EQ(Heart::getUnilimitHeartTime(), UtilHelper::ConvertTimer(15 * 60, false));
    EXPECT_EQ(MinuteBoosterData::GetBoosterMinuteRemainingSecond("lightningMinute"), 20 * 60);
    Prefs::Save();
    engine::Engine::Reset();  // a restart keeps the capped expiries, not "31d 23h"
    Prefs::Open(folder / "prefs.sqlite");
    MinuteBoosterData::Init({"lightningMinute"});
    // Five minutes on, 15 - 5 = 10 and 20 - 5 = 15 are left. Had the file kept the far expiries,
    // the cap would apply afresh and show the full 15 and 20, so these numbers prove that the
    // capped dates were written back.
    Clock::Set(start + TimeSpan::FromMinutes(5));
    EXPECT_NEAR(Heart::GetUnLimitHeartTimeRemaining(), 10.0, 1e-6);
    EXPECT_EQ(MinuteBoosterData::GetBoosterMinuteRemainingTime("lightningMinute"), 15);
    // A saved expiry without its length (an older save) is read as it stands.
    Prefs::DeleteKey("UnlimitHeartLength");
    Heart::SetUnlimitHeartExpiryDate(Clock::Now() + TimeSpan::FromMinutes(30));
    Clock::Advance(TimeSpan::FromMinutes(10));
    EXPECT_NEAR(Heart::GetUnLimitHeartTimeRemaining(), 20.0, 1e-6) << "time running forward is never capped";
}

TEST_F(HeartTest, LossesAtZeroCountTheStreakAndReportOutOfLives) {
    Heart::SetLive(0);
    // A loss with no lives left keeps the count at 0 but still counts as a loss for the streak,
    // the first-loss flag and the event.
    Heart::IncreaseHeart(-1);
    EXPECT_EQ(Heart::GetHeart(), 0);
    EXPECT_EQ(GameData::GetCurrentLoseStreak(), 1);
    EXPECT_TRUE(GameData::LostFirstHeart());
    EXPECT_EQ(OutOfLivesEvents(), 1u);
    Heart::IncreaseHeart(0);
    EXPECT_EQ(OutOfLivesEvents(), 2u) << "every call that leaves 0 lives reports again";
}

TEST_F(HeartTest, UnlimitedTimeExtendsFromTheLaterOfExpiryAndNow) {
    Heart::IncreaseUnlimitHeartTime(TimeSpan::FromMinutes(30));
    EXPECT_EQ(Heart::UnlimitHeartExpiryDate().Ticks(), (start + TimeSpan::FromMinutes(30)).Ticks());
    Clock::Advance(TimeSpan::FromMinutes(20));  // 10 minutes left
    // The 10 minutes left are kept and 30 are added, giving 40. Counting from now would give 30
    // and lose paid-out time.
    Heart::IncreaseUnlimitHeartTime(TimeSpan::FromMinutes(30));
    EXPECT_NEAR(Heart::GetUnLimitHeartTimeRemaining(), 40.0, 1e-6);
    EXPECT_TRUE(Heart::isUnlimitHeartTime());
    EXPECT_TRUE(Heart::IsHeartFull());
    int64_t bin = Heart::GetUnlimitedHeartBinaryFormat();
    EXPECT_LT(bin, 0) << "a local time is stored with the local bit";
    Heart::ClearUnlimitHeartTime();
    EXPECT_FALSE(Heart::isUnlimitHeartTime());
    EXPECT_EQ(Heart::getUnilimitHeartTime(), "00:00");
    // Puts the raw number back after clearing. It must come out unchanged, local bit included, or
    // the saved time would be read as a different kind.
    Heart::SetUnlimitedBinaryFormat(bin);
    EXPECT_EQ(Heart::GetUnlimitedHeartBinaryFormat(), bin);
}

TEST_F(HeartTest, PendingGrantsLandOnTheAnimationEventOrAtTheNextStart) {
    Heart::SetLive(2);
    Heart::IncreaseHeartTemp(2);
    // Zero and negative amounts do not touch the pending count, so it stays at 2 instead of
    // falling to -1.
    Heart::IncreaseHeartTemp(0);
    Heart::IncreaseHeartTemp(-3);
    Heart::IncreaseUnlimitedHeartTimeTemp(TimeSpan::FromMinutes(15));
    EXPECT_EQ(Prefs::GetInt("HeartTemp", 0), 2);
    EXPECT_EQ(Prefs::GetString("UnlimitedHeartTemp", ""), "00:15:00");
    auto* widget = engine::GameObject::Create("Lives")->AddComponent<Heart>();
    (void)widget;
    // Pending grants are applied at the widget's first frame (a restart lands them too).
    Step(1);
    // The 2 lives and the 2 pending make 4. Both pending entries return to zero in the same step,
    // otherwise the next start would grant them again.
    EXPECT_EQ(Heart::GetHeart(), 4);
    EXPECT_EQ(Prefs::GetInt("HeartTemp", -1), 0);
    EXPECT_EQ(Prefs::GetString("UnlimitedHeartTemp", ""), "00:00:00");
    EXPECT_NEAR(Heart::GetUnLimitHeartTimeRemaining(), 15.0, 1e-6);
    // With the widget alive, the animation event lands the pending life at once, 4 + 1 = 5,
    // without waiting for another start.
    Heart::IncreaseHeartTemp(1);
    ResourcesAnimationController::OnHeartHitAnimTarget().Raise();
    EXPECT_EQ(Heart::GetHeart(), 5);
}

TEST_F(HeartTest, TimerTexts) {
    EXPECT_EQ(Heart::TimeToNextHeart(), "FULL");
    Heart::IncreaseHeart(-1);
    // This read starts the 30-minute period, so one minute later 29 minutes are left.
    Heart::GetHeart();
    Clock::Advance(TimeSpan::FromSeconds(60));
    EXPECT_EQ(Heart::TimeToNextHeart(), "29m 0s");
}

TEST_F(HeartTest, SetLiveStoresAsItComesAndMaximumDropClamps) {
    Heart::SetLive(12);
    // The setter keeps 12 as given. The limit of 5 applies when the count is read, and after a
    // change of zero the stored number is down to 5 as well.
    EXPECT_EQ(Prefs::GetInt("heart", 0), 12);
    EXPECT_EQ(Heart::GetHeart(), 5);
    Heart::IncreaseHeart(0);
    EXPECT_EQ(Prefs::GetInt("heart", 0), 5);
}

// Takes the set-up of HeartTest unchanged, since timed rewards need the same fixed clock and
// emptied store, and reports under its own suite name.
class RewardTest : public HeartTest {};

TEST_F(RewardTest, GiftListsMapNamesAddUpAndSkipUnknownNames) {
    // The booster names have to be registered before the grant, because minutes for an
    // unregistered name are ignored.
    MinuteBoosterData::Init({"doubleCollectMinute", "lightningMinute", "extraTimeMinute"});
    GameData::SetCoin(0);
    // Two spellings of coin feed one counter. ExtraTime adds 15 minutes while extraT adds 2 pieces
    // to the starting 3, and OTime3 becomes double collect minutes. The unknown gem is logged as
    // an error and skipped, and the gifts after it still count.
    AnimateResource r = GameData::IncreaseResources(std::vector<PlxGiftInfo>{
        {"coin", 10}, {"Coin", 20}, {"gem", 5}, {"ExtraTime", 15}, {"extraT", 2}, {"OTime3", 30}});
    EXPECT_EQ(r.Coin, 30) << "several gifts for one counter add up";
    EXPECT_EQ(GameData::GetCoin(), 30);
    EXPECT_EQ(GameData::GetExtraTime(), 5);
    EXPECT_EQ(r.ExtraTimeMinute, 15);
    EXPECT_EQ(MinuteBoosterData::GetBoosterMinuteRemainingTime("extraTimeMinute"), 15);
    EXPECT_EQ(MinuteBoosterData::GetBoosterMinuteRemainingTime("doubleCollectMinute"), 30);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "IncreaseResources: Wrong reward type: gem"));
}

TEST_F(RewardTest, SummedGiftCountsSaturateInsteadOfWrapping) {
    GameData::SetCoin(0);
    const int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
    // Both sums pass the end of int, upwards for coins and downwards for lightning, and must stop
    // at the limit. Adding the lowest int to the 3 lightnings in stock then ends at the floor of
    // 0.
    AnimateResource r = GameData::IncreaseResources(
        std::vector<PlxGiftInfo>{{"coin", max}, {"Coin", 5}, {"lightning", min}, {"Lightning", -5}});
    EXPECT_EQ(r.Coin, max) << "a wrapped sum would take coins away";
    EXPECT_EQ(r.Lightning, min);
    EXPECT_EQ(GameData::GetCoin(), max);
    EXPECT_EQ(GameData::GetLightning(), 0);
}

TEST_F(RewardTest, GrantsAreTracedWithTheirNonZeroAmounts) {
    std::vector<nlohmann::json> grants;
    auto token = engine::GameTrace::emitted().Subscribe([&](const std::string& name, const nlohmann::json& fields) {
        if (name == "reward_granted") grants.push_back(fields);
    });
    GameData::IncreaseResources(std::vector<PlxGiftInfo>{{"coin", 25}, {"Growth", 1}});
    GameData::IncreaseResources(std::vector<PlxGiftInfo>{});
    // The handler holds a reference to the local list, so it has to be removed before the list
    // goes out of scope.
    engine::GameTrace::emitted().Unsubscribe(token);
    ASSERT_EQ(grants.size(), 1u) << "an empty grant is not traced";
    // Comparing the whole object also shows that counters left at zero are absent and that the
    // gift name Growth is traced in lower case.
    EXPECT_EQ(grants[0], (nlohmann::json{{"coin", 25}, {"growth", 1}}));
}

TEST_F(RewardTest, RecordGrantsEveryCounterIncludingShieldsAndRaisesEvents) {
    int gems = 0, resources = 0;
    GameData::OnGemChanged().Subscribe([&] { ++gems; });
    GameData::OnIngameResourceChange().Subscribe([&] { ++resources; });
    AnimateResource r;
    r.Shield = 2;
    r.Lightning = -10;
    r.Heart = 0;
    // Shields go from 3 to 3 + 2 = 5, while 3 - 10 lightnings stop at 0. Each event is raised once
    // for the whole record, not once per counter.
    GameData::IncreaseResources(r);
    EXPECT_EQ(GameData::GetShield(), 5) << "purchased shields are granted";
    EXPECT_EQ(GameData::GetLightning(), 0);
    EXPECT_EQ(gems, 1);
    EXPECT_EQ(resources, 1);
    // An empty list changes no counter, yet both events are raised again, so listeners must cope
    // with a call that brings nothing new.
    GameData::IncreaseResources(std::vector<PlxGiftInfo>{});
    EXPECT_EQ(gems, 2);
    EXPECT_EQ(resources, 2);
}

TEST_F(RewardTest, TimedBoostersExtendFromTheLaterOfExpiryAndNowAndIgnoreUnknownNames) {
    MinuteBoosterData::IncreaseBoosterMinute("lightningMinute", 10);  // nothing registered yet
    EXPECT_FALSE(Prefs::HasKey("lightningMinute"));
    MinuteBoosterData::Init({"lightningMinute"});
    MinuteBoosterData::IncreaseBoosterMinute("lightningMinute", 10);
    MinuteBoosterData::IncreaseBoosterMinute("lightningMinute", 60);
    EXPECT_EQ(MinuteBoosterData::GetBoosterMinuteRemainingTime("lightningMinute"), 70);
    // 70 minutes less 68 minutes 30 seconds leaves 90 seconds. The minute getter rounds that down
    // to 1, so the seconds are the figure to use near the end.
    Clock::Advance(TimeSpan::FromMinutes(68) + TimeSpan::FromSeconds(30));
    EXPECT_EQ(MinuteBoosterData::GetBoosterMinuteRemainingSecond("lightningMinute"), 90);
    EXPECT_EQ(MinuteBoosterData::GetBoosterMinuteRemainingTime("lightningMinute"), 1);
    EXPECT_TRUE(MinuteBoosterData::IsBoosterMinute("lightningMinute"));
    int64_t bin = MinuteBoosterData::GetBoosterMinuteBinaryFormat("lightningMinute");
    MinuteBoosterData::SetBoosterMinuteBinaryFormat("lightningMinute", bin);
    EXPECT_EQ(MinuteBoosterData::GetBoosterMinuteBinaryFormat("lightningMinute"), bin);
    MinuteBoosterData::ResetAll();
    EXPECT_FALSE(MinuteBoosterData::IsBoosterMinute("lightningMinute"));
    EXPECT_EQ(MinuteBoosterData::GetBoosterMinuteTime("lightningMinute", false), "00:00");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(HeartTest, WidgetShowsCountTimerAndUnlimitedState) {
    auto* go = engine::GameObject::Create("Lives");
    auto* widget = go->AddComponent<Heart>();
    auto* timerGo = engine::GameObject::Create("Timer", go->transform());
    timerGo->AddComponent<engine::RectTransform>();
    // The texts and the icon are wired by hand and must be in place before the first display call,
    // which writes to them.
    widget->timer = timerGo->AddComponent<engine::Text>();
    widget->currentHeart = engine::GameObject::Create("Count", go->transform())->AddComponent<engine::Text>();
    widget->addIcon = engine::GameObject::Create("Plus", go->transform());
    widget->DisplayHeartFromStart();
    EXPECT_EQ(widget->timer->text(), "FULL");
    EXPECT_EQ(widget->currentHeart->text(), "5");
    EXPECT_FALSE(widget->addIcon->activeSelf()) << "no plus sign at the maximum";
    Heart::IncreaseHeart(-1);
    Heart::GetHeart();
    widget->UpdateHeartUI();
    EXPECT_EQ(widget->timer->text(), "30m 0s");
    EXPECT_TRUE(widget->addIcon->activeSelf());
    // Unlimited time takes over the display: although only 4 lives are left, the count goes blank
    // and the plus sign hides, and 90 minutes appear as 1h 30m.
    Heart::IncreaseUnlimitHeartTime(TimeSpan::FromMinutes(90));
    widget->UpdateHeartUI();
    EXPECT_EQ(widget->currentHeart->text(), "");
    EXPECT_EQ(widget->timer->text(), "1h 30m");
    EXPECT_FALSE(widget->addIcon->activeSelf());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(HeartTest, ProgressSurvivesARestart) {
    testing_support::TempDataFolder folder;
    MinuteBoosterData::Init({"lightningMinute"});
    GameData::IncreaseCoin(250);
    GameData::IncreaseLevel();
    GameData::ModifyMagnet(2);
    Heart::IncreaseHeart(-2);
    Heart::IncreaseHeartTemp(1);
    Heart::IncreaseUnlimitHeartTime(TimeSpan::FromMinutes(45));
    MinuteBoosterData::IncreaseBoosterMinute("lightningMinute", 20);
    GameData::SetNextWeeklySeasonStartDate(start);
    engine::Engine::Quit();   // the quit hook makes the store durable
    engine::Engine::Reset();  // every bit of program state dropped
    Prefs::Open(folder / "prefs.sqlite");
    Clock::Set(start + TimeSpan::FromMinutes(5));
    // The reset also forgot the registered booster names, so they are given again before the
    // remaining time is read.
    MinuteBoosterData::Init({"lightningMinute"});
    EXPECT_EQ(GameData::GetCoin(), 250);
    EXPECT_EQ(GameData::GetCurrentDisplayLevel(), 2);
    EXPECT_EQ(GameData::GetMagnet(), 5);
    // 5 - 2 lives are left, because five minutes are too short for a refill. The pending life
    // stays pending, as no widget has run a frame to apply it.
    EXPECT_EQ(Heart::GetHeart(), 3);
    EXPECT_EQ(Prefs::GetInt("HeartTemp", 0), 1);
    EXPECT_NEAR(Heart::GetUnLimitHeartTimeRemaining(), 40.0, 1e-6);
    EXPECT_EQ(MinuteBoosterData::GetBoosterMinuteRemainingTime("lightningMinute"), 15);
    EXPECT_EQ(GameData::GetNextWeeklySeasonStartDate(), start);
}

}  // namespace
}  // namespace game
