#pragma once
// What the level flow's screens ask of the meta features above them (start-up fills it). Unfilled, none of them
// runs: no live event hears of a failed level, no home or weekly challenge is told a level starts. (The
// tournament's questions have a port of their own: game/level/screens/tournament_level_port.h.)
#include "game/core/ports/port.h"

namespace game {

class LevelMetaPort : public Port<LevelMetaPort> {
  public:
    // The live events hear that a level was failed.
    virtual void OnLevelFail() {}
    // A level is about to start from the pre-level popup: the home and the weekly challenge step aside.
    virtual void OnPlayInGame() {}
    virtual void OnWeeklyLeavesHome() {}
};

}  // namespace game
