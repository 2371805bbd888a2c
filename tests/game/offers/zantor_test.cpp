// The deal's clock (grace, windows, purchases, saved texts) and its manager's rules (condition, price range, pack,
// popup and buy answers).
#include <gtest/gtest.h>

#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/level/screens/level_offer_port.h"
#include "game/offers/offer_plugins.h"
#include "game/offers/sync_to_main.h"
#include "game/offers/zantor/zantor_views.h"
#include "game/shop/iap_manager.h"
#include "kill_point.h"
#include "services/core/service_port.h"
#include "services/remote_config/remote_config.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace ZantorPlugin {
namespace {

// Exercises the deal's time rules and the manager above them on a clock that the tests move by
// hand. A test puts a condition text into the remote config, creates a manager and calls Init with
// a level, the last price paid and the price texts by deal id; the manager then tells whether a
// deal is on and which pack fits. First opening, window start and last purchase are kept in the
// preferences, so one check's outcome depends on the checks before it. The first check starts a
// grace without a deal, and a later check has to come after it before a window opens.
class ZantorTest : public engine::TestEngine {
  protected:
    // The clock is set after the base set-up, so a test starts at 10:00 on 7 January 2030 whatever
    // that set-up does with the time.
    void SetUp() override {
        engine::TestEngine::SetUp();
        engine::Clock::Set(engine::DateTime(2030, 1, 7, 10, 0, 0));
    }
    // The defaults are set asynchronously, so the engine is stepped once before returning; the
    // caller's next Init is meant to read the new text.
    void SetCondition(const std::string& text) {
        services::ServicePort<services::IRemoteConfig>::Get().SetDefaultsAsync(
            engine::OrderedJson{{ZantorManager::kConditionKey, text}});
        Step();
    }
    // Makes a new object with a new manager at each call, so a second call in one test gives a
    // manager with no state of its own from the first.
    ZantorManager* Manager() { return engine::GameObject::Create("Zantor")->AddComponent<ZantorManager>(); }
    testing_support::TempDataFolder data;
};

TEST_F(ZantorTest, GraceThenWindowsThatAPurchaseEndsAndTheRepeatReopens) {
    // The first number is the window's length in hours. The second serves twice: as the grace
    // after the first opening and as the wait after a purchase.
    DateTimeManager::Init(12, 24);
    EXPECT_TRUE(DateTimeManager::IsInFirstOpenDuration());
    EXPECT_FALSE(DateTimeManager::IsInDuration());
    EXPECT_EQ(DateTimeManager::FormatRemaining(DateTimeManager::GetEventRemainingTimeSpan()), "00:00:00");
    engine::Clock::Advance(24 * 3600.0);
    DateTimeManager::Init(12, 24);
    EXPECT_TRUE(DateTimeManager::IsInFirstOpenDuration());  // the grace ends strictly after 24 h
    engine::Clock::Advance(1);
    DateTimeManager::Init(12, 24);
    EXPECT_FALSE(DateTimeManager::IsInFirstOpenDuration());
    EXPECT_TRUE(DateTimeManager::IsInDuration());
    // The window starts at the check that opens it, not at the moment the grace ended. The check
    // comes one second late, yet the full 12 hours are left.
    EXPECT_EQ(DateTimeManager::FormatRemaining(DateTimeManager::GetEventRemainingTimeSpan()), "12:00:00");

    engine::Clock::Advance(3600);
    // One hour into the 12 the window would still have 11 to run; the saved purchase time alone
    // closes it at the next Init.
    DateTimeManager::SaveLastPurchaseTime();
    DateTimeManager::Init(12, 24);
    EXPECT_FALSE(DateTimeManager::IsInDuration());  // a purchase ends the window at once
    engine::Clock::Advance(24 * 3600.0);            // due 24 h after the purchase, opened by the first check after
    DateTimeManager::Init(12, 24);
    EXPECT_FALSE(DateTimeManager::IsInDuration());
    engine::Clock::Advance(1);
    DateTimeManager::Init(12, 24);
    EXPECT_TRUE(DateTimeManager::IsInDuration());
    // Reopening resets the stored purchase time, so the old purchase cannot close the new window
    // too.
    EXPECT_EQ(engine::Prefs::GetString(ConstHandler::LastPurchaseTime), ConstHandler::ClearedTime);

    // A stored start that does not read is none: the window starts again now (logged).
    engine::Prefs::SetString(ConstHandler::LastStartEventTime, "2030-01-08T10:00");
    DateTimeManager::Init(12, 24);
    EXPECT_TRUE(DateTimeManager::IsInDuration());
    // The unreadable text is replaced by the current time in the manager's own format, so the next
    // check reads a valid start.
    EXPECT_EQ(engine::Prefs::GetString(ConstHandler::LastStartEventTime),
              DateTimeManager::Format(engine::Clock::Now()));

    DateTimeManager::DeleteSavedData();
    // Deleting drops the window's start but keeps the first opening, so the grace is still counted
    // from the original day.
    EXPECT_TRUE(engine::Prefs::HasKey(ConstHandler::FirstOpenGameTime));
    EXPECT_FALSE(engine::Prefs::HasKey(ConstHandler::LastStartEventTime));
}

TEST(ZantorTexts, CountdownAndMinutes) {
    using engine::TimeSpan;
    // Days are folded into the hours: 86400 s is 24 h, and 2 more make 26.
    EXPECT_EQ(DateTimeManager::FormatRemaining(TimeSpan::FromSeconds(86400 + 2 * 3600 + 3 * 60 + 4)), "26:03:04");
    EXPECT_EQ(DateTimeManager::FormatRemaining(TimeSpan::FromMinutes(5)), "00:05:00");
    // A part that is zero is left out: 45 has no hours, 60 and 1500 (25 times 60) have no minutes
    // left over, and 90 shows both.
    for (auto [m, text] :
         std::vector<std::pair<int, const char*>>{{45, "45m"}, {60, "1h"}, {90, "1h 30m"}, {1500, "25h"}})
        EXPECT_EQ(DateTimeManager::ConvertMinToHourMin(m), text) << m;
}

TEST_F(ZantorTest, ThePackFollowsTheFirstRangeHoldingTheLastPrice) {
    SetCondition(R"({"enable":true,"levelToShow":5,"durationInHour":24,"timeRepeatInHour":24,"position":1,
        "dealShow":[{"dealId":1,"minPrice":0,"maxPrice":2.99},{"dealId":2,"minPrice":2.99,"maxPrice":9.99}]})");
    // The first opening must be on record before the clock moves. Without this call the manager's
    // own first Init would start the grace and no case below would have a deal.
    DateTimeManager::Init(24, 24);  // the grace starts
    engine::Clock::Advance(24 * 3600.0 + 1);
    ZantorManager* m = Manager();
    struct Case {
        float price;
        int level;
        int dealId;  // -1: no deal
    };
    // Both ends of a range count. 2.99 lies in both ranges and goes to deal 1, the first listed;
    // 9.99 still fits deal 2, while 10 fits none. The last case has a fitting price but level 4,
    // below the 5 required.
    for (const Case& c : std::vector<Case>{{0, 5, 1}, {2.99f, 5, 1}, {9.99f, 5, 2}, {10, 5, -1}, {5, 4, -1}}) {
        m->Init(c.level, c.price, {{1, "$1.99"}, {2, "$4.99"}});
        EXPECT_EQ(m->HasZantor(), c.dealId >= 0) << c.price << " " << c.level;
        // The detail is read only when a deal is expected, since the cases without one have no
        // match to point at.
        if (c.dealId >= 0) {
            EXPECT_EQ(m->GetMatchDealDetail()->dealId, c.dealId) << c.price;
        }
    }
    // The last case left no deal, yet the place is still 1: the manager takes it from the
    // condition, not from a running deal.
    EXPECT_EQ(m->GetUIPositionCode(), 1);
    // Price 5 picks deal 2, but the texts passed in hold only deal 1, so the price shown is empty.
    m->Init(5, 5, {{1, "$1.99"}});
    EXPECT_EQ(m->GetDealPriceToShow(), "");  // no price for deal 2
}

TEST_F(ZantorTest, ABadRemoteConditionIsRefusedAndAFastRepeatUsesTheBuiltInOne) {
    SetCondition("{not json");
    ZantorManager* m = Manager();
    m->Init(50, 1, {});
    EXPECT_FALSE(m->HasZantor());
    // A readable condition would give no deal here either, because the first check only starts the
    // grace; the log entry is what shows the refusal.
    EXPECT_TRUE(log->Contains("Zantor: Cannot fetch config. Null value!"));
    SetCondition(R"({"enable":true,"durationInHour":12,"timeRepeatInHour":10,"position":0,
        "dealShow":[{"dealId":1,"minPrice":0,"maxPrice":1}]})");
    m->Init(50, 1, {});
    // A repeat of 10 h is shorter than the 12 h window, so the whole remote condition is dropped,
    // including its place 0.
    EXPECT_EQ(m->GetUIPositionCode(), 2);  // the built-in condition's place
    SetCondition(
        R"({"enable":true,"durationInHour":12,"timeRepeatInHour":24,"dealShow":[{"dealId":1,"minPrice":3,"maxPrice":1}]})");
    m->Init(50, 1, {});
    EXPECT_EQ(log->Count("minPrice is not at most maxPrice"), 1);
    // A range running from 3 down to 1 leaves the manager with no condition at all, unlike the
    // short repeat above, and -1 is the place without one.
    EXPECT_EQ(m->GetUIPositionCode(), -1);
}

TEST_F(ZantorTest, ForcedOpenCloseAndBuyAnswers) {
    SetCondition(R"({"enable":true,"durationInHour":24,"timeRepeatInHour":48,"position":2,
        "dealShow":[{"dealId":1,"minPrice":0,"maxPrice":100}]})");
    ZantorManager* m = Manager();
    int shown = 0, closed = 0, immediate = 0;
    ZantorManager::OnTrackingPopupShow().Subscribe([&] { ++shown; });
    ZantorManager::OnTrackingPopupClose().Subscribe([&] { ++closed; });
    ZantorManager::OnCloseImmediatePopupAction().Subscribe([&] { ++immediate; });
    m->Init(20, 1, {{1, "$1.99"}});  // in the grace: nothing
    // Starts as true so that the false below can only come from the callback, which is called even
    // when nothing opens.
    bool answer = true;
    m->ForceOpenZantorPopup([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_EQ(shown, 0);

    engine::Clock::Advance(48 * 3600.0 + 1);
    // No Init comes between the clock's move and this call, so the forced opening checks the
    // window itself.
    m->ForceOpenZantorPopup([&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    EXPECT_TRUE(m->IsPopupOpen());
    EXPECT_EQ(m->TrackingCurrentPackShow(), "1");
    // Leaving by the exit button raises both the close event and the immediate-close notice.
    m->OnExitBtnClick();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(immediate, 1);

    int buys = 0;
    // Adds up the deal ids, so one event for deal 1 gives 1 and a repeated event would give 2.
    ZantorManager::UserBuyAction().Subscribe([&](const DealDetailDto& d) { buys += d.dealId; });
    m->ForceOpenZantorPopup(nullptr);
    // The click only announces the wish to buy and blocks touches; the outcome comes back through
    // BoughtSuccessAction.
    m->OnPurchaseBtnClick();
    EXPECT_EQ(buys, 1);
    EXPECT_TRUE(m->IsTouchBlocked());
    m->BoughtSuccessAction(false);  // a failure keeps the popup open, frees the touch block
    EXPECT_TRUE(m->IsPopupOpen());
    EXPECT_FALSE(m->IsTouchBlocked());
    m->BoughtSuccessAction(true);
    EXPECT_FALSE(m->IsPopupOpen());
    EXPECT_FALSE(m->HasZantor());  // the purchase ended the window
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(immediate, 1);  // closed after a purchase: no close notice
}

TEST_F(ZantorTest, APaymentFinishedAtTheNextStartClosesTheWindowLikeOneMadeInThePopup) {
    engine::Prefs::Close();  // the data folder's store file, which the kill below leaves
    SetCondition(R"({"enable":true,"durationInHour":24,"timeRepeatInHour":48,"position":2,
        "dealShow":[{"dealId":1,"minPrice":0,"maxPrice":100}]})");
    ZantorManager* m = Manager();
    m->Init(20, 1, {{1, "$2.99"}});  // the first opening starts the grace
    engine::Clock::Advance(48 * 3600.0 + 1);
    // The grace is over, but the window opens only with this second check.
    m->Init(20, 1, {{1, "$2.99"}});
    ASSERT_TRUE(m->HasZantor());
    // The store hands over a transaction an earlier run left unfinished; the popup never saw it.
    ZantorSyncToMain::RegisterPaidGrants();
    services::PurchaseResult paid;
    paid.success = true;
    paid.storeId = "com.sandlow.game.zantor1";
    paid.transactionId = "tx-recovered";
    const int coins = game::GameData::GetCoin();
    TamselLibs::IAPManager::OnPurchasePaid(paid);
    // Measured as a difference, so the test holds whatever number of coins the pack carries.
    const int granted = game::GameData::GetCoin() - coins;
    EXPECT_GT(granted, 0);

    testing_support::KillPoint kill;
    // The time is taken before the kill and put back after it, so the restarted game is still
    // inside the same window.
    const engine::DateTime now = engine::Clock::Now();
    kill.Kill();  // killed right after the grant's commit
    engine::Clock::Set(now);
    EXPECT_EQ(game::GameData::GetCoin(), coins + granted);
    // The cleared value is also the default here, so a missing key fails the check just as a reset
    // one does.
    EXPECT_NE(engine::Prefs::GetString(ConstHandler::LastPurchaseTime, ConstHandler::ClearedTime),
              ConstHandler::ClearedTime);
    SetCondition(R"({"enable":true,"durationInHour":24,"timeRepeatInHour":48,"position":2,
        "dealShow":[{"dealId":1,"minPrice":0,"maxPrice":100}]})");
    ZantorManager* again = Manager();
    again->Init(20, 1, {{1, "$2.99"}});
    EXPECT_FALSE(again->HasZantor()) << "the bought deal does not open again in the same window";
    // The same transaction id is handed over a second time, and the balance must stay where the
    // first grant left it.
    TamselLibs::IAPManager::OnPurchasePaid(paid);
    EXPECT_EQ(game::GameData::GetCoin(), coins + granted) << "the transaction pays once";
}

}  // namespace
}  // namespace ZantorPlugin

namespace ZantorPlugin {
namespace {

TEST(ZantorGrant, TimedItemsGrantMinutesAndCountsAddUp) {
    // After the id, coins and heart minutes, an item holds its name, whether it is timed, its
    // count and its minutes. The two magnet entries, 3 and 1, add up to 4.
    DealDetailDto pack{2,
                       1500,
                       60,
                       {{"magnet", false, 3, 0},
                        {"lightning", true, 0, 30},
                        {"magnet", false, 1, 0},
                        {"extraTime", true, 0, 45},
                        {"freeze", true, 0, 20}}};
    const AnimateResource r = ZantorSyncToMain::RecordOf(pack);
    EXPECT_EQ(r.Coin, 1500);
    EXPECT_EQ(r.HeartMinute, 60);
    EXPECT_EQ(r.Magnet, 4);
    EXPECT_EQ(r.LightningMinute, 30);
    EXPECT_EQ(r.ExtraTimeMinute, 45);
    EXPECT_EQ(r.Freeze, 1);  // no timed freeze in the game: a minute-form freeze is one freeze
}

TEST_F(ZantorTest, TheAdapterStartsTheDealFromItsRemoteConditionWithoutTheDeveloperSwitch) {
    ZantorSyncToMain::DeveloperStart() = false;
    SetCondition(R"({"enable":true,"levelToShow":1,"durationInHour":24,"timeRepeatInHour":48,"position":2,
                     "dealShow":[{"dealId":1,"discountTag":30,"minPrice":0,"maxPrice":1000}]})");
    game::LevelOfferPort::Install(OfferPlugins::MakeLevelPort());
    // Asks through the port, as the time-up screen does, and returns whether an offer opened; a
    // callback that never ran also reads as no.
    auto timeUp = [] {
        bool opened = false;
        game::LevelOfferPort::Get().ForceOpenOffer(game::LevelOfferPort::TimeUp, [&](bool ok) { opened = ok; });
        return opened;
    };
    // The first check starts the grace: no deal yet, so the time-up screen opens the shop.
    ZantorSyncToMain::InitZantor();
    EXPECT_EQ(ZantorSyncToMain::UIShowPositionCode(), -1);
    EXPECT_FALSE(timeUp());
    engine::Clock::Advance(48 * 3600.0 + 1);
    ZantorSyncToMain::InitZantor();
    ASSERT_TRUE(ZantorManager::I()->HasZantor());
    EXPECT_EQ(ZantorSyncToMain::UIShowPositionCode(), 2);
    EXPECT_TRUE(timeUp());
    // Closes the popup that the time-up request has just opened, before the countdown part begins.
    ZantorManager::I()->OnExitBtnClick();

    // The countdown's run-out tick takes the deal down and still writes the span it read (below zero).
    engine::GameObject* go = engine::GameObject::Create("Countdown");
    auto* count = go->AddComponent<ZantorTimeCount>();
    // The text must be assigned before the Step, when the component first writes the time left.
    count->timeCountTMP = go->AddComponent<engine::Text>();
    Step();
    EXPECT_EQ(count->timeCountTMP->text(), "24:00:00");
    // Two seconds beyond the 24 h window, so the time left is negative when the next tick reads
    // it.
    engine::Clock::Advance(24 * 3600.0 + 2);
    AdvanceSeconds(1.5f);
    EXPECT_FALSE(ZantorManager::I()->HasZantor());
    EXPECT_NE(count->timeCountTMP->text().find('-'), std::string::npos) << count->timeCountTMP->text();
    engine::Clock::Advance(48 * 3600.0);  // the next window
    ZantorSyncToMain::InitZantor();
    ASSERT_TRUE(ZantorManager::I()->HasZantor());

    // Switched off remotely: the next set-up takes it down.
    SetCondition(R"({"enable":false,"levelToShow":1,"durationInHour":24,"timeRepeatInHour":48,"position":2,
                     "dealShow":[{"dealId":1,"discountTag":30,"minPrice":0,"maxPrice":1000}]})");
    // A running deal is not kept when the condition turns it off: place and time-up answer go back
    // to those of the grace.
    ZantorSyncToMain::InitZantor();
    EXPECT_FALSE(ZantorManager::I()->HasZantor());
    EXPECT_EQ(ZantorSyncToMain::UIShowPositionCode(), -1);
    EXPECT_FALSE(timeUp());
}

}  // namespace
}  // namespace ZantorPlugin
