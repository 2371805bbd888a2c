#pragma once
// Kinds of props; every kind other than `Default` belongs to a special prop. The numbers are stored in assets.
#include <string>

namespace game {

enum class PropType {
    Default = 0,
    Coin = 1,
    CollectObject = 2,
    SpecialObject = 3,
    Clock = 20,
    Energy = 21,
    SpeedBoost = 22,
    MagnifyingGlass = 23,
    Bomb = 666,
    BlindMushroom = 667,
    ReverseMushroom = 668,
};

// The member's name ("Bomb"); the number as text for a value without a name.
inline std::string ToString(PropType type) {
    switch (type) {
        case PropType::Default:
            return "Default";
        case PropType::Coin:
            return "Coin";
        case PropType::CollectObject:
            return "CollectObject";
        case PropType::SpecialObject:
            return "SpecialObject";
        case PropType::Clock:
            return "Clock";
        case PropType::Energy:
            return "Energy";
        case PropType::SpeedBoost:
            return "SpeedBoost";
        case PropType::MagnifyingGlass:
            return "MagnifyingGlass";
        case PropType::Bomb:
            return "Bomb";
        case PropType::BlindMushroom:
            return "BlindMushroom";
        case PropType::ReverseMushroom:
            return "ReverseMushroom";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace game
