#pragma once
// `StateHome`: the home view. What the navigation framework asks of it: whether the home side is shown, whether home
// objects are still being placed, the leaderboard handler, the wait for home animations and the play-button shift.
// The home screen's own behaviour (its queue, buttons and counters) builds on this class.
#include <functional>

#include "engine/core/routine.h"
#include "game/app/screens/game_view.h"

namespace game {

class StateHome : public GameView<ViewID> {
  public:
    // The home view that woke last, or null.
    static StateHome* instance();

    // True while the home side is shown.
    bool isHome = false;
    // True while home objects are still being placed (bottom-bar taps wait for it).
    bool isNeedDoSpawnHomeObj = false;

    // Opens the leaderboard once home animations are done.
    virtual void OnLeaderboardClicked() {}
    // Lets queued home animations finish (none here), then runs `afterAnim`.
    virtual engine::Routine C_OnCheckSpeedUpAnimations(std::function<void()> afterAnim);
    // Moves the play button and level progress bar group up by `distance`.
    virtual void AdjustPlayButtonAndLevelProgressBarHeight(float distance) { playButtonShift_ += distance; }
    float playButtonShift() const { return playButtonShift_; }
    // Whether the home entry plays its progress animations (the auto-show queue decides).
    virtual bool NeedAnimate() const { return false; }
    // Reports from the home effects to the auto-show queue.
    virtual void OnDoneStarChestAnimation() {}
    virtual void OnDoneProgressBarAnimation(bool /*hasChest*/) {}
    virtual void OnDoneStarAnimation() {}

    void Awake() override;
    void OnDestroy() override;

  private:
    float playButtonShift_ = 0;
};

}  // namespace game
