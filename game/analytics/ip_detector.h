#pragma once
// The device's public IP address for the "ip" parameter of analytics events: looked up once per launch, the last
// good answer kept under "current_ip".
//
// Contract:
// - The look-up address and its key are settings outside the repository (services.json "keys": "ipLookupAddress",
//   "ipLookupKey"); the address ships empty, and then no request is made and the stored address serves. The key is
//   sent as the query parameter "key" and never logged.
// - A network error, an answer that is not JSON, lacks "query" or holds no valid IPv4/IPv6 address fall back to
//   "current_ip"; a valid answer is stored when it differs from the stored one.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine.h"

namespace engine {
class Component;
}

namespace game {

class IPDetector {
  public:
    // The lazily created instance (replaceable).
    static IPDetector& Instance();
    static void SetInstance(std::unique_ptr<IPDetector> instance);

    // Starts the look-up as a routine on `host`.
    void RequestIP(engine::Component& host);
    // The address when it is a valid IP address, else "".
    std::string GetIPAddress() const;
    // True when the held address parses as IPv4 or IPv6 (the family is logged).
    bool IsIPAddress() const;
    static bool IsValidIP(const std::string& text, int* family = nullptr);

    static void SetIPAddressToPlayerData(const std::string& ip);
    static std::string GetIPAddressFromPlayerData();

    const std::optional<std::string>& ipAddress() const { return ipAddress_; }
    void SetIPAddress(std::optional<std::string> ip) {
        // Not an optional's move-assign: gcc's sanitizer build warns on it (maybe-uninitialized) without cause.
        if (ip)
            ipAddress_ = std::move(*ip);
        else
            ipAddress_.reset();
    }
    // The routine body (public for tests that drive it on their own host).
    engine::Routine GetRequest();

  private:
    std::optional<std::string> ipAddress_;
};

}  // namespace game
