#pragma once
// Map themes that dress a level's ground. The numbers are stored in theme data; there is no member 0. Each game
// mode names its theme itself (never by arithmetic on the mode's number).
#include <string>

namespace game {

enum class MapTheme {
    Grass = 1,
    Bonus = 2,
    Ice = 3,
    Water = 4,
    Desert = 5,
    Mart = 6,
    Mart2 = 7,
    Mart3 = 8,
    Mart4 = 9,
    Box = 10,
    Vegetables = 11,
    Sea = 12,
    FastFood = 13,
    Toy = 14,
    MeatAndSeaFood = 15,
    Stationaries = 16,
    Cosmetics = 17,
};

// The member's name; the number as text for a value without a name.
std::string ToString(MapTheme theme);

}  // namespace game
