#pragma once
// The components the passes draw, as `FindObjectsOfType` gives them (active objects, creation order): mesh renderers
// with their object's mesh filter, sprite renderers and UI particle systems. They are gathered in one walk of the
// scene, again only when the scene tree's shape changed (`Transform::structureVersion`: objects made, destroyed,
// activated, components added, removed, enabled or disabled), so a level's hundreds of idle props cost no walk a
// frame. In play the tree changes often (a prop eaten, a text shown), so the walk itself is cheap too: a component's
// kind is told by its dynamic type, worked out once per type and then found in a small table of its own (a hash map's
// lookup cost as much as the rest of the walk), instead of a cast to every kind for every component.
// The pointers are valid until the tree changes, which the next `Refresh` sees before anyone reads them.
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

    // Gathers the lists again when the tree changed since the last call; true when it did.
    bool Refresh();
    const std::vector<MeshPart>& meshes() const { return meshes_; }
    const std::vector<SpriteRenderer*>& sprites() const { return sprites_; }
    const std::vector<UIParticleSystem*>& particles() const { return particles_; }
    // The tree's version the lists were gathered at.
    uint64_t structure() const { return structure_; }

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
    bool valid_ = false;
};

}  // namespace engine
