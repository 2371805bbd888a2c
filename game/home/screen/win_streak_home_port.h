#pragma once
// What the home screen reads of the personal win streak and asks of it. Until the event is placed, nothing shows.
#include <functional>
#include <optional>

#include "game/home/screen/home_port.h"

namespace PersonalWinStreak {

class WinStreakHomePort : public game::HomePort<WinStreakHomePort> {
  public:
    // The remote `levelToShow`, when a configuration exists.
    virtual std::optional<int> LevelToShow() { return std::nullopt; }
    virtual bool HasHomeButton() { return false; }
    virtual void PlayButtonIdle() {}
    virtual bool IsEnableInHomeUI() { return false; }
    virtual bool IsEventOpening() { return false; }
    virtual bool IsTickConclude() { return false; }
    virtual void SetTickConclude(bool /*v*/) {}
    virtual bool IsInSeason() { return false; }
    virtual int GetCurrentSeason() { return 0; }
    virtual bool IsUserHasUnClaimedReward() { return false; }
    virtual void IncreaseProgress(int /*count*/) {}
    virtual void DecreaseLive() {}
    virtual bool HasPlusEffect() { return false; }
    // Plays the button's plus effect, then the button's increase animation.
    virtual void PlayPlusEffect(int /*count*/, std::function<void()> done) {
        if (done) done();
    }
    // Shows the popup (with its tutorial when asked); `closed` runs when the player closes it. Without internet the
    // popup shows its notice instead and answers false: nothing will call `closed`.
    virtual bool ShowPopup(bool /*withTutorial*/, std::function<void()> /*closed*/) { return false; }
    virtual void RefreshInHomeButton() {}
    virtual void HandleNewSeason() {}
    virtual void UpdateButton(int /*level*/) {}
    virtual void SaveProgress() {}
    // The win-streak overlay is on screen.
    virtual bool IsShowingOverlay() { return false; }
};

}  // namespace PersonalWinStreak
