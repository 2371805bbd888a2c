#pragma once
// `UserManager`: the signed-in player's "User" document ("User"/uid): loads it, holds its last snapshot and field map,
// merges the player's own fields into it and deletes the account through the server. Every answer arrives through
// the given callback on the main thread; `UpdateProfile` calls back before it raises `OnUpdatedProfile`.
//
// Contract:
// - `CurrentUser` is none before the first load and after sign-out, an empty map after a load that failed or found
//   no document, else the document's fields.
// - Writes are merging writes of the caller's fields only; a field is removed only with the field-delete marker.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/io/value.h"
#include "game/social/client/sign_in_const.h"
#include "services/backend/backend_client.h"

namespace Plexa {

// The collection names of the document database.
struct Collection {
    static constexpr const char* USER = "User";
    static constexpr const char* LEADERBOARD = "Leaderboard";
    static constexpr const char* USER_LEADERBOARD = "UserLeaderboard";
    static constexpr const char* LEADERBOARD_TREE = "LeaderboardTree";
    static constexpr const char* LEADERBOARD_HISTORY = "LeaderboardHistory";
    static constexpr const char* USER_GUILD = "UserGuild";
    static constexpr const char* GUILD_APPLICATION = "GuildApplication";
    static constexpr const char* GUILD_INVITATION = "GuildInvitation";
    static constexpr const char* USER_CHAT = "UserChat";
    static constexpr const char* USER_MAIL = "UserMail";
};

struct UserProfileInfo {
    std::optional<engine::Timestamp> joinedTime;
};

// The document as a typed record; `id` is the document id, never a stored field.
struct UserInfo {
    std::string id;
    std::string firebaseUserId, anonymousUserId, guestUserId, facebookUserId, appleUserId, gamecenterUserId;
    std::string country, displayName, guild;
    std::optional<UserProfileInfo> profile;

    // Field by field from a snapshot; fields of another type stay empty.
    static UserInfo FromSnapshot(const services::backend::DocumentSnapshot& snapshot);
};

// Friends are not offered: every operation does nothing.
class FriendManager : public engine::Component {
  public:
    static FriendManager* instance();
    void Awake() override;
    void OnDestroy() override;
    void GetList() {}
    void SendInvitation(const std::string&) {}
    void ReplyInvitation(const std::string&) {}
    void RemoveFriend(const std::string&) {}
};

class UserManager : public engine::Component {
  public:
    static UserManager* instance();

    void Awake() override;
    void OnDestroy() override;

    // (loadSuccess, hasUser) for the player's own document.
    void LoadUser(std::function<void(bool, bool)> callback);
    // Another player's document (the own one for an empty uid); the held document is not touched.
    void GetUser(const std::string& uid,
                 std::function<void(bool, const std::optional<services::backend::DocumentSnapshot>&)> callback);
    // The document that carries a provider account: the player's own when it is linked to this account; another
    // player's as the back end shows it (its public fields and "Id"), found by "getProviderUser" for the provider
    // account the player proves with its last provider credential; {"success": true} without "data" when no account
    // has it, {"success": false} when the back end refused.
    void GetUserInfo(SignInType type, const std::string& providerUid,
                     std::function<void(const engine::Value::Map&)> callback);
    // Whether a provider account is already in use: {"success", "exist"} from the server, or {"success": false}.
    void CheckUserProvider(SignInType type, const std::string& providerUid,
                           std::function<void(const engine::Value::Map&)> callback);
    // Merges `data` into the player's document and reads it back; a "displayName" also renames the signed-in user.
    void UpdateProfile(const engine::Value::Map& data, std::function<void(bool)> callback);
    // Deletes the account through the server; answers through `SocialListener::OnDeletedAccount`.
    void DeleteAccount();
    void UpdateCurrentUser(const std::optional<services::backend::DocumentSnapshot>& snapshot);
    void SignOut();

    static const std::optional<services::backend::DocumentSnapshot>& UserSnapshot();
    static const std::optional<engine::Value::Map>& CurrentUser();
    static std::optional<UserInfo> Info();
    static bool HaveAnyProviders();
    static bool HaveGuild();
    static bool HasUserProfileData();
    static bool IsEmptyAccount();
    static bool HasTtl();
    static bool HasJoinedTime();
};

}  // namespace Plexa
