#pragma once
// A simulated body: its object (and the colliders on it and its children) moves under gravity, forces and
// contacts. Transform and body stay in sync both ways: after each step the body writes its object's world pose;
// a transform moved from outside (a tween, a script) moves the body at the next sync (teleport for a dynamic body,
// a swept move that pushes others for a kinematic one).
//
// Contract:
// - Drag follows the engine the game was written for: each step velocity *= 1 / (1 + drag * dt) (in Bullet's damping
//   form). A negative drag or angular drag is clamped to 0 with a log line.
// - The centre of mass is the volume-weighted centre of the attached solid colliders; the body turns about it.
// - `Sleep` stops the body until a contact, a force, a velocity, a move or `WakeUp` wakes it. Forces and velocity
//   changes on a sleeping body wake it. A kinematic body ignores forces.
// - `maxLinearVelocity` caps the speed after every step and when a velocity is set.
// - The body collides by the layer of its own object.
// - Frozen axes (constraints) are world axes.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collision.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace engine {

class Collider;
namespace detail {
class PhysicsWorld;
struct PhysicsLink;
}  // namespace detail

// Axes a body may not move or turn along (bit flags).
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

class Rigidbody : public Cloneable<Rigidbody> {
  public:
    Rigidbody();
    Rigidbody(const Rigidbody& o);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);
    float maxLinearVelocity() const { return maxLinearVelocity_; }
    void SetMaxLinearVelocity(float v);
    CollisionDetectionMode collisionDetectionMode() const { return ccd_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vector3 w);
    // World pose of the body (its object's position and rotation).
    Vector3 position() const;
    Quaternion rotation() const;
    // World centre of mass.
    Vector3 worldCenterOfMass() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Moves the body to a pose at the next step (swept for a kinematic body, so it pushes what it meets).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // Resumes `c`'s FixedUpdate (paused with SetUpdatePhaseActive) at the next change of this body: a call that
    // changes its state, a move of its object, or a sync that finds it moving. Once; the component may pause again.
    void ResumeOnChange(Component* c) { resumeOnChange_ = c; }

    // The solid colliders moving with this body, in shape order.
    const std::vector<Collider*>& attachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class detail::PhysicsWorld;
    friend class Collider;

    void ApplyDamping();
    void ApplyFactors();
    void ApplyCcd();
    void WakeIfSleeping();
    void RemoveFromWorld();
    void QueueSync();
    void ResumeWatcher();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = kConstraintsNone;
    float maxLinearVelocity_ = 1e16f;
    CollisionDetectionMode ccd_ = CollisionDetectionMode::Discrete;

    // Values kept while the body has no Bullet object yet.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool sleepPending_ = false;
    bool wakePending_ = false;  // a collider changed shape: look at the new contacts

    // Physics state, owned by the world's sync.
    std::unique_ptr<btRigidBody> rb_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::unique_ptr<detail::PhysicsLink> link_;
    std::vector<Collider*> colliders_;
    Vector3 com_;  // centre of mass in the object's rotated frame (scaled units)
    int registryIndex_ = -1;
    bool shapeDirty_ = true;
    bool inWorld_ = false;
    int layerSeen_ = -1;
    uint64_t poseKey_ = 0;
    Vector3 gravityApplied_{0, 1e30f, 0};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    Vector3 velocityBeforeStep_;
    bool syncQueued_ = false;
    bool hot_ = false;
    Ref<Component> resumeOnChange_;
};

}  // namespace engine
