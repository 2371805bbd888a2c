/*
 * Runs the ad handlers against the local mediation and checks the calls it got, the answers
 * callers received and the events that reached the recorder. Start configures the local service,
 * hands an IronSourceHandler to AdsManager and keeps pointers to both ends; simulated time then
 * drives loads, shows and retries. Tests of the tracking helper, the dummy handler and ad quality
 * do without Start.
 */
#include "analytics_fixture.h"
#include "engine/io/prefs.h"
#include "game/analytics/ads/ad_dummy_handler.h"
#include "game/analytics/ads/ad_quality_manager.h"
#include "game/analytics/ads/iron_source_handler.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/gpx_tracking_helper.h"
#include "game/data/game_data.h"
#include "services/ads/local_ads.h"
#include "services/core/service_settings.h"

namespace game::testing_analytics {
namespace {

using services::AdKind;
using services::AdsManager;

// A call counts when it begins with prefix: rfind with start 0 can match at position 0 alone, so
// arguments after the name do not matter. A longer call name with the same beginning counts too.
int Count(const std::vector<std::string>& calls, const std::string& prefix) {
    int n = 0;
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

class AdsHandlerTest : public AnalyticsFixture {
  protected:
    // Called from the test body, not SetUp, so that a test can pick the fill rate and set the
    // player's level first. Returns void because ASSERT_NE leaves the function with a bare return.
    void Start(double fillRate = 1.0, bool showFails = false) {
        services::ServiceSettings::Override("ads", {{"fillRate", fillRate},
                                                    {"loadDelaySeconds", 0.1},
                                                    {"showFails", showFails},
                                                    {"showSeconds", 1.0},
                                                    {"revenue", 0.25}});
        GameEventLog::Init();
        GameEventLog::ViewManagerExists = [] { return true; };
        GameEventLog::IsInGameView = [] { return true; };
        std::vector<std::unique_ptr<services::AdProviderHandler>> handlers;
        handlers.push_back(std::make_unique<Volmara::IronSourceHandler>());
        // Taken before the vector is moved away; moving a unique_ptr leaves the object where it
        // is, so the pointer stays good while AdsManager keeps the handler.
        handler = static_cast<Volmara::IronSourceHandler*>(handlers.back().get());
        AdsManager::Initialise({}, std::move(handlers));
        mediation = dynamic_cast<services::LocalAdMediation*>(&services::ServicePort<services::IAdMediation>::Get());
        ASSERT_NE(mediation, nullptr);
    }
    int Loads() const { return Count(mediation->Calls(), "LoadInterstitial"); }

    // Not owned, and null until Start has run.
    Volmara::IronSourceHandler* handler = nullptr;
    services::LocalAdMediation* mediation = nullptr;
};

TEST_F(AdsHandlerTest, InterstitialLoadFailuresRetryAfterGrowingDelaysAndReadyResets) {
    Start(0.0);
    AdvanceSeconds(0.3f);  // initialised, first load asked and failed
    ASSERT_TRUE(handler->isSdkLoaded);
    EXPECT_EQ(Loads(), 1);
    // The counter goes up on a failure and its new value is the delay in seconds: 2, then 3, then
    // 4.
    EXPECT_EQ(handler->interstitialRetryAttempt, 2);
    AdvanceSeconds(1.8f);
    EXPECT_EQ(Loads(), 1);
    AdvanceSeconds(0.4f);  // 2 s after the first failure
    EXPECT_EQ(Loads(), 2);
    AdvanceSeconds(2.8f);
    EXPECT_EQ(Loads(), 2);
    AdvanceSeconds(0.4f);  // 3 s after the second
    EXPECT_EQ(Loads(), 3);
    EXPECT_EQ(handler->interstitialRetryAttempt, 4);
    // The changed rate applies to the next load, so the fourth request fills. Readiness puts the
    // counter back to 1.
    mediation->settings().fillRate = 1.0;
    AdvanceSeconds(4.4f);  // 4 s after the third: this one fills
    EXPECT_EQ(Loads(), 4);
    EXPECT_TRUE(mediation->IsInterstitialReady());
    EXPECT_EQ(handler->interstitialRetryAttempt, 1);
    // Every facade request is reported as "interads_request".
    EXPECT_EQ(Events("interads_request").size(), 4u);
}

TEST_F(AdsHandlerTest, ShowBeforeTheServiceHasStartedAnswersFalseWithoutAskingIt) {
    Start();
    std::optional<bool> result;
    // No time has passed since Start, so the SDK is not ready. The callback runs during the call
    // itself, and the optional tells an answer of false from no answer.
    handler->ShowInterstitial([&](bool ok) { result = ok; });
    EXPECT_EQ(result, false);
    EXPECT_EQ(Count(mediation->Calls(), "ShowInterstitial"), 0);
}

TEST_F(AdsHandlerTest, InterstitialAfterALevelLeavesItsEventsAndRevenue) {
    GameData::ForceUpdateLevel(7);  // displayed level 8
    Start();
    AdvanceSeconds(0.5f);
    ASSERT_TRUE(AdsManager::IsInterstitialReady());
    std::optional<bool> result;
    AdsManager::ShowInterstitial("iv_complete_level", [&](bool ok) { result = ok; });
    ASSERT_NE(mediation->Showing(), nullptr);
    EXPECT_EQ(Events("interads_show_ready").size(), 1u);
    AdvanceSeconds(1.5f);  // the ad closes by itself
    EXPECT_EQ(result, true);
    // The network's display info comes with displayed and closed, so the funnel's show and completion are there,
    // the completion with the seconds the ad was on screen.
    EXPECT_EQ(Events("interads_show").size(), 1u);
    auto completed = Events("interads_show_completed");
    ASSERT_EQ(completed.size(), 1u);
    ASSERT_NE(completed[0].Find("duration"), nullptr);
    auto revenue = Events("ad_revenue_sdk");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(std::get<int64_t>(*revenue[0].Find("level")), 7) << "the level-complete placement reports the level won";
    EXPECT_EQ(std::get<std::string>(*revenue[0].Find("reason")), "iv_complete_level");
    EXPECT_EQ(std::get<std::string>(*revenue[0].Find("reward")), "null");
    EXPECT_EQ(std::get<std::string>(*revenue[0].Find("placement")), "main_gameplay");
    EXPECT_EQ(std::get<std::string>(*revenue[0].Find("location")), "main_gameplay");
    // 0.25 in millionths: 0.25 * 1000000 = 250000.
    EXPECT_DOUBLE_EQ(std::get<double>(*revenue[0].Find("valuemicros")), 250000.0);
    auto impression = Events("ad_impression");
    ASSERT_EQ(impression.size(), 1u);
    // Compared as an ordered list, so a missing, extra or reordered parameter fails too.
    EXPECT_EQ(Params(impression[0]), (Expected{{"ad_platform", T("ironSource")},
                                               {"ad_source", T("LocalAds")},
                                               {"ad_unit_name", T("Local")},
                                               {"ad_format", T("interstitial")},
                                               {"value", D(0.25)},
                                               {"currency", T("USD")}}));
    auto attributed = services::AnalyticsRecorder::Find("attribution", "ad_revenue");
    ASSERT_EQ(attributed.size(), 1u);
    // The attribution record carries the name given to ShowInterstitial, whereas the analytics
    // event above reports main_gameplay as its placement.
    EXPECT_EQ(std::get<std::string>(*attributed[0].Find("placement")), "iv_complete_level");
    // A new interstitial is asked for after the close.
    EXPECT_EQ(Loads(), 2);
}

TEST_F(AdsHandlerTest, RewardedFailuresWaitLongerEachTimeAndRewardsDeliverTrue) {
    Start(1.0, true);
    AdvanceSeconds(0.5f);
    std::vector<bool> results;
    // The three shows fail, succeed and fail. The counter reads 2 after the first and 3 after the
    // last; a reset on success would have given 2 again.
    AdsManager::ShowRewardedVideo("rv_coins", [&](bool ok) { results.push_back(ok); });
    Step(2);
    EXPECT_EQ(handler->rewardedRetryAttempt, 2);
    mediation->settings().showFails = false;
    AdsManager::ShowRewardedVideo("rv_coins", [&](bool ok) { results.push_back(ok); });
    AdvanceSeconds(1.5f);
    mediation->settings().showFails = true;
    AdvanceSeconds(0.5f);  // the next rewarded video loads
    AdsManager::ShowRewardedVideo("rv_coins", [&](bool ok) { results.push_back(ok); });
    Step(2);
    EXPECT_EQ(handler->rewardedRetryAttempt, 3) << "the rewarded delay is never reset";
    EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
}

TEST_F(AdsHandlerTest, BannerLoadsOnceAndEachShowReportsDisplayed) {
    Start();
    AdvanceSeconds(0.3f);
    int displayed = 0;
    AdsManager::OnAdDisplayed().Subscribe([&](int, AdKind k, std::optional<std::string>) {
        if (k == AdKind::Banner) ++displayed;
    });
    AdsManager::ShowBanner();
    // The second call brings the mediation no new load or display request, yet subscribers hear
    // displayed again.
    AdsManager::ShowBanner();
    EXPECT_EQ(Count(mediation->Calls(), "LoadBanner"), 1);
    EXPECT_EQ(Count(mediation->Calls(), "DisplayBanner"), 1);
    EXPECT_EQ(displayed, 2);
    // Banner notifications send nothing of the funnel.
    EXPECT_TRUE(Events("interads_show").empty());
}

TEST_F(AdsHandlerTest, ImpressionsAddUpAndOnlyShownFormatsCarryTheirPlace) {
    // The running total begins at 1, gains 0.5 from the banner and 0.25 from the video, and ends
    // at 1.75.
    GPXTrackingHelper::IncreaseLifeTimeRevenue(1.0f);
    services::ImpressionData banner;
    banner.adFormat = "banner";
    banner.revenue = 0.5;
    GPXTrackingHelper::LogEventAdRevenueSDK(&banner);  // nothing shown through the facade yet
    GPXTrackingHelper::LogEventAdRevenueSDK(nullptr);
    auto first = Events("ad_revenue_sdk");
    // The null impression is ignored, leaving the banner's event alone.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Find("reason"), nullptr);
    EXPECT_EQ(first[0].Find("placement"), nullptr);
    AdsManager::ShowRewardedVideo("rv_double_star_chest_reward");  // no provider: remembers the place only
    services::ImpressionData video;
    video.adFormat = "rewarded_video";
    video.revenue = 0.25;
    GPXTrackingHelper::LogEventAdRevenueSDK(&video);
    // Copies the record, since the vector returned by Events is gone at the end of the statement.
    auto second = Events("ad_revenue_sdk").at(1);
    EXPECT_DOUBLE_EQ(std::get<double>(*second.Find("lifetime_revenue")), 1.75);
    EXPECT_EQ(std::get<int64_t>(*second.Find("level")), 1);
    EXPECT_EQ(std::get<std::string>(*second.Find("placement")), "home_screen");
    EXPECT_EQ(second.Find("reward"), nullptr);
}

TEST_F(AdsHandlerTest, DummyProviderWithoutTemplateLogsAndStillInitialises) {
    services::AdsFacadeSettings settings;
    settings.interstitialProvider = services::AdProvider::Dummy;
    std::vector<std::unique_ptr<services::AdProviderHandler>> handlers;
    handlers.push_back(std::make_unique<Volmara::AdDummyHandler>());
    AdsManager::Initialise(settings, std::move(handlers));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "AdDummyHandler: no dummy canvas template"));
    // The missing template costs an error entry, not the initialisation.
    EXPECT_TRUE(AdsManager::Handler(services::AdProvider::Dummy)->isInitialised);
    EXPECT_TRUE(AdsManager::IsInterstitialReady()) << "the dummy loads at once";
}

TEST_F(AdsHandlerTest, AdQualityGetsTheAppInstanceIdOrNone) {
    engine::GameObject::Create("AQ")->AddComponent<AdQualityManager>();
    // Gives the app-instance id request time to finish; the id goes on to the quality service as
    // its user id.
    AdvanceSeconds(0.5f);
    auto& quality = dynamic_cast<services::LocalAdQuality&>(services::ServicePort<services::IAdQuality>::Get());
    EXPECT_TRUE(quality.initialized());
    EXPECT_EQ(quality.logLevel(), "info");
    EXPECT_FALSE(quality.userId().empty());
    EXPECT_EQ(AdQualityManager::I->UserPseudoID(), quality.userId());
}

// Leaves AnalyticsFixture aside because its SetUp already runs FirebaseInstance::Init, and the
// override of instanceId has to come before that.
class AdQualityFailureTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder data;
};

TEST_F(AdQualityFailureTest, ACancelledIdRequestLeavesNoUserId) {
    services::ServiceSettings::Override("analytics", {{"instanceId", "cancel"}});
    engine::GameObject::Create("TM")->AddComponent<TrackingManager>();
    FirebaseInstance::Init();
    engine::GameObject::Create("AQ")->AddComponent<AdQualityManager>();
    AdvanceSeconds(0.6f);
    auto& quality = dynamic_cast<services::LocalAdQuality&>(services::ServicePort<services::IAdQuality>::Get());
    // A cancelled request does not hold up the service; it starts with an empty user id.
    EXPECT_TRUE(quality.initialized());
    EXPECT_TRUE(quality.userId().empty());
    EXPECT_TRUE(log->Contains("AdQualityManager: app-instance id request cancelled"));
}

}  // namespace
}  // namespace game::testing_analytics
