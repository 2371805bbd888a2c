#pragma once
// Local consent and tracking stand-ins.
//
// Contract:
// - Consent settings (services.json "consent"): "required" (false), "updateDelaySeconds" (0.2), "updateError" and
//   "formError" (a message; empty means no error), "answerSeconds" (1: the form answers "accepted" by itself after
//   that many real seconds; 0 or less waits for `AnswerForm`, as a player who never answers). Decided: a debug
//   geography of EEA makes consent required and NotEEA makes it not required, whatever "required" says.
// - An accepted form stores "obtained" in "consent.json" in the data folder; later runs then answer `Obtained` and
//   show no form. `Reset` deletes the file.
// - Tracking settings ("tracking"): "status" ("notDetermined", "restricted", "denied", "authorized"), "answer"
//   (the player's answer, default "authorized"), "delaySeconds" (0.3). The answer is stored in "tracking.json".
#include "engine/io/json_record.h"
#include "services/consent/consent.h"
#include "services/core/lifetime.h"

namespace services {

struct ConsentSettings {
    bool required = false;
    double updateDelaySeconds = 0.2;
    std::string updateError;
    std::string formError;
    double answerSeconds = 1.0;
    static const engine::RecordFields<ConsentSettings>& Fields();
};

class LocalConsent : public IConsent {
  public:
    LocalConsent();
    explicit LocalConsent(ConsentSettings settings);

    void Update(const ConsentRequestParameters& parameters, ConsentCallback done) override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback done) override;
    bool IsConsentFormAvailable() const override { return updated_ && required_; }
    ConsentStatus Status() const override { return status_; }
    bool CanRequestAds() const override {
        return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
    }
    void Reset() override;
    bool IsFormShowing() const override { return static_cast<bool>(formDone_); }
    void AnswerForm(bool accepted) override;

    ConsentSettings& settings() { return settings_; }
    const ConsentRequestParameters& lastParameters() const { return parameters_; }

  private:
    ConsentSettings settings_;
    ConsentRequestParameters parameters_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool updated_ = false;
    bool required_ = false;
    ConsentCallback formDone_;
    int answerId_ = 0;
    Lifetime lifetime_;
};

struct TrackingSettings {
    std::string status = "notDetermined";
    std::string answer = "authorized";
    double delaySeconds = 0.3;
    static const engine::RecordFields<TrackingSettings>& Fields();
};

class LocalTrackingPrompt : public ITrackingPrompt {
  public:
    LocalTrackingPrompt();
    explicit LocalTrackingPrompt(TrackingSettings settings);
    TrackingStatus Status() const override { return status_; }
    void RequestAuthorization(std::function<void(TrackingStatus)> done) override;
    int PromptsShown() const { return prompts_; }

  private:
    TrackingSettings settings_;
    TrackingStatus status_ = TrackingStatus::NotDetermined;
    int prompts_ = 0;
    Lifetime lifetime_;
};

// Text names of tracking states ("notDetermined", ...); unknown text reads as NotDetermined.
TrackingStatus TrackingStatusFromString(const std::string& text);
const char* ToString(TrackingStatus status);

}  // namespace services
