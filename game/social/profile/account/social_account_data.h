#pragma once
// Typed answers about the signed-in player's user document and the three cloud-save entry points (sync, pull, push
// of its "gameData" field). It knows nothing of the game's data: it asks the game through `IPlexaData::Delegate`.
//
// Contract:
// - The entry points do nothing unless a document is loaded and a provider (Facebook, Apple, Game Center, Google,
//   not marked logged out on this device) is linked, or the id is an open-pass one; push also needs the delegate.
// - A "gameData" that is missing or not a map counts as nothing stored: the local record is pushed.
// - The logout flags ("SocialDidLogout" + kind name) are local: the identity stays linked on the server.
#include <functional>
#include <optional>
#include <string>

#include "engine/io/value.h"
#include "game/social/client/sign_in_const.h"

namespace Plexa {

class SocialAccountData {
  public:
    static bool HaveAnyProvider();
    static bool IsOpenPassID();
    // "firebaseUserId" of the document; "" signed out or missing.
    static std::string UserID();
    static std::string UserName();
    static std::string UserCountry();
    static std::optional<std::string> GuildId();
    static bool HasGuild() { return GuildId().has_value() && !GuildId()->empty(); }
    static bool NeedToSetProfile();
    static bool IsSetUserNameAndCountry() { return !UserName().empty() && !UserCountry().empty(); }

    static void SyncDataWithServerData();
    // Filled by start-up: a sync held until the home screen is idle. Unfilled: the sync runs at once.
    static inline std::function<void()> SyncWhenHomeIdle;
    static void SyncDataWhenHomeIdle() {
        if (SyncWhenHomeIdle)
            SyncWhenHomeIdle();
        else
            SyncDataWithServerData();
    }
    static void PullPlayerDataFromServer();
    static void PushPlayerDataToServer();
    static void DeleteDeviceData();
    static void DeleteDeviceDataForAccountDeletion();

    static bool GetDidLogoutProvider(SignInType type);
    static void SetDidLogoutProvider(SignInType type, bool value);
    static void ResetAllLogoutProviderStatus();

    // Fills the game's `SocialAccountData` answers (team, push) with these.
    static void InstallGamePort();

  private:
    static bool Gate();
    static const engine::Value::Map* GameData();
};

}  // namespace Plexa
