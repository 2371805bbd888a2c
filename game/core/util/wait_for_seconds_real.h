#pragma once
// A wait in real (unscaled) time for timed routines, reusable: once it has ended it waits its full time again.
//
// Contract: the wait starts when a routine awaits it (end = real time now + `waitTime`), keeps waiting while the real
// time is before the end, and returns to not started (end -1) when it answers false.
#include "engine/core/routine.h"

namespace game {

class WaitForSecondsReal : public engine::CustomYieldInstruction {
  public:
    explicit WaitForSecondsReal(float time) : waitTime(time) {}

    // True while the wait goes on; starts the wait when it has not started.
    bool keepWaiting() override;
    void OnAwait() override;

    float waitTime;                 // length in seconds of real time
    float m_WaitUntilTime = -1.0f;  // real time at which the wait ends; -1 while not started
};

}  // namespace game
