#pragma once
// The analytics back end over the analytics service: every event of the fan-out, and the direct path `Track` that
// the catalogue and the resource flows use.
//
// Contract:
// - `Track` drops the event while the hosted back end is not initialised (no log). Otherwise it adds "ip" (only
//   with privacy consent and a valid address from `IPDetector`) and "appsflyer_id" (only with consent, when the
//   tracking manager knows the id and the caller did not set it), converts each value by `ParseParameter` in
//   dictionary order and logs the event with the analytics service.
// - `Init` waits for the hosted back end, then sets the user id to the device id, switches collection on, sends
//   "login" and sets `InitSuccess`.
#include "game/analytics/analytic.h"
#include "services/analytics/analytics_recorder.h"

namespace game {

class FirebaseAnalytics : public IAnalytic {
  public:
    bool InitSuccess() const override { return initSuccess_; }
    void InitSuccess(bool value) override { initSuccess_ = value; }
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, TrackingParams& parameters) override;
    void ApplicationOnPause(bool) override {}

    // The direct path to the analytics service.
    static void Track(const std::string& eventName, TrackingParams& parameters);
    static void Track(const std::string& eventName);
    // A value as the analytics service takes it: text as text, float/double as double, integers as 64-bit
    // integers, bool as "True"/"False", absent as empty text.
    static services::ParameterValue ParseParameter(const TrackingValue& value);
    // True once the player gave privacy consent: only then do identifiers ("ip", the attribution id) go out.
    static bool HasIdentifierConsent();

    const std::string& mUDID() const { return udid_; }

  private:
    bool initSuccess_ = false;
    std::string udid_;
};

}  // namespace game
