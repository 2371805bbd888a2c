#pragma once
// Internal: the state and time model shared by every tween and sequence. Game code uses the handles of tween.h and
// the functions of tweens.h; modules that add shortcuts may derive from `TweenCore` (see value_tween.h).
//
// A tween's local time runs from 0 to delay + duration x loops. Past the delay it "begins" (start values are read
// the first time, OnStart fires), then each cycle renders a fraction of the duration: forward, or backward on the
// odd cycles of a yoyo. Crossing a cycle end fires OnStepComplete; the last one fires OnComplete.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

// How a looping tween starts its next cycle.
enum class LoopType { Restart, Yoyo, Incremental };
// Which clock drives a tween.
enum class TweenUpdate { Scaled, Unscaled, Fixed };

namespace tween_detail {

class SequenceCore;

class TweenCore {
  public:
    virtual ~TweenCore() = default;
    virtual bool IsSequence() const { return false; }
    // Turns the tween into a "from" tween; false if the kind has no from form.
    virtual bool SetFrom(bool /*relative*/) { return false; }

    // The fields every frame reads come first, so that a running tween touches as few cache lines as possible.

    // State (read by the manager and the handles).
    uint32_t slot = 0;
    uint32_t gen = 0;
    SequenceCore* parent = nullptr;
    bool dead = false;
    bool playing = true;
    bool started = false;  // start values read
    bool begun = false;    // playing from its start (OnStart fired)
    bool complete = false;
    double local = 0;    // time including the delay
    double elapsed = 0;  // time inside the loops
    int completedLoops = 0;
    int record = -1;                 // index in the recorder, or -1
    std::function<void()> onUpdate;  // asked for every frame, so it sits with the state

    // Settings.
    float delay = 0;
    float duration = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = -1;
    float period = -1;
    bool relative = false;
    bool snapping = false;
    bool autoKill = true;
    TweenUpdate updateType = TweenUpdate::Scaled;

  private:
    const Object* target_ = nullptr;
    uint32_t targetSlot_ = 0;
    uint32_t targetGen_ = 0;
    bool hasTarget_ = false;

  public:
    std::shared_ptr<const AnimationCurve> curve;
    std::string id;
    std::string property;  // named for the recorder
    std::function<void()> onStart, onStepComplete, onComplete, onKill;

    // The object the tween belongs to (kill and pause by target); a tween whose target is gone ends silently.
    void SetTarget(const Object* target);
    const Object* target() const { return hasTarget_ ? target_ : nullptr; }
    bool TargetAlive() const { return !hasTarget_ || Object::IsAlive(targetSlot_, targetGen_); }

    // Start and end values as text, for the recorder.
    virtual std::string DescribeFrom() const { return {}; }
    virtual std::string DescribeTo() const { return {}; }

    bool Endless() const { return loops < 0; }
    double FullDuration() const {
        return Endless() ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
    }
    // Moves to `localTime` (delay included), rendering and firing callbacks on the way.
    void GotoLocal(double localTime);
    // Back to the start without callbacks; shows the start values if it had begun.
    virtual void Rewind();
    // The tween's ease (or curve) at `fraction` of one cycle.
    float Eased(double fraction) const;

  protected:
    // Reads start values from the target; called once, when the tween first begins.
    virtual void Startup() {}
    // Shows the state at `fraction` of cycle `cycle` (already mirrored for yoyo).
    virtual void Render(double fraction, int cycle) = 0;
    // A new cycle begins (sequences that restart rewind their children).
    virtual void OnCycleStart(int /*cycle*/) {}
    // Runs a callback; a copy, so that it may replace or kill itself.
    void Fire(const std::function<void()>& fn);

  private:
    void GotoInner(double t);
    void RenderCycle(int cycle, double pos);
    int CycleOf(double t) const;
};

// Kills a tween (and a sequence's children). `fireOnKill` false ends it silently (its target is gone).
void KillCore(TweenCore* core, bool fireOnKill);
// Takes ownership of a new tween, gives it a slot and the default settings, and starts it on the frame loop.
TweenCore* Register(std::unique_ptr<TweenCore> core);
// The live tween of a slot/generation pair, or null.
TweenCore* Resolve(uint32_t slot, uint32_t gen);
// Hands a top-level tween's ownership to the caller (a sequence adopting it); null if it has none.
std::unique_ptr<TweenCore> ReleaseOwnership(TweenCore* core);
// Recorder events: the tween began, completed or was killed (no-ops unless recording).
void NoteBegan(TweenCore* core);
void NoteCompleted(TweenCore* core);
void NoteKilled(TweenCore* core);
// Notes that some tween asked for fixed-step updates.
void NoteFixedUpdate();

}  // namespace tween_detail
}  // namespace engine
