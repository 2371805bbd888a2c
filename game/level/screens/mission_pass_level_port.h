#pragma once
// What the win screen asks of the mission pass: the running season's `levelRequired` (compared with the won
// level's display number). Start-up fills it; unfilled, no season runs and a won level adds nothing.
#include <optional>

#include "game/core/ports/port.h"

namespace game {

class MissionPassLevelPort : public Port<MissionPassLevelPort> {
  public:
    virtual std::optional<int> LevelRequired() { return std::nullopt; }
};

}  // namespace game
