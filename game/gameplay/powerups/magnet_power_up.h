#pragma once
// Magnet: pulls the props near the hole toward it and shrinks them while it runs.
//
// Contract (each running frame):
// - Props with a collider inside the sphere of radius EffectiveRadius x `magnetRadiusMultiply` around the hole
//   (props layer) are shrunk once (`ShrinkForMagnet`). A sleeping prop is woken and pulled from the next frame on.
//   An awake prop farther (on the ground plane) than the stage radius is pulled toward the hole with an
//   acceleration of `attractionSpeed` (once per collider inside the sphere); a nearer one has its velocity damped
//   toward zero by clamp01(dt x 0.25); one within 0.1 is left alone. With `notSuckingBoom`, bombs are ignored.
// - A shrunk prop that has left the sphere gets its scale back on the next frame.
// - Ending restores every shrunk prop that is not eaten, resets the shield's push force and switches the magnet
//   trigger off. Decided: the sound stops 0.8 s (real time) after the end, and it is the sound of the magnet that
//   ended (taken at the end), so a magnet started again within those 0.8 s keeps its own sound.
// - Resuming after a pause starts the sound anew. Decided: the paused sound object is destroyed first, so pauses
//   leave no sound objects behind.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physic_material.h"
#include "game/data/booster_type.h"
#include "game/gameplay/fx/particle_fx.h"
#include "game/gameplay/powerups/power_up_base.h"

namespace game {

class PropBehavior;

class MagnetPowerUp : public PowerUpBase {
  public:
    BoosterType _boosterType = BoosterType::Magnet;
    float magnetRadiusMultiply = 2;  // sphere radius in effective radii
    float attractionSpeed = 5;       // pull acceleration
    float shrinkSize = 0.5f;         // scale of a shrunk prop
    engine::PhysicMaterialPtr lowFrictionMaterial;
    engine::Ref<engine::Transform> playerTransform;  // its own transform on the hole, taken when it starts
    engine::Ref<engine::GameObject> soundFx;
    engine::Ref<ParticleSystem> magnetFx;
    std::vector<engine::Ref<PropBehavior>> shrunkProps;
    bool notSuckingBoom = false;  // bombs are left alone

    // Delay of the sound's end after the magnet ends, real seconds.
    static constexpr float kSoundStopDelay = 0.8f;

    void Start() override;
    // Whether a prop is in `shrunkProps`.
    bool IsShrunk(const PropBehavior* prop) const;

  protected:
    void OnActivate() override;
    void PowerUpEffect() override;
    void OnDeactivate() override;
    void PauseEffect() override;
    void ResumeEffect() override;
    void ClearEffect() override;

  private:
    engine::Vector3 Centre() const;
};

}  // namespace game
