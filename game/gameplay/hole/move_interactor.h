#pragma once
// Developer steering of a rigid body from the keyboard axes "Horizontal" and "Vertical", relative to the main
// camera: the direction is read each frame and applied at each physics step as a relative torque and a velocity.
#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

namespace game {

class MoveInteractor : public engine::Cloneable<MoveInteractor> {
  public:
    engine::Vector3 moveDirection;      // flattened camera-relative direction of this frame
    float horizontal = 0;               // last "Horizontal" axis value
    float vertical = 0;                 // last "Vertical" axis value
    engine::Ref<engine::Rigidbody> rb;  // the body it drives, taken when it starts
    float moveSpeed = 5;                // speed set on the body, world units per second

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

}  // namespace game
