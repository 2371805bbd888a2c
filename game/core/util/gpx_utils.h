#pragma once
// The game's general utility functions: text formatting under a lock, smoothing, colours, a random sign, child
// removal, a compact minutes text, a quadratic Bezier point and enum values by number.
//
// Contract:
// - `FormatString` is the composite format of `engine::Format`; the whole format runs under one lock, so any thread
//   may call it. A malformed format logs "Utils.FormatString mFormatStringBudier try failure!!! string :" + the
//   format + a line with the reason, and returns the format text unchanged.
// - Decided: `HexToColor` of a text that is not six hexadecimal digits (after dropping the first of seven characters)
//   logs "Utils.HexToColor: not a colour: " + the text and answers black with the given alpha.
// - `GetEnumTypeByID<T>` accepts only enumerations (checked when compiled); the number need not be a named value.
// - `SnapToTarget` with a placement that is not a UI rectangle logs "Utils.SnapToTarget: the placement is not a
//   RectTransform" and changes nothing.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/text/format.h"

namespace engine {
class Transform;
class RectTransform;
}  // namespace engine

namespace GPX_Utils {

class Utils {
  public:
    // Composite formatting of `args` into `format`; the format unchanged (logged) when it is malformed.
    template <typename... Args>
    static std::string FormatString(std::string_view format, const Args&... args) {
        return FormatStringArgs(format, {engine::FormatArg(args)...});
    }
    static std::string FormatStringArgs(std::string_view format, std::initializer_list<engine::FormatArg> args);

    // (current - target) * e^(-decay * dt) + target: frame-rate independent approach to target.
    static float SmootherValue(float current, float target, float decay, float dt);
    // The colour with its alpha replaced.
    static engine::Color CustomAlpha(engine::Color color, float alpha);
    // "#RRGGBB" or "RRGGBB" with an alpha byte.
    static engine::Color HexToColor(const std::string& hex, uint8_t alpha);
    // Makes the placement cover the target rectangle (pivot, world position, rotation; unless onlyTransform also
    // scale, size and collapsed anchors).
    static void SnapToTarget(engine::RectTransform* target, engine::Transform* placement, bool onlyTransform);
    // Changes the pivot while the rectangle stays where it is on screen.
    static void SetPivot(engine::RectTransform* rect, engine::Vector2 pivot);
    // Margins inside the anchors: lower-left offset (left, bottom), upper-right offset (-right, -top).
    static void SetRect(engine::RectTransform* rect, float left, float top, float right, float bottom);
    // 1 or -1 with equal chance.
    static int RandomSign();
    // Detaches and destroys every child (deferred while the game runs).
    static void DestroyChildren(engine::Transform* placement);
    // "1d1h30m" style text of a number of minutes; empty for 0 and below.
    static std::string GetFormatTime(int minutes);
    // u^2 p0 + 2 u t p1 + t^2 p2 with u = 1 - t.
    static engine::Vector3 CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                         engine::Vector3 p2);
    // The enumeration value with number `id`.
    template <typename T>
    static T GetEnumTypeByID(int id) {
        static_assert(std::is_enum_v<T>, "Invalid ID for enum type T");
        return static_cast<T>(id);
    }

  private:
    static std::mutex& FormatLock();
};

}  // namespace GPX_Utils
