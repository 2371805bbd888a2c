#pragma once
// What draws an object: the mesh holder (`MeshFilter`), mesh and sprite renderers and their material slots.
// All visual state is plain fields the renderer reads; nothing here draws.
//
// Contract:
// - `sharedMaterials` are the slots as assigned; `material()` / `materials()` replace the slot(s) by this renderer's
//   own instance the first time they are asked and return the same instance afterwards. Assigning a shared material
//   to a slot drops its instance.
// - `bounds()` is the world box of the drawn geometry (mesh bounds through the object's transform, or the sprite's
//   rectangle); an object without a mesh gives an empty box at its position.
// - `MeshFilter::mesh()` makes the filter's own copy of a shared mesh the first time (as a script editing its mesh
//   expects); `sharedMesh()` never copies.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/scene/material.h"
#include "engine/scene/mesh.h"

namespace engine {

class MeshFilter : public Cloneable<MeshFilter> {
  public:
    // Listed (`Component::listed`): the passes gather filters, mesh and sprite renderers from the tree.
    MeshFilter() { SetListed(); }
    MeshFilter(const MeshFilter& o) : Cloneable(o), mesh_(o.mesh_) {}
    const MeshPtr& sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr m) {
        mesh_ = std::move(m);
        own_ = false;
    }
    // This filter's own mesh (copied from the shared one on first use).
    const MeshPtr& mesh();
    void SetMesh(MeshPtr m) { SetSharedMesh(std::move(m)); }

  private:
    MeshPtr mesh_;
    bool own_ = false;
};

class Renderer : public Component {
  public:
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> m);
    // Slot 0 (null when there is none).
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(MaterialPtr m);
    // This renderer's own copy of slot 0 / of every slot.
    MaterialPtr material();
    const std::vector<MaterialPtr>& materials();
    int materialCount() const { return static_cast<int>(materials_.size()); }

    bool receiveShadows = true;
    bool castShadows = true;
    int sortingOrder = 0;

    // World bounds of what is drawn.
    virtual Bounds bounds() const = 0;

  protected:
    Renderer() = default;
    Renderer(const Renderer& o)
        : Component(o),
          receiveShadows(o.receiveShadows),
          castShadows(o.castShadows),
          sortingOrder(o.sortingOrder),
          materials_(o.materials_) {}

  private:
    void Instance(size_t slot);
    std::vector<MaterialPtr> materials_;
    std::vector<bool> instanced_;
};

class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
  public:
    MeshRenderer() { SetListed(); }
    MeshRenderer(const MeshRenderer& o) : Cloneable(o) {}
    Bounds bounds() const override;
};

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
  public:
    SpriteRenderer() { SetListed(); }
    SpriteRenderer(const SpriteRenderer& o)
        : Cloneable(o), sprite(o.sprite), color(o.color), size(o.size), flipX(o.flipX), flipY(o.flipY) {}

    std::string sprite;  // sprite name (resources)
    Color color = Color::white();
    Vector2 size{1, 1};  // world units before the transform's scale, centred on the object
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
};

}  // namespace engine
