#pragma once
// Ad mediation (interstitial, rewarded video, banner, impression data) and the ad-quality service.
//
// Contract (every implementation): the notifications below are raised on the main thread, inside the frame loop
// (a mediation that notifies from its own threads hands them over through the main-thread queue). Showing an ad
// that is not ready raises the matching show-failed notification; every show that opened ends with exactly one
// closed notification.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace services {

// Kind of ad.
enum class AdFormat { Interstitial, RewardedVideo, Banner };
// Banner position and size as the ads settings number them.
enum class BannerPosition { Bottom = 0, Top = 1 };
enum class BannerSize { Banner = 0, Large = 1, Rectangle = 2, Smart = 3 };

// Why a load or show failed.
struct AdError {
    int code = 0;
    std::string message;
};

// Revenue record of one shown ad.
struct ImpressionData {
    double revenue = 0;  // USD
    std::string mediationAdUnitId;
    std::string adFormat;  // "interstitial", "rewarded_video", "banner"
    std::string adNetwork;
    std::string country;
    std::string instanceName;
    std::string instanceId;
    std::string precision;
    std::string abGroup;
    std::string encryptedCpm;
    std::string segmentName;
    int conversionValue = 0;
    std::string placement;
    std::string adUnit;
};

// What the network tells about an ad with its load, show, click and close callbacks: who filled it and on which
// unit. The game's ads handler passes it on to analytics as the ad's display info.
struct AdInfo {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    std::string auctionId;
    // "network/unit/instance/auction", the form analytics keeps.
    std::string ToString() const { return adNetwork + "/" + adUnit + "/" + instanceName + "/" + auctionId; }
};

// The ad now on screen (for the windowed overlay and tests).
struct ShowingAd {
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
    double openedAt = 0;       // real time it opened
    double closableAfter = 0;  // seconds from opening until the close button shows
};

class IAdMediation {
  public:
    virtual ~IAdMediation() = default;

    // Setup. `appKey` is a secret: never logged or recorded.
    virtual void Init(const std::string& appKey) = 0;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void LaunchTestSuite() = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;

    // Rewarded videos load by themselves after `Init` and after each show.
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual bool IsBannerShown() const = 0;

    // The ad on screen, or null.
    virtual const ShowingAd* Showing() const = 0;
    // The player closes the ad on screen; `watched` false closes a rewarded video before its end (no reward).
    virtual void CloseShowingAd(bool watched = true) = 0;
    // The player taps the ad on screen (its click-through).
    virtual void ClickShowingAd() {}
    // The info of the last ad of `format` that loaded (kept while it shows and closes); none before the first.
    virtual std::optional<AdInfo> InfoOf(AdFormat format) const {
        (void)format;
        return std::nullopt;
    }

    engine::Event<> onInitializationCompleted;
    engine::Event<> onInterstitialReady;
    engine::Event<AdError> onInterstitialLoadFailed;
    engine::Event<> onInterstitialOpened;
    engine::Event<AdError> onInterstitialShowFailed;
    engine::Event<> onInterstitialClosed;
    engine::Event<> onInterstitialClicked;
    engine::Event<bool> onRewardedAvailabilityChanged;
    engine::Event<> onRewardedOpened;
    engine::Event<AdError> onRewardedShowFailed;
    engine::Event<std::string> onRewarded;  // the placement
    engine::Event<> onRewardedClosed;
    engine::Event<> onRewardedClicked;
    engine::Event<> onBannerLoaded;
    engine::Event<AdError> onBannerLoadFailed;
    engine::Event<ImpressionData> onImpressionData;

    static std::shared_ptr<IAdMediation> CreateLocal();
};

// The ad-quality service.
class IAdQuality {
  public:
    virtual ~IAdQuality() = default;
    // `appKey` is a secret. `onInitialized(success)` runs on the main thread.
    virtual void Initialize(const std::string& appKey, const std::string& logLevel,
                            std::function<void(bool)> onInitialized) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    static std::shared_ptr<IAdQuality> CreateLocal();
};

}  // namespace services
