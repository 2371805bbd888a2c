#pragma once
// Stand-ins for effects only a renderer would show. Each keeps real state that tests read and that the renderer may
// draw simply (a particle count, an animation name and time, a sweep location).
//
// Contract (tested in tests/engine/ui/effects_test.cpp):
// - Everything advances in Update on scaled time (particles: unscaled when `useUnscaledTime`).
// - UIParticleSystem: Play emits the first burst at once and `emissionRate` per second while emitting; a cycle lasts
//   `duration` and repeats while `looping`. Each particle lives `startLifetime` seconds: `onParticleAppear` fires when
//   it is born and `onParticleLand` when it ends; `onAllDone` and `onStopped` fire once the system has stopped
//   emitting and its last particle ended. Stop(clear=true) removes the particles at once (no land events).
//   `isAlive` = emitting or particles left. `Simulate(t)` advances by t at once.
// - SkeletonAnimation: animations are registered with durations and named event times; SetAnimation replaces track
//   0 (no mixing), AddAnimation queues one after the current (a once-animation hands over at its end, a looping one
//   at its next loop end). `onStart`, `onEvent`, `onComplete` fire as time crosses them; a looping track completes
//   at each loop end.
// - Animator: triggers are kept until a transition consumes them; `AddTransition(from, trigger, to)` ("*" from any
//   state) moves the state when the trigger is set. Play(state, normalizedTime) jumps there.
// - ClipAnimation: clips by name with lengths and events; events call `SendMessage(function)` on the object as
//   time crosses them; a once clip stops at its end.
// - ShineEffect: Play sweeps `location` 0 -> 1 over `duration`, waits `interval`, repeats while looping; it runs as a
//   routine, so StopAllRoutines stops it as well as Stop.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

namespace engine {

class UIParticleSystem : public Cloneable<UIParticleSystem> {
  public:
    // Listed (`Component::listed`): the interface pass gathers the systems from the tree.
    UIParticleSystem() { SetListed(); }
    float duration = 1;
    bool looping = false;
    bool playOnAwake = false;
    float startLifetime = 1;
    float emissionRate = 0;
    // Particles emitted at the start of each cycle.
    int burstCount = 10;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    UIEvent<> onParticleAppear;
    UIEvent<> onParticleLand;
    UIEvent<> onAllDone;
    UIEvent<> onStopped;

    void Play();
    void Pause();
    void Stop(bool clear = false);
    void Clear();
    void Restart() {
        Stop(true);
        Play();
    }
    void Simulate(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Time into the current cycle.
    float time() const { return cycleTime_; }

    void Start() override;
    void Update() override;

  private:
    void Advance(float dt);
    void Emit(int n);
    std::vector<float> particles_;  // ages
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
};

// Named animations with their durations and event times (shared by skeleton and clip players).
struct AnimationInfo {
    std::string name;
    float duration = 1;
    std::vector<std::pair<float, std::string>> events;  // time, event (or handler) name
};

class SkeletonAnimation : public Cloneable<SkeletonAnimation> {
  public:
    struct TrackEntry {
        std::string animation;
        bool loop = false;
        float time = 0;
        float delay = 0;
        bool started = false;
        int loopsDone = 0;
    };

    float timeScale = 1;
    std::string skin = "default";
    UIEvent<std::string> onStart;
    UIEvent<std::string> onComplete;
    UIEvent<std::string, std::string> onEvent;  // animation, event name

    void AddAnimationData(AnimationInfo info);
    bool HasAnimation(const std::string& name) const { return animations_.count(name) > 0; }
    float AnimationDuration(const std::string& name) const;

    // Replaces track 0 (only track 0 exists); false (and a warning) for an unknown animation.
    bool SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the current animation (or plays at once on an empty track).
    bool AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void ClearTrack(int track);
    void SetSkin(const std::string& name) { skin = name; }
    void SetSlotsToSetupPose() { setupPoses_++; }
    // Poses the skeleton at a time of an animation without playing it (the track is untouched).
    void PoseAt(const std::string& name, float time = 0);
    const std::string& posedAnimation() const { return posedAnimation_; }
    float posedTime() const { return posedTime_; }

    bool hasAnimationState() const { return current_.has_value(); }
    std::string currentAnimation() const { return current_ ? current_->animation : std::string(); }
    float trackTime() const { return current_ ? current_->time : 0; }
    // The current animation has finished at least one cycle.
    bool isComplete() const;
    int setupPoseCount() const { return setupPoses_; }
    size_t queuedCount() const { return queue_.size(); }

    void Update() override;
    void Advance(float dt);

  private:
    void Begin(TrackEntry e);
    std::map<std::string, AnimationInfo> animations_;
    std::optional<TrackEntry> current_;
    std::vector<TrackEntry> queue_;
    int setupPoses_ = 0;
    std::string posedAnimation_;
    float posedTime_ = 0;
};

class Animator : public Cloneable<Animator> {
  public:
    static int StringToHash(const std::string& name);

    float speed = 1;
    void SetTrigger(const std::string& name);
    void SetTrigger(int hash);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // Every trigger ever set, in order.
    const std::vector<std::string>& triggerHistory() const { return history_; }
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const;

    void AddState(const std::string& name, float length = 1);
    void AddTransition(const std::string& from, const std::string& trigger, const std::string& to);
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    const std::string& currentState() const { return state_; }
    float normalizedTime() const { return normalizedTime_; }

    void Update() override;

  private:
    void Fire();
    std::map<int, std::string> names_;
    std::vector<std::string> pending_;
    std::vector<std::string> history_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> lengths_;
    struct Transition {
        std::string from, trigger, to;
    };
    std::vector<Transition> transitions_;
    std::string state_;
    float normalizedTime_ = 0;
};

class ClipAnimation : public Cloneable<ClipAnimation> {
  public:
    std::string defaultClip;
    bool playAutomatically = false;
    bool loop = false;

    void AddClip(AnimationInfo clip);
    bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }
    // Plays the default clip; false when there is none.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return !playing_.empty(); }
    bool IsPlaying(const std::string& name) const { return playing_ == name; }
    const std::string& playingClip() const { return playing_; }
    float time() const { return time_; }

    void Start() override;
    void Update() override;

  private:
    std::map<std::string, AnimationInfo> clips_;
    std::string playing_;
    float time_ = 0;
};

// A bar drawn procedurally: value 0..1 and its colours.
class ProceduralProgressBar : public Cloneable<ProceduralProgressBar, Graphic> {
  public:
    std::string innerTexture;
    Color fillColor = Color::white();
    Color backgroundColor{0, 0, 0, 0.5f};
    Color borderColor = Color::black();
    float value() const { return value_; }
    void SetValue(float v) { value_ = Mathf::Clamp01(v); }

  private:
    float value_ = 0;
};

class ShineEffect : public Cloneable<ShineEffect> {
  public:
    float location = 0;
    float width = 0.25f;
    float softness = 1;
    float brightness = 1;
    float rotation = 0;
    float highlight = 1;
    std::string effectMaterial;
    float duration = 1;
    float interval = 2;
    bool looping = true;

    void Play(bool fromStart = true);
    void Stop();
    bool isPlaying() const { return routine_.IsRunning(); }
    int sweepsDone() const { return sweeps_; }

  private:
    Routine Sweep();
    Routine routine_;
    int sweeps_ = 0;
};

}  // namespace engine
