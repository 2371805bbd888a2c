/*
 * Checks how tracked events travel from the manager to its back ends: routing by the limited list,
 * conversion of parameters, ids that need consent, and the time before the back end is ready.
 * Recording back ends show the order of calls, while the analytics recorder shows what would have
 * been sent to each service. Further tests cover conversion data, revenue and the start of
 * attribution, where the developer key must not leak. The closing ones follow flows and level
 * progress into a second service and a push token into attribution.
 */
#include "game/analytics/tracking_manager.h"

#include <stdexcept>

#include "analytics_fixture.h"
#include "game/analytics/appsflyer_analytics.h"
#include "game/analytics/firebase_analytics.h"
#include "game/analytics/ip_detector.h"
#include "game/data/game_data.h"
#include "services/analytics/local_analytics.h"
#include "services/core/service_settings.h"

namespace game::testing_analytics {
namespace {

// A back end that records what it got, or throws.
class RecordingAnalytic : public IAnalytic {
  public:
    // The log is held by reference and shared, so several back ends write one list in the order
    // they were called. It must outlive every event sent to them.
    explicit RecordingAnalytic(std::vector<std::string>& log, std::string name, bool throws = false)
        : log_(log), name_(std::move(name)), throws_(throws) {}
    // Reports itself ready from the start, and the setter below ignores any attempt to change
    // that.
    bool InitSuccess() const override { return true; }
    void InitSuccess(bool) override {}
    void Init(const std::vector<std::string>&) override {}
    // Ignores throws_, so a failing back end reached through this overload would still leave an
    // entry.
    void TrackEvent(const std::string& e) override { log_.push_back(name_ + ":" + e); }
    void TrackEvent(const std::string& e, TrackingParams& p) override {
        // Thrown before the log is touched, so a failing back end leaves no trace in the list.
        if (throws_) throw std::runtime_error("boom");
        log_.push_back(name_ + ":" + e + (p.Has("appsflyer_id") ? "+id" : ""));
        // Writes into the dictionary received by reference, which lets the test see whether the
        // caller's own object was handed on.
        p.Set("seen_by_" + name_, true);
    }
    void ApplicationOnPause(bool) override {}

  private:
    std::vector<std::string>& log_;
    std::string name_;
    bool throws_;
};

class TrackingManagerTest : public AnalyticsFixture {};

TEST_F(TrackingManagerTest, FanOutRoutesLimitedEventsAndSurvivesAFailingBackEnd) {
    std::vector<std::string> log;
    // The failing back end is added ahead of "full", so "full" gets its events only if the error
    // is caught for each back end separately.
    manager->AddAnalytic(std::make_unique<RecordingAnalytic>(log, "bad", true));
    manager->AddAnalytic(std::make_unique<RecordingAnalytic>(log, "full"));
    manager->AddLimitedAnalytic(std::make_unique<RecordingAnalytic>(log, "limited"));
    // Only names in this list are routed to the limited back end by TrackEvent; "plain" is missing
    // from it and so reaches "full" alone.
    TrackingManager::SetLimitedEventList({{"purchase", true}});

    TrackingParams p{{"n", int32_t{1}}};
    TrackingManager::TrackEvent("purchase", p);
    TrackingManager::TrackEvent("plain");
    // Gives the same limited, full pair as TrackEvent and then limited once more, which explains
    // the last three entries. "bad" has no entry even for "plain", so events without parameters
    // also go through the overload that takes a dictionary.
    TrackingManager::TrackEventFirebaseAndAppsflyer("purchase");
    EXPECT_EQ(log, (std::vector<std::string>{"limited:purchase", "full:purchase", "full:plain", "limited:purchase",
                                             "full:purchase", "limited:purchase"}));
    // The same dictionary passes from back end to back end.
    EXPECT_TRUE(p.Has("seen_by_full"));
    // The local vector hides the fixture's log of the same name, hence this->.
    EXPECT_TRUE(this->log->Contains(engine::LogLevel::Error, "TrackingManager: back end failed on purchase: boom"));
    // The analytics back end (added first, at creation) still got every event.
    EXPECT_EQ(Events("purchase").size(), 2u);
    EXPECT_EQ(Events("plain").size(), 1u);
}

TEST_F(TrackingManagerTest, ParametersAreConvertedByKind) {
    // One parameter of each kind. The long value, 1 shifted left by 40, does not fit in 32 bits,
    // so any narrowing on the way would show.
    TrackingManager::TrackEvent("kinds", TrackingParams{{"t", std::string("x")},
                                                        {"i", int32_t{7}},
                                                        {"l", int64_t{1} << 40},
                                                        {"f", 0.1f},
                                                        {"d", 2.5},
                                                        {"b", true},
                                                        {"none", std::monostate{}}});
    auto e = Events("kinds");
    ASSERT_EQ(e.size(), 1u);
    // Integers of both widths arrive as 64-bit, a bool as the text "True" and an absent value as
    // empty text. The float is compared with its own widened value, because 0.1f turned into a
    // double is not equal to 0.1.
    EXPECT_EQ(Params(e[0]), (Expected{{"t", T("x")},
                                      {"i", I(7)},
                                      {"l", I(int64_t{1} << 40)},
                                      {"f", D(static_cast<double>(0.1f))},
                                      {"d", D(2.5)},
                                      {"b", T("True")},
                                      {"none", T("")}}));
}

TEST_F(TrackingManagerTest, AttributionIdAndIpNeedConsent) {
    IPDetector::Instance().SetIPAddress(std::string("203.0.113.9"));
    manager->SetAppsflyerID(std::string("af-1"));
    TrackingManager::TrackEvent("with_ids");
    // An id the caller supplies itself must win over the stored "af-1".
    TrackingParams own{{"appsflyer_id", std::string("mine")}};
    FirebaseAnalytics::Track("direct", own);
    auto e = Events("with_ids").at(0);
    EXPECT_EQ(std::get<std::string>(*e.Find("appsflyer_id")), "af-1");
    EXPECT_EQ(std::get<std::string>(*e.Find("ip")), "203.0.113.9");
    EXPECT_EQ(std::get<std::string>(*Events("direct").at(0).Find("appsflyer_id")), "mine");

    // Without consent both parameters are missing altogether from a plain event, whereas resource
    // flows keep ip with an empty value.
    services::ServicePort<services::IConsent>::Get().Reset();
    TrackingManager::TrackEvent("no_consent");
    auto n = Events("no_consent").at(0);
    EXPECT_EQ(n.Find("ip"), nullptr);
    EXPECT_EQ(n.Find("appsflyer_id"), nullptr);
}

// Built on the bare engine because AnalyticsFixture already brings a manager, which would be too
// late for changing the start delay.
class NotReadyTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder data;
};

TEST_F(NotReadyTest, EventsBeforeTheBackEndIsReadyAreDroppedAndLoginWaits) {
    services::ServiceSettings::Override("backend", {{"delaySeconds", 1.0}});
    engine::GameObject::Create("TM")->AddComponent<TrackingManager>();
    // Sent while the back end is still waiting out its delay. A plain event like this one is
    // dropped, while a resource flow in the same position is kept.
    TrackingManager::TrackEvent("early");
    Step(2);
    EXPECT_TRUE(Events("early").empty());
    EXPECT_TRUE(Events("login").empty());
    // Passes the 1.0 second delay; the held login and the user id must then go out once each.
    AdvanceSeconds(1.2f);
    EXPECT_EQ(Events("login").size(), 1u);
    EXPECT_EQ(services::AnalyticsRecorder::Find("analytics", "user_id").size(), 1u);
    TrackingManager::TrackEvent("late");
    EXPECT_EQ(Events("late").size(), 1u);
}

TEST_F(TrackingManagerTest, ConversionDataFirstOpenOnceAndUserProperties) {
    int first = 0, later = 0;
    TrackingManager::OnFirstTimeGetConversionDataSuccess().Subscribe([&] { ++first; });
    TrackingManager::OnGetConversionSuccess().Subscribe([&] { ++later; });
    // The install time is a number on purpose: it must arrive as the text "5".
    std::map<std::string, nlohmann::json> data{
        {"campaign", "IAP_Opt1_x"}, {"media_source", "ads"}, {"af_status", "Non-organic"}, {"install_time", 5}};
    TrackingManager::SetConversionDataGetSuccess(std::string("AF"), data);
    auto open = Events("tvk_first_open");
    ASSERT_EQ(open.size(), 1u);
    // The order is fixed by the sender, not taken from the map, which would put campaign first.
    // af_status is not part of this event.
    EXPECT_EQ(Params(open[0]),
              (Expected{{"media_source", T("ads")}, {"install_time", T("5")}, {"campaign", T("IAP_Opt1_x")}}));
    EXPECT_EQ(services::AnalyticsRecorder::Find("analytics", "user_property").size(), 3u);
    EXPECT_FALSE(GameData::IsTvkFirstOpen());
    EXPECT_EQ(first, 1);
    // The same data again finds the first-open flag cleared, so no second event is sent and the
    // other notification is raised. That one had stayed silent the first time, as its count of 1
    // shows.
    TrackingManager::SetConversionDataGetSuccess(std::string("AF"), data);
    EXPECT_EQ(Events("tvk_first_open").size(), 1u);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(TrackingManager::ConversionDataSuccess());

    // Data without any of the keys sends no first-open and leaves the flag alone.
    GameData::SetInt("tvk_first_open", 1);
    TrackingManager::SetConversionDataGetSuccess(std::string("AF"), std::map<std::string, nlohmann::json>{{"x", 1}});
    EXPECT_EQ(Events("tvk_first_open").size(), 1u);
    EXPECT_TRUE(GameData::IsTvkFirstOpen());
    // The notification is raised even though no first-open event was sent, which makes this its
    // second time.
    EXPECT_EQ(later, 2);
}

TEST_F(TrackingManagerTest, RevenueFormatting) {
    // Prices are rounded to five decimals and trailing zeros dropped, so 0.999995 becomes 1.00000
    // and then "1". The pair 0.123455 and 0.123445 ends in 6 and 4, which fits halves going to the
    // even digit.
    struct {
        double price;
        const char* text;
    } cases[] = {{0.999995, "1"},       {1.50, "1.5"}, {1.99, "1.99"}, {0.123455, "0.12346"},
                 {0.123445, "0.12344"}, {4.0, "4"},    {0.0, "0"},     {12.345678, "12.34568"}};
    for (const auto& c : cases) EXPECT_EQ(TrackingManager::FormatRevenue(c.price), c.text) << c.price;
}

TEST_F(TrackingManagerTest, RevenuePathOnlyForPurchasesTheGameStarted) {
    PurchasedProduct p{"Coins", "com.x.coins", "USD", 1.50};
    // ShouldTrackIAP has not been set here, so the purchase must reach neither attribution nor
    // analytics.
    TrackingManager::TrackIAPAppsflyer(p);
    EXPECT_TRUE(AttributionEvents("af_purchase").empty());
    EXPECT_TRUE(Events("iap_sdk").empty());
    // Works for one purchase: the tracking call clears it again, so the next one needs it set
    // anew.
    TrackingManager::ShouldTrackIAP = true;
    TrackingManager::TrackIAPAppsflyer(p);
    EXPECT_FALSE(TrackingManager::ShouldTrackIAP);
    auto af = AttributionEvents("af_purchase");
    ASSERT_EQ(af.size(), 1u);
    // Revenue and quantity are sent as text, with the price in the shortened form: 1.50 becomes
    // "1.5".
    EXPECT_EQ(Params(af[0]), (Expected{{"af_currency", T("USD")}, {"af_revenue", T("1.5")}, {"af_quantity", T("1")}}));
    EXPECT_EQ(AttributionEvents("x_purchase").size(), 1u);
    EXPECT_EQ(Events("iap_sdk").size(), 1u);
}

TEST_F(TrackingManagerTest, AttributionBackEndStartsOnlyWithAKeyAndKeepsTheKeyOut) {
    // An empty key must leave the attribution id without a value, even though a second id is
    // given.
    manager->InitAppsFlyerAnalytic("", "id1");
    EXPECT_FALSE(manager->AppsflyerID());
    manager->InitAppsFlyerAnalytic("secret-dev-key", "id1");
    ASSERT_TRUE(manager->AppsflyerID());
    EXPECT_FALSE(manager->AppsflyerID()->empty());
    TrackingManager::SetLimitedEventList({{"lim", true}});
    TrackingManager::TrackEventFirebaseAndAppsflyer("lim", {{"ok", true}});
    auto lim = AttributionEvents("lim");
    // One comes from the limited list and one from the direct call to attribution, so two are
    // expected for a single report.
    ASSERT_EQ(lim.size(), 2u);
    EXPECT_EQ(std::get<std::string>(*lim[1].Find("ok")), "True");
    // Searches the text parameters of every record, for whichever service it was made, and the
    // engine log after that.
    for (const auto& r : services::AnalyticsRecorder::Records()) {
        for (const auto& p : r.params) {
            if (auto* s = std::get_if<std::string>(&p.value)) {
                EXPECT_EQ(s->find("secret-dev-key"), std::string::npos);
            }
        }
    }
    EXPECT_EQ(log->Count("secret-dev-key"), 0);
}

}  // namespace
}  // namespace game::testing_analytics

#include "game/analytics/firebase_messaging.h"
#include "game/analytics/game_analytics_manager.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/resource_change_tracking.h"
#include "services/analytics/local_analytics.h"

namespace game::testing_analytics {
namespace {

TEST_F(TrackingManagerTest, SecondServiceGetsFlowsAndProgressionWithTheFailReason) {
    // Added beside the fixture's tracking manager; its records are kept under "resources", apart
    // from the analytics ones.
    engine::GameObject::Create("GA")->AddComponent<GameAnalyticsManager>();
    GameEventLog::TrackEventLevelStart(60, 2, LevelStartPlacement::Home, LevelDifficulty::Normal);
    GameEventLog::TrackEventLevelFail(20, 0, 1, "obstacle", 1, LevelStartPlacement::Home, LevelDifficulty::Normal);
    EventTracking::ResourceChangeTracking::TrackSinkByCoin(EventTracking::ItemType::Heart,
                                                           EventTracking::ItemIDSink::TimeUp, 900, 1);
    auto start = services::AnalyticsRecorder::Find("resources", "progression", "start").at(0);
    // A level start has no fail reason, so this slot holds the word "Progression"; for the failed
    // level below it holds the reason, "obstacle".
    EXPECT_EQ(std::get<std::string>(*start.Find("progression03")), "Progression");
    auto fail = services::AnalyticsRecorder::Find("resources", "progression", "fail").at(0);
    EXPECT_EQ(std::get<std::string>(*fail.Find("progression02")), "Level_1");
    EXPECT_EQ(std::get<std::string>(*fail.Find("progression03")), "obstacle");
    auto sink = services::AnalyticsRecorder::Find("resources", "resource", "sink").at(0);
    // Matches the word used by the sink notification, not the "heart" that the resource_sink event
    // carries for such a spend.
    EXPECT_EQ(std::get<std::string>(*sink.Find("itemType")), "coin_purchase");
}

TEST_F(TrackingManagerTest, PushTokenBecomesTheUninstallTokenWithoutBeingLogged) {
    // The number after "API-" counts, not the system version: 33 here, not 13. Text without such a
    // number gives no value, even if it contains a hyphen.
    EXPECT_EQ(FirebaseMessaging::ApiLevel("Android OS 13 / API-33 (TP1A)"), 33);
    EXPECT_EQ(FirebaseMessaging::ApiLevel("Android OS 12 / API-32 (S)"), 32);
    EXPECT_EQ(FirebaseMessaging::ApiLevel("Linux 6.1"), std::nullopt);
    EXPECT_EQ(FirebaseMessaging::ApiLevel("Linux-x"), std::nullopt);
    manager->InitAppsFlyerAnalytic("dev-key", "");
    FirebaseMessaging::Init();
    // The token does not arrive within Init, so time has to pass before it can be read.
    AdvanceSeconds(1.0f);
    // Stops the test on an empty token, since searching the log for empty text would prove
    // nothing.
    ASSERT_FALSE(FirebaseMessaging::FirebaseMessagingToken.empty());
    // The cast throws if another attribution service is bound, which fails the test instead of
    // reading the wrong object.
    auto& attribution = dynamic_cast<services::LocalAttribution&>(services::ServicePort<services::IAttribution>::Get());
    EXPECT_TRUE(attribution.hasUninstallToken());
    EXPECT_EQ(log->Count(FirebaseMessaging::FirebaseMessagingToken), 0);
}

}  // namespace
}  // namespace game::testing_analytics
