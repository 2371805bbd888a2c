#pragma once
// `SpecialPropController`: what a special prop does when the hole swallows it (coins, weekly objects, mini
// boosters, pick-ups, hazards, bombs). Stateless; reached through `PropTypeExtensions::InvokeSPropBehavior`.
//
// Contract:
// - A coin pays only while the player may steer (`LevelController::IsGamePlayActive`); a weekly object always counts.
// - A bomb does nothing while the hole is immune or shielded or the level is complete; otherwise steering stops at
//   once and, 1.5 s of real time later (whatever the game's time scale), the level flow's bomb step runs.
#include "game/gameplay/props/prop_type.h"

namespace game {

class TriggerableProp;

class SpecialPropController {
  public:
    // Real seconds between a bomb going off and the out-of-box step.
    static constexpr float kBombDelay = 1.5f;

    static void OnCoinObjectEaten(TriggerableProp* prop);
    static void OnWeeklyObjectEaten(TriggerableProp* prop);
    static void OnBombEaten(TriggerableProp* prop);
    static void OnTriggerPropBoosterBehavior(PropType propType, TriggerableProp* propData);
};

}  // namespace game
