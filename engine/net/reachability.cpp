/*
 * Answers from the override when one is set, otherwise from a scan of the network interfaces that
 * is reused for one second. Both live in a single state object; an override bypasses the cached
 * reading without changing it, so clearing the override can bring back a reading that is still
 * fresh.
 */
#include "engine/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <chrono>

#include "engine/core/static_reset.h"

namespace engine {

namespace {

struct ReachState {
    std::optional<NetworkReachability> override;
    NetworkReachability cached = NetworkReachability::NotReachable;
    bool hasCached = false;
    std::chrono::steady_clock::time_point readAt;
};

ReachState& S() {
    static ReachState s;
    return s;
}

// Only the override is dropped; a cached reading younger than a second still answers after a
// reset.
StaticReset resetReach{[] { S().override.reset(); }};

}  // namespace

NetworkReachability Reachability::ReadSystem() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An interface can be listed with no address, so this test has to come before the family
        // is read.
        if (!a->ifa_addr) continue;
        int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = a->ifa_flags;
        if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        found = true;
    }
    freeifaddrs(list);
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

NetworkReachability Reachability::Current() {
    auto& s = S();
    if (s.override) return *s.override;
    auto now = std::chrono::steady_clock::now();
    // The steady clock keeps this interval right when the wall clock is changed.
    if (!s.hasCached || now - s.readAt >= std::chrono::seconds(1)) {
        s.cached = ReadSystem();
        s.hasCached = true;
        s.readAt = now;
    }
    return s.cached;
}

void Reachability::SetOverride(std::optional<NetworkReachability> value) { S().override = value; }

std::optional<NetworkReachability> Reachability::Override() { return S().override; }

}  // namespace engine
