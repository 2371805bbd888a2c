/*
 * Names a port type in readable form and warns about it once per process, remembering the names
 * already reported.
 */
#include "game/core/ports/port.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/log.h"

namespace game {

namespace {
std::string PortName(const std::type_info& port) {
    int status = 0;
    char* name = abi::__cxa_demangle(port.name(), nullptr, nullptr, &status);
    // Falls back to the raw type name when demangling fails.
    std::string out = status == 0 && name ? name : port.name();
    std::free(name);
    const std::string ns = "game::";
    // Only a leading `game::` is cut: `game::LevelFlowPort` becomes `LevelFlowPort`.
    if (out.rfind(ns, 0) == 0) out.erase(0, ns.size());
    return out;
}
}  // namespace

void LogUnfilledPortOnce(const std::type_info& port) {
    static std::mutex mutex;
    static std::set<std::string> logged;
    std::string name = PortName(port);
    {
        std::lock_guard<std::mutex> lock(mutex);
        // `insert` reports false for a name already present, which ends the repeat calls.
        if (!logged.insert(name).second) return;
    }
    engine::Log::Warning(name + " is not filled: it answers nothing");
}

}  // namespace game
