#pragma once
// The physics world's public face: gravity, the layer collision matrix, the step and queries.
//
// Contract:
// - The world steps once per fixed step of the frame loop (FixedStep hook), after every FixedUpdate, unless
//   `autoSimulation` is off; `Simulate(dt)` steps it by hand. Same inputs in the same order give the same results.
// - Trigger and collision events are collected during the step and delivered after it, Exit and Enter in the order
//   the contacts changed, then Stay for triggers that kept overlapping (Stay starts the step after Enter). Each event
//   reaches every component of both objects (and of the attached body's object when that is another one), enabled
//   or not, as long as the object is still active. A callback may destroy, move or deactivate anything: the world
//   is changed only between steps. A collider that is disabled or destroyed while touching sends no Exit.
// - Queries see the world as it is now: transforms moved since the last step are synced first
//   (`autoSyncTransforms`, on by default; `SyncTransforms` does it by hand).
// - Layer masks: bit n = layer n. Queries answer colliders in the order the broadphase finds them.
#include <span>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/physics/collision.h"

namespace engine {

class Physics {
  public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    static Vector3 gravity();
    static void SetGravity(Vector3 g);

    // Whether queries with QueryTriggerInteraction::UseGlobal see triggers (default true).
    static bool queriesHitTriggers;
    // Whether the frame loop steps the world (default true).
    static bool autoSimulation;
    // Whether queries sync moved transforms first (default true).
    static bool autoSyncTransforms;

    // Collision matrix: layers a and b stop (or start again) colliding and reporting.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Mask of the layers that `layer` collides with.
    static int GetLayerCollisionMask(int layer);

    // Pushes transform changes to the physics world now.
    static void SyncTransforms();
    // Steps the world by `step` seconds and delivers its events.
    static void Simulate(float step);

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    // A sphere swept from `origin` along `direction`; colliders it starts inside are not hit.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    // Same, into the caller's buffer without allocating; returns how many were stored (at most its size).
    static int OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the box (half extents, rotation).
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::identity(), int layerMask = AllLayers,
                                             QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                  Quaternion orientation = Quaternion::identity(), int layerMask = AllLayers,
                                  QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);

    // Steps taken since the world was created (tests and diagnostics).
    static int stepCount();
};

}  // namespace engine
