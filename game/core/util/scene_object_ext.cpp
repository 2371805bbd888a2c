/*
 * Walks and edits scene objects through their transforms and component lists. The removal
 * functions first copy their targets into a vector and then pass them one by one to a single
 * function that picks deferred or immediate destruction. Layer changes either go to the engine's
 * object or, in the second namespace, recurse through the children here.
 */
#include "game/core/util/scene_object_ext.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

using engine::GameObject;

std::vector<GameObject*> SceneObjectExt::FindAllChildren(GameObject* object) {
    std::vector<GameObject*> out;
    for (engine::Transform* child : object->transform()->children()) out.push_back(child->gameObject());
    return out;
}

GameObject* SceneObjectExt::Find(GameObject* object, const std::string& name) {
    engine::Transform* t = object->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

void SceneObjectExt::DestroyByMode(engine::Object* target) {
    // Outside a run the object is gone when this returns, so callers must not be iterating a live
    // child or component list.
    if (engine::Application::isPlaying)
        engine::Destroy(target);
    else
        engine::DestroyImmediate(target);
}

void SceneObjectExt::Destroy(engine::Component* component) { DestroyByMode(component->gameObject()); }

void SceneObjectExt::RemoveAllChildren(engine::Component* component) {
    // Immediate only inside the tools; the collected list keeps the walk safe either way.
    for (GameObject* child : FindAllChildren(component->gameObject())) DestroyByMode(child);
}

void SceneObjectExt::RemoveAllChildren(GameObject* object) {
    for (GameObject* child : FindAllChildren(object)) DestroyByMode(child);
}

void SceneObjectExt::RemoveAllComponents(GameObject* object) {
    std::vector<engine::Component*> targets;
    // The transform is skipped because the object keeps its place in the hierarchy through it.
    for (auto& c : object->components())
        if (c.get() != object->transform()) targets.push_back(c.get());
    ListExt::ForEach(targets, [](engine::Component* c) { DestroyByMode(c); });
}

engine::Vector3 SceneObjectExt::GetPosition(GameObject* object) { return object->transform()->position(); }

void SceneObjectExt::SetVisible(engine::Component* component, bool visible) {
    component->gameObject()->SetActive(visible);
}

bool SceneObjectExt::IsVisible(engine::Component* component) { return component->gameObject()->activeSelf(); }

void SceneObjectExt::SetPosY(GameObject* object, float y) {
    // Works on a copy of the world position, so it has to be written back: (1, 2, 3) with y = 5
    // becomes (1, 5, 3).
    engine::Vector3 p = object->transform()->position();
    p.y = y;
    object->transform()->SetPosition(p);
}

void SceneObjectExt::SetLayer(GameObject* object, int layer, bool includeChildren) {
    if (includeChildren)
        object->SetLayerRecursively(layer);
    else
        object->SetLayer(layer);
}

}  // namespace game

namespace Korvane {

void SceneObjectExtensions::SetLayerRecursively(engine::GameObject* object, int newLayer) {
    object->SetLayer(newLayer);
    // Each child sets its own layer before its children, so a leaf ends the recursion with an
    // empty loop.
    for (engine::Transform* child : object->transform()->children()) SetLayerRecursively(child->gameObject(), newLayer);
}

bool QuaternionExtensions::IsValid(const engine::Quaternion& q) {
    // One NaN or infinite component is enough to fail. Length is not checked, so (0, 0, 0, 0)
    // passes although it is no rotation.
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace Korvane
