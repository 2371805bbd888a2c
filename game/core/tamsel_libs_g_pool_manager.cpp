/*
 * Hands out copies of template objects from pools and takes them back for reuse. The manager
 * instance owns the pools, and the template pointer is the key that finds one. Spawn takes an
 * object from a pool and places it active at the scene root; the despawn methods go through
 * DespawnAndReset, which parks it inactive under the manager. The bulk methods share m_Buffer as
 * the argument of GetSpawned, so a walk over one pool must finish before the next begins.
 */
#include "game/core/tamsel_libs_g_pool_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/renderer.h"

namespace TamselLibs {

using engine::GameObject;
using engine::Ref;

// Returns null for a null template, when no manager is available or when the pool yields nothing,
// so callers must check the result.
GameObject* GPoolManager::Spawn(GameObject* templateObject) {
    if (!templateObject) {
        engine::Log::Warning("Error Unable Spawn null Object");
        return nullptr;
    }
    GPoolManager* self = instance();
    if (!self) return nullptr;
    GameObject* spawned = nullptr;
    bool found = false;
    for (auto& pool : self->m_Pools)
        if (pool->templateObject() == templateObject) {
            found = true;
            spawned = pool->Get();
            break;
        }
    if (!found || !spawned) {
        // The first request for a template makes its pool here, so templates need no registration
        // beforehand.
        self->m_Pools.push_back(std::make_unique<ObjectPool>(templateObject, false));
        spawned = self->m_Pools.back()->Get();
    }
    if (!spawned) return nullptr;
    spawned->SetActive(true);
    spawned->transform()->SetParent(nullptr);
    return spawned;
}

void GPoolManager::DespawnAndReset(ObjectPool& pool, GameObject* obj) {
    obj->SetActive(false);
    obj->transform()->SetParent(transform());
    // The object must leave _spawned before it is pushed back, or it would count as both in use
    // and free. Entries are compared by the object they refer to, since the list holds Refs.
    auto it = std::find_if(pool._spawned.begin(), pool._spawned.end(),
                           [&](const Ref<GameObject>& r) { return r.get() == obj; });
    if (it != pool._spawned.end()) pool._spawned.erase(it);
    pool.Push(obj);
}

void GPoolManager::Despawn(GameObject* obj) {
    if (!obj) {
        engine::Log::Warning("Error Unable Despawn null Object");
        return;
    }
    GPoolManager* self = instance();
    bool returned = false;
    if (self)
        for (auto& pool : self->m_Pools)
            if (pool->Check(obj)) {
                engine::Log::Warning("Despawn Object");
                self->DespawnAndReset(*pool, obj);
                returned = true;
            }
    // Reached with returned still false when no pool recognises the object or there is no manager;
    // the object is then left as it was.
    if (!returned) engine::Log::Warning("Unknown Despawn Object");
}

void GPoolManager::Despawn(GameObject* obj, float delayTime) {
    if (GPoolManager* self = instance()) self->StartRoutine(self->C_DespawnLater(obj, delayTime));
}

// The coroutine holds a Ref rather than a plain pointer because the object may be destroyed during
// the wait. Despawn then gets null, logs a warning and returns.
engine::Routine GPoolManager::C_DespawnLater(Ref<GameObject> obj, float delayTime) {
    co_await engine::Wait::RealSeconds(delayTime);
    Despawn(obj.get());
}

void GPoolManager::DespawnAll(GameObject* templateObject) {
    if (!templateObject) {
        engine::Log::Warning("Error Unable Despawn null Object");
        return;
    }
    GPoolManager* self = instance();
    if (self)
        for (auto& pool : self->m_Pools)
            if (pool->templateObject() == templateObject) {
                // DespawnAndReset erases from the pool's _spawned list, so this loop must not walk
                // that list itself.
                for (const Ref<GameObject>& r : pool->GetSpawned(self->m_Buffer))
                    if (r) self->DespawnAndReset(*pool, r.get());
                return;
            }
    engine::Log::Warning("Unknown Despawn Object");
}

void GPoolManager::DespawnEverything() {
    GPoolManager* self = instance();
    if (!self) return;
    for (auto& pool : self->m_Pools)
        for (const Ref<GameObject>& r : pool->GetSpawned(self->m_Buffer))
            if (r) self->DespawnAndReset(*pool, r.get());
}

std::vector<GameObject*> GPoolManager::GetAllActiveBlock(GameObject* templateObject) {
    std::vector<GameObject*> out;
    if (!templateObject) {
        engine::Log::Warning("Null object");
        return out;
    }
    GPoolManager* self = instance();
    if (!self) return out;
    for (auto& pool : self->m_Pools)
        if (pool->templateObject() == templateObject) {
            // Objects that are spawned but inactive, themselves or through a parent, are left out.
            // An unknown template gives an empty result without a warning.
            for (const Ref<GameObject>& r : pool->GetSpawned(self->m_Buffer))
                if (r && r->activeInHierarchy()) out.push_back(r.get());
            break;
        }
    return out;
}

}  // namespace TamselLibs

namespace TamselLibs {

void GPoolManager::SetColorAll(GameObject* templateObject, engine::Color color) {
    if (!templateObject) {
        engine::Log::Warning("Error Unable Despawn null Object");
        return;
    }
    GPoolManager* self = instance();
    if (self)
        for (auto& pool : self->m_Pools)
            if (pool->templateObject() == templateObject) {
                // Recolours inactive spawned objects too, and passes over those without a
                // SpriteRenderer.
                for (const Ref<GameObject>& r : pool->GetSpawned(self->m_Buffer))
                    if (r)
                        if (auto* sprite = r->GetComponent<engine::SpriteRenderer>()) sprite->color = color;
                return;
            }
    engine::Log::Warning("Unknown Despawn Object");
}

}  // namespace TamselLibs
