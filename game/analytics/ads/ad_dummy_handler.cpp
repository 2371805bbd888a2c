/*
 * Serves banner, interstitial and rewarded ads from a local canvas controller and reports each
 * step to AdsManager under this handler's provider type. Initialise comes first, because it
 * creates the controller that the show and hide calls forward to. Without a controller those calls
 * skip the canvas but still send their reports.
 */
#include "game/analytics/ads/ad_dummy_handler.h"

#include "engine/core/log.h"

namespace Volmara {

using services::AdKind;
using services::AdsManager;

void AdDummyHandler::Initialise(const services::AdsFacadeSettings& settings) {
    adsSettings = settings;
    // One ad kind set to this provider is enough to create the canvas.
    bool used = settings.bannerProvider == providerType || settings.interstitialProvider == providerType ||
                settings.rewardedProvider == providerType;
    if (used) {
        auto& make = AdsManager::DummyCanvasTemplate();
        if (make) {
            dummyController = make();
            if (dummyController) dummyController->Init(settings);
        } else {
            engine::Log::Error("AdDummyHandler: no dummy canvas template");
        }
    }
    // Reported even when no kind uses this provider or no canvas was made.
    AdsManager::ReportProviderInitialised(providerType);
}

void AdDummyHandler::ShowBanner() {
    if (dummyController) dummyController->ShowBanner(true);
    AdsManager::ReportAdDisplayed(providerType, AdKind::Banner);
}

void AdDummyHandler::HideBanner() {
    if (dummyController) dummyController->ShowBanner(false);
    AdsManager::ReportAdClosed(providerType, AdKind::Banner);
}

// The controller is kept, so ShowBanner can bring the banner back.
void AdDummyHandler::DestroyBanner() { HideBanner(); }

// Nothing is fetched, so the loaded report goes out before this call returns.
void AdDummyHandler::RequestInterstitial() {
    isInterstitialLoaded = true;
    AdsManager::ReportAdLoaded(providerType, AdKind::Interstitial);
}

void AdDummyHandler::ShowInterstitial(services::AdResult callback) {
    if (dummyController) dummyController->ShowInterstitial(std::move(callback));
    AdsManager::ReportAdDisplayed(providerType, AdKind::Interstitial);
}

void AdDummyHandler::RequestRewardedVideo() {
    isRewardVideoLoaded = true;
    AdsManager::ReportAdLoaded(providerType, AdKind::RewardedVideo);
}

void AdDummyHandler::ShowRewardedVideo(services::AdResult callback) {
    if (dummyController) dummyController->ShowRewardedVideo(std::move(callback));
    AdsManager::ReportAdDisplayed(providerType, AdKind::RewardedVideo);
}

}  // namespace Volmara
