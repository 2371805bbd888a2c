#pragma once
// `PropTypeExtensions`: the special props' dispatch by kind and their tutorial flags.
#include "game/gameplay/prop_type.h"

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
};

}  // namespace game
