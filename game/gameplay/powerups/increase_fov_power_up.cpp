/*
 * Registers a camera factor under the prop type's key. ClearEffect leaves that factor alone,
 * because removing it is the job of OnDeactivate.
 */
#include "game/gameplay/powerups/increase_fov_power_up.h"

#include "game/gameplay/hole/player_behavior.h"

namespace game {

void IncreaseFOVPowerUp::OnActivate() {
    ParticleFx::Restart(TakeHoleParticles());
    SetHoleFactors(_propType, {.cameraFactor = FOVMultiplier});
}

void IncreaseFOVPowerUp::OnDeactivate() { ResetHoleFactors(_propType); }

void IncreaseFOVPowerUp::ClearEffect() {
    if (magnifyingGlassFx) magnifyingGlassFx->Stop();
    DestroySound();
}

}  // namespace game
