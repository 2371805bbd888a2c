#pragma once
// The six planes of a view-projection's clip volume, for skipping what a camera (or the sun's shadow box) cannot
// see before it costs any vertex work.
#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"

namespace engine {

class Frustum {
  public:
    // The volume of an OpenGL clip space (-w <= x, y, z <= w).
    explicit Frustum(const Matrix4x4& viewProjection);
    // Whether a sphere may be inside (conservative: true when unsure).
    bool MayContain(Vector3 centre, float radius) const;
    // The bounding sphere of `local` bounds placed by `model` (world centre and radius).
    static void Sphere(const Bounds& local, const Matrix4x4& model, Vector3& centre, float& radius);

  private:
    Vector4 planes_[6];
};

}  // namespace engine
