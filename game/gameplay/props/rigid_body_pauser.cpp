/*
 * Reads a body's velocities before turning it kinematic and writes them back after it is dynamic
 * again; without a body each step does nothing.
 */
#include "game/gameplay/props/rigid_body_pauser.h"

namespace game {

void RigidBodyPauser::PauseRig() {
    if (!body_) return;
    velocity_ = body_->velocity();
    angularVelocity_ = body_->angularVelocity();
    body_->SetIsKinematic(true);
}

void RigidBodyPauser::ResumeRig() {
    if (!body_) return;
    body_->SetIsKinematic(false);
    body_->SetVelocity(velocity_);
    body_->SetAngularVelocity(angularVelocity_);
}

void RigidBodyPauser::Reset() {
    if (body_) body_->SetIsKinematic(false);
}

}  // namespace game
