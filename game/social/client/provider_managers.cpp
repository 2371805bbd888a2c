/*
 * Runs sign-in for four providers and reshapes their answers for the game. A manager sends its
 * request through the port returned by Providers, and a continuation turns the ProviderAnswer into
 * a credential or none for the caller. The current instances and the Facebook events live in one
 * State, filled by Awake and cleared by OnDestroy or the static reset. FacebookManager also keeps
 * the token and profile of the last login, which later profile requests read. GoogleManager
 * refuses work until Start has found its settings.
 */
#include "game/social/client/provider_managers.h"

#include <sodium.h>

#include <stdexcept>

#include "engine/core/static_reset.h"
#include "engine/io/resources.h"
#include "engine/text/sha256.h"
#include "game/core/config/social_logger.h"
#include "services/core/service_port.h"
#include "services/signin/signin_providers.h"

namespace Plexa {
namespace {

using services::signin::Provider;
using services::signin::ProviderAnswer;

// Looks the port up on each call, so no manager holds a reference to the service.
services::signin::ISignInProviders& Providers() {
    return services::ServicePort<services::signin::ISignInProviders>::Get();
}

struct State {
    engine::Ref<AppleManager> apple;
    engine::Ref<FacebookManager> facebook;
    engine::Ref<GameCenterManager> gameCenter;
    engine::Ref<GoogleManager> google;
    engine::Event<bool, const std::optional<FacebookAccessToken>&> fbLoggedIn;
    engine::Event<> fbCancel;
    engine::Event<> fbLoggedOut;
    engine::Event<bool, const std::optional<engine::Value::Map>&> fbProfile;
};
// Built on first use, so it does not depend on the order in which static objects of different
// source files are initialised.
State& S() {
    static State s;
    return s;
}
// Assigns over the existing State instead of replacing it, so references handed out by
// FacebookListener still point to the same event objects.
engine::StaticReset s_reset{[] { S() = State{}; }};

template <typename T>
void Register(engine::Ref<T>& slot, T* self) {
    // The component that wakes last takes the slot, even if another one is still registered.
    slot = engine::Ref<T>(self);
}
template <typename T>
void Unregister(engine::Ref<T>& slot, T* self) {
    // Clears the slot only for its current holder. If B woke after A, destroying A leaves B
    // registered.
    if (slot.get() == self) slot = {};
}

// Joins with single spaces and skips empty parts, so "Ann", "" and "Lee" give "Ann Lee" without a
// double space. The pointers must not be null.
std::string Join(std::initializer_list<const std::string*> parts) {
    std::string out;
    for (const std::string* p : parts) {
        if (p->empty()) continue;
        if (!out.empty()) out += ' ';
        out += *p;
    }
    return out;
}

// Settings of the Google sign-in client.
struct GoogleSignInSettings {
    std::string clientId;
    std::vector<std::string> scopes;
    static const engine::RecordFields<GoogleSignInSettings>& Fields() {
        static const engine::RecordFields<GoogleSignInSettings> f{
            engine::Field("clientId", &GoogleSignInSettings::clientId),
            engine::Field("scopes", &GoogleSignInSettings::scopes)};
        return f;
    }
};

constexpr char kGoogleMissing[] =
    "GoogleManager: the Google sign-in settings were not found under the resources folder \"Plexa/Login\"; install "
    "the Google provider in the package's set-up tool.";

}  // namespace

// --- Apple ---

std::string AppleCredential::GetFullName() const {
    if (!FullName) return "";
    const AppleFullName& n = *FullName;
    std::string middle = Join({&n.givenName, &n.middleName, &n.familyName});
    // The nickname steps in only when given, middle and family names are all empty: prefix "Dr"
    // and nickname "Annie" give "Dr Annie".
    if (middle.empty()) middle = n.nickname;
    return Join({&n.namePrefix, &middle, &n.nameSuffix});
}

engine::Value AppleCredential::ToValue() const {
    // FullName is not part of this map; whoever needs the name must read it from the credential.
    return engine::Value(
        engine::Value::Map{{"userId", UserId}, {"AppleIdToken", IdToken}, {"AppleRawNonce", RawNonce}});
}

AppleManager* AppleManager::instance() { return S().apple.get(); }
void AppleManager::Awake() { Register(S().apple, this); }
void AppleManager::OnDestroy() { Unregister(S().apple, this); }

std::string AppleManager::GenerateRandomString(int length) {
    // Checked before the cast to size_t below, where a negative length would become a huge
    // reservation.
    if (length < 1) throw std::invalid_argument("Expected nonce to have positive length");
    // Must keep exactly 64 characters, because each random value from 0 to 63 is used directly as
    // an index.
    static const char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
    std::string out;
    out.reserve(static_cast<size_t>(length));
    // One byte value in four is kept, so a round of 16 bytes adds about 4 characters and a nonce
    // of 32 takes about 8 rounds.
    while (static_cast<int>(out.size()) < length) {
        unsigned char bytes[16];
        randombytes_buf(bytes, sizeof bytes);
        for (unsigned char b : bytes) {
            // The last round usually holds more usable bytes than are needed; stopping here keeps
            // the result at exactly `length`.
            if (static_cast<int>(out.size()) >= length) break;
            if (b < 64) out += kAlphabet[b];  // bytes 64..255 are dropped so no letter is likelier than another
        }
    }
    return out;
}

std::string AppleManager::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
    return engine::Sha256::HexDigest(rawNonce);
}

void AppleManager::SignIn(std::function<void(const std::optional<AppleCredential>&)> callback) {
    // The provider receives only the hash, while the raw nonce travels in the credential. Whoever
    // verifies the identity token can hash the raw value and compare it with the token's nonce, so
    // both must come from the same call.
    std::string rawNonce = GenerateRandomString(32);
    Providers()
        .SignInAsync(Provider::Apple, GenerateSHA256NonceFromRawNonce(rawNonce))
        .ContinueWith([rawNonce, callback](const engine::Task<ProviderAnswer>& t) {
            std::optional<AppleCredential> credential;
            // The fault test comes first, so Result is read only from a task that completed.
            // Failure and cancellation both leave the credential empty.
            if (!t.IsFaulted() && t.Result().status == ProviderAnswer::Status::Success) {
                const ProviderAnswer& a = t.Result();
                AppleCredential c{a.userId, a.idToken, rawNonce, std::nullopt};
                // Without any name FullName stays unset, and GetFullName then returns an empty
                // string. Middle name, prefix and suffix are left blank because they are not taken
                // from the answer.
                if (!a.givenName.empty() || !a.familyName.empty() || !a.nickname.empty())
                    c.FullName = AppleFullName{a.givenName, "", a.familyName, a.nickname, "", ""};
                credential = c;
            }
            if (callback) callback(credential);
        });
}

// --- Facebook ---

engine::Value FacebookAccessToken::ToValue() const {
    return engine::Value(engine::Value::Map{{"userId", UserId}, {"accessToken", TokenString}});
}

// The events belong to the shared State, so listeners can subscribe before any FacebookManager
// exists.
engine::Event<bool, const std::optional<FacebookAccessToken>&>& FacebookListener::OnLoggedIn() {
    return S().fbLoggedIn;
}
engine::Event<>& FacebookListener::OnLoggedInCancel() { return S().fbCancel; }
engine::Event<>& FacebookListener::OnLoggedOut() { return S().fbLoggedOut; }
engine::Event<bool, const std::optional<engine::Value::Map>&>& FacebookListener::OnFetchUserProfile() {
    return S().fbProfile;
}

FacebookManager* FacebookManager::instance() { return S().facebook.get(); }
void FacebookManager::Awake() { Register(S().facebook, this); }
void FacebookManager::OnDestroy() { Unregister(S().facebook, this); }

void FacebookManager::LogIn(std::function<void(const std::optional<FacebookAccessToken>&)> callback) {
    // The answer goes either to the callback or to the event, never to both.
    auto deliver = [callback](const std::optional<FacebookAccessToken>& token) {
        if (callback)
            callback(token);
        else
            FacebookListener::OnLoggedIn().Raise(token.has_value(), token);
    };
    // A stored token is reused only while the provider also reports a session. The answer is then
    // delivered before LogIn returns, so callers must be ready for an immediate callback.
    if (accessToken && Providers().IsSignedIn(Provider::Facebook)) return deliver(accessToken);
    // Lets the continuation test whether the component is still there before it writes to its
    // members.
    engine::Ref<FacebookManager> self(this);
    Providers()
        .SignInAsync(Provider::Facebook, "")
        .ContinueWith([self, deliver](const engine::Task<ProviderAnswer>& t) {
            std::optional<FacebookAccessToken> token;
            if (!t.IsFaulted() && t.Result().status == ProviderAnswer::Status::Success) {
                Logger::Log("FB: Logged In");
                const ProviderAnswer& a = t.Result();
                token = FacebookAccessToken{a.userId, a.accessToken};
                // What the graph knows of the player, for the profile request.
                std::string name =
                    a.givenName + (a.givenName.empty() || a.familyName.empty() ? "" : " ") + a.familyName;
                // The whole map is replaced, so no field of an earlier player survives. "Ann"
                // without a family name gives the name "Ann"; with neither name, the nickname is
                // used.
                if (self)
                    self->profile_ = {{"id", a.userId},
                                      {"name", name.empty() ? a.nickname : name},
                                      {"first_name", a.givenName},
                                      {"last_name", a.familyName},
                                      {"short_name", a.nickname.empty() ? a.givenName : a.nickname},
                                      {"email", a.email}};
            } else if (!t.IsFaulted() && t.Result().status == ProviderAnswer::Status::Cancelled) {
                Logger::Log("FB: User cancel");
                // This comes in addition to the normal answer: `deliver` still runs below with no
                // token, so a login without a callback raises OnLoggedInCancel and then OnLoggedIn
                // with false.
                FacebookListener::OnLoggedInCancel().Raise();
            } else {
                Logger::Log("FB: error");
            }
            // Stored before `deliver`, so a callback that requests the profile right away sees the
            // new token. A failed or cancelled login clears the previous token.
            if (self) self->accessToken = token;
            deliver(token);
        });
}

void FacebookManager::LogOut() {
    Providers().SignOut(Provider::Facebook, false);
    // Token and profile are cleared before the event is raised, so listeners already see the
    // logged-out state.
    accessToken.reset();
    profile_.clear();
    FacebookListener::OnLoggedOut().Raise();
}

std::string FacebookManager::ProfilePath(const std::optional<std::vector<std::string>>& fields) {
    std::string joined;
    // The default applies only when no list is given. A list that is present but empty yields
    // "/me?fields=" with nothing after it.
    for (const auto& f : fields.value_or(std::vector<std::string>{"id", "name"})) {
        if (!joined.empty()) joined += ",";
        joined += f;
    }
    return "/me?fields=" + joined;
}

// Answers from the profile stored at login and raises the event before returning, so listeners
// must be subscribed beforehand.
void FacebookManager::FetchUserProfile(const std::optional<std::vector<std::string>>& fields) {
    if (!accessToken || !Providers().IsSignedIn(Provider::Facebook)) {
        FacebookListener::OnFetchUserProfile().Raise(false, std::nullopt);
        return;
    }
    // The graph answers each field asked that it knows of the logged-in player (an empty one is left out).
    Logger::Log("FB: GET " + ProfilePath(fields));
    engine::Value::Map profile;
    for (const auto& f : fields.value_or(std::vector<std::string>{"id", "name"})) {
        if (f == "id") {
            // The id comes from the token rather than from `profile_`, and is included whenever it
            // is asked for.
            profile["id"] = accessToken->UserId;
            continue;
        }
        auto it = profile_.find(f);
        std::string text;
        // Asking for "id", "email" and an unknown field while the stored email is empty yields
        // only "id", and the event still reports success.
        if (it != profile_.end() && it->second.TryGet(text) && !text.empty()) profile[f] = text;
    }
    FacebookListener::OnFetchUserProfile().Raise(true, profile);
}

std::optional<std::string> FacebookManager::AvatarPath(const std::string& facebookUserId, int width, int height) {
    // Digits alone cannot add a slash or a query to the path. Id "123" at 200 by 100 gives
    // "/123/picture?width=200&height=100"; a side of 0 or 1025 gives none.
    bool digits = !facebookUserId.empty() && facebookUserId.size() <= 32 &&
                  facebookUserId.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || width < 1 || height < 1 || width > kMaxAvatarSide || height > kMaxAvatarSide) return std::nullopt;
    return "/" + facebookUserId + "/picture?width=" + std::to_string(width) + "&height=" + std::to_string(height);
}

void FacebookManager::Answer(const std::string& id, bool ok, const std::shared_ptr<AvatarImage>& image) {
    auto it = _fetchingAvatarCallbacks.find(id);
    // The first answer for an id removes its entry, so a later one finds nothing and is ignored.
    if (it == _fetchingAvatarCallbacks.end()) return;
    // The list is moved out and the entry erased before any callback runs. A callback may then
    // call FetchAvatar for the same id, which starts a new request instead of changing the list
    // being walked.
    auto callbacks = std::move(it->second);
    _fetchingAvatarCallbacks.erase(it);
    for (auto& cb : callbacks)
        if (cb) cb(ok, id, ok ? image : nullptr);
}

void FacebookManager::FetchAvatar(const std::string& facebookUserId, AvatarCallback callback, int width, int height) {
    // Another player's id comes from a document: only digits and a bounded size go into the request.
    if (!AvatarPath(facebookUserId, width, height)) {
        // An empty id is answered with false like other bad input, but without an error in the
        // log.
        if (!facebookUserId.empty())
            Logger::LogError("FacebookManager: refused a picture request for a bad id or size");
        if (callback) callback(false, facebookUserId, nullptr);
        return;
    }
    auto waiting = _fetchingAvatarCallbacks.find(facebookUserId);
    if (waiting != _fetchingAvatarCallbacks.end()) {
        // Requests are grouped by id alone, so a request that joins here receives the picture at
        // the size the first one asked for.
        waiting->second.push_back(std::move(callback));
        return;
    }
    // The callback is queued before the request is sent, so Answer finds it even if the task is
    // already complete when the continuation is attached.
    _fetchingAvatarCallbacks[facebookUserId].push_back(std::move(callback));
    engine::Ref<FacebookManager> self(this);
    Providers()
        .FetchPictureAsync(facebookUserId, width, height)
        .ContinueWith(
            [self, facebookUserId, width, height](const engine::Task<std::optional<std::vector<uint8_t>>>& t) {
                // The waiting callbacks are members of the component, so once it is gone there is
                // nothing left to answer.
                if (!self) return;
                if (t.IsFaulted() || !t.Result()) return self->Answer(facebookUserId, false, nullptr);
                // Width and height are the requested values; they are not read from the picture's
                // bytes.
                auto image = std::make_shared<AvatarImage>(AvatarImage{width, height, *t.Result()});
                self->Answer(facebookUserId, true, image);
            });
}

void FacebookManager::OnAvatarPhotoCallback(const std::string& facebookUserId, const std::string& error, bool cancelled,
                                            const std::shared_ptr<AvatarImage>& image) {
    // Checked before the error is logged, so a late failure for an id nobody waits for leaves no
    // log entry.
    if (_fetchingAvatarCallbacks.find(facebookUserId) == _fetchingAvatarCallbacks.end()) return;
    if (!error.empty() || cancelled) {
        Logger::LogError(error);
        return Answer(facebookUserId, false, nullptr);
    }
    Answer(facebookUserId, true, image);
}

// --- Game Center ---

GameCenterManager* GameCenterManager::instance() { return S().gameCenter.get(); }
void GameCenterManager::Awake() { Register(S().gameCenter, this); }
void GameCenterManager::OnDestroy() { Unregister(S().gameCenter, this); }

void GameCenterManager::SignIn(std::function<void(const std::optional<engine::Value>&)> callback) {
    Providers().SignInAsync(Provider::GameCenter, "").ContinueWith([callback](const engine::Task<ProviderAnswer>& t) {
        // Cancellation is treated like any other failure here: one error line and an empty answer.
        if (t.IsFaulted() || t.Result().status != ProviderAnswer::Status::Success) {
            Logger::LogError("GameCenter signIn auth failed.");
            if (callback) callback(std::nullopt);
            return;
        }
        // The player's name, ids and age flag stay out of the log.
        Logger::Log("GameCenter signIn: success");
        // Only the provider id and the identity token go into the credential; the rest of the
        // answer is dropped.
        engine::Value credential(engine::Value::Map{{"providerId", services::signin::ProviderId(Provider::GameCenter)},
                                                    {"idToken", t.Result().idToken}});
        if (callback) callback(credential);
    });
}

// --- Google ---

engine::Value GoogleCredential::ToValue() const {
    // Of the user record only `sub` is passed on.
    return engine::Value(
        engine::Value::Map{{"GoogleIdToken", IdToken}, {"GoogleAccessToken", AccessToken}, {"sub", UserInfo.sub}});
}

GoogleManager* GoogleManager::instance() { return S().google.get(); }
void GoogleManager::Awake() { Register(S().google, this); }
void GoogleManager::OnDestroy() { Unregister(S().google, this); }

void GoogleManager::Start() {
    // `hasAuth_` is false until this has run, so a sign-in attempted earlier is refused as if the
    // settings were missing. Only the success of the load counts; the values are not checked here.
    hasAuth_ = engine::Resources::Load<GoogleSignInSettings>("Plexa/Login/GoogleSignIn") != nullptr;
    if (!hasAuth_) LogError();
}

void GoogleManager::LogError() { Logger::LogError(kGoogleMissing); }

void GoogleManager::SignIn(std::function<void(const std::optional<GoogleCredential>&)> callback) {
    if (!hasAuth_) {
        LogError();
        if (callback) callback(std::nullopt);
        return;
    }
    engine::Ref<GoogleManager> self(this);
    Providers().SignInAsync(Provider::Google, "").ContinueWith([self, callback](const engine::Task<ProviderAnswer>& t) {
        bool ok = !t.IsFaulted() && t.Result().status == ProviderAnswer::Status::Success;
        Logger::Log(std::string("GoogleManager SignIn: ") + (ok ? "success" : "failed"));
        // A successful answer is reported as none when the component no longer exists, whereas
        // FacebookManager still delivers its token in that case.
        if (!ok || !self) {
            if (callback) callback(std::nullopt);
            return;
        }
        const ProviderAnswer& a = t.Result();
        // Picture, locale and `email_verified` are not set from the answer and keep their
        // defaults.
        GoogleUserInfo user;
        user.sub = a.userId;
        user.email = a.email;
        user.given_name = a.givenName;
        user.family_name = a.familyName;
        user.name = a.givenName + (a.familyName.empty() ? "" : " " + a.familyName);
        // The stand-in's sign-in answers the tokens with the account; the token step hands them on.
        GoogleCredential credential{a.idToken, a.accessToken, user};
        Logger::Log("GoogleManager OnGetTokenResponse: success");
        if (callback) callback(credential);
    });
}

// Runs a sign-in request of its own and takes both tokens from its answer, while `user` goes into
// the credential exactly as the caller passed it. The component is not captured, so the callback
// is answered even after it is destroyed.
void GoogleManager::GetAccessToken(std::function<void(const std::optional<GoogleCredential>&)> callback,
                                   GoogleUserInfo user) {
    if (!hasAuth_) {
        LogError();
        if (callback) callback(std::nullopt);
        return;
    }
    Providers().SignInAsync(Provider::Google, "").ContinueWith([callback, user](const engine::Task<ProviderAnswer>& t) {
        bool ok = !t.IsFaulted() && t.Result().status == ProviderAnswer::Status::Success;
        Logger::Log(std::string("GoogleManager OnGetTokenResponse: ") + (ok ? "success" : "failed"));
        // Tested after logging, so the outcome is recorded even when no callback was given.
        if (!callback) return;
        if (!ok) return callback(std::nullopt);
        callback(GoogleCredential{t.Result().idToken, t.Result().accessToken, user});
    });
}

void GoogleManager::SignOut(bool revokeAccessToken) {
    // Without settings no sign-in could have been started here, so the provider is not contacted
    // and only the set-up message is logged.
    if (!hasAuth_) return LogError();
    Providers().SignOut(Provider::Google, revokeAccessToken);
}

}  // namespace Plexa
