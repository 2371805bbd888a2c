#pragma once
// The single-pack offer popups: the starter pack (`StateStarter`, a 48-hour countdown stamped on its first query
// that ends once), the double pack (`StateDoublePack`, whose success panel follows every double-pack grant) and the
// piggy bank (`StatePiggyBank`). Their buy buttons only ask the store; the grant is the pack's own (see
// ShopContentController and PiggyBankController), and the popup hears the outcome.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "engine/time/time_span.h"
#include "game/ui/screens/screens.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class IAPPriceText;

namespace game {

class TimerUpdater;

class StateStarter : public GamePopup {
  public:
    static constexpr const char* kTimerKey = "starterTimer";
    static constexpr int kLimitHours = 48;
    static constexpr int kLockedBelowLevel = 24;

    engine::Ref<IAPPriceText> orgPriceTxt;
    engine::Ref<IAPPriceText> salePriceTxt;
    engine::Ref<TimerUpdater> timerUpdater;
    engine::Ref<engine::Image> imgBtnFill;
    engine::Ref<engine::Text> statusText;
    engine::TimeSpan limitTime;
    bool isShow = false;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void Update() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;
    // Starts the countdown (the home view calls it when the starter button unlocks).
    void StartTimer() { limitTime = engine::TimeSpan::FromHours(kLimitHours); }
    // Time left: stamps "starterTimer" on the first query; zero once the offer ran out (the empty text).
    virtual engine::TimeSpan GetTimeTillNextEvent();
    bool IsInTime() { return GetTimeTillNextEvent().Ticks() > 0; }
    void UpdateTextPrice();
    void OnHomeBoughtBeginner();
    void OnCloseClicked();
    // One countdown step (run every 0.1 s while shown).
    void Tick();

  private:
    float timeUpdate = 0;
};

class StateDoublePack : public GamePopup {
  public:
    // The next opening shows the success panel.
    static inline bool IsNeedShowSuccess = false;

    engine::Ref<engine::GameObject> adFreePanel;
    engine::Ref<engine::GameObject> purchaseSuccessPanel;
    engine::Ref<engine::RectTransform> tvBackLightRect;  // the offer's pulsing light
    // Pop in one after another when the success panel shows.
    std::vector<engine::Ref<engine::RectTransform>> animRectList;
    float animZoomDuration = 3;
    float animStepDelay = 0.02f;
    engine::Ref<IAPPriceText> priceText;
    engine::Ref<engine::Text> statusText;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;
    void OnBoughtDoublePack();
    void OnOpenSuccessPopup();
    void OnTapToContinueAfterBought();
    // The light pulses: 1 -> 1.2 in 0.6 s, back and forth for as long as the offer shows.
    void LightScaleAnim();
    void OnResetAnim();
    // The success rectangles pop in, then the popup's touch shield is released.
    engine::Routine PlayAnim();
    void OnCloseClicked();

  private:
    engine::Routine popRoutine_;
};

// The special offer (popup Special): a no-ads double pack in one of two forms; with `ShouldShowDouble` always
// false it shows form 2, "Double Pack 2" (one of each booster and no forced ads).
class StateSpecialOffer : public GamePopup {
  public:
    static inline bool ShouldShowWithoutAnim = false;
    engine::Ref<engine::GameObject> DoublePack;
    engine::Ref<engine::GameObject> DoublePack2;
    engine::Ref<engine::Text> statusText;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnHomeBoughtDoublePack();
    void OnHomeBoughtSpecialNoAds();
    void OnCloseClicked();

  private:
    void Buy(const std::string& key);
};

// The no-ads suggestion after a won level (popup SuggestNoAdsInGame): the double pack, or an interstitial and home.
class SuggestNoAdsPopup : public GamePopup {
  public:
    engine::Ref<engine::Button> _btnCancel;
    engine::Ref<engine::Button> _btnBuy;
    engine::Ref<IAPPriceText> _txtPrice;
    engine::Ref<engine::Text> _txtCoinAmount, _txtMagnetAmount, _txtGrowthAmount, _txtCompassAmount, _txtFreezeAmount;
    engine::Ref<engine::GameObject> _title;
    engine::Ref<engine::Text> statusText;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void UpdatePriceText();
    void OnclickCancel();
    void OnclickBuy();

  private:
    void SetButtons(bool interactable);
    void BackHome();
};

class StatePiggyBank : public GamePopup {
  public:
    static inline bool ShouldShowWithoutAnim = false;
    static inline int autoShowCount = 0;

    engine::Ref<engine::Image> ProgressImage;
    engine::Ref<engine::Button> IAPPiggyBank;
    engine::Ref<engine::GameObject> FakeButton;
    engine::Ref<engine::Text> InstructionText;
    engine::Vector3 instructionTextOriginalAnchorPos{0, 0, 0};  // the hint's resting place
    engine::Ref<engine::Text> QuantityText;
    engine::Ref<engine::Text> Content;
    engine::Ref<engine::Text> minBuyPriceTMP;
    engine::Ref<engine::Text> maxBuyPriceTMP;
    engine::Ref<engine::Text> statusText;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnCloseClicked();
    void OnFakeButtonClicked();
    void OnPiggyBoughtPiggyBank();
    void SetupPiggy();
    void UpdatePiggyBankContentText();
    // The hint floats up 60 units in 1 s and fades out after 0.7 s.
    void PlayAnimInstructionText();

  private:
    bool _isDoneInit = false;
};

}  // namespace game
