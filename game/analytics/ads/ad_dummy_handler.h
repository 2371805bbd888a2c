#pragma once
// The ads facade's simulated provider (number 1): ads that are always loaded, shown by the facade's dummy screen.
//
// Contract: with any ad kind on the dummy provider, `Initialise` builds the dummy screen from the facade's
// template (`AdsManager`'s dummy template); without one it logs "AdDummyHandler: no dummy canvas template" and
// still reports the provider initialised.
#include "services/ads/ads_manager.h"

namespace Volmara {

class AdDummyHandler : public services::AdProviderHandler {
  public:
    explicit AdDummyHandler(int providerType = services::AdProvider::Dummy) : AdProviderHandler(providerType) {}

    void Initialise(const services::AdsFacadeSettings& settings) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void RequestInterstitial() override;
    void ShowInterstitial(services::AdResult callback) override;
    bool IsInterstitialLoaded() override { return isInterstitialLoaded; }
    void RequestRewardedVideo() override;
    void ShowRewardedVideo(services::AdResult callback) override;
    bool IsRewardedVideoLoaded() override { return isRewardVideoLoaded; }

    services::IDummyAdController* dummyController = nullptr;
    bool isInterstitialLoaded = false;
    bool isRewardVideoLoaded = false;
};

}  // namespace Volmara
