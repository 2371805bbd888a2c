/*
 * Links the game to its live events: remote list text comes in, is parsed and stored, and the
 * events are told to re-read their configuration. Signals, saved data and messages then go out
 * over a copy of the registry, so an event may register another during a call and the newcomer
 * joins from the next one. A small static state outside the component holds the instance, the host
 * and a fetch that came too early. The home reward chain is the one flow that spans several calls,
 * as it waits for an event to report back before it goes on.
 */
#include "game/liveevents/game_event_manager.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "game/liveevents/game_event_claim_all_reward.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_floating_reward.h"
#include "services/core/service_port.h"
#include "services/remote_config/remote_config.h"

namespace game {

namespace {

// Kept outside the component because the host and the pending fetch can be set while no manager
// exists.
struct ManagerState {
    engine::Ref<GameEventManager> instance;
    IGameEventManager* delegate = nullptr;
    engine::Ref<engine::Object> delegateOwner;
    bool waitingForFetchConfig = false;
};

// The state is built on first use, so it is ready even for calls made during static
// initialisation.
ManagerState& S() {
    static ManagerState state;
    return state;
}
// Assigning a fresh state drops the instance, the host and the pending fetch together.
engine::StaticReset s_reset{[] { S() = ManagerState{}; }};

}  // namespace

std::string GameEventRemoteValue(const std::string& key) {
    return services::ServicePort<services::IRemoteConfig>::Get().GetValue(key).StringValue();
}

// ---- level results ----

void GESResultData::AddToParameters(GameEventParameters* parameters, const GESResultData& data) {
    // An entry already stored under the key is replaced; null parameters are ignored.
    if (parameters) (*parameters)[Key] = data;
}

std::optional<GESResultData> GESResultData::GetFromParameters(const GameEventParameters* parameters) {
    if (!parameters) return std::nullopt;
    auto it = parameters->find(Key);
    if (it == parameters->end()) return std::nullopt;
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // a foreign entry under this key reads as no result. The caller gets a copy.
    if (const auto* data = std::any_cast<GESResultData>(&it->second)) return *data;
    return std::nullopt;
}

// ---- statics ----

GameEventManager* GameEventManager::I() { return S().instance.get(); }

IGameEventManager* GameEventManager::Delegate() {
    // A host that is a scene object reads as none once it is gone.
    if (S().delegate && dynamic_cast<engine::Object*>(S().delegate) && !S().delegateOwner) return nullptr;
    return S().delegate;
}

// The manager does not delete the host. When the host is also an engine object, the second field
// tracks it so that Delegate can tell when it is gone. Passing null clears both, because a
// dynamic_cast of null is null.
void GameEventManager::SetDelegate(IGameEventManager* delegate) {
    S().delegate = delegate;
    S().delegateOwner = dynamic_cast<engine::Object*>(delegate);
}

bool GameEventManager::IsFetchPending() { return S().waitingForFetchConfig; }

void GameEventManager::FetchConfig() {
    if (GameEventManager* m = I()) {
        m->HandleFetch();
        S().waitingForFetchConfig = false;
        return;
    }
    // Only a flag is kept, so several early fetches lead to one read in Awake, which takes the
    // remote value current at that time.
    S().waitingForFetchConfig = true;
}

// ---- lifecycle ----

void GameEventManager::Awake() {
    DropEmptyEntries();
    // The instance is set before the fetch is handled, so I() already answers while the events
    // take their configurations. A later manager replaces an earlier one here, which is why
    // OnDestroy compares before it clears.
    S().instance = this;
    if (S().waitingForFetchConfig) HandleFetch();
    InitAdapters(true);
    InitLocalRemoteConfig();
}

void GameEventManager::OnDestroy() {
    if (S().instance.get() == this) S().instance = nullptr;
}

// Each adapter field is both input and result: the adapter set in the scene is passed in and
// whatever comes back replaces it.
void GameEventManager::InitAdapters(bool isRunTime) {
    IAPAdapter = GameEventIAPManager::InitWithAdapter(IAPAdapter.get(), transform(), isRunTime);
    VibrateAdapter = GameEventVibrateManager::InitWithAdapter(VibrateAdapter.get(), transform(), isRunTime);
    AudioAdapter = GameEventAudioManager::InitWithAdapter(AudioAdapter.get(), transform(), isRunTime);
    SocialAdapter = GameEventSocialManager::InitWithAdapter(SocialAdapter.get(), transform(), isRunTime);
}

void GameEventManager::HandleFetch() {
    // Cleared whatever the outcome, so an empty or unreadable value is not tried again until the
    // next FetchConfig.
    S().waitingForFetchConfig = false;
    const std::string text = GetEventData(ParameterKey);
    if (text.empty()) {
        engine::Log::Info("GameEventManager: no live-event list under " + ParameterKey + ", the last one stays");
        return;
    }
    std::string why;
    auto config = GameEventConfig::Parse(text, &why);
    if (!config) {
        engine::Log::Error("GameEventManager: the live-event list under " + ParameterKey + " is unreadable (" + why +
                           "), the last one stays");
        return;
    }
    ApplyConfig(std::move(*config));
}

void GameEventManager::ApplyConfig(GameEventConfig config) {
    // Stored before the events are told, so that Config() already returns the new list while they
    // re-read it.
    _config = std::move(config);
    engine::Log::Info("GameEventManager.FetchConfig() " + std::to_string(_config->events.size()));
    ForEachEvent([](GameEvent* e) { e->FetchConfig(); });
    // A count of 0 is a real home entry; only -1 means none. If OnEnterHome(3) came before the
    // list, 3 was remembered, and this call now finds a list, passes 3 to the events and resets
    // the count to -1.
    if (_waitingForEnterHomeCall >= 0) OnEnterHome(_waitingForEnterHomeCall);
}

std::string GameEventManager::GetEventData(const std::string& key) const { return GameEventRemoteValue(key); }

// ---- signals ----

void GameEventManager::OnEnterHome(int enterHomeCount) {
    if (_config) {
        ForEachEvent([enterHomeCount](GameEvent* e) { e->EnterHome(enterHomeCount); });
        _waitingForEnterHomeCall = -1;
        return;
    }
    _waitingForEnterHomeCall = enterHomeCount;
    ForEachEvent([](GameEvent* e) { e->RefreshInHomeButton(); });
}

void GameEventManager::OnLevelFail() {
    GameEventManager* m = I();
    if (!m || !m->_config) return;
    m->ForEachEvent([](GameEvent* e) { e->LevelFail(); });
}

void GameEventManager::OnAddProgress(const std::string& progressType, int valueToAdd) {
    GameEventManager* m = I();
    if (!m || !m->_config) return;
    m->ForEachEvent([&](GameEvent* e) { e->OnAddProgress(progressType, valueToAdd); });
}

void GameEventManager::OnCompleteLevel(const GameEventParameters& parameters) {
    if (_config) ForEachEvent([&](GameEvent* e) { e->CompleteLevel(parameters); });
}

void GameEventManager::OnPlayGame() {
    if (_config) ForEachEvent([](GameEvent* e) { e->PlayGame(); });
}

void GameEventManager::OnSaveCurrentGame() {
    if (_config) ForEachEvent([](GameEvent* e) { e->SaveCurrentGame(); });
}

void GameEventManager::OnRestorePreviousGame() {
    if (_config) ForEachEvent([](GameEvent* e) { e->RestorePreviousGame(); });
}

// ---- registry ----

void GameEventManager::DropEmptyEntries() {
    std::erase_if(_gameEvents, [](const engine::Ref<GameEvent>& e) { return !e; });
}

void GameEventManager::AddEvent(GameEvent* gameEvent) {
    // Runs before the null test, so even a null event clears out empty entries. Duplicates are
    // found by object, so two different events with the same id can both be registered.
    DropEmptyEntries();
    if (!gameEvent) return;
    for (auto& e : _gameEvents)
        if (e.get() == gameEvent) return;
    _gameEvents.emplace_back(gameEvent);
}

// The first registered event with the id wins, whereas SendMessage reaches all events that share
// it.
GameEvent* GameEventManager::GetGameEvent(const GameEventInfo& gameEventName) const {
    for (const auto& e : _gameEvents)
        if (e && e->GameEventType().Id == gameEventName.Id) return e.get();
    return nullptr;
}

// The result follows the order of the identities asked for, not the registry. Null and
// unregistered ones are skipped, so it can be shorter than the input and positions need not match.
std::vector<GameEvent*> GameEventManager::GetGameEvents(const std::vector<const GameEventInfo*>& infos) const {
    std::vector<GameEvent*> out;
    for (const GameEventInfo* info : infos)
        if (info)
            if (GameEvent* e = GetGameEvent(*info)) out.push_back(e);
    return out;
}

// Matches any part of the folder path, case-sensitively. An empty name is found in every path, so
// it gives true as soon as one event is registered.
bool GameEventManager::ContainEvent(const std::string& packageName) const {
    for (const auto& e : _gameEvents)
        if (e && e->PrefabFolderPath.find(packageName) != std::string::npos) return true;
    return false;
}

// ---- saved data ----

std::vector<std::pair<std::string, std::string>> GameEventManager::GetAllGameEventData() {
    std::vector<std::pair<std::string, std::string>> out;
    ForEachEvent([&](GameEvent* e) {
        // Events without data are left out instead of being listed with an empty text.
        if (auto data = e->GetData()) out.emplace_back(e->GameEventType().Id, *data);
    });
    return out;
}

void GameEventManager::SetAllGameEventData(const std::map<std::string, std::optional<std::string>>& serverData) {
    ForEachEvent([&](GameEvent* e) {
        auto it = serverData.find(e->GameEventType().Id);
        // An id that is missing or has no value leaves that event's data as it is; nothing is
        // wiped here.
        if (it != serverData.end() && it->second) e->SetData(*it->second);
    });
}

void GameEventManager::DeteteAllGameEventData() {
    ForEachEvent([](GameEvent* e) { e->WipeData(); });
}

// ---- messages ----

void GameEventManager::SendMessage(const GameEventInfo* gameEventInfo, const std::string& function,
                                   const GameEventParameters& dictionary) {
    if (!gameEventInfo) return;
    ForEachEvent([&](GameEvent* e) {
        if (e->GameEventType().Id == gameEventInfo->Id) e->OnMessage(function, dictionary);
    });
}

void GameEventManager::SendMessage(GameEventFunction::WeeklyChallenge function, const GameEventParameters& dictionary) {
    SendMessage(&GameEventConstant::WEEKLY_CHALLENGE, EnumStringExtension::GetStringValue(function).value_or(""),
                dictionary);
}

void GameEventManager::SendMessage(GameEventFunction::ButterflyChallenge function,
                                   const GameEventParameters& dictionary) {
    SendMessage(&GameEventConstant::BUTTERFLY_CHALLENGE, EnumStringExtension::GetStringValue(function).value_or(""),
                dictionary);
}

// ---- home reward chain ----

void GameEventManager::CheckRewardsOnButtonAtHome(std::function<void()> onCompletedAction,
                                                  std::optional<std::vector<GameEvent*>> customList) {
    // An absent list means the whole registry, while a present but empty one means no events, and
    // the action then runs at once. Holding references instead of raw pointers lets the walk skip
    // entries that have become empty while it waited.
    std::vector<engine::Ref<GameEvent>> list;
    if (customList) {
        for (GameEvent* e : *customList) list.emplace_back(e);
    } else {
        list = _gameEvents;
    }
    WalkRewardsOnButtonAtHome(std::move(onCompletedAction), std::move(list));
}

void GameEventManager::WalkRewardsOnButtonAtHome(std::function<void()> onCompletedAction,
                                                 std::vector<engine::Ref<GameEvent>> list) {
    // The events are asked in order, and the first that answers true halts the walk until it
    // reports its end; the walk then restarts from the top. With A and B, where only B has a
    // reward, the answers are A no, B yes, then after B's report A no, B no, and the action runs.
    // An event must therefore answer false once its rewards are shown, or the chain never ends.
    _checkingRewardAnimationGameEvents = list;
    _waitingForHomeRewardsGameEvent = nullptr;
    for (auto& e : list) {
        if (!e) continue;
        if (e->CheckRewardsOnButtonAtHome()) {
            // The event and the action are stored only after the check has returned, so an event
            // must report its end later and not from inside that check.
            _waitingForHomeRewardsGameEvent = e;
            _onCompletedHomeRewardsAnimationAction = std::move(onCompletedAction);
            return;
        }
    }
    // Calling an empty std::function throws, so a missing action is tested for first.
    if (onCompletedAction) onCompletedAction();
}

void GameEventManager::CompletedShowRewardsOnButtonAtHome(GameEvent* gameEvent) {
    // The stored action doubles as the sign that a chain is waiting; without one the report is
    // ignored.
    if (!_onCompletedHomeRewardsAnimationAction) return;
    // The event being waited for is gone, so a report from any event ends the chain: the action
    // runs and the rest are not asked again.
    if (!_waitingForHomeRewardsGameEvent) {
        // The action is moved out and the member cleared before the call, because the action may
        // start a new chain that stores its own.
        auto action = std::move(_onCompletedHomeRewardsAnimationAction);
        _onCompletedHomeRewardsAnimationAction = nullptr;
        action();
        return;
    }
    // Reports from events whose turn it is not are ignored, so they cannot move the chain on
    // early.
    if (_waitingForHomeRewardsGameEvent.get() != gameEvent) return;
    auto action = std::move(_onCompletedHomeRewardsAnimationAction);
    _onCompletedHomeRewardsAnimationAction = nullptr;
    // The list is passed by value, so the walk can assign to the member again without touching the
    // copy it iterates.
    WalkRewardsOnButtonAtHome(std::move(action), _checkingRewardAnimationGameEvents);
}

bool GameEventManager::NeedToBackHome() {
    for (auto& e : _gameEvents) {
        if (!e) continue;
        // The guard is inside the loop so that an event that throws counts as a no and the
        // remaining events are still asked.
        try {
            if (e->NeedToBackHome()) return true;
        } catch (const std::exception& ex) {
            engine::Log::Error(std::string("NeedToBackHome crash: ") + ex.what());
        }
    }
    return false;
}

// ---- shared resources ----

GameEventElement* GameEventManager::GetGameEventElement() {
    // The element found first is kept while its reference holds, even if the preferred claim-all
    // screen appears later. When neither screen exists nothing is stored, and the next call
    // searches again.
    if (_gameEventElement) return _gameEventElement.get();
    if (auto* claim = GameEventClaimAllReward::Instance())
        _gameEventElement = claim;
    else if (auto* floating = GameEventFloatingReward::Instance())
        _gameEventElement = floating;
    return _gameEventElement.get();
}

GameEventAudioManager* GameEventManager::AudioSystem() {
    GameEventElement* element = GetGameEventElement();
    return element ? element->AudioSystem() : nullptr;
}

std::shared_ptr<GameEventGeneralConfig> GameEventManager::GeneralConfig() {
    // Only a successful load is remembered. While no element or file is available, each call tries
    // again and logs the error again, and callers must handle a null result.
    if (_generalConfig) return _generalConfig;
    GameEventElement* element = GetGameEventElement();
    if (element)
        _generalConfig =
            engine::Resources::Load<GameEventGeneralConfig>(element->ConfigFilePath("GameEventGeneralConfig"));
    if (!_generalConfig)
        engine::Log::Error(
            "File GameEventGeneralConfig not found. Please set up the Game Event to ensure that GameEventGeneralConfig "
            "is generated.");
    return _generalConfig;
}

const engine::RecordFields<LocalEventData>& LocalEventData::Fields() {
    static const engine::RecordFields<LocalEventData> f{engine::Field("Key", &LocalEventData::Key),
                                                        engine::Field("Value", &LocalEventData::Value)};
    return f;
}

const engine::RecordFields<LocalRemoteConfig>& LocalRemoteConfig::Fields() {
    static const engine::RecordFields<LocalRemoteConfig> f{
        engine::Field("IsUseLocal", &LocalRemoteConfig::IsUseLocal),
        engine::Field("GameEventConfig", &LocalRemoteConfig::GameEventConfig),
        engine::Field("LocalConfigList", &LocalRemoteConfig::LocalConfigList)};
    return f;
}

void LocalRemoteConfig::AddConfigToList(const std::string& key, const std::string& value) {
    // Appends without looking for the same key, so the list can hold duplicates.
    LocalConfigList.push_back({key, value});
}

void GameEventManager::InitLocalRemoteConfig() {
    if (_localRemoteConfig) return;
    GameEventElement* element = GetGameEventElement();
    // Awake can run before either screen exists, so the default folder stands in when there is no
    // element.
    const std::string path = element ? element->ConfigFilePath("LocalRemoteConfig")
                                     : std::string(GameEventElement::kDefaultConfigFolder) + "/LocalRemoteConfig";
    _localRemoteConfig = engine::Resources::Load<LocalRemoteConfig>(path);
    if (!_localRemoteConfig) engine::Log::Warning("GameEventManager: no local configuration at " + path);
}

// ---- list cache ----

std::string GameEventManager::GetCachedConfig() { return engine::Prefs::GetString(KeyCacheConfig, ""); }
// Writes whatever it is given, even an empty text. CacheConfig below is the filtered way in: it
// skips empty texts, which would erase the last list, and texts equal to the stored one.
void GameEventManager::SetCachedConfig(const std::string& text) { engine::Prefs::SetString(KeyCacheConfig, text); }
void GameEventManager::CacheConfig(const std::string& eventString) {
    if (!eventString.empty() && eventString != GetCachedConfig()) SetCachedConfig(eventString);
}

}  // namespace game
