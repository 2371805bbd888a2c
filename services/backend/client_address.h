#pragma once
// The address a request comes from, for the per-address limits (sign-in guesses, account creation, streams).
#include <string>
#include <vector>

namespace services::backend {

// `peer` is the socket's peer. From a configured front (`fronts`) the client is the last entry of its
// "X-Forwarded-For" (the front appends the address it saw; earlier entries are the client's own say); from any other
// peer, or without the header, the peer itself. An entry that is no IP address leaves the peer.
std::string ForwardedClient(const std::string& peer, const std::string& forwardedFor,
                            const std::vector<std::string>& fronts);

}  // namespace services::backend
