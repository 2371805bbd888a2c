/*
 * Keeps accounts in the document store and hands out signed tokens for them. The sign-in paths
 * differ in how they find or create a uid, but they meet in Session, which issues an id token and
 * a refresh token; GuestToken instead gives a custom token to be exchanged through
 * SignInWithCustomToken. Tokens coming back pass through Verify, and id and refresh tokens are
 * also matched against the account's creation stamp. E-mail addresses and provider identities have
 * index documents that lead to the uid, and these must change together with the account. A mutex
 * guards the cache of known accounts used by VerifyIdToken.
 */
#include "services/backend/auth_service.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>
#include <sodium.h>

#include <algorithm>

#include "engine/core/log.h"
#include "services/signin/provider_credential.h"

namespace services::backend {
namespace {

// _Auth and _Guest are keyed by uid, _AuthEmail by the lower-case address and _AuthProvider by
// ProviderKey. The documents of the two index collections hold the uid they lead to.
constexpr char kAuth[] = "_Auth";
constexpr char kEmail[] = "_AuthEmail";
constexpr char kProvider[] = "_AuthProvider";
constexpr char kGuest[] = "_Guest";

// Writes no padding: three bytes give four characters, one left-over byte gives two and two give
// three, so "M" becomes "TQ". The alphabet has no dot, which lets tokens use dots as separators.
// The uint8_t casts keep bytes above 127 from being sign-extended into the other bits.
std::string Base64Url(const std::string& bytes) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        out += t[n >> 18];
        out += t[(n >> 12) & 63];
        out += t[(n >> 6) & 63];
        out += t[n & 63];
    }
    if (i + 1 == bytes.size()) {
        uint32_t n = uint8_t(bytes[i]) << 16;
        out += t[n >> 18];
        out += t[(n >> 12) & 63];
    } else if (i + 2 == bytes.size()) {
        uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
        out += t[n >> 18];
        out += t[(n >> 12) & 63];
        out += t[(n >> 6) & 63];
    }
    return out;
}

std::optional<std::string> FromBase64Url(const std::string& text) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '-')
            v = 62;
        else if (c == '_')
            v = 63;
        else
            return std::nullopt;
        // acc is never cleared; older bits move out at the top, and the mask picks the newest
        // whole byte. For "TQ" 12 bits arrive, 8 become "M" and the remaining 4 are the encoder's
        // filler and are dropped. An "=" counts as a foreign character and refuses the text.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((acc >> bits) & 0xFF);
        }
    }
    return out;
}

std::string Hmac(const std::string& key, const std::string& data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), out, &len);
    // The digest is raw bytes and may contain zeros, so the string is built with its length.
    return std::string(reinterpret_cast<char*>(out), len);
}

// The digits are lower case, which matters because the result is compared as text with nonces and
// stored proofs.
std::string Sha256Hex(const std::string& data) {
    unsigned char out[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), out);
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (unsigned char b : out) {
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s;
}

// A rough shape test, not a full address grammar: "a@b" passes, "@b" and "a@" do not. The address
// becomes a document id, so a slash is refused, and the "x/" prefix only supplies the collection
// part that IsDocumentPath expects.
bool ValidEmail(const std::string& email) {
    auto at = email.find('@');
    return email.size() <= 254 && at != std::string::npos && at > 0 && at + 1 < email.size() &&
           email.find('/') == std::string::npos && IsDocumentPath(std::string("x/") + email);
}

bool ValidUid(const std::string& uid) {
    // The uid is used as a document id, and this character set leaves out the slash that would
    // change the path. The unsigned char parameter is needed because isalnum is undefined for
    // negative values.
    if (uid.empty() || uid.size() > 128) return false;
    return std::all_of(uid.begin(), uid.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// Writing, looking up and deleting a provider's index document go through this one form; changing
// it would cut existing links off from their accounts.
std::string ProviderKey(const std::string& providerId, const std::string& providerUid) {
    return providerId + ":" + providerUid;
}

}  // namespace

std::string NormalEmail(std::string email) {
    std::transform(email.begin(), email.end(), email.begin(), [](unsigned char c) { return std::tolower(c); });
    return email;
}

std::string RandomId(size_t length) {
    static const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    // randombytes_uniform avoids the bias that a plain remainder would give. The 62 must match the
    // length of chars.
    for (size_t i = 0; i < length; ++i) out += chars[randombytes_uniform(62)];
    return out;
}

std::string RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (unsigned char b : raw) {
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s;
}

AuthService::AuthService(IDocumentStore& store, AuthSettings settings, std::function<int64_t()> nowNanos)
    : store_(store), settings_(std::move(settings)), now_(std::move(nowNanos)) {
    // sodium_init returns 1 when the library was set up before, so only negative values are
    // failures. It comes before the other libsodium calls of this class.
    if (sodium_init() < 0) throw std::runtime_error("libsodium unavailable");
    if (settings_.secretKey.size() < 32) throw std::runtime_error("back-end secret key too short");
    for (const auto& [id, key] : settings_.signingKeys)
        if (key.size() < 32) throw std::runtime_error("signing key " + id + " too short");
    // Lets Sign use at() with the active key id: a wrong setting stops the construction and not
    // the first sign-in.
    if (!settings_.activeKeyId.empty() && !settings_.signingKeys.count(settings_.activeKeyId))
        throw std::runtime_error("the active signing key is not in the key set");
}

// A token is kind, payload and signature joined by dots. The kind is part of the signed text, so a
// refresh token relabelled as an id token no longer matches its signature.
std::string AuthService::Sign(const std::string& kind, const Json& payload) {
    if (settings_.activeKeyId.empty()) {
        std::string body = kind + "." + Base64Url(payload.dump());
        return body + "." + Base64Url(Hmac(settings_.secretKey, body));
    }
    Json withId = payload;
    // The key id goes in before signing, so it is covered by the signature, and KeyFor can find
    // the key again after activeKeyId has moved on.
    withId["kid"] = settings_.activeKeyId;
    std::string body = kind + "." + Base64Url(withId.dump());
    return body + "." + Base64Url(Hmac(settings_.signingKeys.at(settings_.activeKeyId), body));
}

// An old key has to stay in signingKeys for as long as its tokens should verify. Tokens without a
// key id fall back to the server's own key, matching the first branch of Sign. The pointer leads
// into settings_ and lasts only as long as that entry.
const std::string* AuthService::KeyFor(const Json& payload) const {
    auto kid = payload.find("kid");
    if (kid == payload.end()) return &settings_.secretKey;
    if (!kid->is_string()) return nullptr;
    auto it = settings_.signingKeys.find(kid->get<std::string>());
    return it == settings_.signingKeys.end() ? nullptr : &it->second;
}

std::optional<Json> AuthService::Verify(const std::string& kind, const std::string& token) {
    // The length limit comes before the decoding and hashing, so an oversized token costs almost
    // nothing.
    if (token.size() > 4096 || token.rfind(kind + ".", 0) != 0) return std::nullopt;
    auto dot = token.rfind('.');
    // The last dot starts the signature. In "sid1.abc" it is at index 4, which is also the length
    // of the kind, so the payload is missing and the token is refused.
    if (dot == std::string::npos || dot <= kind.size()) return std::nullopt;
    std::string body = token.substr(0, dot);
    auto payload = FromBase64Url(body.substr(kind.size() + 1));
    if (!payload) return std::nullopt;
    // The payload has to be parsed before the signature is checked because it names the key. Until
    // the signature matches, nothing but the key id is taken from it.
    Json j = Json::parse(*payload, nullptr, false);
    // The key named by the token's key id (none: the server's own key); an unknown id verifies nothing.
    const std::string* key = j.is_object() ? KeyFor(j) : nullptr;
    if (!key) return std::nullopt;
    auto sig = FromBase64Url(token.substr(dot + 1));
    std::string expected = Hmac(*key, body);
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // sides. It takes equally long wherever the first difference lies, so timing does not show how
    // much of a signature was right.
    if (!sig || sig->size() != expected.size() || CRYPTO_memcmp(sig->data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    // Callers read uid and exp without further tests and rely on these checks. The expiry is in
    // whole seconds, and a token is refused from the very second it names.
    if (!j.is_object() || !j.contains("uid") || !j["uid"].is_string() || !j.contains("exp") ||
        !j["exp"].is_number_integer())
        return std::nullopt;
    if (j["exp"].get<int64_t>() <= now_() / 1'000'000'000) return std::nullopt;
    return j;
}

// Checks the signature first, then whether the account the token was issued for still exists, from
// the cache when the entry is fresh and otherwise from the store. expires is filled before the
// account check, so it counts only when a uid is returned.
std::optional<std::string> AuthService::VerifyIdToken(const std::string& token, int64_t* expires) {
    auto p = Verify("sid1", token);
    if (!p) return std::nullopt;
    if (expires) *expires = (*p)["exp"].get<int64_t>();
    std::string uid = (*p)["uid"];
    // The default of -1 differs from the 0 used for an account without a stamp, so a token lacking
    // the field does not match such an account.
    const int64_t created = p->value("created", int64_t{-1});
    const int64_t now = now_();
    uint64_t epoch = 0;
    {
        std::lock_guard lock(knownMutex_);
        auto it = known_.find(uid);
        // An entry that seems to have been read in the future, after the clock was set back, is
        // not used.
        if (it != known_.end() && now - it->second.readAt < kKnownAccountNanos && now >= it->second.readAt)
            return it->second.created == created ? std::optional<std::string>(uid) : std::nullopt;
        // The store is read without holding the mutex, so an account may change during the read.
        // The epoch noted here shows that afterwards: if it has moved, the result is still used
        // for this call but not cached, since it could bring back an entry that was just removed.
        epoch = knownEpoch_;
    }
    auto account = store_.Get(kAuth, uid);
    // Tokens of a deleted (or re-created) account end with it.
    if (!account) return std::nullopt;
    const int64_t stored = account->data.value("created", int64_t{0});
    {
        std::lock_guard lock(knownMutex_);
        if (epoch == knownEpoch_) {
            // A full cache is emptied at once, which bounds its size without tracking age; later
            // calls fill it again from the store.
            if (known_.size() >= kMaxKnownAccounts) known_.clear();
            known_[uid] = {stored, now};
        }
    }
    if (stored != created) return std::nullopt;
    return uid;
}

// Needed after an account is deleted or re-created, since a cached entry is otherwise believed
// until kKnownAccountNanos have passed. The epoch rises even when the uid is not cached, because a
// read of it may be under way.
void AuthService::AccountChanged(const std::string& uid) {
    std::lock_guard lock(knownMutex_);
    ++knownEpoch_;
    known_.erase(uid);
}

void AuthService::AccountsChanged() {
    std::lock_guard lock(knownMutex_);
    ++knownEpoch_;
    known_.clear();
}

std::string AuthService::IssueCustomToken(const std::string& uid) {
    int64_t now = now_() / 1'000'000'000;
    // The random field makes two tokens for the same uid differ even when they are issued in the
    // same second.
    return Sign("sct1", {{"uid", uid}, {"exp", now + settings_.customTokenSeconds}, {"n", RandomHex(8)}});
}

// The sign-in time is committed before the user is read back, so the returned user already shows
// it. Both tokens carry the account's creation stamp, which ties them to this account and not
// merely to its uid.
AuthSession AuthService::Session(const std::string& uid) {
    auto account = store_.Get(kAuth, uid);
    if (!account) throw BackendError("There is no user record corresponding to this identifier.", "user-not-found");
    Commit({{WriteKind::Update, kAuth, uid, {{"lastSignInTime", NowMs()}}}});
    int64_t now = now_() / 1'000'000'000;
    int64_t created = account->data.value("created", int64_t{0});
    AuthSession s;
    s.idToken = Sign(
        "sid1", {{"uid", uid}, {"exp", now + settings_.idTokenSeconds}, {"created", created}, {"n", RandomHex(8)}});
    s.refreshToken = Sign("srt1", {{"uid", uid}, {"exp", now + settings_.refreshTokenSeconds}, {"created", created}});
    s.user = User(uid);
    return s;
}

Json AuthService::User(const std::string& uid) {
    auto account = store_.Get(kAuth, uid);
    if (!account) throw BackendError("There is no user record corresponding to this identifier.", "user-not-found");
    const Json& a = account->data;
    return {{"uid", uid},
            {"email", a.value("email", "")},
            {"displayName", a.value("displayName", "")},
            {"isAnonymous", a.value("providers", Json::array()).empty() && !a.contains("passwordHash")},
            {"providers", a.value("providers", Json::array())},
            {"creationTime", a.value("creationTime", int64_t{0})},
            {"lastSignInTime", a.value("lastSignInTime", int64_t{0})}};
}

// The form is tested first, so a malformed uid does not become a store path.
bool AuthService::Exists(const std::string& uid) { return ValidUid(uid) && store_.Get(kAuth, uid).has_value(); }

// Writes without preconditions. The store's own error goes to the log, while the caller gets a
// general one.
void AuthService::Commit(const std::vector<DocumentWrite>& writes) {
    auto r = store_.Commit({}, writes, now_());
    if (!r.ok()) {
        engine::Log::Error("Auth: store write failed: " + r.error);
        throw BackendError("The account could not be saved.", "unavailable");
    }
}

// The account and the extra writes go in one commit, so that an index document is not stored by a
// separate step that could fail alone. Version 0 as precondition means the uid must still be free;
// a conflict is reported as an existing account.
std::string AuthService::CreateAccount(const std::string& uid, Json fields, std::vector<DocumentWrite> extra) {
    int64_t ms = NowMs();
    fields["creationTime"] = ms;
    fields["lastSignInTime"] = ms;
    // This nanosecond stamp is the account's identity for tokens: when a uid is deleted and
    // created again it differs, and the old tokens stop matching. creationTime is just for display
    // in the user data.
    fields["created"] = now_();
    if (!fields.contains("providers")) fields["providers"] = Json::array();
    extra.insert(extra.begin(), DocumentWrite{WriteKind::Set, kAuth, uid, fields});
    std::vector<Precondition> pre = {{kAuth, uid, 0}};
    auto r = store_.Commit(pre, extra, now_());
    if (r.status == CommitStatus::Conflict) throw BackendError("The account already exists.", "already-exists");
    if (!r.ok()) {
        engine::Log::Error("Auth: store write failed: " + r.error);
        throw BackendError("The account could not be saved.", "unavailable");
    }
    return uid;
}

AuthSession AuthService::SignInAnonymously() { return Session(CreateAccount(RandomId(28), Json::object(), {})); }

AuthSession AuthService::SignInWithCustomToken(const std::string& token) {
    auto p = Verify("sct1", token);
    if (!p) throw BackendError("The custom token format is incorrect or it has expired.", "invalid-custom-token");
    std::string uid = (*p)["uid"];
    // The account may not exist yet, because GuestToken binds a uid without creating one. The
    // first sign-in with the token creates it.
    if (!store_.Get(kAuth, uid)) CreateAccount(uid, Json::object(), {});
    return Session(uid);
}

std::string AuthService::CheckNewEmailUser(const std::string& email, const std::string& password) {
    std::string e = NormalEmail(email);
    if (!ValidEmail(e)) throw BackendError("The email address is badly formatted.", "invalid-email");
    if (password.size() < 6 || password.size() > 1024)
        throw BackendError("The password must be 6 characters long or more.", "weak-password");
    return e;
}

// The resulting string holds the salt and the cost settings beside the hash, so nothing else has
// to be stored. The function does not touch the store, so this slow step can run apart from the
// account reads and writes.
std::string AuthService::HashPassword(const std::string& password) const {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), settings_.hashOps, settings_.hashMemory) != 0)
        throw BackendError("The account could not be saved.", "unavailable");
    return hash;
}

// The cost is read from the hash itself, so passwords hashed under earlier settings still match
// after hashOps or hashMemory change.
bool AuthService::PasswordMatches(const std::string& hash, const std::string& password) {
    return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// Goes from the address to its index document and from there to the account. An empty uid in the
// result means there is no account with a password; the caller should still run PasswordMatches on
// the returned hash.
std::pair<std::string, std::string> AuthService::PasswordHashOf(const std::string& email) {
    std::string e = NormalEmail(email);
    auto index = ValidEmail(e) ? store_.Get(kEmail, e) : std::nullopt;
    std::optional<StoredDocument> account;
    if (index) account = store_.Get(kAuth, index->data.value("uid", ""));
    std::string hash = account ? account->data.value("passwordHash", "") : "";
    // An unknown e-mail (or one without a password) is checked against a hash of the same cost that nothing
    // matches: its answer takes as long as a wrong password's, so timing tells no one who has an account.
    if (hash.empty()) {
        if (unmatchableHash_.empty()) unmatchableHash_ = HashPassword(RandomHex(32));
        return {"", unmatchableHash_};
    }
    return {account->id, hash};
}

// Expects an address and a password that CheckNewEmailUser has accepted; the address is
// lower-cased again here but not validated.
AuthSession AuthService::CreateEmailUserWithHash(const std::string& email, const std::string& hash) {
    std::string e = NormalEmail(email);
    if (store_.Get(kEmail, e))
        throw BackendError("The email address is already in use by another account.", "email-already-in-use");
    std::string uid = RandomId(28);
    CreateAccount(uid, {{"email", e}, {"passwordHash", hash}}, {{WriteKind::Set, kEmail, e, {{"uid", uid}}}});
    return Session(uid);
}

AuthSession AuthService::CreateEmailUser(const std::string& email, const std::string& password) {
    // The cheap checks come before the hashing, so a bad address or a short password does not cost
    // a hash.
    std::string e = CheckNewEmailUser(email, password);
    return CreateEmailUserWithHash(e, HashPassword(password));
}

AuthSession AuthService::SignInWithEmail(const std::string& email, const std::string& password) {
    auto [uid, hash] = PasswordHashOf(email);
    // An unknown address and a wrong password give the same error. The empty uid of an unknown
    // address does not reach Session, since its hash matches nothing.
    if (!PasswordMatches(hash, password)) throw BackendError("The email or the password is wrong.", "wrong-password");
    return Session(uid);
}

std::pair<std::string, std::string> AuthService::VerifyProviderCredential(const Json& credential) {
    auto text = [&](const char* k) {
        auto it = credential.find(k);
        return it != credential.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    std::string providerId = text("providerId");
    auto key = settings_.providerKeys.find(providerId);
    std::string why;
    std::optional<signin::ProviderClaims> claims;
    // "password" is refused even if a key were set for it, because that provider id is reserved
    // for e-mail links, which are checked by other means.
    if (providerId.empty() || providerId == "password" || key == settings_.providerKeys.end())
        why = "provider sign-in is not configured";
    else
        claims = signin::VerifyProviderToken(key->second, providerId, text("idToken"), now_() / 1'000'000'000, why);
    // The token carries the hash of the nonce and the client sends the nonce itself, so a token
    // taken without its raw value does not pass.
    if (claims && !claims->nonce.empty() && Sha256Hex(text("rawNonce")) != claims->nonce) {
        claims.reset();
        why = "nonce mismatch";
    }
    // The provider's user id becomes part of a document id, so it has to form a valid path. The
    // reason for a refusal goes to the log, and the caller sees one general error.
    if (!claims || !IsDocumentPath("x/" + ProviderKey(providerId, claims->providerUid))) {
        engine::Log::Warning("Auth: provider credential refused: " + (why.empty() ? "bad provider user id" : why));
        throw BackendError("The supplied auth credential is malformed or has expired.", "invalid-credential");
    }
    return {providerId, claims->providerUid};
}

AuthSession AuthService::SignInWithProvider(const Json& credential) {
    auto [providerId, providerUid] = VerifyProviderCredential(credential);
    std::string uid = FindProviderUser(providerId, providerUid);
    if (uid.empty()) {
        uid = RandomId(28);
        Json entry = {{"providerId", providerId}, {"uid", providerUid}, {"email", ""}};
        // The account and its index document are written together; the index is what leads the
        // next sign-in with this credential to the same uid.
        CreateAccount(uid, {{"providers", Json::array({entry})}},
                      {{WriteKind::Set, kProvider, ProviderKey(providerId, providerUid), {{"uid", uid}}}});
    }
    return Session(uid);
}

AuthSession AuthService::Refresh(const std::string& refreshToken) {
    auto p = Verify("srt1", refreshToken);
    if (!p) throw BackendError("The refresh token has expired or is invalid.", "invalid-refresh-token");
    std::string uid = (*p)["uid"];
    auto account = store_.Get(kAuth, uid);
    // The two defaults differ, so a missing stamp in both places is no match. The account is read
    // from the store and not from the cache, so a deletion takes effect here at once.
    if (!account || account->data.value("created", int64_t{0}) != p->value("created", int64_t{-1}))
        throw BackendError("The refresh token has expired or is invalid.", "invalid-refresh-token");
    return Session(uid);
}

// An empty string means that no account is linked, and also stands for a key that cannot be a
// document id.
std::string AuthService::FindProviderUser(const std::string& providerId, const std::string& providerUid) {
    std::string key = ProviderKey(providerId, providerUid);
    if (!IsDocumentPath("x/" + key)) return "";
    auto doc = store_.Get(kProvider, key);
    return doc ? doc->data.value("uid", "") : "";
}

Json AuthService::Link(const std::string& uid, const Json& credential) {
    auto account = store_.Get(kAuth, uid);
    if (!account) throw BackendError("There is no user record corresponding to this identifier.", "user-not-found");
    std::string providerId = credential.value("providerId", "");
    Json providers = account->data.value("providers", Json::array());
    // An account holds at most one entry per provider id, so a second credential of the same
    // provider needs an Unlink first.
    for (const auto& p : providers)
        if (p.value("providerId", "") == providerId)
            throw BackendError("User has already been linked to the given provider.", "provider-already-linked");
    if (providerId == "password") {
        std::string e = NormalEmail(credential.value("email", ""));
        std::string password = credential.value("password", "");
        if (!ValidEmail(e)) throw BackendError("The email address is badly formatted.", "invalid-email");
        if (password.size() < 6) throw BackendError("The password must be 6 characters long or more.", "weak-password");
        return LinkPasswordWithHash(uid, e, HashPassword(password));
    }
    std::string providerUid = VerifyProviderCredential(credential).second;
    if (!FindProviderUser(providerId, providerUid).empty())
        throw BackendError("This credential is already associated with a different user account.",
                           "credential-already-in-use");
    providers.push_back({{"providerId", providerId}, {"uid", providerUid}, {"email", ""}});
    // The list entry and the index document are written together. Unlink and DeleteAccount rebuild
    // the index key from the entry's uid, so both must hold the same value.
    Commit({{WriteKind::Update, kAuth, uid, {{"providers", providers}}},
            {WriteKind::Set, kProvider, ProviderKey(providerId, providerUid), {{"uid", uid}}}});
    return User(uid);
}

Json AuthService::LinkPasswordWithHash(const std::string& uid, const std::string& email, const std::string& hash) {
    // The account is read afresh, so a password linked while the hash was being computed is
    // noticed here.
    auto account = store_.Get(kAuth, uid);
    if (!account) throw BackendError("There is no user record corresponding to this identifier.", "user-not-found");
    Json providers = account->data.value("providers", Json::array());
    for (const auto& p : providers)
        if (p.value("providerId", "") == "password")
            throw BackendError("User has already been linked to the given provider.", "provider-already-linked");
    std::string e = NormalEmail(email);
    if (!ValidEmail(e)) throw BackendError("The email address is badly formatted.", "invalid-email");
    if (store_.Get(kEmail, e))
        throw BackendError("The email address is already in use by another account.", "email-already-in-use");
    // For a password the entry's uid is the address itself, which is how Unlink and DeleteAccount
    // find the _AuthEmail document.
    providers.push_back({{"providerId", "password"}, {"uid", e}, {"email", e}});
    Commit({{WriteKind::Update, kAuth, uid, {{"providers", providers}, {"email", e}, {"passwordHash", hash}}},
            {WriteKind::Set, kEmail, e, {{"uid", uid}}}});
    return User(uid);
}

// Splits the provider list into entries to keep and index documents to delete; no deletions means
// the provider was not linked. Once the last provider is gone and no password hash remains, User
// reports the account as anonymous again, but it keeps its uid.
Json AuthService::Unlink(const std::string& uid, const std::string& providerId) {
    auto account = store_.Get(kAuth, uid);
    if (!account) throw BackendError("There is no user record corresponding to this identifier.", "user-not-found");
    Json providers = Json::array();
    std::vector<DocumentWrite> writes;
    Json update = Json::object();
    for (const auto& p : account->data.value("providers", Json::array())) {
        if (p.value("providerId", "") != providerId) {
            providers.push_back(p);
            continue;
        }
        if (providerId == "password") {
            writes.push_back({WriteKind::Delete, kEmail, p.value("uid", "")});
            // The marker removes the field from the account, whereas an empty value would still
            // count as a password hash for isAnonymous in User.
            update["passwordHash"] = DeleteMarker();
            update["email"] = DeleteMarker();
        } else {
            writes.push_back({WriteKind::Delete, kProvider, ProviderKey(providerId, p.value("uid", ""))});
        }
    }
    if (writes.empty())
        throw BackendError("User was not linked to an account with the given provider.", "no-such-provider");
    update["providers"] = providers;
    writes.insert(writes.begin(), DocumentWrite{WriteKind::Update, kAuth, uid, update});
    Commit(writes);
    return User(uid);
}

Json AuthService::UpdateDisplayName(const std::string& uid, const std::string& name) {
    if (name.size() > 256) throw BackendError("The display name is too long.", "invalid-argument");
    if (!store_.Get(kAuth, uid))
        throw BackendError("There is no user record corresponding to this identifier.", "user-not-found");
    Commit({{WriteKind::Update, kAuth, uid, {{"displayName", name}}}});
    return User(uid);
}

void AuthService::DeleteAccount(const std::string& uid) {
    auto account = store_.Get(kAuth, uid);
    // An unknown uid is no error, so a repeated deletion does nothing.
    if (!account) return;
    // The guest binding goes too; if it stayed, the old device secret could still obtain custom
    // tokens for the uid and create the account anew.
    std::vector<DocumentWrite> writes = {{WriteKind::Delete, kAuth, uid}, {WriteKind::Delete, kGuest, uid}};
    for (const auto& p : account->data.value("providers", Json::array())) {
        if (p.value("providerId", "") == "password")
            writes.push_back({WriteKind::Delete, kEmail, p.value("uid", "")});
        else
            writes.push_back(
                {WriteKind::Delete, kProvider, ProviderKey(p.value("providerId", ""), p.value("uid", ""))});
    }
    Commit(writes);
}

std::string AuthService::GuestToken(const std::string& uid, const std::string& secret, const std::string& callerUid) {
    if (!ValidUid(uid)) throw BackendError("Invalid guest id.", "invalid-argument");
    // A 128-bit device secret in hex; a guessable id alone never signs anyone in.
    bool hex = secret.size() >= 32 && secret.size() <= 128 &&
               std::all_of(secret.begin(), secret.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!hex) throw BackendError("The guest secret is missing or malformed.", "permission-denied");
    // The store keeps only this hash, not the device secret. The server's secret key goes into it,
    // so changing that key makes the existing guest bindings stop matching. The text is hashed as
    // sent, so the device must keep the same letter case.
    std::string proof = Sha256Hex(settings_.secretKey + secret);
    auto bound = store_.Get(kGuest, uid);
    if (bound) {
        std::string stored = bound->data.value("proof", "");
        if (stored.size() != proof.size() || CRYPTO_memcmp(stored.data(), proof.data(), proof.size()) != 0) {
            engine::Log::Warning("Auth: guest sign-in refused: wrong device secret");
            throw BackendError("The guest secret does not match.", "permission-denied");
        }
        return IssueCustomToken(uid);
    }
    // An existing account takes a device secret only from its own signed-in user.
    if (store_.Get(kAuth, uid) && callerUid != uid) {
        engine::Log::Warning("Auth: guest sign-in refused: the account belongs to another sign-in");
        throw BackendError("This account needs its own sign-in first.", "permission-denied");
    }
    // The first accepted call binds the uid to this secret, and later calls must bring the same
    // one. Just the binding is stored; the account follows when the token is used.
    Commit({{WriteKind::Set, kGuest, uid, {{"proof", proof}}}});
    return IssueCustomToken(uid);
}

}  // namespace services::backend
