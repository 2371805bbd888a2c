/*
 * Writes one flag in the hole's shared state, so it needs no per-frame work.
 */
#include "game/gameplay/powerups/immune_power_up.h"

#include "game/gameplay/hole/player_behavior.h"

namespace game {

void ImmunePowerUp::OnActivate() { PlayerBehavior::State().isImmune = true; }

void ImmunePowerUp::OnDeactivate() { PlayerBehavior::State().isImmune = false; }

}  // namespace game
