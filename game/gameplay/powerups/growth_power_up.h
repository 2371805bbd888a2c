#pragma once
// Growth: the hole is one and a half times as large (and the camera as far) while it runs.
#include "game/data/booster_type.h"
#include "game/gameplay/powerups/power_up_base.h"

namespace game {

class GrowthPowerUp : public PowerUpBase {
  public:
    BoosterType boosterType = BoosterType::Growth;
    float multiplier = 1.5f;              // range factor
    float cameraOffsetMultiplier = 1.5f;  // camera factor

  protected:
    void OnActivate() override;
    void PowerUpEffect() override {}
    void OnDeactivate() override;
};

}  // namespace game
