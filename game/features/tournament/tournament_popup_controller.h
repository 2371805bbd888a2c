#pragma once
// `TournamentPopupController` runs one race: decides its status, opens the popup in the fitting state, joins the
// player, gathers the field (the social layer's neighbours, fake users when they fail or are late), keeps the
// leaderboard file up to date, grows the simulated opponents over time, pays the placement's pack and takes the race
// down.
//
// Contract:
// - The status is decided only once the race clock knows the time; before, the race waits (and decides then).
// - A refresh that cannot read the leaderboard file keeps the last good list in memory and saves nothing; with no
//   good list it rebuilds the field from fake users around the stored score.
// - Opponent growth takes its random draws from `Random()` (replaceable for tests): `Value()` in [0, 1] and
//   `Range(a, b)` in [a, b].
// - The season length of the growth is the joined season's real length in minutes; a season whose length is not
//   positive skips the growth.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/time/time_span.h"
#include "game/features/tournament/tournament_popup_data.h"
#include "game/liveevents/game_event_ports.h"

namespace Tournament {

class TournamentGameEvent;
class TournamentPopup;
class TourTimeController;
struct TournamentEventConfig;
struct TournamentConfigFile;

// The random draws of the opponents' growth.
class TournamentRandom {
  public:
    virtual ~TournamentRandom() = default;
    virtual float Value();
    virtual float Range(float minInclusive, float maxInclusive);
};

class TournamentPopupController : public engine::Component {
  public:
    std::string TextWaitingForOpponents = "Loading";
    // The board whose players around the player race against them; empty: the social layer's first board.
    std::string leaderboardId;
    // The board asked for opponents.
    std::string AroundBoard() const;
    engine::Ref<TourTimeController> tourTimeController;
    bool IsFinishedLoading = false;

    static TournamentRandom& Random();
    // Replaces the draws (null restores the engine's).
    static void SetRandom(std::unique_ptr<TournamentRandom> random);

    void Awake() override;
    void OnDestroy() override;

    void SetGameEvent(TournamentGameEvent* gameEvent);
    void ShowPopup();
    void AutoJoin() { HandleJoinEvent(false); }
    void OnJoinButtonClick() { HandleJoinEvent(true); }
    void ForceUpdateDataWhenAtHome();
    void ForceUpdateLeaderboardData() { ForceUpdateDataWhenAtHome(); }
    void UpdateLeaderboardData() { RefreshSequence(); }
    int GetCurrentRank() const;
    int GetCurrentScore() const;
    void SetTournamentPopup(TournamentPopup* popup);
    void OnCloseUI();
    static float GetRandomPercentage();
    TournamentPopup* Popup() const { return _tournamentPopup.get(); }
    bool RaceDecided() const { return _raceDecided; }

    // ---- race steps ----
    virtual void InitRace();
    virtual void OnDisableEvent();
    virtual void OnConcludeEvent();
    virtual void OnContinueButtonClick();
    virtual void HandleOpenLeaderboardJoinScene();
    virtual void EndOfTournament();
    virtual void UpdateCurrentUser();
    // The opponents' growth step on the race's list.
    virtual void UpdateScoreForNPCs();
    // Appends the answer's users while the gathering still waits.
    void OnGetAroundRanks(const std::vector<game::GameEventUserRecord>& users);
    // The list being gathered (tests).
    const std::optional<ParticipantList>& GatheredList() const { return tempList; }
    bool HaveUpdatedLeaderboard() const { return _isHaveUpdateLeaderboard; }

  private:
    void HandleJoinEvent(bool bClickJoinButton);
    void ProcessRaceOpen();
    void ProcessRaceActive();
    void ProcessRaceConclude();
    void HandleDataWhenOpenLeaderboardButtonHome();
    void HandleDataWhenOpenConcludeState();
    // Loads the file into the race; false (the last good list kept) when it cannot be read.
    bool LoadListIntoRace();
    void RefreshSequence();
    void RebuildFieldFromFakeUsers();
    void InitWithTournamentPopup();
    void TakeDownCleanUp();
    engine::Routine C_SpawnNPCs();
    engine::Routine C_CountDownToAllLocalNPCs();
    engine::Routine C_WaitForClock();

    TournamentGameEvent* Event() const;
    TournamentPopupData* Data() const;

    engine::Ref<TournamentGameEvent> tourGameEvent;
    engine::Ref<TournamentPopup> _tournamentPopup;
    std::optional<ParticipantList> tempList;
    bool _isHaveUpdateLeaderboard = false;
    bool _raceDecided = false;
    bool _buttonHooked = false;
    bool _popupWired = false;
    bool _spawning = false;
    bool _continuing = false;
    std::vector<engine::EventToken> _tokens;
};

}  // namespace Tournament
