/*
 * Routes an eaten special prop to the SpecialPropController handler for its kind, and remembers
 * per kind whether the tutorial was shown. The six kinds from Clock to ReverseMushroom share one
 * handler, which is therefore also given the type.
 */
#include "game/level/prop_type_extensions.h"

#include "engine/io/prefs.h"
#include "game/gameplay/sprop_controller.h"

namespace game {

void PropTypeExtensions::InvokeSPropBehavior(PropType type, TriggerableProp* prop) {
    switch (type) {
        case PropType::Coin: SpecialPropController::OnCoinObjectEaten(prop); break;
        case PropType::CollectObject: SpecialPropController::OnWeeklyObjectEaten(prop); break;
        case PropType::Clock:
        case PropType::Energy:
        case PropType::SpeedBoost:
        case PropType::MagnifyingGlass:
        case PropType::BlindMushroom:
        case PropType::ReverseMushroom: SpecialPropController::OnTriggerPropBoosterBehavior(type, prop); break;
        case PropType::Bomb: SpecialPropController::OnBombEaten(prop); break;
        case PropType::Default:
        case PropType::SpecialObject: break;
    }
}

bool PropTypeExtensions::DidShowTutorial(PropType type) {
    // The key is built from ToString(type), so changing that text loses flags already stored. A
    // missing key reads as 0, not shown.
    return engine::Prefs::GetInt(ToString(type) + "_tutorial", 0) == 1;
}

void PropTypeExtensions::SetDidShowTutorial(PropType type) { engine::Prefs::SetInt(ToString(type) + "_tutorial", 1); }

}  // namespace game
