/*
 * Signs the player in to the authentication back end, links and unlinks providers and signs out,
 * with one shared state behind the static accessors. A sign-in runs from `SignIn` through a guest,
 * anonymous or provider routine to `OnAuthenticated`, which stores the user, and then to
 * `OnSignedIn`, which loads the user document and writes what it lacks before the outcome event is
 * raised. Answers of a sign-in carry the generation they started under and are dropped once
 * `SignOut` has raised it. Linking and unlinking change the service first and the document second,
 * and report through events of their own. Firebase must be initialized before `SignIn`, or the
 * attempt fails at once.
 */
#include "game/social/client/login_manager.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/io/credential_store.h"
#include "engine/io/files.h"
#include "engine/tools/game_trace.h"
#include "game/core/config/social_logger.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/client/provider_managers.h"
#include "game/social/client/user_manager.h"
#include "services/backend/auth_service.h"
#include "services/core/service_port.h"
#include "services/device/device_info.h"

namespace Plexa {
namespace {

using services::backend::AuthResult;
using services::backend::BackendUser;

constexpr char kGuestSecretItem[] = "Plexa_GuestSecret";
// Counted in raw bytes; the stored text is hexadecimal, two digits a byte, so the checks below
// compare against 16 * 2 = 32 characters.
constexpr size_t kGuestSecretBytes = 16;  // 128 bits
// Upper bound on what is read back from a file set aside as damaged; a secret that stands further
// in than this is not found.
constexpr uint64_t kRecoverPrefixBytes = 4096;
// 720 hours are 30 days: how long an account that is still empty is kept before its "ttl" expires.
constexpr int kEmptyAccountTtlHours = 720;
constexpr char kAppleRelayDomain[] = "privaterelay.appleid.com";

// Lives outside the component, so the signed-in user and the lost-secret mark outlast a destroyed
// `LoginManager`.
struct State {
    engine::Ref<LoginManager> instance;
    std::optional<BackendUser> user;
    // A copy of the user's id, "" when signed out, so that `UserId` can return a reference even
    // when there is no user.
    std::string uid;
    bool loggingIn = false;
    // Raised by `SignOut`. Each sign-in routine captures the value at its start, and `Current`
    // compares it when an answer arrives.
    int generation = 0;
    std::map<SignInType, ProviderCredential> credentials;
    bool guestSecretLost = false;
};
State& S() {
    static State s;
    return s;
}
engine::StaticReset s_reset{[] { S() = State{}; }};

services::backend::BackendClient& Auth() { return FirebaseManager::Backend(); }

void Trace(bool success, SignInType type) {
    engine::GameTrace::Emit("social_sign_in",
                            {{"success", success}, {"kind", SignInConst::Name(type)}, {"uid", S().uid}});
}

// Keeps `user` and `uid` in step; assign the user through here, or `UserId` and the trace would
// name another account than `CurrentUser`.
void SetUser(const std::optional<BackendUser>& user) {
    S().user = user;
    S().uid = user ? user->uid : "";
}

// Accepts upper and lower case digits. The characters go through unsigned char because `isxdigit`
// is undefined for negative values.
bool IsSecret(std::string_view text) {
    return text.size() == kGuestSecretBytes * 2 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// The secret a damaged file still holds: the text without its surrounding whitespace, else the one run of exactly
// 32 hex digits in it (a file that had something written after it, or around it). None when it holds no single one.
std::optional<std::string> RecoverSecret(std::string_view text) {
    // Zero bytes count as whitespace, so a file padded with them still trims down to its secret.
    auto space = [](unsigned char c) { return std::isspace(c) != 0 || c == '\0'; };
    size_t b = 0, e = text.size();
    while (b < e && space(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && space(static_cast<unsigned char>(text[e - 1]))) --e;
    // The plain case: 32 digits followed by a newline trim to exactly the secret, and the search
    // for runs below is not needed.
    if (IsSecret(text.substr(b, e - b))) return std::string(text.substr(b, e - b));
    std::optional<std::string> found;
    // Walks over whole runs of hex digits. In "old:" followed by 32 digits and " xyz", the "d" of
    // "old" is a run of 1 and is passed over, and the run of 32 is taken.
    for (size_t i = 0; i < text.size();) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && std::isxdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j - i == kGuestSecretBytes * 2) {
            if (found) return std::nullopt;  // two candidates: guessing could bind the wrong one
            found = std::string(text.substr(i, j - i));
        }
        // Continues behind the whole run, so a run of 40 digits is rejected as one piece and no
        // 32-digit part is cut out of it.
        i = j;
    }
    return found;
}

// Logs only on the change to lost, so repeated guest attempts do not repeat the message; a
// recovered secret clears the mark, and a later loss is logged again.
void LoseGuestSecret() {
    if (!S().guestSecretLost)
        Logger::LogError(
            "SignInWithGuest: the device's guest secret (credentials/" + std::string(kGuestSecretItem) +
            ") is lost; the account opens only through another of its sign-ins, no new guest account is made");
    S().guestSecretLost = true;
}

// The device's guest secret, made on first use; none when it cannot be kept or is lost. A damaged file is moved
// aside, never written over: the back end holds only the old secret, so a new one would lock the account.
std::optional<std::string> GuestSecret() {
    constexpr char kLost[] = "the secret is looked for in it";
    // Three outcomes follow: text that was read, a damaged file, and neither of the two, which
    // falls through to the end, where a new secret is made unless one was lost earlier in this
    // run.
    engine::KeptFile file = engine::CredentialStore::LoadKept(kGuestSecretItem, "LoginManager", kLost);
    if (file.Read() && IsSecret(file.text)) {
        S().guestSecretLost = false;  // put back (or another device's): the back end decides
        return file.text;
    }
    if (file.Read()) {
        std::string reason = "not a " + std::to_string(kGuestSecretBytes * 2) + "-digit secret";
        // The order matters: the damaged file is moved aside first, and an empty path from
        // `SetAside` stops here before `Save` could write over the only copy of the secret.
        if (auto recovered = RecoverSecret(file.text)) {
            if (engine::CredentialStore::SetAside(kGuestSecretItem, "LoginManager", reason,
                                                  "the secret in it was recovered")
                    .empty() ||
                !engine::CredentialStore::Save(kGuestSecretItem, *recovered))
                return std::nullopt;
            S().guestSecretLost = false;
            return recovered;
        }
        engine::CredentialStore::SetAside(kGuestSecretItem, "LoginManager", reason, "no secret could be read from it");
        // Marks the unusable text as damaged so that the check further down reports the loss;
        // otherwise control would fall through and make a new secret.
        file.state = engine::KeptFile::State::Damaged;
    }
    if (file.Damaged() && !file.aside.empty()) {
        // Too large to be read whole: the secret may still stand at its start.
        auto head = engine::Files::ReadPrefix(file.aside, kRecoverPrefixBytes);
        if (auto recovered = head ? RecoverSecret(*head) : std::nullopt) {
            // The recovered secret is used only once it is saved under its own name again; if that
            // fails, this sign-in fails, but the secret is not marked lost, so a later attempt can
            // try again.
            if (!engine::CredentialStore::Save(kGuestSecretItem, *recovered)) return std::nullopt;
            Logger::LogError("LoginManager: the guest secret was recovered from the start of " + file.aside);
            S().guestSecretLost = false;
            return recovered;
        }
    }
    if (file.Damaged()) {
        LoseGuestSecret();
        return std::nullopt;
    }
    // Lost earlier in this run: a new secret would only make a second, empty account.
    if (S().guestSecretLost) return std::nullopt;
    // Saved before it is returned, so the back end is never given a secret that the device failed
    // to keep.
    std::string secret = services::backend::RandomHex(kGuestSecretBytes);
    if (!engine::CredentialStore::Save(kGuestSecretItem, secret)) return std::nullopt;
    return secret;
}

// Normalizes the identifier so that its spelling does not matter: "AB12-CD" becomes "ab12cd".
std::string DeviceAccountId() {
    std::string id = services::ServicePort<services::IDeviceInfo>::Get().Info().uniqueDeviceId;
    std::erase(id, '-');
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    return id;
}

// Success needs both a task that did not fault and a result marked ok; the result is not touched
// when the task faulted. Callers that need a user test for it separately.
template <typename R>
bool Ok(const engine::Task<R>& t) {
    return !t.IsFaulted() && t.Result().ok;
}

template <typename R>
std::string ErrorText(const engine::Task<R>& t) {
    return t.IsFaulted() ? std::string("the request failed") : t.Result().error;
}

}  // namespace

LoginManager* LoginManager::instance() { return S().instance.get(); }
const std::optional<BackendUser>& LoginManager::CurrentUser() { return S().user; }
bool LoginManager::IsLoggedIn() { return S().user.has_value(); }
const std::string& LoginManager::UserId() { return S().uid; }
bool LoginManager::IsLoggingIn() { return S().loggingIn; }
bool LoginManager::GuestSecretLost() { return S().guestSecretLost; }

// Providers without an e-mail are left out, and so is an address that contains the relay domain
// anywhere. Empty when nobody is signed in.
std::map<std::string, std::string> LoginManager::ProviderEmails() {
    std::map<std::string, std::string> emails;
    if (!S().user) return emails;
    for (const auto& p : S().user->providers)
        if (!p.email.empty() && p.email.find(kAppleRelayDomain) == std::string::npos) emails[p.providerId] = p.email;
    return emails;
}

std::optional<ProviderCredential> LoginManager::ProviderCredentialFor(SignInType type) {
    auto it = S().credentials.find(type);
    if (it == S().credentials.end()) return std::nullopt;
    return it->second;
}

// Keeps one credential per type, the newest replacing the one before; `SignOut` clears them all.
void LoginManager::RememberProviderCredential(const ProviderCredential& credential) {
    S().credentials[credential.type] = credential;
}

// Ignores a user with another id, so a profile answer that arrives after an account change cannot
// replace the present user.
void LoginManager::RefreshUser(const BackendUser& user) {
    if (S().user && S().user->uid == user.uid) SetUser(user);
}

// The newest component takes over as the instance and starts with no sign-in running; the user
// held in the shared state stays signed in.
void LoginManager::Awake() {
    S().instance = engine::Ref<LoginManager>(this);
    S().loggingIn = false;
}

void LoginManager::OnDestroy() {
    // Cleared only while this component is still the registered one, so destroying an old one
    // leaves its successor in place.
    if (S().instance.get() == this) S().instance = {};
}

bool LoginManager::Current(int generation) const { return generation == S().generation; }

// False means only that another sign-in is running. True does not mean success: a refused type or
// a missing guest secret also gives true, with `OnLoggedIn(false)` raised before this call
// returns.
bool LoginManager::SignIn(SignInType type, const std::optional<engine::Value::Map>& authData) {
    if (!FirebaseManager::IsInitialized()) {
        Logger::LogError("SignIn: Please wait to Firebase App initiatlized.");
        OnLoginFailed(type);
        return true;
    }
    if (!SignInConst::UserKey(type)) {
        Logger::LogError("SignIn: SignInConst.SignInUserKeys type not found");
        OnLoginFailed(type);
        return true;
    }
    if (S().loggingIn) {
        // The running sign-in keeps its state and reports its own outcome.
        Logger::LogError("SignIn: Is logging in");
        return false;
    }
    // Set before the routines run, because they can fail within the call, as `GuestRoutine` does
    // without a secret. Set afterwards, the flag would undo the clearing in `OnLoginFailed` and
    // block later sign-ins.
    S().loggingIn = true;
    if (type == SignInType::Guest) {
        GuestRoutine(authData);
    } else if (type == SignInType::Anonymous) {
        AnonymousRoutine();
    } else if (auto provider = LoginUtils::GetLoginProvider(type)) {
        // No success callback is passed, since a provider continues through
        // `SignInWithOtherProvider`, which reports the outcome itself.
        provider->SignIn(authData, nullptr, [this, type] { OnLoginFailed(type); });
    } else {
        Logger::LogError("Sign In: wrong type");
        OnLoginFailed(type);
    }
    return true;
}

// The flag is cleared before the event is raised, so a listener may start the next sign-in from
// its handler.
void LoginManager::OnLoginFailed(SignInType type) {
    S().loggingIn = false;
    Trace(false, type);
    SocialListener::OnLoggedIn().Raise(false);
}

void LoginManager::OnLoginSuccess(SignInType type) {
    S().loggingIn = false;
    Trace(true, type);
    SocialListener::OnLoggedIn().Raise(true);
}

// Must come before `OnSignedIn`, which reads the stored user without checking for one. It does not
// report success; that waits for the user document.
void LoginManager::OnAuthenticated(SignInType type, const BackendUser& user) {
    SetUser(user);
    // The server clock counts from the service's record of this sign-in, so it is anchored now.
    TimeServer::SetOffsetTime(static_cast<int64_t>(engine::Time::realtimeSinceStartupAsDouble));
    engine::Value::Map success = {{"success", true}};
    if (type == SignInType::Anonymous) AnonymousLogin().SignIn(success, nullptr, nullptr);
    if (type == SignInType::Guest) GuestLogin().SignIn(success, nullptr, nullptr);
}

void LoginManager::AnonymousRoutine() {
    Logger::Log("Signing in to anonymous");
    int gen = S().generation;
    engine::Ref<LoginManager> self(this);
    Auth().SignInAnonymouslyAsync().ContinueWith([self, gen](const engine::Task<AuthResult>& t) {
        // The answer may arrive after the component is gone or after a sign-out, so both are
        // checked before any state is touched or event raised.
        if (!self || !self->Current(gen)) return;
        if (!Ok(t) || !t.Result().user) {
            Logger::LogError("SignInWithAnonymous encountered an error: " + ErrorText(t));
            return self->OnLoginFailed(SignInType::Anonymous);
        }
        self->OnAuthenticated(SignInType::Anonymous, *t.Result().user);
        self->OnSignedIn(SignInType::Anonymous);
    });
}

// Works in two requests: "generateAccessToken" exchanges the account id and the secret for a
// token, and that token then signs in to the authentication service. Either one failing ends in
// `OnLoginFailed`.
void LoginManager::GuestRoutine(const std::optional<engine::Value::Map>& authData) {
    Logger::Log("Signing in to guest");
    std::string uid = DeviceAccountId();
    if (authData) {
        // A non-empty "guestId" string replaces the device's own id as the account name; a
        // missing, empty or non-string one is ignored. The secret sent with it is still this
        // device's.
        auto it = authData->find("guestId");
        std::string guestId;
        if (it != authData->end() && it->second.TryGet(guestId) && !guestId.empty()) uid = guestId;
    }
    auto secret = GuestSecret();
    if (!secret) {
        // A lost secret has already been logged by `LoseGuestSecret`, so only the other failures,
        // such as a failed save, are logged here.
        if (!S().guestSecretLost) Logger::LogError("SignInWithGuest: get accesstoken failed.");
        return OnLoginFailed(SignInType::Guest);
    }
    int gen = S().generation;
    engine::Ref<LoginManager> self(this);
    engine::Value::Map payload = {{"uid", uid}, {"guestSecret", *secret}};
    Auth()
        .CallAsync("generateAccessToken", payload)
        .ContinueWith([self, gen](const engine::Task<services::backend::FunctionResult>& t) {
            if (!self || !self->Current(gen)) return;
            std::string token;
            // The entry stays null when the request failed, so one test covers a failed call, a
            // missing field, a value that is not a string and an empty token.
            const engine::Value* entry = Ok(t) ? t.Result().result.Find("accessToken") : nullptr;
            if (!entry || !entry->TryGet(token) || token.empty()) {
                Logger::LogError("SignInWithGuest: get accesstoken failed.");
                // The account is bound to another secret: this device's is gone for good.
                if (!t.IsFaulted() && t.Result().code == "permission-denied" &&
                    t.Result().error.find("guest secret does not match") != std::string::npos)
                    LoseGuestSecret();
                return self->OnLoginFailed(SignInType::Guest);
            }
            Auth().SignInWithCustomTokenAsync(token).ContinueWith([self, gen](const engine::Task<AuthResult>& s) {
                // Checked again because a sign-out may have come between the two requests.
                if (!self || !self->Current(gen)) return;
                if (!Ok(s) || !s.Result().user) {
                    Logger::LogError("SignInWithGuest encountered an error: " + ErrorText(s));
                    return self->OnLoginFailed(SignInType::Guest);
                }
                self->OnAuthenticated(SignInType::Guest, *s.Result().user);
                self->OnSignedIn(SignInType::Guest);
            });
        });
}

void LoginManager::SignInWithOtherProvider(SignInType type, const ProviderCredential& credential,
                                           std::function<void()> callback) {
    int gen = S().generation;
    engine::Ref<LoginManager> self(this);
    Auth()
        .SignInWithProviderAsync(credential.providerId, credential.idToken, credential.rawNonce)
        .ContinueWith([self, gen, type, callback](const engine::Task<AuthResult>& t) {
            if (!self || !self->Current(gen)) return;
            if (!Ok(t) || !t.Result().user) {
                Logger::LogError("SignInWithOtherProvider encountered an error: " + ErrorText(t));
                return self->OnLoginFailed(type);
            }
            self->OnAuthenticated(type, *t.Result().user);
            // Runs when the user is already set but the user document is not yet loaded, so the
            // callback must not rely on the document.
            if (callback) callback();
            self->OnSignedIn(type);
        });
}

// Loads the document, collects the fields it lacks, and writes only if needed. Each path ends in
// `OnLoginSuccess` or in `fail`, except an answer that no longer belongs to the current sign-in,
// which ends silently.
void LoginManager::OnSignedIn(SignInType type) {
    UserManager* users = UserManager::instance();
    int gen = S().generation;
    engine::Ref<LoginManager> self(this);
    // A sign-in that cannot record itself in the document is not kept: signed out of the service again.
    auto fail = [self, type](const char* text) {
        Logger::Log(text);
        // The service, the held user and the user manager are cleared before the failure is
        // reported, so listeners of `OnLoggedIn(false)` find nobody signed in. Unlike `SignOut`,
        // this raises no `OnLoggedOut` and leaves the remembered credentials alone.
        Auth().SignOut();
        SetUser(std::nullopt);
        if (UserManager* u = UserManager::instance()) u->SignOut();
        if (self) self->OnLoginFailed(type);
    };
    if (!users) return fail("OnSignedIn LoadUser failed.");
    users->LoadUser([self, gen, type, fail](bool loadSuccess, bool hasUser) {
        if (!self || !self->Current(gen)) return;
        if (!loadSuccess) return fail("OnSignedIn LoadUser failed.");
        // `SignOut` raises the generation before it clears the user, so the check above also means
        // that no sign-out has emptied this value.
        const BackendUser& user = *S().user;
        engine::Value::Map data = {{"firebaseUserId", user.uid}};
        const std::string field = SignInConst::UserKey(type).value_or("");
        // Anonymous and guest accounts record the service's own user id under their key; a
        // provider records the player's id at that provider, and nothing if the user's list does
        // not hold it.
        if (type == SignInType::Anonymous || type == SignInType::Guest) {
            data[field] = user.uid;
        } else if (auto providerId = SignInConst::ProviderKey(type)) {
            for (const auto& p : user.providers)
                if (p.providerId == *providerId) data[field] = p.uid;
        }
        // Must run before the decision to write, since it both extends `data` and tells whether
        // the document lacks something.
        bool added = self->CheckToAddMoreFields(data);
        Logger::Log("User signed in successfully: " + user.uid + ". HasUser: " + (hasUser ? "True" : "False"));
        const auto& doc = UserManager::CurrentUser();
        // A returning player whose document has "firebaseUserId" and needs no added field is not
        // written at all; a new player has no document yet and always is.
        bool write = added || !hasUser || !doc || doc->find("firebaseUserId") == doc->end();
        if (!write) {
            Logger::Log("OnSignedIn LoadUser success.");
            return self->OnLoginSuccess(type);
        }
        UserManager::instance()->UpdateProfile(data, [self, gen, type, fail](bool ok) {
            if (!self || !self->Current(gen)) return;
            if (!ok) return fail("OnSignedIn UpdateProfile failed.");
            Logger::Log("OnSignedIn UpdateProfile success.");
            self->OnLoginSuccess(type);
        });
    });
}

// Returns true if it put at least one field into `data`. It reads the document that `LoadUser`
// fetched, so it belongs after a successful load.
bool LoginManager::CheckToAddMoreFields(engine::Value::Map& data) {
    bool added = false;
    const auto& doc = UserManager::CurrentUser();
    const BackendUser& user = *S().user;
    for (const auto& p : user.providers) {
        for (const auto& [kind, providerId] : SignInConst::SignInProviderKeys()) {
            if (providerId != p.providerId) continue;
            const std::string field = SignInConst::UserKey(kind).value_or("");
            // Fields that are already in `data` or in the document are left as they are; only ids
            // of linked providers missing from both are filled in.
            if (data.count(field) || (doc && doc->count(field))) continue;
            data[field] = p.uid;
            added = true;
        }
    }
    // The expiry follows the account's state: empty without a ttl gets one, no longer empty with a
    // ttl loses it. In the other two cases nothing changes, so signing in again to an empty
    // account does not push its expiry further out.
    bool empty = UserManager::IsEmptyAccount();
    bool hasTtl = UserManager::HasTtl();
    if (!hasTtl && empty) {
        // From the server-anchored clock: a device set back must not write a past expiry.
        data["ttl"] = engine::Timestamp{TimeServer::GetTTL(kEmptyAccountTtlHours), 0};
        added = true;
    } else if (hasTtl && !empty) {
        data["ttl"] = engine::FieldDelete{};
        added = true;
    }
    if (!UserManager::HasJoinedTime()) {
        // Milliseconds are cut to whole seconds: 1700000000999 becomes 1700000000.
        data["profile"] = engine::Value::Map{{"joinedTime", engine::Timestamp{user.creationTimeMs / 1000, 0}}};
        added = true;
    }
    return added;
}

void LoginManager::AuthToProvider(SignInType type, AuthCallback callback) {
    auto provider = LoginUtils::GetLoginProvider(type);
    if (!provider) {
        Logger::LogError("AuthToProvider: wrong type");
        if (callback) callback({{"success", false}});
        return;
    }
    // The callback below holds this pointer too, so the provider object stays alive after this
    // method returns, while its answer is pending.
    std::shared_ptr<ILoginProvider> keep = std::move(provider);
    keep->AuthToProvider([keep, callback](const engine::Value::Map& answer) {
        if (callback) callback(answer);
    });
}

// Failures here raise `OnLinked(false)`; the successful path goes on through
// `StartLinkToProvider`, which raises the event after its own requests.
void LoginManager::LinkToProvider(SignInType type, const std::optional<engine::Value::Map>& authData) {
    if (!SignInConst::UserKey(type)) {
        Logger::LogError("LinkToProvider: SignInConst.SignInUserKeys type not found");
        return SocialListener::OnLinked().Raise(false, type);
    }
    auto provider = LoginUtils::GetLoginProvider(type);
    if (!provider) {
        Logger::LogError("LinkToProvider: wrong type");
        return SocialListener::OnLinked().Raise(false, type);
    }
    provider->LinkProvider(authData, nullptr, [type] { SocialListener::OnLinked().Raise(false, type); });
}

void LoginManager::StartLinkToProvider(SignInType type, const ProviderCredential& credential) {
    engine::Ref<LoginManager> self(this);
    Auth()
        .LinkProviderAsync(credential.providerId, credential.idToken, credential.rawNonce)
        .ContinueWith([self, type](const engine::Task<AuthResult>& t) {
            if (!Ok(t) || !t.Result().user) {
                Logger::LogError("CoLinkToProvider encountered an error: " + ErrorText(t));
                return SocialListener::OnLinked().Raise(false, type);
            }
            // The returned user carries the new link in its provider list, and `OnLinked` looks
            // the provider's id up there, so the user is replaced first.
            SetUser(*t.Result().user);
            if (self) self->OnLinked(type);
        });
}

void LoginManager::OnLinked(SignInType type) {
    auto providerId = SignInConst::ProviderKey(type);
    UserManager* users = UserManager::instance();
    // A type without a provider id has nothing to record in the document and counts as linked.
    if (!providerId) return SocialListener::OnLinked().Raise(true, type);
    // A linked account no longer expires, so the ttl goes in the same write that records the
    // provider's id.
    engine::Value::Map data = {{"ttl", engine::FieldDelete{}}};
    for (const auto& p : S().user->providers)
        if (p.providerId == *providerId) data[*SignInConst::UserKey(type)] = p.uid;
    // False here, as after a failed write below, says that the document was not updated; the link
    // at the service itself remains.
    if (!users) return SocialListener::OnLinked().Raise(false, type);
    users->UpdateProfile(data, [type](bool ok) {
        if (!ok) Logger::LogError("OnLinked UpdateProfile failed.");
        SocialListener::OnLinked().Raise(ok, type);
    });
}

// Answers from the held user's provider list without a request; false when signed out and for
// types that have no provider id.
bool LoginManager::IsLinkedToProvider(SignInType type) const {
    auto providerId = SignInConst::ProviderKey(type);
    if (!S().user || !providerId) return false;
    return std::any_of(S().user->providers.begin(), S().user->providers.end(),
                       [&](const auto& p) { return p.providerId == *providerId; });
}

void LoginManager::UnlinkProvider(SignInType type) {
    if (!S().user) {
        Logger::LogError("UnlinkProvider: Not logged in yet.");
        return SocialListener::OnUnlinked().Raise(false, type);
    }
    if (!SignInConst::UserKey(type)) {
        Logger::LogError("UnlinkProvider: SignInConst.SignInUserKeys type not found");
        return SocialListener::OnUnlinked().Raise(false, type);
    }
    if (type == SignInType::Anonymous || type == SignInType::Guest) {
        Logger::LogError("UnlinkProvider: type is not for Anonymous or Guest");
        return SocialListener::OnUnlinked().Raise(false, type);
    }
    if (!IsLinkedToProvider(type)) {
        Logger::LogError("UnlinkProvider: providerId is null or empty");
        const auto& doc = UserManager::CurrentUser();
        // The service no longer lists the provider but the document still names it, so only the
        // leftover field is removed and the outcome of that write is reported.
        if (UserManager::instance() && doc && doc->count(*SignInConst::UserKey(type))) return OnUnlinked(type);
        return SocialListener::OnUnlinked().Raise(false, type);
    }
    engine::Ref<LoginManager> self(this);
    // The key can be read without a check because `IsLinkedToProvider` was true, which it is only
    // for types that have a provider id.
    Auth().UnlinkAsync(*SignInConst::ProviderKey(type)).ContinueWith([self, type](const engine::Task<AuthResult>& t) {
        if (!Ok(t)) {
            Logger::LogError("CoUnlinkProvider encountered an error: " + ErrorText(t));
            return SocialListener::OnUnlinked().Raise(false, type);
        }
        // An answer may be ok and carry no user; the held one is then kept, and the document is
        // still updated.
        if (t.Result().user) SetUser(*t.Result().user);
        if (self) self->OnUnlinked(type);
    });
}

// The second half of unlinking, also reached directly when only the document still holds the link.
// The event's value is the outcome of the document write.
void LoginManager::OnUnlinked(SignInType type) {
    auto field = SignInConst::UserKey(type);
    UserManager* users = UserManager::instance();
    if (!field || !users) {
        Logger::LogError("OnUnlinked: SignInUserKeys not found " + SignInConst::Name(type) + ".");
        return SocialListener::OnUnlinked().Raise(false, type);
    }
    users->UpdateProfile({{*field, engine::FieldDelete{}}}, [type](bool ok) {
        if (!ok) Logger::LogError("OnUnlinked UpdateProfile failed.");
        SocialListener::OnUnlinked().Raise(ok, type);
    });
}

// Without a signed-in user the callback gets none before this method returns; otherwise it is
// called when the request ends. An empty callback is allowed.
void LoginManager::GetIdToken(std::function<void(const std::optional<std::string>&)> callback) {
    if (!S().user) {
        if (callback) callback(std::nullopt);
        return;
    }
    // The token itself is never logged.
    Auth().GetIdTokenAsync(true).ContinueWith([callback](const engine::Task<std::optional<std::string>>& t) {
        if (t.IsFaulted() || !t.Result()) {
            Logger::LogError("GetIdToken encountered an error: the request failed");
            if (callback) callback(std::nullopt);
            return;
        }
        if (callback) callback(t.Result());
    });
}

// Leaves the guest secret in the credential store, so the next guest sign-in with the same id
// proves itself with the same secret.
void LoginManager::SignOut() {
    if (FacebookManager* fb = FacebookManager::instance()) fb->LogOut();
    if (GoogleManager* google = GoogleManager::instance()) google->SignOut(true);
    Auth().SignOut();
    ++S().generation;  // answers of a sign-in still under way belong to nobody now
    SetUser(std::nullopt);
    // The credentials belong to the player who is leaving and must not serve the provider check of
    // the next one.
    S().credentials.clear();
    if (UserManager* users = UserManager::instance()) users->SignOut();
    LoginUtils::SetLastLoginInfo(std::nullopt);
    S().loggingIn = false;
    engine::GameTrace::Emit("social_sign_out");
    // Raised after everything above is cleared, so listeners see no user, and `SignIn` is free to
    // be called from a handler.
    SocialListener::OnLoggedOut().Raise();
    Logger::Log("User signed out successfully.");
}

}  // namespace Plexa
