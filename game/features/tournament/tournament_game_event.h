#pragma once
// The tournament's live event: chooses the season configuration, creates the home button and the race controller,
// turns "star" progress into race score (stars x the win-streak multiplier reached before the win), resets the
// streak on a lost level, answers the framework's home questions and opens the popup. It keeps nothing of its own
// across runs: the data manager's store and file hold the race.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/features/tournament/tournament_config.h"
#include "game/liveevents/game_event.h"

namespace engine {
class Transform;
}

namespace Tournament {

class TournamentButton;
class TournamentPopupController;

class TournamentGameEvent : public game::GameEvent {
  public:
    static constexpr const char* DefaultTheme = "Default";

    engine::Ref<TournamentPopupController> CurrentPopupController;
    engine::Ref<TournamentButton> CurrentButton;
    bool WaitForEffect = true;
    std::string CurrentTheme = DefaultTheme;
    int CurrentScoreChangeBeforePopup = 0;

    const game::GameEventInfo& GameEventType() const override;
    void FetchConfig() override;
    void SetData(const std::string& data) override;
    std::optional<std::string> GetData() override { return std::string(); }
    void RefreshInHomeButton() override;
    bool IsEnableInHomeUI() override;
    bool CheckAutoShow(int inHomeCount) override;
    bool CheckRewardsOnButtonAtHome() override;
    void Show() override;
    void LevelFail() override;
    void OnAddProgress(const std::string& eventName, int valueToAdd) override;
    void OnDestroy() override;

    bool IsActiveTournament() const;
    void IncreaseScore(int scoreIncrease, int customMultiplier);
    bool IsEnoughLevel() const;
    bool CheckPreConditionToTournament() const;
    void PlayButtonIncreaseAnimation();
    void StartWaitingToRefreshButton();
    void EndWaitingToRefreshButton();
    int IncreaseAmountForEffect() const { return _increaseAmountForEffect; }
    bool HaveFirstFetchCompleted() const { return _isHaveFirstFetchComplete; }

    void FetchDataFromConfig();
    void FindValidConfig(std::vector<TournamentEventConfig> configs, bool isSaveCache);

    void TrackJoinEvent(bool bClickJoinButton);
    void TrackFinishEvent(int placement, int score);
    void Tracking_Contest_Show();
    void Tracking_Contest_View();

    // Internet, as the framework's clock watches it (replaceable for tests).
    static bool HasInternet();

  private:
    void LoadUIElement();
    void LoadButton();
    void LoadPopup();
    engine::Routine WaitForCompleteDestroyToRefresh();
    void TrackEvent(const std::string& name, bool clicked, const std::string& id);

    int _increaseAmountForEffect = 0;
    bool _isHaveFirstFetchComplete = false;
    bool _isFirstTimeRefreshButton = false;
    bool _isWaitForCompleteDestroy = true;
};

}  // namespace Tournament
