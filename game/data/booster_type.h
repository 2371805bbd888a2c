#pragma once
// Kinds of boosters (in-level and pre-level). The numbers are stored in assets.
#include <string>

namespace game {

enum class BoosterType {
    None = 100,
    Growth = 101,
    Magnet = 102,
    Compass = 103,
    Freeze = 104,
    ExtraTime = 105,
    Energy = 106,
    Shield = 107,
};

// The member's name ("Freeze"); the number as text for a value without a name.
inline std::string ToString(BoosterType type) {
    switch (type) {
        case BoosterType::None:
            return "None";
        case BoosterType::Growth:
            return "Growth";
        case BoosterType::Magnet:
            return "Magnet";
        case BoosterType::Compass:
            return "Compass";
        case BoosterType::Freeze:
            return "Freeze";
        case BoosterType::ExtraTime:
            return "ExtraTime";
        case BoosterType::Energy:
            return "Energy";
        case BoosterType::Shield:
            return "Shield";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace game
