/*
 * Connects the mediation's notifications to the ads facade and carries out the facade's load, show
 * and hide requests. `Initialise` subscribes to the notifications first and starts the mediation
 * last; its completion sets `isSdkLoaded`, which `ShowInterstitial` requires. Show results mostly
 * do not come back through the callback passed in: the close, reward and failure notifications
 * deliver them to `AdsManager`. Each notification travels through one `post` helper, which moves
 * it to the main thread and drops it once the handler is gone.
 */
#include "game/analytics/ads/iron_source_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/analytics/gpx_tracking_helper.h"
#include "services/core/service_port.h"

namespace Volmara {

using services::AdFormat;
using services::AdKind;
using services::AdsManager;
namespace AdProvider = services::AdProvider;

void IronSourceListner::OnApplicationPause(bool paused) {
    services::ServicePort<services::IAdMediation>::Get().OnApplicationPause(paused);
}

// `alive_` is a shared cell holding this handler's address. Queued work keeps only a weak pointer
// to the cell, so it can find out that the handler has died without keeping it alive.
IronSourceHandler::IronSourceHandler(int providerType)
    : AdProviderHandler(providerType), alive_(std::make_shared<IronSourceHandler*>(this)) {}

// Emptying the cell also covers work that has locked it and so keeps the cell itself from being
// freed.
IronSourceHandler::~IronSourceHandler() { *alive_ = nullptr; }

services::IAdMediation& IronSourceHandler::Mediation() { return services::ServicePort<services::IAdMediation>::Get(); }

namespace {
template <typename E, typename F>
void Hook(E& event, F&& handler) {
    event.Subscribe(std::forward<F>(handler));
}
// The network's info of the ad a callback is about, as the ad funnel's events carry it.
std::optional<std::string> DisplayInfo(services::AdFormat format) {
    auto info = services::ServicePort<services::IAdMediation>::Get().InfoOf(format);
    if (!info) return std::nullopt;
    return info->ToString();
}
// Indexed by `bannerType`: 0 is Banner, 1 Large, 2 Rectangle and 3 Smart. The order of the entries
// is therefore part of the settings' meaning.
constexpr services::BannerSize kBannerSizes[] = {services::BannerSize::Banner, services::BannerSize::Large,
                                                 services::BannerSize::Rectangle, services::BannerSize::Smart};
}  // namespace

void IronSourceHandler::Initialise(const services::AdsFacadeSettings& settings) {
    adsSettings = settings;
    // An "AdsInitializer" object that is already in the scene is reused; only one created here is
    // made persistent.
    engine::GameObject* holder = engine::GameObject::Find("AdsInitializer");
    if (!holder) {
        holder = engine::GameObject::Create("AdsInitializer");
        engine::DontDestroyOnLoad(holder);
    }
    eventsHolder = holder->AddComponent<IronSourceListner>();
    eventsHolder->handler = this;

    auto& m = Mediation();
    const int p = providerType;
    // The mediation's notifications reach this handler only through the main-thread queue, and only while it lives.
    std::weak_ptr<IronSourceHandler*> weak = alive_;
    // Wraps a piece of work for the main-thread queue. The liveness test runs inside the queued
    // function, not when it is queued, because the handler may be destroyed in between. Both tests
    // are needed: `lock` fails once the cell is freed, and `*alive` is null once the destructor
    // has run. The hooks copy `post`, since they outlive this call.
    auto post = [weak](std::function<void(IronSourceHandler&)> fn) {
        AdsManager::RunOnMainThread([weak, fn = std::move(fn)] {
            auto alive = weak.lock();
            if (alive && *alive) fn(**alive);
        });
    };
    // Each ad kind is hooked only when the settings give it to the mediation, so a kind served by
    // another provider gets no reports or retries from here.
    if (settings.rewardedProvider == AdProvider::Mediation) {
        (Hook(m.onRewardedOpened, [post, p] {
            post([p](IronSourceHandler&) {
                AdsManager::ReportAdDisplayed(p, AdKind::RewardedVideo, DisplayInfo(AdFormat::RewardedVideo));
            });
        }));
        (Hook(m.onRewardedClosed, [post, p] {
            post([p](IronSourceHandler&) {
                AdsManager::ReportAdClosed(p, AdKind::RewardedVideo, DisplayInfo(AdFormat::RewardedVideo));
            });
        }));
        (Hook(m.onRewardedClicked, [post, p] {
            post([p](IronSourceHandler&) {
                AdsManager::ReportAdClicked(p, AdKind::RewardedVideo, DisplayInfo(AdFormat::RewardedVideo));
            });
        }));
        (Hook(m.onRewarded, [post](std::string) {
            post([](IronSourceHandler&) {
                // The reward is tied to this notification, not to the close above, which only
                // reports. Once the result is delivered, the interstitial delay restarts and the
                // next video is requested.
                AdsManager::DeliverRewardedVideoResult(true);
                AdsManager::ResetInterstitialDelayTimer();
                AdsManager::RequestNewRewardedVideo();
            });
        }));
        (Hook(m.onRewardedShowFailed, [post](services::AdError) {
            // The waiting caller is told of the failure at once; only the new request waits. The
            // counter is raised before it is used, so the first failure takes it from 1 to 2 and
            // waits 2 seconds.
            post([](IronSourceHandler& h) {
                AdsManager::DeliverRewardedVideoResult(false);
                h.rewardedRetryAttempt += 1;
                AdsManager::DelayedCall(h.rewardedRetryAttempt, [] { AdsManager::RequestNewRewardedVideo(); });
            });
        }));
    }
    if (settings.interstitialProvider == AdProvider::Mediation) {
        (Hook(m.onInterstitialReady, [post, p] {
            post([p](IronSourceHandler& h) {
                h.interstitialRetryAttempt = RETRY_ATTEMPT_DEFAULT_VALUE;
                AdsManager::ReportAdLoaded(p, AdKind::Interstitial, DisplayInfo(AdFormat::Interstitial));
            });
        }));
        (Hook(m.onInterstitialLoadFailed, [post](services::AdError) {
            // A failed load delivers no result, unlike the failed show further down; it only
            // schedules the next request.
            post([](IronSourceHandler& h) {
                h.interstitialRetryAttempt += 1;
                AdsManager::DelayedCall(h.interstitialRetryAttempt, [] { AdsManager::RequestNewInterstitial(); });
            });
        }));
        (Hook(m.onInterstitialOpened, [post, p] {
            post([p](IronSourceHandler&) {
                AdsManager::ReportAdDisplayed(p, AdKind::Interstitial, DisplayInfo(AdFormat::Interstitial));
            });
        }));
        (Hook(m.onInterstitialClicked, [post, p] {
            post([p](IronSourceHandler&) {
                AdsManager::ReportAdClicked(p, AdKind::Interstitial, DisplayInfo(AdFormat::Interstitial));
            });
        }));
        (Hook(m.onInterstitialShowFailed, [post](services::AdError) {
            post([](IronSourceHandler& h) {
                h.interstitialRetryAttempt += 1;
                AdsManager::DeliverInterstitialResult(false);
                AdsManager::DelayedCall(h.interstitialRetryAttempt, [] { AdsManager::RequestNewInterstitial(); });
            });
        }));
        (Hook(m.onInterstitialClosed, [post, p] {
            // An interstitial counts as successful when it closes, not when it opens. The result
            // goes out before the delay timer restarts and the next ad is requested.
            post([p](IronSourceHandler&) {
                AdsManager::ReportAdClosed(p, AdKind::Interstitial, DisplayInfo(AdFormat::Interstitial));
                AdsManager::DeliverInterstitialResult(true);
                AdsManager::ResetInterstitialDelayTimer();
                AdsManager::RequestNewInterstitial();
            });
        }));
    }
    if (settings.bannerProvider == AdProvider::Mediation) {
        (Hook(m.onBannerLoaded,
              [post, p] { post([p](IronSourceHandler&) { AdsManager::ReportAdLoaded(p, AdKind::Banner); }); }));
    }
    (Hook(m.onImpressionData, [post](services::ImpressionData data) {
        // The data is captured by value because the notification's own copy is gone when the queue
        // runs. The pointer passed on refers to this captured copy and is valid only during the
        // call.
        post([data](IronSourceHandler& h) {
            if (h.adsSettings.systemLogs) engine::Log::Info("IronSourceHandler: impression " + data.adFormat);
            game::GPXTrackingHelper::LogEventAdRevenueSDK(&data);
        });
    }));
    (Hook(m.onInitializationCompleted, [post] { post([](IronSourceHandler& h) { h.OnInitializationCompleted(); }); }));
    // The metadata is set ahead of `Init`, so that the mediation starts with it.
    if (settings.testMode) m.SetMetaData("is_test_suite", "enable");
    // `Init` comes after all the subscriptions, so a notification sent during start-up already
    // finds its handler. `GetAppKey` reads `adsSettings`, which is why the settings are stored at
    // the top.
    m.Init(GetAppKey());
}

void IronSourceHandler::OnInitializationCompleted() {
    auto& m = Mediation();
    if (adsSettings.systemLogs) {
        engine::Log::Info("IronSourceHandler: mediation initialised");
        m.ValidateIntegration();
    }
    // Set before the provider is reported as initialised, so that a show request made in response
    // already passes this part of the check in `ShowInterstitial`.
    isSdkLoaded = true;
    if (adsSettings.testMode) m.LaunchTestSuite();
    AdsManager::ReportProviderInitialised(providerType);
}

void IronSourceHandler::ShowBanner() {
    auto& m = Mediation();
    // The first call loads the banner and later calls display the loaded one again. The flag is
    // set when the load is requested, without waiting for `onBannerLoaded`, and `DestroyBanner`
    // clears it so that the next call loads afresh.
    if (isBannerLoaded) {
        m.DisplayBanner();
    } else {
        int type = adsSettings.bannerType;
        // A type outside 0 to 3 falls back to the plain banner: 2 gives Rectangle, while -1 or 7
        // gives Banner. The range test keeps the array index valid.
        services::BannerSize size = type >= 0 && type < 4 ? kBannerSizes[type] : services::BannerSize::Banner;
        m.LoadBanner(
            size, adsSettings.bannerPosition == 1 ? services::BannerPosition::Top : services::BannerPosition::Bottom);
        isBannerLoaded = true;
    }
    AdsManager::ReportAdDisplayed(providerType, AdKind::Banner);
}

void IronSourceHandler::HideBanner() {
    if (isBannerLoaded) Mediation().HideBanner();
    AdsManager::ReportAdClosed(providerType, AdKind::Banner);
}

void IronSourceHandler::DestroyBanner() {
    Mediation().DestroyBanner();
    isBannerLoaded = false;
    AdsManager::ReportAdClosed(providerType, AdKind::Banner);
}

void IronSourceHandler::RequestInterstitial() { Mediation().LoadInterstitial(); }

void IronSourceHandler::ShowInterstitial(services::AdResult callback) {
    // When the ad can be shown, `callback` is left alone, and the outcome comes later through
    // `DeliverInterstitialResult` from the closed or show-failed hook. Otherwise no notification
    // will follow, so the callback gets false right here; it may be empty and is tested first.
    if (isInitialised && isSdkLoaded && Mediation().IsInterstitialReady()) {
        Mediation().ShowInterstitial(AdsManager::LastShownLocation());
        return;
    }
    if (callback) callback(false);
}

bool IronSourceHandler::IsInterstitialLoaded() { return Mediation().IsInterstitialReady(); }

// The callback is ignored: the outcome reaches the facade through `DeliverRewardedVideoResult` in
// the reward and show-failed hooks.
void IronSourceHandler::ShowRewardedVideo(services::AdResult) {
    Mediation().ShowRewardedVideo(AdsManager::LastShownLocation());
}

bool IronSourceHandler::IsRewardedVideoLoaded() { return Mediation().IsRewardedVideoAvailable(); }

void IronSourceHandler::SetGDPR(bool consent) {
    AdProviderHandler::SetGDPR(consent);
    Mediation().SetConsent(consent);
}

}  // namespace Volmara
