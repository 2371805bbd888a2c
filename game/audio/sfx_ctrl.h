#pragma once
// The player component on every sound and music object: plays its clip on the object's audio source, pauses and
// resumes it, changes its volume over time, and hands a finished one-shot sound back to the audio service.
//
// Contract:
// - `InternalPlay` adds the audio source on first use, plays the clip from its start, and (re)starts the end check
//   for one-shot sounds and the volume-change routine when asked; a missing clip hands the object back at once.
// - Decided: the end check hands a one-shot sound back once its source is neither playing nor paused; a paused sound
//   counts as busy, so `ResumeSfx` continues it where it stopped.
// - A sound or music object whose clip was set before its first frame starts playing in that first frame (global
//   effects and music); one already started by the service is not restarted then.
// - The volume change runs every 0.1 s of game time from the playback fraction `_changeSoundOverTimePoint` on,
//   subtracting `_changeSoundOverTimeRate` per step and stopping exactly at `_targetVolume`.
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

class sfxCtrl : public engine::Component {
  public:
    std::string curSoundName;                   // pool name; empty for global effects and music
    engine::Ref<engine::AudioSource> audioSrc;  // added at the first play
    bool isPause = false;
    std::shared_ptr<engine::AudioClip> sfx;
    float volume = 1;
    bool loop = false;
    bool changeSoundOverTime = false;
    float _changeSoundOverTimePoint = 0;  // playback fraction from which the volume changes
    float _changeSoundOverTimeRate = 0;   // volume subtracted per step (negative raises it)
    float _targetVolume = 1;              // where the change stops

    // Clamped setters of the volume-change settings.
    void changeSoundOverTimePoint(float v);
    void changeSoundOverTimeRate(float v);
    void targetVolume(float v);

    // Stores the seven values and plays.
    void InitializeAudio(std::shared_ptr<engine::AudioClip> clip, float vol, bool isLoop, bool doChangeOverTime,
                         float cPoint, float cRate, float cTargetVol);
    // Plays `clip` on the object's source (see the contract).
    void InternalPlay(std::shared_ptr<engine::AudioClip> clip, float vol, bool isLoop, bool doChange);
    void PauseSfx();
    void ResumeSfx();
    // Stops the source and hands the object back to the service.
    void StopSfx();
    void MuteSfx();
    void UnMuteSfx();

    void Start() override;

  private:
    engine::Routine WaitUntilClipEnds();
    engine::Routine C_ChangeSoundOverTime();

    engine::Routine endCheck_;
    engine::Routine volumeChange_;
    bool played_ = false;
};

}  // namespace game
