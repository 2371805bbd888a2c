/*
 * Implements scene objects over World, which does the creating, attaching, activating and
 * destroying; look-up by name or tag, message delivery and copying are worked out here. A copy is
 * built under the staging root while a remap records pairs of original and copy. The remap is then
 * applied, and only after that does the copy move to its real parent.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) {
    World& w = World::I();
    return w.CreateObject(name, nullptr);
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return World::I().CreateObject(name, parent);
}

// Reads the scene from the topmost ancestor, so a whole tree follows its root and a child's own
// scene_ is not consulted.
Scene* GameObject::scene() const {
    const GameObject* go = this;
    while (go->transform_->parent()) go = go->transform_->parent()->gameObject();
    return go->scene_;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    // An unchanged layer stops here, so setting the same value again reports no structure change.
    if (layer_ == layer) return;
    layer_ = layer;
    Transform::NoteStructureChange();  // what draws and what collides follow the layer
    transform_->ReportWatch();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_->children()) c->gameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool value) { World::I().SetActive(this, value); }

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t phases) {
    World::I().AttachComponent(this, std::move(c), phases);
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    return World::I().ReplaceTransform(this, std::move(t));
}

void GameObject::RemoveAllComponents() {
    // Pointers are gathered first, because destroying a component while walking components_ could
    // invalidate the walk.
    std::vector<Component*> doomed;
    for (auto& c : components_)
        if (c.get() != transform_) doomed.push_back(c.get());
    for (Component* c : doomed) DestroyImmediate(c);
}

void GameObject::RegisterMessage(const std::string& message, Component* owner,
                                 std::function<void(const std::any&)> fn) {
    // A multimap keeps equal keys in insertion order, so handlers of one message run in the order
    // they were registered, and one registered twice runs twice.
    messages_.emplace(message, Handler{owner, std::move(fn)});
}

void GameObject::SendMessage(const std::string& message, const std::any& arg) {
    auto [lo, hi] = messages_.equal_range(message);
    // Copied before any call, so a handler may register more handlers; those first run on the next
    // send.
    std::vector<Handler> handlers;
    for (auto it = lo; it != hi; ++it) handlers.push_back(it->second);
    for (auto& h : handlers) {
        // Checked again before each handler, since an earlier one may have removed the owner. The
        // owner pointer is only compared, not followed, and an owner that is not a component of
        // this object gets no call.
        bool ownerAlive = false;
        for (auto& c : components_)
            if (c.get() == h.owner) ownerAlive = true;
        if (ownerAlive) h.fn(arg);
    }
}

GameObject* GameObject::Find(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        // "Root/child/grandchild": the first segment names an active root.
        auto slash = name.find('/');
        std::string head = name.substr(0, slash);
        // Several roots may share the first name, so a root whose remaining path finds nothing
        // active does not end the search. For "A/B/C", each active root "A" is asked for "B/C".
        for (GameObject* go : AllGameObjects()) {
            if (go->transform_->parent() || go->name != head || !go->activeInHierarchy_) continue;
            Transform* t = go->transform_->Find(name.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
        }
        return nullptr;
    }
    for (GameObject* go : AllGameObjects())
        if (go->activeInHierarchy_ && go->name == name) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* go : AllGameObjects())
        if (go->activeInHierarchy_ && go->tag == tag) return go;
    return nullptr;
}

std::vector<GameObject*> AllGameObjects() { return World::I().Objects(); }

void Destroy(Object* obj) { World::I().DestroyDeferred(obj, 0); }
void Destroy(Object* obj, float delaySeconds) { World::I().DestroyDeferred(obj, delaySeconds); }
void DestroyImmediate(Object* obj) {
    if (obj) World::I().DestroyNow(obj);
}

void DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    if (go->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    World::I().MoveToScene(go, World::I().persistent());
}

namespace {

// Copies one object, then its children by recursion. Only the top copy gets the "(Clone)" suffix,
// and objects, transforms and components are all entered in `remap`, so references between them
// can be redirected later.
GameObject* CloneTree(GameObject* original, Transform* parent, bool isRoot, RefRemap& remap) {
    GameObject* copy = GameObject::Create(isRoot ? original->name + "(Clone)" : original->name, parent);
    remap.Map(original, copy);
    copy->tag = original->tag;
    copy->SetLayer(original->layer());
    Transform* ot = original->transform();
    // typeid compares the exact dynamic type, so any class derived from Transform takes this path.
    if (typeid(*ot) != typeid(Transform)) {
        // A special transform (a UI rect) is copied whole.
        std::unique_ptr<Component> t;
        {
            RefRemap::Recording recording(remap);
            t = ot->Clone();
        }
        if (t) World::I().ReplaceTransform(copy, std::unique_ptr<Transform>(static_cast<Transform*>(t.release())));
    }
    // Mapped after the possible replacement, so the pair names the transform that the copy keeps.
    remap.Map(ot, copy->transform());
    copy->transform()->SetLocalPosition(ot->localPosition());
    copy->transform()->SetLocalRotation(ot->localRotation());
    copy->transform()->SetLocalScale(ot->localScale());
    // Children are copied inactive-parented, so nothing wakes until the whole copy is in place.
    for (auto& c : original->components()) {
        if (c.get() == ot) continue;
        std::unique_ptr<Component> cc;
        {
            RefRemap::Recording recording(remap);
            cc = c->Clone();
        }
        remap.Map(c.get(), cc.get());
        if (!cc) {
            Log::Warning("Instantiate: component " + c->GetTypeName() + " of '" + original->name +
                         "' cannot be copied");
            // A component that cannot be copied is left out with a warning; the rest of the object
            // is still copied.
            continue;
        }
        World::I().AttachComponent(copy, std::move(cc), kKeepPhases);
    }
    for (Transform* child : ot->children()) CloneTree(child->gameObject(), copy->transform(), false, remap);
    // Takes the object's own flag, not its state in the hierarchy: one that is off only because
    // its parent is off gets a copy whose own flag is on.
    copy->SetActive(original->activeSelf());
    return copy;
}

}  // namespace

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    World& w = World::I();
    GameObject* staging = w.stagingRoot();
    GameObject* copy = nullptr;
    {
        // Handles inside the copied tree name the copy, before anything of it wakes.
        RefRemap remap;
        copy = CloneTree(original, staging->transform(), true, remap);
        remap.Apply();
    }
    // With the flag set, the world pose is taken over here and kept by SetParent. Without it, the
    // copied local values count from the new parent: with no rotation or scaling, local x 1 under
    // a parent at x 5 ends at 6 with the flag, and at 3 without it under a new parent at x 2.
    if (worldPositionStays) {
        copy->transform()->SetPosition(original->transform()->position());
        copy->transform()->SetRotation(original->transform()->rotation());
    }
    copy->transform()->SetParent(parent, worldPositionStays);
    return copy;
}

GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    // Placed at the top level first, so the given pose is set in world space; the later SetParent
    // keeps that pose under the parent.
    GameObject* copy = Instantiate(original, nullptr, false);
    if (!copy) return nullptr;
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
    if (parent) copy->transform()->SetParent(parent, true);
    return copy;
}

}  // namespace engine
