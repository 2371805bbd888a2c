#pragma once
// Object pools keyed by template object: effects and flying icons are taken from a pool and handed back instead of
// being created and destroyed each time.
//
// Contract:
// - `Spawn` hands out an active instance at the top of the scene (no parent); idle instances are inactive children of
//   the manager's object. The last instance returned is the first handed out again.
// - A pool per template, created on first use and never removed; instances are never destroyed by the pool. No
//   upper bound, no warm-up.
// - `Despawn` returns an instance to every pool that handed it out; an object that no pool handed out is destroyed
//   (logged "Unknown Despawn Object"), so callers may pass objects made without the pool.
// - An idle instance destroyed by someone else is skipped: the spawn then opens a further pool for the template (the
//   first pool keeps serving the next spawns).
// - Main thread only.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/core/singletons/singleton_mono.h"

namespace game {

class GPoolManager : public Korvane::SingletonMono<GPoolManager> {
  public:
    // The instances of one template, and the pool steps both pool managers share.
    class ObjectPool {
      public:
        using List = std::vector<std::unique_ptr<ObjectPool>>;

        // `copyName`: clones take the template's name (the library's twin keeps the engine's "(Clone)" name).
        explicit ObjectPool(engine::GameObject* templateObject, bool copyName = true)
            : copyName_(copyName), template_(templateObject) {}
        // An idle instance, or a new clone when none is idle; recorded as handed out.
        engine::GameObject* Get();
        // A new clone of the template, named like the template.
        engine::GameObject* Create();
        // Puts an instance on the idle stack.
        void Push(engine::GameObject* instance);
        // True when this pool handed the instance out and it is not back yet.
        bool Check(engine::GameObject* instance) const;
        // Fills `buffer` with a copy of the handed-out list and returns it.
        std::vector<engine::Ref<engine::GameObject>>& GetSpawned(
            std::vector<engine::Ref<engine::GameObject>>& buffer) const;

        // The common return step: inactive, under `idleParent`, off the handed-out list, on the idle stack.
        void Return(engine::GameObject* instance, engine::Transform* idleParent);
        // Returns every handed-out instance that still exists; `buffer` is scratch for the copy of the list.
        void ReturnAll(engine::Transform* idleParent, std::vector<engine::Ref<engine::GameObject>>& buffer);

        // The common despawn step: returns the instance to every pool in `pools` that handed it out, idle under
        // `idleParent`, with `notice` (when given) logged as a warning before each return; false when none had it.
        static bool ReturnToOwners(List& pools, engine::GameObject* instance, engine::Transform* idleParent,
                                   const char* notice = nullptr);
        // The first pool of the template in `pools`, null when there is none.
        static ObjectPool* Find(const List& pools, engine::GameObject* templateObject);
        // The common spawn step: an instance from the template's first pool, or from a further pool (clones named
        // per `copyName`) when there is none or it gave nothing; active and without a parent, null when nothing could
        // be made.
        static engine::GameObject* Spawn(List& pools, engine::GameObject* templateObject, bool copyName);

        engine::GameObject* templateObject() const { return template_.get(); }
        size_t IdleCount() const { return _objectPool.size(); }

      private:
        bool copyName_ = true;
        engine::Ref<engine::GameObject> template_;
        std::vector<engine::Ref<engine::GameObject>> _objectPool;  // idle, last returned on top
        std::vector<engine::Ref<engine::GameObject>> _spawned;     // handed out, in hand-out order
    };

    // An active instance of the template with no parent; null (logged) for a missing template.
    static engine::GameObject* Spawn(engine::GameObject* templateObject);
    // Returns an instance to its pool; destroys an object no pool handed out.
    static void Despawn(engine::GameObject* instance);
    // Returns every handed-out instance of the template.
    static void DespawnAll(engine::GameObject* templateObject);
    // Returns every handed-out instance of every pool.
    static void DespawnEverything();
    // The common return step: inactive, under the manager, off the handed-out list, on the idle stack.
    void DespawnAndReset(ObjectPool& pool, engine::GameObject* instance);

    const std::vector<std::unique_ptr<ObjectPool>>& pools() const { return m_Pools; }

  protected:
    std::vector<std::unique_ptr<ObjectPool>> m_Pools;
    std::vector<engine::Ref<engine::GameObject>> m_Buffer;  // scratch copy for bulk returns
};

}  // namespace game
