#pragma once
// `GEPersonalWinStreakGameEvent`: the win streak as a live event. After each remote-configuration fetch it waits
// (at most 2 s) for the network clock, then keeps the season that has progress or chooses one from the list; it
// builds the home button and the popup controller from the theme's templates, answers the home screen's
// auto-show question, exchanges its cloud text and takes a life when a level is lost.
//
// Cloud save: `GetData` gives the cloud text (none without progress); `SetData` with a text compares and maybe
// adopts it (keeping every chest this device claimed); `SetData("")`, which `WipeData` sends when the player's data
// is deleted, drops the season's progress and state keys. A pulled cloud record without a win-streak text is "no
// copy" and never reaches `SetData` (`TakeCloudText` drops it), so a pull cannot wipe the device's climb.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/liveevents/game_event.h"

namespace PersonalWinStreak {
class PersonalWinStreakButton;
class PersonalWinStreakPopupController;
class PersonalWinStreakEventConfig;
}  // namespace PersonalWinStreak

// What the win streak asks of the tournament when it builds its home entry (start-up fills it; unfilled, the
// tournament has its board and nothing is reset).
struct WinStreakTournamentPort {
    std::function<bool()> CheckIfExistLeaderboardData;
    std::function<void()> ResetWhenLeaderboardDataInvalid;
    static WinStreakTournamentPort& Get();
};

class GEPersonalWinStreakGameEvent : public game::GameEvent {
  public:
    static constexpr const char* DefaultTheme = "Default";
    static constexpr float kClockWaitSeconds = 2;

    static GEPersonalWinStreakGameEvent* Instance() { return instance_.get(); }

    bool WaitForAnimation = false;
    std::string CurrentTheme = DefaultTheme;
    engine::Ref<PersonalWinStreak::PersonalWinStreakButton> CurrentButton;
    engine::Ref<PersonalWinStreak::PersonalWinStreakPopupController> CurrentPopupController;
    int IncreaseAmountForEffect = 0;

    void Awake() override;
    void OnDestroy() override;

    // ---- live-event hooks ----
    const game::GameEventInfo& GameEventType() const override;
    void FetchConfig() override;
    void SetData(const std::string& data) override;
    std::optional<std::string> GetData() override;
    void RefreshInHomeButton() override;
    bool IsEnableInHomeUI() override;
    bool CheckAutoShow(int inHomeCount) override;
    bool CheckRewardsOnButtonAtHome() override { return WaitForAnimation; }
    void Show() override;
    void LevelFail() override;
    void OnAddProgress(const std::string& progressType, int valueToAdd) override;
    void WipeData() override;

    // ---- own operations ----
    void FetchDataFromConfig();
    bool FindValidConfig(std::vector<PersonalWinStreak::PersonalWinStreakEventConfig> configs, bool isSaveCache);
    bool CheckPreConditionToStartChallenge() const;
    void LoadUIElement();
    void LoadButton();
    void LoadPopup();
    bool IsInSeason() const;
    bool IsNextSeasonOpen();
    bool IsEnableForProgress() const;
    bool IsEnoughLevel() const;
    void PlayButtonIncreaseAnimation();
    void TurnOffInHomeButton();
    void UpdateUnclaimedAmountInButton();
    void UpdateTextToFinish();
    bool IsMultipleLives() const;
    void ResetEntities();
    bool HaveFirstFetchComplete() const { return _isHaveFirstFetchComplete; }
    // A pulled cloud text: compared now when the season is known, else kept until the next configuration fetch.
    void TakeCloudText(const std::string& text);
    static constexpr const char* kPendingCloudKey = "WinStreakPendingCloud";

    // ---- analytics ----
    void TrackingShowEvent();
    void TrackingCompleteCheckpoint();
    void TrackingTutorial();
    void TrackingClaimChest(int selfCheckpointIndex);
    std::string CreateEventIdForTracking() const;

  private:
    bool CanCompareCloudText();
    void ApplyPendingCloud();
    static inline engine::Ref<GEPersonalWinStreakGameEvent> instance_;
    engine::EventToken _deleteAccountToken = 0;
    bool _isHaveFirstFetchComplete = false;
    bool _isFirstTimeRefreshButton = false;
};
