/*
 * Turns sign-in claims into signed text tokens and back, with libsodium's Ed25519 and hex
 * routines. Keys, signatures and payloads are hex at the interface and raw bytes just around the
 * libsodium calls. Issuing dumps the claims to JSON, hexes them and signs the prefix together with
 * that hex; checking verifies the signature first and parses the payload after it has held.
 * Malformed input comes back as an empty string, false or nullopt.
 */
#include "services/signin/provider_credential.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

namespace services::signin {
namespace {

constexpr char kPrefix[] = "spt2";

std::string Hex(const unsigned char* data, size_t n) {
    // sodium_bin2hex writes two digits per byte and a closing NUL, so 32 bytes need 65 chars;
    // pop_back then drops the NUL.
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), data, n);
    out.pop_back();
    return out;
}

// Strict decoding: an odd length or a character that is no hex digit gives nullopt. With no ignore
// set and no end pointer, sodium_hex2bin fails on a separator instead of skipping it.
std::optional<std::string> Unhex(const std::string& hex) {
    std::string out(hex.size() / 2, '\0');
    size_t len = 0;
    if (hex.size() % 2 != 0 ||
        sodium_hex2bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), hex.data(), hex.size(), nullptr, &len,
                       nullptr) != 0 ||
        len != out.size())
        return std::nullopt;
    return out;
}

// The key pair of a 32-byte seed given in hex; false when the text is no such seed.
bool KeyPair(const std::string& seedHex, unsigned char (&pk)[crypto_sign_PUBLICKEYBYTES],
             unsigned char (&sk)[crypto_sign_SECRETKEYBYTES]) {
    // The length is checked first because libsodium reads a fixed 32 bytes from the seed pointer
    // and is told no size.
    auto seed = seedHex.size() == crypto_sign_SEEDBYTES * 2 ? Unhex(seedHex) : std::nullopt;
    if (!seed || sodium_init() < 0) return false;
    return crypto_sign_seed_keypair(pk, sk, reinterpret_cast<const unsigned char*>(seed->data())) == 0;
}

std::string Str(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string NewProviderSeed() {
    unsigned char seed[crypto_sign_SEEDBYTES];
    if (sodium_init() < 0) return "";
    randombytes_buf(seed, sizeof seed);
    std::string hex = Hex(seed, sizeof seed);
    sodium_memzero(seed, sizeof seed);
    return hex;
}

std::string ProviderPublicKey(const std::string& seedHex) {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    if (!KeyPair(seedHex, pk, sk)) return "";
    sodium_memzero(sk, sizeof sk);
    return Hex(pk, sizeof pk);
}

std::string SignDetached(const std::string& seedHex, const std::string& message) {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    if (!KeyPair(seedHex, pk, sk)) return "";
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(), sk);
    sodium_memzero(sk, sizeof sk);
    return Hex(sig, sizeof sig);
}

bool VerifyDetached(const std::string& publicKeyHex, const std::string& message, const std::string& signatureHex) {
    // The exact lengths, 64 digits for the key and 128 for the signature, matter for the same
    // reason: the verify call takes bare pointers.
    auto pk = publicKeyHex.size() == crypto_sign_PUBLICKEYBYTES * 2 ? Unhex(publicKeyHex) : std::nullopt;
    auto sig = signatureHex.size() == crypto_sign_BYTES * 2 ? Unhex(signatureHex) : std::nullopt;
    if (!pk || !sig || sodium_init() < 0) return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sig->data()),
                                       reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                       reinterpret_cast<const unsigned char*>(pk->data())) == 0;
}

std::string IssueProviderToken(const std::string& key, const ProviderClaims& claims) {
    // Deriving the public key is the check of `key`. Without it a malformed key would still yield
    // a token, one ending in a bare dot.
    if (ProviderPublicKey(key).empty()) return "";
    nlohmann::json j = {{"iss", claims.providerId},
                        {"sub", claims.providerUid},
                        {"email", claims.email},
                        {"nonce", claims.nonce},
                        {"exp", claims.expiresAt}};
    std::string payload = j.dump();
    std::string body =
        std::string(kPrefix) + "." + Hex(reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
    return body + "." + SignDetached(key, body);
}

std::optional<ProviderClaims> VerifyProviderToken(const std::string& key, const std::string& providerId,
                                                  const std::string& token, int64_t nowSeconds, std::string& why) {
    if (key.size() != kProviderPublicKeyLength) {
        why = "provider sign-in is not configured";
        return std::nullopt;
    }
    size_t first = token.find('.');
    size_t last = token.rfind('.');
    // `first == last` means a single dot. Of the 8192 characters allowed, prefix, dots and
    // signature take 134, which leaves 8058 digits or 4029 bytes of JSON.
    if (token.size() > 8192 || first == std::string::npos || first == last || token.substr(0, first) != kPrefix) {
        why = "malformed provider token";
        return std::nullopt;
    }
    std::string body = token.substr(0, last);
    if (!VerifyDetached(key, body, token.substr(last + 1))) {
        why = "bad provider token signature";
        return std::nullopt;
    }
    auto payload = Unhex(body.substr(first + 1));
    nlohmann::json j = payload ? nlohmann::json::parse(*payload, nullptr, false) : nlohmann::json();
    // is_object must come first: operator[] with a key throws on an array or a text. On an object
    // it adds a null for a missing key, which then fails the type check. A payload that is not hex
    // or does not parse is refused here too.
    if (!j.is_object() || !j["iss"].is_string() || !j["sub"].is_string() || !j["exp"].is_number_integer()) {
        why = "malformed provider token";
        return std::nullopt;
    }
    ProviderClaims c;
    c.providerId = j["iss"].get<std::string>();
    c.providerUid = j["sub"].get<std::string>();
    c.email = Str(j, "email");
    c.nonce = Str(j, "nonce");
    c.expiresAt = j["exp"].get<int64_t>();
    if (c.providerId != providerId) {
        why = "provider token of another provider";
        return std::nullopt;
    }
    // The expiry second itself is too late: exp 1000 is accepted at 999 and refused at 1000.
    if (c.expiresAt <= nowSeconds) {
        why = "expired provider token";
        return std::nullopt;
    }
    if (c.providerUid.empty()) {
        why = "malformed provider token";
        return std::nullopt;
    }
    return c;
}

}  // namespace services::signin
