#pragma once
// The ads facade's full-screen side: which provider serves each ad kind, the provider handlers, the show requests
// of the game with their results, the facade's nine ad notifications and its main-thread queue. The banner's
// on/off rules stay in `engine::AdsFacade`; this side drives the provider's banner.
//
// Contract:
// - Provider numbers: 0 disabled, 1 dummy, 4 the ad mediation, 5 a second mediation (not on this machine).
// - `ShowInterstitial` / `ShowRewardedVideo` raise "show called" (ready or not ready) with the placement as info,
//   remember the placement as `LastShownLocation`, and deliver the result once to the given callback: at once
//   (false) when nothing is ready, ads are off or forced ads are off (no-ads bought), else when the provider
//   reports it.
// - Handlers report through `ReportProviderInitialised`, `ReportAdLoaded`, `ReportAdDisplayed`, `ReportAdClosed`
//   and the others; each raises the matching notification on the main thread.
// - Requests that a provider wants delayed go through `DelayedCall` in real (unscaled) time.
// - `SetEnableBannerAndInterstitial(false)` switches banners and interstitials off for the run.
// - Everything is cleared by `Engine::Reset`.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace services {

// Ad kinds as the facade numbers them.
enum class AdKind { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

// Provider numbers.
namespace AdProvider {
inline constexpr int Disabled = 0;
inline constexpr int Dummy = 1;
inline constexpr int Mediation = 4;
inline constexpr int SecondMediation = 5;
}  // namespace AdProvider

// The facade's settings as the handlers read them (assets/ads/AdsSettings.json; the app keys come from the
// data folder's services.json "keys", outside the repository).
struct AdsFacadeSettings {
    int bannerProvider = AdProvider::Mediation;
    int interstitialProvider = AdProvider::Mediation;
    int rewardedProvider = AdProvider::Mediation;
    std::string androidAppKey;  // secret
    std::string iOSAppKey;      // secret
    int bannerPosition = 0;     // bottom 0, top 1
    int bannerType = 0;         // Banner 0, Large 1, Rectangle 2, Smart 3
    bool testMode = false;
    bool systemLogs = false;
    // The provider of a kind.
    int ProviderOf(AdKind kind) const;
};

using AdResult = std::function<void(bool)>;

// The facade's simulated-ad screen that the dummy provider drives.
class IDummyAdController {
  public:
    virtual ~IDummyAdController() = default;
    virtual void Init(const AdsFacadeSettings& settings) = 0;
    virtual void ShowBanner(bool shown) = 0;
    virtual void ShowInterstitial(AdResult done) = 0;
    virtual void ShowRewardedVideo(AdResult done) = 0;
};

// One ad provider as the facade drives it.
class AdProviderHandler {
  public:
    explicit AdProviderHandler(int providerType) : providerType(providerType) {}
    virtual ~AdProviderHandler() = default;
    virtual void Initialise(const AdsFacadeSettings& settings) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void ShowInterstitial(AdResult callback) = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual void RequestRewardedVideo() = 0;
    virtual void ShowRewardedVideo(AdResult callback) = 0;
    virtual bool IsRewardedVideoLoaded() = 0;
    virtual void SetGDPR(bool consent) { gdprConsent = consent; }

    int providerType;
    AdsFacadeSettings adsSettings;
    bool isInitialised = false;
    std::optional<bool> gdprConsent;
};

// A facade notification's arguments: provider number, ad kind, and the info (placement key) when there is one.
using AdNotification = engine::Event<int, AdKind, std::optional<std::string>>;

class AdsManager {
  public:
    // ---- set-up ----
    // Installs the settings and the handlers (one per provider number in use) and initialises each once.
    static void Initialise(const AdsFacadeSettings& settings, std::vector<std::unique_ptr<AdProviderHandler>> handlers);
    static const AdsFacadeSettings& Settings();
    // The handler of a provider number, or null.
    static AdProviderHandler* Handler(int providerType);
    // The handler serving an ad kind, or null.
    static AdProviderHandler* HandlerFor(AdKind kind);
    static void Clear();
    // The template of the dummy provider's screen (none: the dummy provider shows nothing).
    static std::function<IDummyAdController*()>& DummyCanvasTemplate();

    // ---- the game's requests ----
    static void ShowInterstitial(const std::string& placement, AdResult onDone = {});
    static void ShowRewardedVideo(const std::string& placement, AdResult onDone = {});
    static bool IsInterstitialReady();
    static bool IsRewardedVideoReady();
    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    // Banners and interstitials on or off for the run (off destroys a shown banner).
    static void SetEnableBannerAndInterstitial(bool enable);
    static bool IsBannerAndInterstitialEnabled();
    // The placement of the last show request ("" before any).
    static const std::string& LastShownLocation();

    // ---- what handlers call ----
    static void ReportProviderInitialised(int providerType);
    static void ReportAdLoadRequested(int providerType, AdKind kind);
    static void ReportAdLoaded(int providerType, AdKind kind, std::optional<std::string> info = std::nullopt);
    static void ReportAdLoadFailed(int providerType, AdKind kind);
    static void ReportAdDisplayed(int providerType, AdKind kind, std::optional<std::string> info = std::nullopt);
    static void ReportAdDisplayFailed(int providerType, AdKind kind, std::optional<std::string> info = std::nullopt);
    static void ReportAdClicked(int providerType, AdKind kind, std::optional<std::string> info = std::nullopt);
    static void ReportAdClosed(int providerType, AdKind kind, std::optional<std::string> info = std::nullopt);
    static void DeliverInterstitialResult(bool success);
    static void DeliverRewardedVideoResult(bool success);
    // Restarts the wait before the next interstitial may show (the facade's pacing).
    static void ResetInterstitialDelayTimer();
    static double LastInterstitialDelayReset();
    static void RequestNewInterstitial();
    static void RequestNewRewardedVideo();
    // Runs `action` on the main thread (the queue drains once per frame).
    static void RunOnMainThread(std::function<void()> action);
    // Calls `action` after `seconds` of real time.
    static void DelayedCall(double seconds, std::function<void()> action);

    // ---- the nine notifications ----
    static AdNotification& OnAdLoadRequested();
    static AdNotification& OnAdLoaded();
    static AdNotification& OnAdLoadFailed();
    static AdNotification& OnAdShowCalledReady();
    static AdNotification& OnAdShowCalledNotReady();
    static AdNotification& OnAdDisplayed();
    static AdNotification& OnAdDisplayFailed();
    static AdNotification& OnAdClicked();
    static AdNotification& OnAdClosed();
};

}  // namespace services
