/*
 * Runs the shop list from one pack table, which supplies the amounts shown, the buy buttons and
 * the grants. Awake binds the elements and loads the order documents; SetupOnOpenShop then sets
 * the location, and UpdateShopOrder rebuilds what is visible from the location, the player's
 * segment and the state of the more button. A purchase splits in two: the grant registered by
 * RegisterGrants changes the player's data without needing a shop instance, while
 * OnPurchaseOutcome updates the screen and opens the follow-up popup.
 */
#include "game/shop/shop_content_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/template/ads_facade.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/analytics/tracking_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/data/social_account_data.h"
#include "game/shop/daily_reset_free_coin.h"
#include "game/shop/event_deal_offer_controller.h"
#include "game/shop/iap_catalog.h"
#include "game/shop/iap_price_text.h"
#include "game/shop/offer_popups.h"
#include "game/shop/shop_bundle.h"
#include "game/shop/shop_ports.h"
#include "game/shop/shop_screens.h"
#include "game/shop/shop_special_offer.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/popup_manager.h"

namespace game {

namespace {

// Subscribers and opening state are static, so they would otherwise carry over to a later shop.
engine::StaticReset reset{[] {
    ShopContentController::OnBoughtCoinRelated().Clear();
    ShopContentController::OnOpenShopAction().Clear();
    ShopContentController::OnCloseShopAction().Clear();
    ShopContentController::IsOutOfCoin = false;
    ShopContentController::RewardCoinMotive.clear();
    ShopContentController::OpenFromPopup.reset();
    ShopContentController::OpenFromView.reset();
}};

// The comparison in RunRule is strict, so the weekly element can show from display level 25 on.
constexpr int kWeeklyLevel = 24;

// How a pack's grant treats its record.
enum class GrantKind { Plain, LivesHeldBack, Starter, NoAds, DoublePack };

// One row feeds the button binding, the amount texts, the fly-in and the grant. Changing a record
// therefore changes what is shown and what is paid together.
struct Pack {
    const char* key;         // catalogue key
    const char* element;     // element name in the order documents ("" when the pack is sold elsewhere)
    AnimateResource record;  // what it adds
    GrantKind kind;
};

// Gives the same count of all six boosters. Boosters(25000, 6, 360) is 25000 coins, six of each
// booster and 360 minutes of unlimited lives, which the shop shows as "6h".
AnimateResource Boosters(int coins, int each, int heartMinutes = 0) {
    AnimateResource r;
    r.Coin = coins;
    r.Growth = r.Freeze = r.Compass = r.Magnet = r.Lightning = r.ExtraTime = each;
    r.HeartMinute = heartMinutes;
    return r;
}

AnimateResource Coins(int coins) {
    AnimateResource r;
    r.Coin = coins;
    return r;
}

// The shared double-pack record: 2000 coins and one each of growth, freeze, compass and magnet.
AnimateResource DoublePackRecord() {
    AnimateResource r;
    r.Coin = 2000;
    r.Growth = r.Freeze = r.Compass = r.Magnet = 1;
    return r;
}

// Built on the first call and never changed afterwards, so the pointers handed out by FindPack and
// PackRecord stay valid.
const std::vector<Pack>& Packs() {
    static const std::vector<Pack> packs = [] {
        // Written out by hand because it holds only two kinds of booster, which neither helper can
        // express.
        AnimateResource happy;
        happy.Coin = 2000;
        happy.Lightning = happy.ExtraTime = 3;
        return std::vector<Pack>{
            {"Starter", "starter", Boosters(5000, 1), GrantKind::Starter},
            {"Happy", "happy", happy, GrantKind::Plain},
            {"Mini", "mini", Boosters(5000, 1), GrantKind::Plain},
            {"Master", "master", Boosters(10000, 2), GrantKind::Plain},
            {"Deluxe", "deluxe", Boosters(25000, 6, 360), GrantKind::LivesHeldBack},
            {"Super", "super", Boosters(50000, 12, 720), GrantKind::LivesHeldBack},
            {"Marvelous", "marvelous", Boosters(65000, 24, 1440), GrantKind::LivesHeldBack},
            {"Pack 1", "pack1", Coins(1000), GrantKind::Plain},
            {"Pack 2", "pack2", Coins(5000), GrantKind::Plain},
            {"Pack 3", "pack3", Coins(10000), GrantKind::Plain},
            {"Pack 4", "pack4", Coins(25000), GrantKind::Plain},
            {"Pack 5", "pack5", Coins(50000), GrantKind::Plain},
            {"Pack 6", "pack6", Coins(100000), GrantKind::Plain},
            {"RemoveAds", "removeAds", AnimateResource{}, GrantKind::NoAds},
            {"Double Pack", "", DoublePackRecord(), GrantKind::DoublePack},
            {"Double Pack 2", "", Boosters(0, 1), GrantKind::DoublePack},
        };
    }();
    return packs;
}

// Keys must match exactly, including case and spaces: "Pack 1" is found, "pack1" is an element
// name and gives null.
const Pack* FindPack(const std::string& key) {
    for (const Pack& p : Packs())
        if (key == p.key) return &p;
    return nullptr;
}

}  // namespace

// A function-local static exists from its first use, so other static initialisers can reach it
// whatever their order.
engine::Event<>& ShopContentController::OnBoughtCoinRelated() {
    static engine::Event<> e;
    return e;
}

// Serves both as the child names looked up under the content and as the names an order document
// may use. An element missing here is never bound, and a document naming it is refused as a whole.
const std::vector<std::string>& ShopContentController::ElementNames() {
    static const std::vector<std::string> names = {
        "starter", "happy", "mini",  "master", "deluxe",    "super",         "marvelous", "pack1", "pack2",
        "pack3",   "pack4", "pack5", "pack6",  "removeAds", "freeDailyCoin", "eventDeal", "weekly"};
    return names;
}

// ---- set-up --------------------------------------------------------------------------------------------------

void ShopContentController::Awake() {
    // Has to come first: UpdateQuantityText at the end finds its elements through the map filled
    // here.
    BindElements();
    const std::string& remote = FirebaseRemoteConfigMgr::MoreOffer;
    engine::Log::Info(remote.empty() ? "remote config more offer is empty" : "remote config more offer fetched");
    // An unreadable file becomes an empty text, which ParseOrder then refuses and turns into an
    // empty order.
    auto builtIn = [](const std::string& path) {
        auto text = engine::Resources::LoadText(path);
        if (!text) engine::Log::Error("ShopContentController: cannot read the shop order " + path);
        return text.value_or("");
    };
    // The home shop always uses the built-in order; the remote text can only replace the popup's.
    _localHomeShopOrder = ParseOrder(builtIn(homeShopConfig), homeShopConfig);
    // With exceptions turned off, broken text gives a discarded value, which is tested below
    // before the structure is examined.
    engine::OrderedJson remoteOrder =
        remote.empty() ? engine::OrderedJson() : engine::OrderedJson::parse(remote, nullptr, false);
    // The remote order is taken whole or not at all: one unknown element name is enough to fall
    // back to the built-in list.
    if (remote.empty() || remoteOrder.is_discarded() || !IsValidShopBundleFromJsonFormat(remoteOrder)) {
        _localPopupShopOrder = ParseOrder(builtIn(popupShopConfig), popupShopConfig);
        engine::Log::Warning("remote config more offer invalid");
    } else {
        _localPopupShopOrder = remoteOrder;
    }
    UpdateQuantityText();
}

// A refused document becomes an empty object, so UpdateShopOrder finds no segment in it and lists
// nothing instead of failing on bad data.
engine::OrderedJson ShopContentController::ParseOrder(const std::string& text, const std::string& what) const {
    auto order = engine::OrderedJson::parse(text, nullptr, false);
    if (order.is_discarded() || !IsValidShopBundleFromJsonFormat(order)) {
        engine::Log::Error("ShopContentController: the shop order " + what + " is not valid; nothing listed there");
        return engine::OrderedJson::object();
    }
    return order;
}

// Listeners are added and none are removed, so this belongs to the one-time set-up; a repeated
// call would make one click buy twice.
void ShopContentController::BindElements() {
    _bundleAndNameMapping.clear();
    bundles.clear();
    if (!content) return;
    engine::Ref<ShopContentController> self(this);
    for (const std::string& name : ElementNames()) {
        engine::Transform* t = content->Find(name);
        if (!t) continue;
        engine::GameObject* element = t->gameObject();
        _bundleAndNameMapping[name] = element;
        bundles.emplace_back(element);
        engine::Transform* buyT = t->Find("Buy");
        auto* buy = buyT ? buyT->gameObject()->GetComponent<engine::Button>() : nullptr;
        if (!buy) continue;
        // Translates the element name to the catalogue key, for example "pack1" to "Pack 1".
        // Elements without a row, such as "weekly" or "eventDeal", keep an empty key and get no
        // buy listener here.
        std::string key;
        for (const Pack& p : Packs())
            if (name == p.element) key = p.key;
        if (key.empty()) continue;
        // The key is captured by value because the listener outlives this loop. Three packs go to
        // handlers with their own click tracking; the others share OnClickBuy.
        buy->onClick.AddListener([self, key] {
            if (!self) return;
            if (key == "Happy")
                self->OnShopBoughtHappy();
            else if (key == "Starter")
                self->OnShopBoughtBeginner();
            else if (key == "RemoveAds")
                self->OnShopBoughtNoAds();
            else
                self->OnClickBuy(key);
        });
    }
    if (moreOfferButton)
        if (auto* more = moreOfferButton->GetComponent<engine::Button>())
            more->onClick.AddListener([self] {
                if (self) self->OnMoreClicked();
            });
    if (dailyResetFreeCoin && dailyResetFreeCoin->button)
        dailyResetFreeCoin->button->onClick.AddListener([self] {
            if (self) self->OnFreeClicked();
        });
}

void ShopContentController::OnEnable() {
    // The handler captures a plain pointer, so it relies on OnDisable removing it. The token is
    // stored as an int and cast back there.
    specialOfferSubscription_ =
        static_cast<int>(SpecialOfferController::OnUpdateSpecialOffer().Subscribe([this] { UpdateShopOrder(); }));
}

void ShopContentController::OnDisable() {
    SpecialOfferController::OnUpdateSpecialOffer().Unsubscribe(
        static_cast<engine::EventToken>(specialOfferSubscription_));
}

// ---- showing -------------------------------------------------------------------------------------------------

engine::RectTransform* ShopContentController::MoveContentTo(engine::RectTransform* rect, bool isOverlayUI) {
    // The scroll view is a single object that moves between screens. A null target leaves it where
    // it is, and the returned pointer can itself be null when no scroll view is set.
    if (eventDealOffer) eventDealOffer->SetToolTipOverlay(isOverlayUI);
    if (!scrollView || !rect) return scrollView.get();
    scrollView->SetParent(rect, false);
    return scrollView.get();
}

// The location and the more button must be set before UpdateShopOrder, which reads both: a popup
// starts with the button visible and so gets the "Default" list, other locations get "More".
void ShopContentController::SetupOnOpenShop(ShopLocation shopLocation) {
    OnOpenShopAction().Raise();
    _shopLocation = shopLocation;
    SetupFreeCoin();
    if (moreOfferButton) moreOfferButton->SetActive(shopLocation == ShopLocation::Popup);
    UpdateShopOrder();
    if (scroll) {
        scroll->vertical = true;
        scroll->SetVerticalNormalizedPosition(1);
    }
    ShowStatus("");
    // The store's prices as they are now (the default prices until it answers).
    for (IAPPriceText* price : gameObject()->GetComponentsInChildren<IAPPriceText>(true))
        TamselLibs::IAPUtilities::UpdateLocalizePrice(price, "");
}

void ShopContentController::SetupOnHideShop() {
    // Clearing the motive lets the next video claim fall back to its default. The two events are
    // raised at each closing, whether or not anything was bought.
    RewardCoinMotive.clear();
    OnBoughtCoinRelated().Raise();
    OnCloseShopAction().Raise();
}

void ShopContentController::SetupFreeCoin() {
    if (dailyResetFreeCoin) dailyResetFreeCoin->Setup(FreeCoinKey, FreeCoinCount, true);
}

void ShopContentController::DisableAllBundles() {
    for (const auto& b : bundles)
        if (b) b->SetActive(false);
}

// Hiding the button is what switches the list: UpdateShopOrder reads its active state and now
// picks "More".
void ShopContentController::OnMoreClicked() {
    if (moreOfferButton) moreOfferButton->SetActive(false);
    UpdateShopOrder();
}

// True means the rule has already settled the element's visibility and the caller must not
// activate it; false leaves the element to be shown simply because it is listed.
bool ShopContentController::RunRule(const std::string& name, engine::GameObject* element) {
    if (name == "starter") {
        const bool show = SpecialOfferController::CanShowSpecialBeginner();
        if (element->activeSelf() != show) element->SetActive(show);
        return true;
    }
    if (name == "happy") {
        // Being listed is not enough: it appears only once SetBoughtAnyBundle has taken effect,
        // which a plain coin pack also triggers.
        element->SetActive(GameData::BoughtAnyBundle());
        return true;
    }
    if (name == "eventDeal") {
        // The block decides: shown while a plug-in deal or a team-offer bundle shows.
        if (eventDealOffer)
            eventDealOffer->Init();
        else
            element->SetActive(false);
        return true;
    }
    if (name == "weekly") {
        element->SetActive(ShopWeeklyPort::Get().IsInWeeklyChallenge() &&
                           GameData::GetCurrentDisplayLevel() > kWeeklyLevel);
        return true;
    }
    return false;
}

// Starts from everything hidden, so an element dropped from the list cannot linger. Listed
// elements are then moved to the end one by one, which makes the screen follow the document:
// "mini", "pack1" ends as mini, pack1, more button.
void ShopContentController::UpdateShopOrder() {
    DisableAllBundles();
    const bool moreShown = moreOfferButton && moreOfferButton->activeSelf();
    const std::string listKey = moreShown ? "Default" : "More";
    const engine::OrderedJson& order =
        _shopLocation == ShopLocation::Popup ? _localPopupShopOrder : _localHomeShopOrder;
    const std::string segment = PlayerSegment();
    if (order.is_object())
        for (const auto& [entrySegment, lists] : order.items()) {
            engine::Log::Info("shop for " + entrySegment);
            // Only the block for the player's segment counts. If the document has none, nothing
            // gets listed.
            if (entrySegment != segment || !lists.is_object()) continue;
            for (const auto& [key, items] : lists.items()) {
                if (key != listKey || !items.is_array()) continue;
                for (const auto& item : items) {
                    if (!item.is_string()) continue;
                    engine::GameObject* element = Element(item.get<std::string>());
                    if (!element) continue;
                    if (!RunRule(item.get<std::string>(), element)) element->SetActive(true);
                    // Done even when a rule has hidden the element, so the sibling order matches
                    // the document regardless of visibility.
                    element->transform()->SetAsLastSibling();
                }
            }
        }
    // The flag lasts for one popup layout and is dropped once that has been built.
    if (IsOutOfCoin && _shopLocation == ShopLocation::Popup) IsOutOfCoin = false;
    if (moreOfferButton) moreOfferButton->transform()->SetAsLastSibling();
    // Runs after the list and overrules it both ways: the element shows while forced ads are on,
    // even if unlisted, and is hidden once they are off, even if listed.
    if (engine::GameObject* removeAds = Element("removeAds"))
        removeAds->SetActive(engine::AdsFacade::IsForcedAdsEnabled());
}

engine::GameObject* ShopContentController::Element(const std::string& name) const {
    auto it = _bundleAndNameMapping.find(name);
    return it == _bundleAndNameMapping.end() ? nullptr : it->second.get();
}

// Sorting by sibling index gives the order on screen, as left by the SetAsLastSibling calls in
// UpdateShopOrder.
std::vector<std::string> ShopContentController::ShownElements() const {
    std::vector<std::pair<int, std::string>> shown;
    for (const auto& [name, element] : _bundleAndNameMapping)
        if (element && element->activeSelf()) shown.emplace_back(element->transform()->GetSiblingIndex(), name);
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> names;
    for (auto& s : shown) names.push_back(s.second);
    return names;
}

void ShopContentController::UpdateFunction() {
    // Comes before the weekly checks, so the free coin keeps updating while the weekly element is
    // hidden.
    if (dailyResetFreeCoin) dailyResetFreeCoin->UpdateData();
    engine::GameObject* element = Element("weekly");
    if (!element || !element->activeSelf()) return;
    ShopWeeklyPort& manager = ShopWeeklyPort::Get();
    // The element is only ever hidden here when the challenge ends; showing it again takes a new
    // UpdateShopOrder.
    if (!manager.IsInWeeklyChallenge()) {
        element->SetActive(false);
        return;
    }
    if (!weekly) return;
    // Without a remaining time the last text stays as it is.
    if (std::optional<engine::TimeSpan> left = manager.TimeLeft()) weekly->SetTime(*left);
}

void ShopContentController::UpdateQuantityText() {
    for (const Pack& p : Packs()) {
        // The first character tells an empty name apart, so the double packs, which have no
        // element in this list, are skipped.
        engine::GameObject* element = p.element[0] ? Element(p.element) : nullptr;
        if (!element) continue;
        const AnimateResource& r = p.record;
        // Minutes become whole hours by integer division: 360 gives 6 and 1440 gives 24, while a
        // record of 90 would show as 1. Elements without a ShopBundle fall through to the
        // coin-only ShopPack.
        if (auto* bundle = element->GetComponent<ShopBundle>())
            bundle->UpdateUI(r.Coin, r.Compass, r.Freeze, r.Growth, r.Lightning, r.ExtraTime, r.Magnet,
                             r.HeartMinute / 60);
        else if (auto* pack = element->GetComponent<ShopPack>())
            pack->UpdateUI(r.Coin);
    }
    if (engine::GameObject* free = Element("freeDailyCoin"))
        if (auto* pack = free->GetComponent<ShopPack>()) pack->UpdateUI(kFreeCoinAmount);
}

void ShopContentController::UpdateUIAfterBoughtBundle() {
    if (GameData::BoughtStarterPack())
        if (engine::GameObject* starter = Element("starter")) starter->SetActive(false);
}

void ShopContentController::ShowStatus(const std::string& text) {
    if (!statusText) return;
    statusText->SetText(text);
    // A passing word over the list: it leaves after a moment instead of covering the packs until the next one.
    engine::Ref<engine::Text> shown = statusText;
    // The text is compared before clearing, so the timer of an old message does not wipe a
    // different one shown since. The reference covers a shop that is gone by then.
    engine::Tweens::DelayedCall(
        kStatusSeconds,
        [shown, text] {
            if (shown && shown->text() == text) shown->SetText("");
        },
        true);
}

// ---- free and video coins ------------------------------------------------------------------------------------

void ShopContentController::OnFreeClicked() {
    if (!dailyResetFreeCoin) return;
    engine::Ref<ShopContentController> self(this);
    // The coins are paid only when dailyResetFreeCoin runs this callback. Both references are
    // tested again, as the shop may have been destroyed in the meantime.
    dailyResetFreeCoin->OnEventExecute([self] {
        if (!self) return;
        if (self->dailyResetFreeCoin) self->dailyResetFreeCoin->OnExecuteSuccess();
        self->OnFree();
    });
}

void ShopContentController::OnFree() {
    AnimateResource coins = Coins(kFreeCoinAmount);
    // The balance is raised, pushed and saved before the fly-in starts, so the coins do not depend
    // on the animation finishing.
    GameData::IncreaseResources(coins);
    EventTracking::ResourceChangeTracking::TrackSourceClaim(coins, EventTracking::ItemIDSource::ShopFreeCoin);
    _animateResource = coins;
    SocialAccountData::PushPlayerDataToServer();
    engine::Prefs::Save();
    if (auto* fly = ResourcesAnimationController::Instance()) {
        fly->SetResource(coins);
        fly->StartAnimation();
    }
}

void ShopContentController::OnVideoClicked() {
    GameEventLog::sessionFlag = false;
    // A motive set by whoever opened the shop wins; the default fills in only when there is none.
    if (RewardCoinMotive.empty()) RewardCoinMotive = "reward_coin_shop";
}

void ShopContentController::OnVideo() {
    AnimateResource coins = Coins(kFreeCoinAmount);
    GameData::IncreaseResources(coins);
    _animateResource = coins;
    SocialAccountData::PushPlayerDataToServer();
    if (auto* fly = ResourcesAnimationController::Instance()) {
        fly->SetResource(coins);
        fly->StartAnimation();
    }
}

// ---- buy buttons ---------------------------------------------------------------------------------------------

void ShopContentController::OnShopBoughtHappy() {
    GameEventLog::TrackIAPClick("", "Happy", TrackingManager::IAPPlacement);
    Buy("Happy");
}

void ShopContentController::OnShopBoughtBeginner() {
    GameEventLog::TrackIAPClick("starter_pack", "Starter", TrackingManager::IAPPlacement);
    Buy("Starter");
}

void ShopContentController::OnShopBoughtNoAds() {
    GameEventLog::TrackIAPClick("", "RemoveAds", TrackingManager::IAPPlacement);
    Buy("RemoveAds");
}

void ShopContentController::OnShopBoughtDoublePack() {
    GameEventLog::TrackRemoveAdsDoublePack("iap_cta_click");
    Buy("Double Pack");
}

void ShopContentController::OnShopBoughtSpecialNoAds() { Buy("Double Pack 2"); }

void ShopContentController::OnClickBuy(const std::string& productId) {
    // An empty id is dropped before tracking, so it counts neither as a click nor as a purchase
    // attempt.
    if (productId.empty()) return;
    GameEventLog::TrackIAPClick("", productId, TrackingManager::IAPPlacement);
    Buy(productId);
}

// Nothing is paid here. The answer may arrive after the shop is gone, and then only the screen
// update is skipped, because the grant is registered separately.
void ShopContentController::Buy(const std::string& productId) {
    ShowStatus("");
    engine::Ref<ShopContentController> self(this);
    TamselLibs::IAPManager::BuyProduct(productId, [self, productId](TamselLibs::PurchaseOutcome outcome) {
        if (self) self->OnPurchaseOutcome(productId, outcome);
    });
}

void ShopContentController::OnPurchaseOutcome(const std::string& productId, TamselLibs::PurchaseOutcome outcome) {
    // The player sees a text for each outcome, but only a granted purchase goes on to the fly-in
    // and the confirmation.
    ShowStatus(TamselLibs::IAPManager::OutcomeText(outcome));
    if (outcome != TamselLibs::PurchaseOutcome::Granted) return;
    auto* fly = ResourcesAnimationController::Instance();
    const AnimateResource* record = PackRecord(productId);
    if (fly) {
        // RemoveAds does have a record, but an empty one, so it is named explicitly. Resetting to
        // default makes the confirmation skip the fly-in and take its plain closing path.
        if (productId == "RemoveAds" || !record)
            fly->SetResourceToDefault();
        else
            fly->SetResourceToAnimateAccordingToCurrentState(*record);
    }
    if (record) _animateResource = *record;
    UpdateUIAfterBoughtBundle();
    // The purchase may have changed the segment, for example from NonPurchaser to
    // StarterPurchaser, so another list can apply.
    UpdateShopOrder();
    if (productId == "Double Pack") {
        // The double pack's own popup shows its success panel instead of the confirmation.
        StateDoublePack::IsNeedShowSuccess = true;
        ShopStartup::OpenOver(PopupID::DoublePack);
        return;
    }
    ShopStartup::OpenConfirmation();
}

// ---- grants --------------------------------------------------------------------------------------------------

const AnimateResource* ShopContentController::PackRecord(const std::string& productCatalogID) {
    const Pack* p = FindPack(productCatalogID);
    return p ? &p->record : nullptr;
}

// Covers the whole table, including the packs without an element here, so the double packs are
// granted through this code too.
void ShopContentController::RegisterGrants() {
    for (const Pack& p : Packs()) {
        const std::string key = p.key;
        TamselLibs::IAPManager::RegisterGrant(key, [key] {
            // The row is looked up when the grant runs, from a key the closure owns, so nothing
            // refers back to the loop.
            const Pack* pack = FindPack(key);
            if (!pack) return;
            switch (pack->kind) {
                case GrantKind::Plain:
                    ChangeAndUpdateDataAndTracking(pack->record, key);
                    break;
                case GrantKind::LivesHeldBack:
                    ChangeAndUpdateDataAndTrackingWithHeartIncreaseManually(pack->record, key);
                    break;
                case GrantKind::Starter:
                    ChangeAndUpdateDataAndTracking(pack->record, key);
                    GameData::SetBoughtStarterPack(true);
                    break;
                // There is no record to add, so this case pushes the player data itself; the other
                // kinds get that from the functions they call.
                case GrantKind::NoAds:
                    GrantNoAds();
                    SocialAccountData::PushPlayerDataToServer();
                    break;
                case GrantKind::DoublePack:
                    ChangeAndUpdateDataAndTracking(pack->record, key);
                    GrantNoAds();
                    break;
            }
        });
    }
}

// Marks any pack as a bought bundle, so even "Pack 1" moves a NonPurchaser to Purchaser. The
// booster event comes after the increase, so that its listeners read the new counts.
void ShopContentController::ChangeAndUpdateDataAndTracking(const AnimateResource& resource,
                                                           const std::string& productCatalogID) {
    GameData::IncreaseResources(resource);
    TrackResourceIAPByCatalogID(resource, productCatalogID);
    GameData::SetBoughtAnyBundle();
    GameData::ForceUpdateBooster().Raise();
    SocialAccountData::PushPlayerDataToServer();
}

void ShopContentController::ChangeAndUpdateDataAndTrackingWithHeartIncreaseManually(
    const AnimateResource& resource, const std::string& productCatalogID) {
    // Lives are taken out of a copy and go to the temporary store in Heart instead. For "Deluxe",
    // 25000 coins and six of each booster are added at once, while the 360 minutes are held back.
    AnimateResource withoutLives = resource;
    withoutLives.Heart = 0;
    withoutLives.HeartMinute = 0;
    GameData::IncreaseResources(withoutLives);
    Heart::IncreaseHeartTemp(resource.Heart);
    Heart::IncreaseUnlimitedHeartTimeTemp(engine::TimeSpan::FromMinutes(resource.HeartMinute));
    // Tracks the full record and not the copy, so the lives are reported with the purchase.
    TrackResourceIAPByCatalogID(resource, productCatalogID);
    GameData::SetBoughtAnyBundle();
    GameData::ForceUpdateBooster().Raise();
    SocialAccountData::PushPlayerDataToServer();
}

// With forced ads off, the last step of UpdateShopOrder also stops showing the "removeAds"
// element.
void ShopContentController::GrantNoAds() {
    GameData::OnRemoveAds();
    engine::AdsFacade::SetForcedAdsEnabled(false);
    engine::AdsFacade::HideBanner();
    engine::Log::Info("ShopContentController: no-ads granted, forced ads off");
}

void ShopContentController::ApplyNoAdsAtStart() {
    // Carries the saved purchase over to the ads layer. When ads were not removed, the current
    // setting is left untouched.
    if (GameData::IsRemoveAds()) engine::AdsFacade::SetForcedAdsEnabled(false);
}

// ---- order documents -----------------------------------------------------------------------------------------

std::string ShopContentController::PlayerSegment() {
    // The starter test must come first: a starter purchase also counts as a bought bundle, so in
    // the other order "StarterPurchaser" would never be returned.
    if (GameData::BoughtStarterPack()) return "StarterPurchaser";
    if (GameData::BoughtAnyBundle()) return "Purchaser";
    return "NonPurchaser";
}

// Checks structure and names only. Segments may be missing and an empty object passes, which lists
// nothing; list keys other than "Default" and "More" are accepted too, but UpdateShopOrder ignores
// them.
bool ShopContentController::IsValidShopBundleFromJsonFormat(const engine::OrderedJson& node) {
    if (!node.is_object()) return false;
    const auto& names = ElementNames();
    for (const auto& [segment, lists] : node.items()) {
        if (segment != "StarterPurchaser" && segment != "Purchaser" && segment != "NonPurchaser") return false;
        if (!lists.is_object()) return false;
        for (const auto& [listKey, items] : lists.items()) {
            if (!items.is_array()) return false;
            // Kept per list, so "mini" may stand in both "Default" and "More" but not twice in one
            // of them.
            std::vector<std::string> seen;
            for (const auto& item : items) {
                if (!item.is_string()) return false;
                const std::string name = item.get<std::string>();
                if (std::find(names.begin(), names.end(), name) == names.end()) return false;
                // A repeated name would move one element twice; the list is not what its author meant.
                if (std::find(seen.begin(), seen.end(), name) != seen.end()) return false;
                seen.push_back(name);
            }
        }
    }
    return true;
}

// ---- tracking ------------------------------------------------------------------------------------------------

void ShopContentController::TrackResourceIAPByCatalogID(const AnimateResource& resource,
                                                        const std::string& productCatalogID) {
    if (productCatalogID.empty()) return;
    const TamselLibs::Product* product = TamselLibs::IAPCatalog::Get().FindByKey(productCatalogID);
    // A product without a Google Play id is not tracked, because that id, and not the catalogue
    // key, is what gets reported.
    if (!product || product->storeId.GooglePlayStore.empty()) return;
    EventTracking::ResourceChangeTracking::TrackSourceIAP(resource, product->storeId.GooglePlayStore);
}

std::vector<TrackingTriple> ShopContentController::GetTrackingDataFromAnimateResources(const AnimateResource& r) {
    // The flag separates minutes from counts for the same item type. Since amounts of 0 are left
    // out below, the "Deluxe" record yields eight entries: coins, 360 heart minutes and the six
    // boosters.
    const TrackingTriple all[] = {{EventTracking::ItemType::Coin, r.Coin, false},
                                  {EventTracking::ItemType::Heart, r.Heart, false},
                                  {EventTracking::ItemType::Heart, r.HeartMinute, true},
                                  {EventTracking::ItemType::Lightning, r.Lightning, false},
                                  {EventTracking::ItemType::Lightning, r.LightningMinute, true},
                                  {EventTracking::ItemType::Growth, r.Growth, false},
                                  {EventTracking::ItemType::Extra, r.ExtraTime, false},
                                  {EventTracking::ItemType::Extra, r.ExtraTimeMinute, true},
                                  {EventTracking::ItemType::Compass, r.Compass, false},
                                  {EventTracking::ItemType::Magnet, r.Magnet, false},
                                  {EventTracking::ItemType::Freeze, r.Freeze, false}};
    std::vector<TrackingTriple> out;
    for (const TrackingTriple& t : all)
        if (t.amount > 0) out.push_back(t);
    return out;
}

void ShopContentController::DeleteFreeAndAdCoinData() {
    // Removes the two entries that SetupFreeCoin hands to dailyResetFreeCoin, together with the
    // matching pair for video coins.
    for (const char* key : {FreeCoinCount, FreeCoinKey, VideoCoinCount, VideoCoinKey}) engine::Prefs::DeleteKey(key);
}

}  // namespace game
