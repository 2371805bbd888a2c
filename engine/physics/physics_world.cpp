/*
 * Mirrors registered colliders and rigidbodies into a Bullet world, steps it, writes poses back
 * and turns contacts into events. A solid collider under a body becomes part of that body's shape;
 * triggers and body-less colliders get their own static Bullet object. Changes only queue items,
 * and Sync later brings Bullet up to date, colliders before bodies because a collider can make its
 * body need a rebuild. Step runs Sync, the simulation, PostStep, CollectEvents and Deliver in that
 * order, while Bullet's contact callbacks fill the lists that CollectEvents reads. Items are
 * visited in registration order, so equal input gives equal results.
 */
#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {
namespace {

std::unique_ptr<PhysicsWorld>& Instance() {
    static std::unique_ptr<PhysicsWorld> w;
    return w;
}

// AddStandalone and RebuildBody store a PhysicsLink as the user pointer. An object without one,
// such as an overlap query's probe, gives null.
const PhysicsLink* LinkOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsLink*>(o->getUserPointer()) : nullptr;
}

// Layers, static/kinematic pairs and trigger pairs, before any narrowphase work.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Each side must accept the other's layer; a one-sided match is not enough.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const PhysicsLink* a = LinkOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsLink* b = LinkOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;  // not ours (never in our world)
        // Two triggers, or a trigger and a static collider, are paired only if at least one of
        // them belongs to a body.
        if (a->trigger || b->trigger) return a->hasBody || b->hasBody;
        // Solid pairs need a dynamic side, so kinematic against static or kinematic never reaches
        // the narrowphase.
        return a->dynamic || b->dynamic;
    }
};

// The case numbers are the values of PhysicMaterialCombine, and the larger mode wins. With 0.2 in
// mode 0 and 0.6 in mode 1 the result is the minimum, 0.2; with both in mode 0 it is the average,
// 0.4.
float Combine(float a, float b, int modeA, int modeB) {
    switch (std::max(modeA, modeB)) {
        case 1:
            return std::min(a, b);
        case 2:
            return a * b;
        case 3:
            return std::max(a, b);
        default:
            return (a + b) * 0.5f;
    }
}

// The friction mode sits in bits 0 and 1 of user index 2 and the bounce mode in bits 2 and 3, as
// packed by ApplyMaterial: 13 unpacks to friction mode 1 and bounce mode 3.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return Combine(a->getFriction(), b->getFriction(), a->getUserIndex2() & 3, b->getUserIndex2() & 3);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return Combine(a->getRestitution(), b->getRestitution(), (a->getUserIndex2() >> 2) & 3,
                   (b->getUserIndex2() >> 2) & 3);
}

// Bullet's contact callbacks are plain global function pointers, so these two look the world up
// and drop the call when there is none.
void ContactStarted(btPersistentManifold* const& m) {
    if (auto* w = PhysicsWorld::Existing()) w->OnContactStarted(m);
}

void ContactEnded(btPersistentManifold* const& m) {
    if (auto* w = PhysicsWorld::Existing()) w->OnContactEnded(m);
}

// Stays true after the world is destroyed. The hook looks up the current world at each call, so a
// second hook would step a recreated world twice per fixed step.
bool HookInstalled = false;

StaticReset reset_{[] { PhysicsWorld::Destroy(); }};

// Keeps one failing handler from stopping the delivery of the remaining events. Only
// std::exception and types derived from it are caught.
template <typename F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a physics callback: ") + e.what());
    }
}

}  // namespace

// Hashes the versions of a transform and its ancestors, up to but not including `stop`; a null
// `stop` means the whole chain to the root. Comparing keys shows a change anywhere in the chain
// without computing a pose. Elsewhere a stored key of 0 serves as the mark for "look again".
uint64_t ChainKey(const Transform* t, const Transform* stop) {
    uint64_t h = 1469598103934665603ull;
    for (; t && t != stop; t = t->parent()) h = (h ^ t->version()) * 1099511628211ull + 0x9E37u;
    return h;
}

PhysicsWorld& PhysicsWorld::I() {
    auto& w = Instance();
    if (!w) {
        w = std::make_unique<PhysicsWorld>();
        if (!HookInstalled) {
            HookInstalled = true;
            Engine::AddHook(FramePhase::FixedStep, [] {
                if (Physics::autoSimulation && Existing()) Existing()->Step(Time::fixedDeltaTime);
            });
        }
    }
    return *w;
}

// May be null; used wherever a missing world should not be created as a side effect.
PhysicsWorld* PhysicsWorld::Existing() { return Instance().get(); }

// reset() clears the pointer before it deletes, so Existing() already returns null while the
// destructor runs and callbacks fired by the teardown are ignored.
void PhysicsWorld::Destroy() { Instance().reset(); }

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<LayerFilter>();
    // The pair cache keeps a bare pointer to the filter, so the filter must live as long as the
    // world uses it.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(btVector3(0, 0, 0));  // each body gets its own (see SyncBody)
    // Bullet then refreshes the bounds of active objects only, which is why the sync code calls
    // updateSingleAabb after moving or reshaping something.
    world_->setForceUpdateAllAabbs(false);
    // These hooks are global to Bullet, not part of this world object.
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    gContactStartedCallback = &ContactStarted;
    gContactEndedCallback = &ContactEnded;
    Transform::SetWatchSink(&PhysicsWorld::OnWatchedChange);
}

void PhysicsWorld::OnWatchedChange(Transform* t) {
    if (auto* w = Existing())
        w->moved_.emplace_back(t);
    else
        t->watchReported = false;
}

// Transforms can outlive the world, and a flag left set would mark them as reported to a list that
// is gone.
void PhysicsWorld::ResetWatchFlags() {
    for (auto& r : moved_)
        if (Transform* t = r.get()) t->watchReported = false;
    moved_.clear();
}

PhysicsWorld::~PhysicsWorld() {
    ResetWatchFlags();
    // Anything still registered loses its Bullet state (the engine reset destroys objects first).
    for (Collider* c : std::vector<Collider*>(colliders_)) {
        // The collider keeps its registration until the object is out of Bullet, so this call also
        // queues it again; the flags are cleared at the end.
        RemoveStandalone(c);
        c->registryIndex_ = -1;
        c->body_ = nullptr;
        // A later world must build the shape anew.
        c->shapeDirty_ = true;
    }
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) {
        RemoveBody(b);
        b->registryIndex_ = -1;
        b->colliders_.clear();
        b->shapeDirty_ = true;
    }
    gContactStartedCallback = nullptr;
    gContactEndedCallback = nullptr;
    // Destroyed by hand while the solver, broadphase and dispatcher still exist, because the
    // Bullet world uses them as it shuts down.
    world_.reset();
    // Taking the items out of the world set their queue flags. Left set, these would make
    // MarkDirty ignore the items in a later world.
    for (Collider* c : colliders_) c->syncQueued_ = false;
    for (Rigidbody* b : bodies_) b->syncQueued_ = b->hot_ = false;
}

// ---- registry ----

void PhysicsWorld::Register(Collider* c) {
    if (c->registryIndex_ >= 0) return;
    // The index always equals the position in colliders_, and -1 means not registered. Sorting and
    // erasing both rely on it.
    c->registryIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    c->shapeDirty_ = true;
    c->poseKey_ = 0;  // finds its body at the next sync
    items_[c->gameObject()].colliders.push_back(c);
    // The walks over moved subtrees skip a transform without watchers, so this must be balanced by
    // the -1 in Unregister.
    c->transform()->AddWatchers(1);
    // Such a collider can change shape without a transform change or a MarkDirty call, so every
    // sync has to look at it.
    if (c->ChangesOnItsOwn()) selfChanging_.push_back(c);
    MarkDirty(c);
}

void PhysicsWorld::MarkDirty(Collider* c) {
    // The flag keeps an item from being queued twice; unregistered items are never queued.
    if (c->registryIndex_ < 0 || c->syncQueued_) return;
    c->syncQueued_ = true;
    dirtyColliders_.push_back(c);
}

void PhysicsWorld::MarkDirty(Rigidbody* b) {
    if (b->registryIndex_ < 0 || b->syncQueued_) return;
    b->syncQueued_ = true;
    dirtyBodies_.push_back(b);
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c->registryIndex_ < 0) return;
    RemoveStandalone(c);
    if (Rigidbody* b = c->body_) {
        auto& v = b->colliders_;
        // A trigger knows its body but is not in the body's list, so removing it leaves the body's
        // shape alone.
        if (std::find(v.begin(), v.end(), c) != v.end()) {
            v.erase(std::remove(v.begin(), v.end(), c), v.end());
            // The body's Bullet shape still points at this collider's shape, so the body leaves
            // the world until it has been rebuilt without it.
            RemoveBody(b);
            b->shapeDirty_ = true;
        }
        c->body_ = nullptr;
    }
    // Keep registration order (determinism): erase in place.
    colliders_.erase(colliders_.begin() + c->registryIndex_);
    // The items behind the gap move down by one: taking index 1 out of three makes the old index 2
    // the new 1.
    for (size_t i = static_cast<size_t>(c->registryIndex_); i < colliders_.size(); ++i)
        colliders_[i]->registryIndex_ = static_cast<int>(i);
    c->registryIndex_ = -1;
    if (auto it = items_.find(c->gameObject()); it != items_.end()) {
        std::erase(it->second.colliders, c);
        // The entry is shared by all physics items of one object and goes away with the last of
        // them.
        if (it->second.colliders.empty() && !it->second.body) items_.erase(it);
    }
    c->transform()->AddWatchers(-1);
    // Has to come after RemoveStandalone, which can queue the collider while it is still
    // registered. Otherwise the queue would keep a pointer to it.
    if (c->syncQueued_) std::erase(dirtyColliders_, c);
    c->syncQueued_ = false;
    std::erase(selfChanging_, c);
}

void PhysicsWorld::Register(Rigidbody* b) {
    if (b->registryIndex_ >= 0) return;
    b->registryIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(b);
    b->shapeDirty_ = true;
    items_[b->gameObject()].body = b;
    b->transform()->AddWatchers(1);
    MarkDirty(b);
    // The colliders on and below it may attach to it now.
    std::vector<Transform*> stack{b->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Nothing at or below an unwatched transform concerns physics, so the whole branch is
        // skipped.
        if (!t->watchers()) continue;
        if (auto it = items_.find(t->gameObject()); it != items_.end())
            for (Collider* c : it->second.colliders) {
                // A zero key makes SyncCollider treat the collider as moved, and only then does it
                // search for its body again.
                c->poseKey_ = 0;
                MarkDirty(c);
            }
        for (Transform* child : t->children()) stack.push_back(child);
    }
}

void PhysicsWorld::Unregister(Rigidbody* b) {
    if (b->registryIndex_ < 0) return;
    RemoveBody(b);
    // Its colliders look for a body again at the next sync (one further up, or none).
    for (Collider* c : b->colliders_) {
        c->body_ = nullptr;
        c->poseKey_ = 0;
        MarkDirty(c);
    }
    b->colliders_.clear();
    // Triggers of this body are missing from its list, so they are found through their body
    // pointer. They leave the world so that AddStandalone writes their link again with the new
    // body state.
    for (Collider* c : colliders_)
        if (c->body_ == b) {
            RemoveStandalone(c);
            c->body_ = nullptr;
            c->poseKey_ = 0;
            MarkDirty(c);
        }
    bodies_.erase(bodies_.begin() + b->registryIndex_);
    for (size_t i = static_cast<size_t>(b->registryIndex_); i < bodies_.size(); ++i)
        bodies_[i]->registryIndex_ = static_cast<int>(i);
    b->registryIndex_ = -1;
    if (auto it = items_.find(b->gameObject()); it != items_.end()) {
        it->second.body = nullptr;
        if (it->second.colliders.empty()) items_.erase(it);
    }
    b->transform()->AddWatchers(-1);
    // RemoveBody above may have queued the body, so both lists are cleaned after it.
    if (b->syncQueued_) std::erase(dirtyBodies_, b);
    if (b->hot_) std::erase(hot_, b);
    b->syncQueued_ = b->hot_ = false;
}

// ---- attachment ----

Rigidbody* PhysicsWorld::FindBody(Collider* c) const {
    // Starts at the collider's own object and climbs to the root; the nearest registered body
    // wins. An unregistered body is passed over and the search goes on above it.
    for (Transform* t = c->transform(); t; t = t->parent())
        if (Rigidbody* b = t->gameObject()->GetComponent<Rigidbody>())
            if (b->registryIndex_ >= 0) return b;
    return nullptr;
}

void PhysicsWorld::ResolveAttachments() {
    attachDirty_ = false;
    for (Collider* c : colliders_) {
        Rigidbody* b = FindBody(c);
        // Reattaching forces shape and body rebuilds, so colliders whose body stayed the same are
        // left alone.
        if (b != c->body_) Reattach(c, b);
    }
}

// Moves a collider from its old body to a new one, or to none. It is also called with the same
// body when the trigger flag flips, because that decides whether the collider belongs to the
// body's shape.
void PhysicsWorld::Reattach(Collider* c, Rigidbody* body) {
    if (Rigidbody* old = c->body_) {
        auto& v = old->colliders_;
        if (std::find(v.begin(), v.end(), c) != v.end()) {
            v.erase(std::remove(v.begin(), v.end(), c), v.end());
            RemoveBody(old);
            old->shapeDirty_ = true;
        }
    }
    RemoveStandalone(c);
    c->body_ = body;
    c->triggerSeen_ = c->isTrigger_;
    c->shapeDirty_ = true;  // a mesh may switch between surface and hull
    c->poseKey_ = 0;
    // A trigger keeps the body pointer for events and filtering, but stays a separate object and
    // never becomes part of the body's shape.
    if (body && !c->isTrigger_) {
        // Appended at the end; the list order becomes the child order of the compound, which
        // Resolve uses to get from a child index back to the collider.
        body->colliders_.push_back(c);
        RemoveBody(body);
        body->shapeDirty_ = true;
    }
}

// ---- Bullet objects ----

void PhysicsWorld::RemoveStandalone(Collider* c) {
    // Only the world membership ends; the Bullet object and its link are kept for reuse. The
    // collider is queued so that the next sync can add it again.
    if (!c->inWorld_) return;
    world_->removeCollisionObject(c->object_.get());
    c->inWorld_ = false;
    MarkDirty(c);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    // As with standalone colliders, the Bullet body itself survives, so its velocities are still
    // there when it is added again.
    if (!b->inWorld_) return;
    world_->removeRigidBody(b->rb_.get());
    b->inWorld_ = false;
    MarkDirty(b);
}

// Expects a finished shape and a collider that is not in the world.
void PhysicsWorld::AddStandalone(Collider* c) {
    if (!c->object_) {
        c->object_ = std::make_unique<btCollisionObject>();
        c->link_ = std::make_unique<PhysicsLink>();
        c->link_->collider = c;
        c->object_->setUserPointer(c->link_.get());
    }
    btCollisionObject* o = c->object_.get();
    PhysicsLink& l = *c->link_;
    // The link must be current before the object enters the world, since the pair filter reads it
    // for each new pair.
    l.layer = c->gameObject()->layer();
    l.trigger = c->isTrigger_;
    l.hasBody = c->body_ != nullptr;
    l.dynamic = false;
    o->setCollisionShape(c->shape_.get());
    Vector3 p, s;
    Quaternion q;
    c->WorldPose(p, q, s);
    o->setWorldTransform(ToBt(p, q));
    o->setInterpolationWorldTransform(o->getWorldTransform());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Contacts are still found and reported, but they push nothing.
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    ApplyMaterial(c);
    // Group and mask are copied into Bullet at this moment. A later change of the layer or the
    // matrix takes effect only by removing and adding the object.
    world_->addCollisionObject(o, 1 << (l.layer & 31), LayerCollisionMask(l.layer));
    // Triggers stay awake so they see sleeping bodies; solid static objects sleep like the engine's static bodies.
    o->forceActivationState(c->isTrigger_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c->inWorld_ = true;
    c->layerSeen_ = l.layer;
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    btRigidBody* rb = b->rb_.get();
    PhysicsLink& l = *b->link_;
    l.layer = b->gameObject()->layer();
    l.dynamic = !b->isKinematic_;
    l.hasBody = true;
    Transform* t = b->transform();
    Quaternion q = t->rotation().normalized();
    // Bullet places a body by its centre of mass, the engine by the object's origin. With the
    // object at (5, 0, 0), no rotation and com_ at (0, 1, 0), Bullet gets (5, 1, 0).
    Vector3 p = t->position() + q * b->com_;
    btTransform tr = ToBt(p, q);
    rb->setWorldTransform(tr);
    rb->setInterpolationWorldTransform(tr);
    // Remembered so that a sleeping body that was only taken out for a rebuild goes back in
    // asleep.
    int state = rb->getActivationState();
    world_->addRigidBody(rb, 1 << (l.layer & 31), LayerCollisionMask(l.layer));
    // A pending sleep request beats a pending wake. A kinematic body is never woken here.
    if (b->wakePending_ && !b->isKinematic_ && !b->sleepPending_)
        rb->activate(true);
    else if (state == ISLAND_SLEEPING || b->sleepPending_)
        rb->forceActivationState(ISLAND_SLEEPING);
    b->sleepPending_ = false;
    b->wakePending_ = false;
    b->inWorld_ = true;
    b->layerSeen_ = l.layer;
    // Records this pose as known, so the next sync does not take it for a move from outside.
    b->poseKey_ = ChainKey(t, nullptr);
}

void PhysicsWorld::ApplyMaterial(Collider* c) {
    if (c->object_) {
        const PhysicMaterialPtr& m = c->material_;
        c->object_->setFriction(m ? m->dynamicFriction : 0.6f);
        c->object_->setRestitution(m ? m->bounciness : 0.0f);
        // Mode Minimum (1) for friction and Maximum (3) for bounce pack to 1 + 12 = 13.
        c->object_->setUserIndex2(m ? static_cast<int>(m->frictionCombine) | (static_cast<int>(m->bounceCombine) << 2)
                                    : 0);
    }
    // The material of a solid attached collider acts through the body, which has its own Bullet
    // object.
    if (c->body_ && !c->isTrigger_) ApplyBodyMaterial(c->body_);
}

void PhysicsWorld::ApplyBodyMaterial(Rigidbody* b) {
    if (!b->rb_) return;
    PhysicMaterialPtr m;
    // A Bullet body has a single friction and bounciness, so the first collider with a material
    // decides for the whole body. Without any, the defaults are 0.6 and 0.
    for (Collider* c : b->colliders_)
        if (c->material_) {
            m = c->material_;
            break;
        }
    b->rb_->setFriction(m ? m->dynamicFriction : 0.6f);
    b->rb_->setRestitution(m ? m->bounciness : 0.0f);
    b->rb_->setUserIndex2(m ? static_cast<int>(m->frictionCombine) | (static_cast<int>(m->bounceCombine) << 2) : 0);
}

// ---- sync ----

void PhysicsWorld::Sync() {
    // A sync asked for during a sync returns at once, so the lists being walked are not taken a
    // second time.
    if (syncing_) return;
    syncing_ = true;
    if (Vector3 g = WorldGravity(); !(g == gravitySeen_)) {
        gravitySeen_ = g;
        fullSync_ = true;
    }
    // Everything leaves the world and comes back through the full pass below, which gives each
    // object its new mask.
    if (filterDirty_) {
        filterDirty_ = false;
        fullSync_ = true;
        for (Collider* c : colliders_) RemoveStandalone(c);
        for (Rigidbody* b : bodies_) RemoveBody(b);
    }
    if (attachDirty_) {
        fullSync_ = true;
        ResolveAttachments();
    }
    TakeMoved();
    // What this sync visits: every registered item, or the queued ones and the always-looked-at ones, in
    // registration order; their queue flags are cleared (a change during the sync queues them for the next one).
    auto takeQueue = [](const auto* all, auto& queued, const auto& always) {
        // Returns the visit list and empties the queue. In a full pass the queue is dropped,
        // because the registry already contains all of its items.
        std::remove_reference_t<decltype(queued)> out;
        if (all) {
            out = *all;
        } else {
            out.swap(queued);
            // An item that is also queued is already in the list, so the flag prevents a second
            // visit.
            for (auto* x : always)
                if (!x->syncQueued_) out.push_back(x);
            // The queue is in order of change; sorting by registry index restores the order a full
            // pass would use.
            std::sort(out.begin(), out.end(),
                      [](const auto* a, const auto* b) { return a->registryIndex_ < b->registryIndex_; });
        }
        for (auto* x : out) x->syncQueued_ = false;
        queued.clear();
        return out;
    };
    const bool full = fullSync_;
    // Cleared before the work starts, so a request made during this sync survives for the next
    // one.
    fullSync_ = false;
    // In registration order, as a full pass (determinism); an item a step removes is no longer in the registry.
    std::vector<Collider*> colliders = takeQueue(full ? &colliders_ : nullptr, dirtyColliders_, selfChanging_);
    for (Collider* c : colliders)
        if (c->registryIndex_ >= 0) SyncCollider(c);
    // When the queued and hot bodies together are at least as many as the registry, copying the
    // registry is no more work and needs no sort: 10 queued and 90 hot out of 100 take this path.
    const bool allBodies = full || bodies_.size() <= dirtyBodies_.size() + hot_.size();
    std::vector<Rigidbody*> bodies = takeQueue(allBodies ? &bodies_ : nullptr, dirtyBodies_, hot_);
    // The hot bodies are all in the visit list by now, so the hot list can be rebuilt from nothing
    // by the loop below.
    for (Rigidbody* b : hot_) b->hot_ = false;
    hot_.clear();
    for (Rigidbody* b : bodies) {
        if (b->registryIndex_ < 0) continue;
        SyncBody(b);
        // Bodies that move by themselves are looked at every sync.
        if (b->inWorld_ && !b->hot_ && (!b->isKinematic_ || b->rb_->isActive())) {
            // Dynamic bodies and active kinematic ones qualify. PostStep walks just this list, so
            // a dynamic body missing from it would not get its pose written back.
            b->hot_ = true;
            hot_.push_back(b);
        }
    }
    syncing_ = false;
}

void PhysicsWorld::TakeMoved() {
    std::vector<Ref<Transform>> moved;
    // Swapped out first, so changes reported from here on collect in a fresh list.
    moved.swap(moved_);
    std::vector<Transform*> stack;
    for (auto& r : moved) {
        Transform* root = r.get();
        // The transform may have been destroyed since it was reported.
        if (!root) continue;
        root->watchReported = false;
        stack.push_back(root);
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (!t->watchers()) continue;
            if (auto it = items_.find(t->gameObject()); it != items_.end()) {
                // A parent's move changes the world pose of everything below it, so the whole
                // watched subtree is queued. The pose keys decide later whether an item really
                // moved.
                for (Collider* c : it->second.colliders) MarkDirty(c);
                if (it->second.body) MarkDirty(it->second.body);
            }
            for (Transform* child : t->children()) stack.push_back(child);
        }
    }
}

void PhysicsWorld::SyncCollider(Collider* c) {
    Transform* t = c->transform();
    // For a solid collider under a body only the chain between the two counts: when the body
    // moves, the collider's place inside it stays the same.
    const Transform* stop = c->body_ && !c->isTrigger_ ? c->body_->transform() : nullptr;
    uint64_t key = ChainKey(t, stop);
    bool moved = key != c->poseKey_;
    // Searching for the body costs a walk up the hierarchy, so it happens only when a key differs,
    // as after registration, when the stored key is 0.
    if (moved) {
        Rigidbody* nb = FindBody(c);
        if (nb != c->body_) {
            Reattach(c, nb);
            stop = nb && !c->isTrigger_ ? nb->transform() : nullptr;
            // The old key covered a different stretch of the hierarchy and cannot be compared with
            // later ones.
            key = ChainKey(t, stop);
        }
    }
    if (c->isTrigger_ != c->triggerSeen_) Reattach(c, c->body_);
    Vector3 pos, scale;
    Quaternion rot;
    bool attached = c->body_ && !c->isTrigger_;
    // ShapeOutdated asks the collider itself, which is how a changed mesh gets noticed.
    bool outdated = c->shapeDirty_ || !c->shape_ || c->ShapeOutdated();
    // A body moved from outside (not by the step's own write-back) may have been scaled: look at the scale again.
    bool bodyMoved = attached && ChainKey(c->body_->transform(), nullptr) != c->body_->poseKey_;
    // Computing the world pose is skipped when nothing hints at a change. The last scale is then
    // reused, so the test below sees no difference.
    bool needPose = moved || outdated || bodyMoved || (!attached && !c->inWorld_);
    if (needPose)
        c->WorldPose(pos, rot, scale);
    else
        scale = c->shapeScale_;
    // The scale is part of the shape passed to Bullet, so a new scale needs a new shape.
    bool rebuild = outdated || !(scale == c->shapeScale_);
    bool wakeAfter = false;
    if (rebuild) {
        if (attached) {
            // The body must leave the world before the old shape is freed by the assignment below,
            // since Bullet still points at it.
            RemoveBody(c->body_);
            c->body_->shapeDirty_ = true;
            c->body_->wakePending_ = true;
        } else {
            // Bodies sleeping on a static shape that changes must look again.
            wakeAfter = c->inWorld_ && !c->isTrigger_;
            // Wakes what rests on the old bounds while the old shape and transform can still be
            // read. The new bounds get the same treatment once the object is back in the world.
            if (wakeAfter) {
                btVector3 lo, hi;
                c->object_->getCollisionShape()->getAabb(c->object_->getWorldTransform(), lo, hi);
                WakeInBox(FromBt(lo), FromBt(hi));
            }
            RemoveStandalone(c);
        }
        c->shape_ = c->CreateShape(scale);
        c->shapeScale_ = scale;
        c->shapeDirty_ = false;
    } else if (c->RefreshShapeInPlace(scale)) {
        // The shape object is the same but its bounds may have changed. A compound caches its own
        // bounds, so it is refreshed before the broadphase reads them.
        if (attached) {
            if (c->body_->compound_) c->body_->compound_->recalculateLocalAabb();
            if (c->body_->inWorld_) world_->updateSingleAabb(c->body_->rb_.get());
        } else if (c->inWorld_) {
            world_->updateSingleAabb(c->object_.get());
        }
    }
    int layer = c->gameObject()->layer();
    if (!attached) {
        // The layer is fixed when the object is added, so a new layer means taking it out and
        // adding it again.
        if (c->inWorld_ && layer != c->layerSeen_) RemoveStandalone(c);
        if (!c->inWorld_) {
            AddStandalone(c);
            if (wakeAfter) {
                btVector3 lo, hi;
                c->object_->getCollisionShape()->getAabb(c->object_->getWorldTransform(), lo, hi);
                WakeInBox(FromBt(lo), FromBt(hi));
            }
        } else if (moved) {
            btCollisionObject* o = c->object_.get();
            // Only the pose changed: the Bullet object stays in the world, and its broadphase
            // bounds are updated by hand.
            o->setWorldTransform(ToBt(pos, rot));
            world_->updateSingleAabb(o);
        }
    } else if (moved || rebuild) {
        Transform* bt = c->body_->transform();
        Quaternion inv = bt->rotation().normalized().Inverse();
        // The collider's place in the body's frame, in world units because the body's scale is not
        // divided out. A body at (10, 0, 0) without rotation and a collider at (10, 2, 0) give (0,
        // 2, 0).
        Vector3 rp = inv * (pos - bt->position());
        Quaternion rq = (inv * rot).normalized();
        // The body is rebuilt for a real change of place only, not for each change of key.
        if (!(rp == c->relPos_) || !(rq == c->relRot_)) {
            c->relPos_ = rp;
            c->relRot_ = rq;
            RemoveBody(c->body_);
            c->body_->shapeDirty_ = true;
        }
    }
    c->layerSeen_ = layer;
    c->poseKey_ = key;
}

void PhysicsWorld::RebuildBody(Rigidbody* b) {
    // Out of the world first, because the shape the Bullet body points at may be freed just below.
    RemoveBody(b);
    b->shapeDirty_ = false;
    btCollisionShape* shape = nullptr;
    auto& cs = b->colliders_;
    b->compound_.reset();
    const bool kinematic = b->isKinematic_;
    // A body without colliders still needs some shape, so it gets a tiny sphere. Resolve finds no
    // collider for it, so it produces no hits or events.
    if (cs.empty()) {
        if (!b->empty_) b->empty_ = std::make_unique<btSphereShape>(0.01f);
        shape = b->empty_.get();
        b->com_ = {};
    } else {
        float total = 0;
        Vector3 com;
        for (Collider* c : cs) {
            // The floor keeps the total above zero when a shape has no volume. Volumes 1 and 3 at
            // x = 0 and x = 4 put the centre at 12 / 4 = 3.
            float v = std::max(1e-9f, c->Volume(c->shapeScale_));
            total += v;
            com += c->relPos_ * v;
        }
        b->com_ = com / total;
        // A lone collider without rotation can serve directly, its offset carried by com_. A
        // rotated one needs a compound, since the body's transform has no place for the extra
        // rotation.
        if (cs.size() == 1 && Quaternion::Angle(cs[0]->relRot_, Quaternion::identity()) < 1e-3f) {
            shape = cs[0]->shape_.get();
            b->com_ = cs[0]->relPos_;
        } else {
            // The flag turns on Bullet's tree over the children, used here for more than eight of
            // them.
            b->compound_ = std::make_unique<btCompoundShape>(cs.size() > 8);
            // Children are placed relative to the centre of mass, which is the origin of the
            // Bullet body.
            for (Collider* c : cs) b->compound_->addChildShape(ToBt(c->relPos_ - b->com_, c->relRot_), c->shape_.get());
            shape = b->compound_.get();
        }
    }
    btVector3 inertia(0, 0, 0);
    float mass = kinematic ? 0.0f : std::max(1e-6f, b->mass_);
    // A compound can hide a concave shape among its children, so they are checked too.
    bool concave = shape->isConcave() || (b->compound_ && [&] {
                       for (int i = 0; i < b->compound_->getNumChildShapes(); ++i)
                           if (b->compound_->getChildShape(i)->isConcave()) return true;
                       return false;
                   }());
    if (!kinematic) {
        // Bullet computes no usable inertia for a concave triangle surface, so a value based on
        // the mass alone is used: a mass of 5 gives 2 on each axis.
        if (concave)
            inertia = btVector3(1, 1, 1) * (mass * 0.4f);
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    // Velocities set before the Bullet body existed are handed over once, at creation. Later
    // rebuilds reuse the object and so keep its current motion.
    if (!b->rb_) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b->rb_ = std::make_unique<btRigidBody>(info);
        b->link_ = std::make_unique<PhysicsLink>();
        b->link_->body = b;
        b->rb_->setUserPointer(b->link_.get());
        b->rb_->setLinearVelocity(ToBt(b->velocity_));
        b->rb_->setAngularVelocity(ToBt(b->angularVelocity_));
    } else {
        b->rb_->setCollisionShape(shape);
        b->rb_->setMassProps(mass, inertia);
        b->rb_->updateInertiaTensor();
    }
    btRigidBody* rb = b->rb_.get();
    // Must follow setMassProps, which marks a body of zero mass as static. Both flags are cleared,
    // and then only the kinematic one is set if it applies.
    int flags =
        rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(flags);
    // Keeps addRigidBody from replacing the body's own gravity with the world's, which is zero.
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setSleepingThresholds(0.1f, 0.1f);
    if (kinematic) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    // A value no real gravity equals, so SyncBody sets gravity again. Bullet stores it as a force
    // derived from the mass, which may just have changed.
    b->gravityApplied_ = {0, 1e30f, 0};
    b->ApplyDamping();
    b->ApplyFactors();
    b->ApplyCcd();
    ApplyBodyMaterial(b);
}

void PhysicsWorld::SyncBody(Rigidbody* b) {
    b->ResumeWatcher();  // something may have changed: a component idling on this body looks again
    // Has to run before the world check below, because a rebuild takes the body out and AddBody
    // then puts it back.
    if (b->shapeDirty_ || !b->rb_) RebuildBody(b);
    btRigidBody* rb = b->rb_.get();
    Transform* t = b->transform();
    int layer = b->gameObject()->layer();
    if (b->inWorld_ && layer != b->layerSeen_) RemoveBody(b);
    if (!b->inWorld_) {
        AddBody(b);
    } else if (ChainKey(t, nullptr) != b->poseKey_) {
        // Moved from outside: a kinematic body sweeps there (Bullet derives its velocity), a dynamic one teleports.
        Quaternion q = t->rotation().normalized();
        btTransform tr = ToBt(t->position() + q * b->com_, q);
        rb->setWorldTransform(tr);
        // Moving the interpolation pose along makes it a jump without speed. For a kinematic body
        // the old pose stays behind, and the difference becomes its velocity.
        if (!b->isKinematic_) rb->setInterpolationWorldTransform(tr);
        rb->activate(true);
        world_->updateSingleAabb(rb);
        b->poseKey_ = ChainKey(t, nullptr);
    }
    if (b->hasMovePosition_ || b->hasMoveRotation_) {
        btTransform cur = rb->getWorldTransform();
        // A part that was not requested keeps its current Bullet value, so a position alone does
        // not disturb the rotation.
        Quaternion q = b->hasMoveRotation_ ? b->moveRotation_.normalized() : FromBt(cur.getRotation());
        // Undoes the centre of mass offset to get the object's origin: Bullet at (5, 1, 0) with
        // com_ (0, 1, 0) and no rotation is an object at (5, 0, 0).
        Vector3 objPos =
            b->hasMovePosition_ ? b->movePosition_ : FromBt(cur.getOrigin()) - FromBt(cur.getRotation()) * b->com_;
        btTransform tr = ToBt(objPos + q * b->com_, q);
        rb->setWorldTransform(tr);
        if (!b->isKinematic_) rb->setInterpolationWorldTransform(tr);
        rb->activate(true);
        world_->updateSingleAabb(rb);
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
        // The object follows at once (a kinematic body still sweeps: Bullet derives its velocity from the move).
        t->SetPosition(objPos);
        t->SetRotation(q);
        // The two writes above changed the transform's version. Without the new key the next sync
        // would see them as a move from outside.
        b->poseKey_ = ChainKey(t, nullptr);
    }
    Vector3 g = (b->useGravity_ && !b->isKinematic_) ? WorldGravity() : Vector3::zero();
    if (!(g == b->gravityApplied_)) {
        rb->setGravity(ToBt(g));
        b->gravityApplied_ = g;
    }
    // The solver changes velocities on impact, so the approach speed is kept here for
    // MakeCollision to report.
    b->velocityBeforeStep_ = FromBt(rb->getLinearVelocity());
}

// Wakes the dynamic bodies whose broadphase bounds overlap the box. When `changed` is given, their
// cached contacts with that object are dropped as well.
void PhysicsWorld::WakeInBox(Vector3 lo, Vector3 hi, btCollisionObject* changed) {
    struct Cb : btBroadphaseAabbCallback {
        std::vector<btCollisionObject*> found;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            const PhysicsLink* l = LinkOf(o);
            if (l && l->body && l->dynamic) found.push_back(o);
            return true;
        }
    } cb;
    world_->getBroadphase()->aabbTest(ToBt(lo), ToBt(hi), cb);
    btOverlappingPairCache* cache = world_->getPairCache();
    btManifoldArray manifolds;
    for (btCollisionObject* o : cb.found) {
        o->activate(true);
        if (!changed || !changed->getBroadphaseHandle() || !o->getBroadphaseHandle()) continue;
        // Cached contacts still describe the old surface: drop them so the next step looks afresh.
        btBroadphasePair* pair = cache->findPair(changed->getBroadphaseHandle(), o->getBroadphaseHandle());
        // Bounds may overlap without a narrowphase having run yet, and then there are no contacts
        // to clear.
        if (!pair || !pair->m_algorithm) continue;
        manifolds.resize(0);
        pair->m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }
}

// ---- step ----

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    // The flag stays set until the events are delivered, so a handler that calls Simulate gets the
    // warning instead of a nested step.
    if (stepping_) {
        Log::Warning("Physics step asked for from inside a physics callback; ignored");
        return;
    }
    // Clears the flag on every way out, including an exception, which would otherwise block all
    // later steps.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{stepping_};
    stepping_ = true;
    Sync();
    // With zero substeps allowed, Bullet advances by exactly dt in a single step and keeps no
    // leftover time.
    world_->stepSimulation(dt, 0, dt);
    ++steps_;
    // Poses are written back before the events go out, so handlers see the objects where the step
    // left them.
    PostStep();
    std::vector<Event> events;
    // Collecting everything first means the contact lists are no longer being walked when handlers
    // start changing the world.
    CollectEvents(events);
    for (Event& e : events) Deliver(e);
}

void PhysicsWorld::PostStep() {
    // Only the hot bodies can have moved: every dynamic body in the world is one.
    for (Rigidbody* b : hot_) {
        if (!b->inWorld_ || b->isKinematic_) continue;
        btRigidBody* rb = b->rb_.get();
        // A sleeping body has not moved, and skipping it leaves its transform version alone.
        if (!rb->isActive()) continue;
        btVector3 v = rb->getLinearVelocity();
        float max = b->maxLinearVelocity_;
        // Comparing squares avoids a root for slow bodies, and a zero velocity never gets as far
        // as the division. With a limit of 10 and a speed of 20 the velocity is scaled by 0.5;
        // this affects the next step, not the move just made.
        if (v.length2() > max * max) rb->setLinearVelocity(v * (max / v.length()));
        const btTransform& tr = rb->getWorldTransform();
        Quaternion q = FromBt(tr.getRotation());
        Transform* t = b->transform();
        // Reverses the offset applied in AddBody, from centre of mass back to the object's origin.
        t->SetPosition(FromBt(tr.getOrigin()) - q * b->com_);
        t->SetRotation(q);
        // Marks the write-back as the world's own; otherwise the next sync would handle every
        // moving body as teleported.
        b->poseKey_ = ChainKey(t, nullptr);
    }
}

// ---- contacts and events ----

uint64_t PhysicsWorld::KeyOf(btPersistentManifold* m, Collider*& a, Collider*& b) const {
    a = b = nullptr;
    if (m->getNumContacts() == 0) return 0;
    // The first contact point names the two colliders for the whole manifold.
    const btManifoldPoint& cp = m->getContactPoint(0);
    a = Resolve(m->getBody0(), cp.m_index0);
    b = Resolve(m->getBody1(), cp.m_index1);
    if (!a || !b || a == b) return 0;
    // Ordered by ID, so the pair gets the same key whichever body comes first. IDs 12 and 7 give 7
    // in the upper half and 12 in the lower; the casts to 32 bits keep a negative ID from spilling
    // over. Key 0 means no usable pair.
    if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a->GetInstanceID())) << 32) |
           static_cast<uint32_t>(b->GetInstanceID());
}

void PhysicsWorld::OnContactStarted(btPersistentManifold* m) {
    // Only noted here and evaluated after the step. Manifolds caused by an overlap query's probe
    // are left out, as the probe has no link.
    if (!LinkOf(m->getBody0()) || !LinkOf(m->getBody1())) return;
    pendingStarted_.push_back(m);
}

void PhysicsWorld::OnContactEnded(btPersistentManifold* m) {
    if (!LinkOf(m->getBody0()) || !LinkOf(m->getBody1())) return;
    auto pend = std::find(pendingStarted_.begin(), pendingStarted_.end(), m);
    // Started and ended before anyone collected it: the contact was never counted, so it
    // disappears without an event.
    if (pend != pendingStarted_.end()) {
        pendingStarted_.erase(pend);
        return;
    }
    // The key is looked up, not computed, because at this point the manifold may have no contact
    // left to derive it from.
    auto it = manifoldPairs_.find(m);
    if (it == manifoldPairs_.end()) return;
    uint64_t key = it->second;
    manifoldPairs_.erase(it);
    auto p = pairs_.find(key);
    if (p == pairs_.end()) return;
    // Two colliders can share several manifolds; the pair has separated only when the count
    // reaches zero.
    --p->second.count;
    // Bullet may free or reuse the manifold after this, so the pointer must not be kept.
    if (p->second.manifold == m) p->second.manifold = nullptr;
    Touch(key, p->second);
}

void PhysicsWorld::Touch(uint64_t key, Pair& p) {
    // Each pair is listed once per collection, in the order of its first change, which becomes the
    // order of the events.
    if (p.touched) return;
    p.touched = true;
    touched_.push_back(key);
}

Collider* PhysicsWorld::Resolve(const btCollisionObject* obj, int childIndex) const {
    const PhysicsLink* l = LinkOf(obj);
    if (!l) return nullptr;
    if (l->collider) return l->collider;
    if (!l->body) return nullptr;
    const auto& cs = l->body->colliders_;
    // Child i of the compound was built from collider i of the list. An index of -1 or out of
    // range falls back to the first collider.
    if (l->body->compound_) {
        if (childIndex >= 0 && childIndex < static_cast<int>(cs.size())) return cs[static_cast<size_t>(childIndex)];
        return cs.empty() ? nullptr : cs[0];
    }
    // Without a compound the shape is either that of the lone collider or the placeholder sphere,
    // which has no collider.
    return cs.size() == 1 ? cs[0] : nullptr;
}

bool PhysicsWorld::PassesQuery(const btCollisionObject* obj, int layerMask, QueryTriggerInteraction qti) const {
    const PhysicsLink* l = LinkOf(obj);
    if (!l) return false;
    // A mask of ~(1 << 2) has bit 2 clear, so an object on layer 2 is rejected here.
    if (!((1u << (l->layer & 31)) & static_cast<unsigned>(layerMask))) return false;
    // The global switch is read at each test, so a change applies to the next query.
    if (qti == QueryTriggerInteraction::UseGlobal)
        qti = Physics::queriesHitTriggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
    if (qti == QueryTriggerInteraction::Ignore && l->trigger) return false;
    if (qti == QueryTriggerInteraction::Only && !l->trigger) return false;
    return true;
}

void PhysicsWorld::CollectEvents(std::vector<Event>& out) {
    for (btPersistentManifold* m : pendingStarted_) {
        Collider *a, *b;
        uint64_t key = KeyOf(m, a, b);
        if (!key) continue;
        // Remembered for OnContactEnded, which can no longer ask the manifold.
        manifoldPairs_[m] = key;
        Pair& p = pairs_[key];
        // The colliders and the trigger state are taken when the pair is first seen, so a later
        // manifold of the same pair only raises the count.
        if (!p.a) {
            p.a = a;
            p.b = b;
            p.trigger = a->isTrigger_ || b->isTrigger_;
        }
        ++p.count;
        p.manifold = m;
        Touch(key, p);
    }
    pendingStarted_.clear();
    std::vector<uint64_t> entered;
    for (uint64_t key : touched_) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        p.touched = false;
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        // A collider that still exists but has left the registry counts as gone, just like a
        // destroyed one.
        bool alive = a && b && a->registryIndex_ >= 0 && b->registryIndex_ >= 0;
        bool now = p.count > 0;
        if (!alive) {
            // A collider switched off or destroyed while touching: no Exit.
            if (p.count <= 0) {
                triggerPairs_.erase(key);
                pairs_.erase(it);
            }
            continue;
        }
        // A contact lost and found again between two collections has a count above zero and is
        // already reported, so it produces neither Exit nor Enter.
        if (now && !p.reported) {
            p.reported = true;
            AddPairEvents(p, true, out);
            if (p.trigger) {
                triggerPairs_[key] = true;
                entered.push_back(key);
            }
        } else if (!now) {
            // A pair that never had its Enter sent is removed without an Exit.
            if (p.reported) AddPairEvents(p, false, out);
            triggerPairs_.erase(key);
            pairs_.erase(it);
        }
    }
    touched_.clear();
    for (auto& [key, unused] : triggerPairs_) {
        (void)unused;
        // A pair that entered in this collection gets its first Stay one step later.
        if (std::find(entered.begin(), entered.end(), key) != entered.end()) continue;
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b || a->registryIndex_ < 0 || b->registryIndex_ < 0 || p.count <= 0) continue;
        // Both sides are told, each with the other as the argument.
        out.push_back({EventKind::TriggerStay, p.a, p.b, {}});
        out.push_back({EventKind::TriggerStay, p.b, p.a, {}});
    }
}

void PhysicsWorld::AddPairEvents(Pair& p, bool enter, std::vector<Event>& out) {
    if (p.trigger) {
        EventKind k = enter ? EventKind::TriggerEnter : EventKind::TriggerExit;
        out.push_back({k, p.a, p.b, {}});
        out.push_back({k, p.b, p.a, {}});
        return;
    }
    EventKind k = enter ? EventKind::CollisionEnter : EventKind::CollisionExit;
    // The collision data is built now, while the manifold is still valid, and once per side
    // because normals and velocities depend on the viewpoint.
    out.push_back({k, p.a, p.b, MakeCollision(p.a.get(), p.b.get(), p, enter)});
    out.push_back({k, p.b, p.a, MakeCollision(p.b.get(), p.a.get(), p, enter)});
}

Collision PhysicsWorld::MakeCollision(Collider* self, Collider* other, const Pair& p, bool enter) const {
    Collision c;
    c.collider = other;
    c.rigidbody = other->body_;
    c.gameObject = other->gameObject();
    c.transform = other->transform();
    // A collider without a body counts as standing still. A body falling at (0, -5, 0) onto static
    // ground sees (0, -5, 0), and the ground sees (0, 5, 0).
    Vector3 vs = self->body_ ? self->body_->velocityBeforeStep_ : Vector3::zero();
    Vector3 vo = other->body_ ? other->body_->velocityBeforeStep_ : Vector3::zero();
    c.relativeVelocity = vs - vo;
    // An Exit carries no contact points and no impulse.
    if (enter && p.manifold) {
        btPersistentManifold* m = p.manifold;
        // The pair was ordered by ID, which says nothing about Bullet's order, so the side is
        // worked out again from the first contact.
        bool selfIs0 = Resolve(m->getBody0(), m->getNumContacts() ? m->getContactPoint(0).m_index0 : -1) == self;
        float impulse = 0;
        Vector3 n0;
        for (int i = 0; i < m->getNumContacts(); ++i) {
            const btManifoldPoint& cp = m->getContactPoint(i);
            ContactPoint pt;
            Vector3 n = FromBt(cp.m_normalWorldOnB);  // from body1 toward body0
            // Turned so that each side gets a normal pointing from the other collider toward
            // itself.
            pt.normal = selfIs0 ? n : -n;
            pt.point = FromBt(selfIs0 ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB());
            pt.separation = cp.getDistance();
            pt.thisCollider = self;
            pt.otherCollider = other;
            c.contacts.push_back(pt);
            impulse += cp.getAppliedImpulse();
            n0 = pt.normal;
        }
        // The contact impulses are summed as plain sizes and pointed along the normal of the last
        // contact.
        c.impulse = n0 * impulse;
    }
    return c;
}

void PhysicsWorld::Deliver(Event& e) {
    Collider* self = e.self.get();
    Collider* other = e.other.get();
    // A handler of an earlier event may have destroyed either collider.
    if (!self || !other) return;
    GameObject* go = self->gameObject();
    if (!go || !go->activeInHierarchy()) return;
    // Handlers may add or destroy components, so the targets are copied as references that go
    // null, instead of walking the live list.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components()) targets.emplace_back(c.get());
    // When the body sits on another object, usually a parent, that object's components hear the
    // event too.
    if (self->body_ && self->body_->gameObject() != go)
        for (auto& c : self->body_->gameObject()->components()) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.get();
        // Checked before each call, because the previous handler may have destroyed this component
        // or the other collider.
        if (!c || !e.other) continue;
        GameObject* owner = c->gameObject();
        // The two objects can differ in state, and a handler may switch either one off halfway
        // through.
        if (!owner->activeInHierarchy()) continue;
        Guarded([&] {
            switch (e.kind) {
                case EventKind::TriggerEnter:
                    c->OnTriggerEnter(e.other.get());
                    break;
                case EventKind::TriggerStay:
                    c->OnTriggerStay(e.other.get());
                    break;
                case EventKind::TriggerExit:
                    c->OnTriggerExit(e.other.get());
                    break;
                case EventKind::CollisionEnter:
                    c->OnCollisionEnter(e.collision);
                    break;
                case EventKind::CollisionExit:
                    c->OnCollisionExit(e.collision);
                    break;
            }
        });
    }
}

}  // namespace engine::detail
