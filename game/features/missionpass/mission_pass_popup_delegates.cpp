/*
 * Connects the pass's three static facades to one live popup. On Awake the adapter registers
 * itself with each manager under the matching interface; a call through a port then fetches the
 * popup and is passed on, or falls away if there is none. Analytics calls go through Track, which
 * also needs the popup's game event, while the reward displays go to the live-event extensions
 * along with that event. OnDestroy withdraws the registrations that still point here.
 */
#include "game/features/missionpass/mission_pass_popup_delegates.h"

#include "engine/core/game_object.h"
#include "game/features/missionpass/mission_pass_delegates.h"
#include "game/features/missionpass/mission_pass_event_popup.h"
#include "game/liveevents/game_event_extensions.h"

namespace MissionPass {

// The popup reference is settled before registering, so the first call through a port can already
// find its target. A reference that was set beforehand is kept. The casts pick the interface each
// manager stores, which matters because the bases of this class sit at different addresses.
void MissionPassDelegates::Awake() {
    if (!missionPassEventPopup) missionPassEventPopup = gameObject()->GetComponent<MissionPassEventPopup>();
    AnalyticServiceManager::Init(static_cast<IAnalyticService*>(this));
    FloatingRewardAndClaimAllRewardManager::Delegate(static_cast<IFloatingRewardAndClaimAllReward*>(this));
    MissionPassPopupMainManager::Init(static_cast<IMissionPassGameEventPopup*>(this));
}

// Each port is checked on its own. Say popup A is open, B opens and registers, and then A is
// destroyed: the managers hold B, the comparisons with A fail, and B keeps answering. Clearing
// without the checks would cut B off.
void MissionPassDelegates::OnDestroy() {
    // A later popup may have registered already; only this adapter's own ports are cleared.
    if (AnalyticServiceManager::_delegate == static_cast<IAnalyticService*>(this))
        AnalyticServiceManager::Init(nullptr);
    if (FloatingRewardAndClaimAllRewardManager::_delegate == static_cast<IFloatingRewardAndClaimAllReward*>(this))
        FloatingRewardAndClaimAllRewardManager::Delegate(nullptr);
    if (MissionPassPopupMainManager::_popupMain == static_cast<IMissionPassGameEventPopup*>(this))
        MissionPassPopupMainManager::Init(nullptr);
}

void MissionPassDelegates::ReadLayout(engine::GameObject* go, const nlohmann::json&, game::LayoutContext&) {
    go->AddComponent<MissionPassDelegates>();
}

// Read afresh by each forwarding method, so callers get null and skip their work when no popup is
// set.
MissionPassEventPopup* MissionPassDelegates::Popup() { return missionPassEventPopup.get(); }

// ---- analytics ----

void MissionPassDelegates::Track(const char* eventName, game::GameEventParameters parameters) {
    // The popup is tested first because the event is read through it. An event tracked too early
    // is lost, not queued.
    MissionPassEventPopup* popup = Popup();
    if (!popup || !popup->gameEvent) return;
    game::GameEventExtensions::TrackEvent(popup->gameEvent.get(), eventName, parameters);
}

void MissionPassDelegates::TrackEventFinishMissionPass() {
    // The two steps are independent: the action is raised even when Track drops the event for want
    // of a popup or game event.
    Track("Finish_Mission_Pass");
    MissionPassGameEventDelegates::RaiseAction("Finish_Mission_Pass");
}
void MissionPassDelegates::TrackEventCompleteCheckPoint(int checkPointIndex) {
    // The index is handed over as text, so checkpoint 3 becomes "3", while TrackClaimReward passes
    // its index as an integer under another key.
    Track("Claim_Mission_Pass", {{"index", std::to_string(checkPointIndex)}});
}
void MissionPassDelegates::TrackOpenDeepLink() { Track("Open_DeepLink_MP"); }
void MissionPassDelegates::TrackClaimReward(const std::string& rewardType, int checkPointIndex) {
    Track("ClaimReward", {{"type", rewardType}, {"checkpoint", checkPointIndex}});
}
void MissionPassDelegates::TrackOpenMainUI() { Track("OpenMainUI"); }
void MissionPassDelegates::TrackOpenActivationUI() { Track("OpenActivationUI"); }
void MissionPassDelegates::TrackUnlockBonusBank() { Track("UnlockBonusBank"); }
void MissionPassDelegates::TrackClaimBonusBank() { Track("ClaimBonusBank"); }
void MissionPassDelegates::TrackFullBonusBank() { Track("FullBonusBank"); }

// ---- reward display ----

void MissionPassDelegates::PlayAnimationClaim(const std::vector<DynamicReward::RewardData>& rewards,
                                              engine::Vector3 position, bool hasOverlay, int bonus,
                                              bool useLocalPosition) {
    MissionPassEventPopup* popup = Popup();
    if (!popup) return;
    game::GameEventExtensions::PlayAnimationClaim(popup->gameEvent.get(), rewards, position, hasOverlay, bonus,
                                                  useLocalPosition, false);
}

void MissionPassDelegates::ShowClaimAllReward(const std::vector<DynamicReward::RewardData>& rewards) {
    if (MissionPassEventPopup* popup = Popup())
        game::GameEventExtensions::ShowClaimAllReward(popup->gameEvent.get(), rewards);
}

// ---- main popup ----

void MissionPassDelegates::Init() {
    // This is the popup port's Init, unrelated to the static Init of the managers, which only
    // registers a delegate.
    if (auto* p = Popup()) p->Init();
}
// ShowPopupMain ends up here too, just as HideMainPopup ends up in OnExit.
void MissionPassDelegates::OnEnter() {
    if (auto* p = Popup()) p->OnEnter();
}
void MissionPassDelegates::OnExit() {
    if (auto* p = Popup()) p->OnExit();
}
void MissionPassDelegates::OpenInfo() {
    if (auto* p = Popup()) p->OpenInfo();
}
void MissionPassDelegates::UpdateUIButtonActive() {
    if (auto* p = Popup()) p->UpdateUIButtonActive();
}
void MissionPassDelegates::UpdateUICheckPoints(bool hasAnimation) {
    if (auto* p = Popup()) p->UpdateUICheckPoints(hasAnimation);
}
void MissionPassDelegates::OpenShop() {
    if (auto* p = Popup()) p->OpenShop();
}
void MissionPassDelegates::OnCloseShop() {
    if (auto* p = Popup()) p->OnCloseShop();
}
// `all` is the flag the header calls isCompleteAllCheckPoint; it is passed on unchanged.
void MissionPassDelegates::UpdateUIBonusBank(bool all) {
    if (auto* p = Popup()) p->UpdateUIBonusBank(all);
}
void MissionPassDelegates::SetAsLastSiblingBonusBank() {
    if (auto* p = Popup()) p->SetAsLastSiblingBonusBank();
}
engine::Transform* MissionPassDelegates::GetTransformBonusBank() {
    auto* p = Popup();
    // Callers must be ready for null, which is the answer when there is no popup.
    return p ? p->GetTransformBonusBank() : nullptr;
}
bool MissionPassDelegates::ClaimBonusBankReady() {
    auto* p = Popup();
    // Without a popup the answer is false, the same as for a bank that isn't ready, so the caller
    // can't tell the two apart.
    return p && p->ClaimBonusBankReady();
}
void MissionPassDelegates::PlayAnimationBonusBank() {
    if (auto* p = Popup()) p->PlayAnimationBonusBank();
}
void MissionPassDelegates::StopAnimationBonusBank() {
    if (auto* p = Popup()) p->StopAnimationBonusBank();
}
void MissionPassDelegates::InitDataProgressView() {
    if (auto* p = Popup()) p->InitDataProgressView();
}
void MissionPassDelegates::PlayAnimationIncrease(int startIndex, int currentCheckPointIndex, bool skipAnimationProgress,
                                                 std::function<void()> action) {
    // The action is moved into the popup's call and must not be used here afterwards. Without a
    // popup it is discarded without being run, so a caller can't count on it for steps that have
    // to happen.
    if (auto* p = Popup())
        p->PlayAnimationIncrease(startIndex, currentCheckPointIndex, skipAnimationProgress, std::move(action));
}
// Takes a plain Transform, whereas the main panel's method of the same name takes a RectTransform;
// the pointer goes to the event popup as it is.
void MissionPassDelegates::CenterOnItem(engine::Transform* target, float duration, float delay) {
    if (auto* p = Popup()) p->CenterOnItem(target, duration, delay);
}
void MissionPassDelegates::ShowPopupNotEnoughLevel() {
    if (auto* p = Popup()) p->ShowPopupNotEnoughLevel();
}
void MissionPassDelegates::Dismiss() {
    if (auto* p = Popup()) p->Dismiss();
}
void MissionPassDelegates::SetEnableBannerAds(bool enable) {
    if (auto* p = Popup()) p->SetEnableBannerAds(enable);
}

}  // namespace MissionPass
