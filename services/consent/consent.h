#pragma once
// Privacy consent (information update and the consent form) and the system's tracking-permission prompt.
//
// Contract (every implementation): completions run once, on the main thread, never inside the call. A form that
// is not required completes at once (next frame) without showing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

enum class DebugGeography { Disabled, EEA, NotEEA };

// What the consent request says about the player and the test setup.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// Failure of an update or of the form.
struct FormError {
    int code = 0;
    std::string message;
};

using ConsentCallback = std::function<void(const std::optional<FormError>&)>;

class IConsent {
  public:
    virtual ~IConsent() = default;
    virtual void Update(const ConsentRequestParameters& parameters, ConsentCallback done) = 0;
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual ConsentStatus Status() const = 0;
    virtual bool CanRequestAds() const = 0;
    virtual void Reset() = 0;
    // The form on screen, and the player's answer to it (windowed program, tests).
    virtual bool IsFormShowing() const = 0;
    virtual void AnswerForm(bool accepted) = 0;

    static std::shared_ptr<IConsent> CreateLocal();
};

enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };

class ITrackingPrompt {
  public:
    virtual ~ITrackingPrompt() = default;
    virtual TrackingStatus Status() const = 0;
    // True while the system may still ask (status not determined).
    bool CanAsk() const { return Status() == TrackingStatus::NotDetermined; }
    // Asks the player once; an answered question completes with the stored status.
    virtual void RequestAuthorization(std::function<void(TrackingStatus)> done) = 0;

    static std::shared_ptr<ITrackingPrompt> CreateLocal();
};

}  // namespace services
