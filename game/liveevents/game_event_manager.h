#pragma once
// `GameEventManager`: the one scene-wide component that knows the live events. It keeps the registry of events,
// reads the live-event list (remote key "GameEvent") after every remote fetch, relays the game's signals to every
// registered event in registry order, answers look-ups by identity, exchanges all events' saved data as one map,
// binds the four host ports when it is created and holds the game's `IGameEventManager` (`Delegate`).
//
// Contract:
// - Until a list has been read, every signal but a home entry is dropped; a home entry refreshes the events' home
//   buttons and is remembered (the latest count wins), and replayed once the first list arrives.
// - An empty or unreadable list value leaves the list in use, the events and a waiting home entry as they were.
// - A fetch that arrives before the manager exists is handled when it is created, before its ports are bound.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/io/json_record.h"
#include "game/liveevents/game_event.h"

namespace game {

class IGameEventManager;

// Level kinds of a result put in the parameters of `OnCompleteLevel`.
enum class LevelType { Easy = 0, Normal = 1, Hard = 2, SuperHard = 3 };

struct GESResultData {
    static constexpr const char* Key = "GESResultData";
    LevelType levelType = LevelType::Easy;
    int MultiplyCount = 0;
    static void AddToParameters(GameEventParameters* parameters, const GESResultData& data);
    static std::optional<GESResultData> GetFromParameters(const GameEventParameters* parameters);
};

// "LocalRemoteConfig" of the configuration folder: a built-in stand-in for the remote live-event list that tools and
// testers may fill. The fetch never reads it.
struct LocalEventData {
    std::string Key;
    std::string Value;
    static const engine::RecordFields<LocalEventData>& Fields();
};
struct LocalRemoteConfig {
    bool IsUseLocal = false;
    std::string GameEventConfig;
    std::vector<LocalEventData> LocalConfigList;
    void AddConfigToList(const std::string& key, const std::string& value);
    static const engine::RecordFields<LocalRemoteConfig>& Fields();
};

class GameEventManager : public engine::Component {
  public:
    static constexpr const char* KeyCacheConfig = "GameEventConfigCache";

    // The instance; none before the first is created.
    static GameEventManager* I();
    static GameEventManager* instance() { return I(); }
    // The game's host implementation (set by its delegate component); none until then.
    static IGameEventManager* Delegate();
    static void SetDelegate(IGameEventManager* delegate);
    // Handles the list now, or when the manager is created.
    static void FetchConfig();
    static bool IsFetchPending();

    // ---- set in the scene ----
    std::string ParameterKey = "GameEvent";
    engine::Ref<GEVibrate_Adapter> VibrateAdapter;
    engine::Ref<GEAudio_Adapter> AudioAdapter;
    engine::Ref<GEIAP_Adapter> IAPAdapter;
    engine::Ref<GESocial_Adapter> SocialAdapter;

    // ---- signals ----
    void OnEnterHome(int enterHomeCount);
    // The level screens call these two without holding the manager: nothing happens while none exists.
    static void OnLevelFail();
    static void OnAddProgress(const std::string& progressType, int valueToAdd);
    void OnCompleteLevel(const GameEventParameters& parameters);
    void OnPlayGame();
    void OnSaveCurrentGame();
    void OnRestorePreviousGame();

    // ---- configuration ----
    std::string GetEventData(const std::string& key) const;
    // Takes a read list: every event re-reads its configurations, then a waiting home entry is replayed.
    void ApplyConfig(GameEventConfig config);
    const std::optional<GameEventConfig>& Config() const { return _config; }
    // The remembered home-entry count; -1 when none waits.
    int waitingForEnterHomeCall() const { return _waitingForEnterHomeCall; }

    // ---- registry ----
    const std::vector<engine::Ref<GameEvent>>& GameEvents() const { return _gameEvents; }
    // Drops empty entries, then appends the event unless it is registered.
    void AddEvent(GameEvent* gameEvent);
    GameEvent* GetGameEvent(const GameEventInfo& gameEventName) const;
    std::vector<GameEvent*> GetGameEvents(const std::vector<const GameEventInfo*>& infos) const;
    bool ContainEvent(const std::string& packageName) const;

    // ---- saved data of all events ----
    std::vector<std::pair<std::string, std::string>> GetAllGameEventData();
    void SetAllGameEventData(const std::map<std::string, std::optional<std::string>>& serverData);
    void DeteteAllGameEventData();

    // ---- messages by name ----
    void SendMessage(const GameEventInfo* gameEventInfo, const std::string& function,
                     const GameEventParameters& dictionary);
    void SendMessage(GameEventFunction::WeeklyChallenge function, const GameEventParameters& dictionary);
    void SendMessage(GameEventFunction::ButterflyChallenge function, const GameEventParameters& dictionary);

    // ---- home reward chain ----
    void CheckRewardsOnButtonAtHome(std::function<void()> onCompletedAction,
                                    std::optional<std::vector<GameEvent*>> customList = std::nullopt);
    void CompletedShowRewardsOnButtonAtHome(GameEvent* gameEvent);
    bool NeedToBackHome();

    // ---- shared resources ----
    // The element whose folders the manager uses: the claim-all screen, else the flying-reward screen.
    GameEventElement* GetGameEventElement();
    GameEventAudioManager* AudioSystem();
    // "GameEventGeneralConfig" of that element; none (and logged) when missing.
    std::shared_ptr<GameEventGeneralConfig> GeneralConfig();
    // Loads "LocalRemoteConfig" of that element's configuration folder when none is held.
    void InitLocalRemoteConfig();
    // The held local configuration asks to be used.
    bool IsUseLocalRemoteConfig() const { return _localRemoteConfig && _localRemoteConfig->IsUseLocal; }
    LocalRemoteConfig* GetLocalRemoteConfig() const { return _localRemoteConfig.get(); }

    // ---- the list text cache (preference store) ----
    static std::string GetCachedConfig();
    static void SetCachedConfig(const std::string& text);
    static void CacheConfig(const std::string& eventString);

    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleFetch();
    void InitAdapters(bool isRunTime);
    void DropEmptyEntries();
    void WalkRewardsOnButtonAtHome(std::function<void()> onCompletedAction, std::vector<engine::Ref<GameEvent>> list);
    template <typename F>
    void ForEachEvent(F f) {
        auto events = _gameEvents;
        for (auto& e : events)
            if (e) f(e.get());
    }

    std::vector<engine::Ref<GameEvent>> _gameEvents;
    std::optional<GameEventConfig> _config;
    int _waitingForEnterHomeCall = -1;
    engine::Ref<GameEventElement> _gameEventElement;
    std::shared_ptr<GameEventGeneralConfig> _generalConfig;
    std::shared_ptr<LocalRemoteConfig> _localRemoteConfig;
    std::function<void()> _onCompletedHomeRewardsAnimationAction;
    engine::Ref<GameEvent> _waitingForHomeRewardsGameEvent;
    std::vector<engine::Ref<GameEvent>> _checkingRewardAnimationGameEvents;
};

}  // namespace game
