#pragma once
// Where the game's analytics events go: the analytics service when one is installed; tests read the recorder.
#include <functional>
#include <string>
#include <vector>

#include "game/analytics/tracking_manager.h"

namespace game {

class TrackingSink {
public:
    struct Sent {
        std::string name;
        TrackingParams params;
    };
    static void Send(const std::string& name, const TrackingParams& params);
    // Installs the forwarder to the analytics service (set at start-up).
    static void SetForwarder(std::function<void(const std::string&, const TrackingParams&)> fn);
    // Events sent in this run (tests).
    static const std::vector<Sent>& Recorded();
};

}  // namespace game
