#pragma once
#include <string>
// `PropTypeExtensions`: the special props' dispatch by kind and their tutorial flags.
#include "game/data/tutorial_marks.h"
#include "game/gameplay/props/prop_type.h"

namespace game {

class TriggerableProp;

class PropTypeExtensions {
  public:
    // Runs the special-prop reaction of `type` for an eaten prop (none for `Default` and `SpecialObject`).
    static void InvokeSPropBehavior(PropType type, TriggerableProp* prop);
    // The preference "<Type>_tutorial" holds 1.
    static bool DidShowTutorial(PropType type);
    // Stores "<Type>_tutorial" = 1.
    static void SetDidShowTutorial(PropType type);
    static void ClearShowTutorial(PropType type);
    // "<Type>_tutorial" for Coin, Clock, Energy and Bomb; "" for the others.
    static std::string GetTutorialKey(PropType type);
    // Bomb: the first level of the level database that holds bombs; -1 for the others.
    static int GetLevelRequired(PropType type);
    // Bomb: the display level reached its first bomb level; false for the others.
    static bool MeetLevelRequired(PropType type);
    // The display level is the first bomb level (whatever kind is passed).
    static bool IsOnLevelTutorialBoomLevel(PropType type);
    // "PropExtraTime", "PropEnergy", "PropBomb"; "" for the others.
    static std::string GetString(PropType type);
};

}  // namespace game
