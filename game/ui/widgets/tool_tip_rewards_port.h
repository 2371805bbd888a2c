#pragma once
// What the tooltip asks of the meta features to name and draw rewards (start-up fills it). Unfilled, no weekly
// challenge runs and no reward type list is loaded: names stay as given and no icon is found.
#include <optional>
#include <string>

#include "engine/ui/sprite.h"
#include "game/core/ports/port.h"

namespace game {

class ToolTipRewardsPort : public Port<ToolTipRewardsPort> {
  public:
    // The weekly challenge's object index; none when it does not run (or, with `inChallengeOnly`, when the player
    // is not in it).
    virtual std::optional<int> WeeklyObjectIndex(bool inChallengeOnly) {
        (void)inChallengeOnly;
        return std::nullopt;
    }
    // A reward's icon from the live events' reward type list.
    virtual engine::SpritePtr RewardIcon(const std::string& abbreviation) {
        (void)abbreviation;
        return nullptr;
    }
};

}  // namespace game
