/*
 * Hands the pass's static calls to whichever port is installed, testing the pointer on each call
 * so that a port can come and go at run time. Calls without an answer go through one macro, while
 * those with an answer spell out their own fallback. Nothing is queued: a call made while no port
 * is installed is lost and is not repeated when one arrives. Three calls write to the log before
 * the port test, so the log shows the attempt even when nothing answers.
 */
#include "game/features/missionpass/mission_pass_facades.h"

#include "engine/core/log.h"

namespace MissionPass {

// The do/while (0) makes the expansion a single statement that takes its semicolon, so it stays
// correct under an if or else. The call may hold commas because they sit inside its own
// parentheses. The port expression is evaluated twice and the call's result is dropped, so methods
// that answer a value test the port themselves.
#define MP_FORWARD(port, call) \
    do {                       \
        if (port) port->call;  \
    } while (0)

void AnalyticServiceManager::TrackEventFinishMissionPass() { MP_FORWARD(_delegate, TrackEventFinishMissionPass()); }
void AnalyticServiceManager::TrackEventCompleteCheckPoint(int i) {
    MP_FORWARD(_delegate, TrackEventCompleteCheckPoint(i));
}
void AnalyticServiceManager::TrackOpenDeepLink() { MP_FORWARD(_delegate, TrackOpenDeepLink()); }
void AnalyticServiceManager::TrackClaimReward(const std::string& rewardType, int i) {
    MP_FORWARD(_delegate, TrackClaimReward(rewardType, i));
}
void AnalyticServiceManager::TrackOpenMainUI() { MP_FORWARD(_delegate, TrackOpenMainUI()); }
void AnalyticServiceManager::TrackOpenActivationUI() { MP_FORWARD(_delegate, TrackOpenActivationUI()); }
void AnalyticServiceManager::TrackUnlockBonusBank() { MP_FORWARD(_delegate, TrackUnlockBonusBank()); }
void AnalyticServiceManager::TrackClaimBonusBank() { MP_FORWARD(_delegate, TrackClaimBonusBank()); }
void AnalyticServiceManager::TrackFullBonusBank() { MP_FORWARD(_delegate, TrackFullBonusBank()); }

void FloatingRewardAndClaimAllRewardManager::PlayAnimationClaim(const std::vector<DynamicReward::RewardData>& rewards,
                                                                engine::Vector3 position, bool hasOverlay, int bonus,
                                                                bool useLocalPosition) {
    engine::Log::Warning("PlayAnimationClaim");
    MP_FORWARD(_delegate, PlayAnimationClaim(rewards, position, hasOverlay, bonus, useLocalPosition));
}

// This overload starts the popup already installed; the one that takes a pointer only stores it
// and has to come first.
void MissionPassPopupMainManager::Init() { MP_FORWARD(_popupMain, Init()); }
void MissionPassPopupMainManager::ShowMainPopup() { MP_FORWARD(_popupMain, OnEnter()); }
void MissionPassPopupMainManager::HideMainPopup() { MP_FORWARD(_popupMain, OnExit()); }
void MissionPassPopupMainManager::OpenShop() { MP_FORWARD(_popupMain, OpenShop()); }
void MissionPassPopupMainManager::OnCloseShop() { MP_FORWARD(_popupMain, OnCloseShop()); }
void MissionPassPopupMainManager::OpenInfo() { MP_FORWARD(_popupMain, OpenInfo()); }
void MissionPassPopupMainManager::UpdateUIButtonActive() { MP_FORWARD(_popupMain, UpdateUIButtonActive()); }
void MissionPassPopupMainManager::UpdateUICheckPoints(bool a) { MP_FORWARD(_popupMain, UpdateUICheckPoints(a)); }
void MissionPassPopupMainManager::UpdateUIBonusBank(bool c) { MP_FORWARD(_popupMain, UpdateUIBonusBank(c)); }
void MissionPassPopupMainManager::PlayAnimationBonusBank() { MP_FORWARD(_popupMain, PlayAnimationBonusBank()); }
void MissionPassPopupMainManager::SetAsLastSiblingBonusBank() { MP_FORWARD(_popupMain, SetAsLastSiblingBonusBank()); }
void MissionPassPopupMainManager::StopAnimationBonusBank() { MP_FORWARD(_popupMain, StopAnimationBonusBank()); }
// Null can mean no popup or a popup without such a transform, so a caller has to test the result
// before placing anything by it.
engine::Transform* MissionPassPopupMainManager::GetTransformBonusBank() {
    return _popupMain ? _popupMain->GetTransformBonusBank() : nullptr;
}
void MissionPassPopupMainManager::InitDataProgressView() { MP_FORWARD(_popupMain, InitDataProgressView()); }
void MissionPassPopupMainManager::PlayAnimationIncrease(int startIndex, int current, bool skip,
                                                        std::function<void()> action) {
    // The move happens only behind the macro's port test. Without a popup the action is dropped
    // unrun, so a caller must not hang a step on it that has to happen in any case.
    MP_FORWARD(_popupMain, PlayAnimationIncrease(startIndex, current, skip, std::move(action)));
}
void MissionPassPopupMainManager::CenterOnItem(engine::Transform* t, float duration, float delay) {
    MP_FORWARD(_popupMain, CenterOnItem(t, duration, delay));
}
void MissionPassPopupMainManager::ShowPopupNotEnoughLevel() {
    // The parentheses around the conditional are needed, since + binds tighter than the question
    // mark.
    engine::Log::Info(std::string("ShowPopupNotEnoughLevel: ") + (_popupMain ? "port installed" : "no port"));
    MP_FORWARD(_popupMain, ShowPopupNotEnoughLevel());
}
void MissionPassPopupMainManager::Dismiss() { MP_FORWARD(_popupMain, Dismiss()); }
void MissionPassPopupMainManager::SetEnableBannerAds(bool e) { MP_FORWARD(_popupMain, SetEnableBannerAds(e)); }

void MissionPassGameEventManager::CheckAvailable() { MP_FORWARD(_missionPassGameEvent, CheckAvailable()); }
// The && stops at a missing port, which thus reads as nothing to show.
bool MissionPassGameEventManager::CheckAutoShow(int n) {
    return _missionPassGameEvent && _missionPassGameEvent->CheckAutoShow(n);
}
void MissionPassGameEventManager::RefreshData() { MP_FORWARD(_missionPassGameEvent, RefreshData()); }
// False covers both a missing port and one that is not ready, so callers need a single test.
bool MissionPassGameEventManager::Initialized() {
    return _missionPassGameEvent && _missionPassGameEvent->Initialized();
}
bool MissionPassGameEventManager::AnyClaimableGift(int index) {
    return _missionPassGameEvent && _missionPassGameEvent->AnyClaimableGift(index);
}
void MissionPassGameEventManager::IncreaseProgress(int n) { MP_FORWARD(_missionPassGameEvent, IncreaseProgress(n)); }
void MissionPassGameEventManager::UpdateUIButtonMissionPass() {
    MP_FORWARD(_missionPassGameEvent, UpdateUIButtonMissionPass());
}
void MissionPassGameEventManager::SetActiveButtonMissionPass(bool a) {
    MP_FORWARD(_missionPassGameEvent, SetActiveButtonMissionPass(a));
}
std::optional<std::string> MissionPassGameEventManager::GetVariantPrefabPath(const std::string& name) {
    // The port returns a plain string, so none here means only that no port is installed; an empty
    // path would still arrive as a value.
    if (!_missionPassGameEvent) return std::nullopt;
    return _missionPassGameEvent->GetVariantPrefabPath(name);
}
std::optional<std::string> MissionPassGameEventManager::GetConfigFilePath(const std::string& name) {
    if (!_missionPassGameEvent) return std::nullopt;
    return _missionPassGameEvent->GetConfigFilePath(name);
}
const MissionPassConfigData* MissionPassGameEventManager::GetConfigData() {
    return _missionPassGameEvent ? _missionPassGameEvent->GetConfigData() : nullptr;
}
int MissionPassGameEventManager::GetOpenCount() {
    return _missionPassGameEvent ? _missionPassGameEvent->GetOpenCount() : 0;
}
void MissionPassGameEventManager::IncreaseOpenCount() { MP_FORWARD(_missionPassGameEvent, IncreaseOpenCount()); }

std::optional<std::string> MissionPassRewardTypeManager::GetRewardTypeString(const std::string& a) {
    // The port's own answer is already optional here, so none can come from a missing port or from
    // the port itself.
    if (!_delegate) return std::nullopt;
    return _delegate->GetRewardTypeString(a);
}
std::optional<RewardType> MissionPassRewardTypeManager::GetRewardType(const std::string& a) {
    if (!_delegate) return std::nullopt;
    return _delegate->GetRewardType(a);
}
std::optional<std::string> MissionPassRewardTypeManager::GetSign(const std::string& a) {
    if (!_delegate) return std::nullopt;
    return _delegate->GetSign(a);
}
std::optional<std::map<std::string, std::string>> MissionPassRewardTypeManager::GetRewardTypes() {
    if (!_delegate) return std::nullopt;
    return _delegate->GetRewardTypes();
}

void MissionPassAudioSystem::PlaySound(const std::string& s, bool loop) {
    MP_FORWARD(_audioSystemDelegate, PlaySound(s, loop));
}
void MissionPassAudioSystem::StopSound(const std::string& s) { MP_FORWARD(_audioSystemDelegate, StopSound(s)); }

// Take and Return reach the pool as Spawn and Despawn; a null result has to be expected.
engine::GameObject* MissionPassObjectPool::Take(const std::string& prefab) {
    return _objectPoolDelegate ? _objectPoolDelegate->Spawn(prefab) : nullptr;
}
// Without a pool the instance is left as it is, neither hidden nor destroyed, and stays with the
// caller.
void MissionPassObjectPool::Return(engine::GameObject* instance) { MP_FORWARD(_objectPoolDelegate, Despawn(instance)); }

void MissionPassVibrateSystem::LightImpact() { MP_FORWARD(_vibrateSystemDelegate, LightImpact()); }
void MissionPassVibrateSystem::MediumImpact() { MP_FORWARD(_vibrateSystemDelegate, MediumImpact()); }
void MissionPassVibrateSystem::HeavyImpact() { MP_FORWARD(_vibrateSystemDelegate, HeavyImpact()); }

void PanelNoInternetManager::Show() {
    engine::Log::Warning("Show No Internet");
    MP_FORWARD(_delegate, Show("NO INTERNET", 1.5f));
}

#undef MP_FORWARD

}  // namespace MissionPass
