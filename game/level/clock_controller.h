#pragma once
// `ClockController`: the level clock. It counts down only when the level controller's frame tick drives it
// (`_Update`), once its start gate is open and while it is not frozen; at zero it stops and raises `OnTimeOut`.
#include "engine/core/event.h"

namespace game {

class ClockController {
public:
    // Sets the remaining and maximum time; `resetFreeze` also ends a freeze.
    void Init(float remaining, float maximum, bool resetFreeze);
    // The level's total time (grows when time is added).
    void InitTotalTime(float total) { totalTime_ = total; }
    // Opens the start gate (the first joystick touch).
    void OpenStartGate() { canStartTimeClock_ = true; }
    // Closes the start gate (a new level is prepared).
    void CloseStartGate() { canStartTimeClock_ = false; }
    void StartFreeze() { frozen_ = true; }
    void EndFreeze() { frozen_ = false; }
    // Counts down by `dt` while running; raises `OnTimeOut` once when it reaches zero.
    void _Update(float dt);
    // Stops the clock for good (the level ended).
    void OnClear();

    float remainingTime() const { return remaining_; }
    float maxTime() const { return maximum_; }
    float totalTime() const { return totalTime_; }
    bool isRunning() const { return canStartTimeClock_ && !frozen_ && !cleared_ && remaining_ > 0; }

    // Raised once when the time runs out.
    engine::Event<> OnTimeOut;
    // Raised by `OnClear`.
    engine::Event<> OnCleared;

private:
    float remaining_ = 0;
    float maximum_ = 0;
    float totalTime_ = 0;
    bool canStartTimeClock_ = false;
    bool frozen_ = false;
    bool cleared_ = false;
};

}  // namespace game
