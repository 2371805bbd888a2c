#pragma once
// The pass's live-event popup: opened from the home button, the deep link and the auto-show. Each opening counts
// for the season, pays what an ended season still owes, or moves the pending level counts into the check points
// and shows where the ladder stands.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/liveevents/game_event_popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace MissionPass {

class MissionPassEventPopup : public game::GameEventPopup {
  public:
    static inline bool IsOpening = false;
    static inline bool OpenTutorial = false;
    static inline bool InitCheckPoint = true;
    // Runs when a popup closes (the home queue waits on it).
    static inline std::function<void()> OnClosed;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> stage;
    engine::Ref<engine::Text> textTimeLeft;
    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::Transform> rows;
    engine::Ref<engine::Button> buttonShop;
    engine::Ref<engine::GameObject> shopPanel;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Button> buttonBuy;
    engine::Ref<engine::Button> buttonShopClose;

    void Awake() override;
    void OnShow() override;
    void OnDismiss() override;
    void Update() override;
    // Moves pending counts into the check points and saves them.
    void CheckPointProgress();
    void Refresh();
    // Pays a cell: marked claimed, reported, flown to the counters with the grant, saved, shown, then "ClaimReward".
    void Claim(int index, bool vip);
    void OpenShop();
    void CloseShop();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void Close();
    void BuildRows();
    std::vector<engine::Ref<engine::GameObject>> _rows;
    bool _isShowing = false;
    int _activations = 0;
    float _timer = 0;
};

}  // namespace MissionPass
