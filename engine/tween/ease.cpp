/*
 * Maps a normalized time to an eased progress value, either by a named formula or by a keyframed
 * curve. EvaluateEase clamps the time, replaces unset parameters with defaults and picks the
 * formula; its result may leave 0..1 for the elastic and back kinds. One name table serves both
 * EaseName and TryParseEase. AnimationCurve keeps its keys sorted by time, which the binary
 * searches in AddKey and Evaluate rely on.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;
constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kDefaultOvershoot = 1.70158f;

// Four parabolas joined end to end. 7.5625 is 2.75 squared, so the first reaches 1 at t = 1/2.75;
// each later one is centred on its own low point (0.75, 0.9375, 0.984375) and meets its neighbour
// at 1.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Penner's elastic: amplitude a, period p as a fraction of the duration. An amplitude below 1 is raised to 1, as
// the published equations do (the curve must still reach 1 and overshoot it).
float ElasticShift(float& a, float p) {
    // The shift makes a * sin(2 * pi * s / p) equal 1, so OutElastic's formula starts at 0. With a
    // = 1 that is a quarter period; above 1 it needs the arcsine. The raised amplitude goes back
    // through the reference, so callers must call this before they use a.
    if (a <= 1.0f) {
        a = 1.0f;
        return p / 4;
    }
    return p / (2 * kPi) * std::asin(1 / a);
}

float InElastic(float t, float a, float p) {
    // The ends are returned directly because the decaying sine can leave a remainder of up to
    // a/1024 at the quiet end.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s = ElasticShift(a, p);
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s = ElasticShift(a, p);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s = ElasticShift(a, p);
    // Time now runs from -1 to 1; both halves give 0.5 at the middle, where the shifted sine is
    // -1/a.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5f + 1;
}

float FlashCurve(float u, float overshoot) {
    // Counts half-waves between 0 and 1: an odd n ends at 1, an even n returns to 0. With
    // overshoot 2 the value is 1 at u = 0.5 and 0 at u = 1.
    int n = overshoot < 0 ? 1 : std::max(1, static_cast<int>(std::lround(overshoot)));
    return 0.5f - 0.5f * std::cos(n * kPi * u);
}

struct EaseNameEntry {
    Ease ease;
    const char* name;
};

constexpr EaseNameEntry kNames[] = {
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},
    {Ease::OutFlash, "OutFlash"},
    {Ease::InOutFlash, "InOutFlash"},
};

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
    t = Mathf::Clamp01(t);
    // overshoot has three uses: pull-back strength for the back kinds, amplitude for the elastic
    // kinds and the number of half-waves for the flash kinds. A negative value selects the default
    // of each, while 0 is a real value that turns InBack into a plain cubic.
    const float s = overshoot < 0 ? kDefaultOvershoot : overshoot;
    const float amp = overshoot < 0 ? 1.0f : overshoot;
    const float per = period <= 0 ? 0.3f : period;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u * u * u + 1;
        }
        case Ease::InExpo:
            return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            float u = 2 * t - 2;
            return 0.5f * (std::sqrt(1 - u * u) + 1);
        }
        case Ease::InElastic:
            return InElastic(t, amp, per);
        case Ease::OutElastic:
            return OutElastic(t, amp, per);
        case Ease::InOutElastic:
            return InOutElastic(t, amp, period <= 0 ? 0.45f : period);
        case Ease::InBack:
            // With the default s the curve dips to about -0.1 near t = 0.42 before it climbs to 1.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would shrink the dip; the larger factor keeps it
            // at about 0.1 for the default overshoot.
            float s2 = s * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
            u -= 2;
            return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Two half-size bounces, the first mirrored: t = 0.25 uses OutBounce(0.5) = 0.765625
            // and gives 0.1171875.
            return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
        case Ease::Flash:
            return FlashCurve(t, overshoot);
        case Ease::OutFlash:
            // The time is bent by the OutQuad formula first, so at t = 0.5 three quarters of the
            // wave has passed.
            return FlashCurve(-t * (t - 2), overshoot);
        case Ease::InOutFlash:
            return FlashCurve(t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t, overshoot);
    }
    return t;
}

float EvaluateEase(const AnimationCurve& curve, float t) {
    if (curve.length() == 0) return Mathf::Clamp01(t);
    // t covers time 0 to the last key, not first key to last: with the last key at 2, t = 0.25
    // reads the curve at 0.5.
    float span = curve.keys().back().time;
    return curve.Evaluate(Mathf::Clamp01(t) * span);
}

const char* EaseName(Ease ease) {
    for (const auto& e : kNames)
        if (e.ease == ease) return e.name;
    return "Linear";
}

bool TryParseEase(const std::string& name, Ease& out) {
    for (const auto& e : kNames)
        if (name == e.name) {
            out = e.ease;
            return true;
        }
    // The game template's names put the kind first: "QuadOut", "SineInOut".
    static const char* kKinds[] = {"Sine", "Quad", "Cubic",   "Quart", "Quint",
                                   "Expo", "Circ", "Elastic", "Back",  "Bounce"};
    static const char* kModes[] = {"InOut", "In", "Out"};
    for (const char* kind : kKinds) {
        std::string k = kind;
        if (name.rfind(k, 0) != 0) continue;
        std::string mode = name.substr(k.size());
        for (const char* m : kModes)
            if (mode == m) return TryParseEase(mode + k, out);
    }
    return false;
}

// ---- AnimationCurve ----

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys with equal times keep their given order and form a step.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents at both ends give 3u^2 - 2u^3 between the values: a quarter of the way in time
    // is 0.15625 of the way in value.
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
    // The new key goes after existing keys of the same time.
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // time now lies strictly between the first and last key, so the key found is neither the first
    // nor past the end, and it - 1 exists. Among keys of equal time the last one starts the
    // segment.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float u = (time - a.time) / dt;
    float u2 = u * u, u3 = u2 * u;
    // Cubic Hermite weights: at u = 0 only h00 is nonzero, at u = 1 only h01. Tangents are slopes
    // per unit of time, hence the factor dt below.
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
