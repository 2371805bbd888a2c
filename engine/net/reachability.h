#pragma once
// The device's network reachability, as a device would report it: no traffic is sent.
//
// Contract:
// - Decided heuristic on Linux: the network is reachable (`ReachableViaLocalAreaNetwork`) when at least one network
//   interface other than loopback is up and running and holds an IPv4 or IPv6 address; otherwise `NotReachable`.
//   The answer is re-read from the system at most once per second of real time, so callers may poll every frame.
// - `SetOverride` replaces the heuristic (tests, the services settings file, a developer switch) until cleared;
//   `Engine::Reset` clears it.
// - There is no carrier network on this platform: `ReachableViaCarrierDataNetwork` only appears through an override.
#include <optional>

namespace engine {

// What kind of network the device reports.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
  public:
    // The current reachability (override first, else the heuristic).
    static NetworkReachability Current();
    // True unless the device reports `NotReachable`.
    static bool IsReachable() { return Current() != NetworkReachability::NotReachable; }
    // Forces an answer; none returns to the heuristic.
    static void SetOverride(std::optional<NetworkReachability> value);
    // The override in force, if any.
    static std::optional<NetworkReachability> Override();
    // The heuristic's own answer, read from the system now.
    static NetworkReachability ReadSystem();
};

}  // namespace engine
