#pragma once
// Easing functions for tweens, and the key-framed curve that can stand in for one.
//
// Named eases follow the standard Penner equations on a normalised time t in [0, 1] (0 -> 0, 1 -> 1).
// Choices made here:
// - Back eases overshoot by 1.70158 unless a tween passes its own overshoot.
// - OutElastic uses amplitude 1 and period 0.3 (of the duration) unless a tween passes its own; an amplitude below 1
//   counts as 1.
// - Flash, OutFlash and InOutFlash blink between the start and the end value: f(t) = 0.5 - 0.5 cos(n pi u), with n
//   the number of flashes (the overshoot parameter rounded, at least 1; default 1) and u = t, OutQuad(t) or
//   InOutQuad(t). An odd n ends on the end value, an even n back on the start value.
// - An `AnimationCurve` used as an ease is read over [0, its last key's time]: t = 1 reads the last key. Its value is
//   used as is (a curve may overshoot or not end on 1).
#include <string>
#include <vector>

namespace engine {

// Named eases of the tween library.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    OutFlash,
    InOutFlash,
};

// One key of an `AnimationCurve`: value at a time, with the slopes on either side.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// Piecewise cubic Hermite curve through key frames; clamps to the first and last key outside their span.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys);
    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Smooth step from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    // Adds a key, keeping keys sorted by time; returns its index.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

  private:
    std::vector<Keyframe> keys_;
};

// Eased value of `t` in [0, 1]. `overshootOrAmplitude` and `period` below 0 mean "the ease's default".
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = -1, float period = -1);
// Eased value of `t` in [0, 1] read from a curve over [0, its last key time].
float EvaluateEase(const AnimationCurve& curve, float t);
// The ease's name as written in the enumeration ("OutQuad").
const char* EaseName(Ease ease);
// Parses a name of the enumeration, or one of the game template's names ("QuadOut", "SineInOut"); false if unknown.
bool TryParseEase(const std::string& name, Ease& out);

}  // namespace engine
