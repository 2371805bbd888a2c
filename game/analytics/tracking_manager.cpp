#include "game/analytics/tracking_manager.h"

#include "game/analytics/heart_tracking_helper.h"
#include "game/analytics/tracking_sink.h"

namespace game {

void TrackingManager::TrackEventFirebaseAndAppsflyer(const std::string& eventName, const TrackingParams& parameters) {
    TrackingSink::Send(eventName, parameters);
}

void HeartTrackingHelper::TrackHeartRefresh(int amount, int level) {
    TrackingSink::Send("resource_source", {{"type", std::string("Heart")},
                                           {"kind", std::string("Claim")},
                                           {"id", std::string("HeartRefresh")},
                                           {"amount", static_cast<int64_t>(amount)},
                                           {"level", static_cast<int64_t>(level)}});
}

}  // namespace game
