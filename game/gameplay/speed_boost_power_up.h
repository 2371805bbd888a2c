#pragma once
// Speed boost: registers a speed addition on the hole and shows its particles and the booster look while it runs.
#include "engine/core/game_object.h"
#include "game/gameplay/particle_fx.h"
#include "game/gameplay/power_up_base.h"

namespace game {

class SpeedBoostPowerUp : public PowerUpBase {
  public:
    PropType _propType = PropType::SpeedBoost;
    float speedIncreaseValue = 2;             // speed addition
    engine::Ref<engine::GameObject> soundFx;  // authored sound object, if any
    engine::Ref<ParticleSystem> speedBoostFx;

    // Seconds between the end of emission and the particles' clear at the end.
    static constexpr float kFadeOut = 0.75f;

  protected:
    void OnActivate() override;
    void PowerUpEffect() override {}
    void OnDeactivate() override;
    void PauseEffect() override;
    void ResumeEffect() override;
    void ClearEffect() override;
};

}  // namespace game
