#pragma once
// The analytics back end over the attribution service (a limited back end): events with text values, the
// install id, the conversion data and the push token as uninstall token.
//
// Contract: `Init` takes {developer key, Apple app id}; with an empty key it stops and the back end stays not
// initialised. Only the first conversion success of a run is handled. The key and the push token are never logged.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/analytics/analytic.h"

namespace game {

class AppsFlyerAnalytics : public engine::Component, public IAnalytic {
  public:
    bool InitSuccess() const override { return initSuccess_; }
    void InitSuccess(bool value) override { initSuccess_ = value; }
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, TrackingParams& parameters) override;
    void ApplicationOnPause(bool) override {}
    void OnDestroy() override;

    // The attribution service's id when initialised, else none.
    std::optional<std::string> UDID() const;

    // Conversion callbacks of the attribution service.
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);

  private:
    bool initSuccess_ = false;
    engine::EventToken tokenSubscription_ = 0;
    static inline bool receivedConversionSuccess_ = false;
    friend struct AppsFlyerAnalyticsReset;
};

}  // namespace game
