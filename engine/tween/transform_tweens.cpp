/*
 * Builds the tweens that move, scale, rotate, punch and shake a transform. After a null check, a
 * factory takes one of two routes: plain goals go through `Value` into the generic `Tweens::To`
 * with a getter and a setter, while jumps, paths, punches and shakes fill a TweenCore subclass
 * defined here and hand it to `Start`. The subclasses read their start value in `Startup`, not at
 * creation, so a tween that waits picks up the transform as it then stands. `Render` computes the
 * value from that start and writes it through closures that hold the raw transform pointer.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

using tween_detail::TweenCore;

// Shared null guard: it logs and returns false, and callers then return an empty handle before any
// closure captures the pointer.
bool Check(const Transform* t) {
    if (t) return true;
    Log::Warning("Tween: no transform to tween");
    return false;
}

Vector3 Snap3(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// Moves through key offsets from a start read when the tween begins; the ease shapes each stretch between keys.
class KeyedTween : public TweenCore {
  public:
    // May return zero instead of the real start: the rotation tweens save their quaternion on the
    // side and work from that.
    std::function<Vector3()> read;
    // Gets start and offset apart, so the caller decides how to combine them: a sum for position
    // and scale, a quaternion product for rotation.
    std::function<void(Vector3 start, Vector3 offset)> apply;
    // Must have as many entries as `marks`, and at least two, since `Render` reads entry i + 1
    // without a check. The key builders make no fewer than three.
    std::vector<Vector3> keys;  // keys[0] is zero, the last is zero
    std::vector<float> marks;   // fraction of the duration at each key, 0 .. 1

  protected:
    void Startup() override { start_ = read(); }
    void Render(double fraction, int) override {
        const float f = static_cast<float>(fraction);
        // Finds the stretch that holds f, searching from the first one each time so that a
        // fraction running backward works too. The bound of i + 2 keeps i + 1 valid and leaves
        // anything late in the last stretch.
        size_t i = 0;
        while (i + 2 < marks.size() && f > marks[i + 1]) ++i;
        const float span = marks[i + 1] - marks[i];
        // Progress within the stretch. With marks 0, 1/15 and 3/15, f = 2/15 lies in the second
        // stretch at u = 0.5. A stretch of no length counts as finished, which avoids dividing by
        // zero.
        const float u = span > 0 ? std::clamp((f - marks[i]) / span, 0.0f, 1.0f) : 1.0f;
        // The ease is applied to u, not to the whole fraction, so it starts afresh at each key.
        // Unclamped, so an ease that overshoots carries past the key.
        Vector3 offset = Vector3::LerpUnclamped(keys[i], keys[i + 1], Eased(u));
        apply(start_, offset);
    }

  private:
    Vector3 start_;
};

// Follows a path whose first point is wherever the transform is when the tween begins, which is
// why the path is built in `Startup` and not by the factory.
class PathCore : public TweenCore {
  public:
    std::function<Vector3()> read;
    std::function<void(Vector3)> write;
    std::vector<Vector3> waypoints;
    PathType type = PathType::Linear;
    int resolution = 10;

  protected:
    void Startup() override {
        Vector3 from = read();
        std::vector<Vector3> pts{from};
        // Only the first waypoint is compared with the start, and it is dropped when closer than
        // about 1e-6 units (1e-12 squared). Later waypoints are kept even if they repeat a point.
        for (size_t i = 0; i < waypoints.size(); ++i)
            if (i > 0 || (waypoints[i] - from).sqrMagnitude() > 1e-12f) pts.push_back(waypoints[i]);
        path_ = TweenPath(std::move(pts), type, resolution);
    }
    void Render(double fraction, int) override {
        // The ease acts on progress along the whole path, not on each stretch between waypoints.
        Vector3 p = path_.PointAt(Eased(fraction));
        write(snapping ? Snap3(p) : p);
    }

  private:
    TweenPath path_;
};

// Adds a row of equal parabolic hops to a straight move from start to end.
class JumpCore : public TweenCore {
  public:
    std::function<Vector3()> read;
    std::function<void(Vector3)> write;
    Vector3 end;
    float power = 0;
    int jumps = 1;

  protected:
    void Startup() override {
        start_ = read();
        // A relative goal is an offset until the start is known; from here on `end` holds the
        // absolute position.
        if (relative) end = start_ + end;
    }
    void Render(double fraction, int) override {
        Vector3 p = Vector3::LerpUnclamped(start_, end, Eased(fraction));
        // Hops are timed by the raw fraction, so they all last equally long whatever the ease does
        // to the straight move. The whole part of s counts finished hops and the rest is progress
        // within the current one.
        double s = fraction * jumps;
        // Zero at the end, so the last hop lands on `end` with no height left over.
        double arc = fraction >= 1 ? 0.0 : s - std::floor(s);
        // 4a(1 - a) is 0 at both ends of a hop and 1 in the middle. With 2 jumps, fraction 0.25
        // gives s = 0.5 and the full `power`, while 0.5 gives s = 1 and a touchdown. The height is
        // added on top of the y of the straight move.
        p.y += power * static_cast<float>(4 * arc * (1 - arc));
        write(snapping ? Snap3(p) : p);
    }

  private:
    Vector3 start_;
};

// Gives ownership of the core to the tween system and returns the handle, with the transform set
// as target so that it can be found by it. The core must be filled in before this call, because it
// is moved away.
Tween Start(std::unique_ptr<TweenCore> core, Transform* t) {
    return Tween(tween_detail::Register(std::move(core))).SetTarget(t);
}

// Common route for tweens with a single goal value. T is named by the caller and decides how
// values are interpolated: float for one axis, Vector3 per component, Quaternion for a rotation.
template <typename T, typename G, typename S>
Tween Value(Transform* t, G getter, S setter, T end, float duration, bool snapping = false) {
    return Tweens::To<T>(std::move(getter), std::move(setter), end, duration).SetTarget(t).SetSnapping(snapping);
}

// Key offsets of a punch: out to `punch`, then swinging back and forth with a linearly decaying strength.
void PunchKeys(KeyedTween& k, Vector3 punch, float duration, int vibrato, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // Number of stretches, with the fraction cut off: vibrato 7 over 0.5 s gives 3.5, so 3. At
    // least 2 are needed, one out to the punch and one back to zero, even for a very short
    // duration.
    const int n = std::max(2, static_cast<int>(vibrato * duration));
    float strength = punch.magnitude();
    // Equal steps down per key. For a punch of length 1 with n = 5 and elasticity 1, the keys lie
    // at 1, -0.8, 0.6, -0.4 and 0 along the punch.
    const float decay = strength / n;
    float total = 0;
    // Sum of the stretch weights 1 to n. Stretch i takes (i + 1) / total of the time, so the first
    // hit is the quickest and the swings slow down. For n = 5 the total is 15 and the marks are
    // 1/15, 3/15, 6/15, 10/15 and 1.
    for (int i = 0; i < n; ++i) total += static_cast<float>(i + 1);
    k.keys = {Vector3::zero()};
    k.marks = {0};
    float at = 0;
    for (int i = 0; i < n; ++i) {
        // The last key is tested first, so the tween ends on zero offset whatever the parity of n.
        // Elasticity scales only the odd keys, those on the far side of the start; at 0 they stop
        // at the start itself.
        Vector3 key;
        if (i == n - 1)
            key = Vector3::zero();
        else if (i == 0)
            key = punch;
        else if (i % 2 == 1)
            key = -Vector3::ClampMagnitude(punch, strength * elasticity);
        else
            key = Vector3::ClampMagnitude(punch, strength);
        strength -= decay;
        at += (i + 1) / total;
        k.keys.push_back(key);
        // The last mark is set to exactly 1 because the summed floats may miss it slightly.
        k.marks.push_back(i == n - 1 ? 1.0f : at);
    }
}

// Key offsets of a shake: each shake turns up to `randomness` degrees away from the reverse of the last one.
void ShakeKeys(KeyedTween& k, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
               ShakeRandomnessMode mode) {
    // The minimum of 2 also keeps the divisor n - 1 of the fade above zero.
    const int n = std::max(2, static_cast<int>(vibrato * duration));
    float r = std::clamp(randomness, 0.0f, 180.0f);
    // Harmonic halves the range of each angle: a randomness of 90 draws from -45 to 45 degrees.
    if (mode == ShakeRandomnessMode::Harmonic) r *= 0.5f;
    k.keys = {Vector3::zero()};
    k.marks = {0};
    Vector3 dir = Random::onUnitSphere();
    for (int i = 0; i < n; ++i) {
        Vector3 key;
        if (i < n - 1) {
            if (i > 0) {
                // Each Euler angle gets its own draw, and the turn is applied to the reversed
                // direction. With randomness 0 the shake therefore flips straight back and forth
                // along one line.
                Quaternion turn = Quaternion::Euler(Random::Range(-r, r), Random::Range(-r, r), Random::Range(-r, r));
                dir = (turn * -dir).normalized();
            }
            // Falls linearly from 1 at the first key: with n = 5 the keys are scaled by 1, 0.75,
            // 0.5 and 0.25, and the closing key is zero. Without fading, the drop to zero happens
            // in the last stretch alone.
            const float fade = fadeOut ? static_cast<float>(n - 1 - i) / (n - 1) : 1.0f;
            // Since `dir` has length 1, no axis moves by more than its own strength, and an axis
            // with strength 0 stays still.
            key = Vector3::Scale(dir, strength) * fade;
        }
        k.keys.push_back(key);
        // Shakes are evenly spaced, unlike the stretches of a punch, and n / n closes exactly on
        // 1.
        k.marks.push_back(static_cast<float>(i + 1) / n);
    }
}

// Assembles a punch or shake. `keys` runs before this returns, so callers may let it capture their
// locals by reference; `read` and `apply` are stored in the core and outlive the call, so they
// must capture by value.
Tween Keyed(Transform* t, const char* property, float duration, std::function<Vector3()> read,
            std::function<void(Vector3, Vector3)> apply, const std::function<void(KeyedTween&)>& keys) {
    auto core = std::make_unique<KeyedTween>();
    core->property = property;
    core->duration = duration;
    core->read = std::move(read);
    core->apply = std::move(apply);
    // Shakes draw their random directions here, at creation, so replaying the tween repeats the
    // same shake.
    keys(*core);
    return Start(std::move(core), t);
}

}  // namespace

// ---- moves ----

Tween DOMove(Transform* t, Vector3 end, float duration, bool snapping) {
    if (!Check(t)) return {};
    return Value<Vector3>(
               t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration, snapping)
        .SetProperty("position");
}

Tween DOLocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
    if (!Check(t)) return {};
    return Value<Vector3>(
               t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration,
               snapping)
        .SetProperty("localPosition");
}

namespace {
// Tweens one component as a float. The setter reads the whole position again on each write and
// replaces only its own axis, so tweens on other axes of the same transform can run at the same
// time.
Tween MoveAxis(Transform* t, int axis, bool local, float end, float duration, bool snapping) {
    if (!Check(t)) return {};
    return Value<float>(
               t, [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; },
               [t, axis, local](float v) {
                   Vector3 p = local ? t->localPosition() : t->position();
                   p[axis] = v;
                   if (local)
                       t->SetLocalPosition(p);
                   else
                       t->SetPosition(p);
               },
               end, duration, snapping)
        .SetProperty(std::string(local ? "localPosition." : "position.") + "xyz"[axis]);
}
}  // namespace

Tween DOMoveX(Transform* t, float end, float d, bool s) { return MoveAxis(t, 0, false, end, d, s); }
Tween DOMoveY(Transform* t, float end, float d, bool s) { return MoveAxis(t, 1, false, end, d, s); }
Tween DOMoveZ(Transform* t, float end, float d, bool s) { return MoveAxis(t, 2, false, end, d, s); }
Tween DOLocalMoveX(Transform* t, float end, float d, bool s) { return MoveAxis(t, 0, true, end, d, s); }
Tween DOLocalMoveY(Transform* t, float end, float d, bool s) { return MoveAxis(t, 1, true, end, d, s); }
Tween DOLocalMoveZ(Transform* t, float end, float d, bool s) { return MoveAxis(t, 2, true, end, d, s); }

namespace {
// Both spaces share this code; `local` is captured by the closures and picks the accessor on each
// read and write.
Tween Jump(Transform* t, bool local, Vector3 end, float power, int jumps, float duration, bool snapping) {
    if (!Check(t)) return {};
    auto core = std::make_unique<JumpCore>();
    core->duration = duration;
    core->read = [t, local] { return local ? t->localPosition() : t->position(); };
    core->write = [t, local](Vector3 v) { local ? t->SetLocalPosition(v) : t->SetPosition(v); };
    core->end = end;
    core->power = power;
    // At least one hop, so a count of zero or less still gives an arc.
    core->jumps = std::max(1, jumps);
    core->snapping = snapping;
    core->property = local ? "jump.localPosition" : "jump.position";
    return Start(std::move(core), t);
}

Tween Path(Transform* t, bool local, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    if (!Check(t)) return {};
    auto core = std::make_unique<PathCore>();
    core->duration = duration;
    core->read = [t, local] { return local ? t->localPosition() : t->position(); };
    core->write = [t, local](Vector3 v) { local ? t->SetLocalPosition(v) : t->SetPosition(v); };
    core->waypoints = std::move(waypoints);
    core->type = type;
    core->resolution = std::max(1, resolution);
    core->property = local ? "path.localPosition" : "path.position";
    return Start(std::move(core), t);
}
}  // namespace

Tween DOJump(Transform* t, Vector3 end, float power, int jumps, float d, bool s) {
    return Jump(t, false, end, power, jumps, d, s);
}
Tween DOLocalJump(Transform* t, Vector3 end, float power, int jumps, float d, bool s) {
    return Jump(t, true, end, power, jumps, d, s);
}
Tween DOPath(Transform* t, std::vector<Vector3> wps, float d, PathType type, PathMode, int resolution) {
    return Path(t, false, std::move(wps), d, type, resolution);
}
Tween DOLocalPath(Transform* t, std::vector<Vector3> wps, float d, PathType type, PathMode, int resolution) {
    return Path(t, true, std::move(wps), d, type, resolution);
}

// ---- scale ----

Tween DOScale(Transform* t, Vector3 end, float duration) {
    if (!Check(t)) return {};
    return Value<Vector3>(
               t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration)
        .SetProperty("localScale");
}

Tween DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3{end, end, end}, duration); }

namespace {
// Like `MoveAxis`, writes back the current scale with one component replaced, leaving the other
// two to whoever changes them.
Tween ScaleAxis(Transform* t, int axis, float end, float duration) {
    if (!Check(t)) return {};
    return Value<float>(
               t, [t, axis] { return t->localScale()[axis]; },
               [t, axis](float v) {
                   Vector3 s = t->localScale();
                   s[axis] = v;
                   t->SetLocalScale(s);
               },
               end, duration)
        .SetProperty(std::string("localScale.") + "xyz"[axis]);
}
}  // namespace

Tween DOScaleX(Transform* t, float end, float d) { return ScaleAxis(t, 0, end, d); }
Tween DOScaleY(Transform* t, float end, float d) { return ScaleAxis(t, 1, end, d); }
Tween DOScaleZ(Transform* t, float end, float d) { return ScaleAxis(t, 2, end, d); }

// ---- rotation ----

namespace {
Tween RotateKind(Transform* t, bool local, Vector3 end, float duration, RotateMode mode);
Quaternion ReadRotation(Transform* t, bool local) { return local ? t->localRotation() : t->rotation(); }
void WriteRotation(Transform* t, bool local, Quaternion q) { local ? t->SetLocalRotation(q) : t->SetRotation(q); }

Tween Rotate(Transform* t, bool local, Vector3 end, float duration, RotateMode mode) {
    if (!Check(t)) return {};
    return RotateKind(t, local, end, duration, mode).SetProperty(local ? "localRotation" : "rotation");
}

Tween RotateKind(Transform* t, bool local, Vector3 end, float duration, RotateMode mode) {
    switch (mode) {
        // The goal is turned into a quaternion first, so whole turns are lost: 370 degrees aims at
        // the same rotation as 10.
        case RotateMode::Fast:
            return Value<Quaternion>(
                t, [t, local] { return ReadRotation(t, local); },
                [t, local](Quaternion q) { WriteRotation(t, local, q); }, Quaternion::Euler(end), duration);
        // Interpolates the angles as plain numbers and builds the quaternion only on writing, so
        // going from 0 to 360 sweeps a full turn.
        case RotateMode::FastBeyond360:
            return Value<Vector3>(
                t, [t, local] { return ReadRotation(t, local).eulerAngles(); },
                [t, local](Vector3 e) { WriteRotation(t, local, Quaternion::Euler(e)); }, end, duration);
        case RotateMode::WorldAxisAdd:
        // The getter has a side effect the setter depends on: it stores the start rotation, then
        // reports zero as the starting angle. The two closures share it through a shared_ptr, and
        // the getter has to run before the first write.
        case RotateMode::LocalAxisAdd: {
            // The tweened value is the added angle; the start rotation is read when the tween begins.
            auto start = std::make_shared<Quaternion>();
            const bool worldAxes = mode == RotateMode::WorldAxisAdd;
            return Value<Vector3>(
                       t,
                       [t, local, start] {
                           *start = ReadRotation(t, local);
                           return Vector3::zero();
                       },
                       [t, local, start, worldAxes](Vector3 added) {
                           Quaternion turn = Quaternion::Euler(added);
                           // The order of the product picks the axes: the turn on the left acts
                           // about the outer axes (the parent's for a local rotation), on the
                           // right about the object's own.
                           WriteRotation(t, local, worldAxes ? turn * *start : *start * turn);
                       },
                       end, duration)
                .SetRelative();
        }
    }
    // Reached only by a mode outside the four enumerators.
    return {};
}
}  // namespace

Tween DORotate(Transform* t, Vector3 end, float d, RotateMode mode) { return Rotate(t, false, end, d, mode); }
Tween DOLocalRotate(Transform* t, Vector3 end, float d, RotateMode mode) { return Rotate(t, true, end, d, mode); }

Tween DORotateQuaternion(Transform* t, Quaternion end, float duration) {
    if (!Check(t)) return {};
    return Value<Quaternion>(
               t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration)
        .SetProperty("rotation");
}

Tween DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
    if (!Check(t)) return {};
    return Value<Quaternion>(
               t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, end, duration)
        .SetProperty("localRotation");
}

// ---- punch ----

Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
    // The punch is added to the local position. With snapping, the sum is rounded rather than the
    // offset, so each written position lies on whole units.
    if (!Check(t)) return {};
    return Keyed(
        t, "punch.localPosition", duration, [t] { return t->localPosition(); },
        [t, snapping](Vector3 s, Vector3 o) { t->SetLocalPosition(snapping ? Snap3(s + o) : s + o); },
        [&](KeyedTween& k) { PunchKeys(k, punch, duration, vibrato, elasticity); });
}

Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(t)) return {};
    return Keyed(
        t, "punch.localScale", duration, [t] { return t->localScale(); },
        [t](Vector3 s, Vector3 o) { t->SetLocalScale(s + o); },
        [&](KeyedTween& k) { PunchKeys(k, punch, duration, vibrato, elasticity); });
}

Tween DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(t)) return {};
    // Holds the start rotation for both closures, as Euler offsets cannot simply be added to a
    // quaternion. `read` fills it and returns a zero start, which `apply` ignores. The final zero
    // offset is the identity, so the tween closes on the stored rotation.
    auto start = std::make_shared<Quaternion>();
    return Keyed(
        t, "punch.localRotation", duration,
        [t, start] {
            *start = t->localRotation();
            return Vector3::zero();
        },
        [t, start](Vector3, Vector3 o) { t->SetLocalRotation(*start * Quaternion::Euler(o)); },
        [&](KeyedTween& k) { PunchKeys(k, punch, duration, vibrato, elasticity); });
}

// ---- shake ----

Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut, ShakeRandomnessMode mode) {
    if (!Check(t)) return {};
    return Keyed(
        t, "shake.localPosition", duration, [t] { return t->localPosition(); },
        [t, snapping](Vector3 s, Vector3 o) { t->SetLocalPosition(snapping ? Snap3(s + o) : s + o); },
        [&](KeyedTween& k) { ShakeKeys(k, duration, strength, vibrato, randomness, fadeOut, mode); });
}

Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut, ShakeRandomnessMode mode) {
    // One strength for all three axes; the null check is left to the vector overload.
    return DOShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut,
                           mode);
}

Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                      ShakeRandomnessMode mode) {
    if (!Check(t)) return {};
    // Same arrangement as in `DOPunchRotation`: each offset is an Euler turn about the object's
    // own axes, applied to the stored start and not to the previous frame's rotation, so errors do
    // not build up.
    auto start = std::make_shared<Quaternion>();
    return Keyed(
        t, "shake.localRotation", duration,
        [t, start] {
            *start = t->localRotation();
            return Vector3::zero();
        },
        [t, start](Vector3, Vector3 o) { t->SetLocalRotation(*start * Quaternion::Euler(o)); },
        [&](KeyedTween& k) { ShakeKeys(k, duration, strength, vibrato, randomness, fadeOut, mode); });
}

Tween DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                      ShakeRandomnessMode mode) {
    return DOShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut, mode);
}

Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                   ShakeRandomnessMode mode) {
    // Offsets are added to the starting scale, not multiplied: strength 0.2 on a scale of 3 stays
    // between 2.8 and 3.2 while the ease does not overshoot.
    if (!Check(t)) return {};
    return Keyed(
        t, "shake.localScale", duration, [t] { return t->localScale(); },
        [t](Vector3 s, Vector3 o) { t->SetLocalScale(s + o); },
        [&](KeyedTween& k) { ShakeKeys(k, duration, strength, vibrato, randomness, fadeOut, mode); });
}

Tween DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                   ShakeRandomnessMode mode) {
    return DOShakeScale(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut, mode);
}

}  // namespace engine
