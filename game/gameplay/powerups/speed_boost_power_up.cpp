/*
 * Adds speed to the hole while the effect runs, then stops its particles in two steps: emission
 * first, the remaining particles after a delay.
 */
#include "game/gameplay/powerups/speed_boost_power_up.h"

#include "engine/tween/tweens.h"
#include "game/gameplay/hole/player_behavior.h"

namespace game {

void SpeedBoostPowerUp::OnActivate() {
    ParticleFx::Restart(TakeHoleParticles());
    SetHoleFactors(_propType, {.speedAddition = speedIncreaseValue});
}

void SpeedBoostPowerUp::OnDeactivate() {
    ResetHoleFactors(_propType);
    if (!speedBoostFx) return;
    speedBoostFx->Stop(false);
    engine::Ref<ParticleSystem> fx = speedBoostFx;
    // Holding a reference lets the delayed call skip particles destroyed in the meantime.
    engine::Tweens::DelayedCall(kFadeOut, [fx] {
        if (fx) ParticleFx::StopWithChildren(fx.get(), true);
    });
}

void SpeedBoostPowerUp::ClearEffect() {
    if (speedBoostFx) speedBoostFx->Stop();
}

}  // namespace game
