/*
 * Passes game events to the listeners of one shared Event, and does nothing when it has none.
 */
#include "engine/tools/game_trace.h"

#include "engine/core/static_reset.h"

namespace engine {
namespace {
// Listeners do not survive a static reset; tools must subscribe again.
StaticReset reset_{[] { GameTrace::emitted().Clear(); }};
}  // namespace

Event<const std::string&, const nlohmann::json&>& GameTrace::emitted() {
    static Event<const std::string&, const nlohmann::json&> e;
    return e;
}

void GameTrace::Emit(const std::string& event, const nlohmann::json& fields) {
    auto& e = emitted();
    if (e.HasListeners()) e.Raise(event, fields);
}

}  // namespace engine
