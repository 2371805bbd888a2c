/*
 * Builds a playable scene around the mission pass: a home screen with a stored level number, a
 * popup panel, a simple sound system and the game event framework wired to them.
 * BuildPassDemoSample creates its root objects inactive, links them and activates them in order,
 * with the home screen last because its start already asks the framework for events. The framework
 * reaches the demo through the host for the level, events and rewards, and through adapters for
 * sound and vibration. Sound state lives in two file-local statics: A() for clips, effects and the
 * current track, M() for the track list and last choice.
 */
#include "game/tools/samples/pass_demo.h"

#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/haptics.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_delegates.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_nodes.h"
#include "game/liveevents/game_event_info.h"
#include "game/liveevents/game_event_manager.h"
#include "game/liveevents/game_event_popup.h"
#include "game/tools/samples/sample_registry.h"
#include "game/tools/samples/sample_widgets.h"
#include "game/ui/screens/layout_builder.h"
#include "services/core/service_port.h"
#include "services/remote_config/remote_config.h"

namespace game::samples {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// ---- host ----

int DemoPassHost::GetCurrentLevel() { return engine::Prefs::GetInt(kLevelKey, 0); }

void DemoPassHost::TrackEvent(const std::string& eventName, const GameEventParameters&) {
    engine::Log::Info("PassDemo: event " + eventName);
}

void DemoPassHost::OnGetRewards(const GameEventRewardList& rewards, GameEvent*) {
    for (const auto& [name, amount] : rewards)
        engine::Log::Info("PassDemo: reward " + name + " x" + std::to_string(amount));
}

// ---- home screen ----

namespace {

// Takes the Ref by value, so the coroutine keeps its own copy across the awaits. The defaults are
// awaited before the fetch starts, and FetchConfig runs after the activation. The screen may be
// gone by then, hence the test before the last step.
engine::Task<void> PrepareRemoteValues(engine::Ref<DemoMissionPassHomeScreen> screen) {
    auto& remote = services::ServicePort<services::IRemoteConfig>::Get();
    engine::OrderedJson defaults = engine::OrderedJson::object();
    defaults["GameEvent"] = "";
    co_await remote.SetDefaultsAsync(defaults);
    co_await remote.FetchAndActivateAsync();
    if (screen) GameEventManager::FetchConfig();
}

}  // namespace

void DemoMissionPassHomeScreen::Awake() {
    // Remote values with the list's default, fetched and activated; then the framework reads its list.
    PrepareRemoteValues(engine::Ref<DemoMissionPassHomeScreen>(this));
}

void DemoMissionPassHomeScreen::Start() {
    RefreshText();
    OnEnterHome();
}

void DemoMissionPassHomeScreen::RefreshText() {
    IGameEventManager* host = GameEventManager::Delegate();
    const int level = host ? host->GetCurrentLevel() : 0;
    if (textLevel) textLevel->SetText("Current level: " + std::to_string(level) + "\nClick to increase level");
}

// Counts the visit first, so the manager and CheckAutoShow see the same number. Start calls this,
// possibly before PrepareRemoteValues has finished; that coroutine then fetches the list again.
void DemoMissionPassHomeScreen::OnEnterHome() {
    GameEventManager::FetchConfig();
    ++enterHomeCount;
    GameEventManager* manager = GameEventManager::I();
    if (manager) {
        manager->OnEnterHome(enterHomeCount);
        for (GameEvent* event : manager->GetGameEvents({&GameEventConstant::MISSION_PASS}))
            if (event && event->CheckAutoShow(enterHomeCount)) {
                // One popup per visit: the first pass event that asks for it is shown and the rest
                // are not asked.
                event->Show();
                break;
            }
    }
    CheckToShowMPBanner();
}

void DemoMissionPassHomeScreen::IncreaseLevel() {
    IGameEventManager* host = GameEventManager::Delegate();
    // Read through the delegate but written straight to the preference DemoPassHost reads, so
    // RefreshText shows the new number at once: 4 becomes 5.
    engine::Prefs::SetInt(DemoPassHost::kLevelKey, (host ? host->GetCurrentLevel() : 0) + 1);
    RefreshText();
}

void DemoMissionPassHomeScreen::CheatProgress() {
    // Stored before the completions are sent, so a handler asking DemoPassHost for the level gets
    // 100.
    engine::Prefs::SetInt(DemoPassHost::kLevelKey, 100);
    RefreshText();
    if (GameEventManager* manager = GameEventManager::I())
        for (int i = 0; i < kCheatLevels; ++i) manager->OnCompleteLevel(GameEventParameters{});
}

void DemoMissionPassHomeScreen::DeleteAccount() {
    if (GameEventManager* manager = GameEventManager::I()) manager->DeteteAllGameEventData();
}

void DemoMissionPassHomeScreen::CheckToShowMPBanner() {
    if (missionPassBannerNode) missionPassBannerNode->OnShow();
}

// ---- popup panel ----

void DemoGameEventState::Awake() {
    if (gameEventCanvas) gameEventCanvas->SetEnabled(false);
}

// Opens or closes the panel with a scale and a fade of 0.1 each. The canvas goes on before the
// opening tweens and off after the closing scale, so both can be seen while they run. Without a
// panel or canvas group the call does nothing.
void DemoGameEventState::ShowGameEventPopup(bool enable) {
    if (!panel || !canvasGroup) return;
    // A close still running would otherwise reach its completion and switch off the canvas that a
    // new show has just switched on.
    engine::Tweens::Kill(panel.get());
    engine::Tweens::Kill(canvasGroup.get());
    // The completions run later, when this object may be gone, so they hold a Ref and test it.
    engine::Ref<DemoGameEventState> self(this);
    if (enable) {
        if (gameEventCanvas) gameEventCanvas->SetEnabled(true);
        if (bg) bg->color = Color(0, 0, 0, 0.98f);
        panel->SetLocalScale({0.9f, 0.9f, 0.9f});
        engine::DOScale(panel.get(), 1.0f, 0.1f);
        engine::DOFade(canvasGroup.get(), 1, 0.1f).OnComplete([self] {
            if (!self || !self->canvasGroup) return;
            self->canvasGroup->interactable = true;
            self->canvasGroup->blocksRaycasts = true;
        });
        return;
    }
    engine::DOFade(canvasGroup.get(), 0, 0.1f);
    engine::DOScale(panel.get(), 0.9f, 0.1f).OnComplete([self] {
        if (self && self->gameEventCanvas) self->gameEventCanvas->SetEnabled(false);
    });
}

// ---- sound port ----

namespace {

// State of DemoAudioSystem. pendingName and pendingVolume hold a track asked for but not started.
// musicSFX is the current track's object and is kept out of soundSFXs, so pausing effects leaves
// the music alone.
struct AudioState {
    bool sound = true, music = true;
    std::string pendingName;
    float pendingVolume = 1;
    bool waitingForCutOut = false;
    bool initialised = false;
    engine::Ref<GameObject> sfxGo;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> allMusic;
    std::vector<engine::Ref<GameObject>> soundSFXs;
    engine::Ref<GameObject> musicSFX;
    std::set<std::string> toldMissing;
};

// Built on first use, so code that runs during static initialisation finds it constructed whatever
// the order.
AudioState& A() {
    static AudioState state;
    return state;
}
// Replaces the whole struct, so a field added to it is reset without a change here.
engine::StaticReset audioReset{[] { A() = AudioState{}; }};

struct MusicState {
    std::vector<std::pair<std::string, float>> musics, defaults;
    // Which slot was asked for last: -1 none, 0 home, 1 game.
    int last = -1;
};
MusicState& M() {
    static MusicState state;
    return state;
}
engine::StaticReset musicReset{[] { M() = MusicState{}; }};

}  // namespace

bool DemoAudioSystem::IsSoundEnable() { return A().sound; }
void DemoAudioSystem::SetSoundEnable(bool on) { A().sound = on; }
bool DemoAudioSystem::IsMusicEnable() { return A().music; }
void DemoAudioSystem::SetMusicEnable(bool on) { A().music = on; }
// The flag alone is not enough: Spawn needs the "sfx" object as parent, and if that object is
// destroyed this turns false until Init creates a new one.
bool DemoAudioSystem::IsInitialised() { return A().initialised && A().sfxGo; }

// May run again: it reloads the clips and empties the effect list, while a living "sfx" object,
// the switches and the current track stay.
void DemoAudioSystem::Init() {
    AudioState& a = A();
    a.allMusic.clear();
    for (auto& clip : engine::Resources::LoadAll<engine::AudioClip>("Sounds"))
        if (clip) a.allMusic[clip->name] = clip;
    if (!a.sfxGo) {
        a.sfxGo = GameObject::Create("sfx");
        a.sfxGo->transform()->SetPosition({0, 0, 0});
    }
    a.soundSFXs.clear();
    a.initialised = true;
}

// Callers check IsInitialised first, as sfxGo is used here untested. Clip, volume and loop have to
// be set before DemoSfxCtrl::Start reads them. An unknown name still returns an object, which has
// no clip and destroys itself in Start.
GameObject* DemoAudioSystem::Spawn(const std::string& name, float volume, bool loop) {
    AudioState& a = A();
    GameObject* go = GameObject::Create(name, a.sfxGo->transform());
    go->transform()->SetLocalPosition({0, 0, 0});
    auto* ctrl = go->AddComponent<DemoSfxCtrl>();
    if (auto it = a.allMusic.find(name); it != a.allMusic.end()) {
        ctrl->sfx = it->second;
    } else if (a.toldMissing.insert(name).second) {
        // insert reports true for a name's first time, which limits the warning to one per name.
        engine::Log::Warning("DemoAudioSystem: no clip \"" + name + "\" under Sounds/");
    }
    ctrl->volume = volume;
    ctrl->loop = loop;
    return go;
}

void DemoAudioSystem::PlayOneShotEffect(const std::string& name) {
    if (A().sound) playEffect(name, 1);
}

GameObject* DemoAudioSystem::playEffect(const std::string& name, float volume) {
    return playEffectHasReturnObject(name, volume);
}

// Null when sound is off or the system is not initialised. The object stays listed until its time
// runs out or RemoveEffect is called for it.
GameObject* DemoAudioSystem::playEffectHasReturnObject(const std::string& name, float volume) {
    if (!A().sound || !IsInitialised()) return nullptr;
    GameObject* go = Spawn(name, volume, false);
    A().soundSFXs.emplace_back(go);
    return go;
}

// A looping effect has no end of its own, since DemoSfxCtrl::Update skips loops; the caller keeps
// the pointer and removes it.
GameObject* DemoAudioSystem::playEffectLoop(const std::string& name, float volume) {
    if (!A().sound || !IsInitialised()) return nullptr;
    GameObject* go = Spawn(name, volume, true);
    A().soundSFXs.emplace_back(go);
    return go;
}

void DemoAudioSystem::PauseSound() {
    if (!A().sound) return;
    for (auto& go : A().soundSFXs)
        if (auto* c = go ? go->GetComponent<DemoSfxCtrl>() : nullptr)
            if (!c->isPause) c->PauseSfx();
}

void DemoAudioSystem::ResumeSound() {
    if (!A().sound) return;
    for (auto& go : A().soundSFXs)
        if (auto* c = go ? go->GetComponent<DemoSfxCtrl>() : nullptr)
            if (c->isPause) c->ResumeSfx();
}

// Drops the entry but leaves the object alive. Entries whose object is already gone go too, so a
// null argument purges just those, which PlayingEffects uses before counting.
void DemoAudioSystem::RemoveEffect(GameObject* object) {
    auto& list = A().soundSFXs;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& g) { return !g || g.get() == object; }),
               list.end());
}

int DemoAudioSystem::PlayingEffects() {
    RemoveEffect(nullptr);
    return static_cast<int>(A().soundSFXs.size());
}

std::string DemoAudioSystem::CurrentMusic() { return A().musicSFX ? A().musicSFX->name : std::string(); }
std::string DemoAudioSystem::PendingMusic() { return A().pendingName; }

// Starts a track, keeps it running or parks the request. With music off the request is stored as
// pending for ResumeMusic; with nothing playing it starts at once; for the track already current
// it at most ends a pause.
void DemoAudioSystem::playMusic(const std::string& name, float volume) {
    AudioState& a = A();
    if (!a.music || a.waitingForCutOut) {
        a.pendingName = name;
        a.pendingVolume = volume;
        return;
    }
    a.pendingName.clear();
    if (!IsInitialised()) return;
    if (!a.musicSFX) {
        a.musicSFX = Spawn(name, volume, true);
        return;
    }
    auto* current = a.musicSFX->GetComponent<DemoSfxCtrl>();
    if (a.musicSFX->name == name) {
        if (current && current->isPause) current->ResumeSfx();
        return;
    }
    // Another track: this one stops, the request waits for the next play or resume.
    StopMusic(1);
    // Set after StopMusic, because that clears the pending name. With "MusicBG1" playing, asking
    // for "MusicBG2" ends the first and leaves the second pending; ResumeMusic then starts it.
    a.pendingName = name;
    a.pendingVolume = volume;
}

void DemoAudioSystem::StopMusic(float duration) {
    AudioState& a = A();
    // A parked request is dropped as well, so a later ResumeMusic does not bring back music that
    // was stopped.
    a.pendingName.clear();
    if (!a.musicSFX) return;
    GameObject* music = a.musicSFX.get();
    a.musicSFX = nullptr;
    if (duration > 0) {
        // The fade-out's completion, at once: the object goes, the wait ends, a pending track plays.
        engine::Destroy(music);
        a.waitingForCutOut = false;
        if (!a.pendingName.empty() && !a.musicSFX) {
            const std::string next = a.pendingName;  // playMusic clears the pending name
            playMusic(next, a.pendingVolume);
        }
    } else {
        engine::Destroy(music);
        a.waitingForCutOut = false;
    }
}

void DemoAudioSystem::PauseMusic() {
    if (!A().music || !A().musicSFX) return;
    if (auto* c = A().musicSFX->GetComponent<DemoSfxCtrl>()) c->PauseSfx();
}

void DemoAudioSystem::ResumeMusic() {
    AudioState& a = A();
    if (!a.music) return;
    if (!a.pendingName.empty()) {
        if (a.musicSFX) engine::Destroy(a.musicSFX.get());
        // playMusic starts a track directly when this is empty; with the old object still set it
        // would stop that one and park the request again.
        a.musicSFX = nullptr;
        const std::string next = a.pendingName;  // playMusic clears the pending name
        playMusic(next, a.pendingVolume);
        return;
    }
    if (a.musicSFX)
        if (auto* c = a.musicSFX->GetComponent<DemoSfxCtrl>(); c && c->isPause) c->ResumeSfx();
}

// ---- sound object ----

void DemoSfxCtrl::Start() {
    if (!sfx) {
        engine::Destroy(gameObject());
        return;
    }
    AS = gameObject()->AddComponent<engine::AudioSource>();
    AS->clip = sfx;
    AS->volume = volume;
    AS->loop = loop;
    AS->Play();
    // Twice the clip's length, so the object outlives its sound: a clip of length 1.5 is removed
    // once curTime reaches 3.
    totalTime = sfx->length() * 2;
}

// Ends one-shot sounds. curTime stands still during a pause, so time spent paused does not count
// towards the removal.
void DemoSfxCtrl::Update() {
    if (loop || isPause) return;
    curTime += engine::Time::deltaTime;
    if (curTime >= totalTime) {
        DemoAudioSystem::RemoveEffect(gameObject());
        engine::Destroy(gameObject());
    }
}

void DemoSfxCtrl::PauseSfx() {
    isPause = true;
    if (AS) AS->Pause();
}

void DemoSfxCtrl::ResumeSfx() {
    isPause = false;
    if (AS) AS->UnPause();
}

void DemoSfxCtrl::MuteSfx() {
    // AS is set in Start, so a call before that, or on an object without a clip, ends up here.
    if (!AS) {
        engine::Log::Error("sfxCtrl " + gameObject()->name + " has no AS");
        return;
    }
    AS->mute = true;
}

void DemoSfxCtrl::UnMuteSfx() {
    if (AS) AS->mute = false;
}

// ---- music port ----

void DemoMusicManager::Init() {
    DemoAudioSystem::Init();
    // Slot 0 is the home track and slot 1 the game track; the copy in defaults is what ResetMusic
    // returns to.
    M().musics = {{"MusicBG1", 0.5f}, {"MusicBG2", 0.5f}};
    M().defaults = M().musics;
}

void DemoMusicManager::playMusicAtHome() {
    if (M().musics.empty()) return;
    DemoAudioSystem::playMusic(M().musics[0].first, M().musics[0].second);
    // Noted even when the track was only parked, so RefreshCurrentMusic repeats the right choice.
    M().last = 0;
}

void DemoMusicManager::playMusicAtGame() {
    if (M().musics.empty()) return;
    // A list with one entry serves both places.
    const auto& entry = M().musics.size() >= 2 ? M().musics[1] : M().musics[0];
    DemoAudioSystem::playMusic(entry.first, entry.second);
    M().last = 1;
}

// Asks again for the last chosen slot from the present list; SetMusic and ResetMusic swap the list
// without touching the track that plays.
void DemoMusicManager::RefreshCurrentMusic() {
    if (M().last == 0) playMusicAtHome();
    if (M().last == 1) playMusicAtGame();
}

void DemoMusicManager::SetMusic(std::vector<std::pair<std::string, float>> list) { M().musics = std::move(list); }
void DemoMusicManager::ResetMusic() { M().musics = M().defaults; }
void DemoMusicManager::PlayMusic(const std::string& name, float volume) { DemoAudioSystem::playMusic(name, volume); }
void DemoMusicManager::StopMusic(float duration) { DemoAudioSystem::StopMusic(duration); }
int DemoMusicManager::LastPlayedMusicIndex() { return M().last; }

void DemoVibrateManager::Haptic() { engine::Haptics::Vibrate(); }

GameObject* DemoAudioAdapter::PlaySound(const std::string& soundName, float volume) {
    return DemoAudioSystem::playEffectHasReturnObject(soundName, volume);
}
GameObject* DemoAudioAdapter::PlaySoundLoop(const std::string& soundName, float volume) {
    return DemoAudioSystem::playEffectLoop(soundName, volume);
}
// Unlists and destroys, where DemoAudioSystem::RemoveEffect does just the first.
void DemoAudioAdapter::RemoveEffect(GameObject* removeObject) {
    DemoAudioSystem::RemoveEffect(removeObject);
    if (removeObject) engine::Destroy(removeObject);
}

PassDemoPort& PassDemoPort::Get() {
    static PassDemoPort port;
    return port;
}

// ---- the scene ----

namespace {

const Color kDemoBlue(0.25f, 0.5f, 0.85f, 1);

// Keeps the host alive between builds, since SetDelegate is given a bare pointer; a second build
// of the sample reuses it.
std::unique_ptr<DemoPassHost>& Host() {
    static std::unique_ptr<DemoPassHost> host;
    return host;
}

}  // namespace

void BuildPassDemoSample(SampleContext&) {
    if (PassDemoPort::Get().registerScreens)
        PassDemoPort::Get().registerScreens();
    else
        engine::Log::Warning("PassDemo: nothing registered the pass's screens; its layouts build nothing");
    DemoMusicManager::Init();
    DemoMusicManager::playMusicAtHome();
    if (!Host()) Host() = std::make_unique<DemoPassHost>();
    // Set before the home screen is activated, because its Start reads the level through the
    // delegate.
    GameEventManager::SetDelegate(Host().get());

    // The popup panel the event popups open in.
    GameObject* popupRoot = GameObject::Create("DemoGameEventState");
    // Inactive while it is put together, so Awake finds gameEventCanvas set and can switch it off.
    popupRoot->SetActive(false);
    auto* popupCanvas = popupRoot->AddComponent<engine::Canvas>();
    popupCanvas->sortingOrder = 40;
    popupRoot->AddComponent<engine::CanvasScaler>();
    popupRoot->AddComponent<engine::GraphicRaycaster>();
    auto* popupStage = popupRoot->AddComponent<RectTransform>();
    auto* group = popupRoot->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    RectTransform* bgRect = SampleRect("bg", popupStage, {0, 0}, {1080, 1920});
    auto* bg = bgRect->gameObject()->AddComponent<engine::Image>();
    bg->color = Color(0, 0, 0, 0.98f);
    RectTransform* panel = SampleRect("panel", popupStage, {0, 0}, {1080, 1920});
    panel->gameObject()->AddComponent<GameEventPopupManager>();
    auto* state = popupRoot->AddComponent<DemoGameEventState>();
    state->gameEventCanvas = popupCanvas;
    state->bg = bg;
    state->panel = panel;
    state->canvasGroup = group;
    popupRoot->SetActive(true);
    // Connects the popup manager's two signals to the panel; with no instance neither is connected
    // and the panel stays hidden.
    if (GameEventPopupManager* popups = GameEventPopupManager::I()) {
        engine::Ref<DemoGameEventState> ref(state);
        popups->ShowGameEventPopup.Subscribe([ref] {
            if (ref) ref->ShowGameEventPopup(true);
        });
        popups->HideGameEventPopup.Subscribe([ref] {
            if (ref) ref->ShowGameEventPopup(false);
        });
    }

    // The home screen: the level text, the four buttons and the pass's banner.
    GameObject* homeRoot = GameObject::Create("DemoMissionPassHomeScreen");
    homeRoot->SetActive(false);
    // Below the popup canvas at 40, so an open popup covers the home screen.
    homeRoot->AddComponent<engine::Canvas>()->sortingOrder = 10;
    homeRoot->AddComponent<engine::CanvasScaler>();
    homeRoot->AddComponent<engine::GraphicRaycaster>();
    auto* stage = homeRoot->AddComponent<RectTransform>();
    auto* back = SampleRect("Background", stage, {0, 0}, {1080, 1920})->gameObject()->AddComponent<engine::Image>();
    back->color = Color(0.16f, 0.2f, 0.32f, 1);
    back->raycastTarget = false;
    SampleLabel(stage, "Title", "Mission pass demo", {0, 800}, {1000, 100}, 60);
    auto* home = homeRoot->AddComponent<DemoMissionPassHomeScreen>();
    engine::Ref<DemoMissionPassHomeScreen> self(home);
    engine::Text* levelText = nullptr;
    // The label's Text comes back through levelText and becomes textLevel, which RefreshText fills
    // when the screen starts.
    SampleButton(
        stage, "IncreaseLevel", "", {0, 560}, {900, 170}, kDemoBlue,
        [self] {
            if (self) self->IncreaseLevel();
        },
        &levelText);
    home->textLevel = levelText;
    SampleButton(stage, "CheatProgress", "Complete 30 levels", {0, 380}, {620, 120}, kDemoBlue, [self] {
        if (self) self->CheatProgress();
    });
    SampleButton(stage, "DeleteAccount", "Delete event data", {0, 240}, {620, 120}, kDemoBlue, [self] {
        if (self) self->DeleteAccount();
    });
    SampleButton(stage, "CheckToShowMPBanner", "Show pass banner", {0, 100}, {620, 120}, kDemoBlue, [self] {
        if (self) self->CheckToShowMPBanner();
    });
    if (GameObject* banner = LayoutBuilder::Build("Layouts/MP_BannerNode", stage)) {
        auto* rt = banner->GetComponent<RectTransform>();
        // Both anchors sit at the middle, so the position below is an offset from the stage's
        // centre.
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetAnchoredPosition({0, -420});
        home->missionPassBannerNode = banner->GetComponent<MissionPass::MissionPassBannerNode>();
    } else {
        engine::Log::Error("PassDemo: the pass's banner builds nothing");
    }
    // The framework with the pass, bound to the demo's sound and haptics.
    GameObject* managerObject = GameObject::Create("GameEventManager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GameEventManager>();
    manager->AudioAdapter = managerObject->AddComponent<DemoAudioAdapter>();
    manager->VibrateAdapter = managerObject->AddComponent<DemoVibrateAdapter>();
    manager->SocialAdapter = managerObject->AddComponent<GESocial_Adapter>();
    GameObject* passObject = GameObject::Create("MissionPassGameEvent", managerObject->transform());
    passObject->SetActive(false);
    auto* delegates = passObject->AddComponent<MissionPass::MissionPassGameEventDelegates>();
    auto* pass = passObject->AddComponent<MissionPass::MissionPassGameEvent>();
    delegates->missionPassGameEvent = pass;
    // The pass's own button on the demo's home: it opens the pass, and the banner reads its time left.
    if (GameObject* buttonObject = LayoutBuilder::Build("Layouts/MP_HomeButton", stage)) {
        buttonObject->SetActive(false);
        auto* rt = buttonObject->GetComponent<RectTransform>();
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetAnchoredPosition({0, -120});
        auto* button = buttonObject->AddComponent<MissionPass::MissionPassButton>();
        button->_button = buttonObject->GetComponent<engine::Button>();
        button->missionPassGameEvent = pass;
        pass->missionPassButton = button;
        pass->InHomeButton = buttonObject;
    } else {
        engine::Log::Error("PassDemo: the pass's button builds nothing");
    }
    // Its parent is still inactive at this point, so the pass is added to the manager before
    // managerObject goes active.
    passObject->SetActive(true);
    manager->AddEvent(pass);
    managerObject->SetActive(true);

    // Last, since the screen's Start leads to OnEnterHome, which uses the manager, the pass and
    // the banner set up above.
    homeRoot->SetActive(true);
}

}  // namespace game::samples
