/*
 * Keeps the global physics settings and answers ray, sweep and overlap queries against the shared
 * PhysicsWorld. A query checks its input, gets the world through QueryWorld, which first syncs
 * moved transforms unless that is turned off, and runs a Bullet test with a collector object. The
 * collectors filter objects through PassesQuery and turn a Bullet object and child index into a
 * Collider through Resolve. Gravity and the layer matrix live in one Settings object, which the
 * world reads through the two functions in detail.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <array>

#include "engine/core/static_reset.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"

namespace engine {

// These start values are repeated in the reset below, so change both together.
bool Physics::queriesHitTriggers = true;
bool Physics::autoSimulation = true;
bool Physics::autoSyncTransforms = true;

namespace detail {
namespace {

// Row n of the masks has one bit for each layer that layer n collides with, so the all-ones start
// lets every layer meet every other.
struct Settings {
    Vector3 gravity{0, -9.81f, 0};
    std::array<unsigned, 32> masks;
    Settings() { masks.fill(0xFFFFFFFFu); }
};

// Built on first use, so code running during static initialisation finds it ready whatever the
// order.
Settings& S() {
    static Settings s;
    return s;
}

StaticReset reset_{[] {
    S() = Settings();
    Physics::queriesHitTriggers = true;
    Physics::autoSimulation = true;
    Physics::autoSyncTransforms = true;
}};

}  // namespace

// Only the low five bits of the layer count, which keeps the index inside the 32 rows: layer 33
// reads row 1.
int LayerCollisionMask(int layer) { return static_cast<int>(S().masks[static_cast<size_t>(layer & 31)]); }
Vector3 WorldGravity() { return S().gravity; }

}  // namespace detail

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

namespace {

// The default distance is infinity, and infinity times a zero direction component is NaN, so end
// points are computed from a finite length.
constexpr float kMaxQueryDistance = 1e6f;

PhysicsWorld& QueryWorld() {
    PhysicsWorld& w = PhysicsWorld::I();
    if (Physics::autoSyncTransforms) w.Sync();
    return w;
}

// Collects distinct colliders touching a probe shape, in the order Bullet reports them.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(PhysicsWorld& w, const btCollisionObject* probe, int mask, QueryTriggerInteraction qti,
                     std::span<Collider*> out, std::vector<Collider*>* grow)
        : world(w), probe(probe), mask(mask), qti(qti), out(out), grow(grow) {}

    // Once the caller's buffer is full, the remaining objects are refused here, before any
    // narrowphase work.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (full) return false;
        return world.PassesQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, qti);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // The object being tested can still report points after the last slot was filled; without
        // this check they would write past the buffer.
        if (full) return 0;
        // Bullet may hand over the probe on either side, so the other object and its child index
        // are picked by identity.
        bool otherIs1 = w0->getCollisionObject() == probe;
        const btCollisionObject* other = otherIs1 ? w1->getCollisionObject() : w0->getCollisionObject();
        int index = otherIs1 ? index1 : index0;
        (void)cp;
        Collider* c = world.Resolve(other, index);
        if (!c) return 0;
        // One collider can give several contact points, so both branches search what is already
        // stored before adding it.
        if (grow) {
            if (std::find(grow->begin(), grow->end(), c) == grow->end()) grow->push_back(c);
        } else {
            for (int i = 0; i < count; ++i)
                if (out[static_cast<size_t>(i)] == c) return 0;
            out[static_cast<size_t>(count++)] = c;
            if (count >= static_cast<int>(out.size())) full = true;
        }
        return 0;
    }

    PhysicsWorld& world;
    const btCollisionObject* probe;
    int mask;
    QueryTriggerInteraction qti;
    std::span<Collider*> out;
    std::vector<Collider*>* grow;
    int count = 0;
    bool full = false;
};

int Overlap(btCollisionShape& shape, const btTransform& at, int mask, QueryTriggerInteraction qti,
            std::span<Collider*> out, std::vector<Collider*>* grow) {
    // The collector writes a slot before it compares the count with the size, so an empty buffer
    // must never reach it.
    if (!grow && out.empty()) return 0;
    PhysicsWorld& w = QueryWorld();
    // The probe is never added to the world and has no user pointer, so the world's contact
    // callbacks ignore the manifolds it causes.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(at);
    OverlapCollector cb(w, &probe, mask, qti, out, grow);
    w.world()->contactTest(&probe, cb);
    return grow ? static_cast<int>(grow->size()) : cb.count;
}

struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(PhysicsWorld& w, int mask, QueryTriggerInteraction qti, bool all)
        : world(w), mask(mask), qti(qti), all(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world.PassesQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, qti);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world.Resolve(r.m_collisionObject, index);
        // Returning the current closest fraction leaves the ray at its present length, as if
        // nothing had been hit.
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_hitFraction, c, n});
        m_collisionObject = r.m_collisionObject;
        // For a single hit the ray is cut at this point, so Bullet skips whatever lies farther.
        // When all hits are wanted the fraction stays at its start value, and a mesh can then
        // appear once per triangle crossed.
        if (!all) m_closestHitFraction = r.m_hitFraction;
        return all ? m_closestHitFraction : r.m_hitFraction;
    }
    struct Hit {
        float fraction;
        Collider* collider;
        btVector3 normal;
    };
    PhysicsWorld& world;
    int mask;
    QueryTriggerInteraction qti;
    bool all;
    std::vector<Hit> hits;
};

std::vector<RaycastHit> Cast(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                             QueryTriggerInteraction qti, bool all) {
    std::vector<RaycastHit> out;
    Vector3 dir = direction.normalized();
    // The negated comparison also turns away a NaN distance. A zero direction has no ray to
    // follow.
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return out;
    float len = std::min(maxDistance, kMaxQueryDistance);
    PhysicsWorld& w = QueryWorld();
    RayCollector cb(w, mask, qti, all);
    Vector3 to = origin + dir * len;
    w.world()->rayTest(ToBt(origin), ToBt(to), cb);
    // Bullet reports hits in tree order, not by distance. The stable sort keeps that order for
    // equal fractions, so results repeat from run to run.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RayCollector::Hit& a, const RayCollector::Hit& b) { return a.fraction < b.fraction; });
    for (auto& h : cb.hits) {
        RaycastHit hit;
        // Fractions run from 0 to 1 over the clamped length: 0.25 on a ray of 50 is a distance of
        // 12.5.
        hit.distance = h.fraction * len;
        hit.point = origin + dir * hit.distance;
        hit.normal = FromBt(h.normal.normalized());
        hit.collider = h.collider;
        out.push_back(hit);
        if (!all) break;
    }
    return out;
}

}  // namespace

Vector3 Physics::gravity() { return detail::S().gravity; }

// Only stored here; the next Sync compares it with the gravity it saw last and then updates all
// bodies.
void Physics::SetGravity(Vector3 g) { detail::S().gravity = g; }

// Both rows are written to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 in row 3 and
// bit 3 in row 5. Layers outside 0 to 31 change nothing.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = detail::S().masks;
    if (ignore) {
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
    }
    // Objects in the world carry the mask they were added with, so an existing world must be told.
    // A world created later reads the new matrix when it adds its objects.
    if (auto* w = PhysicsWorld::Existing()) w->MarkFilterDirty();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    // One row is enough to look at, since both are always written together.
    return !(detail::S().masks[static_cast<size_t>(a)] & (1u << b));
}

int Physics::GetLayerCollisionMask(int layer) { return detail::LayerCollisionMask(layer); }

void Physics::SyncTransforms() { PhysicsWorld::I().Sync(); }

void Physics::Simulate(float step) { PhysicsWorld::I().Step(step); }

int Physics::stepCount() {
    // Asks for the existing world so that reading the counter does not create one.
    auto* w = PhysicsWorld::Existing();
    return w ? w->steps() : 0;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction qti) {
    auto hits = Cast(origin, direction, maxDistance, layerMask, qti, false);
    if (hits.empty()) return false;
    // The caller's hit is written only on success and keeps its old content on a miss.
    hit = hits.front();
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction qti) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, qti);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction qti) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, qti);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction qti) {
    return Cast(origin, direction, maxDistance, layerMask, qti, true);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction qti) {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0) || !(radius > 0)) return false;
    float len = std::min(maxDistance, kMaxQueryDistance);
    PhysicsWorld& w = QueryWorld();
    struct Cb : btCollisionWorld::ConvexResultCallback {
        Cb(PhysicsWorld& w, int mask, QueryTriggerInteraction qti) : world(w), mask(mask), qti(qti) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return world.PassesQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, qti);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            // Returning the closest fraction unchanged lets the sweep go on to colliders farther
            // along.
            if (r.m_hitFraction <= 0) return m_closestHitFraction;  // started inside: not a hit
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = world.Resolve(r.m_hitCollisionObject, index);
            if (!c) return m_closestHitFraction;
            // Bullet prunes later candidates by this member, and the distance is computed from it
            // after the sweep, so it must shrink with each accepted hit.
            m_closestHitFraction = r.m_hitFraction;
            collider = c;
            // Despite its name, Bullet fills this member in world space, so it needs no transform,
            // unlike the normal.
            point = r.m_hitPointLocal;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
        PhysicsWorld& world;
        int mask;
        QueryTriggerInteraction qti;
        Collider* collider = nullptr;
        btVector3 point, normal;
    } cb(w, layerMask, qti);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * len));
    w.world()->convexSweepTest(&sphere, from, to, cb);
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    // This is how far the sphere's centre travelled, not the distance from the origin to the
    // contact point.
    hit.distance = cb.m_closestHitFraction * len;
    hit.point = FromBt(cb.point);
    hit.normal = FromBt(cb.normal.normalized());
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction qti) {
    std::vector<Collider*> out;
    // Turns away negative and NaN radii. Zero is allowed and becomes a tiny sphere, so it works as
    // a point test.
    if (!(radius >= 0)) return out;
    btSphereShape s(std::max(radius, 1e-6f));
    Overlap(s, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, qti, {}, &out);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction qti) {
    if (!(radius >= 0)) return 0;
    btSphereShape s(std::max(radius, 1e-6f));
    return Overlap(s, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, qti, results, nullptr);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction qti) {
    std::vector<Collider*> out;
    // Each half extent is raised to a tiny positive value, so a flat or negative size still gives
    // a valid box.
    btBoxShape b(ToBt(Vector3::Max(halfExtents, {1e-6f, 1e-6f, 1e-6f})));
    // With no margin Bullet tests the box by its plain half extents instead of a smaller core with
    // a rounded skin.
    b.setMargin(0);
    Overlap(b, ToBt(center, orientation), layerMask, qti, {}, &out);
    return out;
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                Quaternion orientation, int layerMask, QueryTriggerInteraction qti) {
    btBoxShape b(ToBt(Vector3::Max(halfExtents, {1e-6f, 1e-6f, 1e-6f})));
    b.setMargin(0);
    return Overlap(b, ToBt(center, orientation), layerMask, qti, results, nullptr);
}

}  // namespace engine
