#pragma once
// The mission pass's demo host: the pass run without the game. A home screen fetches the remote values (with a
// "GameEvent" default), lets the live-event framework read its list, enters home with a counter, offers the auto-show
// to the pass and shows its banner; buttons raise the level and complete levels in bulk; a panel fades the event
// popups in and out; sound, music and vibration are the demo's own stand-alone ports.
//
// Contract:
// - The demo host's current level is the stored "MissionPassCurrentLevel" (0 when unset), which the level buttons
//   write.
// - The first arrival at home passes 0; only the first pass event that accepts the auto-show is shown.
// - A music request while another track plays stops that track; the new one starts at the next `playMusic` or
//   `ResumeMusic`. Names not loaded by `Init` play nothing (logged once each).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_ports.h"

namespace engine {
class AudioClip;
class AudioSource;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace MissionPass {
class MissionPassBannerNode;
}

namespace game::samples {

struct SampleContext;

// The demo's host: the current level from the preference the level buttons write; rewards and analytics logged.
class DemoPassHost : public IGameEventManager {
  public:
    static constexpr const char* kLevelKey = "MissionPassCurrentLevel";
    int GetCurrentLevel() override;
    void TrackEvent(const std::string& eventName, const GameEventParameters& parameters) override;
    void OnGetRewards(const GameEventRewardList& rewards, GameEvent* fromGameEvent) override;
    void SetEnableBannerAds(bool) override {}
    void ShowLoadingPanel(const std::string&) override {}
    void HideLoadingPanel() override {}
};

class DemoMissionPassHomeScreen : public engine::Component {
  public:
    engine::Ref<MissionPass::MissionPassBannerNode> missionPassBannerNode;
    int enterHomeCount = -1;
    engine::Ref<engine::Text> textLevel;

    void Awake() override;
    void Start() override;
    void OnEnterHome();
    void IncreaseLevel();
    void CheatProgress();
    void DeleteAccount();
    void CheckToShowMPBanner();
    void RefreshText();
    // Completed levels reported by `CheatProgress`.
    static constexpr int kCheatLevels = 30;
};

// The event popups' panel: a fade and scale in, a fade and scale out.
class DemoGameEventState : public engine::Component {
  public:
    engine::Ref<engine::Canvas> gameEventCanvas;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Awake() override;
    void ShowGameEventPopup(bool enable);
};

// One playing sound: destroys itself when done (twice the clip's length, not looping) or without a clip.
class DemoSfxCtrl : public engine::Component {
  public:
    std::shared_ptr<engine::AudioClip> sfx;
    float totalTime = 0, curTime = 0;
    bool isPause = false;
    engine::Ref<engine::AudioSource> AS;
    float volume = 1;
    bool loop = false;

    void Start() override;
    void Update() override;
    void PauseSfx();
    void ResumeSfx();
    void MuteSfx();
    void UnMuteSfx();
};

class DemoAudioSystem {
  public:
    static bool IsSoundEnable();
    static void SetSoundEnable(bool on);
    static bool IsMusicEnable();
    static void SetMusicEnable(bool on);

    static void Init();
    static bool IsInitialised();
    static void PlayOneShotEffect(const std::string& name);
    static engine::GameObject* playEffect(const std::string& name, float volume);
    static engine::GameObject* playEffectHasReturnObject(const std::string& name, float volume);
    static engine::GameObject* playEffectLoop(const std::string& name, float volume);
    static void PauseSound();
    static void ResumeSound();
    static void RemoveEffect(engine::GameObject* object);
    static void playMusic(const std::string& name, float volume);
    static void StopMusic(float duration);
    static void PauseMusic();
    static void ResumeMusic();
    // The current music object's clip name ("" when none) and the pending request's ("" when none).
    static std::string CurrentMusic();
    static std::string PendingMusic();
    static int PlayingEffects();

  private:
    static engine::GameObject* Spawn(const std::string& name, float volume, bool loop);
};

class DemoMusicManager {
  public:
    static void Init();
    static void playMusicAtHome();
    static void playMusicAtGame();
    static void RefreshCurrentMusic();
    static void SetMusic(std::vector<std::pair<std::string, float>> list);
    static void ResetMusic();
    static void PlayMusic(const std::string& name, float volume);
    static void StopMusic(float duration);
    static int LastPlayedMusicIndex();
};

class DemoVibrateManager {
  public:
    static void Haptic();
};

// The live events' sound and haptics slots bound to the demo's ports.
class DemoAudioAdapter : public GEAudio_Adapter, public IGameEventAudioManager {
  public:
    IGameEventAudioManager* InitDelegate() override { return this; }
    engine::GameObject* PlaySound(const std::string& soundName, float volume) override;
    engine::GameObject* PlaySoundLoop(const std::string& soundName, float volume) override;
    void RemoveEffect(engine::GameObject* removeObject) override;
    void PauseMusicInGame() override { DemoAudioSystem::PauseMusic(); }
    void ResumeMusicInGame() override { DemoAudioSystem::ResumeMusic(); }
};
class DemoVibrateAdapter : public GEVibrate_Adapter, public IGameEventVibrateManager {
  public:
    IGameEventVibrateManager* InitDelegate() override { return this; }
    void TriggerLightImpact() override { DemoVibrateManager::Haptic(); }
    void TriggerMediumImpact() override { DemoVibrateManager::Haptic(); }
    void TriggerHeavyImpact() override { DemoVibrateManager::Haptic(); }
};

// What the demo scene needs from start-up: the pass's and the live events' screens registered for the layouts.
struct PassDemoPort {
    std::function<void()> registerScreens;
    static PassDemoPort& Get();
};

// Builds the demo scene ("pass-demo").
void BuildPassDemoSample(SampleContext& ctx);

}  // namespace game::samples
