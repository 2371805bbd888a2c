/*
 * Turns a mesh into a Bullet shape: a convex hull, or a triangle tree that reads vertex and index
 * buffers owned by the collider. ShapeOutdated decides whether a change needs a new shape; when
 * only vertex positions moved, RefreshShapeInPlace rewrites the buffers, refits the tree and wakes
 * bodies near the moved part. Both paths depend on the mesh version and the buffers recorded by
 * CreateShape. Bounds and closest points are computed from the mesh itself, not from the Bullet
 * shape.
 */
#include "engine/physics/mesh_collider.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

static_assert(sizeof(btScalar) == sizeof(float), "the mesh buffers assume single-precision Bullet");

namespace {

// Tests the corner and edge regions in turn and reaches the last lines only when p projects inside
// the face. For a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-1,0), d1 is 4, d3 is -12 and vc is -64,
// so edge ab answers with 4 / 16 of its length: (1,0,0).
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// A triangle mesh refitted with the bounds of its vertices handed in: Bullet's own refit finds them with six searches
// over every triangle, which cost more than the refit itself on a ground whose hole moves every step.
class RefitMeshShape : public btBvhTriangleMeshShape {
  public:
    using btBvhTriangleMeshShape::btBvhTriangleMeshShape;

    // `lo` and `hi` bound the scaled vertices the triangles use: what those searches would find.
    void Refit(const btVector3& treeMin, const btVector3& treeMax, const btVector3& lo, const btVector3& hi) {
        // The tree box is the range its quantised nodes are stored in, so it must enclose every
        // vertex the triangles use.
        getOptimizedBvh()->refit(m_meshInterface, treeMin, treeMax);
        const btVector3 margin(m_collisionMargin, m_collisionMargin, m_collisionMargin);
        m_localAabbMin = lo - margin;
        m_localAabbMax = hi + margin;
    }
};

}  // namespace

MeshCollider::MeshCollider() = default;

MeshCollider::MeshCollider(const MeshCollider& o) : Cloneable(o), mesh_(o.mesh_), convex_(o.convex_) {}

// This cannot be left to the base destructor, which runs only after the members of this class are
// destroyed.
MeshCollider::~MeshCollider() {
    // The shape reads our buffers: drop it from the world before they go.
    if (auto* w = detail::PhysicsWorld::Existing()) w->Unregister(this);
}

void MeshCollider::SetSharedMesh(MeshPtr mesh) {
    if (mesh == mesh_) return;
    mesh_ = std::move(mesh);
    MarkShapeDirty();
}

void MeshCollider::SetConvex(bool value) {
    if (value == convex_) return;
    convex_ = value;
    MarkShapeDirty();
}

// A triangle tree suits only bodies that the simulation does not move, so a mesh under a
// non-kinematic body becomes a hull whatever the convex flag says. Switching the body's kinematic
// state therefore also makes the shape outdated.
bool MeshCollider::UseHull() const {
    if (convex_) return true;
    Rigidbody* b = attachedRigidbody();
    return b && !b->isKinematic();
}

bool MeshCollider::ShapeOutdated() const {
    if (mesh_.get() != builtFrom_ || UseHull() != builtAsHull_) return true;
    if (!mesh_ || mesh_->version() == meshVersion_) return false;
    // Changed: only a change of vertex positions can be refitted in place.
    if (builtAsHull_ || !array_) return true;
    // verts_ holds three floats per vertex, so 100 vertices must match 300 entries; the refresh
    // writes by index and relies on this.
    if (mesh_->vertices().size() * 3 != verts_.size()) return true;
    const auto& tris = mesh_->triangles();
    return tris.size() != triangles_.size() || !std::equal(tris.begin(), tris.end(), triangles_.begin());
}

// Records what the shape was built from, for ShapeOutdated to compare later. It also empties the
// buffers, so a tree shape from an earlier call must not be used once this has run.
std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 s) {
    ++rebuilds_;
    builtFrom_ = mesh_.get();
    builtAsHull_ = UseHull();
    meshVersion_ = mesh_ ? mesh_->version() : 0;
    // A null array_ afterwards means there is no tree to refit, which is the case for hulls and
    // empty meshes.
    array_.reset();
    verts_.clear();
    indices_.clear();
    triangles_.clear();
    if (!mesh_ || mesh_->vertices().empty()) return std::make_unique<btEmptyShape>();
    const auto& vs = mesh_->vertices();
    if (builtAsHull_) {
        if (!convex_)
            Log::Warning("MeshCollider on a moving body uses its convex hull: " +
                         (gameObject() ? gameObject()->name : ""));
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which is then done once for all points.
        for (const Vector3& v : vs) hull->addPoint(detail::ToBt(v), false);
        hull->recalcLocalAabb();
        hull->setLocalScaling(detail::ToBt(s));
        return hull;
    }
    const auto& tris = mesh_->triangles();
    if (tris.empty()) return std::make_unique<btEmptyShape>();
    verts_.reserve(vs.size() * 3);
    for (const Vector3& v : vs) verts_.insert(verts_.end(), {v.x, v.y, v.z});
    triangles_ = tris;
    FillIndices();
    // Bullet keeps these raw pointers, so neither vector may reallocate while the shape lives. The
    // indices must be filled before this point.
    array_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vs.size()), verts_.data(), static_cast<int>(3 * sizeof(float)));
    auto shape = std::make_unique<RefitMeshShape>(array_.get(), true, true);
    shape->setLocalScaling(detail::ToBt(s));
    return shape;
}

// Returns true only if a vertex really moved. The new version is stored first, so a version change
// without movement is compared once and then ignored.
bool MeshCollider::RefreshShapeInPlace(Vector3 s) {
    if (!mesh_ || mesh_->version() == meshVersion_) return false;
    meshVersion_ = mesh_->version();
    if (!array_) return false;
    // The old positions are needed at the end, to wake bodies where the surface was as well as
    // where it is now.
    std::vector<float> before = verts_;
    const auto& vs = mesh_->vertices();
    for (size_t i = 0; i < vs.size(); ++i) {
        verts_[i * 3] = vs[i].x;
        verts_[i * 3 + 1] = vs[i].y;
        verts_[i * 3 + 2] = vs[i].z;
    }
    if (before == verts_) return false;
    // Moving vertices can flatten a triangle or open a flat one, so the replacements are chosen
    // afresh.
    FillIndices();
    auto* tri = static_cast<RefitMeshShape*>(shape());
    // This box covers all vertices, unscaled, and serves the tree; the one below covers only
    // vertices the indices use and becomes the shape's own bounds.
    Vector3 lo = vs[0], hi = vs[0];
    for (const Vector3& v : vs) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    // The shape's own bounds: the used vertices scaled as Bullet scales them when it walks the triangles.
    const btVector3 scaling = array_->getScaling();
    btVector3 usedLo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), usedHi = -usedLo;
    for (int index : indices_) {
        const float* v = &verts_[static_cast<size_t>(index) * 3];
        const btVector3 p(v[0] * scaling.getX(), v[1] * scaling.getY(), v[2] * scaling.getZ());
        usedLo.setMin(p);
        usedHi.setMax(p);
    }
    // Padding gives a flat mesh some depth: ground at y 0 gets a tree range of -0.5 to 0.5. The
    // scale is absolute, so multiplying by it never swaps lo and hi.
    Vector3 pad{0.5f, 0.5f, 0.5f};
    tri->Refit(detail::ToBt(Vector3::Scale(lo, s) - pad), detail::ToBt(Vector3::Scale(hi, s) + pad), usedLo, usedHi);
    ++refits_;
    WakeRegion(before);
    return true;
}

// Copies the triangle indices in two passes: the first marks degenerate triangles with -1 in their
// first corner and finds the lowest sound one, the second overwrites the marked ones with it.
void MeshCollider::FillIndices() {
    indices_.resize(triangles_.size());
    auto at = [this](int i) {
        size_t k = static_cast<size_t>(i) * 3;
        return Vector3{verts_[k], verts_[k + 1], verts_[k + 2]};
    };
    int sound = -1;
    float soundTop = 0;
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        Vector3 a = at(triangles_[t]), b = at(triangles_[t + 1]), c = at(triangles_[t + 2]);
        float cross = Vector3::Cross(b - a, c - a).magnitude();
        float edge = std::fmax((b - a).sqrMagnitude(), std::fmax((c - a).sqrMagnitude(), (c - b).sqrMagnitude()));
        // The test is relative to the longest edge squared, so it does not depend on mesh size:
        // legs of 1 and 1 give a cross of 1 against a limit of 2e-5. The negated form also catches
        // NaN and triangles shrunk to a point.
        bool degenerate = !(cross > 1e-5f * edge);
        // The lowest sound triangle: its repeats sit where bodies rarely rest (a slab's underside), so they add no
        // contact tests under the bodies on top.
        float top = std::fmax(a.y, std::fmax(b.y, c.y));
        if (!degenerate && (sound < 0 || top < soundTop)) {
            sound = static_cast<int>(t);
            soundTop = top;
        }
        for (size_t k = 0; k < 3; ++k) indices_[t + k] = triangles_[t + k];
        indices_[t] = degenerate ? -1 : indices_[t];
    }
    // The index count stays fixed (the tree is refitted in place): a degenerate triangle repeats a sound one.
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        if (indices_[t] != -1) continue;
        // With no sound triangle at all, each one gets its own indices back, so no -1 reaches
        // Bullet.
        size_t s = sound >= 0 ? static_cast<size_t>(sound) : t;
        for (size_t k = 0; k < 3; ++k) indices_[t + k] = triangles_[s + k];
    }
}

// Boxes the old and new places of every moved vertex in world space. With an unrotated, unscaled
// transform at the origin, a vertex sinking from y 0 to -1 wakes the range -1.05 to 0.05.
void MeshCollider::WakeRegion(const std::vector<float>& before) {
    auto* w = detail::PhysicsWorld::Existing();
    if (!w) return;
    Transform* t = transform();
    bool any = false;
    Vector3 lo, hi;
    auto add = [&](Vector3 local) {
        Vector3 p = t->TransformPoint(local);
        if (!any) {
            // Starting from the first point keeps the default corners from pulling the origin into
            // the box.
            lo = hi = p;
            any = true;
        }
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    };
    for (size_t i = 0; i + 2 < verts_.size(); i += 3) {
        if (before[i] == verts_[i] && before[i + 1] == verts_[i + 1] && before[i + 2] == verts_[i + 2]) continue;
        add({before[i], before[i + 1], before[i + 2]});
        add({verts_[i], verts_[i + 1], verts_[i + 2]});
    }
    if (!any) return;
    Vector3 pad{0.05f, 0.05f, 0.05f};
    w->WakeInBox(lo - pad, hi + pad, standaloneObject());
}

// Always answers, so Collider::bounds never reaches CreateShape for a mesh; that call would empty
// the buffers the live shape reads. Without vertices the result is a box of zero size at the given
// position.
bool MeshCollider::ComputeBounds(Vector3 pos, Quaternion rot, Vector3 s, Bounds& out) const {
    out = Bounds(pos, Vector3::zero());
    if (!mesh_ || mesh_->vertices().empty()) return true;
    bool first = true;
    for (const Vector3& v : mesh_->vertices()) {
        Vector3 p = pos + rot * Vector3::Scale(v, s);
        if (first)
            out = Bounds(p, Vector3::zero());
        else
            out.Encapsulate(p);
        first = false;
    }
    return true;
}

// The bounding box stands in for the real volume: bounds of 2 x 1 x 3 at scale 2 count as 4 x 2 x
// 6 = 48, however hollow the mesh is.
float MeshCollider::Volume(Vector3 s) const {
    if (!mesh_) return 0;
    Vector3 d = Vector3::Scale(mesh_->bounds().size(), s);
    return std::fabs(d.x * d.y * d.z);
}

bool MeshCollider::ClosestPointLocal(Vector3 p, Vector3 s, Vector3& out) const {
    if (!mesh_ || mesh_->vertices().empty()) {
        out = {};
        return true;
    }
    const auto& vs = mesh_->vertices();
    const auto& tris = mesh_->triangles();
    auto at = [&](int i) { return Vector3::Scale(vs[static_cast<size_t>(i)], s); };
    if (tris.empty()) {
        out = at(0);
        return true;
    }
    if (convex_) {
        // Inside every face plane of a closed convex mesh: the point itself.
        bool inside = true;
        // This relies on triangles wound so that the cross product points outward. A degenerate
        // triangle has a zero normal and excludes nothing.
        for (size_t i = 0; i + 2 < tris.size() && inside; i += 3) {
            Vector3 a = at(tris[i]), b = at(tris[i + 1]), c = at(tris[i + 2]);
            Vector3 n = Vector3::Cross(b - a, c - a);
            if (Vector3::Dot(n, p - a) > 0) inside = false;
        }
        if (inside) {
            out = p;
            return true;
        }
    }
    // Every triangle is visited, so the cost grows with the mesh; on equal distances the earlier
    // triangle wins.
    float best = Mathf::Infinity;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector3 q = ClosestOnTriangle(p, at(tris[i]), at(tris[i + 1]), at(tris[i + 2]));
        float d = (q - p).sqrMagnitude();
        if (d < best) {
            best = d;
            out = q;
        }
    }
    return true;
}

}  // namespace engine
