#pragma once
// The pass's popup-side adapter, part of the pass popup's own template: while that popup lives it answers the
// analytics port (each pass event handed to the live-event host, which writes the game's analytics), the reward
// display port (the framework's fly-in and claim-all screen) and the main popup port (every call forwarded to the
// popup). The framework makes a popup per opening, so each opening registers again; once the popup is gone the
// three facades fall back to doing nothing.
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/liveevents/game_event.h"

namespace game {
class LayoutContext;
}

namespace MissionPass {

class MissionPassEventPopup;

class MissionPassDelegates : public engine::Component,
                             public IAnalyticService,
                             public IFloatingRewardAndClaimAllReward,
                             public IMissionPassGameEventPopup {
  public:
    // The popup this adapter belongs to; the popup on the same object when unset.
    engine::Ref<MissionPassEventPopup> missionPassEventPopup;

    void Awake() override;
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

    // IAnalyticService: one event each through the host ("Finish_Mission_Pass", "Claim_Mission_Pass" with
    // "index", "Open_DeepLink_MP", "ClaimReward" with "type" and "checkpoint", "OpenMainUI", "OpenActivationUI",
    // "UnlockBonusBank", "ClaimBonusBank", "FullBonusBank"); nothing before the popup has its event.
    void TrackEventFinishMissionPass() override;
    void TrackEventCompleteCheckPoint(int checkPointIndex) override;
    void TrackOpenDeepLink() override;
    void TrackClaimReward(const std::string& rewardType, int checkPointIndex) override;
    void TrackOpenMainUI() override;
    void TrackOpenActivationUI() override;
    void TrackUnlockBonusBank() override;
    void TrackClaimBonusBank() override;
    void TrackFullBonusBank() override;

    // IFloatingRewardAndClaimAllReward. The fly-in only shows: the pass grants through the reward ledger, keyed by
    // what the rewards pay for, before it asks for the flight.
    void PlayAnimationClaim(const std::vector<DynamicReward::RewardData>& rewards, engine::Vector3 position,
                            bool hasOverlay, int bonus, bool useLocalPosition) override;
    void ShowClaimAllReward(const std::vector<DynamicReward::RewardData>& rewards) override;

    // IMissionPassGameEventPopup, forwarded to the popup.
    void Init() override;
    void OnEnter() override;
    void OnExit() override;
    void ShowPopupMain() { OnEnter(); }
    void HideMainPopup() { OnExit(); }
    void OpenInfo() override;
    void UpdateUIButtonActive() override;
    void UpdateUICheckPoints(bool hasAnimation) override;
    void OpenShop() override;
    void OnCloseShop() override;
    void UpdateUIBonusBank(bool isCompleteAllCheckPoint) override;
    void SetAsLastSiblingBonusBank() override;
    engine::Transform* GetTransformBonusBank() override;
    bool ClaimBonusBankReady() override;
    void PlayAnimationBonusBank() override;
    void StopAnimationBonusBank() override;
    void InitDataProgressView() override;
    void PlayAnimationIncrease(int startIndex, int currentCheckPointIndex, bool skipAnimationProgress,
                               std::function<void()> action) override;
    void CenterOnItem(engine::Transform* transformCenter, float duration, float delay) override;
    void ShowPopupNotEnoughLevel() override;
    void Dismiss() override;
    void SetEnableBannerAds(bool enable) override;

  private:
    MissionPassEventPopup* Popup();
    void Track(const char* eventName, game::GameEventParameters parameters = {});
};

}  // namespace MissionPass
