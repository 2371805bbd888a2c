#pragma once
// Accounts of the back end: anonymous, custom-token, e-mail and password, and provider credentials, link and unlink,
// display name.
//
// Contract:
// - Accounts live in the store's private collections ("_Auth"/uid, "_AuthEmail"/email, "_AuthProvider"/provider:uid,
//   "_Guest"/uid), which no client can read or write.
// - Passwords are hashed with Argon2id (libsodium) and never stored or logged in the clear.
// - Identity tokens are "sid1.<payload>.<HMAC-SHA256>" with the account's uid and an expiry (an hour by default);
//   refresh tokens "srt1...." last 90 days; custom tokens "sct1...." 10 minutes. All are signed with the server's
//   secret key; a token whose signature, kind or expiry does not hold is refused. Deleting an account ends its tokens.
// - A provider credential is {"providerId", "idToken", "rawNonce"}: the provider's signed token (see
//   services/signin/provider_credential.h), checked with that provider's key in `providerKeys` (signature, provider,
//   expiry, and the nonce's SHA-256 when the token carries one). A bare provider user id signs nobody in; a provider
//   without a key refuses every credential.
// - Every failure throws `BackendError` with the text the client shows; nothing is written on failure.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/backend/document_store.h"

namespace services::backend {

class BackendError : public std::runtime_error {
  public:
    explicit BackendError(const std::string& message, std::string code = "failed")
        : std::runtime_error(message), code_(std::move(code)) {}
    const std::string& code() const { return code_; }

  private:
    std::string code_;
};

struct AuthSettings {
    std::string secretKey;  // raw bytes, at least 32: guest proofs, and tokens when no signing key is named
    // A deployment's signing keys (key id -> key, each at least 32 bytes), shared by all its servers: tokens are
    // signed with `activeKeyId`'s and carry its id; any listed key verifies, so a key can be rotated in (added,
    // then made active) and out (removed once its tokens expired) without signing everyone out.
    std::map<std::string, std::string> signingKeys;
    std::string activeKeyId;
    // The public key of the store's receipt check, which signs purchase records ("store.record"); empty: none
    // accepted.
    std::string storeKey;
    int64_t idTokenSeconds = 3600;
    int64_t refreshTokenSeconds = 90LL * 86400;
    int64_t customTokenSeconds = 600;
    // Argon2id cost (libsodium's "interactive" time cost, 19 MiB of memory).
    unsigned long long hashOps = 2;
    size_t hashMemory = 19u * 1024 * 1024;
    // Provider id -> the key its tokens are signed with (settings, never in the repository).
    std::map<std::string, std::string> providerKeys;
    // The shortest time from a level's start ticket to its win report ("Setting"/"game" "minLevelSeconds" may say
    // otherwise); the embedded back end, which only its own player reaches, takes 0.
    int64_t minLevelSeconds = 5;
};

// What a sign-in answers: the tokens and the account.
struct AuthSession {
    std::string idToken;
    std::string refreshToken;
    Json user;  // {"uid", "email", "displayName", "isAnonymous", "providers": [...], "creationTime", "lastSignInTime"}
};

class AuthService {
  public:
    AuthService(IDocumentStore& store, AuthSettings settings, std::function<int64_t()> nowNanos);

    AuthSession SignInAnonymously();
    AuthSession SignInWithCustomToken(const std::string& token);
    AuthSession CreateEmailUser(const std::string& email, const std::string& password);
    AuthSession SignInWithEmail(const std::string& email, const std::string& password);
    AuthSession SignInWithProvider(const Json& credential);
    // The provider and the provider's user id of a valid credential; throws "invalid-credential" otherwise.
    std::pair<std::string, std::string> VerifyProviderCredential(const Json& credential);
    AuthSession Refresh(const std::string& refreshToken);
    // `credential`: a provider credential (above) or {"providerId": "password", "email", "password"}.
    Json Link(const std::string& uid, const Json& credential);
    Json Unlink(const std::string& uid, const std::string& providerId);
    Json UpdateDisplayName(const std::string& uid, const std::string& name);
    Json User(const std::string& uid);
    bool Exists(const std::string& uid);
    // The uid of a valid identity token (its expiry in Unix seconds into `expires`); none otherwise. The account's
    // existence is remembered a while (`kKnownAccountNanos`), so a request costs no read of it; a write of the
    // account (`AccountChanged`), here or announced by another server, forgets it at once.
    std::optional<std::string> VerifyIdToken(const std::string& token, int64_t* expires = nullptr);
    void AccountChanged(const std::string& uid);
    void AccountsChanged();  // after a gap in what this server heard of the others' writes
    std::string IssueCustomToken(const std::string& uid);
    // The uid linked to a provider's user id, or "".
    std::string FindProviderUser(const std::string& providerId, const std::string& providerUid);
    // Removes the account and its sign-in entries.
    void DeleteAccount(const std::string& uid);
    // The guest token behind "generateAccessToken": a custom token for `uid` when `secret` proves the device.
    std::string GuestToken(const std::string& uid, const std::string& secret, const std::string& callerUid);

    // Password steps the core runs outside its lock: the Argon2id work touches no store and no shared state.
    // Checks a new e-mail and password (throws on a bad one); the normal form of the e-mail.
    std::string CheckNewEmailUser(const std::string& email, const std::string& password);
    std::string HashPassword(const std::string& password) const;
    static bool PasswordMatches(const std::string& hash, const std::string& password);
    // The account and password hash of an e-mail; for an unknown one no account and a hash no password matches.
    std::pair<std::string, std::string> PasswordHashOf(const std::string& email);
    AuthSession CreateEmailUserWithHash(const std::string& email, const std::string& hash);
    Json LinkPasswordWithHash(const std::string& uid, const std::string& email, const std::string& hash);
    AuthSession SessionFor(const std::string& uid) { return Session(uid); }
    const std::string& StoreKey() const { return settings_.storeKey; }
    const AuthSettings& Settings() const { return settings_; }

  private:
    std::string Sign(const std::string& kind, const Json& payload);
    // The key that verifies a token with this payload, or null for an unknown key id.
    const std::string* KeyFor(const Json& payload) const;
    std::optional<Json> Verify(const std::string& kind, const std::string& token);
    AuthSession Session(const std::string& uid);
    std::string CreateAccount(const std::string& uid, Json fields, std::vector<DocumentWrite> extra);
    void Commit(const std::vector<DocumentWrite>& writes);
    int64_t NowMs() const { return now_() / 1'000'000; }

    // Accounts a token was lately checked against: uid -> the account's "created" and when it was read.
    struct KnownAccount {
        int64_t created = 0;
        int64_t readAt = 0;
    };
    static constexpr int64_t kKnownAccountNanos = 30'000'000'000;
    static constexpr size_t kMaxKnownAccounts = 200'000;
    std::mutex knownMutex_;
    std::unordered_map<std::string, KnownAccount> known_;
    uint64_t knownEpoch_ = 0;  // grows with every account write: a read begun before one is not remembered

    IDocumentStore& store_;
    AuthSettings settings_;
    std::function<int64_t()> now_;
    std::string unmatchableHash_;  // made at the first sign-in attempt with an unknown e-mail
};

// The key of an e-mail in the account index and the sign-in limits (case folded).
std::string NormalEmail(std::string email);

// Random helpers (libsodium's generator).
std::string RandomId(size_t length = 20);
std::string RandomHex(size_t bytes);

}  // namespace services::backend
