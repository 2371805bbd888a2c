/*
 * Plays one clip on an audio source attached to the object and runs up to two routines beside it:
 * one returns the object to `AudioSystem` when the sound ends, the other steps the volume toward a
 * target. `InitializeAudio` and `Start` both lead into `InternalPlay`, and `played_` keeps `Start`
 * from playing a second time. Both routines read `audioSrc` afresh on each pass, so they follow
 * the source's current state and end when it is gone.
 */
#include "game/audio/sfx_ctrl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "game/audio/audio_system.h"

namespace game {

void sfxCtrl::changeSoundOverTimePoint(float v) { _changeSoundOverTimePoint = std::clamp(v, 0.0f, 1.0f); }
// The sign is kept, since it selects the direction of the change: 1.5 becomes 1 and -3 becomes -1.
void sfxCtrl::changeSoundOverTimeRate(float v) { _changeSoundOverTimeRate = std::clamp(v, -1.0f, 1.0f); }
void sfxCtrl::targetVolume(float v) { _targetVolume = std::clamp(v, 0.0f, 1.0f); }

void sfxCtrl::InitializeAudio(std::shared_ptr<engine::AudioClip> clip, float vol, bool isLoop, bool doChangeOverTime,
                              float cPoint, float cRate, float cTargetVol) {
    sfx = clip;
    volume = vol;
    loop = isLoop;
    changeSoundOverTime = doChangeOverTime;
    _changeSoundOverTimePoint = cPoint;
    _changeSoundOverTimeRate = cRate;
    _targetVolume = cTargetVol;
    InternalPlay(std::move(clip), vol, isLoop, doChangeOverTime);
}

void sfxCtrl::InternalPlay(std::shared_ptr<engine::AudioClip> clip, float vol, bool isLoop, bool doChange) {
    if (!audioSrc) audioSrc = gameObject()->AddComponent<engine::AudioSource>();
    if (!clip) {
        AudioSystem::RecycleEffect(gameObject());
        return;
    }
    played_ = true;
    engine::AudioSource* src = audioSrc.get();
    src->clip = std::move(clip);
    src->volume = vol;
    src->loop = isLoop;
    src->Play();
    isPause = false;
    // The two routines are reused from play to play (a stopped routine resumes where it waited).
    StopRoutine(endCheck_);
    StopRoutine(volumeChange_);
    // A looping sound gets no end check, so nothing in this routine hands it back. Otherwise an
    // unfinished routine is started again, and an empty or finished one is replaced by a new one.
    if (!isLoop) endCheck_ = StartRoutine(endCheck_ && !endCheck_.IsDone() ? endCheck_ : WaitUntilClipEnds());
    if (doChange)
        volumeChange_ =
            StartRoutine(volumeChange_ && !volumeChange_.IsDone() ? volumeChange_ : C_ChangeSoundOverTime());
}

void sfxCtrl::Start() {
    if (sfx && !played_) InternalPlay(sfx, volume, loop, changeSoundOverTime);
}

void sfxCtrl::PauseSfx() {
    if (isPause || !audioSrc) return;
    audioSrc->Pause();
    isPause = true;
}

void sfxCtrl::ResumeSfx() {
    if (!isPause || !audioSrc) return;
    audioSrc->UnPause();
    isPause = false;
}

void sfxCtrl::StopSfx() {
    if (audioSrc) audioSrc->Stop();
    AudioSystem::RecycleEffect(gameObject());
}

void sfxCtrl::MuteSfx() {
    if (audioSrc) audioSrc->mute = true;
}

void sfxCtrl::UnMuteSfx() {
    if (audioSrc) audioSrc->mute = false;
}

engine::Routine sfxCtrl::WaitUntilClipEnds() {
    for (;;) {
        engine::AudioSource* src = audioSrc.get();
        if (!src || (!src->isPlaying() && !src->isPaused())) break;
        co_await engine::Wait::NextFrame();
    }
    AudioSystem::RecycleEffect(gameObject());
}

engine::Routine sfxCtrl::C_ChangeSoundOverTime() {
    for (;;) {
        engine::AudioSource* src = audioSrc.get();
        if (!src || !src->isPlaying()) co_return;
        const float length = src->clip ? src->clip->length() : 0.0f;
        // A missing clip or one of length 0 counts as fully played, which avoids dividing by zero
        // and lets the change begin at once.
        const float progress = length > 0 ? src->time() / length : 1.0f;
        if (progress >= _changeSoundOverTimePoint) {
            const float next = src->volume - _changeSoundOverTimeRate;
            // The bound follows the sign of the rate, so a step can't overshoot: from 1 with rate
            // 0.25 and target 0.3 the volume goes to 0.75, 0.5, then max(0.25, 0.3) = 0.3.
            const float v =
                _changeSoundOverTimeRate >= 0 ? std::max(next, _targetVolume) : std::min(next, _targetVolume);
            src->volume = v;
            // The tolerance scales with the two volumes. The denormal term keeps it above zero
            // when both are 0, where the strict comparison below could otherwise never hold.
            const float tolerance = std::max(0.000001f * std::max(std::abs(v), std::abs(_targetVolume)),
                                             8 * std::numeric_limits<float>::denorm_min());
            if (std::abs(_targetVolume - v) < tolerance) co_return;
        }
        co_await engine::Wait::Seconds(0.1);
    }
}

}  // namespace game
