#pragma once
// The older library sound manager: placed in a scene, it loads every clip of "Sounds" when it wakes, keeps one
// `SoundPool` per clip and plays effects by name, obeying its own mute flag (the stored int "mute", 1 = muted by
// default), independent of the player's sound setting. Nothing in the game calls it.
//
// Contract: a name that was not loaded logs "SoundManager.PlayEffect: no sound " + the name and plays nothing.
// Decided: `RemoveEffect(sound)` stops every source of that sound now playing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/routine.h"
#include "game/audio/sound_pool.h"
#include "game/core/singletons/mono_singleton.h"

namespace game {

class SoundManager : public MonoSingleton<SoundManager> {
  public:
    std::string CustomKey = "mute";                // the stored key (scene data)
    int DefaultValue = 0;                          // the value meaning not muted
    int TrueValue = 1;                             // the value meaning muted
    engine::Ref<engine::AudioSource> audioSource;  // template cloned for every sound's pool
    std::vector<std::string> sounds;
    std::vector<std::shared_ptr<engine::AudioClip>> _audioClips;
    engine::Ref<engine::AudioSource> lastClone;  // the clone made last

    static inline std::string key = "mute";
    static inline int notMutedValue = 0;
    static inline int mutedValue = 1;
    // One pool per clip name.
    static std::map<std::string, std::unique_ptr<SoundPool>>& allMusic();

    void Awake() override;
    // Loads every clip of "Sounds" and builds the pools.
    void Init();
    // Sets clip, loop and volume on `source` (play-on-wake has no meaning here); none while no manager exists.
    engine::AudioSource* AddAudio(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip, bool loop,
                                  bool playAwake, float vol);
    // Plays a pooled copy of the sound, after `delay` seconds when not 0.
    static void PlayEffect(const std::string& sound, float delay, float volume);
    static void RemoveEffect(const std::string& sound);
    static bool GetIsMute();
    static void SetIsMute(bool isMute);
    // An empty stub kept for callers of the original.
    static engine::AudioSource* GetAudioSource() { return nullptr; }
    // Plays the sound again every `delay` seconds, for ever.
    engine::Routine TestPlayAudio(std::string sound, float delay);
};

}  // namespace game
