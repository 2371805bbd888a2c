#include "engine/render/scene_objects.h"

#include "engine/core/game_object.h"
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

// How many objects ahead of the walk an object, its components' table and its components are fetched.
constexpr size_t kFetchObject = 16;
constexpr size_t kFetchTable = 8;
constexpr size_t kFetchComponents = 4;

// An active object holding a listed component.
bool Listed(const GameObject& go) { return go.listedCount() && go.activeInHierarchy(); }

}  // namespace

uint8_t SceneObjects::Classify(const Component& c) {
    uint8_t kind = 0;
    if (dynamic_cast<const MeshRenderer*>(&c)) kind |= kMeshRenderer;
    if (dynamic_cast<const MeshFilter*>(&c)) kind |= kMeshFilter;
    if (dynamic_cast<const SpriteRenderer*>(&c)) kind |= kSpriteRenderer;
    if (dynamic_cast<const UIParticleSystem*>(&c)) kind |= kParticles;
    return kind;
}

uint8_t SceneObjects::KindOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    // The record's address, mixed so that records laid out side by side spread over the table.
    const size_t start = static_cast<size_t>((reinterpret_cast<uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull >> 40);
    for (size_t probe = 0; probe < kKindSlots; ++probe) {
        KindSlot& slot = kinds_[(start + probe) & (kKindSlots - 1)];
        if (slot.type == type) return slot.kind;
        if (!slot.type) {
            slot.type = type;
            slot.kind = Classify(c);
            return slot.kind;
        }
    }
    return Classify(c);
}

bool SceneObjects::Refresh() {
    const uint64_t structure = Component::listedVersion();
    if (valid_ && structure == structure_) return false;
    ++walks_;
    meshes_.clear();
    sprites_.clear();
    particles_.clear();
    const std::vector<GameObject*> all = AllGameObjects();
    const size_t n = all.size();
    for (size_t i = 0; i < n; ++i) {
        // The walk waits on memory, not on work: the objects lie all over the heap. Each object is fetched well
        // ahead, the table of a listed one's components less far ahead, and its components shortly before use.
        if (i + kFetchObject < n) {
            const char* at = reinterpret_cast<const char*>(&all[i + kFetchObject]->components());
            __builtin_prefetch(at);
            __builtin_prefetch(at - sizeof(uint64_t));  // the listed count and the active flag, just before
        }
        if (i + kFetchTable < n && Listed(*all[i + kFetchTable]))
            __builtin_prefetch(all[i + kFetchTable]->components().data());
        if (i + kFetchComponents < n && Listed(*all[i + kFetchComponents]))
            for (const auto& owned : all[i + kFetchComponents]->components()) __builtin_prefetch(owned.get());
        GameObject* go = all[i];
        if (!Listed(*go)) continue;
        const size_t firstMesh = meshes_.size();
        MeshFilter* filter = nullptr;
        const Transform* transform = go->transform();
        for (const auto& owned : go->components()) {
            Component* c = owned.get();
            // Told apart by address: the transform lies elsewhere in memory and is never listed.
            if (c == transform || !c->listed()) continue;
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
