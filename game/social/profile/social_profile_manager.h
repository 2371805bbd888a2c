#pragma once
// `SocialProfileManager`: the player's public profile, the "profile" map of his "User" document: chosen avatar and
// frame, their unlocks (code -> end in Unix seconds, null for good), the level shown to others, the statistics.
//
// Contract:
// - `UpdateProfile` merges {"profile": data} into the document. Before the player has a name and a country it writes
//   nothing and answers false at once; unlock maps ("unlockedAvatars", "unlockedFrames") are written regardless, so
//   an unlock from mail or the pass is never lost.
// - A code is usable when the catalogue does not lock it, or an unlock entry of it is null or ends after the
//   server-anchored now; a code the catalogue does not hold counts as locked. A locked code shows as "default".
// - Analytics go through the port set with `SetTrackEvent` ("social_profile_unlock", "social_profile_update_stats").
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/value.h"

namespace Plexa {

// One avatar or frame the player may choose, and the colour its picture is drawn in.
struct ProfileItem {
    std::string code;
    std::string color;  // "#RRGGBB"
    bool defaultLocked = false;
};

class SocialProfileManager {
  public:
    // The avatars and frames of the social settings ("default" first; "FrameMP" is the season pass holders' frame,
    // "FrameGold", "FrameSilver" and "FrameBronze" the month's leaders' from mail).
    static const std::vector<ProfileItem>& Avatars();
    static const std::vector<ProfileItem>& Frames();
    static const ProfileItem* FindAvatar(const std::string& code);
    static const ProfileItem* FindFrame(const std::string& code);

    using TrackEvent = std::function<void(const std::string& name, const engine::Value::Map& parameters)>;
    static void SetTrackEvent(TrackEvent track);

    // The own profile map (empty without a loaded document).
    static engine::Value::Map Profile();
    static engine::Value::Map Stats();

    static void UpdateProfile(const engine::Value::Map& profileData, std::function<void(bool)> callback);
    static void UpdateLevel(int level);
    static void UpdateStats(const engine::Value::Map& stats);

    static bool IsAvatarLocked(const engine::Value::Map& profileInfo);
    static bool IsFrameLocked(const engine::Value::Map& profileInfo);
    static bool IsAvatarLocked(const std::string& code, const engine::Value::Map& profileInfo);
    static bool IsFrameLocked(const std::string& code, const engine::Value::Map& profileInfo);
    static std::string GetAvatarCode(const engine::Value::Map& profileInfo);
    static std::string GetFrameCode(const engine::Value::Map& profileInfo);

    // One unlock for `hours` (or for good), written at once.
    static void UnlockAvatar(const std::string& code, double hours, bool isForever);
    static void UnlockFrame(const std::string& code, double hours, bool isForever);
    static void UnlockAvatars(const std::vector<std::string>& codes, double hours, bool isForever);
    static void UnlockFrames(const std::vector<std::string>& codes, double hours, bool isForever);
    // The network, a signed-in player and his loaded document: a profile card can be shown.
    static bool CanShowProfile();
    // A player's document once somebody is signed in with a loaded document (asked again each 0.1 s until then): the
    // own one for an empty uid, else that player's; nothing for a failed read or a missing document.
    static void GetUserProfile(const std::string& uid,
                               std::function<void(const std::optional<engine::Value::Map>&)> callback);
    // A profile just set up with neither avatar nor frame gets a random one of each the settings allow
    // (`AutoRandomAvatar`, `AutoRandomFrame`), among those not locked by default.
    static void RandomAvatarFrame();
    // A team's document ("UserGuild"), or nothing for a failed read, a missing team or no sign-in.
    static void GetGuildInfo(const std::string& guildId,
                             std::function<void(const std::optional<engine::Value::Map>&)> callback);
    // The map the last single unlock wrote.
    static const engine::Value::Map& UnlockedItem();
};

}  // namespace Plexa
