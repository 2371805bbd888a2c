/*
 * Turns a view-projection matrix into six inward-facing planes and tests spheres against them.
 * Sphere produces the world-space centre and radius that MayContain takes.
 */
#include "engine/render/frustum.h"

#include <algorithm>
#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4x4& m) {
    auto row = [&m](int r) { return Vector4{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x, which is (r3 + r0) dot p >= 0; the other five planes follow
    // the same way from x, y and z.
    planes_[0] = r3 + r0;
    planes_[1] = r3 - r0;
    planes_[2] = r3 + r1;
    planes_[3] = r3 - r1;
    planes_[4] = r3 + r2;
    planes_[5] = r3 - r2;
    for (Vector4& p : planes_) {
        // Unit normals make the plane value a distance that can be compared with a radius: (2, 0,
        // 0, 10) becomes (1, 0, 0, 5). A near-zero normal is left alone to avoid dividing by zero.
        float n = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (n > 1e-12f) p = p * (1.0f / n);
    }
}

// Rejects a sphere only when it lies wholly behind one plane. For plane (1, 0, 0, 5) and centre x
// = -6 the distance is -1, so radius 2 passes and radius 0.5 fails.
bool Frustum::MayContain(Vector3 c, float radius) const {
    for (const Vector4& p : planes_)
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
    return true;
}

void Frustum::Sphere(const Bounds& local, const Matrix4x4& model, Vector3& centre, float& radius) {
    Vector3 c = local.center;
    centre = {model(0, 0) * c.x + model(0, 1) * c.y + model(0, 2) * c.z + model(0, 3),
              model(1, 0) * c.x + model(1, 1) * c.y + model(1, 2) * c.z + model(1, 3),
              model(2, 0) * c.x + model(2, 1) * c.y + model(2, 2) * c.z + model(2, 3)};
    // The longest axis column sets the scale: axis scales 1, 3 and 2 with extents of length 2 give
    // radius 6.
    float scale = 0;
    for (int col = 0; col < 3; ++col)
        scale = std::max(scale, std::sqrt(model(0, col) * model(0, col) + model(1, col) * model(1, col) +
                                          model(2, col) * model(2, col)));
    radius = local.extents.magnitude() * scale;
}

}  // namespace engine
