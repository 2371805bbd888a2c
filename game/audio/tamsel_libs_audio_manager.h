#pragma once
// The in-house library's short-clip player. It plays only after `Init` (which nothing in the game calls) and while an
// instance of it is in the scene, and obeys the stored int "mute" (1 = muted).
//
// Contract:
// - `Init` registers each file name without its ".mp3" ending and loads the file named "Musics/{0}" (the full file
//   name); a file that is not found gets the id -1 and plays nothing.
// - The platform's native sound pool is replaced by `NativeSoundPool`: up to 9 streams at once, each an audio source
//   on a child object of the manager; a tenth stream takes over the oldest.
// - A name that was not registered logs "AudioManager.PlayEffect: no sound " + the name and plays nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/routine.h"
#include "game/core/singletons/mono_singleton.h"

namespace TamselLibs {

// Stand-in of the native pool: loaded clips by file id, playing streams by stream id.
class NativeSoundPool {
  public:
    explicit NativeSoundPool(int maxStreams) : maxStreams_(maxStreams) {}
    // The file id of a clip (-1 when it is not found).
    int Load(const std::string& path);
    // Starts a file once; the stream id (-1 for an unknown file or without a host object).
    int Play(int fileId, float volume, float rate, engine::GameObject* host);
    void SetVolume(int streamId, float volume);
    void SetRate(int streamId, float rate);
    void Stop(int streamId);
    // The source of a stream, or none.
    engine::AudioSource* Stream(int streamId) const;

  private:
    int maxStreams_;
    std::vector<std::shared_ptr<engine::AudioClip>> files_;
    std::vector<std::pair<int, engine::Ref<engine::AudioSource>>> streams_;  // oldest first
    int nextStream_ = 1;
};

class AudioManager : public game::MonoSingleton<AudioManager> {
  public:
    static inline const std::string muteKey = "mute";
    static std::vector<std::string>& sounds();
    static std::map<std::string, int>& allMusic();         // name -> file id
    static std::map<std::string, int>& streamingMusics();  // name -> first stream id

    static void Init(const std::vector<std::string>& soundFiles);
    static int LoadAudio(const std::string& path);
    static void PlayEffect(const std::string& sound, float delay, float volume, float speed);
    static void RemoveEffect(const std::string& sound);
    static bool GetIsMute();
    static void SetIsMute(bool isMute);
    // Waits `delay` seconds of game time, then runs the callback.
    engine::Routine CallBlockCodeAfterDelay(std::function<void()> callback, float delay);

    static NativeSoundPool* Pool();

  private:
    static void PlayStep(const std::string& sound, int fileId, float volume, float speed);
};

}  // namespace TamselLibs
