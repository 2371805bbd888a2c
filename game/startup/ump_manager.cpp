/*
 * Runs the consent request at start and answers, poll by poll, whether start-up must still wait.
 * Start sends the request, its callback either begins the form step or ends the wait on an error,
 * and the form's callback marks the step done. These callbacks only set flags, which
 * WaitForConsent reads; its first call also starts the time-out routine, which can end the wait
 * for good.
 */
#include "game/startup/ump_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "services/core/service_port.h"
#include "services/device/device_info.h"

namespace game {
namespace {

engine::Ref<UmpManager> g_instance;
engine::StaticReset g_reset([] { g_instance = nullptr; });

services::IConsent& Consent() { return services::ServicePort<services::IConsent>::Get(); }

}  // namespace

UmpManager* UmpManager::I() { return g_instance.get(); }

void UmpManager::Awake() {
    g_instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void UmpManager::OnDestroy() {
    // Clears the pointer only when it still names this object, so destroying an older instance
    // leaves a newer one registered.
    if (g_instance.get() == this) g_instance = nullptr;
}

services::ConsentRequestParameters UmpManager::RequestParameters() {
    services::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
#ifdef SANDLOW_DEVELOPER_BUILD
    engine::Log::Info("UMP - debugSettings");
    parameters.debugGeography = services::DebugGeography::EEA;
    // The testers' hashed device ids are listed here in a developer build.
#endif
    return parameters;
}

void UmpManager::Start() {
    services::ConsentRequestParameters parameters = RequestParameters();
    engine::Log::Info("UMP - request");
    engine::Log::Info("UMP - ConsentInformation.Update");
    engine::Ref<UmpManager> self(this);
    Consent().Update(parameters, [self](const std::optional<services::FormError>& error) {
        if (self) self->OnConsentInfoUpdated(error);
    });
    engine::Log::Info("UMP - ad network events delivered on the main thread");
}

void UmpManager::OnConsentInfoUpdated(const std::optional<services::FormError>& error) {
    engine::Log::Info("UMP - OnConsentInfoUpdated(" + (error ? error->message : std::string("null")) + ")");
    // Set on an error too: it means that the service answered, not that it succeeded.
    _consentInfoUpdated = true;
    if (!error) {
        CheckAndLoadConsentForm();
        return;
    }
    // Both flags are needed to end the wait: WaitForConsent looks at `_consentDone` only once
    // `_popupLoaded` is true.
    _popupLoaded = true;
    _consentDone = true;
    engine::Log::Error("UMP - " + error->message);
}

void UmpManager::CheckAndLoadConsentForm() {
    // The flags are set before the service is called, so a callback that came back at once would
    // still have the last word on `_consentDone`.
    _consentDone = false;
    _popupLoaded = true;
    engine::Log::Info("UMP - CheckAndLoadConsentForm");
    engine::Ref<UmpManager> self(this);
    Consent().LoadAndShowConsentFormIfRequired([self](const std::optional<services::FormError>& error) {
        if (error) {
            // The step stays unfinished: only the time-out ends the wait.
            engine::Log::Error("UMP - CheckAndLoadConsentForm - Failed " + error->message);
            return;
        }
        engine::Log::Info("UMP - CheckAndLoadConsentForm - Done");
        if (self) self->_consentDone = true;
    });
}

engine::Routine UmpManager::CheckAndLoadConsentFormByCoroutine() {
    co_await engine::Wait::Until([this] { return _consentInfoUpdated; });
    CheckAndLoadConsentForm();
}

bool UmpManager::IsShowedConsent() const {
    // Also true when no form is available, whatever the status is.
    return !Consent().IsConsentFormAvailable() || Consent().Status() == services::ConsentStatus::Obtained;
}

void UmpManager::ResetConsent() { Consent().Reset(); }

bool UmpManager::WaitForConsentIfNeeded() {
    UmpManager* ump = I();
    if (!ump) {
        engine::Log::Error("UMP - WaitForConsent null");
        return false;
    }
    return ump->WaitForConsent();
}

bool UmpManager::WaitForConsent() {
    // The flag is raised before the routine starts, so there is one tracker per instance although
    // this is polled and the tracker calls it as well.
    if (!_isTimeOutTrackerRunning) {
        _isTimeOutTrackerRunning = true;
        StartRoutine(C_TimeOutTracker());
    }
    // The time-out outranks the other flags: a form finishing later no longer changes the answer.
    if (_isTimeOut) return false;
    if (_popupLoaded) return !_consentDone;
    engine::Log::Info("UMP - WaitForConsent _popupLoaded: False");
    return true;
}

engine::Routine UmpManager::C_TimeOutTracker() {
    engine::Log::Info("UMP - TimeOutTracker: Start");
    float t = timeOutDuration;
    while (true) {
        co_await engine::Wait::EndOfFrame();
        // Counts down in smoothed frame time: with 4 s and frames of 0.02 s it takes about 200
        // frames.
        t -= engine::Time::smoothDeltaTime;
        if (t > 0) continue;
        // Asks once more at the end, so a consent that finished in time does not set the time-out
        // flag.
        if (WaitForConsent()) {
            _isTimeOut = true;
            engine::Log::Warning("UMP - TimeOutTracker: WaitForConsent TIME OUT!!!");
        }
        co_return;
    }
}

std::string BuildNumberIdentifier::GetVersion() {
    return services::ServicePort<services::IDeviceInfo>::Get().Info().version;
}

int BuildNumberIdentifier::GetAndroidVersionCode() {
    return services::ServicePort<services::IDeviceInfo>::Get().Info().versionCode;
}

std::string BuildNumberIdentifier::GetCurrentBuildNumber() { return std::to_string(GetAndroidVersionCode()); }

}  // namespace game
