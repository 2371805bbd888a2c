#pragma once
// The local ad mediation: simulated loads, shows, closes, rewards and failures.
//
// Contract:
// - Settings (services.json "ads"): "fillRate" (0..1, chance that a load fills, default 1), "loadDelaySeconds"
//   (0.5), "showFails" (false: a ready ad fails to show when true), "showSeconds" (3: a shown ad closes by itself
//   after this many real seconds as if watched to the end; 0 keeps it open until `CloseShowingAd`),
//   "closableAfterSeconds" (5: the overlay's countdown before the close button shows), "reward" (true: a rewarded
//   video watched to the end rewards), "revenue" (0.01 USD per impression), "country" ("US"), "seed" (1: fill
//   rolls are repeatable).
// - Loading before `Init` fails with code 508 "not initialised"; a load that does not fill fails with 509
//   "No fill"; showing with nothing ready fails with 509 "No ads to show"; a configured show failure is 520.
// - Every notification is handed to the main-thread queue, so it reaches the game in the next drain of the frame
//   loop, never inside the call that caused it.
// - `Calls()` records what the game asked ("ShowInterstitial iv_complete_level", ...), secrets left out.
#include <random>

#include "engine/io/json_record.h"
#include "services/ads/ads.h"
#include "services/core/lifetime.h"

namespace services {

struct AdsSettings {
    double fillRate = 1.0;
    double loadDelaySeconds = 0.5;
    bool showFails = false;
    double showSeconds = 3.0;
    double closableAfterSeconds = 5.0;
    bool reward = true;
    double revenue = 0.01;
    std::string country = "US";
    int seed = 1;
    static const engine::RecordFields<AdsSettings>& Fields();
};

class LocalAdMediation : public IAdMediation {
  public:
    LocalAdMediation();
    explicit LocalAdMediation(AdsSettings settings);

    void Init(const std::string& appKey) override;
    void SetMetaData(const std::string& key, const std::string& value) override;
    void ValidateIntegration() override { calls_.push_back("ValidateIntegration"); }
    void LaunchTestSuite() override { calls_.push_back("LaunchTestSuite"); }
    void SetConsent(bool consent) override;
    void OnApplicationPause(bool paused) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialReady_; }
    void ShowInterstitial(const std::string& placement) override;
    bool IsRewardedVideoAvailable() const override { return rewardedReady_; }
    void ShowRewardedVideo(const std::string& placement) override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool IsBannerShown() const override { return bannerLoaded_ && bannerVisible_; }
    const ShowingAd* Showing() const override { return showing_ ? &*showing_ : nullptr; }
    void CloseShowingAd(bool watched = true) override;
    void ClickShowingAd() override;
    std::optional<AdInfo> InfoOf(AdFormat format) const override;

    AdsSettings& settings() { return settings_; }
    const std::vector<std::string>& Calls() const { return calls_; }
    bool initialized() const { return initialized_; }
    std::optional<bool> consent() const { return consent_; }

  private:
    // Raises through the main-thread queue.
    template <typename F>
    void Post(F fn);
    bool RollFill();
    void LoadRewarded();
    void Open(AdFormat format, const std::string& placement);

    void Fill(AdFormat format);

    AdsSettings settings_;
    std::optional<AdInfo> interstitialInfo_, rewardedInfo_;
    int fills_ = 0;
    std::mt19937 rng_;
    std::vector<std::string> calls_;
    bool initialized_ = false;
    std::optional<bool> consent_;
    bool interstitialLoading_ = false, interstitialReady_ = false;
    bool rewardedLoading_ = false, rewardedReady_ = false;
    bool bannerLoaded_ = false, bannerVisible_ = false;
    std::optional<ShowingAd> showing_;
    int autoCloseId_ = 0;
    Lifetime lifetime_;
};

class LocalAdQuality : public IAdQuality {
  public:
    void Initialize(const std::string& appKey, const std::string& logLevel,
                    std::function<void(bool)> onInitialized) override;
    void SetUserId(const std::string& id) override { userId_ = id; }
    bool initialized() const { return initialized_; }
    const std::string& userId() const { return userId_; }
    const std::string& logLevel() const { return logLevel_; }

  private:
    bool initialized_ = false;
    std::string userId_, logLevel_;
    Lifetime lifetime_;
};

}  // namespace services
