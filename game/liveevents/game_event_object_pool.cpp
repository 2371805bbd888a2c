/*
 * Hands out and takes back reusable scene objects, keyed by template path. Spawn picks the first
 * sub-pool of the template and lets Take reuse a free instance or instantiate the prefab; Despawn
 * and the bulk calls end in Return, which moves the instance from the spawned list to the free
 * list. IsSpawned and GetPrefab search only the spawned lists, so an instance that has been
 * returned is unknown to them. The pool object itself is made on first use and forgotten when it
 * is destroyed or on a static reset.
 */
#include "game/liveevents/game_event_object_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"

namespace game {

namespace {
engine::Ref<GameEventObjectPool> s_pool;
engine::StaticReset s_reset{[] { s_pool = nullptr; }};
}  // namespace

GameEventObjectPool* GameEventObjectPool::Instance() {
    if (!s_pool) s_pool = engine::GameObject::Create("@GameEventObjectPool")->AddComponent<GameEventObjectPool>();
    return s_pool.get();
}

void GameEventObjectPool::OnDestroy() {
    // A pool that is not the registered one must leave the registration alone. Once it is cleared,
    // the next Instance call builds a new, empty pool.
    if (s_pool.get() == this) s_pool = nullptr;
}

// Reuses the instance returned last. The result is null when that instance was destroyed while
// free or the prefab gave no object; nothing then enters the spawned list.
engine::GameObject* GameEventObjectPool::Take(SubPool& pool) {
    engine::GameObject* go = nullptr;
    if (!pool.free.empty()) {
        go = pool.free.back().get();
        pool.free.pop_back();
    } else {
        go = engine::InstantiatePrefab(pool.templatePath);
    }
    if (go) pool.spawned.emplace_back(go);
    return go;
}

engine::GameObject* GameEventObjectPool::Spawn(const std::string& templatePath) {
    if (templatePath.empty() || !engine::Prefabs::Has(templatePath)) {
        engine::Log::Error("Error Unable Spawn null Object");
        return nullptr;
    }
    engine::GameObject* go = nullptr;
    for (SubPool& pool : m_Pools) {
        if (pool.templatePath != templatePath) continue;
        go = Take(pool);
        break;
    }
    // No sub-pool yet, or the free instance taken was destroyed elsewhere: a further sub-pool.
    if (!go) {
        // Adding an entry can move the vector's storage, so a sub-pool reference from the loop
        // must not be used from here on.
        m_Pools.push_back({templatePath, {}, {}});
        go = Take(m_Pools.back());
    }
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform()->SetParent(nullptr, false);
    return go;
}

void GameEventObjectPool::Return(SubPool& pool, engine::GameObject* instance) {
    instance->SetActive(false);
    instance->transform()->SetParent(transform(), false);
    std::erase_if(pool.spawned, [instance](const engine::Ref<engine::GameObject>& r) { return r.get() == instance; });
    pool.free.emplace_back(instance);
}

void GameEventObjectPool::Despawn(engine::GameObject* instance) {
    if (!instance) {
        engine::Log::Error("Error Unable Despawn null Object");
        return;
    }
    bool found = false;
    for (SubPool& pool : m_Pools) {
        auto it = std::find_if(pool.spawned.begin(), pool.spawned.end(),
                               [instance](const engine::Ref<engine::GameObject>& r) { return r.get() == instance; });
        if (it == pool.spawned.end()) continue;
        Return(pool, instance);
        found = true;
    }
    if (!found) engine::Log::Error("Unknown Despawn Object");
}

bool GameEventObjectPool::IsSpawned(engine::GameObject* instance) const {
    if (!instance) {
        engine::Log::Error("Error Unable Despawn null Object");
        return false;
    }
    for (const SubPool& pool : m_Pools)
        for (const auto& r : pool.spawned)
            if (r.get() == instance) return true;
    return false;
}

std::string GameEventObjectPool::GetPrefab(engine::GameObject* instance) const {
    if (!instance) {
        engine::Log::Error("Error Unable Despawn null Object");
        return "";
    }
    for (const SubPool& pool : m_Pools)
        for (const auto& r : pool.spawned)
            if (r.get() == instance) return pool.templatePath;
    engine::Log::Error("Unknown Despawn Object");
    return "";
}

void GameEventObjectPool::DespawnAll(const std::string& templatePath) {
    if (templatePath.empty()) {
        engine::Log::Error("Error Unable Despawn null Object");
        return;
    }
    bool found = false;
    for (SubPool& pool : m_Pools) {
        if (pool.templatePath != templatePath) continue;
        // A known template with nothing handed out still counts as found and logs no error. The
        // loop goes on because one template can own several sub-pools.
        found = true;
        // Return erases from pool.spawned, so the loop walks a copy; walking the list itself would
        // leave its iterators invalid.
        m_Buffer.assign(pool.spawned.begin(), pool.spawned.end());
        for (auto& r : m_Buffer)
            if (r) Return(pool, r.get());
        m_Buffer.clear();
    }
    if (!found) engine::Log::Error("Unknown Despawn Object");
}

void GameEventObjectPool::DespawnEverything() {
    for (SubPool& pool : m_Pools) {
        m_Buffer.assign(pool.spawned.begin(), pool.spawned.end());
        for (auto& r : m_Buffer)
            if (r) Return(pool, r.get());
        m_Buffer.clear();
    }
}

}  // namespace game
