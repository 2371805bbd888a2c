#pragma once
// `ShopContentController`: the shop's one list of elements (coin packs, bundles, no-ads, daily free coins, weekly
// and event-deal offers). It chooses which elements show and in which order for the player's purchase segment,
// writes the amount texts, asks the store for packs, and owns each pack's grant.
//
// Contract:
// - Order documents: {segment: {"Default" | "More": [element name, ...]}}, segments "StarterPurchaser",
//   "Purchaser", "NonPurchaser"; the array order is the display order (documents keep their object order). The
//   Shop view uses the built-in "Settings/ShopOrderHome"; the popup uses the remote "MoreOffer" when it is valid,
//   else the built-in "Settings/ShopOrderPopup" (logged "remote config more offer invalid"). A document that is
//   not JSON, names an unknown element, or whose top-level key is no segment is invalid; an empty one is valid.
//   A built-in document that cannot be read leaves that place empty, logged, and the shop still opens.
// - A buy button only asks the store (`TamselLibs::IAPManager::BuyProduct`); the pack is granted by the grant
//   registered for the product of the store's paid transaction (`RegisterGrants`), once per transaction, whether a
//   screen is open or not. The screen then hears the outcome: a grant opens the confirmation popup with the fly-in
//   record; failure, cancel and pending only say so in `statusText`.
// - Grants change only the player's data (the fly-in record is set by the screen that asked, after the grant), so
//   a transaction finished at the next start grants the same resources with no screen.
// - Every no-ads grant ("RemoveAds", "Double Pack", "Double Pack 2") switches forced ads off and keeps it off
//   across runs ("RemoveAds" in the player data, applied at start by `ApplyNoAdsAtStart`).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/io/json_record.h"
#include "game/analytics/resource_enums.h"
#include "game/core/config/animate_resource.h"
#include "game/core/config/popup_id.h"
#include "game/core/config/view_id.h"
#include "game/shop/iap_manager.h"
#include "game/ui/screens/shop_open_context.h"
#include "game/ui/screens/shop_view_events.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
class GameObject;
}  // namespace engine

namespace game {

class DailyResetFreeCoin;
class CanvasUpdater;
class EventDealOfferController;
class WeeklyOfferBundle;

// One tracked gain of a record: kind, amount, whether the amount is minutes.
struct TrackingTriple {
    EventTracking::ItemType type;
    int amount;
    bool isMinutes;
    bool operator==(const TrackingTriple&) const = default;
};

class ShopContentController : public engine::Component, public ShopViewEvents {
  public:
    enum class ShopLocation : int32_t { Home = 0, Popup = 1 };

    static constexpr const char* FreeCoinKey = "FreeCoin";
    static constexpr const char* FreeCoinCount = "FreeCoinCount";
    static constexpr const char* VideoCoinKey = "VideoCoin";
    static constexpr const char* VideoCoinCount = "VideoCoinCount";
    static constexpr int kFreeCoinAmount = 100;

    // ---- static events and hints ----
    // Raised whenever the shop is hidden (the booster buttons refresh their counts).
    static engine::Event<>& OnBoughtCoinRelated();
    // Why the shop opened: the values the opening screens wrote.
    static inline bool& IsOutOfCoin = ShopOpenContext::IsOutOfCoin;
    static inline std::string& RewardCoinMotive = ShopOpenContext::RewardCoinMotive;
    static inline std::optional<PopupID>& OpenFromPopup = ShopOpenContext::OpenFromPopup;
    static inline std::optional<ViewID> OpenFromView;
    // Seconds a purchase's status line stays over the list.
    static constexpr float kStatusSeconds = 2.5f;

    // ---- set in the layout ----
    engine::Ref<engine::RectTransform> scrollView;  // the content root that moves between view and popup
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::RectTransform> content;  // parent of the elements, named by the order's element names
    engine::Ref<engine::GameObject> moreOfferButton;
    engine::Ref<DailyResetFreeCoin> dailyResetFreeCoin;
    engine::Ref<EventDealOfferController> eventDealOffer;
    engine::Ref<WeeklyOfferBundle> weekly;
    engine::Ref<engine::Text> statusText;  // what the last purchase request came to
    std::string popupShopConfig = "Settings/ShopOrderPopup";
    std::string homeShopConfig = "Settings/ShopOrderHome";

    // ---- lifecycle ----
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- showing ----
    // Re-parents the content root under `rect` keeping its local layout.
    engine::RectTransform* MoveContentTo(engine::RectTransform* rect, bool isOverlayUI);
    void SetupOnOpenShop(ShopLocation shopLocation);
    void SetupOnHideShop();
    void SetupFreeCoin();
    void UpdateShopOrder();
    void DisableAllBundles();
    void OnMoreClicked();
    // Called every frame by the screen showing the content.
    void UpdateFunction();
    void UpdateQuantityText();
    void UpdateUIAfterBoughtBundle();
    ShopLocation location() const { return _shopLocation; }
    // The element of an order name, or null.
    engine::GameObject* Element(const std::string& name) const;
    // The element names shown now, in display order (for tests and the trace).
    std::vector<std::string> ShownElements() const;

    // ---- free and video coins ----
    void OnFreeClicked();
    void OnFree();
    void OnVideoClicked();
    void OnVideo();

    // ---- buy buttons: each only asks the store ----
    void OnShopBoughtHappy();
    void OnShopBoughtBeginner();
    void OnShopBoughtSpecialNoAds();
    void OnShopBoughtNoAds();
    void OnShopBoughtDoublePack();
    void OnClickBuy(const std::string& productId);

    // ---- grants (data only; see the contract) ----
    // Registers the grant of every shop pack with the store manager.
    static void RegisterGrants();
    // The record of a catalogue key's pack, or null for a key without one.
    static const AnimateResource* PackRecord(const std::string& productCatalogID);
    static void ChangeAndUpdateDataAndTracking(const AnimateResource& resource, const std::string& productCatalogID);
    static void ChangeAndUpdateDataAndTrackingWithHeartIncreaseManually(const AnimateResource& resource,
                                                                        const std::string& productCatalogID);
    // The no-ads part of a grant: forced ads off, kept off across runs.
    static void GrantNoAds();
    // At start: a player who bought no-ads before gets no forced ads.
    static void ApplyNoAdsAtStart();

    // ---- order documents ----
    // The player's purchase segment.
    static std::string PlayerSegment();
    static bool IsValidShopBundleFromJsonFormat(const engine::OrderedJson& node);
    // The 17 element names of the order documents.
    static const std::vector<std::string>& ElementNames();

    // ---- tracking ----
    static void TrackResourceIAPByCatalogID(const AnimateResource& resource, const std::string& productCatalogID);
    static std::vector<TrackingTriple> GetTrackingDataFromAnimateResources(const AnimateResource& resource);
    static void TrackingForBundle() {}
    static void DeleteFreeAndAdCoinData();

  private:
    void Buy(const std::string& productId);
    void OnPurchaseOutcome(const std::string& productId, TamselLibs::PurchaseOutcome outcome);
    void ShowStatus(const std::string& text);
    void BindElements();
    bool RunRule(const std::string& name, engine::GameObject* element);
    engine::OrderedJson ParseOrder(const std::string& text, const std::string& what) const;

    AnimateResource _animateResource;
    ShopLocation _shopLocation = ShopLocation::Home;
    std::map<std::string, engine::Ref<engine::GameObject>> _bundleAndNameMapping;
    std::vector<engine::Ref<engine::GameObject>> bundles;
    engine::OrderedJson _localPopupShopOrder;
    engine::OrderedJson _localHomeShopOrder;
    int specialOfferSubscription_ = 0;
};

}  // namespace game
