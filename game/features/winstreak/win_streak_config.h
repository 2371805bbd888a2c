#pragma once
// The win streak's season configuration as remote configuration lists it (type "personalwinstreak"), the rules that
// accept it, the run-time ladder built from it with the difficulty adjustment, and the designer asset with the
// event's texts, skins and sound names.
//
// Rules:
// - A configuration whose members have the wrong kind does not read at all; a missing number reads as 0, a missing
//   list as empty.
// - `IsValid`: a valid schedule, at least one check point (a ladder without one has nothing to climb), each with a
//   win count of at least 1 and every reward present, `levelToShow` >= 1, `lives` 1 or 3, `resetType` exactly
//   "checkpoint" or "event".
// - The adjustment runs in single precision, halves to even, and is not clamped: a large cut can leave a count of 0
//   or less, which the ladder then passes at the first win.
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/default_event_config.h"
#include "game/data/dynamic_reward.h"

namespace PersonalWinStreak {

struct RewardRemoteConfig {
    int amount = 0;
    std::string type;
    // False, logged, for a missing reward.
    static bool CheckRewardValid(const std::optional<RewardRemoteConfig>& reward);
};

struct CheckPointConfigs {
    int winStreakCount = 0;
    // A reward that is null in the remote value stays a missing entry (refused by the checks).
    std::vector<std::optional<RewardRemoteConfig>> rewards;
    static bool CheckValidConfigs(const std::optional<CheckPointConfigs>& content);
};

struct WinStreakAdjustment {
    static constexpr int kAbsent = INT_MIN;
    std::string difficulty_name;
    int required_winstreak_adjustment = kAbsent;
    std::vector<int> effective_range;
    bool CheckValid() const;
};

enum class ResetType { CheckPoint = 0, Event = 1 };

class PersonalWinStreakEventConfig : public game::DefaultEventConfig {
  public:
    int levelToShow = 0;
    int lives = 0;
    std::string resetType;
    std::string theme;
    std::vector<std::optional<CheckPointConfigs>> checkpoints;
    std::vector<std::optional<WinStreakAdjustment>> winstreak_adjustment;
    // The listing key, kept when the list is cached.
    std::string ConfigKey;

    bool FromJson(const nlohmann::json& json);
    nlohmann::ordered_json ToJson() const;
    bool IsValid() const;
    bool CheckCheckPointsValid() const;
    bool CheckAdjustmentValid() const;
    // The remote win count of check point i (0 for a missing entry).
    int RemoteWinCount(size_t i) const;
};

struct Reward {
    int Amount = 0;
    std::string Type;
    bool IsMinutes = false;
    bool IsDouble = false;
    explicit Reward(const RewardRemoteConfig& remote);
    DynamicReward::RewardData ToRewardData() const { return {Type, Amount, IsDouble, ""}; }
};

struct CheckPointData {
    int WinStreakCount = 0;
    std::vector<Reward> RewardsList;
    explicit CheckPointData(const CheckPointConfigs& remote);
    // One adjustment step of `percentage` (0.1 = +10 %); not clamped.
    void ModifyWinStreakCount(float percentage);
};

// The ladder of a configuration, adjusted by the last season's completion percent (below 0: none).
std::vector<CheckPointData> BuildCheckPointList(const PersonalWinStreakEventConfig& config, float lastPercent);

// Achieved wins over all wins of the remote counts, times 100, in single precision.
float CalculateCompletePercent(const PersonalWinStreakEventConfig& config, int checkPointIndex, int step);

// The theme folder to use: the remote text when it is a plain name of an existing theme, else "Default".
std::string SafeTheme(const std::string& remoteTheme);

// The designer asset ("Configs/PersonalWinStreak/PersonalWinStreakConfigSO"), every field read by name; a field
// that is missing or of another kind keeps its built-in value (logged), a file that does not read keeps them all.
// Sprites are sprite names of the atlas.
struct PersonalWinStreakConfigSO {
    std::string concludeText = "Finished";
    std::string completeText = "Completed";
    std::vector<std::string> buttonIconSkinName{"hearts0", "hearts1", "hearts2", "hearts3"};
    std::string buttonIconNoHeartSkinName = "noheart";
    bool isShowBeforeUnlocked = true;
    std::string prefixLockText = "Level ";
    std::string spriteTimeBackgroundNotReachCheckpoint = "WinStreak_Banner";
    std::string spriteTimeBackgroundReachCheckpoint = "WinStreak_BannerReached";
    std::string textOnButtonReachCheckpoint = "Reached!";
    std::string normalDescriptionText = "Win levels in a row to climb!";
    std::string reachTopDescriptionText = "You reached the top!";
    std::string tooltipBackgroundSprite = "Panel_Light";
    std::string tooltipArrowSprite = "WinStreak_TooltipArrow";
    std::string checkPointReach = "WinStreak_MarkerReached";
    std::string checkPointUnReach = "WinStreak_Marker";
    std::vector<std::string> chestSkins{"wood", "silver", "gold"};
    std::vector<std::string> playersIconAvatar{"WinStreak_Avatar"};
    std::vector<std::string> playAvatarSkinNames{"hearts0", "hearts1", "hearts2", "hearts3"};
    std::string playerAvatarNoHeartSkinName = "noheart";
    float distanceMovePerSecond = 250;
    std::string eventNameShowEvent = "cloud_quest_show";
    std::string eventNamePassCheckpoint = "cloud_quest_pass";
    std::string openSoundName = "Open";
    std::string introTutorialSoundName = "IntroTutorial";
    std::string fullTutorialSoundName = "FullTutorial";
    std::string buttonReachCheckPointSound = "ButtonReach";
    std::string playerAvatarFlyUpSound = "FlyUp";
    std::string playerAvatarReachCheckPointSound = "ReachCheckPoint";
    std::string openChestSound = "OpenChest";
    std::string loseHeartSound = "LoseHeart";
    std::string addHeartSound = "AddHeart";
    std::string playerAvatarPunctureSound = "Puncture";
    std::string playerAvatarFallingSound = "Falling";
    std::string playerLoseSoundEffect = "Lose";
    std::string playerAvatarLandingSound = "Landing";

    // The entry at the index clamped into the list ("" for an empty list).
    static const std::string& Clamped(const std::vector<std::string>& list, int index);
    std::string GetButtonIconSkinName(int index) const { return Clamped(buttonIconSkinName, index); }
    std::string GetPlayerAvatarSkinName(int index) const { return Clamped(playAvatarSkinNames, index); }
    std::string GetPlayerAvatarIcon(int index) const { return Clamped(playersIconAvatar, index); }
    // The chest tooltip's background and arrow sprites.
    std::pair<std::string, std::string> ToolTipBackgroundSprite() const {
        return {tooltipBackgroundSprite, tooltipArrowSprite};
    }
    // The last check point the last skin; else skin i while there are fewer check points than skins, else spread.
    std::string GetChestSkin(int checkPointIndex, int checkPointCount) const;

    static PersonalWinStreakConfigSO Load();
    // Reads the fields present in `json` over the built-in values; answers the names of fields of the wrong kind.
    std::vector<std::string> Read(const nlohmann::json& json);
};

}  // namespace PersonalWinStreak
