/*
 * Reuses copies of prefabs through two separate managers, each created on first use and kept
 * across scene loads. Both take a copy back by deactivating it and parking it under the manager,
 * and hand it out again on a later Spawn. GPoolManager finds the pool by prefab pointer and tracks
 * the copies that are out, so it accepts only those back. PlxPoolManager goes by object name,
 * takes any object back and destroys copies that stay unused too long. A copy must return to the
 * manager it came from.
 */
#include "game/social/profile/widgets/social_pools.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"

namespace Riroruz {

namespace {
engine::Ref<GPoolManager> s_gpool;
engine::StaticReset s_gpoolReset{[] { s_gpool = nullptr; }};

bool Listed(const std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* obj) {
    return std::any_of(list.begin(), list.end(), [obj](const auto& r) { return r.get() == obj; });
}
}  // namespace

GPoolManager* GPoolManager::instance() {
    // The Ref tests empty once the manager is destroyed, so the next call makes a new one.
    if (!s_gpool) {
        engine::GameObject* go = engine::GameObject::Create("@GPoolManager");
        engine::DontDestroyOnLoad(go);
        s_gpool = go->AddComponent<GPoolManager>();
    }
    return s_gpool.get();
}

void GPoolManager::OnDestroy() {
    if (s_gpool.get() == this) s_gpool = nullptr;
}

engine::GameObject* GPoolManager::ObjectPool::Get() {
    engine::GameObject* go = nullptr;
    if (!free.empty()) {
        engine::Ref<engine::GameObject> top = free.back();
        free.pop_back();
        // The dead entry is already popped, so it is not met again. Null tells Spawn to look
        // elsewhere.
        if (!top) return nullptr;
        go = top.get();
    } else {
        go = engine::Instantiate(prefab.get());
    }
    if (go) spawned.emplace_back(go);
    return go;
}

void GPoolManager::ObjectPool::Push(engine::GameObject* obj) {
    // A copy is in one of the two lists at a time: Get moves it to spawned, Push back to free.
    std::erase_if(spawned, [obj](const auto& r) { return r.get() == obj; });
    free.emplace_back(obj);
}

bool GPoolManager::ObjectPool::Check(const engine::GameObject* obj) const { return Listed(spawned, obj); }

engine::GameObject* GPoolManager::Spawn(engine::GameObject* prefab, engine::Transform* parent) {
    if (!prefab) {
        engine::Log::Error("Error Unable Spawn null Object");
        return nullptr;
    }
    engine::GameObject* go = nullptr;
    for (ObjectPool& pool : m_Pools)
        if (pool.prefab.get() == prefab) {
            go = pool.Get();
            break;
        }
    // No pool yet, or the free copy it gave was destroyed elsewhere: a new pool (the older one stays first).
    if (!go) {
        m_Pools.push_back({engine::Ref<engine::GameObject>(prefab), {}, {}});
        go = m_Pools.back().Get();
    }
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform()->SetParent(parent, true);
    return go;
}

// Nothing beyond activity and parent is reset: component fields keep their values, and the next
// user of the copy must set them.
void GPoolManager::DespawnAndReset(ObjectPool& pool, engine::GameObject* obj) {
    obj->SetActive(false);
    obj->transform()->SetParent(transform(), true);
    pool.Push(obj);
}

void GPoolManager::Despawn(engine::GameObject* obj) {
    if (!obj) {
        engine::Log::Error("Error Unable Despawn null Object");
        return;
    }
    bool found = false;
    for (ObjectPool& pool : m_Pools)
        if (pool.Check(obj)) {
            DespawnAndReset(pool, obj);
            found = true;
        }
    if (!found) engine::Log::Error("Unknown Despawn Object");
}

void GPoolManager::DespawnAll(engine::GameObject* prefab) {
    if (!prefab) {
        engine::Log::Error("Error Unable Despawn null Object");
        return;
    }
    for (ObjectPool& pool : m_Pools) {
        if (pool.prefab.get() != prefab) continue;
        // Works on a copy of the list, because DespawnAndReset erases from pool.spawned and would
        // invalidate the loop over it.
        m_Buffer.assign(pool.spawned.begin(), pool.spawned.end());
        for (const auto& r : m_Buffer)
            if (r) DespawnAndReset(pool, r.get());
        m_Buffer.clear();
        return;
    }
    engine::Log::Error("Unknown Despawn Object");
}

void GPoolManager::DespawnEverything() {
    for (ObjectPool& pool : m_Pools) {
        m_Buffer.assign(pool.spawned.begin(), pool.spawned.end());
        for (const auto& r : m_Buffer)
            if (r) DespawnAndReset(pool, r.get());
        m_Buffer.clear();
    }
}

size_t GPoolManager::SpawnedCount() const {
    size_t n = 0;
    // Counts list entries, so a copy destroyed without Despawn is still included.
    for (const ObjectPool& pool : m_Pools) n += pool.spawned.size();
    return n;
}

}  // namespace Riroruz

namespace Plexa {

namespace {
engine::Ref<PlxPoolManager> s_plxpool;
engine::StaticReset s_plxpoolReset{[] { s_plxpool = nullptr; }};
}  // namespace

PlxPoolManager* PlxPoolManager::instance() {
    if (!s_plxpool) {
        engine::GameObject* go = engine::GameObject::Create("@PlxPoolManager");
        engine::DontDestroyOnLoad(go);
        s_plxpool = go->AddComponent<PlxPoolManager>();
    }
    return s_plxpool.get();
}

void PlxPoolManager::OnDestroy() {
    if (s_plxpool.get() == this) s_plxpool = nullptr;
}

engine::GameObject* PlxPoolManager::Spawn(engine::GameObject* prefab, engine::Transform* parent) {
    if (!prefab) {
        engine::Log::Error("Object is null. Cannot spawn a null template.");
        return nullptr;
    }
    engine::GameObject* go = nullptr;
    // Copies are filed under the prefab's name, so prefabs that must not be mixed need different
    // names.
    auto it = pools.find(prefab->name);
    // Takes the copy that was returned first. With two destroyed copies ahead of a live one, a
    // single call drops both and returns the third; an emptied queue leads to a new copy.
    while (it != pools.end() && !it->second.empty() && !go) {
        engine::Ref<engine::GameObject> head = it->second.front();
        it->second.pop_front();
        go = head.get();  // a copy destroyed elsewhere is skipped
    }
    if (!go) go = engine::Instantiate(prefab);
    if (!go) return nullptr;
    // DeSpawn files the object by its name, so the copy must carry the prefab's name exactly to be
    // found again.
    go->name = prefab->name;
    // Parented before it is activated, the other way round from GPoolManager.
    go->transform()->SetParent(parent, false);
    go->SetActive(true);
    return go;
}

void PlxPoolManager::DeSpawn(engine::GameObject* obj) {
    if (!obj) {
        engine::Log::Error("Object is null. Cannot de-spawn a null object.");
        return;
    }
    obj->SetActive(false);
    obj->transform()->SetParent(transform(), false);
    // Creates the queue when the name is new, so an object that was not spawned here is pooled
    // too.
    auto& list = pools[obj->name];
    // A copy given back twice is listed once.
    if (std::none_of(list.begin(), list.end(), [obj](const auto& r) { return r.get() == obj; })) list.emplace_back(obj);
    // Giving a copy back again restarts its timeout. Spawn leaves the entry in place, which has no
    // effect while the copy is out, as the cleanup walks only the queues.
    pooledObjectTimes[obj] = engine::Time::time;
}

void PlxPoolManager::CleanupInactiveObjects() {
    const double now = engine::Time::time;
    for (auto& [name, list] : pools) {
        for (auto it = list.begin(); it != list.end();) {
            engine::GameObject* go = it->get();
            auto t = pooledObjectTimes.find(go);
            // The limit itself is not enough: with an objectTimeout of 60, a copy returned at 100
            // is kept at 160 and destroyed at the first cleanup after that. Entries whose object
            // is already gone are dropped at once.
            bool expired = !go || (t != pooledObjectTimes.end() && now - t->second > objectTimeout);
            if (!expired) {
                ++it;
                continue;
            }
            if (t != pooledObjectTimes.end()) pooledObjectTimes.erase(t);
            if (go) engine::Destroy(go);
            // erase returns the next entry, so the loop advances here without ++it.
            it = list.erase(it);
        }
    }
}

size_t PlxPoolManager::FreeCount(const std::string& name) const {
    // Uses find, as operator[] would add an empty queue and is not allowed in a const method.
    auto it = pools.find(name);
    return it == pools.end() ? 0 : it->second.size();
}

void PlxPoolManager::Update() {
    // With framesBetweenCleanup at 3, the cleanup runs on the 3rd, 6th and 9th Update.
    if (++frameCounter >= framesBetweenCleanup) {
        frameCounter = 0;
        CleanupInactiveObjects();
    }
}

}  // namespace Plexa
