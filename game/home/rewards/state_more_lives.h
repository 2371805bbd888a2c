#pragma once
// `StateMoreLives` (popup `Lives`): the current lives and the time to the next one, a refill for coins (250 for one
// life with at least one, 1000 for the full refill without any), one life for a rewarded video when
// "GetHeartByVideo" allows it, and the lives bank (claim lives team mates sent, or ask them).
//
// Contract:
// - Price and size follow the lives at entry and switch to (250, 1) when the first life regenerates while open.
// - The home screen's one-second tick calls `_Update`: while unlimited lives run, or lives are full with no level
//   loaded, the popup closes itself.
// - Too few coins: the shop opens on top and "OutOfCoin" (placement "GetMoreHeart") is sent; nothing is taken.
#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class StateMoreLives : public GamePopup {
  public:
    static constexpr int kPriceOne = 250, kPriceFull = 1000;
    static engine::Event<>& OnBuyLives();

    engine::Ref<engine::Text> numOfHeart, title, timeNextHeart, refillQuantity, refillCoins, claimLiveText;
    engine::Ref<engine::Button> coinGetLives, liveBankButton;
    engine::Ref<engine::GameObject> adsGetLives, LiveBank, loadingClaimLive;
    engine::Ref<engine::RectTransform> heartIcon;
    int coinGetMoreLives = kPriceOne;
    int liveToAdd = 1;
    int currentHeart = 0;
    int statusClaimLive = 0;  // 0 waiting for the mailbox, 1 lives waiting, 2 none waiting

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;
    void GoBack() override;
    void OnBecameEclipsed() override;

    void _Update();
    void UpdateUI();
    void CheckCoinGetLives();
    void CheckClaimLive();
    void OnCoinGetMoreLives();
    void OnAdsGetLive();
    void OnLiveBankPressButton();
    void OnCloseClicked();

  private:
    void HeartBeatEffect();
    void ShowTaskBar();
    void HideTaskbar();
    engine::Sequence _heartSeq;
};

}  // namespace game
