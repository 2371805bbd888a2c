/*
 * Simulates an ad network inside the process, with fill, delays, failures, rewards and revenue
 * taken from settings. Loads run on delayed calls and set ready flags; a show consumes the flag,
 * records the ad in showing_ and may schedule its own close. State changes at once, while
 * mediation notifications are posted to the main-thread queue, so listeners hear of a change after
 * it has happened. Init has to complete before loads can succeed. Many calls also append a line to
 * calls_, leaving a readable trace of what the game asked for.
 */
#include "services/ads/local_ads.h"

#include "engine/core/dispatcher.h"
#include "engine/core/time.h"
#include "services/core/delayed_calls.h"
#include "services/core/service_settings.h"

namespace services {

// Ties each settings key to its member; the table is built once, on first use. A new setting needs
// an entry here as well as a member.
const engine::RecordFields<AdsSettings>& AdsSettings::Fields() {
    static const engine::RecordFields<AdsSettings> f{
        engine::Field("fillRate", &AdsSettings::fillRate),
        engine::Field("loadDelaySeconds", &AdsSettings::loadDelaySeconds),
        engine::Field("showFails", &AdsSettings::showFails),
        engine::Field("showSeconds", &AdsSettings::showSeconds),
        engine::Field("closableAfterSeconds", &AdsSettings::closableAfterSeconds),
        engine::Field("reward", &AdsSettings::reward),
        engine::Field("revenue", &AdsSettings::revenue),
        engine::Field("country", &AdsSettings::country),
        engine::Field("seed", &AdsSettings::seed)};
    return f;
}

std::shared_ptr<IAdMediation> IAdMediation::CreateLocal() { return std::make_shared<LocalAdMediation>(); }
std::shared_ptr<IAdQuality> IAdQuality::CreateLocal() { return std::make_shared<LocalAdQuality>(); }

LocalAdMediation::LocalAdMediation() : LocalAdMediation(ServiceSettings::Read<AdsSettings>("ads")) {}
// The seed is read from settings_, not from the parameter, which has been moved from by then;
// settings_ must therefore stay declared before rng_. With a fixed seed, the same order of rolls
// gives the same fills.
LocalAdMediation::LocalAdMediation(AdsSettings settings)
    : settings_(std::move(settings)), rng_(static_cast<unsigned>(settings_.seed)) {}

// The callbacks capture this, so they are tied to lifetime_ through Guard; new delayed work in
// this class should be wrapped the same way.
template <typename F>
void LocalAdMediation::Post(F fn) {
    engine::MainThreadQueue::I().Enqueue(Guard(lifetime_, std::move(fn)));
}

// Rates at or beyond 0 and 1 are decided without drawing, so they leave the random sequence
// untouched. With a rate of 0.25, a draw of 0.2 fills and a draw of 0.3 does not.
bool LocalAdMediation::RollFill() {
    if (settings_.fillRate >= 1) return true;
    if (settings_.fillRate <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(rng_) < settings_.fillRate;
}

void LocalAdMediation::Init(const std::string& /*appKey*/) {
    // The log entry leaves the key out, since it is a secret.
    calls_.push_back("Init");
    if (initialized_) return;
    DelayedCalls::After(0.1, Guard(lifetime_, [this] {
                            // Must be set before LoadRewarded, which returns at once while it is
                            // false.
                            initialized_ = true;
                            Post([this] { onInitializationCompleted.Raise(); });
                            LoadRewarded();
                        }));
}

void LocalAdMediation::SetMetaData(const std::string& key, const std::string& value) {
    calls_.push_back("SetMetaData " + key + "=" + value);
}

void LocalAdMediation::SetConsent(bool consent) {
    // Kept and logged only; loading and showing below do not depend on it.
    consent_ = consent;
    calls_.push_back(std::string("SetConsent ") + (consent ? "true" : "false"));
}

void LocalAdMediation::OnApplicationPause(bool paused) {
    calls_.push_back(std::string("OnApplicationPause ") + (paused ? "true" : "false"));
}

void LocalAdMediation::LoadInterstitial() {
    calls_.push_back("LoadInterstitial");
    if (!initialized_) {
        Post([this] { onInterstitialLoadFailed.Raise({508, "not initialised"}); });
        return;
    }
    // A repeated request while loading, or with an ad already waiting, gets no notification of its
    // own. Loading while another ad is on screen is allowed, because showing clears the ready
    // flag.
    if (interstitialLoading_ || interstitialReady_) return;
    interstitialLoading_ = true;
    DelayedCalls::After(settings_.loadDelaySeconds, Guard(lifetime_, [this] {
                            // Cleared whatever the roll gives, so the game can ask again after a
                            // failure. Nothing retries an interstitial by itself.
                            interstitialLoading_ = false;
                            if (RollFill()) {
                                interstitialReady_ = true;
                                // Filled before the notification is posted, so a listener calling
                                // InfoOf already sees this ad.
                                Fill(AdFormat::Interstitial);
                                Post([this] { onInterstitialReady.Raise(); });
                            } else {
                                Post([this] { onInterstitialLoadFailed.Raise({509, "No fill"}); });
                            }
                        }));
}

// Keeps one rewarded video in stock without the game asking. A missed fill raises no notification
// and retries after four load delays, at least one second. With a delay of 2 the retry starts 8
// seconds later and rolls again 2 seconds after that; with 0.1 the wait is 1 second, not 0.4.
void LocalAdMediation::LoadRewarded() {
    if (rewardedLoading_ || rewardedReady_ || !initialized_) return;
    rewardedLoading_ = true;
    DelayedCalls::After(settings_.loadDelaySeconds, Guard(lifetime_, [this] {
                            rewardedLoading_ = false;
                            if (RollFill()) {
                                rewardedReady_ = true;
                                Fill(AdFormat::RewardedVideo);
                                Post([this] { onRewardedAvailabilityChanged.Raise(true); });
                            } else {
                                // Try again later, as a mediation does.
                                DelayedCalls::After(std::max(1.0, settings_.loadDelaySeconds * 4),
                                                    Guard(lifetime_, [this] { LoadRewarded(); }));
                            }
                        }));
}

// Shared by both full-screen formats; callers have already checked that nothing is showing and
// cleared the ready flag. showing_ is set immediately, so a second show request in the same frame
// is refused.
void LocalAdMediation::Open(AdFormat format, const std::string& placement) {
    showing_ = ShowingAd{format, placement, engine::Time::realtimeSinceStartupAsDouble, settings_.closableAfterSeconds};
    ImpressionData d;
    d.revenue = settings_.revenue;
    d.mediationAdUnitId = format == AdFormat::Interstitial ? "local_interstitial" : "local_rewarded";
    d.adFormat = format == AdFormat::Interstitial ? "interstitial" : "rewarded_video";
    d.adNetwork = "LocalAds";
    d.country = settings_.country;
    d.instanceName = "Local";
    d.instanceId = "0";
    d.precision = "BID";
    d.placement = placement;
    d.adUnit = d.adFormat;
    // The record is captured by copy because the local is gone when the queue runs.
    Post([this, d] { onImpressionData.Raise(d); });
    // With zero or less there is no timer, and the ad stays until CloseShowingAd is called.
    if (settings_.showSeconds > 0)
        autoCloseId_ = DelayedCalls::After(settings_.showSeconds, Guard(lifetime_, [this] { CloseShowingAd(true); }));
}

void LocalAdMediation::ShowInterstitial(const std::string& placement) {
    calls_.push_back("ShowInterstitial " + placement);
    // Code 520 means a loaded ad was made to fail by showFails; everything else is 509, including
    // a request made while another ad is on screen.
    if (showing_ || !interstitialReady_ || settings_.showFails) {
        AdError e =
            settings_.showFails && interstitialReady_ ? AdError{520, "Show failed"} : AdError{509, "No ads to show"};
        // A forced failure uses up the loaded ad, so the next LoadInterstitial really loads. A
        // refusal because another ad is showing keeps it.
        interstitialReady_ = interstitialReady_ && !settings_.showFails;
        Post([this, e] { onInterstitialShowFailed.Raise(e); });
        return;
    }
    interstitialReady_ = false;
    Post([this] { onInterstitialOpened.Raise(); });
    Open(AdFormat::Interstitial, placement);
}

void LocalAdMediation::ShowRewardedVideo(const std::string& placement) {
    calls_.push_back("ShowRewardedVideo " + placement);
    if (showing_ || !rewardedReady_ || settings_.showFails) {
        AdError e =
            settings_.showFails && rewardedReady_ ? AdError{520, "Show failed"} : AdError{509, "No ads to show"};
        // The ready flag is left alone here, so a loaded rewarded video survives a failed show.
        Post([this, e] { onRewardedShowFailed.Raise(e); });
        return;
    }
    rewardedReady_ = false;
    // Both go in one posted call, so listeners hear that availability ended before they hear that
    // the video opened.
    Post([this] {
        onRewardedAvailabilityChanged.Raise(false);
        onRewardedOpened.Raise();
    });
    Open(AdFormat::RewardedVideo, placement);
}

void LocalAdMediation::CloseShowingAd(bool watched) {
    if (!showing_) return;
    // Copied first because the placement is still needed after the reset. Clearing showing_ makes
    // a second close return early, which keeps it to one closed notification per show.
    ShowingAd ad = *showing_;
    showing_.reset();
    // Otherwise the timer of an ad closed early by the player could close a later one.
    DelayedCalls::Cancel(autoCloseId_);
    calls_.push_back("Close " + ad.placement);
    if (ad.format == AdFormat::Interstitial) {
        Post([this] { onInterstitialClosed.Raise(); });
        return;
    }
    // Both are required: a video closed early gives no reward, and with the reward setting off
    // even a watched one only raises closed. The reward is raised before closed, so a closed
    // listener can already know whether it was earned.
    bool rewarded = watched && settings_.reward;
    Post([this, rewarded, placement = ad.placement] {
        if (rewarded) onRewarded.Raise(placement);
        onRewardedClosed.Raise();
    });
    // Restocks straight after the close; an interstitial instead waits for the next
    // LoadInterstitial.
    LoadRewarded();
}

// The ad stays open after a click, and each further tap is logged and raised again.
void LocalAdMediation::ClickShowingAd() {
    if (!showing_) return;
    calls_.push_back("Click " + showing_->placement);
    if (showing_->format == AdFormat::Interstitial)
        Post([this] { onInterstitialClicked.Raise(); });
    else
        Post([this] { onRewardedClicked.Raise(); });
}

std::optional<AdInfo> LocalAdMediation::InfoOf(AdFormat format) const {
    return format == AdFormat::RewardedVideo ? rewardedInfo_ : interstitialInfo_;
}

// A filled ad of the stand-in network: its unit per format and a fresh auction id per fill.
void LocalAdMediation::Fill(AdFormat format) {
    AdInfo info;
    info.adNetwork = "LocalAds";
    info.adUnit = format == AdFormat::Interstitial ? "local_interstitial" : "local_rewarded";
    info.instanceName = "Local";
    // The counter is shared by both formats, so ids never repeat within one instance: if an
    // interstitial got auction-5, a rewarded video filled next gets auction-6.
    info.auctionId = "auction-" + std::to_string(++fills_);
    (format == AdFormat::Interstitial ? interstitialInfo_ : rewardedInfo_) = info;
}

void LocalAdMediation::LoadBanner(BannerSize size, BannerPosition position) {
    // Size and position are logged as their enum numbers and used for nothing else here: a Large
    // banner at the Top gives "LoadBanner 1 1".
    calls_.push_back("LoadBanner " + std::to_string(static_cast<int>(size)) + " " +
                     std::to_string(static_cast<int>(position)));
    if (!initialized_) {
        Post([this] { onBannerLoadFailed.Raise({508, "not initialised"}); });
        return;
    }
    // Visibility is wanted from the moment of the request and tracked apart from loading, so a
    // HideBanner during the load still holds once it finishes.
    bannerVisible_ = true;
    DelayedCalls::After(settings_.loadDelaySeconds, Guard(lifetime_, [this] {
                            if (RollFill()) {
                                bannerLoaded_ = true;
                                Post([this] { onBannerLoaded.Raise(); });
                            } else {
                                Post([this] { onBannerLoadFailed.Raise({509, "No fill"}); });
                            }
                        }));
}

void LocalAdMediation::DisplayBanner() {
    calls_.push_back("DisplayBanner");
    bannerVisible_ = true;
}

void LocalAdMediation::HideBanner() {
    calls_.push_back("HideBanner");
    // The loaded flag stays, so DisplayBanner can bring the banner back without another load.
    bannerVisible_ = false;
}

void LocalAdMediation::DestroyBanner() {
    calls_.push_back("DestroyBanner");
    // Clears both flags, so a new LoadBanner is needed before a banner counts as loaded again.
    bannerLoaded_ = false;
    bannerVisible_ = false;
}

void LocalAdQuality::Initialize(const std::string& /*appKey*/, const std::string& logLevel,
                                std::function<void(bool)> onInitialized) {
    logLevel_ = logLevel;
    // Initialisation here never fails: the callback gets true, after the flag is set, and may be
    // empty. It is captured by copy because the call runs later.
    DelayedCalls::After(0, Guard(lifetime_, [this, onInitialized] {
                            initialized_ = true;
                            if (onInitialized) onInitialized(true);
                        }));
}

}  // namespace services
