/*
 * Advances particle, skeleton, animator, clip and shine effects as plain state, without drawing.
 * The shine sweep is a coroutine; the others move on in Update and raise events or send messages
 * as they go. Those handlers run in the middle of an advance and may destroy the component or
 * switch its animation, so several advances hold a Ref to themselves and copy the current name
 * before calling out.
 */
#include "engine/ui/effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// ---- UIParticleSystem ----

void UIParticleSystem::Start() {
    if (playOnAwake && !playing_) Play();
}

void UIParticleSystem::Play() {
    if (paused_) {
        paused_ = false;
        return;
    }
    // A stopped system whose particles are still alive gets past this line and starts a new cycle;
    // the old particles live on and count towards maxParticles.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    Emit(burstCount);
}

void UIParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void UIParticleSystem::Stop(bool clear) {
    emitting_ = false;
    paused_ = false;
    if (clear) Clear();
    // With particles left, playing_ stays true so Advance keeps ageing them and raises onStopped
    // after the last one ends.
    if (particles_.empty() && playing_) {
        playing_ = false;
        onStopped.Invoke();
    }
}

void UIParticleSystem::Clear() { particles_.clear(); }

void UIParticleSystem::Emit(int n) {
    // The cap is checked per particle and the excess is dropped, not kept for later: a burst of 10
    // with 4 alive and maxParticles 12 adds 8.
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        particles_.push_back(0);
        onParticleAppear.Invoke();
    }
}

void UIParticleSystem::Advance(float dt) {
    if (!playing_ || paused_ || dt <= 0) return;
    Ref<UIParticleSystem> self(this);
    // Age first: particles born this step start at age 0.
    int landed = 0;
    for (float& age : particles_) age += dt;
    auto dead = std::remove_if(particles_.begin(), particles_.end(), [&](float a) { return a >= startLifetime; });
    // The dead are counted and erased before any event, so an onParticleLand handler sees
    // particleCount without them and no iterator is held while it runs.
    landed = static_cast<int>(particles_.end() - dead);
    particles_.erase(dead, particles_.end());
    for (int i = 0; i < landed && self; ++i) onParticleLand.Invoke();
    if (!self) return;
    if (emitting_) {
        cycleTime_ += dt;
        if (emissionRate > 0) {
            // The fraction is carried over so low rates are not lost to truncation: at 25 per
            // second and steps of 1/60 the carry goes 0.42, 0.83, 1.25, which emits one on the
            // third step and keeps 0.25.
            emitCarry_ += emissionRate * dt;
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
        }
        // A long step can cross several cycles: with duration 1 and cycleTime_ 2.5, a looping
        // system emits two bursts and keeps 0.5. The duration test below stops a zero duration
        // from looping forever, and emitting_ is read again because a burst's handlers may call
        // Stop.
        while (emitting_ && cycleTime_ >= duration) {
            if (looping && duration > 0) {
                cycleTime_ -= duration;
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) {
        // Cleared before the events, because clearing it afterwards would undo a Play called by a
        // handler.
        playing_ = false;
        onAllDone.Invoke();
        if (self) onStopped.Invoke();
    }
}

void UIParticleSystem::Simulate(float seconds) {
    if (!playing_) Play();
    const float step = 1.0f / 60.0f;
    while (seconds > 1e-6f && playing_) {
        float dt = std::min(step, seconds);
        Advance(dt);
        seconds -= dt;
    }
}

void UIParticleSystem::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

// ---- SkeletonAnimation ----

void SkeletonAnimation::AddAnimationData(AnimationInfo info) {
    std::sort(info.events.begin(), info.events.end());
    std::string name = info.name;
    animations_[name] = std::move(info);
}

float SkeletonAnimation::AnimationDuration(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? 0 : it->second.duration;
}

void SkeletonAnimation::Begin(TrackEntry e) {
    e.time = 0;
    e.loopsDone = 0;
    e.started = true;
    // Stored before onStart so handlers see the new entry; the event reads the local copy, which
    // outlives a replaced current_.
    current_ = e;
    onStart.Invoke(e.animation);
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (track != 0 || !HasAnimation(name)) {
        Log::Warning("SkeletonAnimation: no animation " + name + " on track " + std::to_string(track));
        return false;
    }
    // Cleared before Begin, so an animation queued by an onStart handler is kept.
    queue_.clear();
    Begin(TrackEntry{name, loop, 0, 0, false});
    return true;
}

bool SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    if (track != 0 || !HasAnimation(name)) {
        Log::Warning("SkeletonAnimation: no animation " + name + " on track " + std::to_string(track));
        return false;
    }
    // A finished once-animation still fills current_, so the new entry is queued and takes over in
    // a later Advance.
    if (!current_) {
        Begin(TrackEntry{name, loop, 0, delay, false});
        return true;
    }
    queue_.push_back(TrackEntry{name, loop, 0, delay, false});
    return true;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track != 0) return;
    current_.reset();
    queue_.clear();
}

void SkeletonAnimation::PoseAt(const std::string& name, float time) {
    if (!HasAnimation(name)) return;
    posedAnimation_ = name;
    posedTime_ = std::min(time, AnimationDuration(name));
}

bool SkeletonAnimation::isComplete() const { return current_ && current_->loopsDone > 0; }

void SkeletonAnimation::Update() { Advance(Time::deltaTime * timeScale); }

// Splits dt at cycle ends and handles one piece per pass. With a looping animation of duration 1,
// two loops done, time 2.75 and dt 0.5, the first pass covers 0.25 and completes the third loop;
// the other 0.25 goes into the fourth, or into the next queued animation. If a handler clears the
// track or switches to a different animation, the rest of dt is dropped.
void SkeletonAnimation::Advance(float dt) {
    Ref<SkeletonAnimation> self(this);
    while (dt > 0 && current_ && self) {
        const AnimationInfo& info = animations_[current_->animation];
        float d = std::max(info.duration, 1e-4f);
        // Handing over uses no time, so the successor gets the whole remaining dt.
        if (!current_->loop && current_->loopsDone > 0) {
            if (queue_.empty()) return;  // a finished once-animation holds its last pose
            TrackEntry next = queue_.front();
            queue_.erase(queue_.begin());
            Begin(next);
            continue;
        }
        float local = current_->time - static_cast<float>(current_->loopsDone) * d;
        float step = std::min(dt, d - local);
        float localAfter = local + step;
        std::string anim = current_->animation;
        bool cycleStart = local <= 0;  // events at time 0 belong to the cycle that begins
        for (auto& [t, ev] : info.events)
            if ((cycleStart ? t >= 0 : t > local) && t <= localAfter + 1e-6f) {
                onEvent.Invoke(anim, ev);
                if (!self || !current_ || current_->animation != anim) return;
            }
        current_->time += step;
        dt -= step;
        if (localAfter < d - 1e-6f) break;
        ++current_->loopsDone;
        // Set to the exact multiple so rounding does not build up over many loops and the next
        // local time is 0, which cycleStart tests.
        current_->time = static_cast<float>(current_->loopsDone) * d;
        onComplete.Invoke(anim);
        if (!self || !current_ || current_->animation != anim) return;
        if (!queue_.empty() && current_->loop) {
            TrackEntry next = queue_.front();
            queue_.erase(queue_.begin());
            Begin(next);
        }
    }
}

// ---- Animator ----

int Animator::StringToHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h);
}

void Animator::SetTrigger(const std::string& name) {
    names_[StringToHash(name)] = name;
    history_.push_back(name);
    if (std::find(pending_.begin(), pending_.end(), name) == pending_.end()) pending_.push_back(name);
    Fire();
}

void Animator::SetTrigger(int hash) {
    auto it = names_.find(hash);
    SetTrigger(it != names_.end() ? it->second : "#" + std::to_string(hash));
}

void Animator::ResetTrigger(const std::string& name) {
    pending_.erase(std::remove(pending_.begin(), pending_.end(), name), pending_.end());
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(pending_.begin(), pending_.end(), name) != pending_.end();
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::AddState(const std::string& name, float length) {
    lengths_[name] = length;
    names_[StringToHash(name)] = name;
    if (state_.empty()) state_ = name;
}

void Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to) {
    names_[StringToHash(trigger)] = trigger;
    transitions_.push_back({from, trigger, to});
}

// Takes at most one transition, the first match in the order added, so an early "*" entry wins
// over a later specific one. A trigger that matches nothing stays pending and is tried again at
// the next SetTrigger.
void Animator::Fire() {
    for (auto& t : transitions_) {
        if (t.from != "*" && t.from != state_) continue;
        if (!IsTriggerSet(t.trigger)) continue;
        ResetTrigger(t.trigger);
        Play(t.to);
        return;
    }
}

void Animator::Play(const std::string& state, int, float normalizedTime) {
    state_ = state;
    normalizedTime_ = normalizedTime;
}

void Animator::Update() {
    auto it = lengths_.find(state_);
    // A state without a registered length counts as 1 second. The time is not wrapped and can pass
    // 1; length 2 at speed 1 adds 0.25 for a 0.5 second frame.
    float len = it == lengths_.end() ? 1.0f : std::max(it->second, 1e-4f);
    normalizedTime_ += Time::deltaTime * speed / len;
}

// ---- ClipAnimation ----

void ClipAnimation::AddClip(AnimationInfo clip) {
    std::sort(clip.events.begin(), clip.events.end());
    if (defaultClip.empty()) defaultClip = clip.name;
    std::string name = clip.name;
    clips_[name] = std::move(clip);
}

void ClipAnimation::Start() {
    if (playAutomatically && !isPlaying()) Play();
}

bool ClipAnimation::Play() { return Play(defaultClip); }

bool ClipAnimation::Play(const std::string& name) {
    if (!HasClip(name)) {
        Log::Warning("The animation state " + name + " could not be played because it couldn't be found!");
        return false;
    }
    // Set before the events so handlers see the clip as playing. Update fires only times strictly
    // after its starting time, hence the separate pass for time 0.
    playing_ = name;
    time_ = 0;
    // Events at time 0 fire at once.
    for (auto& [t, fn] : clips_[name].events)
        if (t <= 0) gameObject()->SendMessage(fn);
    return true;
}

void ClipAnimation::Stop() {
    playing_.clear();
    time_ = 0;
}

void ClipAnimation::Update() {
    if (playing_.empty()) return;
    const AnimationInfo& clip = clips_[playing_];
    // A copy, because a handler may change playing_; the update then ends before time_ is
    // overwritten.
    std::string name = playing_;
    float before = time_, after = time_ + Time::deltaTime;
    Ref<ClipAnimation> self(this);
    for (auto& [t, fn] : clip.events)
        if (t > before && t <= after) {
            gameObject()->SendMessage(fn);
            if (!self || playing_ != name) return;
        }
    time_ = after;
    if (time_ >= clip.duration) {
        if (loop && clip.duration > 0)
            time_ = std::fmod(time_, clip.duration);
        else
            Stop();
    }
}

// ---- ShineEffect ----

void ShineEffect::Play(bool fromStart) {
    if (fromStart) location = 0;
    StopRoutine(routine_);
    routine_ = StartRoutine(Sweep());
}

void ShineEffect::Stop() {
    StopRoutine(routine_);
    location = 0;
}

Routine ShineEffect::Sweep() {
    do {
        // Continues from the present location: at 0.4 with duration 2, t starts at 0.8 and 1.2
        // seconds remain.
        float t = location * duration;
        while (t < duration) {
            co_await Wait::NextFrame();
            t += Time::deltaTime;
            location = Mathf::Clamp01(duration > 0 ? t / duration : 1);
        }
        ++sweeps_;
        // A single sweep leaves location at 1; a looping one rests there through the interval,
        // then returns to 0.
        if (!looping) break;
        co_await Wait::Seconds(interval);
        location = 0;
    } while (looping);
}

}  // namespace engine
