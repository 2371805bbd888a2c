#pragma once
// Geometry shared by renderers and mesh colliders: vertices, normals, texture coordinates and triangle lists.
//
// Contract:
// - Every change (setters, `Clear`, `MarkModified`) bumps `version()`; mesh colliders and the renderer compare
//   versions to know when to re-read the mesh, so no change goes unseen.
// - Sub-mesh 0 is what `triangles()` returns; `SetTriangles`/`SetIndices` with a sub-mesh index grow the list.
// - Index lists are kept as given; out-of-range indices are dropped with a log line by `SetTriangles` (a triangle
//   with one bad index is dropped whole) so a collider or renderer never reads past the vertex list.
// - `bounds()` is recalculated whenever the vertices change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine {

class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;
    // A closed surface whose triangles wind counter-clockwise seen from outside (the solid primitives): nothing
    // ever sees its inside, so a renderer may skip the triangles that face away. False for open or one-sided
    // meshes, which are drawn from both sides.
    bool closed = false;
    // The same shape with fewer triangles (the round primitives make one, which carries a still coarser one),
    // drawn instead of this mesh where it covers only a few pixels and for its shadow, whose blurred edge hides the
    // facets. None: always this mesh.
    std::shared_ptr<Mesh> coarser;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(const std::vector<Vector3>& v);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(const std::vector<Vector3>& n);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUVs(const std::vector<Vector2>& uv);
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(const std::vector<Color>& c);

    // Triangles of sub-mesh 0 (three indices per triangle).
    const std::vector<int>& triangles() const;
    const std::vector<int>& GetTriangles(int subMesh) const;
    void SetTriangles(const std::vector<int>& indices, int subMesh = 0);
    // Same as SetTriangles (only triangle topology exists here).
    void SetIndices(const std::vector<int>& indices, int subMesh = 0) { SetTriangles(indices, subMesh); }
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Total triangle count over all sub-meshes.
    int triangleCount() const;

    // Empties vertices, attributes and triangles.
    void Clear();
    // Flags the data as changed (after writing many parts) so readers rebuild.
    void MarkModified() { ++version_; }
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    uint64_t version() const { return version_; }

  private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_{1};
    Bounds bounds_;
    uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
