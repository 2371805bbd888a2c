#pragma once
// Scene objects: a name, tag, layer, active flag, a Transform and components.
//
// Contract:
// - Objects are created in the active scene (`GameObject::Create`) and destroyed with it unless `DontDestroyOnLoad`.
// - `Find` by name sees active objects only; look-ups in children go depth first, parent before children.
// - "First" among several components of a type means the first created (`FindObjectOfType`).
// - `SendMessage` with a name no component handles is ignored silently.
// - Clones and template instances are named "Name(Clone)".
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
  public:
    // A new active object at the top level of the active scene (or under the staging root while a template builds).
    static GameObject* Create(const std::string& name = "GameObject");
    // A new object already parented (local placement reset).
    static GameObject* Create(const std::string& name, Transform* parent);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform* transform() const { return transform_; }
    Scene* scene() const;
    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);
    bool CompareTag(const std::string& t) const { return tag == t; }

    void SetActive(bool value);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    template <typename T, typename... A>
    T* AddComponent(A&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetOrAddComponent() {
        if (T* c = GetComponent<T>()) return c;
        return AddComponent<T>();
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // How many of its components are listed (`Component::listed`): a gatherer steps over objects without any.
    uint32_t listedCount() const { return listed_; }
    // Destroys every component but the transform, at once.
    void RemoveAllComponents();

    // Named message handlers (`SendMessage("OnMatch", arg)`); a component registers them, usually in Awake.
    void RegisterMessage(const std::string& message, Component* owner, std::function<void(const std::any&)> fn);
    void SendMessage(const std::string& message, const std::any& arg = {});

    // Active object by name in any loaded scene; null when none.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);

  private:
    friend class World;
    friend class Component;
    friend class Transform;
    GameObject();
    void Attach(std::unique_ptr<Component> c, uint8_t phases);
    Transform* ReplaceTransform(std::unique_ptr<Transform> t);
    template <typename T>
    static void CollectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out, bool firstOnly);

    Transform* transform_ = nullptr;
    // The active flag, the listed count and the components side by side: a gatherer's walk reads these and nothing
    // else of an object, from one cache line.
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    uint32_t listed_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    uint64_t creationOrder_ = 0;
    size_t storeIndex_ = 0;
    struct Handler {
        Component* owner;
        std::function<void(const std::any&)> fn;
    };
    std::multimap<std::string, Handler> messages_;
};

// ---- object functions ----

// Deferred to the end of the frame; the handle reads alive until then.
void Destroy(Object* obj);
void Destroy(Object* obj, float delaySeconds);
void DestroyImmediate(Object* obj);
// Moves a root object (or the root of this object) to the persistent scene.
void DontDestroyOnLoad(GameObject* go);
// Deep copy of an existing object (components that support Clone); active copies wake inside the call.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Every live object in every loaded scene, in creation order.
std::vector<GameObject*> AllGameObjects();

template <typename T>
T* FindObjectOfType(bool includeInactive = false);
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <typename T>
int CountActiveObjectsOfType() {
    return static_cast<int>(FindObjectsOfType<T>(false).size());
}

// ---- template definitions ----

template <typename T, typename... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (T* existing = dynamic_cast<T*>(transform_)) return existing;
        return static_cast<T*>(ReplaceTransform(std::make_unique<T>(std::forward<A>(args)...)));
    } else {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c), PhasesOf<T>());
        return raw;
    }
}

template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <typename T>
void GameObject::CollectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
    if (!includeInactive && !go->activeInHierarchy_) return;
    for (auto& c : go->components_)
        if (T* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    for (Transform* child : go->transform_->children()) {
        CollectInChildren<T>(child->gameObject(), includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(this, includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(this, includeInactive, out, false);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = transform_; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (Transform* t = transform_; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy_) continue;
        for (T* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : AllGameObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (auto& c : go->components()) {
            T* t = dynamic_cast<T*>(c.get());
            if (t) out.push_back(t);
        }
    }
    return out;
}

template <typename T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* go : AllGameObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (auto& c : go->components()) {
            T* t = dynamic_cast<T*>(c.get());
            if (t) return t;
        }
    }
    return nullptr;
}

}  // namespace engine
