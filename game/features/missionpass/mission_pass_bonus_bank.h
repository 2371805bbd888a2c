/*
 * Declares the component that shows the bank as a benefit panel or as a claim panel with a
 * progress bar; ReadLayout fills its references, UpdateUI picks the panel and OnClaimClicked pays
 * out.
 */
#pragma once
// The bonus bank at the end of the pass popup's ladder.
#include "game/features/missionpass/mission_pass_component_fwd.h"

namespace MissionPass {

class MissionPassBonusBank : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panelBenefit;
    engine::Ref<engine::GameObject> panelClaim;
    engine::Ref<engine::Text> textBenefit;
    engine::Ref<engine::Text> textMission;
    engine::Ref<engine::Text> textProgress;
    engine::Ref<engine::Image> imageProgress;
    engine::Ref<engine::Button> buttonClaim;
    engine::Ref<engine::GameObject> imageLock;
    // The button on the component's own object, not a named part.
    engine::Ref<engine::Button> buttonBank;

    void Awake() override;
    void UpdateUI(bool isCompleteAllCheckPoints);
    void UpdateProgress();
    bool ClaimBonusBankReady() const;
    void OnClaimClicked();
    void OnBonusBankClicked();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace MissionPass
