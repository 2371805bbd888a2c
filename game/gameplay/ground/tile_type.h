#pragma once
// The kind of a ground-tile corner: land or sea. Stored as numbers in the tile rules.
#include <string>

namespace game {

enum class TileType {
    None = 0,
    Grass = 1,
    Sea = 2,
};

// The member's name; the number as text for a value without a name.
std::string ToString(TileType type);

}  // namespace game
