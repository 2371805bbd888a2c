/*
 * Drives components through awake, enable, start, phase updates, disable and destroy, and holds
 * the objects and scenes they live in. A component on an active object gets Awake, then OnEnable
 * if it is enabled, then waits in `pendingStart_`; it joins the phase lists once its Start has
 * run. Leaving a list or freeing an object only empties a slot, so loops that call hooks keep
 * their indices, and CompactLists closes the gaps between passes. Hooks can change the tree while
 * it is being walked, which is why the walks work on collected copies and handles and look at the
 * flags again.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Passes before a loop that keeps refilling itself stops: starts that add components which start at once, destroy
// hooks that destroy more, destroy hooks that create new roots while the world is cleared.
constexpr int kStartPasses = 64;
constexpr int kDestroyPasses = 16;
constexpr int kClearPasses = 8;

std::string NameOf(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) return go->name;
    if (auto* c = dynamic_cast<Component*>(obj)) return c->gameObject() ? c->gameObject()->name : "";
    return "";
}
}  // namespace

World& World::I() {
    static World w;
    return w;
}

// Made on first use and kept outside `scenes`. Its handle of -1 can't collide with those of
// NewScene, which count up from 1.
Scene* World::persistent() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>();
        persistent_->name = "DontDestroyOnLoad";
        persistent_->isLoaded = true;
        persistent_->handle_ = -1;
    }
    return persistent_.get();
}

// Hidden parent that is never active in the hierarchy by itself: an object created below it
// inherits the inactive state, so AttachComponent returns before any Awake. Objects, UnloadScene,
// Clear's root search and DestroyObjectNow each leave it out by comparing with `staging_`.
GameObject* World::stagingRoot() {
    if (!staging_) {
        auto go = std::unique_ptr<GameObject>(new GameObject());
        go->name = "[staging]";
        go->activeSelf_ = false;
        go->activeInHierarchy_ = false;
        go->scene_ = persistent();
        auto t = std::make_unique<Transform>();
        t->phases_ = PhasesOf<Transform>();  // a plain transform runs in no update phase
        t->gameObject_ = go.get();
        go->transform_ = t.get();
        go->components_.push_back(std::move(t));
        staging_ = go.get();
        go->storeIndex_ = objects_.size();
        objects_.push_back(std::move(go));
    }
    return staging_;
}

Scene* World::NewScene(const std::string& name, int buildIndex) {
    auto s = std::make_unique<Scene>();
    s->name = name;
    s->buildIndex = buildIndex;
    s->isLoaded = true;
    s->handle_ = nextSceneHandle_++;
    // The vector holds pointers to scenes, so the raw `Scene*` handed out stays valid when the
    // vector grows or other scenes are erased.
    scenes.push_back(std::move(s));
    return scenes.back().get();
}

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    Transform::NoteStructureChange();
    if (!parent) parent = defaultParent;
    auto go = std::unique_ptr<GameObject>(new GameObject());
    go->name = name;
    go->creationOrder_ = nextCreation_++;
    auto t = std::make_unique<Transform>();
    t->phases_ = PhasesOf<Transform>();  // a plain transform runs in no update phase
    t->gameObject_ = go.get();
    t->awoken_ = true;
    go->transform_ = t.get();
    go->components_.push_back(std::move(t));
    // An object needs a scene even when none was loaded, so the first one made in an empty world
    // brings an "Untitled" scene with it.
    if (!activeScene && !creationScene) activeScene = NewScene("Untitled", -1);
    go->scene_ = creationScene ? creationScene : activeScene;
    GameObject* raw = go.get();
    raw->storeIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        // Only roots carry a scene. UnloadScene finds roots by this field and reaches children
        // through their parents.
        raw->scene_ = nullptr;
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        raw->activeInHierarchy_ = true;
    }
    return raw;
}

// Takes ownership and, on an active object, runs Awake and OnEnable before returning. On an
// inactive object nothing is called yet; ActivateSubtree catches up when the object becomes
// active.
void World::AttachComponent(GameObject* go, std::unique_ptr<Component> c, uint8_t phases) {
    Transform::NoteStructureChange();
    Component* raw = c.get();
    raw->gameObject_ = go;
    if (phases != kKeepPhases) raw->phases_ = phases;
    go->components_.push_back(std::move(c));
    if (raw->listed_) {
        ++go->listed_;
        Component::NoteListedChange();
    }
    if (!go->activeInHierarchy_) return;
    AwakeOnce(raw);
    // Awake is free to disable the component, deactivate the object or request destruction, so the
    // state is read again before OnEnable.
    if (raw->enabled_ && go->activeInHierarchy_ && raw->gameObject_ && !raw->destroying_) EnableComponent(raw);
}

// Swaps the transform in place, so it keeps its position in `components_`. The links and local
// values have to move before the slot is assigned, because that assignment frees `old`; pointers
// to the old transform are invalid from then on.
Transform* World::ReplaceTransform(GameObject* go, std::unique_ptr<Transform> t) {
    Transform* old = go->transform_;
    Transform* raw = t.get();
    raw->gameObject_ = go;
    raw->awoken_ = true;
    // Transforms run in no update phase; with thousands of them every pass would step over each one.
    raw->phases_ = old->phases_;
    old->MoveLinksTo(*raw);
    for (auto& c : go->components_)
        if (c.get() == old) {
            c = std::move(t);
            break;
        }
    go->transform_ = raw;
    Transform::NoteStructureChange();
    return raw;
}

// Lists parents ahead of their children. Activation relies on this to read a settled parent flag,
// and destruction walks the list backwards to free children first.
void World::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform_->children_) CollectSubtree(child->gameObject(), out);
}

void World::AwakeOnce(Component* c) {
    if (c->awoken_) return;
    // Set before the call, so an Awake that leads back here, for example by toggling its own
    // object, doesn't run twice.
    c->awoken_ = true;
    c->Awake();
}

// Calls OnEnable, then either queues the first Start or, for a component that has already started,
// puts it straight back into its phase lists.
void World::EnableComponent(Component* c) {
    c->enabledCalled_ = true;
    c->OnEnable();
    if (!c->enabledCalled_) return;  // disabled itself in OnEnable
    if (!c->started_) {
        // A component switched off and on again before its Start still has its old entry in the
        // queue; the flag keeps it from being queued twice.
        if (!c->startPending_) {
            c->startPending_ = true;
            pendingStart_.push_back(c);
        }
    } else {
        JoinLists(c);
    }
}

void World::DisableComponent(Component* c) {
    // Cleared ahead of the hook, so an OnDisable that disables the component again finds nothing
    // to do. The lists are left first too, so no phase hook follows.
    c->enabledCalled_ = false;
    LeaveLists(c);
    c->OnDisable();
}

// A `listIndex_` of -1 means not listed, so calling this twice adds nothing. Paused phases are
// passed over; SetPhasePaused adds them on resume.
void World::JoinLists(Component* c) {
    for (int k = 0; k < kUpdatePhaseCount; ++k) {
        const uint8_t bit = PhaseBit(static_cast<UpdatePhase>(k));
        if (!(c->phases_ & bit) || (c->phasesPaused_ & bit) || c->listIndex_[k] >= 0) continue;
        c->listIndex_[k] = static_cast<int>(lists_[k].size());
        lists_[k].push_back(c);
    }
}

// Takes a single phase out of action without touching the enabled state or calling OnEnable and
// OnDisable. For a component that is not enabled or not started, only the bit changes, and
// JoinLists reads it later.
void World::SetPhasePaused(Component* c, UpdatePhase phase, bool paused) {
    const uint8_t bit = PhaseBit(phase);
    if (static_cast<bool>(c->phasesPaused_ & bit) == paused) return;
    if (paused)
        c->phasesPaused_ |= bit;
    else
        c->phasesPaused_ &= static_cast<uint8_t>(~bit);
    const int k = static_cast<int>(phase);
    if (paused) {
        if (c->listIndex_[k] >= 0) {
            lists_[k][static_cast<size_t>(c->listIndex_[k])] = nullptr;
            c->listIndex_[k] = -1;
            listsDirty_ = true;
        }
    } else if (c->enabledCalled_ && c->started_ && (c->phases_ & bit) && c->listIndex_[k] < 0) {
        // A resumed component goes to the end of the list, so it now runs after those that used to
        // follow it.
        c->listIndex_[k] = static_cast<int>(lists_[k].size());
        lists_[k].push_back(c);
    }
}

void World::LeaveLists(Component* c) {
    for (int k = 0; k < kUpdatePhaseCount; ++k) {
        if (c->listIndex_[k] < 0) continue;
        // The slot is emptied, not erased: RunPhase may be stepping through this list, and erasing
        // would shift the entries it has yet to visit.
        lists_[k][static_cast<size_t>(c->listIndex_[k])] = nullptr;
        c->listIndex_[k] = -1;
        listsDirty_ = true;
    }
}

// Works in two steps: first the flags of the whole subtree, then the hooks. An Awake on the parent
// therefore already sees its children as active. A child whose own `activeSelf_` is false stays
// inactive, and so does everything below it.
void World::ActivateSubtree(GameObject* root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Ref<GameObject>> changed;
    for (GameObject* go : subtree) {
        Transform* p = go->transform_->parent_;
        bool should = go->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
        if (should && !go->activeInHierarchy_) {
            go->activeInHierarchy_ = true;
            if (go->listed_) Component::NoteListedChange();
            changed.push_back(go);
        }
    }
    for (auto& ref : changed) {
        GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy_ || go->destroying_) continue;
        // Indexed and bounded by the current size, because a hook may add components and make the
        // vector reallocate. One added to an active object has been enabled by AttachComponent,
        // and `enabledCalled_` keeps it from being enabled again here.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (!go->activeInHierarchy_) break;
            AwakeOnce(c);
            if (c->enabled_ && !c->enabledCalled_ && go->activeInHierarchy_) EnableComponent(c);
        }
    }
}

// Mirrors activation: all flags drop first, then the hooks run, so an OnDisable sees the whole
// subtree as inactive. Routines stop on disabled components as well, not just on those that get
// OnDisable.
void World::DeactivateSubtree(GameObject* root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Ref<GameObject>> changed;
    for (GameObject* go : subtree) {
        if (go->activeInHierarchy_) {
            go->activeInHierarchy_ = false;
            if (go->listed_) Component::NoteListedChange();
            changed.push_back(go);
        }
    }
    for (auto& ref : changed) {
        GameObject* go = ref.get();
        if (!go) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            c->StopRoutinesForDeactivation();
            if (c->enabledCalled_) DisableComponent(c);
        }
    }
}

// Records the object's own wish even under an inactive parent. No hooks run in that case; the wish
// takes effect once the parent is activated.
void World::SetActive(GameObject* go, bool value) {
    if (go->activeSelf_ == value) return;
    go->activeSelf_ = value;
    Transform::NoteStructureChange();
    if (value) {
        Transform* p = go->transform_->parent_;
        if (!p || p->gameObject()->activeInHierarchy_) ActivateSubtree(go);
    } else if (go->activeInHierarchy_) {
        DeactivateSubtree(go);
    }
}

// Expects the new parent link to be in place, with `wasActive` telling the state before the move.
// Moving between two active parents calls neither OnEnable nor OnDisable.
void World::OnParentChanged(GameObject* go, bool wasActive) {
    Transform::NoteStructureChange();
    Transform* p = go->transform_->parent_;
    bool now = go->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (now && !wasActive)
        ActivateSubtree(go);
    else if (!now && wasActive)
        DeactivateSubtree(go);
}

// On an inactive object only `enabled_` changes, and ActivateSubtree acts on it later. A component
// that was disabled from the beginning gets its delayed Awake only if the object was inactive as
// well.
void World::SetComponentEnabled(Component* c, bool value) {
    if (c->enabled_ == value) return;
    c->enabled_ = value;
    Transform::NoteStructureChange();
    GameObject* go = c->gameObject_;
    if (!go || !go->activeInHierarchy_) return;
    if (value) {
        AwakeOnce(c);
        if (!c->enabledCalled_ && c->enabled_) EnableComponent(c);
    } else if (c->enabledCalled_) {
        DisableComponent(c);
    }
}

void World::RunStarts() {
    // Starts may create components that start in this same pass (their scene is still being set up).
    for (int pass = 0; pass < kStartPasses && !pendingStart_.empty(); ++pass) {
        std::vector<Ref<Component>> refs;
        // The queue is swapped out, so components enabled by these starts collect in a fresh one
        // and don't disturb the loop.
        refs.swap(pendingStart_);
        for (auto& r : refs) {
            Component* c = r.get();
            if (!c) continue;
            // Cleared even when the start is skipped below; otherwise a later EnableComponent
            // would take the component for queued and it would never start.
            c->startPending_ = false;
            if (c->started_ || c->destroying_) continue;
            if (!c->enabledCalled_) continue;  // disabled before starting: starts when re-enabled
            c->started_ = true;
            c->Start();
            // Start may have destroyed or disabled the component, so both are checked. If Start
            // switched it off and on, it is in its lists already and JoinLists adds nothing.
            if (r && c->enabledCalled_) JoinLists(c);
        }
        // Inside a frame one pass is enough. Outside a frame the loop goes on until the queue is
        // empty or the pass limit is reached.
        if (inFrame) return;  // components created by these starts start in the next pass
    }
    for (auto& r : pendingStart_) {
        if (!r) continue;
        Log::Warning("World: starts still pending after " + std::to_string(kStartPasses) + " passes; '" +
                     NameOf(r.get()) + "' was added by a Start that keeps adding components");
        break;
    }
}

void World::RunPhase(UpdatePhase phase) {
    auto& list = lists_[static_cast<int>(phase)];
    // Components that join during the pass run from the next one.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Read from the list at each step, so a component disabled by an earlier hook in this pass
        // is found as null and skipped.
        Component* c = list[i];
        if (!c) continue;
        switch (phase) {
            case UpdatePhase::Fixed:
                c->FixedUpdate();
                break;
            case UpdatePhase::Update:
                c->Update();
                break;
            case UpdatePhase::Late:
                c->LateUpdate();
                break;
        }
    }
}

// Closes the gaps while keeping the running order. It must not run inside RunPhase, since it moves
// entries to other indices.
void World::CompactLists() {
    if (!listsDirty_) return;
    for (int k = 0; k < kUpdatePhaseCount; ++k) {
        auto& list = lists_[k];
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            list[w]->listIndex_[k] = static_cast<int>(w);
            ++w;
        }
        list.resize(w);
    }
    // Object slots are compacted only when gaps are many and outnumber the live objects: 100 gaps
    // in 150 slots are closed, 100 in 300 are left.
    if (tombstones_ > 64 && tombstones_ * 2 > objects_.size()) {
        size_t w = 0;
        for (size_t r = 0; r < objects_.size(); ++r) {
            if (!objects_[r]) continue;
            objects_[w] = std::move(objects_[r]);
            // DestroyObjectNow finds the owning pointer through this index, so it has to follow
            // each move.
            objects_[w]->storeIndex_ = w;
            ++w;
        }
        objects_.resize(w);
        tombstones_ = 0;
    }
    listsDirty_ = false;
}

size_t World::PhaseListSize(UpdatePhase phase) const {
    size_t n = 0;
    for (Component* c : lists_[static_cast<int>(phase)])
        if (c) ++n;
    return n;
}

// A delayed request leaves `destroying_` unset, so the object lives on normally until its time is
// up. An immediate one sets the flag, and repeated requests in the same frame are dropped. The
// handle is stored beside the pointer because the object may be freed before its turn.
void World::DestroyDeferred(Object* obj, float delay) {
    if (!obj) return;
    if (delay > 0) {
        delayedDestroy_.push_back({obj, obj->HandleSlot(), obj->HandleGeneration(), delay});
        return;
    }
    if (obj->destroying_) return;
    obj->destroying_ = true;
    pendingDestroy_.push_back({obj, obj->HandleSlot(), obj->HandleGeneration(), 0});
}

void World::TickDelayedDestroys() {
    if (delayedDestroy_.empty()) return;
    std::vector<Pending> keep;
    auto list = std::move(delayedDestroy_);
    delayedDestroy_.clear();
    for (auto& p : list) {
        if (!Object::IsAlive(p.slot, p.gen)) continue;
        // A delay of 0.5 with frames of 0.25 drops to 0.25, then to 0, and is queued for
        // destruction on the second tick.
        p.delay -= Time::deltaTime;
        if (p.delay <= 0)
            DestroyDeferred(p.obj, 0);
        else
            keep.push_back(p);
    }
    for (auto& p : delayedDestroy_) keep.push_back(p);
    delayedDestroy_ = std::move(keep);
}

void World::FlushDestroys() {
    // Destroy hooks may ask for more destroys; those run in this same flush.
    for (int pass = 0; pass < kDestroyPasses && !pendingDestroy_.empty(); ++pass) {
        auto list = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& p : list)
            if (Object::IsAlive(p.slot, p.gen)) DestroyNow(p.obj);
    }
    // What is left is destroyed at the next flush.
    for (auto& p : pendingDestroy_) {
        if (!Object::IsAlive(p.slot, p.gen)) continue;
        Log::Warning("World: destroys still pending after " + std::to_string(kDestroyPasses) + " passes; '" +
                     NameOf(p.obj) + "' was destroyed by a destroy hook that keeps destroying more");
        break;
    }
}

void World::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj))
        DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        DestroyComponentNow(c);
}

void World::DestroyComponentNow(Component* c) {
    Transform::NoteStructureChange();
    GameObject* go = c->gameObject_;
    if (!go) return;
    if (c == go->transform_) {
        Log::Warning("Can't destroy Transform component of '" + go->name + "'. Destroy the GameObject instead.");
        // DestroyDeferred had marked the transform; it lives on, so the mark is taken back.
        c->destroying_ = false;
        return;
    }
    c->destroying_ = true;
    c->StopAllRoutines();
    if (c->enabledCalled_) DisableComponent(c);
    LeaveLists(c);
    // A component that never woke gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    // Looked up after the hooks, since they may have added or removed components and shifted the
    // positions.
    auto it = std::find_if(go->components_.begin(), go->components_.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it != go->components_.end()) {
        // Moved out before the erase, so the component is freed at the end of this block, when the
        // object no longer lists it.
        std::unique_ptr<Component> doomed = std::move(*it);
        go->components_.erase(it);
        if (doomed->listed_) {
            --go->listed_;
            Component::NoteListedChange();
        }
    }
    Transform::NoteStructureChange();  // again: a hook above may have walked the tree while it was going
}

// Destroys a whole subtree at once: mark, disable, call the destroy hooks, unlink from the parent,
// free. Each hook step finishes for all objects before the next begins, so an OnDestroy can still
// reach the rest of the subtree, already disabled.
void World::DestroyObjectNow(GameObject* root) {
    Transform::NoteStructureChange();
    if (root == staging_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    bool listed = false;
    for (GameObject* go : subtree) {
        go->destroying_ = true;
        listed = listed || go->listed_;
    }
    if (listed) Component::NoteListedChange();
    // Disable everything first (parent first), then destroy hooks (parent first).
    for (auto& r : refs) {
        GameObject* go = r.get();
        if (!go) continue;
        go->activeInHierarchy_ = false;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            c->destroying_ = true;
            c->StopAllRoutines();
            if (c->enabledCalled_) DisableComponent(c);
        }
    }
    for (auto& r : refs) {
        GameObject* go = r.get();
        if (!go) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            LeaveLists(c);
            if (c->awoken_ && c != go->transform_) c->OnDestroy();
        }
    }
    if (root && Ref<GameObject>(refs.front()).get()) {
        Transform* t = root->transform_;
        if (t->parent_) {
            auto& sib = t->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
            // The parent chain counted the watchers of this subtree, so they are taken off before
            // the link is cut.
            if (t->watchers()) t->parent_->AddWatchers(-static_cast<int>(t->watchers()));
            t->parent_ = nullptr;
        }
    }
    // Free children before parents so no freed transform is ever walked.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* go = it->get();
        if (!go) continue;
        listed = listed || go->listed_;  // a destroy hook may have added one
        // Moving the owner out leaves a null slot behind, which other loops skip until
        // CompactLists closes it.
        std::unique_ptr<GameObject> doomed = std::move(objects_[go->storeIndex_]);
        ++tombstones_;
        listsDirty_ = true;
    }
    Transform::NoteStructureChange();  // again: a hook above may have walked the tree while it was going
    if (listed) Component::NoteListedChange();
}

std::vector<GameObject*> World::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (o && o.get() != staging_) out.push_back(o.get());
    return out;
}

// Scenes belong to roots, so a child is detached first, keeping its world placement.
void World::MoveToScene(GameObject* root, Scene* scene) {
    if (root->transform_->parent_) root->transform_->SetParent(nullptr, true);
    root->scene_ = scene;
}

void World::UnloadScene(Scene* scene) {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o && o.get() != staging_ && !o->transform_->parent_ && o->scene_ == scene) roots.push_back(o.get());
    // Held as handles, because the hooks of one root may destroy another.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (r) DestroyObjectNow(r.get());
    scene->isLoaded = false;
    if (activeScene == scene) activeScene = nullptr;
    auto it = std::find_if(scenes.begin(), scenes.end(), [scene](auto& s) { return s.get() == scene; });
    // Frees the scene; the pointer passed in is invalid afterwards.
    if (it != scenes.end()) scenes.erase(it);
    if (!activeScene && !scenes.empty()) activeScene = scenes.front().get();
}

void World::Clear() {
    Transform::NoteStructureChange();
    // Destroy every root (their hooks run), then drop whatever is left.
    auto roots = [this] {
        std::vector<Ref<GameObject>> out;
        for (auto& o : objects_)
            if (o && o.get() != staging_ && !o->transform_->parent_) out.emplace_back(o.get());
        return out;
    };
    // The roots are gathered anew on each pass, since destroy hooks can create more.
    for (int pass = 0; pass < kClearPasses; ++pass) {
        std::vector<Ref<GameObject>> refs = roots();
        if (refs.empty()) break;
        for (auto& r : refs)
            if (r) DestroyObjectNow(r.get());
    }
    if (std::vector<Ref<GameObject>> left = roots(); !left.empty())
        Log::Warning("World: objects left after " + std::to_string(kClearPasses) + " clearing passes; '" +
                     left.front()->name + "' was created by a destroy hook, dropped without its hooks");
    objects_.clear();
    Transform::NoteStructureChange();
    Component::NoteListedChange();
    tombstones_ = 0;
    staging_ = nullptr;
    // These lists and queues refer to components and objects that are now freed, so they are
    // emptied without calling anything.
    for (auto& l : lists_) l.clear();
    pendingStart_.clear();
    pendingDestroy_.clear();
    delayedDestroy_.clear();
    scenes.clear();
    persistent_.reset();
    activeScene = nullptr;
    creationScene = nullptr;
    listsDirty_ = false;
    inFrame = false;
}

}  // namespace engine
