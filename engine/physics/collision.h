#pragma once
// Plain results of the physics module: contacts, collisions, ray hits and the enums of forces and queries.
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// How AddForce/AddTorque changes a body's motion.
enum class ForceMode {
    Force,          // continuous, mass-dependent (applied over the next step)
    Acceleration,   // continuous, mass ignored
    Impulse,        // instant, mass-dependent
    VelocityChange  // instant, mass ignored
};

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::queriesHitTriggers says
    Ignore,     // solid colliders only
    Collide,    // triggers and solid colliders
    Only        // trigger colliders only
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // pointing from the other collider toward this one
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Exit receives: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;  // empty on exit
    Vector3 relativeVelocity;            // this body's velocity minus the other's, before the step
    Vector3 impulse;                     // total impulse of the contact in the step
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
