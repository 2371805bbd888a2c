/*
 * Plays short clips by name through a pool that limits how many sound at once. `Init` creates the
 * pool and maps each name to a file id. `PlayEffect` looks the id up and, at once or after a
 * delay, lets `PlayStep` start a stream on a child of the manager's object. The maps and the pool
 * are static, while playing also needs a live instance to host the streams and the delay routine.
 */
#include "game/audio/tamsel_libs_audio_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/text/format.h"

namespace TamselLibs {

namespace {
// A function-local static is built on first use, so callers don't depend on the order in which
// static objects are initialized.
std::unique_ptr<NativeSoundPool>& PoolSlot() {
    static std::unique_ptr<NativeSoundPool> pool;
    return pool;
}

engine::StaticReset resetAudioManager{[] {
    AudioManager::sounds().clear();
    AudioManager::allMusic().clear();
    AudioManager::streamingMusics().clear();
    PoolSlot().reset();
}};
}  // namespace

int NativeSoundPool::Load(const std::string& path) {
    engine::AudioClip::RegisterLoader();
    auto clip = engine::Resources::Load<engine::AudioClip>(path);
    if (!clip) return -1;
    files_.push_back(std::move(clip));
    // The id is the clip's index in `files_`. Clips are only ever appended, so an id stays valid
    // as long as the pool does.
    return static_cast<int>(files_.size()) - 1;
}

int NativeSoundPool::Play(int fileId, float volume, float rate, engine::GameObject* host) {
    if (fileId < 0 || fileId >= static_cast<int>(files_.size()) || !host) return -1;
    // Streams that have ended are dropped first, so that they don't count against the limit.
    std::erase_if(streams_, [](const auto& s) { return !s.second || !s.second->isPlaying(); });
    if (static_cast<int>(streams_.size()) >= maxStreams_) {
        // New streams are appended, so the front is the oldest. With a limit of 9 and streams 1 to
        // 9 playing, the next call stops stream 1, the second sweep removes it, and the new stream
        // gets id 10.
        Stop(streams_.front().first);
        std::erase_if(streams_, [](const auto& s) { return !s.second || !s.second->isPlaying(); });
    }
    auto* go = engine::GameObject::Create("NativeStream", host->transform());
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = files_[fileId];
    source->volume = volume;
    source->pitch = rate;
    source->Play();
    const int id = nextStream_++;
    streams_.emplace_back(id, source);
    return id;
}

engine::AudioSource* NativeSoundPool::Stream(int streamId) const {
    for (const auto& [id, source] : streams_)
        if (id == streamId) return source.get();
    // Ids of streams already swept out end up here, which makes the volume, rate and stop calls on
    // them do nothing.
    return nullptr;
}

void NativeSoundPool::SetVolume(int streamId, float volume) {
    if (auto* s = Stream(streamId)) s->volume = volume;
}

void NativeSoundPool::SetRate(int streamId, float rate) {
    if (auto* s = Stream(streamId)) s->pitch = rate;
}

void NativeSoundPool::Stop(int streamId) {
    if (auto* s = Stream(streamId)) s->Stop();
}

std::vector<std::string>& AudioManager::sounds() {
    static std::vector<std::string> v;
    return v;
}

std::map<std::string, int>& AudioManager::allMusic() {
    static std::map<std::string, int> m;
    return m;
}

std::map<std::string, int>& AudioManager::streamingMusics() {
    static std::map<std::string, int> m;
    return m;
}

NativeSoundPool* AudioManager::Pool() { return PoolSlot().get(); }

void AudioManager::Init(const std::vector<std::string>& soundFiles) {
    sounds() = soundFiles;
    engine::Log::Info("AudioManager Initialized!");
    // The pool must exist before the loop, because `LoadAudio` returns -1 without one. A new pool
    // also starts its file ids at 0 again, so the old name map is cleared with it.
    PoolSlot() = std::make_unique<NativeSoundPool>(9);
    allMusic().clear();
    for (const std::string& file : soundFiles) {
        std::string key = file;
        // The size test keeps `key.size() - 4` from wrapping around on short names. "click.mp3" is
        // registered as "click" but loaded from "Musics/click.mp3"; the match is case-sensitive,
        // so "click.MP3" keeps its ending.
        if (key.size() >= 4 && key.compare(key.size() - 4, 4, ".mp3") == 0) key.resize(key.size() - 4);
        const int id = LoadAudio(engine::Format("Musics/{0}", file));
        allMusic().emplace(key, id);  // a key already present keeps its first file
    }
}

int AudioManager::LoadAudio(const std::string& path) { return Pool() ? Pool()->Load(path) : -1; }

void AudioManager::PlayStep(const std::string& sound, int fileId, float volume, float speed) {
    // The instance is looked up here again because a delayed call arrives later, when the manager
    // or pool may be gone.
    AudioManager* host = instance();
    if (!Pool() || !host) return;
    const int stream = Pool()->Play(fileId, 1, 1, host->gameObject());
    // If the play failed, `stream` is -1. Stream ids start at 1, so both setters then find
    // nothing.
    Pool()->SetVolume(stream, volume);
    Pool()->SetRate(stream, speed);
    if (stream >= 0) streamingMusics().emplace(sound, stream);  // the first stream of a name stays recorded
}

void AudioManager::PlayEffect(const std::string& sound, float delay, float volume, float speed) {
    AudioManager* self = instance();
    if (!self || GetIsMute()) return;
    auto it = allMusic().find(sound);
    if (it == allMusic().end()) {
        engine::Log::Error("AudioManager.PlayEffect: no sound " + sound);
        return;
    }
    // This can be -1 for a registered name whose file was not found; `NativeSoundPool::Play` then
    // rejects it without an error being logged.
    const int fileId = it->second;
    if (delay == 0) {
        engine::Log::Info("PlayEffect " + sound);
        PlayStep(sound, fileId, volume, speed);
        return;
    }
    // The lambda captures copies, since it runs after this call and its reference parameters are
    // gone.
    self->StartRoutine(self->CallBlockCodeAfterDelay(
        [sound, fileId, volume, speed] {
            engine::Log::Info("PlayEffect " + sound);
            PlayStep(sound, fileId, volume, speed);
        },
        delay));
}

void AudioManager::RemoveEffect(const std::string& sound) {
    auto it = streamingMusics().find(sound);
    if (it != streamingMusics().end() && Pool()) Pool()->Stop(it->second);
}

bool AudioManager::GetIsMute() { return engine::Prefs::GetInt(muteKey, 0) == 1; }

void AudioManager::SetIsMute(bool isMute) { engine::Prefs::SetInt(muteKey, isMute ? 1 : 0); }

engine::Routine AudioManager::CallBlockCodeAfterDelay(std::function<void()> callback, float delay) {
    co_await engine::Wait::Seconds(delay);
    callback();
}

}  // namespace TamselLibs
