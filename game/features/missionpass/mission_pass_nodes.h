#pragma once
// The pass's offer on the continue screen: a banner while the premium pass can be bought; its tap opens a shop
// node that shows the pass's buy panel in place, outside the pass's own popup.
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "game/liveevents/game_event_popup.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace MissionPass {

class MissionPassGameEvent;
class MissionPassPanelShop;

class MissionPassBannerNode : public game::GameEventNode {
  public:
    engine::Ref<engine::Button> buttonActive;
    engine::Ref<engine::GameObject> panelBanner;

    const game::GameEventInfo& GameEventType() const override;
    bool OnShow() override;
    void OnHide() override;
    void OnButtonActiveClicked();
    void SetActivePanel(bool active);
    bool AbleToBuyVip();
    void UpdateState();
    void LoadShopNode();
    MissionPassGameEvent* GetMissionPassGameEvent();

    void Update() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Ref<MissionPassGameEvent> _missionPassGameEvent;
    bool _timerRunning = false;
    float _timer = 0;
};

class MissionPassShopNode : public game::GameEventNode {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> shopParent;

    const game::GameEventInfo& GameEventType() const override;
    bool OnShow() override;
    void OnHide() override;
    void LoadPanelShop();
    MissionPassPanelShop* Shop() const { return _shop.get(); }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Ref<MissionPassPanelShop> _shop;
    bool _hiding = false;
};

}  // namespace MissionPass
