/*
 * Keeps the signed-in player's document in one static `State` and answers questions about it from
 * memory. Loads and profile writes go through `FirestoreManager`, while account deletion and
 * lookups of other accounts go through `CloudFunctionManager`. `UpdateCurrentUser` is the path by
 * which a document enters the state, and the static queries such as `HaveGuild` read whatever it
 * left there, so they mean little before a load has answered. Answer handlers look the manager up
 * again instead of capturing `this`, since it may be destroyed while a request is under way.
 */
#include "game/social/client/user_manager.h"

#include "engine/core/static_reset.h"
#include "game/core/config/social_logger.h"
#include "game/social/client/cloud_function_manager.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/firestore_manager.h"
#include "game/social/client/login_manager.h"

namespace Plexa {
namespace {

// `snapshot` and `current` change together: when a snapshot is held, `current` is a copy of its
// fields. Without a snapshot, `current` is either none or an empty map.
struct State {
    engine::Ref<UserManager> instance;
    engine::Ref<FriendManager> friends;
    std::optional<services::backend::DocumentSnapshot> snapshot;
    std::optional<engine::Value::Map> current;
};
State& S() {
    static State s;
    return s;
}
engine::StaticReset s_reset{[] { S() = State{}; }};

std::string TextField(const engine::Value::Map& m, const char* key) {
    auto it = m.find(key);
    std::string out;
    if (it != m.end()) it->second.TryGet(out);
    return out;
}

// False in three cases: no field map is held, the key is missing, or its value is null. A true
// answer therefore also proves that `current` holds a map.
bool HasNonNull(const char* key) {
    const auto& m = S().current;
    if (!m) return false;
    auto it = m->find(key);
    return it != m->end() && !it->second.IsNull();
}

std::string OwnUid() { return LoginManager::UserId(); }

}  // namespace

UserInfo UserInfo::FromSnapshot(const services::backend::DocumentSnapshot& snapshot) {
    UserInfo info;
    info.id = snapshot.id;
    const auto& d = snapshot.data;
    info.firebaseUserId = TextField(d, "firebaseUserId");
    info.anonymousUserId = TextField(d, "anonymousUserId");
    info.guestUserId = TextField(d, "guestUserId");
    info.facebookUserId = TextField(d, "facebookUserId");
    info.appleUserId = TextField(d, "appleUserId");
    info.gamecenterUserId = TextField(d, "gamecenterUserId");
    info.country = TextField(d, "country");
    info.displayName = TextField(d, "displayName");
    info.guild = TextField(d, "guild");
    auto profile = d.find("profile");
    if (profile != d.end()) {
        // A "profile" of another type leaves `info.profile` none; within a map, `joinedTime` is
        // filled only from a timestamp.
        if (const engine::Value::Map* p = profile->second.AsMap()) {
            UserProfileInfo pi;
            if (const engine::Value* joined = profile->second.Find("joinedTime")) {
                engine::Timestamp ts;
                if (joined->TryGet(ts)) pi.joinedTime = ts;
            }
            (void)p;
            info.profile = pi;
        }
    }
    return info;
}

UserManager* UserManager::instance() { return S().instance.get(); }

void UserManager::Awake() { S().instance = engine::Ref<UserManager>(this); }

void UserManager::OnDestroy() {
    // The slot may already belong to a newer manager, which must survive the destruction of this
    // one.
    if (S().instance.get() == this) S().instance = {};
}

void UserManager::LoadUser(std::function<void(bool, bool)> callback) {
    FirestoreManager* db = FirestoreManager::instance();
    std::string uid = OwnUid();
    if (!db || uid.empty()) {
        // Without a database or a signed-in uid the held document is dropped and the callback runs
        // before `LoadUser` returns, so callers must be ready for an immediate answer.
        UpdateCurrentUser(std::nullopt);
        if (callback) callback(false, false);
        return;
    }
    db->GetData(Collection::USER, uid, [callback](const FirestoreQueryResult& r) {
        if (UserManager* self = UserManager::instance())
            self->UpdateCurrentUser(r.Success ? r.DocSnapshot : std::nullopt);
        // Runs after the state update, because `hasUser` is read from the held snapshot. A
        // successful read of a document that does not exist answers (true, false).
        if (callback) callback(r.Success, S().snapshot.has_value());
    });
}

void UserManager::GetUser(
    const std::string& uid,
    std::function<void(bool, const std::optional<services::backend::DocumentSnapshot>&)> callback) {
    FirestoreManager* db = FirestoreManager::instance();
    // The fallback is resolved before the check below, so an empty `uid` fails only when nobody is
    // signed in.
    std::string id = uid.empty() ? OwnUid() : uid;
    if (!db || id.empty()) {
        if (callback) callback(false, std::nullopt);
        return;
    }
    db->GetData(Collection::USER, id, [callback](const FirestoreQueryResult& r) {
        if (callback) callback(r.Success, r.DocSnapshot);
    });
}

FriendManager* FriendManager::instance() { return S().friends.get(); }
void FriendManager::Awake() { S().friends = engine::Ref<FriendManager>(this); }
void FriendManager::OnDestroy() {
    if (S().friends.get() == this) S().friends = {};
}

void UserManager::GetUserInfo(SignInType type, const std::string& providerUid,
                              std::function<void(const engine::Value::Map&)> callback) {
    // Rejects a number cast to the enum that matches no listed kind, before any request is made.
    if (!SignInConst::UserKey(type)) {
        Logger::LogError("GetUserInfo: SignInConst.SignInUserKeys type not found");
        if (callback) callback({{"success", false}});
        return;
    }
    // The player's own link: its own document.
    auto providerId = SignInConst::ProviderKey(type);
    const auto& user = LoginManager::CurrentUser();
    // Set when one of the signed-in user's linked providers matches both the provider id and the
    // account uid; a match on only one of them is not enough.
    bool own = false;
    if (user && providerId)
        for (const auto& p : user->providers) own = own || (p.providerId == *providerId && p.uid == providerUid);
    // Two ways lead to the own document: a linked provider account, or a Guest or Anonymous kind
    // whose `providerUid` is the signed-in uid. For Guest and "u1" while signed in as "u1", `own`
    // stays false but the second way applies. Guest with another uid falls through and fails
    // below, as that kind has no provider key.
    if (user && (own || type == SignInType::Guest || type == SignInType::Anonymous) &&
        (own || providerUid == user->uid)) {
        // This refreshes the held document as a side effect, and a failed load replaces it with an
        // empty map.
        LoadUser([callback](bool ok, bool has) {
            if (!callback) return;
            if (!ok) return callback({{"success", false}});
            if (!has) return callback({{"success", true}});
            // `has` means a snapshot is held, and then `current` is set too, so both dereferences
            // rely on the check above. The map is copied so that "Id" goes into the answer and not
            // into the held fields.
            engine::Value::Map data = *S().current;
            data["Id"] = S().snapshot->id;
            callback({{"success", true}, {"data", data}});
        });
        return;
    }
    // Another account: its document as the back end shows another player's (public fields), found for a provider
    // account the player proves with the credential of its last provider step.
    auto providerKey = SignInConst::ProviderKey(type);
    CloudFunctionManager* functions = CloudFunctionManager::instance();
    if (!providerKey || !functions) {
        if (!providerKey) Logger::LogError("GetUserInfo: SignInConst.SignInProviderKeys type not found");
        if (callback) callback({{"success", false}});
        return;
    }
    engine::Value::Map payload = {{"providerId", *providerKey}, {"providerUid", providerUid}};
    // Without a stored credential the request still goes out, just without the proof fields, and
    // the server decides.
    if (auto credential = LoginManager::ProviderCredentialFor(type)) {
        payload["idToken"] = credential->idToken;
        payload["rawNonce"] = credential->rawNonce;
    }
    functions->Call(CloudFunction::GET_PROVIDER_USER, payload, nullptr, [callback](const CloudFunctionCallback& r) {
        if (!callback) return;
        const engine::Value::Map* m = r.Result.AsMap();
        // A failed call and an answer that is not a map are both reported as failure. Only a
        // well-formed answer gets as far as the "data" check, where a missing or non-map value
        // means that no account was found.
        if (!r.Success || !m) return callback({{"success", false}});
        auto data = m->find("data");
        if (data == m->end() || !data->second.AsMap()) return callback({{"success", true}});
        callback({{"success", true}, {"data", data->second}});
    });
}

void UserManager::CheckUserProvider(SignInType type, const std::string& providerUid,
                                    std::function<void(const engine::Value::Map&)> callback) {
    // Guest and Anonymous have no provider id, so they fail here without a server call.
    auto providerId = SignInConst::ProviderKey(type);
    if (!providerId) {
        Logger::LogError("CheckUserProvider: SignInConst.SignInProviderKeys type not found");
        if (callback) callback({{"success", false}});
        return;
    }
    CloudFunctionManager* functions = CloudFunctionManager::instance();
    if (!functions) {
        if (callback) callback({{"success", false}});
        return;
    }
    // The server answers only for a provider account the player proves: the credential of its last provider step.
    engine::Value::Map payload = {{"providerId", *providerId}, {"providerUid", providerUid}};
    if (auto credential = LoginManager::ProviderCredentialFor(type)) {
        payload["idToken"] = credential->idToken;
        payload["rawNonce"] = credential->rawNonce;
    }
    functions->Call(CloudFunction::CHECK_USER_PROVIDER, payload, nullptr, [callback](const CloudFunctionCallback& r) {
        if (!callback) return;
        const engine::Value::Map* m = r.Result.AsMap();
        // The server's map is handed on unchanged, so its own "success" may still be false
        // although the call itself succeeded.
        if (r.Success && m)
            callback(*m);
        else
            callback({{"success", false}});
    });
}

void UserManager::UpdateProfile(const engine::Value::Map& data, std::function<void(bool)> callback) {
    // Nothing to write counts as success, and no database or signed-in user is needed for it.
    if (data.empty()) {
        if (callback) callback(true);
        SocialListener::OnUpdatedProfile().Raise(true);
        return;
    }
    // The write is answered later, when the caller's map may be gone, so the handler keeps its own
    // copy to look for "displayName".
    engine::Value::Map copy = data;
    FirestoreManager* db = FirestoreManager::instance();
    std::string uid = OwnUid();
    // Each failure path ends here, so that the callback and the event both report it, in the same
    // order as on success.
    auto fail = [callback] {
        if (callback) callback(false);
        SocialListener::OnUpdatedProfile().Raise(false);
    };
    if (!db || uid.empty()) return fail();
    db->UpdateData(Collection::USER, uid, copy, [copy, callback, fail](const FirestoreQueryResult& r) {
        Logger::Log(std::string("UserManager UpdateProfile success: ") + (r.Success ? "True" : "False"));
        if (!r.Success) return fail();
        // The held document takes the written fields before the rename is tried. If the rename
        // then fails, the caller hears false although the document is already changed and the held
        // copy shows it.
        if (UserManager* self = UserManager::instance()) self->UpdateCurrentUser(r.DocSnapshot);
        auto name = copy.find("displayName");
        FirebaseManager* firebase = FirebaseManager::instance();
        // Signed out meanwhile: the name change would never answer, so the update ends here as failed.
        if (name != copy.end() && firebase && !LoginManager::IsLoggedIn()) return fail();
        if (name != copy.end() && firebase) {
            firebase->ChangeDisplayName(name->second.KeyText(), [callback](bool ok) {
                if (callback) callback(ok);
                SocialListener::OnUpdatedProfile().Raise(ok);
            });
            // The rename answers later by itself; going on would report the same update twice.
            return;
        }
        if (callback) callback(true);
        SocialListener::OnUpdatedProfile().Raise(true);
    });
}

void UserManager::DeleteAccount() {
    CloudFunctionManager* functions = CloudFunctionManager::instance();
    // Needs a loaded document with a non-empty "firebaseUserId", so a call before the first load,
    // or after one that failed, reports failure without asking the server.
    if (!S().current || TextField(*S().current, "firebaseUserId").empty() || !functions) {
        SocialListener::OnDeletedAccount().Raise(false);
        return;
    }
    functions->Call(CloudFunction::DELETE_ACCOUNT, engine::Value::Map{}, nullptr, [](const CloudFunctionCallback& r) {
        if (r.Success) {
            // Sign-out is called before the event is raised, so subscribers hear of the deletion
            // after it. A refused deletion leaves the sign-in alone.
            if (LoginManager* login = LoginManager::instance()) login->SignOut();
        }
        SocialListener::OnDeletedAccount().Raise(r.Success);
    });
}

// A snapshot whose document does not exist is treated like none at all. In both cases `current`
// becomes an empty map, which tells "loaded, nothing there" apart from "not loaded".
void UserManager::UpdateCurrentUser(const std::optional<services::backend::DocumentSnapshot>& snapshot) {
    if (snapshot && snapshot->exists)
        S().snapshot = snapshot;
    else
        S().snapshot.reset();
    S().current = S().snapshot ? S().snapshot->data : engine::Value::Map{};
}

void UserManager::SignOut() {
    UpdateCurrentUser(std::nullopt);
    // Must follow the update, which leaves an empty map behind; in the other order `current` would
    // look like a finished load that found nothing.
    S().current.reset();
}

const std::optional<services::backend::DocumentSnapshot>& UserManager::UserSnapshot() { return S().snapshot; }
const std::optional<engine::Value::Map>& UserManager::CurrentUser() { return S().current; }

// Builds a new record on each call, so a kept result does not follow later updates.
std::optional<UserInfo> UserManager::Info() {
    if (!S().snapshot || !S().snapshot->exists) return std::nullopt;
    return UserInfo::FromSnapshot(*S().snapshot);
}

bool UserManager::HaveAnyProviders() {
    // The dereference of `UserKey` relies on all four kinds being in `SignInUserKeys`. The
    // temporary text lives until the end of the condition, long enough for the lookup.
    for (SignInType t : {SignInType::Facebook, SignInType::Apple, SignInType::GameCenter, SignInType::Google})
        if (HasNonNull(SignInConst::UserKey(t)->c_str())) return true;
    return false;
}

// An empty guild text counts as no guild. `HasNonNull` must come first, as it also ensures that
// `current` can be dereferenced.
bool UserManager::HaveGuild() { return HasNonNull("guild") && !TextField(*S().current, "guild").empty(); }

bool UserManager::HasUserProfileData() { return HasNonNull("userProfileData"); }

bool UserManager::IsEmptyAccount() {
    if (HaveAnyProviders() || HaveGuild()) return false;
    // Only the presence of "displayName" counts, so even an empty name makes the account
    // non-empty. With no document loaded the answer is true.
    return !S().current || S().current->find("displayName") == S().current->end();
}

bool UserManager::HasTtl() { return HasNonNull("ttl"); }

bool UserManager::HasJoinedTime() {
    auto info = Info();
    return info && info->profile.has_value();
}

}  // namespace Plexa
