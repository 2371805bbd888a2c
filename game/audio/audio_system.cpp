/*
 * Plays effects and music through objects that carry an sfxCtrl. A pooled effect goes through
 * PlayPooled, which lists and counts it, and comes back through Recycle, which undoes both and
 * stacks the idle object under its name. Music uses a single current object: playMusic starts it,
 * or stores the request in _musicCatched while music is muted or a fade runs, and FadeOutEnd or
 * ResumeMusic later replays that request. Init must run before anything can play.
 */
#include "game/audio/audio_system.h"

#include <algorithm>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/text/format.h"
#include "engine/tween/tweens.h"
#include "game/audio/sfx_ctrl.h"
#include "game/core/config/dev_setting.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"

namespace game {

using engine::GameObject;
using engine::Ref;

std::map<std::string, std::shared_ptr<engine::AudioClip>> AudioSystem::allMusic;
std::map<std::string, std::vector<Ref<GameObject>>> AudioSystem::sfxPool;
std::map<std::string, int> AudioSystem::activeSoundCount;
std::vector<AudioSystem::MusicData> AudioSystem::musics;
bool AudioSystem::_isWaitingForCutOutMusic = false;

namespace {
engine::StaticReset resetAudioSystem{[] {
    AudioSystem::allMusic.clear();
    AudioSystem::sfxPool.clear();
    AudioSystem::activeSoundCount.clear();
    AudioSystem::musics.clear();
    AudioSystem::_isWaitingForCutOutMusic = false;
    AudioSystem& a = AudioSystem::instance();
    a._musicCatched = {"", 0.0f};
    a.sfxGo = nullptr;
    a.soundSFXs.clear();
    a.musicSFX = nullptr;
}};

// Checked together with the root object, so playback also stops being possible once the root is
// destroyed, until Init runs again.
bool initialised = false;  // Init ran (the playing list exists)
engine::StaticReset resetInitialised{[] { initialised = false; }};

void PlaceUnderRoot(GameObject* go) {
    GameObject* root = AudioSystem::instance().sfxGo.get();
    // The local position is set after parenting, so the object lands on the root's origin whatever
    // its position was before.
    go->transform()->SetParent(root ? root->transform() : nullptr, false);
    go->transform()->SetLocalPosition(engine::Vector3::zero());
}

sfxCtrl* CtrlOf(GameObject* go) { return go ? go->GetComponent<sfxCtrl>() : nullptr; }
}  // namespace

AudioSystem& AudioSystem::instance() {
    static AudioSystem system;
    return system;
}

bool AudioSystem::IsInitialised() { return initialised && instance().sfxGo; }

void AudioSystem::Init() {
    AudioSystem& a = instance();
    GameObject* root = GameObject::Create("sfx");
    root->transform()->SetPosition(engine::Vector3::zero());
    a.sfxGo = root;
    a.soundSFXs.clear();
    // The counts and idle objects belong to the old root's sounds: kept, a name that had five loops playing would
    // stay at the cap for the rest of the run.
    activeSoundCount.clear();
    sfxPool.clear();
    initialised = true;
    musics.clear();
    // The order follows MusicData: home volume 0.5, game volume 0.35, then the home and game clip
    // names.
    musics.push_back({0.5f, 0.35f, kHomeMusic, "gameplay4"});
}

GameObject* AudioSystem::GetOrCreateSfxObject(const std::string& sound) {
    auto it = sfxPool.find(sound);
    // Pops from the top until a live object turns up. With A below a destroyed B, B is discarded
    // and A is returned; an exhausted stack falls through to creation.
    while (it != sfxPool.end() && !it->second.empty()) {
        Ref<GameObject> go = it->second.back();
        it->second.pop_back();
        if (go) return go.get();  // an object destroyed elsewhere is skipped
    }
    GameObject* go = GameObject::Create("SFXObj");
    // A new object is handed out inactive, like a pooled one, so PlayPooled can activate both in
    // the same way.
    go->SetActive(false);
    go->AddComponent<sfxCtrl>();
    return go;
}

// All refusals come before an object is taken, so a skipped sound leaves no stray object behind.
// Returns null when the setting is off, Init has not run, the clip is not loaded or the name is at
// its cap.
GameObject* AudioSystem::PlayPooled(const std::string& sound, const PlayOptions& options) {
    if (!GameData::GetIsSound()) return nullptr;
    if (!IsInitialised()) return nullptr;
    auto clip = allMusic.find(sound);
    if (clip == allMusic.end()) return nullptr;
    // A name not seen before is inserted with a count of 0. With a cap of 5, the fifth copy starts
    // at count 4 and a sixth is refused at count 5.
    int& count = activeSoundCount[sound];
    if (count >= MAX_SAME_SOUND_INSTANCES) {
        if (options.logAtCap)
            engine::Log::Warning(
                engine::Format("[AudioSystem] Already {0} '{1}' playing, skip new instance.", count, sound));
        return nullptr;
    }
    GameObject* go = GetOrCreateSfxObject(sound);
    PlaceUnderRoot(go);
    go->SetActive(true);
    sfxCtrl* ctrl = CtrlOf(go);
    // Recycle uses this name to find the count and the stack, so it must match the key counted
    // below.
    ctrl->curSoundName = sound;
    ctrl->sfx = clip->second;
    ctrl->volume = options.volume;
    ctrl->loop = options.loop;
    ctrl->changeSoundOverTime = options.changeOverTime;
    ctrl->_changeSoundOverTimePoint = options.changePoint;
    ctrl->_changeSoundOverTimeRate = options.changeRate;
    ctrl->_targetVolume = options.targetVolume;
    ctrl->InternalPlay(clip->second, options.volume, options.loop, options.changeOverTime);
    // StopEffect and RemoveEffect by name compare against the object's own name, which for a new
    // object is still "SFXObj" until this line.
    go->name = sound;
    instance().soundSFXs.emplace_back(go);
    ++activeSoundCount[sound];
    return go;
}

void AudioSystem::PlaySFX(const std::string& sound, float volume) { PlayPooled(sound, {.volume = volume}); }

void AudioSystem::PlayOneShotEffect(const std::string& sound) {
    if (GameData::GetIsSound()) PlaySFX(sound, 1);
}

// The loop occupies one of the name's slots until it is recycled, stopped or removed, so a caller
// that keeps starting loops without returning them reaches the cap.
GameObject* AudioSystem::playEffectLoop(const std::string& sound, float volume) {
    return PlayPooled(sound, {.volume = volume, .loop = true, .logAtCap = true});
}

void AudioSystem::PlayEffectWithChangingVolumeEffect(const std::string& sound, float changePoint, float changeRate,
                                                     float targetVolume, float volume) {
    PlayPooled(sound, {.volume = volume,
                       .changeOverTime = true,
                       .changePoint = changePoint,
                       .changeRate = changeRate,
                       .targetVolume = targetVolume,
                       .logAtCap = true});
}

GameObject* AudioSystem::playEffectGlobal(const std::string& sound, float volume) {
    if (!GameData::GetIsSound() || !IsInitialised()) return nullptr;
    auto clip = allMusic.find(sound);
    if (clip == allMusic.end()) {
        if (!DevSetting::isUse_No_Load_Sound)
            engine::Log::Error("Error in playEffectGlobal: The given key '" + sound +
                               "' was not present in the dictionary.");
        return nullptr;
    }
    GameObject* go = GameObject::Create(sound);
    PlaceUnderRoot(go);
    // curSoundName is not set here, and that is how Recycle recognises an object to destroy
    // instead of pooling.
    sfxCtrl* ctrl = go->AddComponent<sfxCtrl>();
    ctrl->sfx = clip->second;
    ctrl->volume = volume;
    ctrl->loop = false;
    instance().soundSFXs.emplace_back(go);
    return go;
}

// Takes the object off the playing list, lowers its name's count and stacks it inactive for reuse.
// An object without a sound name has no stack to return to and is destroyed instead.
void AudioSystem::Recycle(GameObject* go, bool warnIfNotPlaying) {
    if (!go) return;
    auto& list = instance().soundSFXs;
    auto it = std::find_if(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.get() == go; });
    if (it != list.end())
        list.erase(it);
    else if (warnIfNotPlaying)
        engine::Log::Warning("[AudioSystem] RecycleEffect can't remove from active list (likely it wasn't an SFX).");
    sfxCtrl* ctrl = CtrlOf(go);
    if (!ctrl || ctrl->curSoundName.empty()) {
        engine::Log::Warning("[AudioSystem] Noname so we destroy! " + go->name);
        engine::Destroy(go);
        return;
    }
    auto count = activeSoundCount.find(ctrl->curSoundName);
    // The floor matters for an object already released by RemoveEffect(name): with one copy, that
    // call lowers the count from 1 to 0, and recycling the object later must not make it -1.
    if (count != activeSoundCount.end()) count->second = std::max(0, count->second - 1);
    go->SetActive(false);
    sfxPool[ctrl->curSoundName].emplace_back(go);
}

void AudioSystem::RecycleEffect(GameObject* go) { Recycle(go, true); }

bool AudioSystem::RemoveEffect(GameObject* go) {
    auto& list = instance().soundSFXs;
    // Looked up before Recycle, which takes the object off the list.
    const bool wasPlaying =
        std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.get() == go; });
    Recycle(go, false);
    return wasPlaying;
}

void AudioSystem::RemoveEffect(const std::string& sound) {
    auto& list = instance().soundSFXs;
    for (auto it = list.begin(); it != list.end();) {
        // Matching objects stay active and keep playing; only the list entry and the count go.
        if (*it && (*it)->name == sound) {
            auto count = activeSoundCount.find(sound);
            if (count != activeSoundCount.end()) count->second = std::max(0, count->second - 1);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSystem::StopEffect(const std::string& sound) {
    // Matches are collected first because RecycleEffect erases from soundSFXs, which would
    // invalidate a loop running over it.
    std::vector<Ref<GameObject>> matches;
    for (const Ref<GameObject>& r : instance().soundSFXs)
        if (r && r->name == sound) matches.push_back(r);
    for (const Ref<GameObject>& r : matches) {
        if (!r) continue;
        if (auto* src = r->GetComponent<engine::AudioSource>()) src->Stop();
        RecycleEffect(r.get());
    }
}

void AudioSystem::PauseSound() {
    if (!GameData::GetIsSound()) return;
    // Walks a copy, so a change to the playing list during a PauseSfx call cannot break the loop.
    for (const Ref<GameObject>& r : std::vector<Ref<GameObject>>(instance().soundSFXs))
        if (r && r->activeInHierarchy())
            if (sfxCtrl* c = CtrlOf(r.get())) c->PauseSfx();
}

void AudioSystem::ResumeSound() {
    if (!GameData::GetIsSound()) return;
    for (const Ref<GameObject>& r : std::vector<Ref<GameObject>>(instance().soundSFXs))
        if (r && r->activeInHierarchy())
            if (sfxCtrl* c = CtrlOf(r.get())) c->ResumeSfx();
}

// ---- music ----

void AudioSystem::playMusic(const std::string& music, float volume) {
    if (DevSetting::isUse_No_Load_Sound) return;
    AudioSystem& a = instance();
    if (!GameData::GetIsMusic()) {
        a._musicCatched = {music, volume};
        engine::Log::Info(engine::Format("playMusic _musicCatched: {0} - Music is Muted", music));
        return;
    }
    if (_isWaitingForCutOutMusic) {
        a._musicCatched = {music, volume};
        engine::Log::Info(engine::Format("playMusic _musicCatched: {0} - WaitingForCutOut Current Music", music));
        return;
    }
    // From here the new request replaces any remembered one, even if its clip turns out not to be
    // loaded.
    a._musicCatched = {"", 0.0f};
    auto clip = allMusic.find(music);
    if (clip == allMusic.end() || !IsInitialised()) {
        engine::Log::Warning("[AudioSystem] playMusic: clip '" + music + "' is not loaded");
        return;
    }
    if (a.musicSFX) {
        sfxCtrl* ctrl = CtrlOf(a.musicSFX.get());
        // Asking for the clip that is already current only resumes it; the new volume is not
        // applied.
        if (ctrl && ctrl->sfx == clip->second) {
            ctrl->ResumeSfx();
            return;
        }
        StopMusic(1);
        // Stored after StopMusic, which empties _musicCatched. FadeOutEnd picks the request up
        // when the 1 s fade is over.
        a._musicCatched = {music, volume};
        return;
    }
    GameObject* go = GameObject::Create("MusicObj");
    PlaceUnderRoot(go);
    sfxCtrl* ctrl = go->AddComponent<sfxCtrl>();
    ctrl->sfx = clip->second;
    ctrl->volume = volume;
    ctrl->loop = true;
    a.musicSFX = go;
}

void AudioSystem::playMusicAtHome() {
    // Without entries the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow.
    if (musics.empty()) return;
    // The remote music choice indexes the table; with its one entry every choice selects it.
    const int option = FirebaseRemoteConfigMgr::MusicOpt();
    const MusicData& m = musics[std::clamp(option, 0, static_cast<int>(musics.size()) - 1)];
    playMusic(m.HomeMusic, m.HomeVolume);
}

void AudioSystem::playMusicAtGame() {
    if (musics.empty()) return;
    const int option = FirebaseRemoteConfigMgr::MusicOpt();
    const MusicData& m = musics[std::clamp(option, 0, static_cast<int>(musics.size()) - 1)];
    playMusic(m.GameMusic, m.GameVolume);
}

void AudioSystem::FadeOutEnd(GameObject* music) {
    if (music) engine::Destroy(music);
    // Cleared before playMusic is called, which would otherwise see a fade still running and only
    // store the request again.
    _isWaitingForCutOutMusic = false;
    AudioSystem& a = instance();
    if (!a._musicCatched.first.empty() && !a.musicSFX) {
        // A copy is needed: playMusic takes the name by reference and empties _musicCatched before
        // looking the clip up, so passing the member itself would search for an empty name.
        auto next = a._musicCatched;
        playMusic(next.first, next.second);
    }
}

void AudioSystem::FadeOut(Ref<GameObject> music, float duration) {
    engine::AudioSource* src = music ? music->GetComponent<engine::AudioSource>() : nullptr;
    if (!src) {
        // Nothing to fade, so the ending runs at once; it accepts null when the object is already
        // gone.
        FadeOutEnd(music.get());
        return;
    }
    Ref<engine::AudioSource> source = src;
    // No tween target: a target that dies ends its tween without any callback, which would leave the fade-out flag
    // set for the run. Untargeted, the fade completes (or is killed) and its end always runs, once.
    auto ended = std::make_shared<bool>(false);
    auto end = [music, ended] {
        if (*ended) return;
        *ended = true;
        FadeOutEnd(music.get());
    };
    // Fades from the source's current volume, not the requested one; a source destroyed midway
    // reads as 0 and is no longer written.
    engine::Tweens::To([source] { return source ? source->volume : 0.0f; },
                       [source](float v) {
                           if (source) source->volume = v;
                       },
                       0.0f, duration)
        .OnComplete(end)
        .OnKill(end);
}

void AudioSystem::StopMusic(float fadecutoutDuration) {
    if (DevSetting::isUse_No_Load_Sound) return;
    AudioSystem& a = instance();
    // A stop also cancels music waiting for a fade to end. During a fade musicSFX is already null,
    // so the call returns below and the running fade ends with nothing to follow it.
    a._musicCatched = {"", 0.0f};
    if (!a.musicSFX) {
        engine::Log::Info("StopMusic => no current musicSFX, do nothing.");
        return;
    }
    Ref<GameObject> music = a.musicSFX;
    if (fadecutoutDuration > 0) {
        // Stays set through the wait and the fade, so a stop with a 1 s fade that has to wait
        // first blocks new music for about 1.2 s.
        _isWaitingForCutOutMusic = true;
        if (music->GetComponent<engine::AudioSource>()) {
            FadeOut(music, fadecutoutDuration);
        } else {
            // Its first frame has not come yet: look again in 0.2 s of real time.
            auto started = std::make_shared<bool>(false);
            engine::Tweens::DelayedCall(
                0.2f,
                [music, fadecutoutDuration, started] {
                    *started = true;
                    FadeOut(music, fadecutoutDuration);
                },
                true)
                .OnKill([music, started] {
                    if (!*started) FadeOutEnd(music.get());  // killed before it ran
                });
        }
    } else {
        engine::Destroy(music.get());
        _isWaitingForCutOutMusic = false;
    }
    // Cleared at once, not when the fade ends, because FadeOutEnd starts the remembered music only
    // if there is no current object. The fade holds its own reference.
    a.musicSFX = nullptr;
}

void AudioSystem::PauseMusic() {
    // Does nothing without current music, and a music object that is fading out is not paused,
    // since it is no longer current.
    if (sfxCtrl* c = CtrlOf(instance().musicSFX.get())) c->PauseSfx();
}

void AudioSystem::ResumeMusic() {
    if (!GameData::GetIsMusic()) return;
    AudioSystem& a = instance();
    // A remembered request wins over the current object. If "gameplay4" was requested while music
    // was muted, the old music is destroyed and "gameplay4" starts without a fade.
    if (!a._musicCatched.first.empty()) {
        if (a.musicSFX) engine::Destroy(a.musicSFX.get());
        // Must be null before playMusic, which would otherwise try to resume or fade out the old
        // object.
        a.musicSFX = nullptr;
        auto next = a._musicCatched;
        playMusic(next.first, next.second);
        return;
    }
    if (sfxCtrl* c = CtrlOf(a.musicSFX.get())) c->ResumeSfx();
}

}  // namespace game
