/*
 * Implements the pool steps in `ObjectPool` and builds the manager's static calls on top of them,
 * so another manager can run the same steps on its own pool list. A spawn goes from `Find` to
 * `Get`, and to a further pool when that yields nothing; a despawn goes through `Check` and
 * `Return`. The caller passes in the pool list, the parent for idle objects and the scratch
 * buffer, so the shared steps don't depend on one manager.
 */
#include "game/core/pools/g_pool_manager.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game {

using engine::GameObject;
using engine::Ref;

// Reuse is last in, first out: when a and then b are returned, the next call gives b and the one
// after it a. The popped reference may be null, in which case nothing is recorded and null is
// returned.
GameObject* GPoolManager::ObjectPool::Get() {
    GameObject* instance = nullptr;
    if (!_objectPool.empty()) {
        instance = _objectPool.back().get();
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

std::vector<Ref<GameObject>>& GPoolManager::ObjectPool::GetSpawned(std::vector<Ref<GameObject>>& buffer) const {
    buffer.assign(_spawned.begin(), _spawned.end());
    return buffer;
}

// The instance is found by identity and only its first entry is erased, which keeps the hand-out
// order of the others. An instance missing from the list is still pushed as idle, so callers first
// make sure it was handed out here.
void GPoolManager::ObjectPool::Return(GameObject* instance, engine::Transform* idleParent) {
    instance->SetActive(false);
    instance->transform()->SetParent(idleParent);
    auto it =
        std::find_if(_spawned.begin(), _spawned.end(), [&](const Ref<GameObject>& r) { return r.get() == instance; });
    if (it != _spawned.end()) _spawned.erase(it);
    Push(instance);
}

// `GetSpawned` copies the list first, since `Return` erases from `_spawned` during the loop.
// `buffer` must therefore not be refilled until the loop ends.
void GPoolManager::ObjectPool::ReturnAll(engine::Transform* idleParent, std::vector<Ref<GameObject>>& buffer) {
    for (const Ref<GameObject>& r : GetSpawned(buffer))
        if (r) Return(r.get(), idleParent);
}

bool GPoolManager::ObjectPool::ReturnToOwners(List& pools, GameObject* instance, engine::Transform* idleParent,
                                              const char* notice) {
    bool returned = false;
    // The loop goes on after a match, so the result tells whether at least one pool took the
    // instance back.
    for (auto& pool : pools)
        if (pool->Check(instance)) {
            if (notice) engine::Log::Warning(notice);
            pool->Return(instance, idleParent);
            returned = true;
        }
    return returned;
}

// With two pools for one template, the earlier one in the list is the answer each time.
GPoolManager::ObjectPool* GPoolManager::ObjectPool::Find(const List& pools, GameObject* templateObject) {
    for (const auto& pool : pools)
        if (pool->templateObject() == templateObject) return pool.get();
    return nullptr;
}

GameObject* GPoolManager::ObjectPool::Spawn(List& pools, GameObject* templateObject, bool copyName) {
    ObjectPool* pool = Find(pools, templateObject);
    GameObject* spawned = pool ? pool->Get() : nullptr;
    // Covers both a template without a pool and a pool whose popped idle reference was dead.
    // `copyName` matters only here, as an existing pool keeps the setting it was made with.
    if (!spawned) {
        pools.push_back(std::make_unique<ObjectPool>(templateObject, copyName));
        spawned = pools.back()->Get();
    }
    if (!spawned) return nullptr;
    spawned->SetActive(true);
    spawned->transform()->SetParent(nullptr);
    return spawned;
}

GameObject* GPoolManager::Spawn(GameObject* templateObject) {
    if (!templateObject) {
        engine::Log::Error("Error Unable Spawn null Object");
        return nullptr;
    }
    return ObjectPool::Spawn(instance()->m_Pools, templateObject, true);
}

void GPoolManager::DespawnAndReset(ObjectPool& pool, GameObject* instance) { pool.Return(instance, transform()); }

void GPoolManager::Despawn(GameObject* obj) {
    if (!obj) {
        engine::Log::Warning("Error Unable Despawn null Object");
        return;
    }
    GPoolManager* self = instance();
    // The object is destroyed only after the pools have been asked, since a pooled instance must
    // survive for reuse.
    if (!ObjectPool::ReturnToOwners(self->m_Pools, obj, self->transform())) {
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
    if (ObjectPool* pool = ObjectPool::Find(self->m_Pools, templateObject)) {
        pool->ReturnAll(self->transform(), self->m_Buffer);
        return;
    }
    engine::Log::Error("Unknown Despawn Object");
}

void GPoolManager::DespawnEverything() {
    GPoolManager* self = instance();
    for (auto& pool : self->m_Pools) pool->ReturnAll(self->transform(), self->m_Buffer);
}

}  // namespace game
