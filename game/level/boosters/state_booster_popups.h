#pragma once
// `StateBuyBooster` (popup `BuyBooster`): three boosters of one kind for coins, or one for a rewarded video when
// "GetBoosterByVideo" is on. The opener passes price, description and the grant; a purchase is taken once (presses
// after the first accepted one are ignored until the next entry). `OnBuyBooster` tells the booster buttons that
// boosters were granted anywhere.
// `StateUnlockBooster` (popup `UnlockBooster`): announces a booster reaching its unlock level; Collect flies the three
// stored boosters to the counters and marks the booster unlocked (1 under the booster asset's name).
#include <functional>
#include <optional>

#include "engine/core/event.h"
#include "game/analytics/resource_enums.h"
#include "game/level/booster_info.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class StateBuyBooster : public GamePopup {
  public:
    static constexpr float kPanelWithVideo = 1140, kPanelWithoutVideo = 960;
    // (delay seconds, amount, source kind): the grant given by the opener.
    using BuyAction = std::function<void(float, int, EventTracking::ItemTypeSource)>;

    static engine::Event<>& OnBuyBooster();
    static void InvokeBuyBoosterEvent() { OnBuyBooster().Raise(); }

    engine::Ref<engine::Text> title, description, coinAmountBoosters, coinToBuy;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> purchaseWCoinBtn, purchaseWAdsBtn;
    engine::Ref<engine::RectTransform> panelBoosterRT;
    int coin = 0;
    bool didBuyBooster = false;
    game::BoosterType GetBoosterType() const { return _boosterType; }

    void SetUpData(int coin, int amount, const BoosterInfo& info, BuyAction buyAction,
                   std::function<void()> closeAction, game::BoosterType boosterType);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;
    void OnBecameEclipsed() override;
    void GoBack() override;
    void OnBuyClicked();
    void OnAdsClicked();
    void OnCloseClicked(bool isBought);

  private:
    BoosterInfo _boosterInfo;
    game::BoosterType _boosterType = game::BoosterType::None;
    BuyAction buyAction;
    std::function<void()> closeAction;
};

class StateUnlockBooster : public GamePopup {
  public:
    // Whether a booster unlocks at display level `D` and is not yet marked; when so the popup is set up for it.
    static bool CheckUnlockBooster(int D);
    // The booster the next entry shows (set by `CheckUnlockBooster` or `SetUpData`).
    static std::optional<BoosterInfo>& Pending();

    engine::Ref<engine::Text> title, amountToUnlock, description, btnTxt;
    engine::Ref<engine::Image> icon;
    std::function<void(float)> unlockAction;
    std::function<void()> closeAction;

    void SetUpData(int amount, const BoosterInfo& info, game::BoosterType boosterType);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;
    void OnCollectClicked();
    void OnCloseClicked(bool isBought);

  private:
    BoosterInfo _boosterInfo;
    game::BoosterType _boosterType = game::BoosterType::None;
};

}  // namespace game
