#pragma once
// The ads facade's handler over the ad mediation (provider 4): loads, shows and banners, with growing retry delays.
//
// Contract:
// - Every mediation notification is handled on the main thread through the facade's queue, the impression and the
//   initialisation-completed notifications included (so "lifetime_revenue" is never written from two threads).
// - A failed interstitial load or show retries after `interstitialRetryAttempt` seconds of real time, which grows by
//   one per failure (2, 3, 4, ...) and returns to 1 when an interstitial is ready; a failed rewarded-video show
//   retries after `rewardedRetryAttempt` seconds, which is never reset during the run.
// - Reports to the facade carry no info object.
#include <vector>

#include "engine/core/component.h"
#include "services/ads/ads.h"
#include "services/ads/ads_manager.h"

namespace Volmara {

class IronSourceHandler;

// Passes the application's pause and resume to the mediation.
class IronSourceListner : public engine::Component {
  public:
    void OnApplicationPause(bool paused) override;
    IronSourceHandler* handler = nullptr;
};

class IronSourceHandler : public services::AdProviderHandler {
  public:
    static constexpr int RETRY_ATTEMPT_DEFAULT_VALUE = 1;

    explicit IronSourceHandler(int providerType = services::AdProvider::Mediation);
    ~IronSourceHandler() override;

    void Initialise(const services::AdsFacadeSettings& settings) override;
    std::string GetAppKey() const { return adsSettings.androidAppKey; }
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void RequestInterstitial() override;
    void ShowInterstitial(services::AdResult callback) override;
    bool IsInterstitialLoaded() override;
    void RequestRewardedVideo() override {}
    void ShowRewardedVideo(services::AdResult callback) override;
    bool IsRewardedVideoLoaded() override;
    void SetGDPR(bool consent) override;

    int interstitialRetryAttempt = RETRY_ATTEMPT_DEFAULT_VALUE;
    int rewardedRetryAttempt = RETRY_ATTEMPT_DEFAULT_VALUE;
    bool isBannerLoaded = false;
    bool isSdkLoaded = false;
    engine::Ref<IronSourceListner> eventsHolder;

  private:
    services::IAdMediation& Mediation();
    void OnInitializationCompleted();
    std::shared_ptr<IronSourceHandler*> alive_;
};

}  // namespace Volmara
