/*
 * Routes the game's ad requests to the provider handler configured for each ad kind and passes the
 * handlers' reports back as notifications and one-shot results. Everything lives in one state
 * object reached through S(). A full-screen show looks up the handler, raises the ready or
 * not-ready notification, parks the caller's callback and starts the handler; the callback fires
 * later, when the handler delivers a result or reports failure. Initialise has to run first, since
 * without handlers every lookup gives null and shows answer false.
 */
#include "services/ads/ads_manager.h"

#include "engine/core/dispatcher.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/template/ads_facade.h"
#include "services/core/delayed_calls.h"

namespace services {
namespace {

// Replaced as a whole on reset, so a field added here returns to its default with no further code.
struct FacadeState {
    AdsFacadeSettings settings;
    std::vector<std::unique_ptr<AdProviderHandler>> handlers;
    std::string lastShownLocation;
    // One waiting callback per full-screen kind, empty when no show is pending.
    AdResult interstitialResult, rewardedResult;
    bool bannerAndInterstitial = true;
    double lastDelayReset = 0;
    std::function<IDummyAdController*()> dummyTemplate;
    AdNotification loadRequested, loaded, loadFailed, showReady, showNotReady, displayed, displayFailed, clicked,
        closed;
};
FacadeState& S() {
    static FacadeState s;
    return s;
}
// Assigning a fresh state destroys the handlers and drops waiting results without calling them.
engine::StaticReset reset{[] { S() = FacadeState{}; }};

// Empties the slot before calling, so a callback that starts another show can park its own result
// there without it being wiped afterwards. A second delivery for the same show finds the slot
// empty and does nothing.
void Deliver(AdResult& slot, bool success) {
    AdResult cb = std::move(slot);
    slot = nullptr;
    if (cb) cb(success);
}

}  // namespace

int AdsFacadeSettings::ProviderOf(AdKind kind) const {
    switch (kind) {
        case AdKind::Banner:
            return bannerProvider;
        case AdKind::Interstitial:
            return interstitialProvider;
        case AdKind::RewardedVideo:
            return rewardedProvider;
    }
    // Reached only by a value outside the enum.
    return AdProvider::Disabled;
}

void AdsManager::Initialise(const AdsFacadeSettings& settings,
                            std::vector<std::unique_ptr<AdProviderHandler>> handlers) {
    // Settings and handlers are both stored before any handler is initialised, so one that reports
    // back from inside its Initialise is already found by Handler. Entries must not be null.
    S().settings = settings;
    S().handlers = std::move(handlers);
    for (auto& h : S().handlers) h->Initialise(settings);
}

const AdsFacadeSettings& AdsManager::Settings() { return S().settings; }

// The first match wins if two handlers share a number. The pointer stays owned by the state and
// dangles after Clear or another Initialise.
AdProviderHandler* AdsManager::Handler(int providerType) {
    for (auto& h : S().handlers)
        if (h->providerType == providerType) return h.get();
    return nullptr;
}

AdProviderHandler* AdsManager::HandlerFor(AdKind kind) { return Handler(S().settings.ProviderOf(kind)); }

void AdsManager::Clear() { S() = FacadeState{}; }

std::function<IDummyAdController*()>& AdsManager::DummyCanvasTemplate() { return S().dummyTemplate; }

// ---- the game's requests ----

void AdsManager::ShowInterstitial(const std::string& placement, AdResult onDone) {
    AdProviderHandler* h = HandlerFor(AdKind::Interstitial);
    // Recorded before any check, so a refused request also changes LastShownLocation.
    S().lastShownLocation = placement;
    // A player who bought no-ads gets no forced (interstitial) ads.
    if (!S().bannerAndInterstitial || !h || !engine::AdsFacade::IsForcedAdsEnabled()) {
        if (onDone) onDone(false);
        return;
    }
    int provider = h->providerType;
    if (!h->IsInterstitialLoaded()) {
        S().showNotReady.Raise(provider, AdKind::Interstitial, placement);
        if (onDone) onDone(false);
        // A miss starts a load, so a later request may succeed; the current caller has already
        // been told false.
        RequestNewInterstitial();
        return;
    }
    S().showReady.Raise(provider, AdKind::Interstitial, placement);
    // Parked before the handler starts, because the handler may report its result from inside the
    // call.
    S().interstitialResult = std::move(onDone);
    // Only failure is forwarded here. Success has to come through DeliverInterstitialResult, so a
    // handler that just calls back with true leaves the result waiting.
    h->ShowInterstitial([](bool success) {
        if (!success) DeliverInterstitialResult(false);
    });
}

// Rewarded videos are the player's choice, so neither the banner-and-interstitial switch nor the
// forced-ads check applies. A miss does not start a load, unlike ShowInterstitial.
void AdsManager::ShowRewardedVideo(const std::string& placement, AdResult onDone) {
    AdProviderHandler* h = HandlerFor(AdKind::RewardedVideo);
    S().lastShownLocation = placement;
    if (!h) {
        if (onDone) onDone(false);
        return;
    }
    int provider = h->providerType;
    if (!h->IsRewardedVideoLoaded()) {
        S().showNotReady.Raise(provider, AdKind::RewardedVideo, placement);
        if (onDone) onDone(false);
        return;
    }
    S().showReady.Raise(provider, AdKind::RewardedVideo, placement);
    S().rewardedResult = std::move(onDone);
    h->ShowRewardedVideo([](bool success) {
        if (!success) DeliverRewardedVideoResult(false);
    });
}

bool AdsManager::IsInterstitialReady() {
    AdProviderHandler* h = HandlerFor(AdKind::Interstitial);
    return h && S().bannerAndInterstitial && h->IsInterstitialLoaded();
}

bool AdsManager::IsRewardedVideoReady() {
    AdProviderHandler* h = HandlerFor(AdKind::RewardedVideo);
    return h && h->IsRewardedVideoLoaded();
}

void AdsManager::ShowBanner() {
    if (!S().bannerAndInterstitial) return;
    if (AdProviderHandler* h = HandlerFor(AdKind::Banner)) h->ShowBanner();
}
// Hiding and destroying ignore the switch, unlike ShowBanner, so a banner can still be removed
// after ads are turned off.
void AdsManager::HideBanner() {
    if (AdProviderHandler* h = HandlerFor(AdKind::Banner)) h->HideBanner();
}
void AdsManager::DestroyBanner() {
    if (AdProviderHandler* h = HandlerFor(AdKind::Banner)) h->DestroyBanner();
}

// Switching back on neither shows a banner nor requests an interstitial; the caller has to ask for
// them.
void AdsManager::SetEnableBannerAndInterstitial(bool enable) {
    S().bannerAndInterstitial = enable;
    engine::AdsFacade::SetEnableBannerAds(enable);
    if (!enable) DestroyBanner();
}
bool AdsManager::IsBannerAndInterstitialEnabled() { return S().bannerAndInterstitial; }

const std::string& AdsManager::LastShownLocation() { return S().lastShownLocation; }

// ---- what handlers call ----

void AdsManager::ReportProviderInitialised(int providerType) {
    // A number with no installed handler is ignored.
    AdProviderHandler* h = Handler(providerType);
    if (!h) return;
    h->isInitialised = true;
    // The first interstitial is asked for as soon as its provider can load.
    if (h == HandlerFor(AdKind::Interstitial)) RequestNewInterstitial();
}
void AdsManager::ReportAdLoadRequested(int p, AdKind k) { S().loadRequested.Raise(p, k, std::nullopt); }
void AdsManager::ReportAdLoaded(int p, AdKind k, std::optional<std::string> info) { S().loaded.Raise(p, k, info); }
void AdsManager::ReportAdLoadFailed(int p, AdKind k) { S().loadFailed.Raise(p, k, std::nullopt); }
void AdsManager::ReportAdDisplayed(int p, AdKind k, std::optional<std::string> info) {
    S().displayed.Raise(p, k, info);
}
void AdsManager::ReportAdDisplayFailed(int p, AdKind k, std::optional<std::string> info) {
    S().displayFailed.Raise(p, k, info);
}
void AdsManager::ReportAdClicked(int p, AdKind k, std::optional<std::string> info) { S().clicked.Raise(p, k, info); }
void AdsManager::ReportAdClosed(int p, AdKind k, std::optional<std::string> info) { S().closed.Raise(p, k, info); }

// Separate from ReportAdClosed: raising the closed notification does not complete the caller's
// callback, so a handler must do both.
void AdsManager::DeliverInterstitialResult(bool success) { Deliver(S().interstitialResult, success); }
void AdsManager::DeliverRewardedVideoResult(bool success) { Deliver(S().rewardedResult, success); }

// Only records the time; ShowInterstitial does not check it, so the pacing belongs to whoever
// reads LastInterstitialDelayReset.
void AdsManager::ResetInterstitialDelayTimer() { S().lastDelayReset = engine::Time::realtimeSinceStartupAsDouble; }
double AdsManager::LastInterstitialDelayReset() { return S().lastDelayReset; }

void AdsManager::RequestNewInterstitial() {
    AdProviderHandler* h = HandlerFor(AdKind::Interstitial);
    if (!h || !S().bannerAndInterstitial) return;
    // Raised here, before the handler starts loading. RequestNewRewardedVideo raises nothing
    // itself.
    S().loadRequested.Raise(h->providerType, AdKind::Interstitial, std::nullopt);
    h->RequestInterstitial();
}

void AdsManager::RequestNewRewardedVideo() {
    if (AdProviderHandler* h = HandlerFor(AdKind::RewardedVideo)) h->RequestRewardedVideo();
}

// The state has no lock, so work arriving on another thread should pass through here before
// touching the manager.
void AdsManager::RunOnMainThread(std::function<void()> action) {
    engine::MainThreadQueue::I().Enqueue(std::move(action));
}

void AdsManager::DelayedCall(double seconds, std::function<void()> action) {
    DelayedCalls::After(seconds, std::move(action));
}

// These references stay valid across Clear, which assigns into the same static object instead of
// replacing it.
AdNotification& AdsManager::OnAdLoadRequested() { return S().loadRequested; }
AdNotification& AdsManager::OnAdLoaded() { return S().loaded; }
AdNotification& AdsManager::OnAdLoadFailed() { return S().loadFailed; }
AdNotification& AdsManager::OnAdShowCalledReady() { return S().showReady; }
AdNotification& AdsManager::OnAdShowCalledNotReady() { return S().showNotReady; }
AdNotification& AdsManager::OnAdDisplayed() { return S().displayed; }
AdNotification& AdsManager::OnAdDisplayFailed() { return S().displayFailed; }
AdNotification& AdsManager::OnAdClicked() { return S().clicked; }
AdNotification& AdsManager::OnAdClosed() { return S().closed; }

}  // namespace services
