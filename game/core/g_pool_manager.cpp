/*
 * Hands out clones of template objects and takes them back for reuse, keeping the pools in one
 * list that is searched in order by template. An instance moves between two lists of its pool:
 * `Get` records it as handed out, and `DespawnAndReset` takes it off that list and pushes it on
 * the idle stack. `Despawn` gets only the instance, so it finds the owner by asking the pools'
 * handed-out lists. The bulk returns work on a copy of those lists held in the shared `m_Buffer`.
 */
#include "game/core/g_pool_manager.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game {

using engine::GameObject;
using engine::Ref;

GameObject* GPoolManager::ObjectPool::Get() {
    GameObject* instance = nullptr;
    if (!_objectPool.empty()) {
        instance = _objectPool.back().get();
        // The entry is popped even when its reference has gone null, so a destroyed idle instance
        // is met only once.
        _objectPool.pop_back();
    } else {
        instance = Create();
    }
    if (instance) _spawned.emplace_back(instance);
    return instance;
}

GameObject* GPoolManager::ObjectPool::Create() {
    if (!template_) return nullptr;
    GameObject* copy = engine::Instantiate(template_.get());
    if (copy && copyName_) copy->name = template_->name;
    return copy;
}

void GPoolManager::ObjectPool::Push(GameObject* instance) { _objectPool.emplace_back(instance); }

bool GPoolManager::ObjectPool::Check(GameObject* instance) const {
    return std::any_of(_spawned.begin(), _spawned.end(), [&](const Ref<GameObject>& r) { return r.get() == instance; });
}

// The copy lets a caller return instances while walking the buffer, although each return erases
// from `_spawned`.
std::vector<Ref<GameObject>>& GPoolManager::ObjectPool::GetSpawned(std::vector<Ref<GameObject>>& buffer) const {
    buffer.assign(_spawned.begin(), _spawned.end());
    return buffer;
}

GameObject* GPoolManager::Spawn(GameObject* templateObject) {
    if (!templateObject) {
        engine::Log::Error("Error Unable Spawn null Object");
        return nullptr;
    }
    GPoolManager* self = instance();
    GameObject* spawned = nullptr;
    bool found = false;
    for (auto& pool : self->m_Pools)
        if (pool->templateObject() == templateObject) {
            found = true;
            spawned = pool->Get();
            break;
        }
    // A known pool can still give nothing when its top idle reference is dead. A further pool for
    // the same template is then appended; the search above stops at the first match, so the next
    // spawn asks the older pool again.
    if (!found || !spawned) {
        self->m_Pools.push_back(std::make_unique<ObjectPool>(templateObject));
        spawned = self->m_Pools.back()->Get();
    }
    if (!spawned) return nullptr;
    spawned->SetActive(true);
    spawned->transform()->SetParent(nullptr);
    return spawned;
}

void GPoolManager::DespawnAndReset(ObjectPool& pool, GameObject* instance) {
    instance->SetActive(false);
    instance->transform()->SetParent(transform());
    auto it = std::find_if(pool._spawned.begin(), pool._spawned.end(),
                           [&](const Ref<GameObject>& r) { return r.get() == instance; });
    // The erase comes before `Push`, so the instance is not listed as handed out and idle at once.
    if (it != pool._spawned.end()) pool._spawned.erase(it);
    pool.Push(instance);
}

void GPoolManager::Despawn(GameObject* obj) {
    if (!obj) {
        engine::Log::Warning("Error Unable Despawn null Object");
        return;
    }
    GPoolManager* self = instance();
    bool returned = false;
    for (auto& pool : self->m_Pools)
        if (pool->Check(obj)) {
            self->DespawnAndReset(*pool, obj);
            returned = true;
        }
    if (!returned) {
        engine::Destroy(obj);
        engine::Log::Error("Unknown Despawn Object");
    }
}

void GPoolManager::DespawnAll(GameObject* templateObject) {
    if (!templateObject) {
        engine::Log::Error("Error Unable Despawn null Object");
        return;
    }
    GPoolManager* self = instance();
    for (auto& pool : self->m_Pools)
        if (pool->templateObject() == templateObject) {
            // Iterating `_spawned` itself would break here, because `DespawnAndReset` erases from
            // it. References whose object is gone read as null and are passed over.
            for (const Ref<GameObject>& r : pool->GetSpawned(self->m_Buffer))
                if (r) self->DespawnAndReset(*pool, r.get());
            return;
        }
    engine::Log::Error("Unknown Despawn Object");
}

void GPoolManager::DespawnEverything() {
    GPoolManager* self = instance();
    for (auto& pool : self->m_Pools)
        for (const Ref<GameObject>& r : pool->GetSpawned(self->m_Buffer))
            if (r) self->DespawnAndReset(*pool, r.get());
}

}  // namespace game
