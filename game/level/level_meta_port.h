#pragma once
// What the level flow's screens ask of the meta features above them (start-up fills it). Unfilled, none of them
// runs: no live event hears of a failed level, no home or weekly challenge is told a level starts, no win streak
// runs and no piggy banner shows. (The tournament's questions have a port of their own:
// game/level/screens/tournament_level_port.h.)
#include <optional>
#include <string>

#include "game/core/ports/port.h"

namespace game {

class GamePopup;

class LevelMetaPort : public Port<LevelMetaPort> {
  public:
    // The live events hear that a level was failed.
    virtual void OnLevelFail() {}
    // A level is about to start from the pre-level popup: the home and the weekly challenge step aside.
    virtual void OnPlayInGame() {}
    virtual void OnWeeklyLeavesHome() {}
    // The win streak's state, when it runs.
    struct WinStreakState {
        bool reachedFinalCheckPoint = false;
        bool hasProgress = false;
    };
    virtual std::optional<WinStreakState> WinStreak() { return std::nullopt; }
    // Places the piggy bank's banner in a continue popup (`source`: "time_up", "obstacle").
    virtual void ShowPiggyBannerIn(GamePopup* popup, const std::string& source) {
        (void)popup;
        (void)source;
    }
};

}  // namespace game
