#pragma once
// The boosters' tutorial marks and their names in analytics.
#include <string>

#include "game/data/booster_type.h"

namespace game {

class BoosterTypeExtensions {
  public:
    // "<Type>_tutorial" for the seven boosters; "" for `None` and any other value.
    static std::string GetTutorialKey(BoosterType type);
    static bool DidShowTutorial(BoosterType type);
    static void SetDidShowTutorial(BoosterType type);
    static void ClearShowTutorial(BoosterType type);
    // "growth", "magnet", "compass", "freeze", "clock", "battery", "shield"; "" otherwise.
    static std::string GetString(BoosterType type);
};

}  // namespace game
