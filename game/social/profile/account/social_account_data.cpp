/*
 * Answers questions about the signed-in player from the document UserManager holds, and moves the
 * game's record between that document and the device. Sync and pull hand a copy of the stored
 * "gameData" to the game's delegate and fall back to a push when there is none. A push asks the
 * delegate for the record, writes it to the profile, and reports the level to the back end only
 * after that write succeeded. All three start with Gate, which also depends on the logout flags
 * kept in Prefs.
 */
#include "game/social/profile/account/social_account_data.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "game/data/plexa_data.h"
#include "game/data/social_account_data.h"
#include "game/social/client/cloud_function_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/widgets/social_utils.h"

namespace Plexa {

namespace {
// A missing document and a missing key both give "", so callers that must tell them apart look
// into the document themselves.
std::string Text(const char* key) {
    const auto& doc = UserManager::CurrentUser();
    if (!doc) return "";
    auto it = doc->find(key);
    std::string s;
    if (it != doc->end()) it->second.TryGet(s);
    return s;
}
// The kinds that count as a linked account; a guest sign-in is not among them, so it does not open
// Gate by itself.
constexpr SignInType kProviders[] = {SignInType::Facebook, SignInType::Apple, SignInType::GameCenter,
                                     SignInType::Google};
}  // namespace

// A flag that was never stored reads as 0, so a provider counts as not logged out until someone
// sets it.
bool SocialAccountData::GetDidLogoutProvider(SignInType type) {
    return engine::Prefs::GetInt("SocialDidLogout" + SignInConst::Name(type), 0) == 1;
}

void SocialAccountData::SetDidLogoutProvider(SignInType type, bool value) {
    engine::Prefs::SetInt("SocialDidLogout" + SignInConst::Name(type), value ? 1 : 0);
}

// Walks the kinds of SignInUserKeys, not kProviders, so the two lists have to agree on the
// providers.
void SocialAccountData::ResetAllLogoutProviderStatus() {
    for (const auto& [type, key] : SignInConst::SignInUserKeys()) SetDidLogoutProvider(type, false);
}

// One provider is enough: its id must be a non-empty string in the document and its logout flag
// must be off on this device.
bool SocialAccountData::HaveAnyProvider() {
    const auto& doc = UserManager::CurrentUser();
    if (!LoginManager::IsLoggedIn() || !doc) return false;
    for (SignInType type : kProviders) {
        auto key = SignInConst::UserKey(type);
        if (!key) continue;
        auto it = doc->find(*key);
        std::string id;
        if (it != doc->end() && it->second.TryGet(id) && !id.empty() && !GetDidLogoutProvider(type)) return true;
    }
    return false;
}

// Matches the text anywhere in the id; signed out, the id is "" and the answer is false.
bool SocialAccountData::IsOpenPassID() { return UserID().find("openpass") != std::string::npos; }

// Only the id depends on being signed in; name and country are read from whatever document is
// loaded.
std::string SocialAccountData::UserID() { return LoginManager::IsLoggedIn() ? Text("firebaseUserId") : ""; }
std::string SocialAccountData::UserName() { return Text("displayName"); }
std::string SocialAccountData::UserCountry() { return Text("country"); }

// An empty string in the document comes back as "" and not as nullopt, which is why HasGuild tests
// for both.
std::optional<std::string> SocialAccountData::GuildId() {
    const auto& doc = UserManager::CurrentUser();
    if (!doc) return std::nullopt;
    auto it = doc->find("guild");
    std::string s;
    if (it == doc->end() || !it->second.TryGet(s)) return std::nullopt;
    return s;
}

// Tests only that the fields are present, so an empty name counts as set here though not in
// IsSetUserNameAndCountry. False can also mean that no document is loaded yet.
bool SocialAccountData::NeedToSetProfile() {
    const auto& doc = UserManager::CurrentUser();
    if (!UserManager::instance() || !doc) return false;
    return !doc->count("displayName") || !doc->count("country");
}

bool SocialAccountData::Gate() { return UserManager::CurrentUser() && (HaveAnyProvider() || IsOpenPassID()); }

// Points into the document UserManager owns, so it must not be kept across a call that may replace
// that document.
const engine::Value::Map* SocialAccountData::GameData() {
    const auto& doc = UserManager::CurrentUser();
    if (!doc) return nullptr;
    auto it = doc->find("gameData");
    return it == doc->end() ? nullptr : it->second.AsMap();
}

// Without a delegate this ends in the push branch, which then returns without writing.
void SocialAccountData::SyncDataWithServerData() {
    if (!Gate()) return;
    IPlexaConstant* game = IPlexaData::Delegate;
    if (game) game->TrackEvent(Constant::TrackingKey::SOCIAL_PROFILE_SYNC_DATA, nullptr);
    engine::GameTrace::Emit("cloud_sync", {{"uid", UserID()}});
    if (const engine::Value::Map* data = GameData(); data && game) {
        engine::Value::Map copy = *data;  // the pull may replace the document
        game->SyncDataWithServerData(copy);
    } else {
        PushPlayerDataToServer();
    }
}

// Same choice as the sync, but the game gets the record through its pull call and no tracking
// event is sent.
void SocialAccountData::PullPlayerDataFromServer() {
    if (!Gate()) return;
    IPlexaConstant* game = IPlexaData::Delegate;
    if (const engine::Value::Map* data = GameData(); data && game) {
        engine::Value::Map copy = *data;
        game->PullPlayerDataFromServer(copy);
    } else {
        // Nothing is stored for this account, so the device's record becomes its first one.
        PushPlayerDataToServer();
    }
}

void SocialAccountData::PushPlayerDataToServer() {
    if (!Gate()) return;
    IPlexaConstant* game = IPlexaData::Delegate;
    UserManager* users = UserManager::instance();
    if (!game || !users) return;
    auto record = game->PlayerDataToPushToServer();
    // The game may decline to give a record; the stored one then stays as it is.
    if (!record) return;
    // The record's level is one below the display level: 41 is reported as 42, and a missing level
    // as 1.
    int level = 0;
    if (auto it = record->find("level"); it != record->end()) it->second.TryGet(level);
    auto count = [&](const char* key) {
        int v = 0;
        if (auto it = record->find(key); it != record->end()) it->second.TryGet(v);
        return v;
    };
    engine::GameTrace::Emit("cloud_push", {{"level", level + 1},
                                           {"coin", count("coin")},
                                           {"growth", count("growth")},
                                           {"freeze", count("freeze")},
                                           {"magnet", count("magnet")}});
    // The callback can run after this function has returned, so it takes `level` by value; `count`
    // refers to the local record and is used only before this point.
    users->UpdateProfile(engine::Value::Map{{"gameData", *record}}, [level](bool ok) {
        if (!ok) {
            engine::Log::Warning("CloudSave: the push was not written; the next push writes the whole record");
            return;
        }
        // The back end keeps its own record of the level the leaderboards rank (the display level).
        if (CloudFunctionManager* functions = CloudFunctionManager::instance())
            functions->Call(
                "saveProgress", engine::Value::Map{{"level", level + 1}}, nullptr,
                [level](const CloudFunctionCallback& r) {
                    // A failure here is only logged: the record itself is already written, and
                    // nothing is undone.
                    if (!r.Success) engine::Log::Warning("CloudSave: the back end kept no progress record");
                    engine::GameTrace::Emit("cloud_progress", {{"level", level + 1}, {"success", r.Success}});
                });
    });
}

void SocialAccountData::DeleteDeviceData() {
    if (IPlexaConstant* game = IPlexaData::Delegate) game->DeleteDeviceData();
}

void SocialAccountData::DeleteDeviceDataForAccountDeletion() {
    if (IPlexaConstant* game = IPlexaData::Delegate) game->DeleteDeviceDataForAccountDeletion();
}

// Lets the game ask for the team and a push without depending on this class; the lambdas capture
// nothing, so they can be kept for any length of time.
void SocialAccountData::InstallGamePort() {
    game::SocialAccountData::hasGuild = [] { return HasGuild(); };
    game::SocialAccountData::push = [] { PushPlayerDataToServer(); };
}

}  // namespace Plexa
