/*
 * Builds placement and projection matrices, chains them with `operator*` and applies them to
 * points and directions. In a product the right-hand factor acts first, so `projection * view *
 * model` takes a point from model space to clip space. `Perspective` puts the view depth into w,
 * and only `MultiplyPoint` divides by it; `MultiplyPoint3x4` and `MultiplyVector` ignore w and
 * suit matrices whose last row is 0, 0, 0, 1. Every operation returns a new value and leaves its
 * operands unchanged.
 */
#pragma once
// 4 x 4 matrices for placement and projection, stored column-major (OpenGL order: `data()` uploads as is).
//
// `(row, col)` reads an element. Points are column vectors: `M * v`. `Perspective` and `Ortho` give OpenGL clip
// space (x, y, z in [-1, 1] after the divide) for a view space looking down -Z, the view space a camera's
// `worldToCameraMatrix` produces.
#include <cmath>

#include "engine/math/quaternion.h"

namespace engine {

// A default-constructed matrix is the identity, not zero, and the factories below rely on that.
struct Matrix4x4 {
    // Each group of four is one column, so the translation sits in m[12], m[13] and m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    // Clears the elements one by one because a fresh `Matrix4x4` starts as the identity.
    static Matrix4x4 zero() {
        Matrix4x4 z;
        for (float& v : z.m) v = 0;
        return z;
    }

    // Element (1, 3), the y translation, is m[3 * 4 + 1] = m[13]. Neither index is checked, so
    // both must be 0 to 3.
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    // Points into this object, so the pointer is valid only while the matrix lives.
    const float* data() const { return m; }

    Matrix4x4 operator*(const Matrix4x4& o) const {
        // The loop adds into `r`, so it needs a zero start; the identity would leave an extra 1 on
        // the diagonal.
        Matrix4x4 r = zero();
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
                for (int row = 0; row < 4; ++row) r(row, c) += (*this)(row, k) * o(k, c);
        return r;
    }
    Vector4 operator*(const Vector4& v) const {
        const Matrix4x4& a = *this;
        return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
                a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
                a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
                a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
    }
    // Exact comparison with no tolerance: matrices that reach the same transform by different
    // routes can differ by rounding, and a NaN element makes a matrix unequal even to itself.
    bool operator==(const Matrix4x4& o) const {
        for (int i = 0; i < 16; ++i)
            if (m[i] != o.m[i]) return false;
        return true;
    }

    // A point through the full matrix, divided by w.
    Vector3 MultiplyPoint(Vector3 p) const {
        Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
        // Keeps a w of zero from causing a division by zero: x = 2 with w = 0 gives 2e12 instead
        // of infinity.
        float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
        return {r.x / w, r.y / w, r.z / w};
    }
    // A point through the affine part only (no divide).
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        // With w = 1 the translation in column 3 is added once, in full.
        Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
        return {r.x, r.y, r.z};
    }
    // A direction (no translation).
    Vector3 MultiplyVector(Vector3 v) const {
        // With w = 0 column 3 drops out. Rotation and scale still apply, so the length of the
        // direction can change.
        Vector4 r = *this * Vector4{v.x, v.y, v.z, 0};
        return {r.x, r.y, r.z};
    }

    static Matrix4x4 Translate(Vector3 t) {
        Matrix4x4 r;
        r(0, 3) = t.x;
        r(1, 3) = t.y;
        r(2, 3) = t.z;
        return r;
    }
    static Matrix4x4 Scale(Vector3 s) {
        Matrix4x4 r;
        r(0, 0) = s.x;
        r(1, 1) = s.y;
        r(2, 2) = s.z;
        return r;
    }
    static Matrix4x4 Rotate(Quaternion q) {
        // `q * v` is a pure rotation only for a unit quaternion. A near-zero one becomes the
        // identity here.
        q = q.normalized();
        // The columns of a matrix are the images of the axes, so turning the three unit axes gives
        // the whole rotation. For 90 degrees about Y, right turns into (0, 0, -1), which becomes
        // column 0.
        Vector3 x = q * Vector3::right(), y = q * Vector3::up(), z = q * Vector3::forward();
        Matrix4x4 r;
        r(0, 0) = x.x, r(1, 0) = x.y, r(2, 0) = x.z;
        r(0, 1) = y.x, r(1, 1) = y.y, r(2, 1) = y.z;
        r(0, 2) = z.x, r(1, 2) = z.y, r(2, 2) = z.z;
        return r;
    }
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) { return Translate(t) * Rotate(q) * Scale(s); }

    // OpenGL perspective projection; `fovY` in degrees.
    static Matrix4x4 Perspective(float fovY, float aspect, float zNear, float zFar) {
        Matrix4x4 r = zero();
        // The cotangent of half the vertical angle: 90 degrees gives 1 and 60 degrees about 1.73,
        // so a narrower view enlarges the picture.
        float f = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
        r(0, 0) = f / aspect;
        r(1, 1) = f;
        // With the next line this maps the near plane to -1 and the far plane to 1. For zNear = 1
        // and zFar = 3 the two entries are -2 and -3: z = -1 gives -1 over w = 1, and z = -3 gives
        // 3 over w = 3. The planes must differ, and zNear must be above 0 or every depth lands on
        // 1.
        r(2, 2) = (zFar + zNear) / (zNear - zFar);
        r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
        // Makes w equal to -z, the distance in front of the camera. r(3, 3) has to be 0 for this,
        // hence the start from `zero()`.
        r(3, 2) = -1.0f;
        return r;
    }
    // OpenGL orthographic projection.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        // The identity's last row keeps w at 1, so the divide changes nothing.
        Matrix4x4 r;
        // Each axis is scaled to a length of 2, then shifted so that its middle is 0. With left =
        // 0 and right = 800 the scale is 0.0025 and the shift -1, so x = 800 lands on 1. Opposite
        // limits must differ.
        r(0, 0) = 2.0f / (right - left);
        r(1, 1) = 2.0f / (top - bottom);
        r(2, 2) = -2.0f / (zFar - zNear);
        r(0, 3) = -(right + left) / (right - left);
        r(1, 3) = -(top + bottom) / (top - bottom);
        r(2, 3) = -(zFar + zNear) / (zFar - zNear);
        return r;
    }

    // For a pure rotation this equals `inverse()` at a much lower cost.
    Matrix4x4 transpose() const {
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row)
            for (int c = 0; c < 4; ++c) r(row, c) = (*this)(c, row);
        return r;
    }
    // General inverse (cofactors); the zero matrix when singular.
    Matrix4x4 inverse() const {
        // The formula works on the flat array. Transposing a matrix transposes its inverse too, so
        // the same terms serve row-major and column-major storage.
        const float* a = m;
        float inv[16];
        inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
                 a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
        inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
                 a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
        inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
                 a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
        inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
                  a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
        inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
                 a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
        inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
                 a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
        inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
                 a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
        inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
                  a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
        inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
                 a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
        inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
                 a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
        inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
                  a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
        inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
                  a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
        inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
                 a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
        inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
                 a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
        inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
                  a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
        inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
                  a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
        // Expands the determinant over the first four elements, reusing four of the cofactors
        // found above.
        float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
        // The limit is absolute, not relative to the size of the elements: a uniform scale of 1e-7
        // has a determinant of 1e-21 and counts as singular.
        if (std::fabs(det) < 1e-20f) return zero();
        Matrix4x4 r;
        for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
        return r;
    }
};

}  // namespace engine
