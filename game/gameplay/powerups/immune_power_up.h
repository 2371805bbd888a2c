#pragma once
// Immune: raises the hole's immunity flag while it runs (nothing in the game activates it).
#include "game/gameplay/powerups/power_up_base.h"

namespace game {

class ImmunePowerUp : public PowerUpBase {
  protected:
    void OnActivate() override;
    void PowerUpEffect() override {}
    void OnDeactivate() override;
};

}  // namespace game
