/*
 * Runs the speed boost by registering a factor on the hole under the prop kind and removing it
 * under the same key, with the particles following along.
 */
#include "game/gameplay/speed_boost_power_up.h"

#include "engine/tween/tweens.h"
#include "game/gameplay/player_behavior.h"
#include "game/gameplay/player_fx_component.h"

namespace game {

void SpeedBoostPowerUp::OnActivate() {
    if (!speedBoostFx) {
        if (auto* fx = HoleFx()) speedBoostFx = fx->GetPlayerParticleRef(_propType);
    }
    ParticleFx::Restart(speedBoostFx.get());
    SetHoleFactors(_propType, 1, 1, 1, speedIncreaseValue);
}

void SpeedBoostPowerUp::OnDeactivate() {
    ResetHoleFactors(_propType);
    if (!speedBoostFx) return;
    speedBoostFx->Stop(false);
    // The delayed call holds its own reference to the particles instead of the power-up, and tests
    // it again because they may be gone after 0.75 seconds.
    engine::Ref<ParticleSystem> fx = speedBoostFx;
    engine::Tweens::DelayedCall(kFadeOut, [fx] {
        if (fx) ParticleFx::StopWithChildren(fx.get(), true);
    });
}

void SpeedBoostPowerUp::PauseEffect() {
    ParticleFx::PauseIfPlaying(speedBoostFx.get());
    PauseSound(soundFx.get());
}

void SpeedBoostPowerUp::ResumeEffect() {
    ParticleFx::PlayIfPaused(speedBoostFx.get());
    ResumeSound(soundFx.get());
}

void SpeedBoostPowerUp::ClearEffect() {
    if (speedBoostFx) speedBoostFx->Stop();
}

}  // namespace game
