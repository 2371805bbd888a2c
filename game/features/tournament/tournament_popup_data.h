#pragma once
// The race state the race controller shares with the tournament's screens: status, countdown text, participants in
// display order, the player's own row and the race's events (open, close, conclude, take-down, continue).
//
// Contract:
// - `OrderDataThroughScore` sorts highest score first and is stable; `SortByName` orders by the names' bytes
//   (strcmp order, not the device language's collation), also stable.
// - `IncreaseScore` adds only a non-negative amount to an Active race and answers what it added.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/io/json_record.h"

namespace Tournament {

enum class RaceStatus { Open = 0, Active = 1, Concluded = 2 };
const char* ToString(RaceStatus status);

struct RewardPack;

// One row of the race (and of the leaderboard file).
struct ParticipantData {
    std::string Name;
    std::string Country;
    int Score = 0;
    bool IsUser = false;

    void UpdateInfo(std::string name, std::string country, int score) {
        Name = std::move(name);
        Country = std::move(country);
        Score = score;
    }
    void IncreaseScore(int value) { Score += value; }
    static const engine::RecordFields<ParticipantData>& Fields();
};

using ParticipantList = std::vector<ParticipantData>;

class TournamentPopupData {
  public:
    bool IsOpeningUI = false;
    std::string TimeValue;
    RaceStatus TournamentStatus = RaceStatus::Open;
    // Absent until a list is loaded or spawned.
    std::optional<ParticipantList> ParticipantDataList;
    std::optional<ParticipantData> CurrentUserData;

    engine::Event<> OnOpenUIEvent;
    engine::Event<> OnCloseUIEvent;
    engine::Event<> OnConcludeUIEvent;
    engine::Event<> OnDisableEvent;
    engine::Event<> OnContinueClickEvent;

    // 1-based placement of the player's row; -1 without one.
    int GetUserPlacement() const;
    int GetUserCurrentScore() const;
    const RewardPack* GetUserReward() const;
    bool IsUserHaveReward() const { return GetUserReward() != nullptr; }
    int IncreaseScore(int increaseValue);
    void SetNewLeaderBoardData(ParticipantList list) { ParticipantDataList = std::move(list); }
    void ApplyCurrentUserDataToList();
    void OrderDataThroughScore();
    static void SortByName(ParticipantList& list);
    void UpdateCurrentUserData(const std::string& name, const std::string& countryCode);
    void SetTimeValue(std::string text) { TimeValue = std::move(text); }
    void SetRaceStatus(RaceStatus status) { TournamentStatus = status; }
    void ResetAllParameter();
};

}  // namespace Tournament
