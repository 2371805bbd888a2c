#pragma once
// Scene-graph helpers: children, paths, destruction of objects and components, visibility, position and layers.
//
// Contract: destruction is deferred to the end of the frame while the game runs (`Application::isPlaying`) and
// immediate otherwise (tools), except `RemoveAllChildren(component)`, which destroys at once only inside tools too.
// Children to remove are collected first, so the walk never skips one.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "game/core/util/list_ext.h"

namespace game {

class SceneObjectExt {
  public:
    // The object's direct children, in child order.
    static std::vector<engine::GameObject*> FindAllChildren(engine::GameObject* object);
    // The descendant at the "/"-separated path, or null.
    static engine::GameObject* Find(engine::GameObject* object, const std::string& name);
    // Destroys the component's whole object.
    static void Destroy(engine::Component* component);
    // Destroys the direct children of the component's object.
    static void RemoveAllChildren(engine::Component* component);
    // Destroys the object's direct children.
    static void RemoveAllChildren(engine::GameObject* object);
    // Destroys every component of the object except its transform.
    static void RemoveAllComponents(engine::GameObject* object);
    // Destroys the object's first component of type T.
    template <typename T>
    static void RemoveComponent(engine::GameObject* object) {
        if (T* c = object->GetComponent<T>()) DestroyByMode(c);
    }
    // Destroys every component of type T on the object.
    template <typename T>
    static void RemoveComponents(engine::GameObject* object) {
        ListExt::ForEach(object->GetComponents<T>(), [](T* c) { DestroyByMode(c); });
    }
    // The object's world position.
    static engine::Vector3 GetPosition(engine::GameObject* object);
    // Sets the active flag of the component's object.
    static void SetVisible(engine::Component* component, bool visible);
    // The active flag of the component's object itself (not its parents').
    static bool IsVisible(engine::Component* component);
    // Sets the world position's y, keeping x and z.
    static void SetPosY(engine::GameObject* object, float y);
    // Sets the layer, with includeChildren also on every descendant (inactive ones included).
    static void SetLayer(engine::GameObject* object, int layer, bool includeChildren);

  private:
    static void DestroyByMode(engine::Object* target);
};

}  // namespace game

namespace Korvane {

class SceneObjectExtensions {
  public:
    // Sets the layer of the object and of every descendant.
    static void SetLayerRecursively(engine::GameObject* object, int newLayer);
};

class LayerMaskExtensions {
  public:
    // The one-bit mask of the layer numbered by the mask's value (low five bits).
    static int GetRaycastValue(int mask) { return 1 << (mask & 31); }
};

class QuaternionExtensions {
  public:
    // True when all four components are finite.
    static bool IsValid(const engine::Quaternion& q);
};

}  // namespace Korvane
