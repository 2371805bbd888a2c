/*
 * Small copyable value types that the rotation, matrix, ray and rectangle code is built on.
 * Operators work component by component, and the static functions return new values, leaving their
 * by-value arguments alone. Operations that divide by a length first handle very short vectors and
 * return a fixed result, usually zero, where the plain `/` operators make no such test. Equality
 * is exact, so results of arithmetic are better compared by distance.
 */
#pragma once
// Value types for positions, directions and sizes. Y is up, Z is forward, X is right (left-handed, as the game's data).
#include <cmath>
#include <string>

#include "engine/math/mathf.h"

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // There is no test for zero: s = 0 gives infinities or NaN.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // Vectors of length 1e-5 or less become zero, so a caller can get a result that is not
        // unit length and should allow for it.
        return m > 1e-5f ? *this / m : zero();
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Clamping keeps the result between `a` and `b`: t = 1.5 gives `b`.
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 ClampMagnitude(Vector2 v, float max) {
        float m = v.magnitude();
        // (3, 4) has length 5, so with max = 2.5 it is scaled by 0.5 to (1.5, 2). The m > 0 test
        // keeps a zero vector out of the division when `max` is negative.
        return m > max && m > 0 ? v * (max / m) : v;
    }
    static Vector2 MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
        Vector2 d = target - cur;
        float m = d.magnitude();
        // Returning `target` itself makes the last step land exactly, so a loop can test for
        // arrival with `==`. From 0 towards 10 with steps of 4 the stops are 4, 8 and 10.
        return (m <= maxDelta || m == 0.0f) ? target : cur + d / m * maxDelta;
    }
    // Unsigned, from 0 to 180 degrees, so it does not tell which side `to` lies on.
    static float Angle(Vector2 from, Vector2 to) {
        float den = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // A zero-length vector has no direction, and the angle is reported as 0.
        if (den < 1e-15f) return 0.0f;
        // Rounding can put the quotient just beyond 1 for parallel vectors, and `acos` would then
        // return NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / den, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
};
// Lets the factor stand on the left as well, as in `2.0f * v`.
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    // z may be left out, so `{x, y}` makes a vector in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit on purpose of use: a `Vector2` can be passed wherever a `Vector3` is expected.
    // The way back, which loses z, must be written as a cast.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    // Index 0 is x, 1 is y, and any other value gives z; there is no range check.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    explicit operator Vector2() const { return {x, y}; }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    // Changes the vector in place, and a very short one becomes zero as in `normalized()`.
    void Normalize() { *this = normalized(); }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(right, up) is forward, (0, 0, 1), and
    // Cross(up, right) is back. Parallel vectors give zero.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    // With t outside 0 to 1 the result runs past the end points: t = 2 goes as far beyond `b` as
    // `b` is from `a`.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per axis, so the result can be a corner that is neither `a` nor `b`: (1, 5, 0) and (3,
    // 2, 0) give (1, 2, 0). `fmin` also prefers a number to NaN.
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
    static Vector3 Project(Vector3 v, Vector3 n) {
        float d = Dot(n, n);
        // Dividing by the squared length means `n` need not be a unit vector: (3, 4, 0) onto (2,
        // 0, 0) is 6 / 4 * n = (3, 0, 0).
        return d < 1e-15f ? zero() : n * (Dot(v, n) / d);
    }
    // Takes away the part along `n`. When `n` is close to zero, `Project` gives zero and `v` comes
    // back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 n) { return v - Project(v, n); }
    static Vector3 ClampMagnitude(Vector3 v, float max) {
        float m = v.magnitude();
        return m > max && m > 0 ? v * (max / m) : v;
    }
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        // As in `Vector2`, the remaining distance is tested first, so the step cannot overshoot
        // and d / m is not reached with m = 0.
        return (m <= maxDelta || m == 0.0f) ? target : cur + d / m * maxDelta;
    }
    static float Angle(Vector3 from, Vector3 to) {
        float den = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (den < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / den, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static Vector3 SmoothDamp(Vector3 cur, Vector3 target, Vector3& vel, float smoothTime, float dt,
                              float maxSpeed = Mathf::Infinity) {
        // Each axis is damped on its own with its own component of `vel`, so `maxSpeed` is applied
        // per axis and not to the length of the combined velocity.
        return {Mathf::SmoothDamp(cur.x, target.x, vel.x, smoothTime, dt, maxSpeed),
                Mathf::SmoothDamp(cur.y, target.y, vel.y, smoothTime, dt, maxSpeed),
                Mathf::SmoothDamp(cur.z, target.z, vel.z, smoothTime, dt, maxSpeed)};
    }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    // w defaults to 0, so a default vector is treated as a direction by a matrix; a point needs w
    // = 1 to be translated.
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vector4&) const = default;
};

struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

}  // namespace engine
