#pragma once
// A sound player on a scene object.
//
// Contract:
// - `Play` starts the clip from the beginning (a source without a clip stays silent and not playing); `Pause` keeps
//   the position and reads as not playing; `UnPause` continues a paused source; `Stop` rewinds.
// - Playback runs on real (unscaled) time at `pitch` times normal speed and advances once per frame at the end of
//   the frame; a non-looping source stops by itself when it reaches the clip's end, a looping one wraps.
// - Disabling the component or its object, or destroying it, stops it.
// - Every Play, Pause, UnPause, Stop and natural end is written to the `AudioRecorder`; the windowed program hears
//   the playing sources through the installed `AudioOutput` (audio.h).
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
  public:
    AudioSource() = default;
    // Copies the settings, not the playing state.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed factor; 0 holds the sound
    bool loop = false;
    bool mute = false;  // keeps playing, silently

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Plays `c` once from its start on this source (replacing its clip).
    void PlayClip(std::shared_ptr<AudioClip> c) {
        clip = std::move(c);
        Play();
    }

    // Playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Playback position in seconds.
    float time() const { return static_cast<float>(position_); }
    void SetTime(float seconds);

    void OnDisable() override;
    void OnDestroy() override;

    // Advances playback by `seconds` of real time (the audio module calls it once per frame).
    void Advance(double seconds);

  private:
    void Halt(int recordedKind);

    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
};

}  // namespace engine
