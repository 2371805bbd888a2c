/*
 * Converts game events to the analytics service's parameter types and sends them once the back end
 * is initialised. Both `TrackEvent` overloads end in the static `Track`, so events take the same
 * route whether they come through the interface or directly. `Track` does not wait for `Init`: its
 * gate is `FirebaseInstance`, not `initSuccess_`.
 */
#include "game/analytics/firebase_analytics.h"

#include "game/analytics/ip_detector.h"
#include "game/analytics/tracking_manager.h"
#include "game/core/services/firebase_instance.h"
#include "game/core/util/korvane_utility.h"
#include "services/analytics/analytics.h"
#include "services/consent/consent.h"
#include "services/core/service_port.h"

namespace game {

using services::ServicePort;

services::ParameterValue FirebaseAnalytics::ParseParameter(const TrackingValue& value) {
    // `std::visit` must be able to call this for every alternative of `TrackingValue`, so a type
    // added there needs an overload here.
    struct {
        services::ParameterValue operator()(std::monostate) const { return std::string(); }
        services::ParameterValue operator()(const std::string& s) const { return s; }
        services::ParameterValue operator()(int32_t i) const { return static_cast<int64_t>(i); }
        services::ParameterValue operator()(int64_t i) const { return i; }
        services::ParameterValue operator()(float f) const { return static_cast<double>(f); }
        services::ParameterValue operator()(double d) const { return d; }
        services::ParameterValue operator()(bool b) const { return std::string(b ? "True" : "False"); }
    } visitor;
    return std::visit(visitor, value);
}

bool FirebaseAnalytics::HasIdentifierConsent() { return ServicePort<services::IConsent>::Get().CanRequestAds(); }

void FirebaseAnalytics::Init(const std::vector<std::string>&) {
    // Read before the gate because the callback runs at once when the back end is already up. The
    // callback captures `this`, so the object must outlive a pending start.
    udid_ = Korvane::Utility::GetUDID();
    FirebaseInstance::CheckAndTryInit([this] {
        auto& analytics = ServicePort<services::IAnalytics>::Get();
        analytics.SetUserId(udid_);
        analytics.SetAnalyticsCollectionEnabled(true);
        analytics.LogEvent("login");
        initSuccess_ = true;
    });
}

void FirebaseAnalytics::TrackEvent(const std::string& eventName, TrackingParams& parameters) {
    Track(eventName, parameters);
}

void FirebaseAnalytics::TrackEvent(const std::string& eventName) {
    if (!FirebaseInstance::HasInstance()) return;
    Track(eventName);
}

void FirebaseAnalytics::Track(const std::string& eventName) {
    TrackingParams none;
    Track(eventName, none);
}

void FirebaseAnalytics::Track(const std::string& eventName, TrackingParams& parameters) {
    if (!FirebaseInstance::HasInstance()) return;
    if (HasIdentifierConsent()) {
        std::string ip = IPDetector::Instance().GetIPAddress();
        // `Set` writes into the caller's own parameters, so the identifiers added here are still
        // in them after the call.
        if (!ip.empty()) parameters.Set("ip", ip);
        TrackingManager* manager = TrackingManager::I();
        if (manager && manager->AppsflyerID() && !manager->AppsflyerID()->empty() && !parameters.Has("appsflyer_id"))
            parameters.Set("appsflyer_id", *manager->AppsflyerID());
    }
    std::vector<services::Parameter> converted;
    converted.reserve(parameters.size());
    for (const auto& [key, value] : parameters) converted.push_back({key, ParseParameter(value)});
    ServicePort<services::IAnalytics>::Get().LogEvent(eventName, converted);
}

}  // namespace game
