#pragma once
// Game modes a level can name. The numbers are stored in level data; there is no member 10.
#include <string>

namespace game {

enum class GameModeType {
    Normal = 0,
    Bonus = 1,
    Ice = 2,
    Water = 3,
    Desert = 4,
    Mart = 5,
    Mart2 = 6,
    Mart3 = 7,
    Mart4 = 8,
    Box = 9,
    Vegetables = 11,
    Sea = 12,
    FastFood = 13,
    Toy = 14,
    MeatAndSeaFood = 15,
    Stationaries = 16,
    Cosmetics = 17,
};

// The member's name; the number as text for a value without a name.
std::string ToString(GameModeType type);

}  // namespace game
