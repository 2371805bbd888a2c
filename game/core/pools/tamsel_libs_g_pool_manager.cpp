/*
 * Runs the shared `ObjectPool` steps on a pool list of its own and reports problems as warnings.
 * Its static calls look up the manager first and do nothing useful without one, so the scene must
 * hold it. Bulk calls by template go through `BulkPool`, which does the null checks and the
 * logging, and then work on a copy of the handed-out list in `m_Buffer`.
 */
#include "game/core/pools/tamsel_libs_g_pool_manager.h"

#include "engine/core/log.h"
#include "engine/scene/renderer.h"

namespace TamselLibs {

using engine::GameObject;
using engine::Ref;

GameObject* GPoolManager::Spawn(GameObject* templateObject) {
    if (!templateObject) {
        engine::Log::Warning("Error Unable Spawn null Object");
        return nullptr;
    }
    GPoolManager* self = instance();
    if (!self) return nullptr;
    // False keeps the clone's own name instead of the template's.
    return ObjectPool::Spawn(self->m_Pools, templateObject, false);
}

void GPoolManager::DespawnAndReset(ObjectPool& pool, GameObject* obj) { pool.Return(obj, transform()); }

void GPoolManager::Despawn(GameObject* obj) {
    if (!obj) {
        engine::Log::Warning("Error Unable Despawn null Object");
        return;
    }
    GPoolManager* self = instance();
    // The null test must stay first, because the second operand uses the manager. A missing
    // manager and an unknown object end in the same warning.
    if (!self || !ObjectPool::ReturnToOwners(self->m_Pools, obj, self->transform(), "Despawn Object"))
        engine::Log::Warning("Unknown Despawn Object");
}

void GPoolManager::Despawn(GameObject* obj, float delayTime) {
    if (GPoolManager* self = instance()) self->StartRoutine(self->C_DespawnLater(obj, delayTime));
}

// The parameter is a `Ref`, not a plain pointer, because the object may be destroyed during the
// wait. It then reads as null, and `Despawn` logs a warning instead of touching it.
engine::Routine GPoolManager::C_DespawnLater(Ref<GameObject> obj, float delayTime) {
    co_await engine::Wait::RealSeconds(delayTime);
    Despawn(obj.get());
}

GPoolManager::ObjectPool* GPoolManager::BulkPool(GameObject* templateObject) {
    if (!templateObject) {
        engine::Log::Warning("Error Unable Despawn null Object");
        return nullptr;
    }
    GPoolManager* self = instance();
    ObjectPool* pool = self ? ObjectPool::Find(self->m_Pools, templateObject) : nullptr;
    if (!pool) engine::Log::Warning("Unknown Despawn Object");
    return pool;
}

void GPoolManager::DespawnAll(GameObject* templateObject) {
    ObjectPool* pool = BulkPool(templateObject);
    if (!pool) return;
    // No null test is needed: `BulkPool` returns a pool only when the manager exists.
    GPoolManager* self = instance();
    pool->ReturnAll(self->transform(), self->m_Buffer);
}

void GPoolManager::DespawnEverything() {
    GPoolManager* self = instance();
    if (!self) return;
    for (auto& pool : self->m_Pools) pool->ReturnAll(self->transform(), self->m_Buffer);
}

std::vector<GameObject*> GPoolManager::GetAllActiveBlock(GameObject* templateObject) {
    std::vector<GameObject*> out;
    if (!templateObject) {
        engine::Log::Warning("Null object");
        return out;
    }
    GPoolManager* self = instance();
    if (!self) return out;
    // Being handed out is not enough: an instance that was deactivated, or sits under an inactive
    // parent, is left out. The result is a separate vector, so later use of `m_Buffer` does not
    // change it.
    if (ObjectPool* pool = ObjectPool::Find(self->m_Pools, templateObject))
        for (const Ref<GameObject>& r : pool->GetSpawned(self->m_Buffer))
            if (r && r->activeInHierarchy()) out.push_back(r.get());
    return out;
}

void GPoolManager::SetColorAll(GameObject* templateObject, engine::Color color) {
    ObjectPool* pool = BulkPool(templateObject);
    if (!pool) return;
    for (const Ref<GameObject>& r : pool->GetSpawned(instance()->m_Buffer))
        if (r)
            if (auto* sprite = r->GetComponent<engine::SpriteRenderer>()) sprite->color = color;
}

}  // namespace TamselLibs
