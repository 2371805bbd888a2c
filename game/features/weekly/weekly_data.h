#pragma once
// The weekly challenge's records: a season configuration (one live event of type "collectobject"), its check point
// rows, the check points in play, the saved progress record, the preference keys, and the per-configuration
// processor that validates a configuration, keeps a copy of it and answers the season questions on the weekly clock
// (`RealTimeManager`).
//
// Contract:
// - A configuration is valid when its schedule is, it has at least one object number (each >= 1; an empty list
//   would leave its seasons without an object), at least one check point and every row has mission >= 1,
//   reward >= 1 and a reward kind of the reward table. The first problem is logged with the key and the field.
// - A stored text that does not read (progress, copy, cached list, queue) is logged and treated as absent; it is
//   never overwritten by that failed read.
// - `WeeklyProgressManager` keeps one record in `Instance()`; every write goes to the preference key at once and
//   the store is saved, so a kill right after a won level keeps the count.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/io/json_record.h"
#include "engine/time/date_time.h"
#include "engine/ui/sprite.h"
#include "game/data/default_event_config.h"
#include "game/features/weekly/weekly_reward.h"

namespace WeeklyChallenge {

class CheckPointManager;
class CheckPointUI;

struct CheckPointData {
    int name = 0;
    int mission = 0;
    int reward = 0;
    std::string type;
    static const engine::RecordFields<CheckPointData>& Fields();
};

class WeeklyChallengeEventConfig : public game::DefaultEventConfig {
  public:
    std::vector<int> Objects;
    std::vector<CheckPointData> Checkpoints;
    bool hasObjects = false;
    bool hasCheckpoints = false;

    // The schedule and the two lists; false when a member has the wrong kind.
    bool FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;
};

class CheckPointProgress {
  public:
    CheckPointProgress() = default;
    CheckPointProgress(int current, int target) : target_(target), current_(std::min(current, target)) {}
    void IncreaseProgress(int amount);
    bool IsFull() const { return target_ == current_; }
    void SetFull() { current_ = target_; }
    int Current() const { return current_; }
    int Target() const { return target_; }
    void SetCurrent(int value);
    void SetTarget(int value);

  private:
    int target_ = 0;
    int current_ = 0;
};

enum class CheckPointPosition { First = 0, Last = 1, Middle = 2, All = 3 };

class CheckPoint {
  public:
    CheckPoint(int index, std::optional<int> currentChainIndex, int mission, int quantity, const std::string& type);
    CheckPoint(int index, std::optional<int> currentChainIndex, WeeklyReward reward, CheckPointProgress progress);

    CheckPointUI* UI() const { return _ui; }
    int Index = 0;
    bool IsInitialized = false;
    bool RewardClaimed = false;
    bool ReadyToBeClaimed = false;
    bool IsValid = false;
    std::optional<int> CurrentChainIndex;
    CheckPointProgress Progress;
    WeeklyReward Reward;

    int CurrentValue() const { return Progress.Current(); }
    int TargetValue() const { return Progress.Target(); }
    void IncreaseProgress(int amount);
    bool IsFull() const { return Progress.IsFull(); }
    void SetFull() { Progress.SetFull(); }
    void OnClaimedReward() {
        RewardClaimed = true;
        ReadyToBeClaimed = false;
    }
    void OnReadyToBeClaimed() { ReadyToBeClaimed = true; }
    void GenerateUI(CheckPointUI* ui, engine::SpritePtr themeNormalBtn, engine::SpritePtr themeCurrentBtn,
                    engine::SpritePtr poleSkin, engine::SpritePtr themeNormalNumberBox,
                    engine::SpritePtr themeCurrentNumberBox, CheckPointPosition position, bool specialDecorate);

  private:
    CheckPointUI* _ui = nullptr;
};

// Preference keys; every one but "save_data" carries the prefix.
struct WeeklyChallengePlayerPrefs {
    static constexpr const char* kPrefix = "wc_";
    static std::string GetPrefix() { return kPrefix; }
    static std::string GetUserProgressDataPref() { return GetPrefix() + "current_progress_data"; }
    static std::string GetSavedConfigPref() { return GetPrefix() + "saved_config_data"; }
    static std::string GetCacheConfigPref() { return GetPrefix() + "config_cache"; }
    static std::string GetAutoShowNotificationPref() { return GetPrefix() + "auto_show_notification"; }
    static std::string GetAutoShowNotificationStartLevelPref() {
        return GetPrefix() + "auto_show_notification_start_level";
    }
    static std::string GetAutoShowWeeklyOfferPref() { return GetPrefix() + "auto_show_weekly_offer"; }
    static std::string GetLegacyDayPref() { return GetPrefix() + "general_saved_day"; }
    static constexpr const char* kDateEventsKey = "save_data";
};

// The saved progress record; member names are the JSON names.
struct WeeklyProgressRecord {
    bool _previousRewardClaimed = false;
    std::optional<int> _currentCheckPointIndex = 0;
    int _currentProgress = 0;
    int _tempObject = 0;
    int _tempLevel = 0;
    int _challengeConfigIndex = 0;
    int _currentSeason = 0;
    std::optional<std::vector<std::tuple<int, bool, bool>>> _checkPointsStatus;
    static const engine::RecordFields<WeeklyProgressRecord>& Fields();
};

class WeeklyProgressManager {
  public:
    static WeeklyProgressRecord* Instance();
    static void UpdateData(const CheckPointManager* checkPoints, int currentSeason);
    static void SaveData();
    // False (record kept) when the stored text does not read.
    static bool LoadData();
    static void ResetData();
    static bool HasSavedData();
    static std::string GetSavedData();
    static void ClearSavedData();
    static void SetChallengeConfigIndex(int index);
    static void UpdateCurrentSeason(int season);
    static void SetTempObject(int amount, int level);
    static std::pair<int, int> GetTempObject();
    static void ClearTempObject();
    // Drops the record (tests, account reset).
    static void Drop();
};

class WeeklyDataValidator {
  public:
    static bool ValidateConfig(const WeeklyChallengeEventConfig* config);
    static bool CheckIfHasCriticalChanges(const WeeklyChallengeEventConfig* saved,
                                          const WeeklyChallengeEventConfig* offered);
};

class WeeklyDataSaveLoader {
  public:
    std::optional<WeeklyChallengeEventConfig> Config;
    bool LoadData(int configIndex);
    void SaveData(int configIndex) const;
    void SetData(const WeeklyChallengeEventConfig& config, int configIndex);
    static std::string Key(int configIndex);
};

class WeeklyDateTimeEventManager;

class WeeklyDataProcessor {
  public:
    // `text`: the configuration as saved (`ToJson().dump()`) when the caller already holds it.
    WeeklyDataProcessor(const WeeklyChallengeEventConfig& config, int configIndex, const std::string* text = nullptr);
    void ProcessData(const WeeklyChallengeEventConfig& config, int configIndex);
    void ClearData();

    const WeeklyChallengeEventConfig* Config() const { return _config ? &*_config : nullptr; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsValid() const { return _isValid; }
    bool DataConfigChanged() const { return _dataConfigChanged; }
    void SetDataConfigChanged(bool v) { _dataConfigChanged = v; }

    bool DuringChallenge() const;
    bool DuringDelay() const;
    int GetCurrentSeason() const;
    std::optional<engine::DateTime> GetSeasonStartDate() const;
    std::optional<engine::DateTime> GetSeasonEndDate() const;
    std::optional<engine::DateTime> GetNextSeasonStartDate() const;
    std::optional<engine::TimeSpan> GetTimeTillEndSeason() const;
    void SetEvents(WeeklyDateTimeEventManager* queue) const;

  private:
    WeeklyDataSaveLoader _saveLoader;
    std::optional<WeeklyChallengeEventConfig> _config;
    bool _isInitialized = false;
    bool _isValid = false;
    bool _dataConfigChanged = false;
};

// The weekly clock.
engine::DateTime WeeklyNow();

}  // namespace WeeklyChallenge
