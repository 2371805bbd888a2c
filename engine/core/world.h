#pragma once
// Owns every object and scene, runs activation, destruction and the per-phase component lists.
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

// Passed to AttachComponent to keep the phases a cloned component carries.
inline constexpr uint8_t kKeepPhases = 0xFF;

class World {
  public:
    static World& I();

    GameObject* CreateObject(const std::string& name, Transform* parent);
    void AttachComponent(GameObject* go, std::unique_ptr<Component> c, uint8_t phases);
    Transform* ReplaceTransform(GameObject* go, std::unique_ptr<Transform> t);

    void SetActive(GameObject* go, bool value);
    void OnParentChanged(GameObject* go, bool wasActive);
    void SetComponentEnabled(Component* c, bool value);
    void SetPhasePaused(Component* c, UpdatePhase phase, bool paused);

    void DestroyDeferred(Object* obj, float delay);
    void DestroyNow(Object* obj);
    void FlushDestroys();
    void TickDelayedDestroys();

    // Start pass: every pending component that is active and enabled starts now.
    void RunStarts();
    // Runs the phase's hook of every component in its list, in joining order.
    void RunPhase(UpdatePhase phase);
    void CompactLists();
    size_t PhaseListSize(UpdatePhase phase) const;

    std::vector<GameObject*> Objects() const;
    template <typename F>
    void ForEachActiveEnabled(F&& f) {
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject* go = objects_[i].get();
            if (!go || !go->activeInHierarchy_) continue;
            for (size_t k = 0; k < go->components_.size(); ++k) {
                Component* c = go->components_[k].get();
                if (c && c->enabledCalled_) f(c);
            }
        }
    }

    // Scenes.
    Scene* NewScene(const std::string& name, int buildIndex);
    void UnloadScene(Scene* scene);
    Scene* activeScene = nullptr;
    Scene* creationScene = nullptr;      // overrides the active scene while a scene builds
    Transform* defaultParent = nullptr;  // where new top-level objects go while a template builds
    Scene* persistent();
    std::vector<std::unique_ptr<Scene>> scenes;
    GameObject* stagingRoot();
    void MoveToScene(GameObject* root, Scene* scene);

    // Everything gone: objects, scenes, lists (between tests).
    void Clear();
    bool inFrame = false;

  private:
    void ActivateSubtree(GameObject* go);
    void DeactivateSubtree(GameObject* go);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
    void AwakeOnce(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void JoinLists(Component* c);
    void LeaveLists(Component* c);
    void DestroyComponentNow(Component* c);
    void DestroyObjectNow(GameObject* go);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> lists_[kUpdatePhaseCount];
    // Handles taken when queued: a component destroyed at once before its start must not be read.
    std::vector<Ref<Component>> pendingStart_;
    struct Pending {
        Object* obj;
        uint32_t slot, gen;
        float delay;
    };
    std::vector<Pending> pendingDestroy_;
    std::vector<Pending> delayedDestroy_;
    std::unique_ptr<Scene> persistent_;
    GameObject* staging_ = nullptr;
    uint64_t nextCreation_ = 1;
    size_t tombstones_ = 0;
    int nextSceneHandle_ = 1;
    bool listsDirty_ = false;
};

}  // namespace engine
