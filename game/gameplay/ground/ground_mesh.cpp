/*
 * Thickens a flat surface into a closed-sided slab and puts it in one mesh shared by the
 * renderer's filter and the collider. Awake creates that mesh, and each Set refills it, so drawing
 * and physics use the same shape.
 */
#include "game/gameplay/ground/ground_mesh.h"

#include "engine/core/game_object.h"
#include "game/gameplay/physics_layers.h"

namespace game {

void GroundMesh::Awake() {
    gameObject()->SetLayer(PhysicsLayers::kGround);
    points.reserve(128);
    indices.reserve(32);
    meshFilter = gameObject()->GetOrAddComponent<engine::MeshFilter>();
    meshCollider = gameObject()->GetOrAddComponent<engine::MeshCollider>();
    colliderMesh = std::make_shared<engine::Mesh>("Surface Ground");
    meshFilter->SetSharedMesh(colliderMesh);
    meshCollider->SetSharedMesh(colliderMesh);
}

void GroundMesh::BuildSlab(const std::vector<engine::Vector3>& vertices, const std::vector<int>& triangles,
                           std::vector<engine::Vector3>& out, std::vector<int>& idx) {
    // The outputs are cleared first, so they must not be the same vectors as the inputs.
    out.clear();
    idx.clear();
    const int n = static_cast<int>(vertices.size());
    out.insert(out.end(), vertices.begin(), vertices.end());
    for (const engine::Vector3& v : vertices) out.push_back(v + engine::Vector3{0, -kSlabDepth, 0});
    idx.insert(idx.end(), triangles.begin(), triangles.end());
    for (int t : triangles) idx.push_back(t + n);
    for (int i = 0; i < n; ++i) {
        // Walls join neighbours in list order, and vertex 0 closes the loop with the last. For n =
        // 37 and i = 0 this gives (36, 73, 37) and (36, 37, 0).
        int a = i == 0 ? n - 1 : i - 1;
        idx.insert(idx.end(), {a, a + n, n + i, a, n + i, i});
    }
}

void GroundMesh::Set(const std::vector<engine::Vector3>& vertices, const std::vector<int>& triangles) {
    // Before Awake there is no mesh, so the call does nothing and is not counted.
    if (!colliderMesh) return;
    BuildSlab(vertices, triangles, points, indices);
    colliderMesh->Clear();
    colliderMesh->SetVertices(points);
    colliderMesh->SetIndices(indices, 0);
    colliderMesh->MarkModified();
    if (meshFilter) meshFilter->SetSharedMesh(colliderMesh);
    if (meshCollider) meshCollider->SetSharedMesh(colliderMesh);
    ++sets_;
}

}  // namespace game
