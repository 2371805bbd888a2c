#pragma once
// What the world and the screens below the level flow ask of it (game/level fills it at start-up). Unfilled, no
// level flow runs: speeds are normal.
#include "game/core/ports/port.h"

namespace game {

class LevelFlowPort : public Port<LevelFlowPort> {
  public:
    // The divisor of the home screen's reward animations (1 when no level flow runs).
    virtual float RewardAnimationSpeed() { return 1.0f; }
};

}  // namespace game
