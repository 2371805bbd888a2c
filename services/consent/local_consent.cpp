/*
 * Simulates a consent form and a tracking prompt with delays and answers taken from settings, and
 * keeps their outcome in small JSON files. An Update must have succeeded before
 * LoadAndShowConsentFormIfRequired does more than report an error. An open form is simply the held
 * completion, which AnswerForm releases, called by a timer or from outside. Delayed work goes
 * through DelayedCalls, and Guard drops it once the owner is destroyed. Consent reads its file
 * during each successful update, while the tracking prompt reads its own once, in the constructor.
 */
#include "services/consent/local_consent.h"

#include "engine/io/data_folder.h"
#include "services/core/delayed_calls.h"
#include "services/core/service_settings.h"

namespace services {

const engine::RecordFields<ConsentSettings>& ConsentSettings::Fields() {
    static const engine::RecordFields<ConsentSettings> f{
        engine::Field("required", &ConsentSettings::required),
        engine::Field("updateDelaySeconds", &ConsentSettings::updateDelaySeconds),
        engine::Field("updateError", &ConsentSettings::updateError),
        engine::Field("formError", &ConsentSettings::formError),
        engine::Field("answerSeconds", &ConsentSettings::answerSeconds)};
    return f;
}

const engine::RecordFields<TrackingSettings>& TrackingSettings::Fields() {
    static const engine::RecordFields<TrackingSettings> f{
        engine::Field("status", &TrackingSettings::status), engine::Field("answer", &TrackingSettings::answer),
        engine::Field("delaySeconds", &TrackingSettings::delaySeconds)};
    return f;
}

std::shared_ptr<IConsent> IConsent::CreateLocal() { return std::make_shared<LocalConsent>(); }
std::shared_ptr<ITrackingPrompt> ITrackingPrompt::CreateLocal() { return std::make_shared<LocalTrackingPrompt>(); }

namespace {

constexpr uint64_t kMaxAnswerBytes = 64 * 1024;

// Only the exact text "obtained" counts. An object without "status" reads as not obtained and
// stays in place, while text that is no object, or has a status of another type, is set aside.
bool StoredObtained() {
    constexpr const char* kKept = "consent counts as not obtained";
    engine::KeptFile file = engine::DataFolder::ReadKept("consent.json", kMaxAnswerBytes, "LocalConsent", kKept);
    if (!file.Read()) return false;
    auto j = engine::Json::Parse(file.text);
    if (!j || !j->is_object() || (j->contains("status") && !(*j)["status"].is_string())) {
        engine::DataFolder::SetAside("consent.json", "LocalConsent", "malformed", kKept);
        return false;
    }
    return j->value("status", "") == "obtained";
}

}  // namespace

// The section is read once here, so a later change to it does not reach an existing instance.
LocalConsent::LocalConsent() : LocalConsent(ServiceSettings::Read<ConsentSettings>("consent")) {}
LocalConsent::LocalConsent(ConsentSettings settings) : settings_(std::move(settings)) {}

void LocalConsent::Update(const ConsentRequestParameters& parameters, ConsentCallback done) {
    // Kept in a member and read only when the delay ends, so of two overlapping updates both use
    // the later parameters.
    parameters_ = parameters;
    DelayedCalls::After(settings_.updateDelaySeconds, Guard(lifetime_, [this, done] {
                            // A failed update leaves `updated_` and `status_` as they were, so an
                            // earlier success still counts.
                            if (!settings_.updateError.empty()) {
                                if (done) done(FormError{1, settings_.updateError});
                                return;
                            }
                            updated_ = true;
                            required_ = settings_.required;
                            if (parameters_.debugGeography == DebugGeography::EEA) required_ = true;
                            if (parameters_.debugGeography == DebugGeography::NotEEA) required_ = false;
                            // A stored acceptance wins over `required_`: with EEA set and
                            // "obtained" on file, the status is Obtained and no form opens,
                            // although IsConsentFormAvailable answers true.
                            if (StoredObtained())
                                status_ = ConsentStatus::Obtained;
                            else
                                status_ = required_ ? ConsentStatus::Required : ConsentStatus::NotRequired;
                            if (done) done(std::nullopt);
                        }));
}

void LocalConsent::LoadAndShowConsentFormIfRequired(ConsentCallback done) {
    if (!updated_) {
        DelayedCalls::After(0, Guard(lifetime_, [done] {
                                if (done) done(FormError{2, "consent information not updated"});
                            }));
        return;
    }
    // Tested before the status, so a configured form error is reported even when no consent is
    // required.
    if (!settings_.formError.empty()) {
        DelayedCalls::After(0, Guard(lifetime_, [this, done] {
                                if (done) done(FormError{3, settings_.formError});
                            }));
        return;
    }
    // A second call while a form is open also ends here: it completes in the next frame and leaves
    // the first caller's completion waiting.
    if (status_ != ConsentStatus::Required || formDone_) {
        DelayedCalls::After(0, Guard(lifetime_, [done] {
                                if (done) done(std::nullopt);
                            }));
        return;
    }
    // `formDone_` doubles as the "form is showing" flag. A null completion is replaced by an empty
    // function, since otherwise IsFormShowing would answer false and AnswerForm would return
    // early.
    formDone_ = done ? done : [](const std::optional<FormError>&) {};
    if (settings_.answerSeconds > 0)
        answerId_ = DelayedCalls::After(settings_.answerSeconds, Guard(lifetime_, [this] { AnswerForm(true); }));
}

void LocalConsent::AnswerForm(bool accepted) {
    if (!formDone_) return;
    // An answer that comes before the timer must cancel it, or the timer could accept a later
    // form. When the timer itself made this call, its entry has already left the list and nothing
    // is removed. Ids start at 1, so the initial 0 matches no call.
    DelayedCalls::Cancel(answerId_);
    // Moved out and cleared before it runs, so the completion already sees the form as closed and
    // may ask for another one.
    auto done = std::move(formDone_);
    formDone_ = nullptr;
    // A refusal writes nothing and leaves the status alone, so a status of Required stays and the
    // form can be shown again.
    if (accepted) {
        status_ = ConsentStatus::Obtained;
        engine::DataFolder::WriteText("consent.json", R"({"status":"obtained"})");
    }
    done(std::nullopt);
}

// Clearing `updated_` makes a new Update necessary before a form can show, and hides the old
// `required_` value until then.
void LocalConsent::Reset() {
    engine::DataFolder::Delete("consent.json");
    status_ = ConsentStatus::Unknown;
    updated_ = false;
}

TrackingStatus TrackingStatusFromString(const std::string& text) {
    if (text == "restricted") return TrackingStatus::Restricted;
    if (text == "denied") return TrackingStatus::Denied;
    if (text == "authorized") return TrackingStatus::Authorized;
    return TrackingStatus::NotDetermined;
}

// These texts must match the ones TrackingStatusFromString accepts, because the stored answer is
// written with one and read back with the other.
const char* ToString(TrackingStatus status) {
    switch (status) {
        case TrackingStatus::Restricted:
            return "restricted";
        case TrackingStatus::Denied:
            return "denied";
        case TrackingStatus::Authorized:
            return "authorized";
        default:
            return "notDetermined";
    }
}

LocalTrackingPrompt::LocalTrackingPrompt() : LocalTrackingPrompt(ServiceSettings::Read<TrackingSettings>("tracking")) {}

LocalTrackingPrompt::LocalTrackingPrompt(TrackingSettings settings) : settings_(std::move(settings)) {
    // The settings give the starting value and a usable file then replaces it: "notDetermined" in
    // the settings with "denied" on file gives Denied.
    status_ = TrackingStatusFromString(settings_.status);
    const std::string kept = "the status from the settings (" + settings_.status + ") holds";
    engine::KeptFile file = engine::DataFolder::ReadKept("tracking.json", kMaxAnswerBytes, "LocalTrackingPrompt", kept);
    if (file.Read()) {
        auto j = engine::Json::Parse(file.text);
        if (j && j->is_object() && j->contains("status") && (*j)["status"].is_string())
            status_ = TrackingStatusFromString((*j)["status"].get<std::string>());
        else
            engine::DataFolder::SetAside("tracking.json", "LocalTrackingPrompt", "malformed", kept);
    }
}

void LocalTrackingPrompt::RequestAuthorization(std::function<void(TrackingStatus)> done) {
    if (status_ != TrackingStatus::NotDetermined) {
        DelayedCalls::After(0, Guard(lifetime_, [this, done] {
                                if (done) done(status_);
                            }));
        return;
    }
    ++prompts_;
    DelayedCalls::After(settings_.delaySeconds, Guard(lifetime_, [this, done] {
                            status_ = TrackingStatusFromString(settings_.answer);
                            // An undetermined answer is not stored, so the question can be asked
                            // again, in this run or a later one.
                            if (status_ != TrackingStatus::NotDetermined)
                                engine::DataFolder::WriteText(
                                    "tracking.json", std::string(R"({"status":")") + ToString(status_) + "\"}");
                            if (done) done(status_);
                        }));
}

}  // namespace services
