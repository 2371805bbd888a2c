#pragma once
// How a goal card behaves while it counts down. Stored as numbers.
#include <string>

namespace game {

enum class GoalCardMechanicType {
    None = 0,
    Hidden = 1,
    Bonus = 2,
};

// The member's name; the number as text for a value without a name.
std::string ToString(GoalCardMechanicType type);

}  // namespace game
