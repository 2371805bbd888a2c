/*
 * Holds a body's settings and motion and passes them on to its Bullet object, rb_, whenever there
 * is one. Without it, velocities and the sleep state live in plain fields; with it, the getters
 * read Bullet instead. Calls that change the motion or the setup end in QueueSync, which wakes a
 * waiting component and queues the body for the world's next sync. OnEnable registers the body
 * with the world, and OnDisable saves its motion before unregistering it.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

Rigidbody::Rigidbody() = default;

// Reads velocity and sleep through the getters because the live values may be in Bullet. The
// Bullet objects, registry index and pending moves are left at their defaults, so the copy starts
// unregistered with a dirty shape.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Cloneable(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      constraints_(o.constraints_),
      maxLinearVelocity_(o.maxLinearVelocity_),
      ccd_(o.ccd_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()),
      sleepPending_(o.IsSleeping()) {}

Rigidbody::~Rigidbody() {
    if (registryIndex_ >= 0)
        if (auto* w = detail::PhysicsWorld::Existing()) w->Unregister(this);
}

void Rigidbody::OnEnable() { detail::PhysicsWorld::I().Register(this); }

void Rigidbody::OnDisable() {
    if (rb_) {
        velocity_ = FromBt(rb_->getLinearVelocity());
        angularVelocity_ = FromBt(rb_->getAngularVelocity());
    }
    if (auto* w = detail::PhysicsWorld::Existing()) w->Unregister(this);
}

void Rigidbody::RemoveFromWorld() {
    if (auto* w = detail::PhysicsWorld::Existing()) w->RemoveBody(this);
    QueueSync();
}

void Rigidbody::ResumeWatcher() {
    if (!resumeOnChange_) return;
    Component* c = resumeOnChange_.get();
    // Cleared before the call, so this fires once and a new ResumeOnChange made during the call is
    // not wiped.
    resumeOnChange_ = nullptr;
    c->SetUpdatePhaseActive(UpdatePhase::Fixed, true);
}

void Rigidbody::QueueSync() {
    ResumeWatcher();
    if (registryIndex_ >= 0)
        if (auto* w = detail::PhysicsWorld::Existing()) w->MarkDirty(this);
}

void Rigidbody::SetMass(float m) {
    // Written as a negation so that NaN is caught along with 0 and negative values.
    if (!(m > 0)) {
        Log::Warning("Rigidbody mass must be above 0 on " + (gameObject() ? gameObject()->name : std::string()));
        m = 1e-7f;
    }
    mass_ = m;
    if (rb_ && !isKinematic_ && !shapeDirty_) {  // a dirty body rebuilds its mass properties at the next sync
        btVector3 inertia(0, 0, 0);
        btCollisionShape* s = rb_->getCollisionShape();
        // Convex and compound shapes compute their own inertia. A concave or absent shape gets 0.4
        // * m on each axis, the value for a solid sphere of radius 1: mass 5 gives 2.
        if (s && !s->isConcave() && !s->isCompound())
            s->calculateLocalInertia(m, inertia);
        else if (s && s->isCompound())
            s->calculateLocalInertia(m, inertia);
        else
            inertia = btVector3(1, 1, 1) * (m * 0.4f);
        rb_->setMassProps(m, inertia);
        // Refreshes the world-space inverse inertia, which AddTorque reads for Acceleration.
        rb_->updateInertiaTensor();
    }
}

void Rigidbody::SetDrag(float d) {
    if (d < 0) {
        Log::Warning("Rigidbody drag below 0 set to 0 on " + (gameObject() ? gameObject()->name : std::string()));
        d = 0;
    }
    drag_ = d;
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float d) {
    if (d < 0) {
        Log::Warning("Rigidbody angular drag below 0 set to 0 on " +
                     (gameObject() ? gameObject()->name : std::string()));
        d = 0;
    }
    angularDrag_ = d;
    ApplyDamping();
}

void Rigidbody::ApplyDamping() {
    if (!rb_) return;
    // Per step v *= 1 / (1 + drag * dt), written as Bullet's v *= (1 - damping)^dt.
    float dt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f;
    // For drag 1 and dt 0.02, perStep is 1 / 1.02 = 0.9804 and its 50th power 0.3715, so the
    // damping is 0.6285. Bullet then computes 0.3715^0.02 = 0.9804 per step. The result holds for
    // the step length read here.
    auto toDamping = [dt](float drag) {
        float perStep = 1.0f / (1.0f + drag * dt);
        return Mathf::Clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
    };
    rb_->setDamping(toDamping(drag_), toDamping(angularDrag_));
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    QueueSync();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (value == isKinematic_) return;
    if (rb_ && !value) {
        // Keep the body's current motion (zero for a kinematic one) when it becomes dynamic.
        velocity_ = {};
        angularVelocity_ = {};
    }
    isKinematic_ = value;
    if (link_) link_->dynamic = !value;
    // A dirty shape makes the next sync rebuild the mass properties, so it is set before the body
    // leaves the world and is queued.
    shapeDirty_ = true;
    RemoveFromWorld();
}

void Rigidbody::SetConstraints(int flags) {
    constraints_ = flags;
    ApplyFactors();
    QueueSync();
}

void Rigidbody::ApplyFactors() {
    if (!rb_) return;
    // A set bit gives factor 0. Flags 2 + 64 give linear (0, 1, 1) and angular (1, 1, 0).
    auto f = [this](int bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
    rb_->setLinearFactor(btVector3(f(kFreezePositionX), f(kFreezePositionY), f(kFreezePositionZ)));
    rb_->setAngularFactor(btVector3(f(kFreezeRotationX), f(kFreezeRotationY), f(kFreezeRotationZ)));
    // Bullet applies the factors to forces and impulses, not to motion the body already has, so
    // speed along a newly frozen axis is removed by hand.
    btVector3 v = rb_->getLinearVelocity() * rb_->getLinearFactor();
    btVector3 w = rb_->getAngularVelocity() * rb_->getAngularFactor();
    rb_->setLinearVelocity(v);
    rb_->setAngularVelocity(w);
}

void Rigidbody::SetMaxLinearVelocity(float v) {
    maxLinearVelocity_ = std::fmax(0.0f, v);
    // Setting the current velocity again applies the new cap at once.
    SetVelocity(velocity());
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    ccd_ = mode;
    ApplyCcd();
}

void Rigidbody::ApplyCcd() {
    if (!rb_ || shapeDirty_) return;  // applied again when the shape is rebuilt
    if (ccd_ == CollisionDetectionMode::Discrete) {
        rb_->setCcdMotionThreshold(0);
        rb_->setCcdSweptSphereRadius(0);
        return;
    }
    btVector3 lo, hi;
    rb_->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    // The thinnest side decides how far the body may travel in a step before Bullet sweeps it.
    // Bounds of 1 x 0.2 x 2 give a threshold of 0.1 and a sphere radius of 0.04.
    float minExtent = std::fmax(0.01f, std::fmin(e.x(), std::fmin(e.y(), e.z())));
    rb_->setCcdMotionThreshold(minExtent * 0.5f);
    rb_->setCcdSweptSphereRadius(minExtent * 0.2f);
}

Vector3 Rigidbody::velocity() const { return rb_ ? FromBt(rb_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vector3 v) {
    float m = v.magnitude();
    // Keeps the direction: (6, 8, 0) under a cap of 5 becomes (3, 4, 0).
    if (m > maxLinearVelocity_ && m > 0) v = v * (maxLinearVelocity_ / m);
    velocity_ = v;
    if (rb_ && !isKinematic_) {
        rb_->setLinearVelocity(ToBt(v) * rb_->getLinearFactor());
        if (v.sqrMagnitude() > 0) WakeIfSleeping();
    }
    QueueSync();
}

Vector3 Rigidbody::angularVelocity() const { return rb_ ? FromBt(rb_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    if (rb_ && !isKinematic_) {
        rb_->setAngularVelocity(ToBt(w) * rb_->getAngularFactor());
        if (w.sqrMagnitude() > 0) WakeIfSleeping();
    }
    QueueSync();
}

Vector3 Rigidbody::position() const {
    if (rb_ && inWorld_) {
        const btTransform& t = rb_->getWorldTransform();
        // Bullet's origin is the centre of mass, so the rotated offset is taken off. Unrotated,
        // with com_ (0, 1, 0) and Bullet at (0, 3, 0), the object is at (0, 2, 0).
        return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * com_;
    }
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    if (rb_ && inWorld_) return FromBt(rb_->getWorldTransform().getRotation());
    return transform()->rotation();
}

Vector3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * com_; }

void Rigidbody::WakeIfSleeping() {
    if (rb_) rb_->activate(true);
    sleepPending_ = false;
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (isKinematic_) return;
    if (!rb_) {
        // Not simulated yet: instant modes still change the velocity it will start with.
        if (mode == ForceMode::Impulse)
            velocity_ += f / mass_;
        else if (mode == ForceMode::VelocityChange)
            velocity_ += f;
        // Force and Acceleration act over a step, so before simulation they leave no trace.
        return;
    }
    btVector3 v = ToBt(f);
    switch (mode) {
        case ForceMode::Force:
            rb_->applyCentralForce(v);
            break;
        case ForceMode::Acceleration:
            rb_->applyCentralForce(v * mass_);
            break;
        case ForceMode::Impulse:
            rb_->applyCentralImpulse(v);
            break;
        case ForceMode::VelocityChange:
            // setLinearVelocity ignores the linear factor, so frozen axes are masked here.
            rb_->setLinearVelocity(rb_->getLinearVelocity() + v * rb_->getLinearFactor());
            break;
    }
    WakeIfSleeping();
    QueueSync();
}

void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    // Unlike AddForce, no mode is kept for a body without a Bullet object.
    if (isKinematic_ || !rb_) return;
    btVector3 v = ToBt(t);
    switch (mode) {
        case ForceMode::Force:
            rb_->applyTorque(v);
            break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration: I * a in world space.
            btMatrix3x3 inv = rb_->getInvInertiaTensorWorld();
            rb_->applyTorque(inv.inverse() * v);
            break;
        }
        case ForceMode::Impulse:
            rb_->applyTorqueImpulse(v);
            break;
        case ForceMode::VelocityChange:
            rb_->setAngularVelocity(rb_->getAngularVelocity() + v * rb_->getAngularFactor());
            break;
    }
    WakeIfSleeping();
    QueueSync();
}

void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::MovePosition(Vector3 p) {
    // Only records the target; a later call before the sync uses it replaces the earlier one.
    hasMovePosition_ = true;
    movePosition_ = p;
    QueueSync();
}

void Rigidbody::MoveRotation(Quaternion q) {
    hasMoveRotation_ = true;
    moveRotation_ = q;
    QueueSync();
}

void Rigidbody::Sleep() {
    velocity_ = {};
    angularVelocity_ = {};
    if (!rb_) {
        sleepPending_ = true;
        return;
    }
    rb_->setLinearVelocity(btVector3(0, 0, 0));
    rb_->setAngularVelocity(btVector3(0, 0, 0));
    rb_->clearForces();
    // forceActivationState sets the state even where setActivationState would refuse, as with
    // disabled deactivation. Velocities and forces are cleared first so that no motion is left
    // over on waking.
    rb_->forceActivationState(ISLAND_SLEEPING);
    rb_->setDeactivationTime(0);
    QueueSync();
}

void Rigidbody::WakeUp() {
    // Also cancels a Sleep requested before the Bullet object existed.
    sleepPending_ = false;
    if (rb_) rb_->activate(true);
    QueueSync();
}

bool Rigidbody::IsSleeping() const { return rb_ ? rb_->getActivationState() == ISLAND_SLEEPING : sleepPending_; }

}  // namespace engine
