#pragma once
// The chain offer's controller and its screen parts: the home button with its countdown, the popup with the slot
// chain (a six-slot and a three-slot layout), the claim of the first slot and the slide of the chain.
//
// The module never calls the game: the host (FerrowSyncToMain) installs the clock, the handlers and listens to the
// static events; a claim leaves through `FerrowSyncIO::UserBuyAction` and the host answers it with exactly one
// `BoughtSuccessAction`.
//
// Contract:
// - `Init` re-reads the configuration of type "ferrow" from the live-event list and accepts it only when
//   `IsCorrectConfigFormat` does; otherwise "Ferrow: Null config, need to check format or Wifi or season time.
//   Event is shut down!" and nothing else changes.
// - `IsCorrectConfigFormat` refuses (logged) a configuration the chain cannot walk: no or empty order lists, fewer
//   than 6 ids in all, a fixed id above the price count, any order id outside the pack list, a pack with no slot, a
//   slot of more than 12 rewards, a reward whose name the sprite table lacks, whose event names no validation entry,
//   or whose amount is below 1.
// - Show check: available = in the season window, enabled and level >= `levelToShow`. Unavailable hides the
//   buttons and deletes the saved progress, except while locked (level too low with `EnableButtonNotEnoughLevel`).
// - The popup sits outside the popup stack on its own canvas ("Ferrow"); while a claim waits for the host the
//   block panel swallows touches.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite.h"
#include "game/offers/ferrow/ferrow_chain.h"
#include "game/offers/ferrow/ferrow_clock.h"
#include "game/offers/ferrow/ferrow_config.h"
#include "game/offers/plugin_singleton.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace FerrowPlugin {

template <typename T>
using Singleton = OfferPlugins::Singleton<T>;

class PackSlider;
class EndlessPackSlot;

// ---- handlers the host may replace ----
class IFxSliderHandler {
  public:
    virtual ~IFxSliderHandler() = default;
    virtual void FxCloseSlider() = 0;
    virtual void FxOpenSlider() = 0;
};

class IFerrowPopupHandler {
  public:
    virtual ~IFerrowPopupHandler() = default;
    virtual void UpdateCurrentSlider(PackSlider* slider) = 0;
    virtual void Show(std::function<void()> openFerrowPopupCallback,
                      std::function<void()> handleShowFerrowCallback) = 0;
    virtual void Hide(std::function<void()> closeFerrowPopupCallBack, std::function<void(bool)> blockTouchCallback,
                      std::function<void()> resetNotiCallback) = 0;
};

class IFerrowNotificationTextHandler {
  public:
    virtual ~IFerrowNotificationTextHandler() = default;
    virtual void Show(engine::Transform* packTransform) = 0;
    virtual void Reset() = 0;
};

// The popup's two fading parts (backdrop, background) and the locked-slot notice.
struct UIRectCvgComponent {
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> gameObject;
    bool Complete() const { return rect && canvasGroup && gameObject; }
};

// The module's scene inputs and the static buy event.
class FerrowSyncIO {
  public:
    static constexpr const char* kEventType = "ferrow";
    // A claim to be bought (buy slot) or granted (free slot) by the host: (slot, pack id, is buy slot).
    static engine::Event<const EndlessSlotDto&, int, bool>& UserBuyAction();
};

class SingleItemPnl;
class MultiItemPnl;
class ChestItemPnl;
class LockerDropAnimation;

// ---- one slot of the chain ----
class EndlessPackSlot : public engine::Cloneable<EndlessPackSlot> {
  public:
    engine::Ref<engine::Image> ownImage;
    engine::Ref<engine::CanvasGroup> ownCanvasGroup;
    engine::Ref<engine::Text> slotPriceText;
    engine::Ref<engine::GameObject> lockImg;
    engine::Ref<engine::Button> buttonClaim;
    engine::Ref<engine::Button> infoButton;  // a chest slot's contents (the chest-info panel)
    engine::Ref<SingleItemPnl> singleItemPnl;
    engine::Ref<MultiItemPnl> multiItemPnl;
    engine::Ref<ChestItemPnl> chestItemPnl;

    // For the slot's theme: set-up (first layout and every refill), claim effect, reward count, presses.
    engine::Event<> OnBeginSetSlotAnim, OnResetSlotAnim, OnStartBoughtSuccessAnim;
    engine::Event<int> OnUpdateRewardAmount;
    engine::Event<bool> OnButtonClick;         // whether the slot was unlocked when pressed
    engine::Event<int> OnTriggerCustomSlotUI;  // the slot's picture index

    // Shows one slot of the sequence; `pictureIndex` picks its background. Set-up events only when
    // `isDoneFirstStart` is false.
    void SetData(const PackChain& chain, const PackChain::Place& place, int pictureIndex, bool isDoneFirstStart);
    // The slot's picture, the image sized to it.
    void SetBgSprite(engine::SpritePtr sprite);
    void SetUnlockForFirstSlot();
    void ResetShowItem();
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsBuySlot() const { return _isBuySlot; }
    int PurchasedPackId() const { return _purchasedPackId; }
    const std::vector<RewardItemInSlot>& Rewards() const { return _slotRewardList; }
    // The claim button: an unlocked slot asks the manager, a locked one shows the notice.
    void OnClaimedSlot();
    // Shows (or, tapped again, hides) the slot's rewards in the chest-info panel.
    void OnShowChestInfo();
    // The manager's success: the unlocked slot on screen starts its theme's claim effect (which ends in the slide).
    void OnPurchaseSuccessful();
    // Whether the slot last showed `place`.
    bool HasShown(const PackChain::Place& place) const { return _hasPlace && _place == place; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void HandleShowUI();
    std::vector<RewardItemInSlot> _slotRewardList;
    EndlessSlotDto _dataInSlot;
    bool _isUnlocked = false;
    bool _isBuySlot = false;
    int _purchasedPackId = -1;
    PackChain::Place _place;
    bool _hasPlace = false;
};

// ---- the chain of one layout ----
class PackSlider : public engine::Cloneable<PackSlider> {
  public:
    PackFormat packFormat = PackFormat::SixSlot;
    int highestPositionIndex = 5;
    int totalBgImageAmount = 6;
    float timeChangeUi = 0.5f;
    float timeDelayToSlide = 0.5f;
    std::vector<engine::Ref<EndlessPackSlot>> slotList;     // chain order, first place first
    engine::Ref<LockerDropAnimation> _lockerDropAnimation;  // optional

    void Init(const FerrowEventConfig& config, int totalHighestBgAmount);
    const PackChain& Chain() const { return _chain; }
    void InitFxSliderHandler(std::unique_ptr<IFxSliderHandler> handler) { _fxSliderHandler = std::move(handler); }
    void FxOpenSlider();
    void FxCloseSlider();
    // Moves the chain's first position past the claimed first slot now (saved with the claim's grant); the slide
    // that follows only shows it. False while a claim already waits for its slide.
    bool CommitFirstClaim();
    bool HasCommittedClaim() const { return _hasCommitted; }
    // Lays the places out after a committed claim that no slide will show.
    void ShowCommittedClaim();
    // Slides the chain after a claim; dropped while a slide runs.
    void OnMoveUISlotAfterOpenItem(float additionDelay, bool isSixSlotMoveStyle);
    void PlayUnlockSecondSlot();
    bool IsChangingUI() const { return _isChangingUI; }
    // Place markers (anchored positions), first place first.
    engine::Vector2 PlacePosition(int place) const;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void SpawnSlotUI();
    void ShowPlaces();
    // Shows the slot's lock falling off (or only its sound without a lock animation).
    void PlayUnlock(EndlessPackSlot* slot);
    engine::SpritePtr PictureOf(int bgId) const;
    void NamePlaces();

    PackChain _chain;
    bool _isDoneFirstStart = false;
    bool _isChangingUI = false;
    bool _hasCommitted = false;
    PackChain::Place _committedEntering;
    std::shared_ptr<IFxSliderHandler> _fxSliderHandler;  // shared: components are copyable
};

// ---- the home button's countdown ----
class FerrowHomeTimeCount : public engine::Cloneable<FerrowHomeTimeCount> {
  public:
    engine::Ref<engine::Text> timeCountTMP;
    engine::Ref<engine::Text> timeLock;
    bool _isActiveAtEndTime = false;
    bool customUpdateTimer = true;

    void OnEnable() override;
    void OnDisable() override { _isCounting = false; }
    void Update() override;
    void Tick();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    bool _isCounting = false;
    float _untilTick = 0;
};

// ---- the controller ----
class FerrowManager : public Singleton<FerrowManager> {
  public:
    // ---- set at placement ----
    engine::Ref<PackSlider> sixPackSlider, threePackSlider;
    engine::Ref<engine::GameObject> sixPackTopBg, threePackTopBg;
    engine::Ref<engine::GameObject> blockTouchPnl;
    UIRectCvgComponent blackBackgroundImg, backgroundComponent, notiWhenClickLockedBtn;
    engine::Ref<engine::GameObject> popupRoot;                    // the popup's own canvas object ("Ferrow")
    std::vector<engine::Ref<engine::GameObject>> _ferrowBtnList;  // [0] six-slot, [1] three-slot home button
    bool EnableButtonNotEnoughLevel = true;
    // The chest-info panel's background: [0] six-slot layout, [1] three-slot layout.
    std::string infoPnlUISpriteList[2] = {"Ferrow_InfoPanel", "Ferrow_InfoPanelThree"};
    std::string TextLevelFormat = "Lvl {0}";

    // ---- static hooks and events ----
    static std::function<engine::DateTime()>& GetGameTime() { return DateTimeManager::GameTime(); }
    static std::function<bool()>& IsRealTimeAvailable();
    static engine::Event<>& OnPurchaseSuccessful();
    static engine::Event<>& OnReCheckEventListValidation();
    static engine::Event<>& OnCloseFerrowPopup();
    static engine::Event<>& OnOpenFerrowPopup();

    // ---- state ----
    bool HasFerrow = false;
    std::string RewardPrefix = "x";
    PackFormat packFormat = PackFormat::SixSlot;
    std::vector<PackPriceDisplayDto> PackPriceDisplay;
    PackSlider* CurrentSlider() const { return _currentSlider.get(); }
    const std::optional<FerrowEventConfig>& EventConfig() const { return _eventConfig; }
    // Runs `config` as the fetched season's (the developer tools and tests, without a live-event manager).
    void UseEventConfig(FerrowEventConfig config) {
        packFormat = config.uiStyle == 0 ? PackFormat::SixSlot : PackFormat::ThreeSlot;
        _eventConfig = std::move(config);
    }
    const std::vector<EventValidation>& GetEventValidationList() const { return _eventValidationList; }
    bool IsPopupOpen() const { return _popupOpen; }

    // ---- the offer ----
    void Init(int currentLevel, std::vector<PackPriceDisplayDto> packPriceDisplay,
              const std::vector<EventValidation>& eventValidationList);
    bool CheckConditionToShow(bool wantToShowBtn, const std::function<void(bool)>& callback = nullptr);
    bool AbleToShowPopup();
    void ForceOpenZantorPopup(const std::function<void(bool)>& callback);
    void OpenFerrowUI() { OnOpenFerrow(); }
    void OnOpenFerrow();
    void OnExitBtnClick();
    void HandleShowFerrow();
    void InvokeUserStartBuyAction(const EndlessSlotDto& slot, int purchasedPackId, bool isBuySlot);
    void BoughtSuccessAction(bool isSuccess);
    // The saved chain moves past its first slot and the claimed count grows, both in the store's cache, to be
    // committed with the claim's grant. `buyPackId` >= 0: only when that pack's buy slot stands first. False when
    // nothing moved (a claim already waits for its slide, or another slot stands first).
    bool CommitFirstSlotClaim(int buyPackId = -1);
    void ShowNotiWhenClickOnLockedBtn(engine::Transform* packTransform);
    void ResetNoti();
    void ReInitAfterEndTime() { OnReCheckEventListValidation().Raise(); }
    void SetBlockTouch(bool isActive);
    void CheckResetEventAtEndTime();

    bool IsCorrectConfigFormat(const FerrowEventConfig* configToCheck) const;
    bool CheckEventValidationConfigName(const std::string& nameToCheck) const;
    bool IsNotEnoughLevel() const;
    int GetLevelToShowEvent() const { return _eventConfig ? _eventConfig->levelToShow : 0; }
    int GetClaimedCheckPoint() const { return DataManager::GetClaimedCheckPoint(); }
    void IncreaseClaimedCheckPoint() { DataManager::IncreaseClaimedCheckPoint(); }
    // The chosen configuration of the live-event list (last entry in its event and season wins); kept when none.
    void FetchData();
    // The wrap of the background numbering: the product of both layouts' picture counts.
    int TotalHighestBgAmount() const;
    // The price text of a pack id ("" when none).
    std::string PriceOf(int packId) const;

    // ---- handlers ----
    void InitPopupHandler(std::unique_ptr<IFerrowPopupHandler> h) { _ferrowPopupHandler = std::move(h); }
    void InitTextNotificationHandler(std::unique_ptr<IFerrowNotificationTextHandler> h) {
        _ferrowNotificationTextHandler = std::move(h);
    }
    template <typename T>
    void InitFxSliderHandler() {
        for (PackSlider* s : {sixPackSlider.get(), threePackSlider.get()})
            if (s) s->InitFxSliderHandler(std::make_unique<T>(s));
    }

    void OnDestroy() override;

  private:
    void ReadDateTime();
    void CreateFerrowBtn();
    void SetDataByUiStyleConfig();
    void SetButtons(bool show, bool clickable);

    std::optional<FerrowEventConfig> _fetched;
    std::optional<FerrowEventConfig> _eventConfig;
    std::vector<EventValidation> _eventValidationList;
    int _currentLevel = 0;
    engine::Ref<PackSlider> _currentSlider;
    bool _popupOpen = false;
    bool _endResetRunning = false;
    bool _ferrowBtnWired = false;
    std::unique_ptr<IFerrowPopupHandler> _ferrowPopupHandler;
    std::unique_ptr<IFerrowNotificationTextHandler> _ferrowNotificationTextHandler;
};

// Builds the popup and the two home buttons (under `homeButtonParent`) and registers their layout components.
void RegisterFerrowLayouts();
FerrowManager* PlaceFerrow(engine::Transform* homeButtonParent);

}  // namespace FerrowPlugin
