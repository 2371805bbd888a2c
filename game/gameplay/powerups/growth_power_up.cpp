/*
 * Enlarges the hole by registering a range and a camera factor under the booster's key. The end
 * removes them under that same key, so boosterType must not change while the effect runs.
 */
#include "game/gameplay/powerups/growth_power_up.h"

#include "engine/core/log.h"
#include "engine/text/format.h"
#include "game/audio/audio_system.h"
#include "game/gameplay/hole/player_behavior.h"

namespace game {

void GrowthPowerUp::OnActivate() {
    SetHoleFactors(boosterType, {.rangeFactor = multiplier, .cameraFactor = cameraOffsetMultiplier});
    AudioSystem::PlaySFX("Hole_GrowthUp", 1);
    // Logged after the factors are set, because the message reports the resulting radius.
    engine::Log::Info(
        engine::Format("[HoleSizePowerUp] Activated. Effective radius is now {0}", PlayerBehavior::EffectiveRadius()));
}

void GrowthPowerUp::OnDeactivate() {
    ResetHoleFactors(boosterType);
    engine::Log::Info(engine::Format("[HoleSizePowerUp] Deactivated. Effective radius is back to {0}",
                                     PlayerBehavior::EffectiveRadius()));
}

}  // namespace game
