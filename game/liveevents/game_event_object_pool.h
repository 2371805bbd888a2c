#pragma once
// One shared pool of short-lived live-event UI objects, one sub-pool per template (a registered template path).
// Instances are never destroyed and the pool never shrinks: a free instance is inactive under the pool's own object,
// a handed-out one is in its sub-pool's list until it is returned. Errors are logged: "Error Unable Spawn null
// Object", "Error Unable Despawn null Object", "Unknown Despawn Object".
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

class GameEventObjectPool : public engine::Component {
  public:
    // The pool; made as "@GameEventObjectPool" in the active scene when there is none.
    static GameEventObjectPool* Instance();

    // An active instance of the template, at the top level of the scene; none for an empty template name.
    engine::GameObject* Spawn(const std::string& templatePath);
    void Despawn(engine::GameObject* instance);
    bool IsSpawned(engine::GameObject* instance) const;
    // The template of the sub-pool that handed it out; empty when none did.
    std::string GetPrefab(engine::GameObject* instance) const;
    void DespawnAll(const std::string& templatePath);
    void DespawnEverything();

    void OnDestroy() override;

  private:
    struct SubPool {
        std::string templatePath;
        std::vector<engine::Ref<engine::GameObject>> free;
        std::vector<engine::Ref<engine::GameObject>> spawned;
    };
    engine::GameObject* Take(SubPool& pool);
    void Return(SubPool& pool, engine::GameObject* instance);

    std::vector<SubPool> m_Pools;
    std::vector<engine::Ref<engine::GameObject>> m_Buffer;
};

}  // namespace game
