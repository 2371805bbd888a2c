/*
 * Keeps the playback state of one source and reports its changes to the recorder. `Play` attaches
 * the source to the audio module, whose frame step drives `Advance`; both an explicit stop and a
 * natural end go through `Halt`, which rewinds and detaches it. A paused source stays attached.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

namespace {

void Note(const AudioSource& s, AudioEventKind kind) {
    AudioEvent e;
    e.kind = kind;
    e.clip = s.clip ? s.clip->name : "";
    e.objectName = s.gameObject() ? s.gameObject()->name : "";
    e.volume = s.volume;
    e.pitch = s.pitch;
    e.loop = s.loop;
    e.mute = s.mute;
    e.time = Time::time;
    e.realTime = Time::realtimeSinceStartup;
    e.frame = Time::frameCount;
    AudioRecorder::Record(e);
}

}  // namespace

// The playing flags and position keep their defaults, so a copy starts stopped and unattached. The
// clip itself is shared, not duplicated.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute) {}

AudioSource::~AudioSource() { Audio::Detach(this); }

// Calling this on a playing or paused source restarts it and records another Play.
void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    position_ = 0;
    Audio::Attach(this);
    Note(*this, AudioEventKind::Play);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    Note(*this, AudioEventKind::Pause);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    Note(*this, AudioEventKind::UnPause);
}

// The guard keeps the record to one Stop when disabling is followed by destruction, since both
// hooks call this.
void AudioSource::Stop() {
    if (!playing_) return;
    Halt(static_cast<int>(AudioEventKind::Stop));
}

void AudioSource::Halt(int recordedKind) {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    Audio::Detach(this);
    Note(*this, static_cast<AudioEventKind>(recordedKind));
}

void AudioSource::SetTime(float seconds) {
    float len = clip ? clip->length() : 0.0f;
    position_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(len));
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Advance(double seconds) {
    if (!isPlaying()) return;
    double len = clip ? clip->length() : 0.0;
    // A negative pitch counts as 0 and holds the position.
    position_ += seconds * std::max(0.0f, pitch);
    if (position_ < len) return;
    if (loop && len > 0) {
        // Keeps the overshoot so the loop stays in time: 2.3 s in a 2 s clip continues at 0.3. An
        // empty or removed clip has length 0 and ends even when looping.
        position_ = std::fmod(position_, len);
        return;
    }
    Halt(static_cast<int>(AudioEventKind::End));
}

}  // namespace engine
