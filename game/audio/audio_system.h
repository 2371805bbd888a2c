#pragma once
// The audio service: short effects played by clip name on pooled sound objects (at most 5 copies of a name at once),
// looping sounds whose object the caller keeps, unpooled global effects, and one music object with a fade-out when
// the music changes. Every sound obeys the player's sound setting and the music its music setting.
//
// Contract:
// - Nothing plays before `Init`; clips come from `allMusic`, which `AudioLoadHelper` fills from "Sounds/".
// - Pooled play: an idle object of the name (last recycled first) or a new "SFXObj", under the root "sfx" at the
//   origin, renamed to the sound and counted; a finished, stopped or recycled object goes back, inactive, onto its
//   name's stack. Objects are never destroyed by the pool.
// - A global effect is a new object named after its sound, never pooled nor counted; it starts in its first frame
//   and is destroyed when it ends.
// - Music: at most one current music object ("MusicObj"). A different music fades the current one out over 1 s and
//   starts when the fade ends (the last request during a fade wins); with the music setting off requests are only
//   remembered, and `ResumeMusic` starts the latest one.
// - Decided: `RemoveEffect(name)` also lowers the name's count for each object it hands to the caller (otherwise five
//   removals would silence that name for the rest of the run).
// - Decided: `playMusic` of a clip that is not loaded logs "[AudioSystem] playMusic: clip '" + name + "' is not
//   loaded" and changes nothing.
// - While the developer switch `DevSetting::isUse_No_Load_Sound` is on, `playMusic` and `StopMusic` do nothing and
//   `playEffectGlobal` logs no error.
// - Main thread only.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

class AudioSystem {
  public:
    // Most copies of one sound name that the pooled operations keep playing at once.
    static constexpr int MAX_SAME_SOUND_INSTANCES = 5;

    // Volumes and clip names of one music choice.
    struct MusicData {
        float HomeVolume = 0;
        float GameVolume = 0;
        std::string HomeMusic;
        std::string GameMusic;
    };

    // Creates the root, the playing list and the music table.
    static void Init();
    // Plays a sound once on a pooled object.
    static void PlaySFX(const std::string& sound, float volume);
    // PlaySFX(sound, 1) when the sound setting is on.
    static void PlayOneShotEffect(const std::string& sound);
    // Starts a looping sound on a pooled object and returns the object (none when skipped).
    static engine::GameObject* playEffectLoop(const std::string& sound, float volume);
    // Plays once on a pooled object with the volume-change routine.
    static void PlayEffectWithChangingVolumeEffect(const std::string& sound, float changePoint, float changeRate,
                                                   float targetVolume, float volume);
    // Plays once on a new object that is never pooled; returns it, or none.
    static engine::GameObject* playEffectGlobal(const std::string& sound, float volume);
    // Stops every playing object of that name and recycles it.
    static void StopEffect(const std::string& sound);
    // Drops every playing object of that name from the playing list, leaving it to the caller.
    static void RemoveEffect(const std::string& sound);
    // Recycles one object; true when it was in the playing list.
    static bool RemoveEffect(engine::GameObject* go);
    // Returns an object to its name's pool, or destroys it when it has no name.
    static void RecycleEffect(engine::GameObject* go);
    // An idle pooled object of that name, or a new one.
    static engine::GameObject* GetOrCreateSfxObject(const std::string& sound);
    // Pause or resume every playing sound object.
    static void PauseSound();
    static void ResumeSound();

    static void playMusic(const std::string& music, float volume);
    static void playMusicAtHome();
    static void playMusicAtGame();
    // Stops the music, fading it out over `fadecutoutDuration` seconds when above 0.
    static void StopMusic(float fadecutoutDuration);
    static void PauseMusic();
    static void ResumeMusic();

    // Loaded clips by name (sound effects and music).
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> allMusic;
    // Idle pooled objects by name, last recycled on top.
    static std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> sfxPool;
    // Pooled copies of each name now playing.
    static std::map<std::string, int> activeSoundCount;
    // The music table; one entry after Init.
    static std::vector<MusicData> musics;
    // A music fade-out is running.
    static bool _isWaitingForCutOutMusic;

    // The service's one instance.
    static AudioSystem& instance();

    std::pair<std::string, float> _musicCatched{"", 0.0f};   // music to start later; empty name: none
    engine::Ref<engine::GameObject> sfxGo;                   // root of every sound and music object
    std::vector<engine::Ref<engine::GameObject>> soundSFXs;  // sound objects now playing
    engine::Ref<engine::GameObject> musicSFX;                // the current music object

    // Name of the home-screen music clip.
    static constexpr const char* kHomeMusic = "homescreen1";

  private:
    // How one pooled sound plays.
    struct PlayOptions {
        float volume = 1;
        bool loop = false;
        bool changeOverTime = false;  // the volume moves toward `targetVolume` once `changePoint` is reached
        float changePoint = 0;
        float changeRate = 0;
        float targetVolume = 1;
        bool logAtCap = false;  // log a warning when the sound is skipped for too many instances
    };
    static bool IsInitialised();
    static engine::GameObject* PlayPooled(const std::string& sound, const PlayOptions& options);
    static void Recycle(engine::GameObject* go, bool warnIfNotPlaying);
    static void FadeOutEnd(engine::GameObject* music);
    static void FadeOut(engine::Ref<engine::GameObject> music, float duration);
};

}  // namespace game
