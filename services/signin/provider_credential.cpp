#include "services/signin/provider_credential.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

namespace services::signin {
namespace {

constexpr char kPrefix[] = "spt1";

std::string Hex(const unsigned char* data, size_t n) {
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), data, n);
    out.pop_back();
    return out;
}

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

std::string Mac(const std::string& key, const std::string& message) {
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state st;
    crypto_auth_hmacsha256_init(&st, reinterpret_cast<const unsigned char*>(key.data()), key.size());
    crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char*>(message.data()), message.size());
    crypto_auth_hmacsha256_final(&st, mac);
    return Hex(mac, sizeof mac);
}

std::string Str(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string IssueProviderToken(const std::string& key, const ProviderClaims& claims) {
    if (key.size() < kMinProviderKeyLength) return "";
    nlohmann::json j = {{"iss", claims.providerId},
                        {"sub", claims.providerUid},
                        {"email", claims.email},
                        {"nonce", claims.nonce},
                        {"exp", claims.expiresAt}};
    std::string payload = j.dump();
    std::string body =
        std::string(kPrefix) + "." + Hex(reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
    return body + "." + Mac(key, body);
}

std::optional<ProviderClaims> VerifyProviderToken(const std::string& key, const std::string& providerId,
                                                  const std::string& token, int64_t nowSeconds, std::string& why) {
    if (key.size() < kMinProviderKeyLength) {
        why = "provider sign-in is not configured";
        return std::nullopt;
    }
    size_t first = token.find('.');
    size_t last = token.rfind('.');
    if (token.size() > 8192 || first == std::string::npos || first == last || token.substr(0, first) != kPrefix) {
        why = "malformed provider token";
        return std::nullopt;
    }
    std::string body = token.substr(0, last);
    std::string mac = token.substr(last + 1);
    std::string expected = Mac(key, body);
    if (mac.size() != expected.size() || sodium_memcmp(mac.data(), expected.data(), mac.size()) != 0) {
        why = "bad provider token signature";
        return std::nullopt;
    }
    auto payload = Unhex(body.substr(first + 1));
    nlohmann::json j = payload ? nlohmann::json::parse(*payload, nullptr, false) : nlohmann::json();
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
