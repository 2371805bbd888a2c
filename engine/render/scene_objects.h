#pragma once
// The components the passes draw, as `FindObjectsOfType` gives them (active objects, creation order, enabled or
// not): mesh renderers with their object's mesh filter, sprite renderers and UI particle systems. They are gathered
// in one walk of the scene, again only when a listed component (`Component::listed`: these four kinds) was added or
// destroyed or its object entered or left the active tree (`Component::listedVersion`). Other tree changes (a text
// shown, a collider enabled, a parent changed within the active tree) cost no walk, and neither does enabling or
// disabling a renderer: the passes read that flag as they draw. In play props are eaten often, so the walk itself is
// cheap too: it reads only the counts and active flags of objects without listed components, and a component's kind
// is told by its dynamic type, worked out once per type and then found in a small table of its own (a hash map's
// lookup cost as much as the rest of the walk), instead of a cast to every kind for every component.
// The pointers are valid until the listed version moves, which the next `Refresh` sees before anyone reads them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class MeshFilter;
class MeshRenderer;
class SpriteRenderer;
class UIParticleSystem;

class SceneObjects {
  public:
    // A mesh renderer and the first mesh filter of its object (null when it has none).
    struct MeshPart {
        MeshRenderer* renderer = nullptr;
        MeshFilter* filter = nullptr;
    };

    // Gathers the lists again when what they hold can have changed since the last call; true when it did.
    bool Refresh();
    const std::vector<MeshPart>& meshes() const { return meshes_; }
    const std::vector<SpriteRenderer*>& sprites() const { return sprites_; }
    const std::vector<UIParticleSystem*>& particles() const { return particles_; }
    // The listed version the lists were gathered at.
    uint64_t structure() const { return structure_; }
    // Walks of the tree so far.
    uint64_t walks() const { return walks_; }

  private:
    // Which of the gathered kinds a dynamic type is (bits of `Kind`).
    uint8_t KindOf(const Component& c);
    static uint8_t Classify(const Component& c);

    std::vector<MeshPart> meshes_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<UIParticleSystem*> particles_;
    // Types by their record (a type seen through two records, from two libraries, takes two slots), open
    // addressing; a game has a few hundred component types at most, and a full table classifies by casts.
    struct KindSlot {
        const std::type_info* type = nullptr;
        uint8_t kind = 0;
    };
    static constexpr std::size_t kKindSlots = 1024;
    std::array<KindSlot, kKindSlots> kinds_{};
    uint64_t structure_ = 0;
    uint64_t walks_ = 0;
    bool valid_ = false;
};

}  // namespace engine
