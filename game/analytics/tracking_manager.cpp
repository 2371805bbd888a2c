#include "game/analytics/tracking_manager.h"

#include "game/analytics/heart_tracking_helper.h"
#include "services/analytics/analytics.h"
#include "services/core/service_port.h"

namespace game {

namespace {
std::string Text(const services::ParameterValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (auto* l = std::get_if<int64_t>(&v)) return std::to_string(*l);
    if (auto* d = std::get_if<double>(&v)) return std::to_string(*d);
    return std::get<bool>(v) ? "true" : "false";
}
}  // namespace

void TrackingManager::TrackEventFirebaseAndAppsflyer(const std::string& eventName, const TrackingParams& parameters) {
    services::ServicePort<services::IAnalytics>::Get().LogEvent(eventName, parameters);
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(parameters.size());
    for (auto& p : parameters) values.emplace_back(p.name, Text(p.value));
    services::ServicePort<services::IAttribution>::Get().SendEvent(eventName, values);
}

void HeartTrackingHelper::TrackHeartRefresh(int amount, int level) {
    (void)level;  // the resource event carries no level
    services::ServicePort<services::IResourceTracking>::Get().AddResourceEvent(
        services::ResourceFlowType::Source, "Heart", static_cast<float>(amount), "Claim", "HeartRefresh");
}

}  // namespace game
