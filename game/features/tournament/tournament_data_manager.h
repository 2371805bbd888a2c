#pragma once
// The tournament's one manager: the chosen season configuration and its reward table, the designer asset, the
// shared race state, the race clock, and everything kept across runs (keys of the "tournamentV2" event store and
// the leaderboard file "GESTournamentLeaderboard.json" in the data folder).
//
// Contract:
// - `CurrentDateTime` is the live events' network clock (the minimum date until it knows the time); in a developer
//   run with "CheatLocalTime" on, the device clock shifted by the cheat keys. `IsTimeKnown` tells the two apart.
// - The leaderboard file is one JSON array of {"Name", "Country", "Score", "IsUser"} objects in that order, two
//   spaces of indent, null for an absent list. It is written atomically (temporary file, rename) and the event store
//   is flushed with it, so a kill never leaves the two out of step.
// - `LoadLeaderboard` reports a missing file, a damaged one (not JSON, wrong kinds, too large: moved aside to
//   ".corrupt" and logged) and cuts a list longer than the field to the field's size.
// - Stored key names keep their historic spelling ("Current_Win_Strak").
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/date_time.h"
#include "game/features/tournament/tournament_config.h"
#include "game/features/tournament/tournament_popup_data.h"
#include "game/liveevents/game_event_player_prefs.h"

namespace Tournament {

class TournamentGameEvent;
class TournamentPopupController;

// What a load of the leaderboard file found.
struct LeaderboardLoad {
    enum class State { Missing, Read, Damaged };
    State state = State::Missing;
    // The list read (absent for a stored null).
    std::optional<ParticipantList> list;
    bool Ok() const { return state == State::Read; }
};

class TournamentDataManager : public engine::Component {
  public:
    static constexpr const char* kFileName = "GESTournamentLeaderboard.json";
    static constexpr const char* DefaultTheme = "Default";
    static constexpr size_t kMaxFileBytes = 256 * 1024;

    static constexpr const char* LatestConfigValue = "Latest_Config_Value";
    static constexpr const char* PreviousRaceConfig = "Previous_Race_Config";
    static constexpr const char* PreviousRaceStartDate = "Previous_Race_Start_Date";
    static constexpr const char* CacheConfigValues = "Cache_Config_Values";
    static constexpr const char* FinishedRaceSeason = "Finished_Race_Season";
    static constexpr const char* JoinTimeMark = "Join_Time_Mark";
    static constexpr const char* JoinSeason = "Join_Season";
    static constexpr const char* LastTimeOpenLeaderboard = "Last_Time_Open_Leaderboard";
    static constexpr const char* UserScore = "User_Score";
    static constexpr const char* UpdateScoreLastHour = "Update_Score_Last_Hour";
    static constexpr const char* HasShowBeforePressContinue = "Has_Show_Before_Press_Continue";
    static constexpr const char* HasAutoShowTutorial = "Has_Auto_Show_Tutorial";
    static constexpr const char* LastDayShowPopup = "Last_Day_Show_Popup";
    static constexpr const char* HasShowBeforeJoin = "Has_Show_Before_Join";
    static constexpr const char* TimeHasShowAutoPopup = "Time_Has_Show_Auto_Popup";
    static constexpr const char* CurrentWinStreak = "Current_Win_Strak";

    // The registered manager, or none.
    static TournamentDataManager* I() { return s_instance; }

    engine::Ref<TournamentGameEvent> gameEvent;
    TournamentConfigFile configFile;

    void Awake() override;
    void OnDestroy() override;

    // ---- configuration ----
    const std::optional<TournamentEventConfig>& ConfigValueFromRemote() const { return _config; }
    const TournamentConfigFile& ConfigValueFromSO() const { return configFile; }
    const std::optional<RewardTable>& GetRewardTable() const { return _rewardTable; }
    TournamentPopupData& PopupData() { return _popupData; }
    void SetRemoteConfigData(std::optional<TournamentEventConfig> config) { _config = std::move(config); }
    void SetRewardTable();
    bool IsValidRewardType(const std::string& name) const;
    engine::SpritePtr GetAccordingIcon(const std::string& type) const;

    // ---- clock and seasons ----
    static engine::DateTime CurrentDateTime();
    // Replaces the race clock's source (tests); null restores the network clock.
    static void SetClockSource(std::function<engine::DateTime()> source);
    static bool IsTimeKnown();
    int GetCurrentSeason() const;
    int GetSeasonJoin() const;
    std::optional<engine::DateTime> GetStartDaySeason() const;
    std::optional<engine::DateTime> GetStartDaySeasonJoined() const;
    // Minutes of the joined season (start to end); none when the schedule gives no such season.
    std::optional<double> JoinedSeasonMinutes() const;
    void SetSeasonRaceFinish();
    int GetSeasonRaceFinish() const;

    // ---- joining and score ----
    void SetJoinTimeMarkPref(engine::DateTime time);
    std::optional<engine::DateTime> GetJoinTimeMarkPref() const;
    bool IsHasJoinRace() const;
    void SetJoinSeason(int season);
    int GetJoinSeason() const;
    void SetLastTimeOpenLeaderboard(engine::DateTime time);
    std::optional<engine::DateTime> GetLastTimeOpenLeaderboard() const;
    void SetCurrentScorePrefs(int score);
    int GetCurrentScorePrefs() const;
    void IncreaseCurrentScorePrefs(int increaseValue);
    void SetHaveUpdateScoreInLastHour(bool value);
    bool IsHaveUpdatedScoreInLastHour() const;

    // ---- win streak ----
    int GetWinStreakIndex() const;
    void IncreaseWinStreak();
    void ResetWinStreak();
    int GetCurrentWinStreakValue() const;

    // ---- auto-show marks ----
    void SetLastDayShowPopup(engine::DateTime time);
    std::optional<engine::DateTime> GetLastDayShowPopup() const;
    void SetHasShowAutoShowJoinScene(bool value);
    bool IsHasShowAutoShowJoinScene() const;
    void SetAmountHasShowedAutoPopup(int value);
    int GetAmountHasShowAutoPopup() const;
    void IncreaseTimeShowPopup();
    void SetHasShowBeforePressContinue(bool value);
    bool IsHasShowBeforePressedContinue() const;
    void SetHasAutoShowTutorial(bool value);
    bool IsHasAutoShowTutorial() const;

    // ---- stored configurations ----
    void SaveCache(const std::vector<TournamentEventConfig>& configs);
    std::optional<std::vector<TournamentEventConfig>> LoadCache() const;
    void SetLatestConfigValuePref(const TournamentEventConfig& config);
    std::optional<TournamentEventConfig> GetLatestConfigValuePref() const;
    void SetPreviousChosenConfigKey(const std::string& key);
    std::string GetPreviousChosenConfigKey() const;
    void SetPreviousChosenStartDate(const std::string& date);
    std::string GetPreviousChosenStartDate() const;

    // ---- leaderboard file ----
    static std::string LeaderboardPath();
    bool CheckIfExistLeaderboardData() const;
    // False when the file could not be written (logged).
    bool SaveLeaderboard(const std::optional<ParticipantList>& list);
    LeaderboardLoad LoadLeaderboard() const;
    void DeleteLeaderboardData();

    // ---- resets ----
    void ResetAutoShowDataPrefs();
    void ResetWhenLeaderboardDataInvalid();
    void ResetAllPrefsTournament();
    void ResetAllTournamentData();

    // ---- look-ups ----
    TournamentPopupController* GetTournamentPopup() const;
    TournamentGameEvent* GetGameEvent() const { return gameEvent.get(); }
    bool CheckConditionToShowBanner() const;

    // The event store's handle.
    static game::GameEventPlayerPrefs* Prefs();

  private:
    static inline TournamentDataManager* s_instance = nullptr;
    std::optional<TournamentEventConfig> _config;
    std::optional<RewardTable> _rewardTable;
    TournamentPopupData _popupData;
};

}  // namespace Tournament
