#pragma once
// A pass season's ladder: check points, each with missions (win levels "L,<n>", collect items "C,<n>,<item>") and
// up to two reward cells (free, and premium "vip"), read from the JSON of the season's remote value; the rule that
// accepts or rejects that JSON; the texts-and-defaults of the pass; and the rules that join the ladder to the
// player's saved progress (`MissionPassCheckPointManager`).
//
// Contract:
// - Nothing here throws: a broken piece clears `IsInitialized` of itself and of everything above it, and a broken
//   check point makes the whole ladder uninitialised (`GetCheckPoints` answers none).
// - A mission's kind comes from its first token alone ("L", "C"); texts must also match their kind's pattern.
// - `MissionPassConfig::RewardListType` says which cells are read at all (the adapter sets Both when it wakes).
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/mission_pass_reward.h"

namespace MissionPass {

enum class MissionType { None = 0, Level = 1, Collect = 2 };
const char* ToString(MissionType type);

namespace MissionPassEnums {
enum class RewardListType { FreeOnly = 0, VipOnly = 1, Both = 2 };
}

namespace MissionPassConstant {
inline constexpr const char* KeyConditionUnlock = "condition_to_unlock";
inline constexpr const char* KeyCheckPoints = "checkpoints";
inline constexpr const char* KeyCheckPoint = "checkpoint";
inline constexpr const char* KeyMissions = "missions";
inline constexpr const char* KeyRewardFree = "free";
inline constexpr const char* KeyRewardVip = "vip";
inline constexpr const char* AutoShowMissionPass = "AutoShowMissionPass";
}  // namespace MissionPassConstant

// The texts and defaults of the pass (asset "MissionPassConfigData" of the event's configuration folder).
struct MissionPassConfigData {
    std::string MissionPassName = "ClassicMissionPass";
    std::string PlayerPrefsKeyUserProgress = "srtx_match_pass_current_check_points_data";
    std::string RewardPassName = "Mission Pass";
    std::string BonusBankName = "<color=#FFD61F>Bonus Bank</color>";
    std::string TextAlreadyClaimReward = "You already claimed this\nreward!";
    std::string TextActivePass = "Activate {0} to\nclaim this reward!";
    std::string TextPassLevel = "Pass levels to unlock this\nreward!";
    std::string TextCompleteAllCheckPoint = "Complete all stages to unlock {0}!";
    std::string TextCollectUnclaimedRewardsDescription = "Here are your unclaimed rewards!";
    std::string TextEndSeason = "Mission Pass";
    std::string TextBonusBankCondition = "Unlock this stage and activate the\n{0} to get this reward!";
    std::string TextBonusBankBenefit =
        "Complete all X1 {0} stages to unlock the {1} and earn X2 gold for every X3 levels passed until the events "
        "ends.";
    std::string TextBonusBankMission = "Earn X2 gold for every X3 levels passed until the event ends.";
    std::string TextActiveToGetBonusBank = "Activate the {0} to unlock the {1} at the end of the stages!";
    std::string TextNotEnoughLevel = "Reach level x to open";
    std::vector<std::string> ItemIndexesInShop;
    int BonusBankValueNeededPerClaim = 15;
    std::vector<RewardData> BonusBankRewards;

    std::string GetTextActivePass() const;
    std::string GetTextCompleteAllCheckPoint() const;
    std::string GetTextBonusBankCondition() const;
    std::string GetTextBonusBankBenefit() const;
    std::string GetTextActiveToUnlockBonusBank() const;
    // Reads the asset's JSON form (field names as keys; bonus-bank rewards as reward texts "C,100"); fields it
    // lacks keep their defaults.
    static MissionPassConfigData FromJson(const nlohmann::json& json);
};

class Mission {
  public:
    virtual ~Mission() = default;
    static MissionType GetMissionType(const std::string& token);
    static MissionType GetMissionType2(const std::string& text);

    virtual std::string ToString() const;
    virtual bool IsComplete() const { return _currentValue >= _targetValue; }
    virtual void IncreaseValue(int value);
    virtual int GetTargetValue() const { return _targetValue; }
    virtual int GetCurrentValue() const { return _currentValue; }
    virtual void SetCurrentValue(int value) { _currentValue = value; }
    virtual int GetRemainingValue() const { return _targetValue - _currentValue; }
    virtual bool IsValidData(const std::string&) const { return false; }
    virtual bool IsValid() const { return false; }
    MissionType GetMissionType() const { return _missionType; }

  protected:
    int _targetValue = 0;
    int _currentValue = 0;
    MissionType _missionType = MissionType::None;
};

class LevelMission : public Mission {
  public:
    explicit LevelMission(const std::string& text);
    static bool Verify(const std::string& text);
    bool IsValidData(const std::string& text) const override { return Verify(text); }
    bool IsValid() const override { return _missionType != MissionType::None; }
};

class CollectMission : public Mission {
  public:
    explicit CollectMission(const std::string& text);
    static bool Verify(const std::string& text);
    bool IsValidData(const std::string& text) const override { return Verify(text); }
    bool IsValid() const override { return _missionType != MissionType::None; }
    std::string ToString() const override;
    const std::string& GetItemType() const { return _itemType; }
    using Mission::IncreaseValue;
    void IncreaseValue(int value, const std::string& itemType);

  private:
    std::string _itemType;
};

class MissionPassMission {
  public:
    explicit MissionPassMission(const nlohmann::json& array);
    const std::vector<std::unique_ptr<Mission>>& GetMissionList() const { return _missions; }
    int GetProgress() const;
    int GetTarget() const;
    bool IsComplete() const { return GetProgress() >= GetTarget(); }
    // One entry per mission, in order; missing entries leave their missions as they are.
    void SetMissionProgress(const std::vector<int>& listData);
    std::string ToString() const;
    bool IsInitialized = true;

  private:
    std::vector<std::unique_ptr<Mission>> _missions;
};

class MissionPassReward {
  public:
    explicit MissionPassReward(const nlohmann::json& array);
    const std::vector<RewardData>& GetRewards() const { return _rewards; }
    // The activation reward: exactly one reward whose name holds "MPVip".
    bool IsVip() const;
    bool IsChest() const { return IsVip() || _rewards.size() > 1; }
    bool IsInitialized = true;

  private:
    std::vector<RewardData> _rewards;
};

class MissionPassCheckPoint {
  public:
    explicit MissionPassCheckPoint(const nlohmann::json& node);
    MissionPassMission* GetMission() { return _mission.get(); }
    const MissionPassMission* GetMission() const { return _mission.get(); }
    const MissionPassReward* GetRewardFree() const { return _rewardFree.get(); }
    const MissionPassReward* GetRewardVip() const { return _rewardVip.get(); }
    bool IsComplete() const { return _mission && _mission->IsComplete(); }
    std::string ToString() const { return _mission ? _mission->ToString() : ""; }
    bool IsInitialized = true;

  private:
    std::unique_ptr<MissionPassMission> _mission;
    std::unique_ptr<MissionPassReward> _rewardFree;
    std::unique_ptr<MissionPassReward> _rewardVip;
};

struct MissionPassConfig {
    static inline MissionPassEnums::RewardListType RewardListType = MissionPassEnums::RewardListType::FreeOnly;
    static constexpr const char* RewardRegexPattern = "^[a-zA-Z0-9]{1,20}[,][0-9]{1,20}$";
    static bool ReadsFree();
    static bool ReadsVip();
    // The whole acceptance rule of a ladder text.
    static bool VerifyConfig(const std::string& config);
    static bool VerifyCheckPoints(const nlohmann::json& root);
    static bool VerifyCheckPoint(const nlohmann::json& checkPoint);
    static bool VerifyMissions(const nlohmann::json& missions);
    static bool VerifyMission(const std::string& text);
    static bool VerifyRewards(const nlohmann::json& rewards);
    // Texts of the two patterns, matched without a regular-expression engine.
    static bool MatchReward(const std::string& text);
    static bool MatchCollect(const std::string& text);
};

class MissionPassUserProgress;

class MissionPassCheckPointManager {
  public:
    MissionPassCheckPointManager(const nlohmann::json& root, const MissionPassConfigData& configData);

    // ---- model ----
    std::vector<MissionPassCheckPoint>* GetCheckPoints() { return IsInitialized ? &_matchPassCheckPoints : nullptr; }
    MissionPassCheckPoint* GetCheckPointByIndex(int index);
    bool IsCompleteAllCheckPoint() const;
    const MissionPassConfigData& ConfigData() const { return _missionPassConfigData; }
    bool IsInitialized = true;

    // ---- progress rules (the locator's progress and event configuration) ----
    void InitDataCheckPoint(const std::string& rawData);
    void CheckAndSaveCheckPointsList();
    MissionPassCheckPoint* GetCurrentCheckPoint();
    bool HasRewardToClaim();
    std::optional<std::vector<RewardData>> GetRewardAfterEnd();
    // Moves the pending counts into the missions from check point `current` on; `current` moves on only once
    // its check point is complete, at most once per check point. Answers the target index, -1 without a ladder.
    int GetTargetIndex(int& current);

    // A fresh saved record for a model check point.
    static void AppendFreshRecord(MissionPassUserProgress& progress, const MissionPassCheckPoint& checkPoint);
    // Writes a model check point's mission values from its record; a record shorter than the missions leaves
    // the rest at 0 and is extended.
    static void CopyProgressIntoModel(MissionPassCheckPoint& checkPoint, std::vector<int>& progresses);

    // ---- from a progress alone ----
    static std::optional<std::vector<MissionPassCheckPoint>> GetCheckPointListFromConfig(
        const MissionPassUserProgress* userProgress, const std::string& missionPassName = "");
    static bool AnyClaimableReward(const MissionPassUserProgress* userProgress, const MissionPassConfigData& data);
    // `paidKeys` (when given) receives the ledger keys of the cells collected; cells the ledger paid before are
    // marked claimed and not collected again.
    static std::optional<std::vector<RewardData>> GetRewardAfterEnd(MissionPassUserProgress* userProgress,
                                                                    const MissionPassConfigData& data,
                                                                    std::vector<std::string>* paidKeys = nullptr);

  private:
    std::vector<MissionPassCheckPoint> _matchPassCheckPoints;
    MissionPassConfigData _missionPassConfigData;
};

}  // namespace MissionPass
