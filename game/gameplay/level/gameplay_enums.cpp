/*
 * Turns five gameplay enums into text, with one ToString overload per type. Each overload picks
 * the name in a switch and gives the decimal number for a value that matches no member, so no
 * input is refused or answered with an empty string. The overloads share no state; the argument's
 * type selects the one that runs.
 */
#include "game/data/level_difficulty.h"
#include "game/gameplay/ground/map_theme.h"
#include "game/gameplay/ground/tile_type.h"
#include "game/gameplay/level/game_mode_type.h"
#include "game/gameplay/level/goal_card_mechanic_type.h"

namespace game {

// The switch has no default label, so a compiler with enum warnings on can point out a member
// added without a name.
std::string ToString(GameModeType type) {
    switch (type) {
        case GameModeType::Normal:
            return "Normal";
        case GameModeType::Bonus:
            return "Bonus";
        case GameModeType::Ice:
            return "Ice";
        case GameModeType::Water:
            return "Water";
        case GameModeType::Desert:
            return "Desert";
        case GameModeType::Mart:
            return "Mart";
        case GameModeType::Mart2:
            return "Mart2";
        case GameModeType::Mart3:
            return "Mart3";
        case GameModeType::Mart4:
            return "Mart4";
        case GameModeType::Box:
            return "Box";
        case GameModeType::Vegetables:
            return "Vegetables";
        case GameModeType::Sea:
            return "Sea";
        case GameModeType::FastFood:
            return "FastFood";
        case GameModeType::Toy:
            return "Toy";
        case GameModeType::MeatAndSeaFood:
            return "MeatAndSeaFood";
        case GameModeType::Stationaries:
            return "Stationaries";
        case GameModeType::Cosmetics:
            return "Cosmetics";
    }
    // A stored 10, which has no member, comes out as "10".
    return std::to_string(static_cast<int>(type));
}

// These are theme names, not mode names: the normal mode prints as Normal, while its theme prints
// as Grass.
std::string ToString(MapTheme theme) {
    switch (theme) {
        case MapTheme::Grass:
            return "Grass";
        case MapTheme::Bonus:
            return "Bonus";
        case MapTheme::Ice:
            return "Ice";
        case MapTheme::Water:
            return "Water";
        case MapTheme::Desert:
            return "Desert";
        case MapTheme::Mart:
            return "Mart";
        case MapTheme::Mart2:
            return "Mart2";
        case MapTheme::Mart3:
            return "Mart3";
        case MapTheme::Mart4:
            return "Mart4";
        case MapTheme::Box:
            return "Box";
        case MapTheme::Vegetables:
            return "Vegetables";
        case MapTheme::Sea:
            return "Sea";
        case MapTheme::FastFood:
            return "FastFood";
        case MapTheme::Toy:
            return "Toy";
        case MapTheme::MeatAndSeaFood:
            return "MeatAndSeaFood";
        case MapTheme::Stationaries:
            return "Stationaries";
        case MapTheme::Cosmetics:
            return "Cosmetics";
    }
    // The cast is needed because an enum class does not convert to a number by itself.
    return std::to_string(static_cast<int>(theme));
}

// Normal and Bonus are also names of game modes, so the text alone does not tell which enum it
// came from.
std::string ToString(LevelDifficulty difficulty) {
    switch (difficulty) {
        case LevelDifficulty::Normal:
            return "Normal";
        case LevelDifficulty::Hard:
            return "Hard";
        case LevelDifficulty::Super:
            return "Super";
        case LevelDifficulty::Bonus:
            return "Bonus";
    }
    return std::to_string(static_cast<int>(difficulty));
}

// None is a real member with its own text, so a card without a mechanic prints as "None" and not
// as "0".
std::string ToString(GoalCardMechanicType type) {
    switch (type) {
        case GoalCardMechanicType::None:
            return "None";
        case GoalCardMechanicType::Hidden:
            return "Hidden";
        case GoalCardMechanicType::Bonus:
            return "Bonus";
    }
    // The value 3, one past Bonus, gives "3".
    return std::to_string(static_cast<int>(type));
}

// MapTheme also has a Grass and a Sea. A plain int fits none of these overloads and must be cast
// to the wanted enum first.
std::string ToString(TileType type) {
    switch (type) {
        case TileType::None:
            return "None";
        case TileType::Grass:
            return "Grass";
        case TileType::Sea:
            return "Sea";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace game
