#pragma once
// What the level screens read of the tournament and ask of it: the win popup's auto-join decision and the loss
// popups' multiplier warning. Start-up fills it with the tournament's answer; unfilled, it says "no tournament" (and
// logs once).
#include <optional>

#include "game/core/ports/port.h"

namespace engine {
class Transform;
}

namespace game {

class TournamentLevelPort : public Port<TournamentLevelPort> {
  public:
    // The chosen season's unlock level; none while no season is chosen.
    virtual std::optional<int> LevelUnlock() { return std::nullopt; }
    virtual bool IsHasJoinRace() { return false; }
    // The current win-streak step (0 when none).
    virtual int GetWinStreakIndex() { return 0; }
    // Fills and shows the multiplier strip under `panel`; false when nothing shows.
    virtual bool ShowMultiplierLost(engine::Transform* /*panel*/) { return false; }
};

}  // namespace game
