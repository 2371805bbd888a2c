#pragma once
// Handles to running tweens and sequences. A handle is a weak, generation-checked id: once its tween is killed
// (or completes and auto-kills) every call on it is a safe no-op and `IsActive()` reads false.
//
//   Tween t = DOMove(transform, {0, 5, 0}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([] { ... });
//   Sequence s = Sequence::Create().Append(DOScale(t1, 1.2f, 0.2f)).Join(DOFade(img, 0, 0.2f)).AppendInterval(1);
//
// Settings return the handle so that they chain; they may be changed until the tween begins (timings of a tween
// must be set before it is added to a sequence). Control calls on a tween inside a sequence do nothing: control
// the sequence.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/tween/tween_core.h"

namespace engine {

// What every handle can ask and do.
class TweenHandle {
  public:
    // A handle to nothing (never active).
    TweenHandle() = default;
    // Still alive: not killed, not auto-killed after completing, target not destroyed.
    bool IsActive() const { return core() != nullptr; }
    // Active, not paused and not complete.
    bool IsPlaying() const;
    // Reached its end (only observable with auto-kill off).
    bool IsComplete() const;
    // Inside a sequence.
    bool IsNested() const;
    // Length of one cycle, or of all loops (infinity when endless); delay excluded.
    float Duration(bool includeLoops = true) const;
    // Time played (delay excluded), in the current cycle or over all loops.
    float Elapsed(bool includeLoops = true) const;
    // Loop cycles finished so far.
    int CompletedLoops() const;
    // Start delay in seconds.
    float Delay() const;
    // The id given with SetId (empty when none or dead).
    const std::string& Id() const;

    // Ends the tween where it is (or at its end with `complete`); OnKill runs.
    void Kill(bool complete = false);
    // Jumps to the end, firing the callbacks on the way; endless tweens ignore it.
    void Complete();
    // Back to the start values and playing again; `includeDelay` waits the delay again.
    void Restart(bool includeDelay = true);
    // Stops advancing where it stands.
    void Pause();
    // Advances again after Pause.
    void Play();
    // Pause when playing, Play when paused.
    void TogglePause();
    // A routine wait that ends once the tween has completed or is gone: `co_await tween.WaitForCompletion();`.
    WaitSpec WaitForCompletion() const;

    // Same tween.
    bool operator==(const TweenHandle&) const = default;
    // The live tween, or null (for modules that extend tweens).
    tween_detail::TweenCore* core() const { return tween_detail::Resolve(slot_, gen_); }

  protected:
    explicit TweenHandle(const tween_detail::TweenCore* c) : slot_(c ? c->slot : 0), gen_(c ? c->gen : 0) {}
    tween_detail::TweenCore* Root() const;

  private:
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

// Chainable settings shared by tweens and sequences.
template <typename Self>
class TweenSettings : public TweenHandle {
  public:
    using TweenHandle::TweenHandle;
    TweenSettings() = default;
    TweenSettings(const TweenHandle& h) : TweenHandle(h) {}

    // Seconds to wait before it begins (once, not per loop).
    Self& SetDelay(float seconds) {
        return Set([&](auto& c) { c.delay = std::max(0.0f, seconds); });
    }
    // Named ease with its default parameters.
    Self& SetEase(Ease e) {
        return Set([&](auto& c) {
            c.ease = e;
            c.curve.reset();
            c.overshoot = -1;
            c.period = -1;
        });
    }
    // `overshootOrAmplitude`: back overshoot, elastic amplitude or flash count; `period`: elastic period.
    Self& SetEase(Ease e, float overshootOrAmplitude, float period = -1) {
        return Set([&](auto& c) {
            c.ease = e;
            c.curve.reset();
            c.overshoot = overshootOrAmplitude;
            c.period = period;
        });
    }
    // A key-framed curve read over [0, its last key time] in place of a named ease.
    Self& SetEase(const AnimationCurve& curve) {
        return Set([&](auto& c) { c.curve = std::make_shared<const AnimationCurve>(curve); });
    }
    // `loops` -1 loops forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set([&](auto& c) {
            c.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            c.loopType = type;
        });
    }
    // The end value is added to the start value read when the tween begins.
    Self& SetRelative(bool isRelative = true) {
        return Set([&](auto& c) { c.relative = isRelative; });
    }
    // Rounds every written component to a whole number.
    Self& SetSnapping(bool snap = true) {
        return Set([&](auto& c) { c.snapping = snap; });
    }
    // Whether to ignore the engine's time scale.
    Self& SetUpdate(bool unscaled) { return SetUpdate(unscaled ? TweenUpdate::Unscaled : TweenUpdate::Scaled); }
    // Scaled, unscaled or fixed-step clock.
    Self& SetUpdate(TweenUpdate type) {
        if (type == TweenUpdate::Fixed) tween_detail::NoteFixedUpdate();
        return Set([&](auto& c) { c.updateType = type; });
    }
    // Text id for control by id.
    Self& SetId(std::string id) {
        return Set([&](auto& c) { c.id = std::move(id); });
    }
    // The object (usually the animated component) for control by target and for the liveness check.
    Self& SetTarget(const Object* target) {
        return Set([&](auto& c) { c.SetTarget(target); });
    }
    // Names what the tween animates, for the recorder ("alpha", "fillAmount").
    Self& SetProperty(std::string name) {
        return Set([&](auto& c) { c.property = std::move(name); });
    }
    // With false the tween stays alive when complete, ready for `Restart`.
    Self& SetAutoKill(bool autoKill = true) {
        return Set([&](auto& c) { c.autoKill = autoKill; });
    }

    // Once, each time the tween begins playing from its start (after the delay).
    Self& OnStart(std::function<void()> fn) {
        return Set([&](auto& c) { c.onStart = std::move(fn); });
    }
    // After every step that moved it.
    Self& OnUpdate(std::function<void()> fn) {
        return Set([&](auto& c) { c.onUpdate = std::move(fn); });
    }
    // At the end of every loop cycle, the last included.
    Self& OnStepComplete(std::function<void()> fn) {
        return Set([&](auto& c) { c.onStepComplete = std::move(fn); });
    }
    // Once, when the last loop ends.
    Self& OnComplete(std::function<void()> fn) {
        return Set([&](auto& c) { c.onComplete = std::move(fn); });
    }
    // When it leaves the system: killed, or auto-killed after completing.
    Self& OnKill(std::function<void()> fn) {
        return Set([&](auto& c) { c.onKill = std::move(fn); });
    }

  private:
    template <typename F>
    Self& Set(F&& f) {
        if (auto* c = core()) f(*c);
        return static_cast<Self&>(*this);
    }
};

// Handle to a tween of values (or to any tween, a sequence included).
class Tween : public TweenSettings<Tween> {
  public:
    // A handle to nothing.
    Tween() = default;
    // Any handle, a sequence's included, viewed as a tween.
    Tween(const TweenHandle& h) : TweenSettings(h) {}
    // Handle of a registered tween (for modules that add kinds).
    explicit Tween(const tween_detail::TweenCore* c) : TweenSettings(c) {}
    // Plays from `value` (or current + value when relative) to the current value; the target jumps there now.
    Tween& From(bool relative = false);
    // Plays from `value` to the end value given at creation; the target jumps there now.
    template <typename T>
    Tween& From(const T& value);
};

// Handle to a sequence: a timeline of tweens, intervals and callbacks, playing as one tween.
class Sequence : public TweenSettings<Sequence> {
  public:
    // A handle to nothing; use Create.
    Sequence() = default;
    // A new, empty sequence, started on the frame loop.
    static Sequence Create();

    // Adds a tween at the end.
    Sequence& Append(const TweenHandle& t);
    // Adds a tween at the start, pushing everything else later.
    Sequence& Prepend(const TweenHandle& t);
    // Adds a tween at the time of the last tween, interval or callback added.
    Sequence& Join(const TweenHandle& t);
    // Adds a tween at an absolute time (seconds).
    Sequence& Insert(float atPosition, const TweenHandle& t);
    // Adds empty time at the end.
    Sequence& AppendInterval(float seconds);
    // Adds empty time at the start, pushing everything later.
    Sequence& PrependInterval(float seconds);
    // Runs `fn` when the timeline reaches its current end.
    Sequence& AppendCallback(std::function<void()> fn);
    // Runs `fn` at the start (time 0).
    Sequence& PrependCallback(std::function<void()> fn);
    // Runs `fn` in the frame whose step crosses `atPosition` seconds.
    Sequence& InsertCallback(float atPosition, std::function<void()> fn);

  private:
    explicit Sequence(const tween_detail::TweenCore* c) : TweenSettings(c) {}
    tween_detail::SequenceCore* Seq() const;
};

}  // namespace engine

#include "engine/tween/value_tween.h"

namespace engine {

template <typename T>
Tween& Tween::From(const T& value) {
    if (auto* v = dynamic_cast<tween_detail::ValueTween<T>*>(core())) v->SetFromValue(value);
    return *this;
}

}  // namespace engine
