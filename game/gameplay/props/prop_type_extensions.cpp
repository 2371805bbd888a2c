/*
 * Maps a prop kind to its reaction, tutorial mark, level condition and name. Eaten props are
 * forwarded to `SpecialPropController`, which does the actual work. The tutorial methods all go
 * through `GetTutorialKey`, and both level checks take their threshold from `GetLevelRequired`.
 */
#include "game/gameplay/props/prop_type_extensions.h"

#include "engine/io/prefs.h"
#include "game/data/game_data.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/props/sprop_controller.h"

namespace game {

void PropTypeExtensions::InvokeSPropBehavior(PropType type, TriggerableProp* prop) {
    // There is no default branch, so a number without an enumerator passes through without any
    // reaction.
    switch (type) {
        case PropType::Coin:
            SpecialPropController::OnCoinObjectEaten(prop);
            break;
        case PropType::CollectObject:
            SpecialPropController::OnWeeklyObjectEaten(prop);
            break;
        case PropType::Clock:
        case PropType::Energy:
        case PropType::SpeedBoost:
        case PropType::MagnifyingGlass:
        case PropType::BlindMushroom:
        case PropType::ReverseMushroom:
            SpecialPropController::OnTriggerPropBoosterBehavior(type, prop);
            break;
        case PropType::Bomb:
            SpecialPropController::OnBombEaten(prop);
            break;
        case PropType::Default:
        case PropType::SpecialObject:
            break;
    }
}

std::string PropTypeExtensions::GetTutorialKey(PropType type) {
    switch (type) {
        case PropType::Coin:
        case PropType::Clock:
        case PropType::Energy:
        case PropType::Bomb:
            // The key is built from the enumerator's text, so changing that text in `ToString`
            // would orphan marks already stored.
            return ToString(type) + "_tutorial";
        default:
            return {};
    }
}

bool PropTypeExtensions::DidShowTutorial(PropType type) { return IsTutorialMarked(GetTutorialKey(type)); }
void PropTypeExtensions::SetDidShowTutorial(PropType type) { SetTutorialMark(GetTutorialKey(type), 1); }
void PropTypeExtensions::ClearShowTutorial(PropType type) { SetTutorialMark(GetTutorialKey(type), 0); }

int PropTypeExtensions::GetLevelRequired(PropType type) {
    if (type != PropType::Bomb) return -1;
    LevelDatabase* db = LevelController::Database();
    // -1 also stands for a missing database, not just for kinds without a requirement.
    return db ? db->GetFirstLevelBomb() : -1;
}

bool PropTypeExtensions::MeetLevelRequired(PropType type) {
    if (type != PropType::Bomb) return false;
    int required = GetLevelRequired(PropType::Bomb);
    // Without the first test, -1 would count as reached at any level from -1 up. With a first bomb
    // level of 12, level 11 fails while 12 and later pass.
    return required >= 0 && GameData::GetCurrentDisplayLevel() >= required;
}

bool PropTypeExtensions::IsOnLevelTutorialBoomLevel(PropType) {
    // Equality, not a threshold: with a first bomb level of 12, level 13 is already false here.
    return GameData::GetCurrentDisplayLevel() == GetLevelRequired(PropType::Bomb);
}

std::string PropTypeExtensions::GetString(PropType type) {
    switch (type) {
        case PropType::Clock:
            return "PropExtraTime";
        case PropType::Energy:
            return "PropEnergy";
        case PropType::Bomb:
            return "PropBomb";
        default:
            return {};
    }
}

}  // namespace game
