/*
 * Brings up the ad-quality service in `Awake` and then, from the init callback, starts a routine
 * that fetches the id and hands it over. `userPseudoID_` carries the result between these steps,
 * and an empty string there means that no id has arrived.
 */
#include "game/analytics/ads/ad_quality_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "game/core/services/firebase_instance.h"
#include "services/ads/ads.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics.h"
#include "services/core/service_port.h"

namespace {
engine::StaticReset reset{[] { AdQualityManager::I = nullptr; }};
}  // namespace

void AdQualityManager::Awake() {
    I = this;
    engine::DontDestroyOnLoad(gameObject());
    // The init callback can outlive this component, so it holds a `Ref` and tests it before
    // starting the routine.
    engine::Ref<AdQualityManager> self(this);
    services::ServicePort<services::IAdQuality>::Get().Initialize(
        services::AdsManager::Settings().androidAppKey, "info", [self](bool success) {
            if (!success) engine::Log::Warning("AdQualityManager: initialisation failed");
            if (self) self->SetExtraUserID();
        });
}

void AdQualityManager::OnDestroy() {
    // Another instance may have taken `I` since, so only the current holder clears it.
    if (I == this) I = nullptr;
}

void AdQualityManager::SetExtraUserID() { StartRoutine(C_SetUserId()); }

engine::Routine AdQualityManager::C_SetUserId() {
    co_await engine::Wait::Until([] { return game::FirebaseInstance::HasInstance(); });
    try {
        userPseudoID_ = co_await services::ServicePort<services::IAnalytics>::Get().GetAnalyticsInstanceIdAsync();
    } catch (const services::OperationCanceled&) {
        engine::Log::Warning("AdQualityManager: app-instance id request cancelled");
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("AdQualityManager: app-instance id request failed: ") + e.what());
    }
    // Both catch blocks fall through to here. On a repeated run that fails, the id of the earlier
    // run is still stored and is sent again.
    if (!userPseudoID_.empty()) services::ServicePort<services::IAdQuality>::Get().SetUserId(userPseudoID_);
}
