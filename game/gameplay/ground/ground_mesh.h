#pragma once
// The invisible walkable ground: a vertex and triangle list turned into a closed slab (top face, a copy 10 units
// lower, vertical side walls between consecutive vertices), shared by a mesh holder and a mesh collider.
//
// Contract: one mesh for the component's whole life, refilled in place by `Set`; the point and index buffers keep
// their storage. The object sits in the ground layer and has no renderer.
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/renderer.h"

namespace game {

class GroundMesh : public engine::Component {
  public:
    static constexpr float kSlabDepth = 10.0f;

    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshCollider> meshCollider;
    engine::MeshPtr colliderMesh;
    std::vector<engine::Vector3> points;
    std::vector<int> indices;

    void Awake() override;
    // Builds the slab from the top face's vertices and triangles.
    void Set(const std::vector<engine::Vector3>& vertices, const std::vector<int>& triangles);
    // Times `Set` rebuilt the mesh (tests and benchmarks).
    int setCount() const { return sets_; }

    // The slab of (V, T) into (points, indices), as `Set` builds it.
    static void BuildSlab(const std::vector<engine::Vector3>& vertices, const std::vector<int>& triangles,
                          std::vector<engine::Vector3>& points, std::vector<int>& indices);

  private:
    int sets_ = 0;
};

}  // namespace game
