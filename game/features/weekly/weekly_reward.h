#pragma once
// The weekly challenge's reward kinds and their grants.
//
// Contract:
// - `BoosterDataHandler` holds the table of kinds (data: "Configs/Weekly/WeeklyRewardTable"), by full name (used in
//   the game) and abbreviated name (used by season configurations). It is built once, at start-up, and registers
//   the full names of its timed kinds with `MinuteBoosterData`, season or not; "doubleCollectMinute" is always
//   among them.
// - `WeeklyReward` looks its quantity type up once, when made. A kind not in the table is "none": quantity type
//   None, no icon, and a claim logs "booster doesn't exist" and grants nothing.
// - `RewardAction` grants one kind at once (counter, timed kind or lives: saved before anything is shown), then
//   hands the same record to the reward fly-in, reports it to the resource tracking with the weekly source and to
//   the trace ("weekly_reward_granted" with the reason). The booster buttons refresh when the fly-in lands.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "engine/ui/sprite.h"
#include "game/core/singletons/mono_singleton.h"

struct AnimateResource;

namespace WeeklyChallenge {

enum class RewardQuantityType { None = 0, Normal = 1, Minute = 2 };
enum class IconType { Normal = 0, DropShadow = 1 };

// Full names the game compares with.
struct BoosterName {
    static constexpr const char* RewardTypeNone = "none";
    static constexpr const char* RewardTypeCoin = "coin";
    static constexpr const char* RewardTypeDoubleCollect = "doubleCollectMinute";
    static constexpr const char* RewardTypeHeartMinute = "unlimitedHeart";
    static constexpr const char* RewardTypeHeart = "heart";
    std::string fullName;
    std::string abbreviatedName;
};

class WeeklyReward {
  public:
    WeeklyReward() = default;
    WeeklyReward(std::string rewardType, int quantity);

    int Quantity() const { return _quantity; }
    const std::string& RewardType() const { return _rewardType; }
    RewardQuantityType QuantityType() const { return _quantityType; }
    // "60m" for minutes, "x3" up to 8, "100" above, "Unavailable" for a kind not in the table.
    std::string GetQuantityStringFormat() const;
    engine::SpritePtr GetIcon(IconType type) const;

  private:
    int _quantity = 0;
    std::string _rewardType = BoosterName::RewardTypeNone;
    RewardQuantityType _quantityType = RewardQuantityType::None;
};

// One row of the reward-table asset.
struct BoosterDataRow {
    std::string fullName;
    std::string abbreviatedName;
    std::string quantityType;        // "Normal" or "Minute"
    std::string action;              // the grant operation: "coin", "heart", "heartMinute", "magnet", ...
    std::vector<std::string> icons;  // sprite names by IconType
    static const engine::RecordFields<BoosterDataRow>& Fields();
};

struct BoosterDataTable {
    bool useHeart = true;
    std::vector<BoosterDataRow> boosters;
    static const engine::RecordFields<BoosterDataTable>& Fields();
};

struct BoosterData {
    std::string action;
    std::vector<std::string> rewardIcon;
    RewardQuantityType rewardQuantityType = RewardQuantityType::None;
    BoosterName boosterName;
};

class BoosterDataHandler : public MonoSingleton<BoosterDataHandler> {
  public:
    // The table's asset; a missing or malformed asset logs and leaves the built-in kinds only.
    static constexpr const char* kTableAsset = "Configs/Weekly/WeeklyRewardTable";

    // Builds the maps from `table` (the four built-in kinds appended) and registers the timed names.
    void Build(const BoosterDataTable& table);
    bool IsBuilt() const { return _built; }

    std::string GetRewardFromString(const std::string& abbreviatedName) const;
    WeeklyReward GetRewardFromAbbreviatedFormat(const std::string& abbreviatedName, int quantity) const;
    bool Exist(const std::string& abbreviatedName) const;
    RewardQuantityType GetRewardQuantityType(const std::string& fullName) const;
    engine::SpritePtr GetRewardIcon(const std::string& fullName, IconType iconType) const;
    // Grants `reward`; `why` goes to the trace.
    void ClaimReward(const WeeklyReward& reward, const std::string& why = "weekly_checkpoint") const;

    void Awake() override;

  private:
    std::map<std::string, BoosterData> _abbreviatedNameToBooster;
    std::map<std::string, BoosterData> _fullNameToBooster;
    bool _built = false;
};

// The grant operations the table's rows name.
class RewardAction {
  public:
    // False for an unknown operation (nothing granted).
    static bool Grant(const std::string& action, const std::string& rewardType, int amount, const std::string& why);
    // The weekly offer pack: 2000 coins, 60 minutes of unlimited lives and of each listed timed kind.
    static void GetWeeklyOfferReward(const std::vector<std::string>& timedKinds, const std::string& why);
    static void OnDoneClaimReward();
};

}  // namespace WeeklyChallenge
