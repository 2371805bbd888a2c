/*
 * Drives the local ad mediation through its cycle of Init, load, show and close, and checks what
 * it reports on the way. Some tests fetch the shared mediation from its port after overriding the
 * settings, others build their own with the settings passed in. State such as Showing() changes
 * inside a call, while notifications wait in a queue drained by a later tick, so tests step the
 * engine before they compare events. Time moves only when a test advances it.
 */
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/ads/ad_overlay.h"
#include "services/ads/local_ads.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"
#include "test_engine.h"

namespace services {
namespace {

// Keeps each notification as a short string in order of arrival, so one comparison checks which
// events came, in what order and that there were no others.
class AdsTest : public engine::TestEngine {
  protected:
    // Call before Init so that nothing is missed. The handlers hold `this` and must not fire after
    // the fixture is gone. Two mediations watched in one test write to the same list.
    void Watch(IAdMediation& ads) {
        ads.onInterstitialReady.Subscribe([this] { seen.push_back("ready"); });
        ads.onInterstitialLoadFailed.Subscribe([this](AdError e) { seen.push_back("loadFailed " + e.message); });
        ads.onInterstitialOpened.Subscribe([this] { seen.push_back("opened"); });
        ads.onInterstitialShowFailed.Subscribe([this](AdError e) { seen.push_back("showFailed " + e.message); });
        ads.onInterstitialClosed.Subscribe([this] { seen.push_back("closed"); });
        ads.onInterstitialClicked.Subscribe([this] { seen.push_back("clicked"); });
        ads.onRewarded.Subscribe([this](std::string p) { seen.push_back("rewarded " + p); });
        ads.onRewardedClosed.Subscribe([this] { seen.push_back("rvClosed"); });
        ads.onImpressionData.Subscribe([this](ImpressionData d) { impressions.push_back(d); });
    }
    std::vector<std::string> seen;
    std::vector<ImpressionData> impressions;
};

TEST_F(AdsTest, InterstitialLoadsShowsAndClosesByItselfOnRealTime) {
    // Loads take 0.2 s and the ad closes itself after 1 s. The 0.3 s step below therefore outlasts
    // the load, and the one-second step outlasts the show.
    ServiceSettings::Override("ads", {{"loadDelaySeconds", 0.2}, {"showSeconds", 1.0}, {"revenue", 0.05}});
    auto& ads = ServicePort<IAdMediation>::Get();
    Watch(ads);
    ads.Init("APP-KEY");
    AdvanceSeconds(0.2f);
    ads.LoadInterstitial();
    SetTimeScale(0);  // a paused game still sees its ad
    AdvanceSeconds(0.3f);
    EXPECT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial("iv_complete_level");
    EXPECT_EQ(seen, (std::vector<std::string>{"ready"}));  // notifications never arrive inside the call
    // The ad counts as showing as soon as the call returns, though "opened" has not arrived yet.
    ASSERT_TRUE(ads.Showing());
    EXPECT_EQ(ads.Showing()->placement, "iv_complete_level");
    Step();
    AdvanceSeconds(1.0f);
    Step();  // the closed notification waits for the next drain of the main-thread queue
    EXPECT_FALSE(ads.Showing());
    EXPECT_EQ(seen, (std::vector<std::string>{"ready", "opened", "closed"}));
    // One show gives one impression, with the revenue taken from the settings.
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_DOUBLE_EQ(impressions[0].revenue, 0.05);
    EXPECT_EQ(impressions[0].adFormat, "interstitial");
    // A show uses the ad up; another one needs a new load.
    EXPECT_FALSE(ads.IsInterstitialReady());
}

// Each fill carries the network's info, kept through the show; a tap on the ad on screen is its click.
TEST_F(AdsTest, FilledAdsCarryTheirInfoAndTheOverlayTapClicks) {
    // With showSeconds at 0 the ad does not close by itself, so the tap is sure to come before the
    // close.
    ServiceSettings::Override("ads", {{"loadDelaySeconds", 0.1}, {"showSeconds", 0.0}});
    auto& ads = ServicePort<IAdMediation>::Get();
    Watch(ads);
    EXPECT_FALSE(ads.InfoOf(AdFormat::Interstitial));
    ads.Init("k");
    AdvanceSeconds(0.2f);
    ads.LoadInterstitial();
    AdvanceSeconds(0.2f);
    auto first = ads.InfoOf(AdFormat::Interstitial);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->adNetwork, "LocalAds");
    EXPECT_EQ(first->adUnit, "local_interstitial");
    AdOverlay* overlay = AdOverlay::Install();
    ads.ShowInterstitial("iv_complete_level");
    Step(2);
    ASSERT_TRUE(overlay->shown());
    // The title sits directly under the panel that takes the taps, so the panel is reached through
    // the title's parent.
    auto* panel = overlay->titleText()->transform()->parent()->gameObject()->GetComponent<engine::Button>();
    ASSERT_NE(panel, nullptr);
    panel->onClick.Invoke();
    ads.CloseShowingAd(true);
    Step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"ready", "opened", "clicked", "closed"}));
    // The info outlives the show and changes only with the next fill.
    EXPECT_EQ(ads.InfoOf(AdFormat::Interstitial)->ToString(), first->ToString());
    ads.LoadInterstitial();
    AdvanceSeconds(0.2f);
    EXPECT_NE(ads.InfoOf(AdFormat::Interstitial)->auctionId, first->auctionId);  // a new fill, a new auction
}

TEST_F(AdsTest, NoFillNotReadyAndShowFailure) {
    // Every load of this mediation comes back empty, after 0.1 s.
    LocalAdMediation empty(AdsSettings{0.0, 0.1});
    Watch(empty);
    // A load before Init is not ignored: it reports a failure of its own, the first of the three
    // expected below.
    empty.LoadInterstitial();  // before Init
    Step();
    empty.Init("k");
    AdvanceSeconds(0.2f);
    empty.LoadInterstitial();
    AdvanceSeconds(0.2f);
    empty.ShowInterstitial("iv_fail_level");
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"loadFailed not initialised", "loadFailed No fill",
                                              "showFailed No ads to show"}));
    EXPECT_FALSE(empty.IsRewardedVideoAvailable());

    // The second mediation reports into the same list, so the first one's events go.
    seen.clear();
    AdsSettings failing;
    failing.loadDelaySeconds = 0.1;
    failing.showFails = true;
    LocalAdMediation broken(failing);
    Watch(broken);
    broken.Init("k");
    AdvanceSeconds(0.2f);
    broken.LoadInterstitial();
    AdvanceSeconds(0.2f);
    broken.ShowInterstitial("iv_restart_level");
    Step();
    // The ad did load, and a failed show gives neither "opened" nor "closed".
    EXPECT_EQ(seen, (std::vector<std::string>{"ready", "showFailed Show failed"}));
}

TEST_F(AdsTest, RewardedRewardsOnlyWhenWatchedAndReloads) {
    AdsSettings s;
    s.loadDelaySeconds = 0.1;
    s.showSeconds = 0;  // stays open until closed
    LocalAdMediation ads(s);
    Watch(ads);
    ads.Init("k");
    // Rewarded videos load by themselves after Init; no load call is made here.
    AdvanceSeconds(0.3f);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo("rv_heart_reward");
    AdvanceSeconds(10);
    ASSERT_TRUE(ads.Showing());
    EXPECT_EQ(ads.Showing()->format, AdFormat::RewardedVideo);
    // True means watched to the end. The reward comes before the close, so a listener to the close
    // already knows about it.
    ads.CloseShowingAd(true);
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"rewarded rv_heart_reward", "rvClosed"}));
    // Closing starts the next load by itself.
    AdvanceSeconds(0.2f);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    seen.clear();
    ads.ShowRewardedVideo("rv_heart_reward");
    // Closed early: the close is reported, the reward is not.
    ads.CloseShowingAd(false);
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"rvClosed"}));
    EXPECT_EQ(ads.Calls().front(), "Init");
}

TEST_F(AdsTest, FillRateIsRepeatableForASeed) {
    // Each call builds a new mediation, so the seed alone decides the outcome. The lambda captures
    // nothing and so ticks the engine directly instead of using the fixture's helpers.
    auto fills = [](int seed) {
        AdsSettings s;
        s.fillRate = 0.5;
        s.seed = seed;
        s.loadDelaySeconds = 0;
        LocalAdMediation ads(s);
        int filled = 0;
        ads.onInterstitialReady.Subscribe([&] { ++filled; });
        ads.Init("k");
        engine::Engine::Tick(0.2f);
        for (int i = 0; i < 40; ++i) {
            ads.LoadInterstitial();
            // Two ticks let the load end and its queued notification arrive before the next try.
            engine::Engine::Tick(0.02f);
            engine::Engine::Tick(0.02f);
            if (ads.IsInterstitialReady()) {
                // Showing and closing uses the ad up, so the next load starts from an empty slot.
                ads.ShowInterstitial("p");
                ads.CloseShowingAd();
            }
        }
        return filled;
    };
    int a = fills(7);
    EXPECT_EQ(a, fills(7));
    // Forty tries at a rate of 0.5 fill about 20 times. The bounds are wide enough for any
    // ordinary seed and still catch a rate that is ignored.
    EXPECT_GT(a, 5);
    EXPECT_LT(a, 35);
}

}  // namespace
}  // namespace services

namespace services {
namespace {

TEST_F(AdsTest, OverlayCountsDownThenCloseButtonClosesTheAd) {
    ServiceSettings::Override("ads", {{"loadDelaySeconds", 0.1}, {"showSeconds", 0}, {"closableAfterSeconds", 2}});
    auto& ads = ServicePort<IAdMediation>::Get();
    Watch(ads);
    AdOverlay* overlay = AdOverlay::Install();
    // Installing again gives back the same overlay instead of stacking a second one.
    EXPECT_EQ(AdOverlay::Install(), overlay);
    ads.Init("k");
    AdvanceSeconds(0.2f);
    ads.LoadInterstitial();
    AdvanceSeconds(0.2f);
    Step();
    // A loaded ad alone does not bring the overlay up; only a show does.
    EXPECT_FALSE(overlay->shown());
    ads.ShowInterstitial("iv_quit_bonus_level");
    Step();
    EXPECT_TRUE(overlay->shown());
    EXPECT_EQ(overlay->titleText()->text(), "Advertisement\niv_quit_bonus_level");
    EXPECT_EQ(overlay->countdownText()->text(), "Close in 2");
    // The close button refuses clicks while the countdown runs. After the full 2 s the text
    // empties and the same click is taken.
    EXPECT_FALSE(engine::ui::Click(overlay->closeButton()));
    AdvanceSeconds(2.0f);
    EXPECT_EQ(overlay->countdownText()->text(), "");
    EXPECT_TRUE(engine::ui::Click(overlay->closeButton()));
    // The close and its notification come through on the following ticks.
    Step(2);
    EXPECT_FALSE(overlay->shown());
    EXPECT_EQ(seen.back(), "closed");
}

}  // namespace
}  // namespace services
