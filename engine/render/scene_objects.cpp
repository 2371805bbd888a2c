#include "engine/render/scene_objects.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/renderer.h"
#include "engine/ui/effects.h"

namespace engine {
namespace {

enum Kind : uint8_t {
    kMeshRenderer = 1,
    kMeshFilter = 2,
    kSpriteRenderer = 4,
    kParticles = 8,
};

}  // namespace

uint8_t SceneObjects::KindOf(const Component& c) {
    // Keyed by the type's own record: a type seen through two records (two libraries) only costs a second entry.
    const std::type_info* type = &typeid(c);
    auto it = kinds_.find(type);
    if (it != kinds_.end()) return it->second;
    uint8_t kind = 0;
    if (dynamic_cast<const MeshRenderer*>(&c)) kind |= kMeshRenderer;
    if (dynamic_cast<const MeshFilter*>(&c)) kind |= kMeshFilter;
    if (dynamic_cast<const SpriteRenderer*>(&c)) kind |= kSpriteRenderer;
    if (dynamic_cast<const UIParticleSystem*>(&c)) kind |= kParticles;
    kinds_.emplace(type, kind);
    return kind;
}

bool SceneObjects::Refresh() {
    const uint64_t structure = Transform::structureVersion();
    if (valid_ && structure == structure_) return false;
    meshes_.clear();
    sprites_.clear();
    particles_.clear();
    for (GameObject* go : AllGameObjects()) {
        if (!go->activeInHierarchy()) continue;
        const size_t firstMesh = meshes_.size();
        MeshFilter* filter = nullptr;
        for (const auto& owned : go->components()) {
            Component* c = owned.get();
            const uint8_t kind = KindOf(*c);
            if (!kind) continue;
            if (kind & kMeshRenderer) meshes_.push_back({dynamic_cast<MeshRenderer*>(c), nullptr});
            if ((kind & kMeshFilter) && !filter) filter = dynamic_cast<MeshFilter*>(c);
            if (kind & kSpriteRenderer) sprites_.push_back(dynamic_cast<SpriteRenderer*>(c));
            if (kind & kParticles) particles_.push_back(dynamic_cast<UIParticleSystem*>(c));
        }
        for (size_t i = firstMesh; i < meshes_.size(); ++i) meshes_[i].filter = filter;
    }
    structure_ = structure;
    valid_ = true;
    return true;
}

}  // namespace engine
