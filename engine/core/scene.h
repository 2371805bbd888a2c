#pragma once
// Scenes by build index, loaded by registered builders; the persistent scene holds what is kept across loads.
//
// Contract:
// - A single load first disables and destroys every object of the scenes it replaces (parent first), then builds the
//   new scene; the new objects wake during the build and start at the next start pass, so every wake of the new scene
//   runs before any of its starts.
// - An asynchronous load advances its progress over `framesToLoad` frames, holds at 0.9 while
//   `allowSceneActivation` is false, and activates at the end of the first frame after activation is allowed.
// - A synchronous load asked for during a frame happens at the end of that frame; outside a frame, at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
  public:
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
    // Top-level objects of this scene, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }
    int handle() const { return handle_; }

  private:
    friend class World;
    friend class SceneManager;
    int handle_ = 0;
};

// A long operation polled by the frame loop (scene loads, asset loads); awaitable by routines and tasks.
class AsyncOperation {
  public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    Event<AsyncOperation*> completed;
    WaitSpec operator co_await() {
        return Wait::Until([this] { return isDone; });
    }
};

class SceneManager {
  public:
    using Builder = std::function<void()>;
    // Registers the builder of a scene; the builder creates its objects in the scene being loaded.
    static void Register(int buildIndex, const std::string& name, Builder builder);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene* GetSceneByName(const std::string& name);
    static bool IsSceneLoaded(int buildIndex);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    // The scene that holds objects kept across loads.
    static Scene* PersistentScene();
    static void MoveGameObjectToScene(GameObject* go, Scene* scene);

    // Frames an asynchronous load takes before it reaches 0.9.
    static inline int framesToLoad = 3;
    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<Scene*>& sceneUnloaded();

    // Frame-loop entry points.
    static void ProcessPending();
    static void Reset();
};

}  // namespace engine
