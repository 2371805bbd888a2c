/*
 * Exercises the attribution helpers around the tracking code: campaign treatments, cached
 * conversion data, the attribution id callback, the repeated ATT question and the IP look-up. Most
 * results are read back through shared static state such as GameData, Prefs, the ads flag and the
 * recorded events, so the order of calls inside a test matters. Conversion data enters through
 * TrackingManager and shows up as a changed ads flag and a cached string. The look-up tests run a
 * real HTTP exchange with a local server and step the engine until the detector holds an address.
 */
#include "analytics_fixture.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "game/analytics/att_controller.h"
#include "game/analytics/campaign_segmentation_manager.h"
#include "game/analytics/gpx_tracking_helper.h"
#include "game/analytics/ip_detector.h"
#include "game/analytics/tb_appsflyer_adapter.h"
#include "game/data/game_data.h"
#include "http_test_server.h"
#include "services/ads/ads_manager.h"
#include "services/consent/consent.h"
#include "services/core/service_settings.h"

namespace game::testing_analytics {
namespace {

using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;

class AttributionExtrasTest : public AnalyticsFixture {
  protected:
    DateTime firstDay{2026, 12, 1, 12, 0, 0};
};

// A treatment depends on a case-sensitive part of the campaign name and on the days since the
// first day. Opt1 still holds at 2.9 days and is gone at 3.1; Opt2 holds at 6.9 and is gone at
// 8.0. With both in one name, Opt1 wins on day 1 and Opt2 takes over by day 4, once the shorter
// window has closed.
TEST_F(AttributionExtrasTest, CampaignTreatmentWindows) {
    struct {
        const char* campaign;
        double daysLater;
        int treatment;
    } cases[] = {
        {"summer_IAP_Opt1_b", 2.9, 1}, {"summer_IAP_Opt1_b", 3.1, 0},
        {"x_IAP_Opt2_y", 6.9, 2},      {"x_IAP_Opt2_y", 8.0, 0},
        {"IAP_Opt1+IAP_Opt2", 1.0, 1}, {"IAP_Opt1+IAP_Opt2", 4.0, 2},
        {"iap_opt1", 1.0, 0},          {"", 0.0, 0},
    };
    GameData::SetFirstDayGetTimeServer(firstDay);
    for (const auto& c : cases) {
        // A treated case switches the flag off, so it is switched on again before each case;
        // otherwise an untreated case after a treated one would see the old value.
        services::AdsManager::SetEnableBannerAndInterstitial(true);
        Clock::Set(firstDay + TimeSpan::FromDays(c.daysLater));
        EXPECT_EQ(CampaignSegmentationManager::UseTreatment({{"campaign", c.campaign}}), c.treatment)
            << c.campaign << " day " << c.daysLater;
        EXPECT_EQ(services::AdsManager::IsBannerAndInterstitialEnabled(), c.treatment == 0) << c.campaign;
    }
}

TEST_F(AttributionExtrasTest, ConversionDataIsCachedAndUsedAtTheNextLaunch) {
    Clock::Set(firstDay);
    CampaignSegmentationManager::Initialize();  // nothing cached: waits for the attribution service
    // Delivering the data does two things at once: it applies the treatment, which turns the ads
    // flag off, and it stores the data for later launches.
    TrackingManager::SetConversionDataGetSuccess(std::string("AF"),
                                                 std::map<std::string, nlohmann::json>{{"campaign", "IAP_Opt2_w"}});
    EXPECT_FALSE(services::AdsManager::IsBannerAndInterstitialEnabled());
    EXPECT_NE(GameData::GetConversionData().find("IAP_Opt2_w"), std::string::npos);

    // With the flag back on, only the second Initialize, reading the cache, can turn it off again,
    // since no new conversion data arrives.
    services::AdsManager::SetEnableBannerAndInterstitial(true);  // the next launch
    CampaignSegmentationManager::Initialize();
    EXPECT_FALSE(services::AdsManager::IsBannerAndInterstitialEnabled());

    // Text that does not parse as JSON makes the cache read return false instead of letting an
    // exception out.
    GameData::SetConversionData("{broken");
    EXPECT_FALSE(CampaignSegmentationManager::GetCacheConversionData());
}

TEST_F(AttributionExtrasTest, ConversionDataWithoutCampaignIsNotCached) {
    CampaignSegmentationManager::Initialize();
    // Data that lacks the campaign key leaves both the cache and the ads flag as they were.
    TrackingManager::SetConversionDataGetSuccess(std::string("AF"),
                                                 std::map<std::string, nlohmann::json>{{"media_source", "x"}});
    EXPECT_EQ(GameData::GetConversionData(), "");
    EXPECT_TRUE(services::AdsManager::IsBannerAndInterstitialEnabled());
}

TEST_F(AttributionExtrasTest, AttributionIdAvailableAtOnceCallsBackAtTheFirstRead) {
    auto* adapter = engine::GameObject::Create("MMP")->AddComponent<Tallybrook::Attribution::TbAppsflyerAdapter>();
    std::vector<std::string> ids;
    // The callback writes to a local vector by reference, so the vector must outlive any later
    // call. The long advance below shows that no second call follows the first.
    adapter->CheckAndGetAttributionID([&](const std::string& id) { ids.push_back(id); });
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_FALSE(ids[0].empty());
    AdvanceSeconds(200.0f);
    EXPECT_EQ(ids.size(), 1u);
}

TEST_F(AttributionExtrasTest, ReaskATTIsSentOnceAfterTheSettingsVisit) {
    // The visit flag is not set yet, so this call must send nothing.
    ATTController::CheckAndTrackEventReaskATT();
    EXPECT_TRUE(Events("ShowReaskATT").empty());
    engine::Prefs::SetInt(ATTController::ClickedATTSettingKey, 1);
    ATTController::CheckAndTrackEventReaskATT();
    // The first call puts the flag back to 0, which is why this repeat adds no second event.
    ATTController::CheckAndTrackEventReaskATT();
    auto e = Events("ShowReaskATT");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*e[0].Find("allow")), "false");
    // The default of 9 tells a stored 0 from a deleted key: a missing key would give 9 and fail.
    EXPECT_EQ(engine::Prefs::GetInt(ATTController::ClickedATTSettingKey, 9), 0);
}

TEST_F(AttributionExtrasTest, SmallHelpers) {
    // An underscore goes in where a capital follows a lower-case letter, while the run of capitals
    // in the second name is only lowered.
    EXPECT_EQ(GPXTrackingHelper::FormatParameter("levelCompleteTime"), "level_complete_time");
    EXPECT_EQ(GPXTrackingHelper::FormatParameter("ABTest"), "abtest");
    // The running count is part of the event name, so thirty calls give the event for 30 once and
    // none for 31.
    for (int i = 0; i < 30; ++i) GPXTrackingHelper::TrackLevelComplete();
    EXPECT_EQ(Events("CompleteLevel_30").size(), 1u);
    EXPECT_EQ(Events("CompleteLevel_31").size(), 0u);
    struct {
        const char* text;
        bool valid;
    } ips[] = {{"203.0.113.9", true}, {"2001:db8::1", true}, {"::ffff:10.0.0.1", true}, {"256.1.1.1", false},
               {"1.2.3", false},      {"", false},           {"localhost", false},      {"1.2.3.4 ", false}};
    for (const auto& c : ips) EXPECT_EQ(IPDetector::IsValidIP(c.text), c.valid) << c.text;
}

// The IP look-up against a local server.
class IPDetectorTest : public AnalyticsFixture {
  protected:
    // Serves one canned answer, points the settings at the local server before the request starts,
    // then steps the engine until the detector has an address. The limit of 200 rounds lets an
    // answer without a usable address end the loop instead of hanging the test. The detector must
    // hold no address on entry, or the loop stops before its first step.
    void Lookup(const std::string& answer, int status = 200) {
        testing_support::HttpRoute route;
        route.status = status;
        route.body = answer;
        server.Set("/json", route);
        services::ServiceSettings::Override("keys",
                                            {{"ipLookupAddress", server.Url("")}, {"ipLookupKey", "ABCDEFGHIJ12345"}});
        auto* host = engine::GameObject::Create("host")->AddComponent<TrackingManager>();
        detector.RequestIP(*host);
        for (int i = 0; i < 200 && !detector.ipAddress(); ++i) {
            engine::Http::WaitForActivity(20);
            Step(1);
        }
    }
    testing_support::HttpTestServer server;
    IPDetector detector;
};

TEST_F(IPDetectorTest, AValidAnswerIsKeptAndStored) {
    Lookup(R"({"status":"success","query":"198.51.100.7"})");
    EXPECT_EQ(detector.GetIPAddress(), "198.51.100.7");
    EXPECT_EQ(IPDetector::GetIPAddressFromPlayerData(), "198.51.100.7");
}

TEST_F(IPDetectorTest, BadAnswersFallBackToTheStoredAddress) {
    const char* answers[] = {R"({"query":"not an ip"})", "<html>", R"({"status":"fail"})"};
    for (const char* answer : answers) {
        IPDetector::SetIPAddressToPlayerData("192.0.2.1");
        // Clears the address in memory so that Lookup waits for the new answer and the getter has
        // to fall back to the stored one.
        detector.SetIPAddress(std::nullopt);
        Lookup(answer);
        EXPECT_EQ(detector.GetIPAddress(), "192.0.2.1") << answer;
    }
    IPDetector::SetIPAddressToPlayerData("192.0.2.1");
    detector.SetIPAddress(std::nullopt);
    Lookup("", 500);
    EXPECT_EQ(detector.GetIPAddress(), "192.0.2.1");
    EXPECT_EQ(log->Count("ABCDEFGHIJ12345"), 0) << "the key is never logged";
}

TEST_F(IPDetectorTest, NoAddressSettingMeansNoRequestAndTheStoredAddress) {
    auto* host = engine::GameObject::Create("host")->AddComponent<TrackingManager>();
    detector.RequestIP(*host);  // the shipped setting: empty address
    EXPECT_EQ(detector.GetIPAddress(), "") << "a first launch without a look-up has no address";
    EXPECT_EQ(engine::Http::ActiveCount(), 0);
}

}  // namespace
}  // namespace game::testing_analytics
