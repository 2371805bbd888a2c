#pragma once
// The social layer's two object pools, apart from the game's own pool.
// - `Riroruz::GPoolManager`: copies of row templates, one pool per template in creation order; a copy is handed out
//   and given back by identity. Errors: "Error Unable Spawn null Object", "Error Unable Despawn null Object",
//   "Unknown Despawn Object" (an object no pool handed out; it is not changed, so a double despawn is harmless).
// - `PlxPoolManager`: frame decorations keyed by template name; free copies are reused oldest first and destroyed
//   by the clean-up every 600 frames once idle for more than 120 seconds of game time.
// Both are scene-wide, made on first use ("@GPoolManager", "@PlxPoolManager") and kept across scene loads.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {
class GameObject;
}

namespace Riroruz {

class GPoolManager : public engine::Component {
  public:
    static GPoolManager* instance();

    // A free or new copy of the template, switched on, under `parent` (world position kept); null for none.
    engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent);
    void Despawn(engine::GameObject* obj);
    void DespawnAll(engine::GameObject* prefab);
    void DespawnEverything();
    // Copies handed out by all pools (tests, clean-ups).
    size_t SpawnedCount() const;

    void OnDestroy() override;

  private:
    struct ObjectPool {
        engine::Ref<engine::GameObject> prefab;
        std::vector<engine::Ref<engine::GameObject>> free;
        std::vector<engine::Ref<engine::GameObject>> spawned;
        // A free copy or a new one, recorded as handed out; null when the free one taken was destroyed elsewhere.
        engine::GameObject* Get();
        void Push(engine::GameObject* obj);
        bool Check(const engine::GameObject* obj) const;
    };
    void DespawnAndReset(ObjectPool& pool, engine::GameObject* obj);

    std::vector<ObjectPool> m_Pools;
    std::vector<engine::Ref<engine::GameObject>> m_Buffer;
};

}  // namespace Riroruz

namespace Plexa {

class PlxPoolManager : public engine::Component {
  public:
    static constexpr int framesBetweenCleanup = 600;
    static constexpr double objectTimeout = 120.0;

    static PlxPoolManager* instance();

    // The oldest free copy named like the template, or a new copy; named like the template, under `parent` with its
    // local placement kept, switched on.
    engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent);
    void DeSpawn(engine::GameObject* obj);
    // Destroys free copies given back more than `objectTimeout` seconds ago.
    void CleanupInactiveObjects();
    size_t FreeCount(const std::string& name) const;

    void Update() override;
    void OnDestroy() override;

  private:
    std::map<std::string, std::list<engine::Ref<engine::GameObject>>> pools;
    std::map<const engine::GameObject*, double> pooledObjectTimes;
    int frameCounter = 0;
};

}  // namespace Plexa
