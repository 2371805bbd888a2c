#pragma once
// What the win screen asks of the mission pass: the running season's `levelRequired` (compared with the won
// level's display number). Start-up fills it; unfilled, no season runs and a won level adds nothing. The continue
// screen shows the pass's banner in `parent` on entry and hides it on exit (unfilled: no banner).
#include <optional>

namespace engine {
class Transform;
}

#include "game/core/ports/port.h"

namespace game {

class MissionPassLevelPort : public Port<MissionPassLevelPort> {
  public:
    virtual std::optional<int> LevelRequired() { return std::nullopt; }
    virtual void ShowContinueBanner(engine::Transform* /*parent*/) {}
    virtual void HideContinueBanner() {}
};

}  // namespace game
