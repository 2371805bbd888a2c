/*
 * Holds colours as floats for arithmetic and as bytes for storage or text. Blending and scaling
 * work on Color; Color32::From brings the result down to bytes and ToColor goes back. The
 * arithmetic operators do not limit their results, so values outside the range last until From
 * clamps them.
 */
#pragma once
// Linear RGBA colour with components in [0, 1], and its 8-bit form.
#include <cstdint>
#include <string>

#include "engine/math/mathf.h"

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Clamping t keeps the result between the two colours: t = 2 gives y, not a point beyond it.
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Parses "#RRGGBB" or "#RRGGBBAA" (the leading '#' optional); false on malformed text.
    static bool TryParseHtml(const std::string& text, Color& out);
    // "RRGGBB" upper-case hex.
    std::string ToHtmlRGB() const;
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c) {
        // Clamping comes first because converting a float outside the range of uint8_t is
        // undefined. Adding 0.5 turns truncation into rounding: 0.5 gives 127.5 + 0.5 = 128.
        auto q = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    // Passing the result to From gives the same bytes again, as the rounding there absorbs the
    // small float error.
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace engine
