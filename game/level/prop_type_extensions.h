#pragma once
// `PropTypeExtensions`: the special props' dispatch by kind (the level flow fills in the reactions).
#include "game/gameplay/prop_type.h"

namespace game {

class TriggerableProp;

class PropTypeExtensions {
public:
    // Runs the special-prop reaction of `type` for an eaten prop.
    static void InvokeSPropBehavior(PropType /*type*/, TriggerableProp* /*prop*/) {}
};

}  // namespace game
