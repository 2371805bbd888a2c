#pragma once
// The tournament's two configurations: the season record of remote configuration (`TournamentEventConfig`: the
// live-event schedule plus unlock level, field size, score scale, theme, win-streak multipliers and reward packs by
// placement) and the designer asset (`TournamentConfigFile`: texts, defaults, timings, analytics names, limits).
//
// Contract:
// - `IsValid` tests, in order and stopping at the first failure (each logged): the schedule, the reward table
//   (packs present, placements >= 1, every pack with rewards of amount >= 1 and a known type), `LevelUnlock`,
//   `MaxUsersAllow` and `MaximumPoint` > 0, and the multipliers (not empty, all >= 1, strictly increasing).
// - `FromJson` reads members by name (missing ones keep their defaults); a member of the wrong kind refuses the
//   record. `ToJson` writes what `FromJson` reads back into an equal record (the stored running configuration).
// - `RewardTable::FindRewardPack` gives the first pack of a placement, none for placements below 1.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "engine/ui/sprite.h"
#include "game/data/default_event_config.h"

namespace Tournament {

struct RewardRemoteConfig {
    int amount = 0;
    std::string type;
    static const engine::RecordFields<RewardRemoteConfig>& Fields();
};

struct RewardPackRemoteConfig {
    int placement = 0;
    std::vector<RewardRemoteConfig> rewardsListInEachPack;
    static const engine::RecordFields<RewardPackRemoteConfig>& Fields();
    // `isValidType` answers whether a reward type name is known.
    static bool CheckValidRewardPack(const RewardPackRemoteConfig& pack,
                                     const std::function<bool(const std::string&)>& isValidType);
};

struct RewardTableRemoteConfig {
    std::vector<RewardPackRemoteConfig> rewardPacks;
    static const engine::RecordFields<RewardTableRemoteConfig>& Fields();
    static bool CheckValidConfig(const std::optional<RewardTableRemoteConfig>& rewards,
                                 const std::function<bool(const std::string&)>& isValidType);
};

struct TournamentEventConfig : game::DefaultEventConfig {
    int LevelUnlock = 0;
    int MaxUsersAllow = 0;
    int MaximumPoint = 0;
    std::string Theme;
    std::vector<int> WinStreak;
    std::optional<RewardTableRemoteConfig> RewardsContent;
    // The remote key the record was found under, filled in before the records are cached.
    std::string ConfigKey;

    bool FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;
    // Reward types are checked against the data manager's table (any name when no manager exists).
    bool IsValid() const;
    bool IsValid(const std::function<bool(const std::string&)>& isValidType) const;
    bool CheckWinStreak() const;
    void Log() const;
    bool operator==(const TournamentEventConfig& other) const { return ToJson() == other.ToJson(); }
};

struct Reward {
    int Amount = 0;
    std::string Type;
    engine::SpritePtr Icon;
    bool IsMinutes = false;
    bool IsDouble = false;
};

struct RewardPack {
    int Placement = 0;
    std::vector<Reward> RewardsList;
};

struct RewardTable {
    std::vector<RewardPack> RewardsPackList;
    // `iconOf` gives a type's icon (may be empty).
    static RewardTable Build(const RewardTableRemoteConfig& remote,
                             const std::function<engine::SpritePtr(const std::string&)>& iconOf = nullptr);
    const RewardPack* FindRewardPack(int placement) const;
};

struct GiftBoxSprite {
    std::string giftBoxOpen;
    std::string giftBoxClose;
    static const engine::RecordFields<GiftBoxSprite>& Fields();
};

// The designer asset ("Configs/GameEvent/Tournament/ConfigFile"); sprites are named by their atlas names.
struct TournamentConfigFile {
    bool buttonShowLockedState = false;
    std::string concludeText = "Finished";
    std::string defaultUserName = "You";
    std::string defaultCountryCode = "OTH";
    int newNpcScore = 0;
    float waitTimeForRealUsers = 4;
    int minutesBeforeUpdate = 0;
    std::vector<std::string> medalSprites;
    std::vector<GiftBoxSprite> giftBoxSprites;
    // Row background pictures of the atlas, the player's and everyone else's; empty keeps the layout's frame.
    std::string spriteForUser;
    std::string spriteForNPC;
    std::string eventNameJoinEvent;
    std::string eventNameShowEvent;
    std::string eventNameFinishedEvent;
    std::string openSoundName;
    std::string introTutorialSoundName;
    std::string fullTutorialSoundName;
    int timeShowPopupInADay = 0;
    int scoreIncreaseNeedToAutoShow = 0;
    static const engine::RecordFields<TournamentConfigFile>& Fields();

    // Sprite names; empty for none.
    std::string GetMedalSprite(int placement) const;
    std::string GetGiftBoxSprite(int placement, bool isOpen) const;
};

}  // namespace Tournament
