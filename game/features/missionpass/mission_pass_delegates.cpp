/*
 * Connects the pass's static entry points to the game. On `Awake` one component registers itself
 * as object pool, vibration, audio, reward types, no-internet panel and event manager, and on
 * destroy it withdraws from all of them. Calls about the event go on to `missionPassGameEvent`;
 * without one they do nothing or return false, 0, null or an empty string. The reward type table
 * is read on demand and kept. Named actions go out through `RaiseAction`, and the sound helper at
 * the end turns some of those names into effects.
 */
#include "game/features/missionpass/mission_pass_delegates.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_system.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_object_pool.h"
#include "game/liveevents/game_event_ports.h"

namespace MissionPass {

namespace {
// Not owned: the component sets it in `Awake` and clears it in `OnDestroy`.
MissionPassGameEventDelegates* g_delegates = nullptr;
}

MissionPassGameEventDelegates* MissionPassGameEventDelegates::Instance() { return g_delegates; }

// An action raised while no component is registered is dropped, not queued for later.
void MissionPassGameEventDelegates::RaiseAction(const std::string& name) {
    if (g_delegates) g_delegates->actionDelegate.Raise(name);
}

void MissionPassGameEventDelegates::Awake() {
    // The last component to wake takes over this pointer and every port below.
    g_delegates = this;
    // Each port takes a different interface of this same object, and the cast picks the one it
    // expects.
    MissionPassObjectPool::Init(static_cast<IObjectPool*>(this));
    MissionPassVibrateSystem::Init(static_cast<IVibrateSystem*>(this));
    MissionPassAudioSystem::Init(static_cast<IAudioSystem*>(this));
    MissionPassConfig::RewardListType = MissionPassEnums::RewardListType::Both;
    // Done before the port is registered, so that the first lookup through it finds the table
    // already read.
    InitRewardTypeManager();
    MissionPassRewardTypeManager::Init(static_cast<IRewardTypeManager*>(this));
    PanelNoInternetManager::Delegate(static_cast<IPanelNoInternet*>(this));
    MissionPassGameEventManager::Init(static_cast<IMissionPassGameEvent*>(this));
}

void MissionPassGameEventDelegates::OnDestroy() {
    // Only the registered component may withdraw. If A wakes, then B, and A is destroyed
    // afterwards, the pointer is B's and the ports must stay with B.
    if (g_delegates != this) return;
    g_delegates = nullptr;
    // The ports were given a plain pointer to this object, so each gets null before the object
    // goes away.
    MissionPassObjectPool::Init(nullptr);
    MissionPassVibrateSystem::Init(nullptr);
    MissionPassAudioSystem::Init(nullptr);
    MissionPassRewardTypeManager::Init(nullptr);
    PanelNoInternetManager::Delegate(nullptr);
    MissionPassGameEventManager::Init(nullptr);
}

void MissionPassGameEventDelegates::InitRewardTypeManager() {
    // A table once read is kept. After a failed read the pointer stays null, so the next lookup
    // tries the file again and logs the result again.
    if (_rewardTypeManager) return;
    // The event decides where its config files are; the fixed path serves when no event is set.
    const std::string path = missionPassGameEvent ? missionPassGameEvent->ConfigFilePath("RewardTypeListScriptable")
                                                  : "Configs/GameEvent/MissionPass/RewardTypeListScriptable";
    auto json = engine::Resources::LoadJson(path);
    engine::Log::Info(std::string("RewardTypeListScriptable: ") + (json ? "found" : "missing"));
    if (!json) return;
    auto raw = json->find("RewardTypeListRawData");
    // Two forms of the file are accepted. If "RewardTypeListRawData" is a string, that text is
    // parsed as the table; in any other case the whole document is turned back into text and used.
    _rewardTypeManager = std::make_unique<RewardTypeManager>(
        raw != json->end() && raw->is_string() ? raw->get<std::string>() : json->dump());
}

// Can still return null when the file is missing, which is why the lookups below test it.
RewardTypeManager* MissionPassGameEventDelegates::GetRewardTypeManager() {
    InitRewardTypeManager();
    return _rewardTypeManager.get();
}

void MissionPassGameEventDelegates::CheckAvailable() {
    if (missionPassGameEvent) missionPassGameEvent->CheckAvailable();
}
bool MissionPassGameEventDelegates::CheckAutoShow(int n) {
    return missionPassGameEvent && missionPassGameEvent->CheckAutoShow(n);
}
void MissionPassGameEventDelegates::RefreshData() {
    if (missionPassGameEvent) missionPassGameEvent->RefreshData();
}
bool MissionPassGameEventDelegates::Initialized() {
    return missionPassGameEvent && missionPassGameEvent->Initialized();
}
bool MissionPassGameEventDelegates::AnyClaimableGift(int index) {
    return missionPassGameEvent && missionPassGameEvent->AnyClaimableGift(index);
}
void MissionPassGameEventDelegates::IncreaseProgress(int n) {
    if (missionPassGameEvent) missionPassGameEvent->IncreaseProgress(n);
}
void MissionPassGameEventDelegates::UpdateUIButtonMissionPass() {
    if (missionPassGameEvent) missionPassGameEvent->UpdateUIButtonMissionPass();
}
void MissionPassGameEventDelegates::SetActiveButtonMissionPass(bool a) {
    if (missionPassGameEvent) missionPassGameEvent->SetActiveButtonMissionPass(a);
}
std::string MissionPassGameEventDelegates::GetVariantPrefabPath(const std::string& name) {
    return missionPassGameEvent ? missionPassGameEvent->VariantPrefabPath(name) : "";
}
std::string MissionPassGameEventDelegates::GetConfigFilePath(const std::string& name) {
    return missionPassGameEvent ? missionPassGameEvent->ConfigFilePath(name) : "";
}
// Gives the address of the event's own object, with no copy made here. Null means there is no
// event, so callers have to test it.
const MissionPassConfigData* MissionPassGameEventDelegates::GetConfigData() {
    return missionPassGameEvent ? &missionPassGameEvent->ConfigData() : nullptr;
}
// The count lives on the event: without one it reads as 0 and an increase is lost.
int MissionPassGameEventDelegates::GetOpenCount() { return missionPassGameEvent ? missionPassGameEvent->OpenCount : 0; }
void MissionPassGameEventDelegates::IncreaseOpenCount() {
    if (missionPassGameEvent) missionPassGameEvent->OpenCount += 1;
}

// An empty result here can mean that the table could not be read, so it does not prove that the
// name is unknown. The same goes for the three lookups that follow.
std::optional<std::string> MissionPassGameEventDelegates::GetRewardTypeString(const std::string& a) {
    if (auto* m = GetRewardTypeManager()) return m->GetRewardTypeString(a);
    return std::nullopt;
}
std::optional<RewardType> MissionPassGameEventDelegates::GetRewardType(const std::string& a) {
    if (auto* m = GetRewardTypeManager()) return m->GetRewardType(a);
    return std::nullopt;
}
std::optional<std::map<std::string, std::string>> MissionPassGameEventDelegates::GetRewardTypes() {
    if (auto* m = GetRewardTypeManager()) return m->GetRewardTypes();
    return std::nullopt;
}
std::optional<std::string> MissionPassGameEventDelegates::GetSign(const std::string& a) {
    if (auto* m = GetRewardTypeManager()) return m->GetSign(a);
    return std::nullopt;
}

engine::GameObject* MissionPassGameEventDelegates::Spawn(const std::string& prefab) {
    // The pool is looked up on each call and may not exist. `Spawn` then returns null, and
    // `Despawn` leaves the instance as it is.
    auto* pool = game::GameEventObjectPool::Instance();
    return pool ? pool->Spawn(prefab) : nullptr;
}
void MissionPassGameEventDelegates::Despawn(engine::GameObject* instance) {
    if (auto* pool = game::GameEventObjectPool::Instance()) pool->Despawn(instance);
}

void MissionPassGameEventDelegates::LightImpact() { game::GameEventVibrateManager::TriggerLightImpact(); }
void MissionPassGameEventDelegates::MediumImpact() { game::GameEventVibrateManager::TriggerMediumImpact(); }
void MissionPassGameEventDelegates::HeavyImpact() { game::GameEventVibrateManager::TriggerHeavyImpact(); }

void MissionPassGameEventDelegates::PlaySound(const std::string& sound, bool loop) {
    if (!missionPassGameEvent) return;
    // The sound system belongs to the event and may be absent as well, so both are tested and the
    // sound is skipped without either.
    if (auto* audio = missionPassGameEvent->AudioSystem()) audio->PlaySound(sound, loop);
}
void MissionPassGameEventDelegates::StopSound(const std::string& sound) {
    if (!missionPassGameEvent) return;
    if (auto* audio = missionPassGameEvent->AudioSystem()) audio->StopSound(sound);
}

void MissionPassGameEventDelegates::Show(const std::string& message, float showDuration) {
    game::GameEventExtensions::ShowLoadingPanel(missionPassGameEvent.get(), message, showDuration);
}
void MissionPassGameEventDelegates::Hide() { game::GameEventExtensions::HideLoadingPanel(missionPassGameEvent.get()); }

// Names are compared exactly, capitals included. A name not listed is logged and plays nothing, so
// an action renamed where it is raised goes silent without an error.
void MallPassPlaySoundHelper::OnAction(const std::string& actionName) {
    engine::Log::Info("---MPSound " + actionName);
    if (actionName == "FillProgressStart") {
        game::AudioSystem::PlaySFX("Swoosh Soft", 1);
    } else if (actionName == "FillProgressFull") {
        game::AudioSystem::PlaySFX("Success Ding", 1);
    } else if (actionName == "BonusBankClicked") {
        game::AudioSystem::PlaySFX("Puzzle Game Lock", 1);
    } else if (actionName == "HideLineYellow") {
        game::AudioSystem::PlaySFX("Soft swoosh", 1);
    } else if (actionName == "ShowLineYellow") {
        game::AudioSystem::PlaySFX("Soft swoosh", 1);
        // The pop comes 0.5 s after the swoosh, when a check point row's line arrives at its
        // default slide time. The delay is fixed here, so a row with another
        // `progressAnimationTimeDiff` no longer matches it. The callback captures nothing and does
        // not depend on the helper still being there.
        engine::Tweens::DelayedCall(0.5f, [] { game::AudioSystem::PlaySFX("015 Pop", 1); });
    }
}

}  // namespace MissionPass
