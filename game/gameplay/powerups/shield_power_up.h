#pragma once
// Shield: a bubble around the hole that makes bombs harmless and pushes nearby bombs away while it runs.
//
// Contract:
// - Each running frame every bomb (a `TriggerableProp` of kind Bomb whose object is tagged "Bomb", with a body)
//   whose collider lies within 4 units of the hole (whatever its size) gets an instant velocity change of
//   unit(bomb - hole) x `pushForce` x the physics step; a bomb at the very centre gets none.
// - `pushForce` is 100 at start-up and 35 once any magnet has ended (`ResetPushForce`), until the program restarts.
// - The bubble grows to scale 152 then settles at 140 (0.3 s each) and then ripples ("_VertexFrequency" 2); at the
//   end it shrinks to 0 in 0.3 s, hides, and its sound object is paused and destroyed.
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/data/booster_type.h"
#include "game/gameplay/fx/particle_fx.h"
#include "game/gameplay/powerups/power_up_base.h"

namespace game {

class PropBehavior;

class ShieldPowerUp : public PowerUpBase {
  public:
    BoosterType boosterType = BoosterType::Shield;
    engine::Ref<engine::Transform> playerTransform;  // the hole, taken when it starts
    engine::Ref<engine::GameObject> soundFx;         // the running shield sound
    engine::Ref<ParticleSystem> shieldFx;            // from the hole's effects on first use
    static float pushForce;                          // speed change per second of physics given to a bomb
    engine::Sequence seqShowShield;
    engine::Sequence seqHideShield;

    // Radius of the bomb push, world units.
    static constexpr float kPushRadius = 4;

    static void SetPushForce(float force) { pushForce = force; }
    // The push force after a magnet: 35.
    static void ResetPushForce() { pushForce = 35; }
    // Whether a prop is a bomb.
    static bool isHazardObject(const PropBehavior* prop);

    void Start() override;

  protected:
    void OnActivate() override;
    void PowerUpEffect() override { PushAwayBombs(); }
    void OnDeactivate() override;
    void PauseEffect() override;
    void ResumeEffect() override;
    void ClearEffect() override;

  private:
    void PushAwayBombs();
};

}  // namespace game
