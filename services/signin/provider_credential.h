#pragma once
// The credential a sign-in provider hands the game and the game hands the back end: a provider token that names the
// provider's user and expires, signed by the provider. The stand-in providers (signin_providers.h) issue them; the
// back end checks them with the same per-provider key (its settings, "providerKeys") before it signs anyone in.
//
// Form: "spt1.<hex of the claims JSON>.<hex HMAC-SHA256 over the first two parts>". A token whose signature,
// provider, expiry or form does not hold is refused; the reason is one of a few fixed texts (never the token).
#include <cstdint>
#include <optional>
#include <string>

namespace services::signin {

struct ProviderClaims {
    std::string providerId;   // "facebook.com", "apple.com", "gc.apple.com", "google.com"
    std::string providerUid;  // the provider's user id
    std::string email;
    std::string nonce;      // SHA-256 hex of the request's raw nonce (Apple), or ""
    int64_t expiresAt = 0;  // unix seconds
};

// Keys shorter than this are refused: a guessable key would let anyone mint a sign-in.
constexpr size_t kMinProviderKeyLength = 16;

// The signed token for `claims`; "" when the key is too short.
std::string IssueProviderToken(const std::string& key, const ProviderClaims& claims);
// The claims of a token signed with `key` for `providerId` and not expired at `nowSeconds`; none otherwise, with
// `why` set to the reason.
std::optional<ProviderClaims> VerifyProviderToken(const std::string& key, const std::string& providerId,
                                                  const std::string& token, int64_t nowSeconds, std::string& why);

}  // namespace services::signin
