/*
 * Holds the static `PlayerBehavior::IsImmune` flag true between activation and deactivation.
 */
#include "game/gameplay/immune_power_up.h"

#include "game/gameplay/player_behavior.h"

namespace game {

void ImmunePowerUp::OnActivate() { PlayerBehavior::IsImmune = true; }

void ImmunePowerUp::OnDeactivate() { PlayerBehavior::IsImmune = false; }

}  // namespace game
