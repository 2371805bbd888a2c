/*
 * Stores geometry and derives bounds, normals and triangle counts from it. Vertices go in before
 * triangles, because SetTriangles checks indices against the vertex list of that moment. Data
 * changes end by raising the version that readers compare.
 */
#include "engine/scene/mesh.h"

#include "engine/core/log.h"

namespace engine {

void Mesh::SetVertices(const std::vector<Vector3>& v) {
    vertices_ = v;
    RecalculateBounds();
    ++version_;
}

void Mesh::SetNormals(const std::vector<Vector3>& n) {
    normals_ = n;
    ++version_;
}

void Mesh::SetUVs(const std::vector<Vector2>& uv) {
    uv_ = uv;
    ++version_;
}

void Mesh::SetColors(const std::vector<Color>& c) {
    colors_ = c;
    ++version_;
}

// Index 0 is valid without a check: the list starts with one sub-mesh, Clear puts one back and
// nothing else shrinks it.
const std::vector<int>& Mesh::triangles() const { return subMeshes_[0]; }

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<int> kEmpty;
    if (subMesh < 0 || subMesh >= static_cast<int>(subMeshes_.size())) return kEmpty;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::SetTriangles(const std::vector<int>& indices, int subMesh) {
    if (subMesh < 0) {
        Log::Error("Mesh.SetTriangles: negative sub-mesh index");
        return;
    }
    // Growing fills the gap with empty lists: index 2 on a new mesh gives three sub-meshes, of
    // which 0 and 1 have no triangles.
    if (static_cast<size_t>(subMesh) >= subMeshes_.size()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    auto& out = subMeshes_[static_cast<size_t>(subMesh)];
    out.clear();
    const int n = static_cast<int>(vertices_.size());
    // Leftover indices count as dropped too: 7 indices give two triangles, the seventh is ignored
    // and the warning is logged.
    bool dropped = indices.size() % 3 != 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            dropped = true;
            continue;
        }
        out.insert(out.end(), {a, b, c});
    }
    if (dropped) Log::Warning("Mesh.SetTriangles: dropped triangles with indices outside the vertex list on " + name);
    ++version_;
}

int Mesh::triangleCount() const {
    size_t n = 0;
    for (auto& s : subMeshes_) n += s.size() / 3;
    return static_cast<int>(n);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    ++version_;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (auto& s : subMeshes_)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            Vector3 a = vertices_[static_cast<size_t>(s[i])], b = vertices_[static_cast<size_t>(s[i + 1])],
                    c = vertices_[static_cast<size_t>(s[i + 2])];
            // Left-handed, clockwise front faces: (b - a) x (c - a) points out of the front.
            Vector3 f = Vector3::Cross(b - a, c - a);
            // The cross product is added before normalising, so its length, twice the triangle's
            // area, acts as the weight: legs of 2 and 3 at a right angle add length 6, legs of 1
            // and 1 add 1. Only triangles sharing an index are smoothed together; duplicated
            // vertices keep a hard edge.
            for (int k = 0; k < 3; ++k) n[static_cast<size_t>(s[i + static_cast<size_t>(k)])] += f;
        }
    for (auto& v : n) v = v.normalized();
    normals_ = std::move(n);
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from the first vertex, not from zero, keeps the origin out of the box when the
    // geometry lies away from it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

}  // namespace engine
