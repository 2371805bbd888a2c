#pragma once
// `UmpManager`: the privacy-consent step of start-up. Once per run it asks the consent service whether consent
// information must be gathered and shows the consent form when the service requires it. The loading popup does not
// finish while the consent is pending; a time-out of `timeOutDuration` (4 s), counted from the popup's first
// question, lets start-up go on when the service is slow or fails.
//
// Contract:
// - States: waiting for the service's answer -> form step running -> done; an update error goes straight to done.
//   A form error keeps the wait until the time-out. Once the time-out passes while not done, the wait is over for
//   the rest of the run.
// - `WaitForConsentIfNeeded` without an instance logs the error "UMP - WaitForConsent null" and answers false.
// - The service's debug settings (EEA debug geography, the testers' hashed device ids) are part of developer builds
//   only (SANDLOW_DEVELOPER_BUILD); a release build sends plain request parameters.
// - `BuildNumberIdentifier` reports the app's version text and build number from the device information.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "services/consent/consent.h"

namespace game {

class UmpManager : public engine::Component {
  public:
    // The one instance, or null.
    static UmpManager* I();

    float timeOutDuration = 4;
    bool _consentInfoUpdated = false;
    bool _popupLoaded = false;
    bool _consentDone = false;
    bool _isTimeOutTrackerRunning = false;
    bool _isTimeOut = false;
    bool _needShowPopup = false;

    // True while start-up must keep waiting for consent.
    static bool WaitForConsentIfNeeded();
    // The same on this instance; starts the time-out on its first call.
    bool WaitForConsent();
    // Asks the service to load the form and show it if required.
    void CheckAndLoadConsentForm();
    // Waits for the consent information, then `CheckAndLoadConsentForm` (no caller).
    engine::Routine CheckAndLoadConsentFormByCoroutine();
    // The service has no form to show, or reports consent "obtained" (no caller).
    bool IsShowedConsent() const;
    // Clears the service's stored consent (no caller).
    static void ResetConsent();
    // The request parameters this build sends.
    static services::ConsentRequestParameters RequestParameters();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnConsentInfoUpdated(const std::optional<services::FormError>& error);
    engine::Routine C_TimeOutTracker();
};

class BuildNumberIdentifier {
  public:
    static std::string GetVersion();
    // The Android version code in decimal.
    static std::string GetCurrentBuildNumber();
    static int GetAndroidVersionCode();
    static std::string GetIOSBuildNumber() { return "0"; }
};

}  // namespace game
