#pragma once
// What the home screen reads of the mission pass and asks of it. Until the pass is placed, nothing shows.
#include <functional>

#include "game/home/screen/home_port.h"

namespace MissionPass {

class MissionPassHomePort : public game::HomePort<MissionPassHomePort> {
  public:
    // A pass configuration exists.
    virtual bool HasConfig() { return false; }
    // The pass's `levelRequired` (display level).
    virtual int LevelRequired() { return 0; }
    // The pass's home button exists (the game's skin of it).
    virtual bool HasButton() { return false; }
    virtual bool IsButtonActive() { return false; }
    // Time left of the pass button's season, seconds.
    virtual double GetTimeLeft() { return 0; }
    virtual bool IsInEvent() { return false; }
    virtual bool IsInDelayTime() { return false; }
    virtual bool IsInitialised() { return false; }
    // Plays the button's increase animation; `done` runs at its end.
    virtual void PlayAnimationIncrease(int /*count*/, int /*multiplier*/, int /*tag*/, std::function<void()> done) {
        if (done) done();
    }
    // Whether the season after the current one starts later than now; its start as ticks.
    virtual long long NextSeasonStartTicks() { return 0; }
    virtual bool AnyClaimableReward() { return false; }
    virtual bool AnyClaimableGift() { return false; }
    // Shows the pass popup (the popup clears `isOpening` when it closes).
    virtual void Show() { isOpening = false; }
    virtual void UpdateButton(bool /*unlocked*/) {}

    bool isOpening = false;  // MissionPassPopup.IsOpening
    bool openTutorial = false;
};

}  // namespace MissionPass
