#pragma once
// Internal: the Bullet world behind Physics, Collider and Rigidbody. Only the physics module includes this.
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collision.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

namespace detail {

// What a Bullet object stands for; its user pointer.
struct PhysicsLink {
    Collider* collider = nullptr;  // a collider with its own object (static or trigger)
    Rigidbody* body = nullptr;     // or a rigid body (its colliders resolve by child index)
    int layer = 0;
    bool trigger = false;
    bool hasBody = false;  // belongs to a rigid body (the body itself, or a trigger attached to one)
    bool dynamic = false;  // a non-kinematic body
};

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q.normalized()), ToBt(p)); }

// Changes whenever a transform from `t` up to (not including) `stop` changed its local values or parent.
uint64_t ChainKey(const Transform* t, const Transform* stop);

class PhysicsWorld {
  public:
    static PhysicsWorld& I();
    static PhysicsWorld* Existing();
    static void Destroy();
    PhysicsWorld();
    ~PhysicsWorld();

    btDiscreteDynamicsWorld* world() { return world_.get(); }

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* b);
    void Unregister(Rigidbody* b);
    void MarkAttachDirty() { attachDirty_ = true; }
    // Queues one collider or body for the next sync (its settings changed, or its Bullet object left the world).
    void MarkDirty(Collider* c);
    void MarkDirty(Rigidbody* b);
    void MarkFilterDirty() { filterDirty_ = true; }

    // Pushes every change of colliders, bodies and transforms into Bullet.
    void Sync();
    // Sync, one Bullet step, write-back, events.
    void Step(float dt);
    int steps() const { return steps_; }

    // Colliders standing for a Bullet object (child index for compound bodies).
    Collider* Resolve(const btCollisionObject* obj, int childIndex) const;
    bool PassesQuery(const btCollisionObject* obj, int layerMask, QueryTriggerInteraction qti) const;

    // Removal and insertion of one collider's or body's own Bullet object.
    void RemoveStandalone(Collider* c);
    void RemoveBody(Rigidbody* b);
    // Applies the colliders' materials to their Bullet object.
    void ApplyMaterial(Collider* c);
    void ApplyBodyMaterial(Rigidbody* b);
    // Wakes the dynamic bodies whose bounds overlap the box; with `changed`, drops their cached contacts with it.
    void WakeInBox(Vector3 lo, Vector3 hi, btCollisionObject* changed = nullptr);

    void OnContactStarted(btPersistentManifold* m);
    void OnContactEnded(btPersistentManifold* m);

  private:
    struct Pair {
        Ref<Collider> a, b;
        int count = 0;
        bool reported = false;
        bool trigger = false;
        bool touched = false;
        btPersistentManifold* manifold = nullptr;
    };
    enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        EventKind kind;
        Ref<Collider> self, other;
        Collision collision;
    };

    void ResolveAttachments();
    // Marks what sits on and below the transforms that reported a change since the last sync.
    void TakeMoved();
    static void OnWatchedChange(Transform* t);
    void ResetWatchFlags();
    void Reattach(Collider* c, Rigidbody* body);
    Rigidbody* FindBody(Collider* c) const;
    void SyncCollider(Collider* c);
    void SyncBody(Rigidbody* b);
    void RebuildBody(Rigidbody* b);
    void AddStandalone(Collider* c);
    void AddBody(Rigidbody* b);
    void PostStep();
    void CollectEvents(std::vector<Event>& out);
    void AddPairEvents(Pair& p, bool enter, std::vector<Event>& out);
    Collision MakeCollision(Collider* self, Collider* other, const Pair& p, bool enter) const;
    void Deliver(Event& e);
    void Touch(uint64_t key, Pair& p);
    uint64_t KeyOf(btPersistentManifold* m, Collider*& a, Collider*& b) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // A sync visits only what may have changed: the queued items (moved transforms, changed settings, Bullet objects
    // that left the world), the colliders whose content changes on its own (meshes), and the bodies that move by
    // themselves (dynamic ones, and kinematic ones while Bullet keeps them active). Idle objects cost nothing.
    struct ObjectItems {
        std::vector<Collider*> colliders;
        Rigidbody* body = nullptr;
    };
    std::unordered_map<const GameObject*, ObjectItems> items_;
    std::vector<Collider*> dirtyColliders_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Collider*> selfChanging_;
    std::vector<Rigidbody*> hot_;
    std::vector<Ref<Transform>> moved_;
    bool fullSync_ = true;
    Vector3 gravitySeen_{0, 1e30f, 0};
    bool attachDirty_ = false;
    bool filterDirty_ = false;
    bool syncing_ = false;
    bool stepping_ = false;
    int steps_ = 0;

    std::unordered_map<uint64_t, Pair> pairs_;
    std::unordered_map<btPersistentManifold*, uint64_t> manifoldPairs_;
    std::vector<btPersistentManifold*> pendingStarted_;
    std::vector<uint64_t> touched_;
    std::map<uint64_t, bool> triggerPairs_;  // reported trigger pairs, for Stay
};

// Layer matrix and gravity live outside the world so settings survive its creation.
int LayerCollisionMask(int layer);
Vector3 WorldGravity();

}  // namespace detail
}  // namespace engine
