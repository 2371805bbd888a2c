/*
 * Answers collider, mesh-filter and lowest-point queries per prop from two maps keyed by the
 * prop's raw pointer. Both maps live in one object that the first look-up creates, and
 * `ClearCache` and the static reset drop it whole. `GetLowestPoint` goes through `GetColliders`,
 * so it sees the same cached list.
 */
#include "game/gameplay/props/prop_cache_manager.h"

#include <limits>
#include <map>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "game/gameplay/props/prop_behavior.h"

namespace game {

namespace {
struct Caches {
    std::map<const PropBehavior*, std::vector<engine::Ref<engine::Collider>>> colliders;
    std::map<const PropBehavior*, engine::Ref<engine::MeshFilter>> meshFilters;
};
std::unique_ptr<Caches> g_caches;
engine::StaticReset g_reset{[] { g_caches.reset(); }};

Caches& Get() {
    if (!g_caches) g_caches = std::make_unique<Caches>();
    return *g_caches;
}
}  // namespace

std::vector<engine::Collider*> PropCacheManager::GetColliders(PropBehavior* prop) {
    std::vector<engine::Collider*> out;
    if (!prop) return out;
    auto& list = Get().colliders[prop];
    if (list.empty())
        for (engine::Collider* c : prop->gameObject()->GetComponentsInChildren<engine::Collider>(false))
            list.emplace_back(c);
    for (auto& c : list)
        if (c) out.push_back(c.get());
    return out;
}

engine::MeshFilter* PropCacheManager::GetMeshFilter(PropBehavior* prop) {
    if (!prop) return nullptr;
    auto& slot = Get().meshFilters[prop];
    // A null result is not remembered: the next call searches again, so a filter that appears
    // later is still found.
    if (!slot) slot = prop->gameObject()->GetComponentInChildren<engine::MeshFilter>(false);
    return slot.get();
}

engine::Vector3 PropCacheManager::GetLowestPoint(PropBehavior* prop) {
    constexpr float kMax = std::numeric_limits<float>::max();
    engine::Vector3 lowest{kMax, kMax, kMax};
    if (!prop) return lowest;
    engine::Vector3 p = prop->transform()->position();
    for (engine::Collider* c : GetColliders(prop)) {
        engine::Bounds b = c->bounds();
        float bottom = b.center.y - b.extents.y;
        // Only the height comes from the colliders. One centred at y 1 with extent 0.5 gives a
        // bottom of 0.5, while x and z stay the prop's own.
        if (bottom < lowest.y) lowest = {p.x, bottom, p.z};
    }
    return lowest;
}

void PropCacheManager::ClearCache() { g_caches.reset(); }

}  // namespace game
