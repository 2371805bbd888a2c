#pragma once
// Templates ("prefabs"): named builders of object trees, instantiated by name.
//
//   Prefabs::Register("Popups/PopupWin", [] { auto* go = GameObject::Create("PopupWin"); ...; return go; });
//   GameObject* popup = Instantiate(*Prefabs::Get("Popups/PopupWin"), canvas->transform());
//
// A builder creates its root with `GameObject::Create(name)` and returns it; while it builds, new top-level objects
// sit under an inactive staging root, so nothing wakes until the copy is placed. The copy is named "Name(Clone)",
// where Name is the root's name; it wakes (if active) inside Instantiate.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

struct Prefab {
    std::string path;
    std::function<GameObject*()> build;
};

class Prefabs {
  public:
    static void Register(const std::string& path, std::function<GameObject*()> build);
    static const Prefab* Get(const std::string& path);
    static bool Has(const std::string& path) { return Get(path) != nullptr; }
    static std::vector<std::string> Paths();
};

// Builds a copy of the template; placement as for Instantiate of an object.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// By registered path; logs and returns null when unknown.
GameObject* InstantiatePrefab(const std::string& path, Transform* parent = nullptr, bool worldPositionStays = false);

}  // namespace engine
