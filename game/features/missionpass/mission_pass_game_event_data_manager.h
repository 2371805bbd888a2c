#pragma once
// The pass's event configurations and the locator through which every part of the pass finds the running season:
// its configuration, the player's progress and the ladder model.
//
// Contract:
// - `MissionPassEventConfig` is the schedule plus "levelRequired", "themes" and the ladder; `configData` is the
//   whole remote text of its key and `remoteConfigKey` the key, whatever the text says for them.
// - `MissionPassEventConfigList` is the cache of every valid configuration seen (saved in the pass's store, later
//   entries win) and the choice of the one pass event the player takes part in.
// - Two level rules over the host's current level (the display level): one level below `levelRequired` the pass
//   opens (`IsMatchLevelRequired`: level + 1 >= required) but wins count and the pass is sold only from
//   `levelRequired` on (`IsLevelReached`).
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/default_event_config.h"
#include "game/features/missionpass/mission_pass_model.h"
#include "game/features/missionpass/mission_pass_user_progress.h"

namespace game {
class GameEventPlayerPrefs;
}

namespace MissionPass {

// The pass's per-event store ("missionpass").
game::GameEventPlayerPrefs* PassStore();

class MissionPassEventConfig : public game::DefaultEventConfig {
  public:
    std::string remoteConfigKey;
    int levelRequired = 0;
    std::string configData;
    std::vector<int> themes;
    // Themes are template folders "Theme0" .. "Theme9".
    static constexpr int kMaxTheme = 9;

    bool FromJson(const nlohmann::json& json);
    nlohmann::ordered_json ToJson() const;
    static std::optional<MissionPassEventConfig> FromSaved(const nlohmann::json& json);

    bool IsValid() const;
    // The current level has reached `levelRequired`: wins count and the premium pass is sold.
    static bool MeetsLevel(int currentLevel, int levelRequired) { return currentLevel >= levelRequired; }
    bool IsLevelReached(int currentLevel) const { return MeetsLevel(currentLevel, levelRequired); }
    // The popup opens from one level below the requirement (it then shows the ladder, which gains nothing yet).
    bool IsMatchLevelRequired(int currentLevel) const { return currentLevel + 1 >= levelRequired; }
    int GetThemeIndex() const;
    int GetLevelRequired() const { return levelRequired; }
    const std::string& GetConfigData() const { return configData; }
};

class MissionPassEventConfigList {
  public:
    MissionPassEventConfigList(std::string missionPassName, const std::vector<MissionPassEventConfig>& configs);

    std::vector<MissionPassEventConfig> missionPassEventConfigs;
    std::string missionPassName;

    void LoadData();
    void FetchAndCacheConfigs(std::vector<MissionPassEventConfig> configs);
    void SaveData() const;
    std::string GetPlayerPrefsKey() const { return missionPassName + "mission_pass_game_event_configs"; }
    void UpdateCurrentEvent(const MissionPassConfigData& data);
    bool AbleToUpdateConfig(const MissionPassConfigData& data) const;
    const MissionPassEventConfig* GetEventConfig() const;
    const std::string& EventToJoin() const { return _eventToJoin; }

  private:
    std::string Choose(const MissionPassConfigData& data, bool forUpdate) const;
    std::string _eventToJoin;
};

struct GameEventData {
    std::optional<MissionPass::MissionPassEventConfig> EventConfig;
    std::optional<MissionPass::MissionPassUserProgress> UserProgress;
    std::unique_ptr<MissionPass::MissionPassCheckPointManager> CheckPointManager;
};

class MissionPassGameEventDataManager {
  public:
    static GameEventData& Data();
    static void Init(std::unique_ptr<GameEventData> data);
    static bool Initialized() { return _initialized; }

    static MissionPassEventConfig* EventConfig();
    static void SetEventConfig(std::optional<MissionPassEventConfig> config);
    static MissionPassUserProgress* UserProgress();
    static void SetUserProgress(std::optional<MissionPassUserProgress> progress);
    static MissionPassCheckPointManager* CheckPointManager();
    static void SetCheckPointManager(std::unique_ptr<MissionPassCheckPointManager> manager);
    static bool IsCompleteAllCheckPoint();
    // Drops everything (tests, a new run).
    static void Reset();

  private:
    static inline std::unique_ptr<GameEventData> _gameEventData;
    static inline bool _initialized = false;
};

}  // namespace MissionPass
