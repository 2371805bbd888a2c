#pragma once
// Internal: a tween of one value read and written through a getter and a setter (float, int, Vector2, Vector3,
// Quaternion, Color). Relative tweens add the end value to the start (quaternions multiply); incremental loops add
// one change per completed cycle (quaternions restart instead). Snapping rounds each component to a whole number.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/tween/tween_core.h"

namespace engine::tween_detail {

// Arithmetic a value tween needs of its type.
template <typename T>
struct TweenMath {
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Scale(const T& a, float s) { return a * s; }
    static T Mix(const T& start, const T& change, float e) { return start + change * e; }
    static T Snap(const T& v);
};

template <>
inline float TweenMath<float>::Snap(const float& v) {
    return std::round(v);
}
template <>
inline Vector2 TweenMath<Vector2>::Snap(const Vector2& v) {
    return {std::round(v.x), std::round(v.y)};
}
template <>
inline Vector3 TweenMath<Vector3>::Snap(const Vector3& v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
template <>
inline Color TweenMath<Color>::Snap(const Color& v) {
    return v;
}
template <>
inline Color TweenMath<Color>::Sub(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

// Whole numbers: the change is interpolated as a float and rounded half away from zero.
template <>
struct TweenMath<int> {
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Scale(int a, float s) { return static_cast<int>(std::lround(a * s)); }
    static int Mix(int start, int change, float e) { return start + static_cast<int>(std::lround(change * e)); }
    static int Snap(int v) { return v; }
};

// Rotations: the "change" is the end rotation itself; the mix is an unclamped spherical blend.
template <>
struct TweenMath<Quaternion> {
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
    static Quaternion Sub(const Quaternion&, const Quaternion& b) { return b; }
    static Quaternion Scale(const Quaternion& a, float) { return a; }
    static Quaternion Mix(const Quaternion& start, const Quaternion& end, float e) {
        return Quaternion::SlerpUnclamped(start, end, e);
    }
    static Quaternion Snap(const Quaternion& v) { return v; }
};

inline std::string Describe(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}
inline std::string Describe(int v) { return std::to_string(v); }
inline std::string Describe(Vector2 v) { return "(" + Describe(v.x) + ", " + Describe(v.y) + ")"; }
inline std::string Describe(Vector3 v) {
    return "(" + Describe(v.x) + ", " + Describe(v.y) + ", " + Describe(v.z) + ")";
}
inline std::string Describe(Quaternion q) { return Describe(q.eulerAngles()); }
inline std::string Describe(Color c) {
    return "RGBA(" + Describe(c.r) + ", " + Describe(c.g) + ", " + Describe(c.b) + ", " + Describe(c.a) + ")";
}

template <typename T>
class ValueTween : public TweenCore {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T endValue, float seconds)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue) {
        duration = seconds;
    }

    bool SetFrom(bool isRelative) override {
        if (!getter_ || !setter_ || !TargetAlive()) return false;
        T current = getter_();
        T from = isRelative ? TweenMath<T>::Add(current, end_) : end_;
        start_ = from;
        end_ = current;
        fromSet_ = true;
        relative = false;
        setter_(snapping ? TweenMath<T>::Snap(from) : from);
        return true;
    }

    // Starts from `from` instead of the value read when the tween begins; the target jumps there now.
    bool SetFromValue(const T& from) {
        if (!setter_ || !TargetAlive()) return false;
        if (relative && getter_) end_ = TweenMath<T>::Add(getter_(), end_);
        relative = false;
        start_ = from;
        fromSet_ = true;
        setter_(snapping ? TweenMath<T>::Snap(from) : from);
        return true;
    }

    std::string DescribeFrom() const override { return started || fromSet_ ? Describe(start_) : std::string(); }
    std::string DescribeTo() const override { return Describe(end_); }

  protected:
    void Startup() override {
        if (!fromSet_) {
            start_ = getter_ ? getter_() : T{};
            if (relative) end_ = TweenMath<T>::Add(start_, end_);
        }
        change_ = Math::Sub(end_, start_);
    }

    void Render(double fraction, int cycle) override {
        if (!setter_) return;
        T base = start_;
        if (loopType == LoopType::Incremental && cycle > 0 && !std::is_same_v<T, Quaternion>)
            base = Math::Add(start_, Math::Scale(change_, static_cast<float>(cycle)));
        T value = Mix(base, Eased(fraction));
        setter_(snapping ? Math::Snap(value) : value);
    }

  private:
    using Math = TweenMath<T>;
    T Mix(const T& base, float e) const {
        if constexpr (std::is_same_v<T, Quaternion>)
            return Math::Mix(base, end_, e);
        else
            return Math::Mix(base, change_, e);
    }

    Getter getter_;
    Setter setter_;
    T start_{};
    T end_{};
    T change_{};
    bool fromSet_ = false;
};

}  // namespace engine::tween_detail
