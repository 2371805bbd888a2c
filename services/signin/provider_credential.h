#pragma once
// The credential a sign-in provider hands the game and the game hands the back end: a provider token that names the
// provider's user and expires, signed by the provider with its private key. The stand-in providers
// (signin_providers.h) issue them with a key of their own, which the game's settings never hold; the back end checks
// them with the provider's public key (its settings, "providerKeys") before it signs anyone in.
//
// Keys: a private key is the hex of a 32-byte Ed25519 seed (64 digits), a public key the hex of its 32-byte public
// key. Form: "spt2.<hex of the claims JSON>.<hex Ed25519 signature over the first two parts>". A token whose
// signature, provider, expiry or form does not hold is refused; the reason is one of a few fixed texts (never the
// token).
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

// The length of a public key's hex form.
constexpr size_t kProviderPublicKeyLength = 64;

// A new private key (random seed), its public key ("" for a malformed private key), and detached signatures of
// `message` (hex; "" for a malformed key) and their check, for the providers' and the store's records alike.
std::string NewProviderSeed();
std::string ProviderPublicKey(const std::string& seedHex);
std::string SignDetached(const std::string& seedHex, const std::string& message);
bool VerifyDetached(const std::string& publicKeyHex, const std::string& message, const std::string& signatureHex);

// The signed token for `claims` with the private key `key`; "" when the key is malformed.
std::string IssueProviderToken(const std::string& key, const ProviderClaims& claims);
// The claims of a token signed by the holder of the public key `key` for `providerId` and not expired at
// `nowSeconds`; none otherwise, with `why` set to the reason.
std::optional<ProviderClaims> VerifyProviderToken(const std::string& key, const std::string& providerId,
                                                  const std::string& token, int64_t nowSeconds, std::string& why);

}  // namespace services::signin
