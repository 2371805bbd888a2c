#pragma once
// The analytics facade of the game: events to both analytics services.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace game {

// An event parameter: integer, number or text.
using TrackingValue = std::variant<int64_t, double, std::string>;
using TrackingParams = std::map<std::string, TrackingValue>;

class TrackingManager {
public:
    // Source of the next shop-shown event.
    static inline std::string IAPSource;
    // Logs an event to both analytics services.
    static void TrackEventFirebaseAndAppsflyer(const std::string& eventName, const TrackingParams& parameters);
};

}  // namespace game
