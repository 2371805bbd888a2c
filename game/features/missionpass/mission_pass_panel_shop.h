#pragma once
// The pass's premium shop panel.
#include "game/features/missionpass/mission_pass_component_fwd.h"

namespace MissionPass {

class MissionPassPanelShop : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::RectTransform> panelMain;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> buttonBuy;
    engine::Ref<engine::Text> textPrice;
    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::RectTransform> parentLayoutGroup;
    int maximumItemPerRow = 4;
    float fadeOutDuration = 0.1f;
    // Runs once when the panel closes.
    std::function<void()> onClosePopup;

    void Awake() override;
    bool IsOpen() const;
    void OnEnter();
    void OnExit();
    void CreateListReward(const std::vector<RewardData>& totals);
    // The store's price and the season's premium totals.
    void Fill();
    // The buy button asks the store only (`inContinue`: the click is counted for the continue screen); `onOutcome`
    // hears whether the pass was granted.
    void BindBuy(bool inContinue, std::function<void(bool granted)> onOutcome);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    std::vector<engine::Ref<engine::GameObject>> _items;
};

}  // namespace MissionPass
