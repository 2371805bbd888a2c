#pragma once
// The in-house library's twin of `GPoolManager` (placed in a scene by whoever wants it): the same pools and steps,
// with warnings instead of errors, the engine's default clone names, a delayed return, sprite colouring, a look-up
// of the active instances of a template, and no destruction of objects that no pool handed out (only a warning).
#include <vector>

#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "game/core/pools/g_pool_manager.h"
#include "game/core/singletons/mono_singleton.h"

namespace TamselLibs {

class GPoolManager : public game::MonoSingleton<GPoolManager> {
  public:
    using ObjectPool = game::GPoolManager::ObjectPool;

    // An active instance of the template with no parent; null (warning) for a missing template or no manager.
    static engine::GameObject* Spawn(engine::GameObject* templateObject);
    // Returns an instance to every pool that handed it out; an unknown object is only logged.
    static void Despawn(engine::GameObject* instance);
    // Returns the instance after `delayTime` seconds of real time.
    static void Despawn(engine::GameObject* instance, float delayTime);
    // Returns every handed-out instance of the template.
    static void DespawnAll(engine::GameObject* templateObject);
    // Returns every handed-out instance of every pool.
    static void DespawnEverything();
    // The instances of the template's first pool that are active in the hierarchy; empty without a pool.
    static std::vector<engine::GameObject*> GetAllActiveBlock(engine::GameObject* templateObject);
    // Sets the colour of the sprite renderer of every handed-out instance of the template that has one.
    static void SetColorAll(engine::GameObject* templateObject, engine::Color color);
    // The common return step.
    void DespawnAndReset(ObjectPool& pool, engine::GameObject* instance);

    const std::vector<std::unique_ptr<ObjectPool>>& pools() const { return m_Pools; }

  private:
    // The template's first pool for a bulk step; null, with a warning, for a null template or when there is none.
    static ObjectPool* BulkPool(engine::GameObject* templateObject);
    engine::Routine C_DespawnLater(engine::Ref<engine::GameObject> instance, float delayTime);

    std::vector<std::unique_ptr<ObjectPool>> m_Pools;
    std::vector<engine::Ref<engine::GameObject>> m_Buffer;
};

}  // namespace TamselLibs
