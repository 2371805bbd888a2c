/*
 * Builds rotations from an axis and angle, Euler angles or directions, then combines, blends and
 * applies them. In `a * b` the right-hand rotation acts first. Turning a vector and
 * `SlerpUnclamped` expect unit quaternions, and the product does not renormalise, so rounding can
 * build up in long chains until `normalized()` is called. q and -q are the same rotation: `Angle`
 * and `SlerpUnclamped` allow for that, `operator==` does not.
 */
#pragma once
// Rotations. Euler angles are degrees applied Z, then X, then Y (the order the game's data was authored in).
#include "engine/math/vector.h"

namespace engine {

// x, y, z hold the axis times the sine of half the angle and w the cosine of that half: 90 degrees
// about Y is about (0, 0.707, 0, 0.707).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    constexpr bool operator==(const Quaternion&) const = default;

    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Gives q * v * inverse(q) with two cross products instead of two quaternion products. This
    // holds for unit length only.
    Vector3 operator*(const Vector3& v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        axis = axis.normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
    }
    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Euler angles in [0, 360), inverse of Euler().
    Vector3 eulerAngles() const {
        Quaternion q = normalized();
        // The sine of the X angle, taken from the matrix form of the Y * X * Z product.
        float sinX = 2.0f * (q.w * q.x - q.y * q.z);
        float ex, ey, ez;
        // With X near 90 or -90 degrees the Y and Z turns share one axis and only their
        // combination can be found, so Y takes all of it and Z is 0.
        if (std::fabs(sinX) >= 0.99999f) {
            ex = std::copysign(Mathf::PI / 2, sinX);
            ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
            ez = 0;
        } else {
            // `asin` stays within -90 to 90 degrees, so the angles can differ from those given to
            // `Euler` while the rotation is the same: (100, 0, 0) comes back as (80, 180, 180).
            ex = std::asin(sinX);
            ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
            ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
        }
        // `fmod` keeps the sign, so -90 needs the added turn to become 270. Values just under a
        // full turn snap to 0, so rounding noise such as -0.0001 does not show up as 359.9999.
        auto wrap = [](float r) {
            float d = r * Mathf::Rad2Deg;
            d = std::fmod(d, 360.0f);
            if (d < 0) d += 360.0f;
            if (d >= 359.9995f) d = 0;
            return d;
        };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
    float Norm() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    Quaternion normalized() const {
        float n = Norm();
        return n > 1e-9f ? Quaternion{x / n, y / n, z / n, w / n} : identity();
    }
    // Dividing by the squared length makes this a true inverse for quaternions that are not unit
    // length as well.
    Quaternion Inverse() const {
        float n = x * x + y * y + z * z + w * w;
        return n > 0 ? Quaternion{-x / n, -y / n, -z / n, w / n} : identity();
    }
    static Quaternion Inverse(const Quaternion& q) { return q.Inverse(); }
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(const Quaternion& a, const Quaternion& b) {
        // `fabs` treats q and -q as one rotation, and `fmin` stops rounding from pushing the value
        // above 1, where `acos` gives NaN.
        float d = std::fmin(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
        return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
        float d = Dot(a, b);
        // Negating `b` keeps its rotation but makes the blend take the shorter way round.
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // For nearly equal rotations sin(th) comes close to 0, so a straight blend, renormalised,
        // replaces the division below.
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
                .normalized();
        }
        float th = std::acos(d);
        float s = std::sin(th);
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return Slerp(a, b, t); }
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
        float a = Angle(from, to);
        // The cap at 1 prevents overshoot: 90 degrees apart with a limit of 30 gives t = 1/3. The
        // test for 0 avoids dividing by zero.
        return a == 0.0f ? to : SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / a));
    }
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up()) {
        Vector3 f = forward.normalized();
        if (f.sqrMagnitude() < 1e-10f) return identity();
        Vector3 r = Vector3::Cross(up, f).normalized();
        // `up` was parallel to the view direction and gave no right axis. With the default `up`,
        // looking straight up takes (-1, 0, 0) instead.
        if (r.sqrMagnitude() < 1e-10f) r = Vector3::Cross(Vector3::forward(), f).normalized();
        Vector3 u = Vector3::Cross(f, r);
        // Columns r, u, f form the rotation matrix.
        float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
        float tr = m00 + m11 + m22;
        Quaternion q;
        // The branches pick a component that is well away from 0 to divide by; here s is 4w. A
        // half turn about Y has a trace of -1 and w = 0, so it goes to the m11 branch, where s = 4
        // and y = 1.
        if (tr > 0) {
            float s = std::sqrt(tr + 1.0f) * 2;
            q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
        } else if (m00 > m11 && m00 > m22) {
            float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
            q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
        } else if (m11 > m22) {
            float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
            q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
        } else {
            float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
            q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
        }
        return q.normalized();
    }
    static Quaternion FromToRotation(Vector3 from, Vector3 to) {
        Vector3 a = from.normalized(), b = to.normalized();
        float d = Vector3::Dot(a, b);
        // Opposite directions leave no usable cross product, and any perpendicular axis will do
        // for the half turn. Up replaces right when `from` lies along right.
        if (d < -0.999999f) {
            Vector3 axis = Vector3::Cross(Vector3::right(), a);
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
            return AngleAxis(180.0f, axis);
        }
        Vector3 c = Vector3::Cross(a, b);
        // Normalising this sum yields the half angle without trigonometry: X to Y gives (0, 0, 1,
        // 1), which is 90 degrees about Z. A zero-length input gives the identity.
        return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
    }
};

}  // namespace engine
