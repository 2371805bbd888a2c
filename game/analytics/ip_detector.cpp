/*
 * Finds the device's public address over HTTP and falls back to the last one stored in the
 * preferences. RequestIP starts GetRequest as a routine, which fills ipAddress_ with the answer or
 * the stored value. Readers validate the held text again, since a stored or directly set value may
 * be empty or malformed. One replaceable instance sits in a slot shared by Instance, SetInstance
 * and the static reset.
 */
#include "game/analytics/ip_detector.h"

#include <arpa/inet.h>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/net/http.h"
#include "game/analytics/analytics_keys.h"
#include "nlohmann/json.hpp"

namespace game {
namespace {
constexpr const char* kStoredKey = "current_ip";
constexpr int kTimeoutSeconds = 10;
// A function-local static is built on first use, so the slot exists whenever it is first asked
// for, whatever the order of static initialisation.
std::unique_ptr<IPDetector>& Slot() {
    static std::unique_ptr<IPDetector> slot;
    return slot;
}
engine::StaticReset reset{[] { Slot().reset(); }};

// Query-string escaping of the key.
std::string Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Going through unsigned char keeps bytes from 0x80 up positive, as both std::isalnum and the
    // table index require.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else {
            out += '%';
            // The high four bits come first, then the low four: '/' is 0x2F, giving 2 and 15,
            // hence "%2F".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
}  // namespace

// The reference dies with the instance, so do not keep it across SetInstance or a static reset.
IPDetector& IPDetector::Instance() {
    if (!Slot()) Slot() = std::make_unique<IPDetector>();
    return *Slot();
}

void IPDetector::SetInstance(std::unique_ptr<IPDetector> instance) { Slot() = std::move(instance); }

bool IPDetector::IsValidIP(const std::string& text, int* family) {
    // Sized for an IPv6 address, the larger of the two, so it serves both attempts. The parsed
    // bytes are discarded; only success matters.
    unsigned char buf[sizeof(struct in6_addr)];
    if (::inet_pton(AF_INET, text.c_str(), buf) == 1) {
        if (family) *family = 4;
        return true;
    }
    if (::inet_pton(AF_INET6, text.c_str(), buf) == 1) {
        if (family) *family = 6;
        return true;
    }
    return false;
}

bool IPDetector::IsIPAddress() const {
    if (!ipAddress_) return false;
    int family = 0;
    if (!IsValidIP(*ipAddress_, &family)) return false;
    engine::Log::Info(family == 4 ? "IPDetector: IPv4 address" : "IPDetector: IPv6 address");
    return true;
}

std::string IPDetector::GetIPAddress() const {
    if (!ipAddress_ || !IsValidIP(*ipAddress_)) return "";
    return *ipAddress_;
}

void IPDetector::SetIPAddressToPlayerData(const std::string& ip) { engine::Prefs::SetString(kStoredKey, ip); }
std::string IPDetector::GetIPAddressFromPlayerData() { return engine::Prefs::GetString(kStoredKey, ""); }

// The routine writes to this object after its wait, so the instance has to live until the routine
// ends.
void IPDetector::RequestIP(engine::Component& host) { host.StartRoutine(GetRequest()); }

engine::Routine IPDetector::GetRequest() {
    AnalyticsKeys keys = AnalyticsKeys::Read();
    if (keys.ipLookupAddress.empty()) {
        // With nothing stored this holds an empty string rather than no value; GetIPAddress
        // answers "" either way.
        ipAddress_ = GetIPAddressFromPlayerData();
        co_return;
    }
    std::string url = keys.ipLookupAddress + "/json";
    if (!keys.ipLookupKey.empty()) url += "?key=" + Escape(keys.ipLookupKey);
    engine::HttpResponse response = co_await engine::Http::Get(url, {}, kTimeoutSeconds);
    if (response.result == engine::HttpResult::ConnectionError ||
        response.result == engine::HttpResult::ProtocolError) {
        engine::Log::Warning("IPDetector: look-up failed, using the stored address");
        ipAddress_ = GetIPAddressFromPlayerData();
        co_return;
    }
    // Stays empty when the body is not JSON or lacks a "query" string. Empty text fails IsValidIP,
    // so those cases all end in the stored address below.
    std::string query;
    try {
        auto answer = nlohmann::json::parse(response.body);
        if (answer.is_object() && answer.contains("query") && answer["query"].is_string())
            query = answer["query"].get<std::string>();
    } catch (const std::exception&) {
        engine::Log::Warning("IPDetector: the answer is not JSON");
    }
    if (IsValidIP(query)) {
        ipAddress_ = query;
        if (query != GetIPAddressFromPlayerData()) SetIPAddressToPlayerData(query);
    } else {
        ipAddress_ = GetIPAddressFromPlayerData();
    }
}

}  // namespace game
