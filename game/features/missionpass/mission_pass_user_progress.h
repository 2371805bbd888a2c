#pragma once
// The player's state in the running pass season, one JSON record in the pass's per-event store (and the text the
// cloud save carries): one record per check point, pending progress not yet applied, the bonus bank and the
// premium flag.
//
// Contract:
// - `ToJson` writes the fields in the order of the stored form; `Parse` accepts any order and missing fields (they
//   keep their starting values) and answers none for a text that is not such a record.
// - Mutating operations save the whole record at once unless said otherwise.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/features/missionpass/mission_pass_model.h"

namespace MissionPass {

namespace Data {

struct RewardData {
    RewardData() = default;
    RewardData(bool unlocked, bool claimed) : isUnlocked(unlocked), isClaimed(claimed) {}
    bool isUnlocked = false;
    bool isClaimed = false;
};

struct CheckPoint {
    CheckPoint() = default;
    CheckPoint(RewardData free, RewardData vip, std::vector<int> progressList, bool tracked)
        : rewardDataFree(free), rewardDataVip(vip), progresses(std::move(progressList)), isTracked(tracked) {}
    std::optional<RewardData> rewardDataFree;
    std::optional<RewardData> rewardDataVip;
    std::vector<int> progresses;
    bool isTracked = false;
};

}  // namespace Data

struct CountableMissionData {
    MissionType missionType = MissionType::None;
    int quantity = 0;
    std::string customItemName;
    void Add(int value) { quantity += value; }
    int Subtract(int value) {
        const int result = quantity - value;
        quantity = std::max(result, 0);
        return result;
    }
};

class MissionPassUserProgress {
  public:
    static constexpr int kNotFound = -2147483647 - 1;

    MissionPassUserProgress() = default;
    MissionPassUserProgress(std::string raw, int levelNeedPassToClaimBonusBankIn)
        : rawData(std::move(raw)), levelNeedPassToClaimBonusBank(levelNeedPassToClaimBonusBankIn) {}

    std::string rawData;
    int currentSeason = 0;
    int openCount = 0;
    std::vector<Data::CheckPoint> checkPoints;
    std::vector<CountableMissionData> tempData;
    int bonusBankLevel = 0;
    int bonusBankTempData = 0;
    bool isActivePass = false;
    int currentCheckPoint = 0;
    bool isCompleteAllCheckPoint = false;
    int levelNeedPassToClaimBonusBank = 0;
    std::string playerPrefsKey;
    std::string eventKey;
    bool didTrackBonusBankUnlock = false;
    bool didTrackBonusBankFull = false;

    // ---- records ----
    Data::CheckPoint* GetCheckPoint(int index);

    // ---- pending progress ----
    void CountTempData(MissionType missionType, int quantity, const std::string& customItemName);
    int SubtractMissionData(MissionType missionType, int quantity, const std::string& customItemName);
    int GetTempMissionData(MissionType missionType, const std::string& customItemName) const;
    bool AnyTempMissionData() const;
    bool AnyTempMissionData(MissionType missionType, const std::string& customItemName) const {
        return GetTempMissionData(missionType, customItemName) > 0;
    }

    // ---- bonus bank ----
    void IncreaseBonusBankLevel(int levelToAdd);
    void ResetBonusBankLevel();
    void SetBonusBankTempData(int value);

    // ---- pass state ----
    void SetActivePass(bool isActive);
    bool IsActivePass() const { return isActivePass; }
    int GetCurrentCheckPoint() const { return currentCheckPoint; }
    void SetCurrentCheckPoint(int value);
    // False once a record's free cell is locked; a progress without records counts as complete.
    bool IsCompleteAllCheckPoint() const;

    // ---- storage (the pass's per-event store) ----
    void SaveData() const;
    std::optional<MissionPassUserProgress> LoadData() const;
    std::string GetData() const;
    // Stores the text as it is under `playerPrefsKey` (callers parse before: see `Parse`).
    void SetData(const std::string& data) const;
    bool HasData() const;
    void DeleteData() const;
    const std::string& GetPlayerPrefsKey() const { return playerPrefsKey; }
    void SetPlayerPrefsEventKey(const std::string& key) { playerPrefsKey = key; }
    void SetEventKey(const std::string& key) { eventKey = key; }

    // Holds the saves of a batch of changes and writes once when the outermost batch ends.
    class SaveBatch {
      public:
        explicit SaveBatch(MissionPassUserProgress& p) : _p(p) { ++_p._batch; }
        ~SaveBatch() {
            if (--_p._batch == 0 && _p._pendingSave) _p.SaveData();
        }
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

      private:
        MissionPassUserProgress& _p;
    };

    nlohmann::ordered_json ToJson() const;
    // The same text as `ToJson().dump()`, written directly (it is written at every change).
    std::string ToText() const;
    // None for a text that is not a record (the reason in `error`).
    static std::optional<MissionPassUserProgress> Parse(const std::string& text, std::string* error = nullptr);

  private:
    int _batch = 0;
    mutable bool _pendingSave = false;
    CountableMissionData* FindTemp(MissionType missionType, const std::string& customItemName);
};

}  // namespace MissionPass
