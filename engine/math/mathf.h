/*
 * Gives stateless float and int helpers for limiting, blending, easing, wrapping and rounding.
 * Most of the wrapping and blending functions build on Clamp; SmoothDamp alone carries something
 * between calls, the velocity that its caller must keep and pass back each time.
 */
#pragma once
// Scalar helpers shared by the value types and the game.
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // Equal within a tolerance scaled to the operands, like the engine the game was written for.
    static bool Approximately(float a, float b) {
        // The Epsilon term keeps the tolerance above zero; without it, comparing 0 with 0 would
        // test 0 < 0 and fail. Near zero the test is strict: 0 and 1e-7 differ, as the tolerance
        // is 1e-13.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target itself prevents overshooting and ends the approach on the exact
        // value.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Critically damped spring (Game Programming Gems 4, 1.10).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity) {
        smoothTime = std::max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float original = target;
        float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * exp;
        float out = target + (change + temp) * exp;
        // The comparisons agree when the result has gone past the original target, from either
        // side. It then lands on the target, and with a positive deltaTime the velocity becomes
        // zero.
        if ((original - current > 0.0f) == (out > original)) {
            out = original;
            velocity = (out - original) / deltaTime;
        }
        return out;
    }
    // Using floor makes negative input wrap upwards: t = -1 with length 5 gives -1 + 5 = 4. The
    // length must not be zero, as it divides.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        // One full swing is twice the length: t = 4 with length 3 gives 3 - |4 - 3| = 2.
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    static float DeltaAngle(float current, float target) {
        // Takes the shorter way round: from 350 to 10 gives 20, and from 10 to 350 gives 340 - 360
        // = -20.
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // banker's rounding
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

}  // namespace engine
