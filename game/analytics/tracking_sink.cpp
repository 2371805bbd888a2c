/*
 * Records each sent event and then passes it to the forwarder, if one is set, so recording works
 * without a service.
 */
#include "game/analytics/tracking_sink.h"

#include "engine/core/static_reset.h"

namespace game {
namespace {
struct SinkState {
    std::function<void(const std::string&, const TrackingParams&)> forward;
    std::vector<TrackingSink::Sent> recorded;
};
SinkState& S() {
    static SinkState s;
    return s;
}
// Only the recordings are dropped here; an installed forwarder stays in place.
engine::StaticReset reset{[] { S().recorded.clear(); }};
}  // namespace

void TrackingSink::Send(const std::string& name, const TrackingParams& params) {
    S().recorded.push_back({name, params});
    if (S().forward) S().forward(name, params);
}

void TrackingSink::SetForwarder(std::function<void(const std::string&, const TrackingParams&)> fn) {
    S().forward = std::move(fn);
}

const std::vector<TrackingSink::Sent>& TrackingSink::Recorded() { return S().recorded; }

}  // namespace game
