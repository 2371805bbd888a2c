#pragma once
// The analytics facade of the game: events to both analytics services.
#include <string>
#include <vector>

#include "services/analytics/analytics_recorder.h"

namespace game {

using TrackingParams = std::vector<services::Parameter>;

class TrackingManager {
public:
    // Source of the next shop-shown event.
    static inline std::string IAPSource;
    // Logs an event to both analytics services.
    static void TrackEventFirebaseAndAppsflyer(const std::string& eventName, const TrackingParams& parameters);
};

}  // namespace game
