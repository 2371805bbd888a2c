#pragma once
// How hard a level is; hard and super levels get scaled clocks and random bombs. Stored as numbers.
#include <string>

namespace game {

enum class LevelDifficulty {
    Normal = 0,
    Hard = 1,
    Super = 2,
    Bonus = 3,
};

// The member's name; the number as text for a value without a name.
std::string ToString(LevelDifficulty difficulty);

}  // namespace game
