/*
 * Keeps a process-wide table from path to builder and turns an entry into a placed object tree.
 * Instantiate points the world's default parent at the staging root, runs the builder, puts the
 * old default back and then moves the result under its real parent. The overloads taking a pose or
 * a path end in that same function.
 */
#include "engine/core/prefab.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {
std::map<std::string, Prefab>& Registry() {
    static std::map<std::string, Prefab> r;
    return r;
}
}  // namespace

// Registering a path again replaces the entry in place, so a pointer obtained earlier from Get
// stays valid and shows the new builder.
void Prefabs::Register(const std::string& path, std::function<GameObject*()> build) {
    Registry()[path] = Prefab{path, std::move(build)};
}

const Prefab* Prefabs::Get(const std::string& path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<std::string> Prefabs::Paths() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    World& w = World::I();
    GameObject* staging = w.stagingRoot();
    // Saved rather than assumed null: a builder may itself instantiate a prefab and needs its own
    // staging parent back afterwards.
    Transform* prev = w.defaultParent;
    w.defaultParent = staging->transform();
    GameObject* root = nullptr;
    try {
        root = prefab.build();
    } catch (const std::exception& e) {
        Log::Error("Instantiate " + prefab.path + " failed: " + e.what());
    }
    w.defaultParent = prev;
    if (!root) return nullptr;
    root->name += "(Clone)";
    if (root->transform()->parent() != staging->transform()) root->transform()->SetParent(staging->transform(), false);
    root->transform()->SetParent(parent, worldPositionStays);
    return root;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* go = Instantiate(prefab, parent, false);
    if (!go) return nullptr;
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    return go;
}

GameObject* InstantiatePrefab(const std::string& path, Transform* parent, bool worldPositionStays) {
    const Prefab* p = Prefabs::Get(path);
    if (!p) {
        Log::Error("Template not found: " + path);
        return nullptr;
    }
    return Instantiate(*p, parent, worldPositionStays);
}

}  // namespace engine
