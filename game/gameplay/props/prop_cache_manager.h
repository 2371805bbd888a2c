#pragma once
// Per-prop caches of collider and mesh look-ups (the magnet and the hint ask for them every frame).
//
// Contract: entries are filled on first look-up (colliders again when the cached list is empty) and kept until
// `ClearCache`; a destroyed prop's entry answers what it held, skipping destroyed parts.
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/renderer.h"

namespace game {

class PropBehavior;

class PropCacheManager {
  public:
    // The active colliders in the prop's children; empty for no prop.
    static std::vector<engine::Collider*> GetColliders(PropBehavior* prop);
    // The first active mesh filter in the prop's children, or null.
    static engine::MeshFilter* GetMeshFilter(PropBehavior* prop);
    // (prop x, lowest collider bottom, prop z); max floats when the prop has no collider.
    static engine::Vector3 GetLowestPoint(PropBehavior* prop);
    static void ClearCache();
};

}  // namespace game
