/*
 * Loads and unloads scenes by running registered builder callbacks against the World, which holds
 * the Scene objects. Asynchronous requests, and synchronous loads asked for during a frame, wait
 * in one pending list that ProcessPending works through; a synchronous load outside a frame goes
 * straight to DoLoad. Builders, pending list and events share one function-local state, and
 * listeners are called synchronously once the load or unload has happened.
 */
#include "engine/core/scene.h"

#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Registered {
    std::string name;
    SceneManager::Builder builder;
};

struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
    int framesLeft;
    // When set, only buildIndex and op are read; mode and framesLeft play no part.
    bool unload = false;
};

struct SceneState {
    std::map<int, Registered> builders;
    std::vector<PendingLoad> pending;
    Event<Scene*, LoadSceneMode> loaded;
    Event<Scene*> unloaded;
};

SceneState& S() {
    static SceneState s;
    return s;
}

// The index is looked up before anything is unloaded, so an unknown one logs an error and leaves
// the current scenes in place.
void DoLoad(int buildIndex, LoadSceneMode mode) {
    auto it = S().builders.find(buildIndex);
    if (it == S().builders.end()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been added to the build settings");
        return;
    }
    World& w = World::I();
    if (mode == LoadSceneMode::Single) {
        // Copies the pointers first, so the loop does not iterate over w.scenes while UnloadScene
        // works on it.
        auto scenes = std::vector<Scene*>();
        for (auto& s : w.scenes) scenes.push_back(s.get());
        for (Scene* s : scenes) {
            w.UnloadScene(s);
            S().unloaded.Raise(s);
        }
    }
    Scene* scene = w.NewScene(it->second.name, buildIndex);
    // An additive load becomes the active scene only when there is none.
    if (mode == LoadSceneMode::Single || !w.activeScene) w.activeScene = scene;
    // Saved and restored around the builder, so a load nested inside another builder hands
    // creation back to the outer scene.
    Scene* prevCreation = w.creationScene;
    w.creationScene = scene;
    it->second.builder();
    w.creationScene = prevCreation;
    if (mode == LoadSceneMode::Single) Time::timeSinceLevelLoad = 0;
    S().loaded.Raise(scene, mode);
}

}  // namespace

// Walks the objects and builds a new vector on every call, so keep the result rather than calling
// this in a loop.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* go : AllGameObjects())
        if (!go->transform()->parent() && go->scene() == this) out.push_back(go);
    return out;
}

void SceneManager::Register(int buildIndex, const std::string& name, Builder builder) {
    // Registering an index again replaces its earlier name and builder.
    S().builders[buildIndex] = Registered{name, std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (World::I().inFrame)
        S().pending.push_back({buildIndex, mode, nullptr, 0});
    else
        DoLoad(buildIndex, mode);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    // The map is ordered by index, so if two scenes share a name the one with the lowest build
    // index is loaded.
    for (auto& [index, r] : S().builders)
        if (r.name == name) return LoadScene(index, mode);
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({buildIndex, mode, op, std::max(1, framesToLoad)});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    PendingLoad p{buildIndex, LoadSceneMode::Additive, op, 1};
    p.unload = true;
    S().pending.push_back(p);
    return op;
}

// Requests queued by a builder or listener during this pass land in the emptied shared list and
// wait for the next pass.
void SceneManager::ProcessPending() {
    auto list = std::move(S().pending);
    S().pending.clear();
    std::vector<PendingLoad> keep;
    for (auto& p : list) {
        if (p.unload) {
            // If no such scene is loaded, the operation still completes but no unloaded event is
            // raised.
            if (Scene* s = GetSceneByBuildIndex(p.buildIndex)) {
                World::I().UnloadScene(s);
                S().unloaded.Raise(s);
            }
            p.op->progress = 1;
            p.op->isDone = true;
            // The entry in list still shares ownership here, so the raw pointer stays valid even
            // if the caller dropped the operation.
            p.op->completed.Raise(p.op.get());
            continue;
        }
        if (!p.op) {
            DoLoad(p.buildIndex, p.mode);
            continue;
        }
        if (p.framesLeft > 0) {
            --p.framesLeft;
            int total = std::max(1, framesToLoad);
            // With framesToLoad at 3, three passes report 0.3, 0.6 and 0.9, and the fourth
            // activates the scene if that is allowed.
            p.op->progress = 0.9f * static_cast<float>(total - p.framesLeft) / static_cast<float>(total);
            keep.push_back(p);
            continue;
        }
        if (!p.op->allowSceneActivation) {
            p.op->progress = 0.9f;
            keep.push_back(p);
            continue;
        }
        DoLoad(p.buildIndex, p.mode);
        p.op->progress = 1.0f;
        p.op->isDone = true;
        p.op->completed.Raise(p.op.get());
    }
    // Unfinished entries stay ahead of the new ones, which keeps the order of the requests.
    for (auto& p : S().pending) keep.push_back(p);
    S().pending = std::move(keep);
}

Scene* SceneManager::GetActiveScene() {
    World& w = World::I();
    // Asking for the active scene can therefore create one; its index of -1 marks it as not coming
    // from a registered builder.
    if (!w.activeScene) w.activeScene = w.NewScene("Untitled", -1);
    return w.activeScene;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded) return false;
    World::I().activeScene = scene;
    return true;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& s : World::I().scenes)
        if (s->buildIndex == buildIndex) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : World::I().scenes)
        if (s->name == name) return s.get();
    return nullptr;
}

bool SceneManager::IsSceneLoaded(int buildIndex) { return GetSceneByBuildIndex(buildIndex) != nullptr; }
int SceneManager::sceneCount() { return static_cast<int>(World::I().scenes.size()); }
Scene* SceneManager::GetSceneAt(int index) {
    auto& s = World::I().scenes;
    return index >= 0 && index < static_cast<int>(s.size()) ? s[static_cast<size_t>(index)].get() : nullptr;
}
Scene* SceneManager::PersistentScene() { return World::I().persistent(); }

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene* scene) {
    if (!go || !scene) return;
    World::I().MoveToScene(go, scene);
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loaded; }
Event<Scene*>& SceneManager::sceneUnloaded() { return S().unloaded; }

void SceneManager::Reset() {
    // Registered builders are kept, so scenes can still be loaded after a reset.
    S().pending.clear();
    S().loaded.Clear();
    S().unloaded.Clear();
}

}  // namespace engine
