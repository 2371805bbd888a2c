#pragma once
// A channel for notable game events (level loaded, prop eaten, popup opened, reward granted...) that tools record:
// the program's `--trace` writes one JSON line per event, scripted sessions print them.
//
// Contract:
// - `Emit` costs one check when nobody listens; listeners run at once, in subscription order.
// - Event names are snake_case ("level_loaded"); fields are a JSON object (may be empty).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/event.h"

namespace engine {

class GameTrace {
  public:
    // Reports one game event to every listener.
    static void Emit(const std::string& event, const nlohmann::json& fields = nlohmann::json::object());
    // Raised by `Emit` with the event name and its fields.
    static Event<const std::string&, const nlohmann::json&>& emitted();
};

}  // namespace engine
