#pragma once
// A collider shaped like a shared `Mesh`: a triangle surface, or its convex hull when `convex` is set.
//
// Contract:
// - The mesh is re-read at every physics sync after it changed (its `version()` moved) or was replaced. When only
//   vertex positions changed (same vertex count and triangles) the triangle tree is refitted in place, which is cheap
//   for small meshes such as a ground rebuilt at every step; otherwise the shape is rebuilt.
// - A change wakes the sleeping bodies whose bounds overlap the region of the vertices that moved (their old and new
//   places): a body resting where the surface stays keeps sleeping, one over a new opening falls.
// - Zero-area triangles (a surface may carry some) are left out of the collision shape: they have no surface and
//   would give contacts without a sound normal.
// - A non-convex mesh on a moving (non-kinematic) body is used as its convex hull, with a log line.
// - A null or empty mesh collides with nothing.
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/mesh.h"

class btTriangleIndexVertexArray;

namespace engine {

class MeshCollider : public Cloneable<MeshCollider, Collider> {
  public:
    MeshCollider();
    MeshCollider(const MeshCollider& o);
    ~MeshCollider() override;

    const MeshPtr& sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool value);

    // Shape rebuilds and in-place refits done so far (for tests and benchmarks).
    int rebuildCount() const { return rebuilds_; }
    int refitCount() const { return refits_; }

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 absScale) override;
    float Volume(Vector3 s) const override;
    bool ClosestPointLocal(Vector3 p, Vector3 absScale, Vector3& out) const override;
    bool RefreshShapeInPlace(Vector3 absScale) override;
    bool ComputeBounds(Vector3 pos, Quaternion rot, Vector3 absScale, Bounds& out) const override;
    bool ShapeOutdated() const override;
    bool ChangesOnItsOwn() const override { return true; }

  private:
    bool UseHull() const;
    void WakeRegion(const std::vector<float>& before);
    void FillIndices();

    MeshPtr mesh_;
    bool convex_ = false;
    uint64_t meshVersion_ = 0;
    const Mesh* builtFrom_ = nullptr;
    bool builtAsHull_ = false;
    std::vector<float> verts_;    // Bullet's view of the mesh (x, y, z per vertex)
    std::vector<int> indices_;    // Bullet's triangles: degenerate ones replaced by a copy of a sound one
    std::vector<int> triangles_;  // the mesh's triangles as last read
    std::unique_ptr<btTriangleIndexVertexArray> array_;
    int rebuilds_ = 0;
    int refits_ = 0;
};

}  // namespace engine
