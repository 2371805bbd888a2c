/*
 * Maps booster values to two separate sets of strings: the keys under which tutorial marks are
 * kept, and the analytics names. The three mark methods share GetTutorialKey, so reading, setting
 * and clearing address the same mark.
 */
#include "game/data/booster_type_extensions.h"

#include "game/data/tutorial_marks.h"

namespace game {
namespace {
// Relies on the boosters being numbered without gaps from 101 to 107; a booster numbered outside
// that range would get an empty tutorial key.
bool IsBooster(BoosterType type) {
    int v = static_cast<int>(type);
    return v >= static_cast<int>(BoosterType::Growth) && v <= static_cast<int>(BoosterType::Shield);
}
}  // namespace

std::string BoosterTypeExtensions::GetTutorialKey(BoosterType type) {
    return IsBooster(type) ? ToString(type) + "_tutorial" : std::string();
}

bool BoosterTypeExtensions::DidShowTutorial(BoosterType type) { return IsTutorialMarked(GetTutorialKey(type)); }
void BoosterTypeExtensions::SetDidShowTutorial(BoosterType type) { SetTutorialMark(GetTutorialKey(type), 1); }
void BoosterTypeExtensions::ClearShowTutorial(BoosterType type) { SetTutorialMark(GetTutorialKey(type), 0); }

// ExtraTime gives "clock" and Energy "battery", so ToString cannot stand in for this.
std::string BoosterTypeExtensions::GetString(BoosterType type) {
    switch (type) {
        case BoosterType::Growth:
            return "growth";
        case BoosterType::Magnet:
            return "magnet";
        case BoosterType::Compass:
            return "compass";
        case BoosterType::Freeze:
            return "freeze";
        case BoosterType::ExtraTime:
            return "clock";
        case BoosterType::Energy:
            return "battery";
        case BoosterType::Shield:
            return "shield";
        default:
            return {};
    }
}

}  // namespace game
