/*
 * Connects the shop's components to the layout system and starts the shop. For each component name
 * there is a reader that adds the component to the object being built, copies plain values with
 * `ctx.Read` and receives references to other objects through `ctx.Part` callbacks.
 * `RegisterScreens` enters these readers and the popup templates under the names layouts use, and
 * `OpenOver` builds popups from the same layouts on demand. `Install` is the start-up entry: it
 * registers screens and purchase grants first and installs the store manager last.
 */
#include "game/shop/shop_screens.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/shop/daily_reset_free_coin.h"
#include "game/shop/double_pack_banner_controller.h"
#include "game/shop/event_deal_offer_controller.h"
#include "game/shop/iap_catalog.h"
#include "game/shop/iap_manager.h"
#include "game/shop/iap_price_text.h"
#include "game/shop/offer_popups.h"
#include "game/shop/piggy_bank_controller.h"
#include "game/shop/piggy_banner_controller.h"
#include "game/shop/popup_shop_confirm.h"
#include "game/shop/shop_bundle.h"
#include "game/shop/shop_content_controller.h"
#include "game/shop/state_shop.h"
#include "game/shop/state_team_offer.h"
#include "game/shop/team_offer_widgets.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/widgets/text_behaviours.h"

namespace game {

namespace {

using engine::GameObject;
using nlohmann::json;

// The content: its parts by path; the list gets its scroll view (vertical, masked) here.
void ReadShopContent(GameObject* go, const json& fields, LayoutContext& ctx) {
    auto* c = go->AddComponent<ShopContentController>();
    // `scrollView` is this object itself, the root that gets re-parented. It is not the "scroll"
    // part below, which receives the ScrollRect.
    c->scrollView = go->GetComponent<engine::RectTransform>();
    ctx.Part<engine::RectTransform>(fields, "content", c, [c](engine::RectTransform* r) { c->content = r; });
    // "content" is requested before "scroll" because this callback reads `c->content`. If the two
    // were swapped, the check below could find it empty and the ScrollRect would be left without
    // anything to move.
    ctx.Part<engine::RectTransform>(fields, "scroll", c, [c](engine::RectTransform* r) {
        auto* scroll = r->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->vertical = true;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        if (c->content) scroll->content = c->content.get();
        // The mask limits the list to this object's area, while its own graphic stays undrawn.
        r->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
        c->scroll = scroll;
    });
    ctx.Part<GameObject>(fields, "moreOfferButton", c, [c](GameObject* g) { c->moreOfferButton = g; });
    ctx.Part<engine::Text>(fields, "statusText", c, [c](engine::Text* t) { c->statusText = t; });
    ctx.Part<DailyResetFreeCoin>(fields, "dailyResetFreeCoin", c,
                                 [c](DailyResetFreeCoin* d) { c->dailyResetFreeCoin = d; });
    ctx.Part<EventDealOfferController>(fields, "eventDealOffer", c,
                                       [c](EventDealOfferController* e) { c->eventDealOffer = e; });
    ctx.Part<WeeklyOfferBundle>(fields, "weekly", c, [c](WeeklyOfferBundle* w) { c->weekly = w; });
    // Both settings have defaults in the class, "Settings/ShopOrderPopup" and
    // "Settings/ShopOrderHome". These keys let a layout name other order documents.
    ctx.Read(fields, "popupShopConfig", c->popupShopConfig);
    ctx.Read(fields, "homeShopConfig", c->homeShopConfig);
}

// The daily limit, reset hour, instruction texts and the two x positions are layout data, so
// tuning them needs no code change. The remaining keys name objects inside the element.
void ReadFreeCoin(GameObject* go, const json& fields, LayoutContext& ctx) {
    auto* d = go->AddComponent<DailyResetFreeCoin>();
    ctx.Read(fields, "maxCount", d->maxCount);
    ctx.Read(fields, "hourToReset", d->hourToReset);
    ctx.Read(fields, "onAvailableInstruction", d->onAvailableInstruction);
    ctx.Read(fields, "onUnavailableInstruction", d->onUnavailableInstruction);
    ctx.Read(fields, "availablePosX", d->availablePosX);
    ctx.Read(fields, "unavailablePosX", d->unavailablePosX);
    ctx.Part<engine::Button>(fields, "button", d, [d](engine::Button* b) { d->button = b; });
    // The layout names only the text. The TimerUpdater is added here on the text's own object, the
    // same wiring `TimerOn` does further down.
    ctx.Part<engine::Text>(fields, "timer", d, [d](engine::Text* t) {
        auto* updater = t->gameObject()->AddComponent<TimerUpdater>();
        updater->timer = t;
        d->timerUpdater = updater;
    });
    ctx.Part<engine::Text>(fields, "instruction", d, [d](engine::Text* t) { d->instruction = t; });
    ctx.Part<engine::Graphic>(fields, "coinGrayScale", d, [d](engine::Graphic* g) { d->coinGrayScale = g; });
    ctx.Part<engine::Graphic>(fields, "buttonGrayScale", d, [d](engine::Graphic* g) { d->buttonGrayScale = g; });
    // Pairs each layout key with a pointer to the member it fills, so one callback serves all
    // five: for "textFree" the assignment `d->*f = g` sets `d->textFree`. The first entry spells
    // out `std::pair` to fix the element type, so a field added here must have the same type as
    // the others. `f` is a copy of the member pointer, which keeps the callback independent of the
    // loop variable.
    for (auto [name, field] : {std::pair{"noWifiImg", &DailyResetFreeCoin::noWifiImg},
                               {"textFree", &DailyResetFreeCoin::textFree},
                               {"buttonParent", &DailyResetFreeCoin::buttonParent},
                               {"timerParent", &DailyResetFreeCoin::timerParent},
                               {"notification", &DailyResetFreeCoin::notification}})
        ctx.Part<GameObject>(fields, name, d, [d, f = field](GameObject* g) { d->*f = g; });
}

void ReadPriceText(GameObject* go, const json& fields, LayoutContext& ctx) {
    auto* p = go->AddComponent<IAPPriceText>();
    ctx.Read(fields, "id", p->Id);
    // The price is written to the Text on this same object, so the layout must put IAPPriceText on
    // an object that has one; no key can point it elsewhere.
    p->TextPrice = go->GetComponent<engine::Text>();
}

// Connects only what the banner displays. The piggy bank's purchase grant is registered
// separately, in `Install`, and does not depend on this banner being built.
void ReadPiggyBanner(GameObject* go, const json& fields, LayoutContext& ctx) {
    auto* b = go->AddComponent<PiggyBannerController>();
    ctx.Part<engine::Image>(fields, "progressImage", b, [b](engine::Image* i) { b->progressImage = i; });
    ctx.Part<engine::Text>(fields, "minBoughtTMP", b, [b](engine::Text* t) { b->minBoughtTMP = t; });
    ctx.Part<engine::Text>(fields, "maxBoughtTMP", b, [b](engine::Text* t) { b->maxBoughtTMP = t; });
    ctx.Part<engine::Text>(fields, "statusText", b, [b](engine::Text* t) { b->statusText = t; });
}

// The two pack banners are separate parts with a field each, and they share one status text.
void ReadDoublePackBanner(GameObject* go, const json& fields, LayoutContext& ctx) {
    auto* b = go->AddComponent<DoublePackBannerController>();
    ctx.Part<engine::RectTransform>(fields, "doublePackBanner", b,
                                    [b](engine::RectTransform* r) { b->doublePackBanner = r; });
    ctx.Part<engine::RectTransform>(fields, "doublePack2Banner", b,
                                    [b](engine::RectTransform* r) { b->doublePack2Banner = r; });
    ctx.Part<engine::Text>(fields, "statusText", b, [b](engine::Text* t) { b->statusText = t; });
}

// A countdown text: its TimerUpdater on the text's object.
TimerUpdater* TimerOn(engine::Text* t) {
    // Each call adds another updater, so call this once per text.
    auto* updater = t->gameObject()->AddComponent<TimerUpdater>();
    updater->timer = t;
    return updater;
}

void ReadEventDeal(GameObject* go, const json& fields, LayoutContext& ctx) {
    auto* e = go->AddComponent<EventDealOfferController>();
    ctx.Part<engine::RectTransform>(fields, "container", e, [e](engine::RectTransform* r) { e->container = r; });
    if (auto it = fields.find("eventOfferItemOrderList"); it != fields.end() && it->is_array())
        for (size_t i = 0; i < it->size(); ++i) {
            // The slot is added before its part is requested, so the list keeps the layout's order
            // and length. The callback captures the index rather than a reference to the slot,
            // because later `emplace_back` calls may move the vector's storage. With three
            // entries, the second one's callback writes to index 1 whatever the vector has done
            // since.
            e->eventOfferItemOrderList.emplace_back();
            // `ctx.Part` looks a part up by key, and array entries have none. Each entry is
            // therefore wrapped in a small object under the key "item".
            const json one = {{"item", (*it)[i]}};
            ctx.Part<GameObject>(one, "item", e, [e, i](GameObject* g) { e->eventOfferItemOrderList[i] = g; });
        }
    // The team offer helper sits on the same object and works on the controller just created, so
    // no layout key is needed to join them.
    auto* helper = go->AddComponent<TeamOfferEventDealOfferHelper>();
    helper->eventDealOfferController = e;
}

void ReadWeeklyOffer(GameObject* go, const json& fields, LayoutContext& ctx) {
    auto* w = go->AddComponent<WeeklyOfferBundle>();
    ctx.Part<engine::Text>(fields, "timer", w, [w](engine::Text* t) { w->timerUpdater = TimerOn(t); });
    // The click listener outlives this function, so it holds a `Ref` and tests it on every click
    // instead of keeping the raw pointer.
    engine::Ref<WeeklyOfferBundle> self(w);
    ctx.Part<engine::Button>(fields, "detail", w, [self](engine::Button* b) {
        b->onClick.AddListener([self] {
            if (self) self->OnDetailClicked();
        });
    });
}

void ReadTeamOfferHomeBtn(GameObject* go, const json& fields, LayoutContext& ctx) {
    auto* h = go->AddComponent<TeamOfferHomeBtn>();
    // The layout element, canvas group, image and button are taken from this object itself, so the
    // layout has to declare them on it. Only the lock, logo and text parts are found through keys.
    h->layoutElement = go->GetComponent<engine::LayoutElement>();
    h->canvasGroup = go->GetComponent<engine::CanvasGroup>();
    h->btnGraphic = go->GetComponent<engine::Image>();
    h->btn = go->GetComponent<engine::Button>();
    ctx.Part<GameObject>(fields, "blurBlock", h, [h](GameObject* g) { h->blurBlock = g; });
    ctx.Part<engine::Image>(fields, "logoTeam", h, [h](engine::Image* i) { h->logoTeam = i; });
    ctx.Part<engine::Text>(fields, "txtLock", h, [h](engine::Text* t) { h->_txtLock = t; });
    // The time text carries two components: a TimerUpdater from `TimerOn` and the
    // TeamOfferTimerControl that points to it. The control is subscribed only after its updater is
    // set, so StateTeamOffer never receives one that is half wired.
    ctx.Part<engine::Text>(fields, "txtTime", h, [h](engine::Text* t) {
        h->_txtTime = t;
        auto* timer = t->gameObject()->AddComponent<TeamOfferTimerControl>();
        timer->timerUpdater = TimerOn(t);
        StateTeamOffer::SubscribeTimer(timer);
    });
}

// One layout entry creates three components on the same object: the team logo, the bought count
// with its limit, and the info tooltip. All of them read their keys from the same `fields`.
void ReadTeamOfferBundle(GameObject* go, const json& fields, LayoutContext& ctx) {
    auto* b = go->AddComponent<TeamOfferBundleInShop>();
    ctx.Part<engine::Image>(fields, "logoTeam", b, [b](engine::Image* i) { b->logoTeam = i; });
    auto* count = go->AddComponent<TeamOfferBundleBoughtCount>();
    // Must be read before `bundle` is copied for the info button below; otherwise that button
    // would carry the default value.
    ctx.Read(fields, "bundle", count->bundle);
    ctx.Part<engine::Button>(fields, "btnIAP", count, [count](engine::Button* btn) { count->btnIAP = btn; });
    ctx.Part<GameObject>(fields, "btnLimit", count, [count](GameObject* g) { count->btnLimit = g; });
    ctx.Part<engine::Text>(fields, "txtLimit", count, [count](engine::Text* t) { count->txtLimit = t; });
    ctx.Part<engine::RectTransform>(fields, "txtPrice", count,
                                    [count](engine::RectTransform* r) { count->txtPrice = r; });
    // Each bundle subscribes a timer control of its own, separate from the one on the home button.
    ctx.Part<engine::Text>(fields, "timer", count, [](engine::Text* t) {
        auto* timer = t->gameObject()->AddComponent<TeamOfferTimerControl>();
        timer->timerUpdater = TimerOn(t);
        StateTeamOffer::SubscribeTimer(timer);
    });
    auto* info = go->AddComponent<TeamOfferInfoHelper>();
    ctx.Part<engine::RectTransform>(fields, "tooltipPos", info,
                                    [info](engine::RectTransform* r) { info->tooltipPos = r; });
    ctx.Part<engine::Text>(fields, "tooltipText", info, [info](engine::Text* t) { info->tooltipText = t; });
    engine::Ref<TeamOfferInfoHelper> self(info);
    // Copied by value into the listener, so the info button keeps the bundle number set at build
    // time, even if `count->bundle` changes later.
    const int bundle = count->bundle;
    ctx.Part<engine::Button>(fields, "btnInfo", info, [self, bundle](engine::Button* btn) {
        btn->onClick.AddListener([self, bundle] {
            if (self) self->OnClickInfoBtn(bundle);
        });
    });
}

// Reader for components that take nothing from the layout. It ignores `fields` and exists to give
// `AddComponent` the signature `RegisterComponent` expects.
template <typename T>
void ReadPlain(GameObject* go, const json&, LayoutContext&) {
    go->AddComponent<T>();
}

}  // namespace

// The strings are the names layout documents refer to, so renaming one here means renaming it in
// the layouts too. Components with parts to wire are registered with a reader from above; screens
// and popups go through `RegisterLayoutComponent` with their type.
void ShopStartup::RegisterScreens() {
    LayoutBuilder::RegisterComponent("ShopContentController", &ReadShopContent);
    LayoutBuilder::RegisterComponent("DailyResetFreeCoin", &ReadFreeCoin);
    LayoutBuilder::RegisterComponent("IAPPriceText", &ReadPriceText);
    LayoutBuilder::RegisterComponent("ShopBundle", &ReadPlain<ShopBundle>);
    LayoutBuilder::RegisterComponent("ShopPack", &ReadPlain<ShopPack>);
    LayoutBuilder::RegisterComponent("PiggyBannerController", &ReadPiggyBanner);
    LayoutBuilder::RegisterComponent("EventDealOfferController", &ReadEventDeal);
    LayoutBuilder::RegisterComponent("WeeklyOfferBundle", &ReadWeeklyOffer);
    LayoutBuilder::RegisterComponent("TeamOfferHomeBtn", &ReadTeamOfferHomeBtn);
    LayoutBuilder::RegisterComponent("TeamOfferBundleInShop", &ReadTeamOfferBundle);
    LayoutBuilder::RegisterComponent("DoublePackBannerController", &ReadDoublePackBanner);
    RegisterLayoutComponent<StateShop>("StateShop");
    RegisterLayoutComponent<PopupShop>("PopupShop");
    RegisterLayoutComponent<PopupShopConfirm>("PopupShopConfirm");
    RegisterLayoutComponent<StateStarter>("StateStarter");
    RegisterLayoutComponent<StateDoublePack>("StateDoublePack");
    RegisterLayoutComponent<StatePiggyBank>("StatePiggyBank");
    RegisterLayoutComponent<StateSpecialOffer>("StateSpecialOffer");
    RegisterLayoutComponent<SuggestNoAdsPopup>("SuggestNoAdsPopup");
    RegisterLayoutComponent<StateTeamOffer>("StateTeamOffer");
    // Maps popup template names to layout documents. Six of these layout paths also appear in
    // `OpenOver`'s table, so a moved layout must be changed in both places.
    LayoutBuilder::RegisterTemplate("Popups/PopupShop", "Layouts/PopupShop");
    LayoutBuilder::RegisterTemplate("Popups/PopupStarter", "Layouts/PopupStarter");
    LayoutBuilder::RegisterTemplate("Popups/PopupDoublePack", "Layouts/PopupDoublePack");
    LayoutBuilder::RegisterTemplate("Popups/PopupPiggyBank", "Layouts/PopupPiggyBank");
    LayoutBuilder::RegisterTemplate("Popups/PopupSpecialOffer", "Layouts/PopupSpecialOffer");
    LayoutBuilder::RegisterTemplate("Popups/PopupSuggestNoAds", "Layouts/PopupSuggestNoAds");
    LayoutBuilder::RegisterTemplate("Popups/PopupTeamOffer", "Layouts/PopupTeamOffer");
    LayoutBuilder::RegisterTemplate("Popups/PopupShopConfirm", "Layouts/PopupShopConfirm");
}

// Opens a shop popup on top of the current one, building it on first use. An id already registered
// with the PopupManager opens even if it is not in `kLayouts`. One that is neither registered nor
// listed, such as the team offer before anything has added it, is logged and not opened.
void ShopStartup::OpenOver(PopupID id) {
    static const std::pair<PopupID, const char*> kLayouts[] = {
        {PopupID::ShopConfirm, "Layouts/PopupShopConfirm"}, {PopupID::DoublePack, "Layouts/PopupDoublePack"},
        {PopupID::Starter, "Layouts/PopupStarter"},         {PopupID::PiggyBank, "Layouts/PopupPiggyBank"},
        {PopupID::Special, "Layouts/PopupSpecialOffer"},    {PopupID::SuggestNoAdsInGame, "Layouts/PopupSuggestNoAds"}};
    auto* popups = PopupManager::I();
    // Without a PopupManager the request is dropped silently.
    if (!popups) return;
    // Only the first opening builds. Later ones find the id registered and reuse the same popup
    // object.
    if (!popups->IsRegistered(id)) {
        const char* layout = nullptr;
        for (const auto& [known, path] : kLayouts)
            if (known == id) layout = path;
        GameObject* built = layout ? LayoutBuilder::Build(layout) : nullptr;
        auto* popup = built ? built->GetComponent<GamePopup>() : nullptr;
        // Covers three cases at once: the id has no layout in the table, the layout did not build,
        // or its root object has no GamePopup. Nothing is registered then, so the next request
        // tries again.
        if (!popup) {
            engine::Log::Error(std::string("ShopStartup: no shop popup builds for ") + ToString(id));
            return;
        }
        popups->AddPopup(id, popup);
    }
    // Leaves the previous popup showing underneath, for example the shop popup under the purchase
    // confirmation.
    popups->LoadPopupNotHidePreviousPopup(id);
}

void ShopStartup::OpenConfirmation() { OpenOver(PopupID::ShopConfirm); }

// Order matters here. All grants are registered before the store manager is installed, because a
// paid transaction left from an earlier run may be finished at start and needs its grant by then.
// Screens are not needed for that, since shop pack grants change only player data.
void ShopStartup::Install() {
    RegisterScreens();
    ShopContentController::RegisterGrants();
    PiggyBankController::RegisterGrant();
    StateTeamOffer::RegisterGrants();
    ShopContentController::ApplyNoAdsAtStart();
    // Lets the event log turn a catalogue key into its Google Play product id. The catalogue is
    // searched on every call, and a key it does not contain is returned unchanged, so the log
    // still gets a usable name.
    GameEventLog::StoreIdOf = [](const std::string& key) {
        const TamselLibs::Product* p = TamselLibs::IAPCatalog::Get().FindByKey(key);
        return p ? p->storeId.GooglePlayStore : key;
    };
    TamselLibs::IAPManager::Install();
}

}  // namespace game
