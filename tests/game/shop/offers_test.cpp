// Time stamps, daily free coins, the piggy bank, the special and starter offers and the team offer.
#include <gtest/gtest.h>

#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/ui/text.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/home/state_home.h"
#include "game/shop/daily_reset_free_coin.h"
#include "game/shop/iap_manager.h"
#include "game/shop/piggy_bank_controller.h"
#include "game/shop/shop_special_offer.h"
#include "game/shop/state_piggy_bank_animation.h"
#include "game/shop/state_team_offer.h"
#include "game/shop/time_from_event_helper.h"
#include "services/core/service_port.h"
#include "services/store/local_store.h"
#include "store_answers.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

using test::Paid;

using engine::DateTime;
using engine::DateTimeKind;

// Fixture for the time-based offers. Tests move the engine clock by hand, so a wait of hours takes
// no real time, and stamps are read from and written to the prefs. The data member is built before
// SetUp and destroyed after TearDown, so the folder outlives the engine's shutdown.
class OffersTest : public engine::TestEngine {
  protected:
    void TearDown() override {
        // The network clock's state is static and outlives the test.
        WeeklyChallenge::RealTimeManager::_available = false;
        // Both switches go back, since a test that sets them would otherwise change whether the
        // next one sees network time.
        WeeklyChallenge::RealTimeManager::_allowTimeCheat = false;
        // The override hides the base version, so the engine is torn down only through this call,
        // last.
        engine::TestEngine::TearDown();
    }
    void SetNow(DateTime utc) { engine::Clock::Set(utc); }
    // Writes a stamp as the decimal text of ToBinary, past the helper, so that a test can plant a
    // time the helper would not write, such as one in the future.
    void Stamp(const std::string& key, DateTime d) { engine::Prefs::SetString(key, std::to_string(d.ToBinary())); }
    testing_support::TempDataFolder data;
};

TEST_F(OffersTest, NewDayRuleAcrossYearEdges) {
    // The rule compares calendar dates, not elapsed hours: 23:00 to 00:10 is 70 minutes and a new
    // day, while 01:00 to 23:00 on one date is 22 hours and none. The year edges catch a
    // comparison by day of the year, where 31 December 2026 is day 365 and the next day is day 1.
    struct Case {
        DateTime stamp, now;
        bool newDay, skipped;
    } cases[] = {
        {DateTime(2026, 12, 31, 23, 0, 0), DateTime(2027, 1, 1, 0, 10, 0), true, false},
        {DateTime(2026, 12, 31), DateTime(2027, 1, 2), true, true},
        {DateTime(2026, 12, 30), DateTime(2027, 1, 1), true, true},
        {DateTime(2026, 12, 31), DateTime(2028, 1, 1), true, true},    // a whole year skipped
        {DateTime(2027, 1, 1), DateTime(2026, 12, 31), false, false},  // clock moved back
        {DateTime(2026, 5, 3), DateTime(2026, 5, 4), true, false},
        {DateTime(2026, 5, 3), DateTime(2026, 5, 6), true, true},
        {DateTime(2026, 5, 3, 1, 0, 0), DateTime(2026, 5, 3, 23, 0, 0), false, false},
    };
    for (const Case& c : cases) {
        // Reset for each case, because the callback can only set it. It is read right after the
        // call, so IsNewDay has to run the callback before it returns.
        bool skipped = false;
        EXPECT_EQ(TimeFromEventHelper::IsNewDay(c.stamp, c.now, [&] { skipped = true; }), c.newDay)
            << c.stamp.ToString("o") << " -> " << c.now.ToString("o");
        EXPECT_EQ(skipped, c.skipped) << c.stamp.ToString("o") << " -> " << c.now.ToString("o");
    }
}

TEST_F(OffersTest, StampsAndTheHoursRule) {
    SetNow(DateTime(2026, 12, 27, 10, 0, 0, 0, DateTimeKind::Utc));
    // A key that was never stamped counts as due, so a first use needs no preparation.
    EXPECT_TRUE(TimeFromEventHelper::MeetConditionToExecuteNextEvent("k", 24.0, false));  // no stamp
    TimeFromEventHelper::OnEventExecute("k", false);
    // Zero elapsed time is due as well, although it is less than 24 hours; the damaged stamp
    // further down takes the same path.
    EXPECT_TRUE(TimeFromEventHelper::MeetConditionToExecuteNextEvent("k", 24.0, false));  // same tick
    engine::Clock::Advance(engine::TimeSpan::FromHours(23.9));
    EXPECT_FALSE(TimeFromEventHelper::MeetConditionToExecuteNextEvent("k", 24.0, false));
    // 23.9 h and 0.1 h make exactly 24 h, from 10:00 on the 27th to 10:00 on the 28th: the limit
    // itself is already enough.
    engine::Clock::Advance(engine::TimeSpan::FromHours(0.1));
    EXPECT_TRUE(TimeFromEventHelper::MeetConditionToExecuteNextEvent("k", 24.0, false));
    // The clock stands at 28 December, so this stamp lies about 62 days ahead and the elapsed time
    // is negative. Neither form of the check lets that through, so turning the clock back does not
    // make an event due.
    Stamp("future", DateTime(2027, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_FALSE(TimeFromEventHelper::MeetConditionToExecuteNextEvent("future", 24.0, false));
    EXPECT_FALSE(TimeFromEventHelper::MeetConditionToExecuteNextEvent("future", nullptr, false));
    // The empty text (an offer that ran out) and a damaged value.
    engine::Prefs::SetString("over", "");
    EXPECT_EQ(TimeFromEventHelper::RevertTimeFromEvent("over", engine::TimeSpan::FromHours(48), false).Ticks(), 0);
    // The text starts with digits but must be refused as a whole. Taking the 12 as a stamp would
    // give an enormous elapsed time; a refused stamp gives zero, and zero counts as due, so a
    // damaged value does not lock the event for good.
    engine::Prefs::SetString("bad", "12ab");
    EXPECT_EQ(TimeFromEventHelper::TimeFromEvent("bad", false).Ticks(), 0);
    EXPECT_TRUE(TimeFromEventHelper::MeetConditionToExecuteNextEvent("bad", 1.0, false));
}

TEST_F(OffersTest, FreeCoinsComeBackHoursAfterTheLastUseNotAtMidnight) {
    WeeklyChallenge::RealTimeManager::_available = true;
    WeeklyChallenge::RealTimeManager::_allowTimeCheat = true;  // the network clock reads the device clock
    SetNow(DateTime(2026, 12, 27, 23, 0, 0, 0, DateTimeKind::Utc));
    engine::GameObject* go = engine::GameObject::Create("Free");
    auto* free = go->AddComponent<DailyResetFreeCoin>();
    free->maxCount = 1;
    free->hourToReset = 6;
    free->Setup("FreeCoin", "FreeCoinCount", true);
    ASSERT_TRUE(free->isUsable());
    int grants = 0;
    // The callback runs inside the call, and it is the callback that spends the use, through
    // OnExecuteSuccess. With maxCount 1 the next call finds nothing left and drops its callback,
    // so grants stays at 1.
    free->OnEventExecute([&] {
        free->OnExecuteSuccess();
        ++grants;
    });
    free->OnEventExecute([&] { ++grants; });  // spent: nothing
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(free->isUsable());
    // Used at 23:00 and now 01:00 on the next date. Two of the six hours have passed, hence the
    // 4.0 h left below; a rule by date would have given the coins back here.
    engine::Clock::Advance(engine::TimeSpan::FromHours(2));  // past midnight: still spent
    free->UpdateData();
    EXPECT_FALSE(free->isUsable());
    EXPECT_NEAR(free->GetTimeTillNextEvent().TotalHours(), 4.0, 1e-6);
    // 6.01 h after the use, just past 05:00. UpdateData sees the wait is over and puts the stored
    // count back to 0.
    engine::Clock::Advance(engine::TimeSpan::FromHours(4.01));
    free->UpdateData();
    EXPECT_TRUE(free->isUsable());
    EXPECT_EQ(engine::Prefs::GetInt("FreeCoinCount", 0), 0);
}

TEST_F(OffersTest, FreeCoinsWaitForNetworkTime) {
    WeeklyChallenge::RealTimeManager::_available = false;
    engine::GameObject* go = engine::GameObject::Create("Free");
    auto* free = go->AddComponent<DailyResetFreeCoin>();
    free->Setup("FreeCoin", "FreeCoinCount", true);
    int grants = 0;
    free->OnEventExecute([&] { ++grants; });
    // Without network time the callback is not run. No stamp is written either, so a refused try
    // does not start a wait.
    EXPECT_EQ(grants, 0);
    EXPECT_FALSE(engine::Prefs::HasKey("FreeCoin"));
}

TEST_F(OffersTest, PiggyBankPendingGainIsSetNotAddedAndCapped) {
    // Two calls leave one gain of 500 pending, not 1000. Applying it also clears it, so the second
    // ApplyTempProgress changes nothing.
    PiggyBankController::IncreaseTempProgress();
    PiggyBankController::IncreaseTempProgress();
    PiggyBankController::ApplyTempProgress();
    EXPECT_EQ(PiggyBankController::GetPiggybankProgress(), 500);
    PiggyBankController::ApplyTempProgress();  // nothing pending
    EXPECT_EQ(PiggyBankController::GetPiggybankProgress(), 500);
    // 500 + 2000 = 2500, too little to buy. With the 500 of a win counted in it is 3000, which
    // passes.
    PiggyBankController::IncreaseProgress(2000);
    EXPECT_FALSE(PiggyBankController::CanBuy());
    EXPECT_TRUE(PiggyBankController::CanBuyIfWin_MIN(true));
    EXPECT_FALSE(PiggyBankController::CanBuyIfWin_MIN(false));
    // 2500 + 3300 = 5800, and the pending 500 would make 6300; the bank stops at 6000.
    PiggyBankController::IncreaseProgress(3300);
    PiggyBankController::IncreaseTempProgress();
    PiggyBankController::ApplyTempProgress();
    EXPECT_TRUE(PiggyBankController::IsFull());
    EXPECT_EQ(PiggyBankController::ProgressText(), "6000/6000");
    EXPECT_EQ(PiggyBankController::ContentText(), "Piggy Bank is full\nBreak it now for best deal!");
}

TEST_F(OffersTest, PiggyBankGrantPaysOutOnceAndEmptiesTheBank) {
    // The price buys whatever the bank holds, here 4500 coins, not a fixed amount.
    PiggyBankController::IncreaseProgress(4500);
    GameData::SetEver_AutoShow_PiggyBank_CanBuyMin(1);
    GameData::SetEver_AutoShow_PiggyBank_CanBuyMax(1);
    int refreshed = 0;
    // Subscribed after the bank was filled, so the count covers the grant alone: one notice,
    // though it changes the progress and both flags.
    PiggyBankController::OnPiggyBankChanged().Subscribe([&] { ++refreshed; });
    PiggyBankController::RegisterGrant();
    TamselLibs::IAPManager::Install();
    AdvanceSeconds(0.3f);
    // Read after the store has started, so the difference below is the purchase and nothing from
    // the start.
    const int coins = GameData::GetCoin();
    TamselLibs::IAPManager::OnPurchasePaid(Paid("com.sandlow.game.piggybank", "tx-p1"));
    EXPECT_EQ(GameData::GetCoin(), coins + 4500);
    EXPECT_EQ(PiggyBankController::GetPiggybankProgress(), 0);
    EXPECT_FALSE(GameData::GetEver_AutoShow_PiggyBank_CanBuyMin());
    EXPECT_FALSE(GameData::GetEver_AutoShow_PiggyBank_CanBuyMax());
    EXPECT_EQ(refreshed, 1);
    // A second purchase pays only what was saved since.
    PiggyBankController::IncreaseProgress(3000);
    // A new transaction id is needed, since an id that was granted once is not granted again. It
    // pays 3000, so both purchases together make 7500.
    TamselLibs::IAPManager::OnPurchasePaid(Paid("com.sandlow.game.piggybank", "tx-p2"));
    EXPECT_EQ(GameData::GetCoin(), coins + 7500);
}

TEST_F(OffersTest, PiggyHomeButtonCountsTheWinIn) {
    engine::GameObject* homeObject = engine::GameObject::Create("Home");
    auto* home = homeObject->AddComponent<StateHome>();
    engine::GameObject* go = engine::GameObject::Create("Piggy");
    auto* piggy = go->AddComponent<StatePiggyBankAnimation>();
    // No layout is loaded here, so the label is attached by hand before OnEnter.
    piggy->PiggyQuantity = go->AddComponent<engine::Text>();
    PiggyBankController::IncreaseProgress(5800);
    PiggyBankController::IncreaseTempProgress();
    // The first entry of a run: the gain is applied and shown, no coins fly.
    home->EnterHomeCount = 0;
    piggy->OnEnter(true, false);
    EXPECT_EQ(piggy->ShownText(), "6000");
    EXPECT_FALSE(piggy->isCoinAnim);
    // A later entry after a win: from 5500, a fifth of the gain per landing coin, then "FULL" at 2.9 s.
    PiggyBankController::Reset();
    PiggyBankController::IncreaseProgress(5800);
    PiggyBankController::IncreaseTempProgress();
    home->EnterHomeCount = 1;
    piggy->OnEnter(true, false);
    // The count starts at the applied total less the whole gain, 6000 - 500 = 5500, not at the
    // 5800 that was really there before the cap.
    EXPECT_EQ(piggy->ShownText(), "5500");
    EXPECT_TRUE(piggy->isCoinAnim);
    // One coin has landed by now, so 5500 + 100 = 5600. At 1.95 s all five are in and the amount
    // reads 6000; "FULL" replaces it only after a further pause.
    AdvanceSeconds(0.95f);
    EXPECT_EQ(piggy->ShownText(), "5600");
    AdvanceSeconds(1.0f);
    EXPECT_EQ(piggy->ShownText(), "6000");
    EXPECT_FALSE(piggy->isCoinAnim);
    AdvanceSeconds(1.0f);
    EXPECT_EQ(piggy->ShownText(), "FULL");
}

TEST_F(OffersTest, SpecialOfferRunsIn48HourCycles) {
    SetNow(DateTime(2026, 12, 27, 8, 0, 0, 0, DateTimeKind::Utc));
    int updates = 0;
    // Subscribed before the component exists, so the start of the first cycle is counted too. Of
    // the two updates, one comes from that start and one from the 48th hour; Init at 47 hours
    // sends none.
    SpecialOfferController::OnUpdateSpecialOffer().Subscribe([&] { ++updates; });
    engine::GameObject::Create("Offers")->AddComponent<SpecialOfferController>();
    EXPECT_EQ(SpecialOfferController::RefreshTime(), 0);
    engine::Clock::Advance(engine::TimeSpan::FromHours(47));
    SpecialOfferController::I()->Init();
    EXPECT_EQ(SpecialOfferController::RefreshTime(), 0);
    engine::Clock::Advance(engine::TimeSpan::FromHours(1));
    SpecialOfferController::I()->Init();
    EXPECT_EQ(SpecialOfferController::RefreshTime(), 1);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(SpecialOfferController::CanShowSpecialOffer());
    GameData::ForceUpdateLevel(22);  // display level 23
    EXPECT_FALSE(SpecialOfferController::CanShowSpecialBeginner());
    GameData::ForceUpdateLevel(23);
    EXPECT_TRUE(SpecialOfferController::CanShowSpecialBeginner());
    // A bought starter pack hides the beginner offer even at a level that is high enough.
    GameData::SetBoughtStarterPack(true);
    EXPECT_FALSE(SpecialOfferController::CanShowSpecialBeginner());
}

TEST_F(OffersTest, TeamOfferSeasonsLimitsAndTexts) {
    // The document is static, so the text found here is put back at the end for the tests that
    // follow.
    const std::string defaults = FirebaseRemoteConfigMgr::TeamOfferJson;
    FirebaseRemoteConfigMgr::TeamOfferJson =
        R"({"enable":true,"startDate":"2026-12-01","endDate":"2029-12-30","loop":{"type":"hour","delay":0,"value":12},"levelRequired":25,"purchaseLimit":2})";
    StateTeamOffer::FetchRemoteConfig();
    const DateTime now(2026, 12, 27, 3, 0, 0);
    ASSERT_TRUE(StateTeamOffer::StartEvent(now));
    EXPECT_EQ(StateTeamOffer::ShowState(now, 24), TeamOfferShow::Locked);
    EXPECT_EQ(StateTeamOffer::LockText(), "Lvl 25");
    // The required level itself is enough: 24 is locked, 25 is open. Past the end date the level
    // no longer matters and the offer is hidden.
    EXPECT_EQ(StateTeamOffer::ShowState(now, 25), TeamOfferShow::Open);
    EXPECT_EQ(StateTeamOffer::ShowState(DateTime(2030, 1, 1), 25), TeamOfferShow::Hidden);
    ASSERT_TRUE(StateTeamOffer::StartEvent(now));
    EXPECT_EQ(StateTeamOffer::AvailableText(0), "2/2 Available");
    // Purchases are booked by pack name and read by index: "Gold" is bundle 0. Two of them use up
    // the limit of 2, while bundle 1 keeps its own count.
    StateTeamOffer::OnBoughtTeamOffer("Gold", false);
    StateTeamOffer::OnBoughtTeamOffer("Gold", false);
    StateTeamOffer::OnBoughtTeamOffer("Platinum", false);  // no such pack: nothing
    EXPECT_EQ(StateTeamOffer::AvailableText(0), "0/2 Available");
    EXPECT_FALSE(StateTeamOffer::CanBuyBundle(0));
    EXPECT_TRUE(StateTeamOffer::CanBuyBundle(1));
    // Seasons run 12 h from the start date with no delay. 1 December 00:00 to 27 December 03:00 is
    // 627 h, 52 whole seasons and 3 h, which leaves 9 h.
    EXPECT_NEAR(StateTeamOffer::GetTimeLeftEvent(now).TotalHours(), 9.0, 1e-6);
    // The next season, also in a later run (the season number is stored): counts start again.
    StateTeamOffer::seasonCurrent = -1;
    ASSERT_TRUE(StateTeamOffer::StartEvent(now.AddHours(12)));
    EXPECT_EQ(StateTeamOffer::GetCountBoughtBundle(0), 0);
    // An index without a bundle reads as zero bought.
    EXPECT_EQ(StateTeamOffer::GetCountBoughtBundle(7), 0);
    // A limit of 0 means no limit: there is no count to show, and the bundle can be bought.
    StateTeamOffer::teamOfferConfig->purchaseLimit = 0;
    StateTeamOffer::StartEvent(now.AddHours(12));
    EXPECT_EQ(StateTeamOffer::AvailableText(0), "");
    EXPECT_TRUE(StateTeamOffer::CanBuyBundle(0));
    FirebaseRemoteConfigMgr::TeamOfferJson = defaults;
}

TEST_F(OffersTest, TeamOfferOffByDefault) {
    EXPECT_EQ(StateTeamOffer::LevelShowTeamOffer(), 25);
    StateTeamOffer::FetchRemoteConfig();
    // This date lies inside the season range used above, yet the built-in document does not start
    // the offer.
    EXPECT_FALSE(StateTeamOffer::StartEvent(DateTime(2026, 12, 27)));
}

}  // namespace
}  // namespace game
