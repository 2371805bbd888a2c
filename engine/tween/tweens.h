#pragma once
// The tween system: creating tweens, global settings, and control by target or id.
//
//   Tweens::To<float>([&] { return radius; }, [&](float v) { SetRadius(v); }, 3.0f, 0.5f).SetEase(Ease::OutBack);
//   Tweens::DelayedCall(1.2f, [this] { Hide(); });
//   Tweens::Kill(panelTransform);            // every tween of that target, where it stands
//
// Shortcuts on transforms live in transform_tweens.h; other modules add theirs (UI graphics, audio volume) the same
// way, in a few lines each:
//
//   Tween DOFade(Image* img, float end, float d) {
//       return Tweens::To<float>([img] { return img->color.a; }, [img](float a) { img->SetAlpha(a); }, end, d)
//           .SetTarget(img).SetProperty("alpha");
//   }
//
// Give a target whenever the getter or setter touches an object: the target's liveness is checked before each
// step, so the lambdas never run on a destroyed object. Routines wait for a tween with
// `co_await tween.WaitForCompletion()`. Tests can record every tween (`SetRecording`, `Records`).
//
// Contract (the choices this module makes):
// - Clock: tweens advance in the frame loop's AfterUpdate phase, after Update and the routines and before
//   LateUpdate, off the engine's frame clock only. Fixed-step tweens advance in each FixedStep phase instead.
// - Time scales: a scaled tween (the default) advances by Time::deltaTime x Tweens::timeScale; an unscaled one by
//   Time::unscaledDeltaTime x Tweens::unscaledTimeScale x Tweens::timeScale; a fixed-step one by
//   Time::fixedDeltaTime x Tweens::timeScale. Engine time scale 0 stops scaled and fixed tweens only.
// - First step: a tween advances from the first tween phase that runs after its creation; one created in Update
//   makes its first step in the same frame, one created inside a tween callback in the next frame.
// - Start values are read when the tween begins (after its delay), or, inside a sequence, when the sequence reaches
//   it. A "from" tween sets its target to the from value at once.
// - Default ease: OutQuad for tweens (`Tweens::defaultEase`), Linear for sequences, so that a sequence's inserted
//   times are real seconds.
// - Duration zero or negative: the tween completes in its first step (after its delay): OnStart, OnUpdate,
//   OnStepComplete, OnComplete, OnKill in that order, the value set to the end (a yoyo with an even loop count ends
//   on the start).
// - Callback order in one step: OnStart (when it begins), values set, OnUpdate, then OnStepComplete per finished
//   cycle and OnComplete at the end, then OnKill when it auto-kills. A step that crosses several cycles fires
//   OnStepComplete for each.
// - OnStart fires each time a tween begins from its start: first play, after Restart, and each time a looping
//   sequence's cycle reaches it.
// - Kill (complete = false): stops where it stands; OnKill runs, OnComplete does not. Kill(true) completes first
//   (OnComplete, then OnKill). Complete jumps to the end firing every callback skipped on the way (a sequence's
//   callbacks included); it does nothing to an endless tween, and Kill(true) then only kills.
// - A destroyed target: the tween ends silently in its next step; no callback runs (not even OnKill) and the target
//   is not touched. Inside a sequence only that child stops; the sequence plays on.
// - Target means the component (or object) passed as target: a tween on a transform and one on an image of the same
//   object are controlled separately. Control by target or id reaches top-level tweens and sequences only.
// - Loops: Restart, Yoyo (odd cycles play the same curve backward, so an even count ends where it began) and
//   Incremental (each cycle adds one change). Inside a sequence, endless child loops play once (warning).
// - Sequence callbacks fire when a forward step crosses their time (one at 0 fires in the first step); a yoyo
//   sequence's backward cycles fire none. A restart loop of a sequence rewinds its children in reverse order.
// - Killing a sequence kills its children; their OnKill runs after the sequence's own.
// - Capacity: `SetCapacity` reserves room; beyond it the pool grows, silently.
// - `Engine::Reset` kills every tween silently and restores the settings.
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tween_record.h"

namespace engine {

class Tweens {
  public:
    // Global speed of every tween.
    static inline float timeScale = 1.0f;
    // Extra speed of tweens that ignore the engine's time scale.
    static inline float unscaledTimeScale = 1.0f;
    // Ease of a tween that names none.
    static inline Ease defaultEase = Ease::OutQuad;

    // Reserves room for this many tweens and sequences; more still fit (the pool grows).
    static void SetCapacity(int tweeners, int sequences);
    // The room last reserved (tweens plus sequences).
    static int Capacity();

    // A tween of any value through a getter and a setter (float, int, Vector2, Vector3, Quaternion, Color).
    template <typename T, typename G, typename S>
    static Tween To(G&& getter, S&& setter, const T& endValue, float duration) {
        auto core = std::make_unique<tween_detail::ValueTween<T>>(
            typename tween_detail::ValueTween<T>::Getter(std::forward<G>(getter)),
            typename tween_detail::ValueTween<T>::Setter(std::forward<S>(setter)), endValue, duration);
        return Tween(tween_detail::Register(std::move(core)));
    }
    // A number from `from` to `to`, handed to `onValue` at every step (a "virtual" tween that drives no target).
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // A whole number from `from` to `to`, handed to `onValue` at every step.
    static Tween Int(int from, int to, float duration, std::function<void(int)> onValue);
    // Calls `fn` after `delay` seconds (scaled, or unscaled when asked); a later call does not cancel it.
    static Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled = false);

    // Control of top-level tweens by target or id; each returns how many it reached.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target);
    static int Complete(const std::string& id);
    static int Pause(const Object* target);
    static int Pause(const std::string& id);
    static int Play(const Object* target);
    static int Play(const std::string& id);
    static int Restart(const Object* target, bool includeDelay = true);
    static int Restart(const std::string& id, bool includeDelay = true);
    // Whether a live tween has this target or id (and, when asked, is playing).
    static bool IsTweening(const Object* target, bool alsoCheckIfPlaying = false);
    static bool IsTweening(const std::string& id, bool alsoCheckIfPlaying = false);

    // Live top-level tweens and sequences, and how many of them are playing.
    static int TotalActive();
    static int TotalPlaying();

    // Recorder: while on, every new tween is recorded (until `ClearRecords` or `Engine::Reset`).
    static void SetRecording(bool on);
    static const std::vector<TweenRecord>& Records();
    static void ClearRecords();

    // Advances every tween of the given clock by hand (the frame loop calls this; tools and benchmarks may too).
    static void Update(TweenUpdate clock, float delta);
};

}  // namespace engine
