/*
 * Builds one pool of audio sources per loaded clip and plays effects from those pools by clip
 * name. `Awake` copies the scene's mute settings into statics and runs `Init`, which fills the
 * static pool map that `PlayEffect` and `RemoveEffect` search. Before `Init` has run the map is
 * empty, so an unmuted `PlayEffect` finds no sound. The mute flag lives in the stored preferences
 * and is read again on each play.
 */
#include "game/audio/sound_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/text/format.h"

namespace game {

namespace {
// Puts the statics back to their declared defaults, since values copied from a scene instance
// would otherwise outlive it.
engine::StaticReset resetSoundManager{[] {
    SoundManager::allMusic().clear();
    SoundManager::key = "mute";
    SoundManager::notMutedValue = 0;
    SoundManager::mutedValue = 1;
}};
}  // namespace

std::map<std::string, std::unique_ptr<SoundPool>>& SoundManager::allMusic() {
    static std::map<std::string, std::unique_ptr<SoundPool>> pools;
    return pools;
}

void SoundManager::Awake() {
    // `GetIsMute` and `SetIsMute` are static and see only these copies, not the instance's fields.
    key = CustomKey;
    notMutedValue = DefaultValue;
    mutedValue = TrueValue;
    Init();
}

void SoundManager::Init() {
    allMusic().clear();
    engine::AudioClip::RegisterLoader();
    _audioClips = engine::Resources::LoadAll<engine::AudioClip>("Sounds");
    sounds.assign(_audioClips.size(), "");
    for (size_t i = 0; i < _audioClips.size(); ++i) {
        const std::string& name = _audioClips[i]->name;
        engine::Log::Info(name);
        sounds[i] = name;
        // Without a template the name is still listed in `sounds` but gets no pool, so
        // `PlayEffect` reports it as missing.
        if (!audioSource) continue;
        engine::GameObject* copy = engine::Instantiate(audioSource->gameObject(), transform());
        engine::AudioSource* clone = copy ? copy->GetComponent<engine::AudioSource>() : nullptr;
        if (!clone) continue;
        lastClone = clone;
        engine::AudioSource* configured = AddAudio(clone, _audioClips[i], false, false, 1);
        // When two clips share a name, the first one's pool is kept. The later clone is configured
        // but not pooled.
        if (configured && !allMusic().count(name)) {
            allMusic()[name] = std::make_unique<SoundPool>(configured);
            engine::Log::Info("Added: " + name);
        }
    }
    engine::Log::Info("Finish load audio");
}

engine::AudioSource* SoundManager::AddAudio(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip,
                                            bool loop, bool /*playAwake*/, float vol) {
    if (!instance()) return nullptr;
    source->clip = std::move(clip);
    source->loop = loop;
    source->volume = vol;
    return source;
}

void SoundManager::PlayEffect(const std::string& sound, float delay, float volume) {
    const bool muted = GetIsMute();
    engine::Log::Warning(engine::Format("Play Effect: {0}{1} {2} {3}", muted, sound, delay, volume));
    if (muted) return;
    auto it = allMusic().find(sound);
    if (it == allMusic().end()) {
        engine::Log::Error("SoundManager.PlayEffect: no sound " + sound);
        return;
    }
    engine::Log::Info("Play Effect");
    engine::AudioSource* source = it->second->Spawn();
    if (!source) return;
    engine::Log::Info((source->clip ? source->clip->name : std::string()) + sound);
    // Sources are reused from play to play, so the volume left by an earlier play has to be
    // overwritten.
    source->volume = volume;
    if (delay == 0) {
        source->Play();
        return;
    }
    // The reference is tested again when the delay is over, because the source may be gone by
    // then.
    engine::Ref<engine::AudioSource> later = source;
    source->Invoke(
        [later] {
            if (later) later->Play();
        },
        delay);
}

void SoundManager::RemoveEffect(const std::string& sound) {
    auto it = allMusic().find(sound);
    if (it != allMusic().end()) it->second->StopAll();
}

// A missing key reads as `notMutedValue`. With the default values 0 and 1, a stored 2 also counts
// as not muted.
bool SoundManager::GetIsMute() { return engine::Prefs::GetInt(key, notMutedValue) == mutedValue; }

void SoundManager::SetIsMute(bool isMute) { engine::Prefs::SetInt(key, isMute ? mutedValue : notMutedValue); }

// The name is taken by value because the routine goes on using it after the starting call has
// returned.
engine::Routine SoundManager::TestPlayAudio(std::string sound, float delay) {
    engine::Log::Info("Start test audio");
    for (;;) {
        PlayEffect(sound, 0, 1);
        co_await engine::Wait::Seconds(delay);
    }
}

}  // namespace game
