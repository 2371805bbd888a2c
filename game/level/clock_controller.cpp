#include "game/level/clock_controller.h"

namespace game {

void ClockController::Init(float remaining, float maximum, bool resetFreeze) {
    remaining_ = remaining;
    maximum_ = maximum;
    cleared_ = false;
    if (resetFreeze) frozen_ = false;
}

void ClockController::_Update(float dt) {
    if (!isRunning()) return;
    remaining_ -= dt;
    if (remaining_ <= 0) {
        remaining_ = 0;
        OnTimeOut.Raise();
    }
}

void ClockController::OnClear() {
    cleared_ = true;
    OnCleared.Raise();
}

}  // namespace game
