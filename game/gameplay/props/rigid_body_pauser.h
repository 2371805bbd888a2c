#pragma once
// Holds one rigid body and freezes it in place for a pause, giving its motion back on resume.
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"

namespace game {

class RigidBodyPauser {
  public:
    explicit RigidBodyPauser(engine::Rigidbody* body) : body_(body) {}

    // Saves the velocities and makes the body kinematic.
    void PauseRig();
    // Restores the saved velocities and makes the body dynamic again.
    void ResumeRig();
    // Makes the body dynamic.
    void Reset();

    engine::Rigidbody* body() const { return body_.get(); }
    engine::Vector3 savedVelocity() const { return velocity_; }
    engine::Vector3 savedAngularVelocity() const { return angularVelocity_; }

  private:
    engine::Ref<engine::Rigidbody> body_;
    engine::Vector3 velocity_;
    engine::Vector3 angularVelocity_;
};

}  // namespace game
