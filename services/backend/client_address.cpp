/*
 * Picks the address a request is counted under, matching the peer against the fronts as exact text
 * and otherwise keeping the peer.
 */
#include "services/backend/client_address.h"

#include <arpa/inet.h>

#include <algorithm>

namespace services::backend {
namespace {

bool IsIpAddress(const std::string& text) {
    unsigned char buf[16];
    return inet_pton(AF_INET, text.c_str(), buf) == 1 || inet_pton(AF_INET6, text.c_str(), buf) == 1;
}

std::string Trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

}  // namespace

std::string ForwardedClient(const std::string& peer, const std::string& forwardedFor,
                            const std::vector<std::string>& fronts) {
    if (forwardedFor.empty() || std::find(fronts.begin(), fronts.end(), peer) == fronts.end()) return peer;
    // For "x, y" the last comma is at 1, so " y" is cut out and trimmed; a trailing comma leaves
    // nothing and the peer is answered.
    size_t comma = forwardedFor.rfind(',');
    std::string last = Trimmed(comma == std::string::npos ? forwardedFor : forwardedFor.substr(comma + 1));
    return IsIpAddress(last) ? last : peer;
}

}  // namespace services::backend
