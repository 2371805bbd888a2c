#include "game/shop/shop_screens.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/app/screens/layout_builder.h"
#include "game/app/screens/popup_manager.h"
#include "game/app/screens/screens.h"
#include "game/app/widgets/text_behaviours.h"
#include "game/shop/daily_reset_free_coin.h"
#include "game/shop/double_pack_banner_controller.h"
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

namespace game {

namespace {

using engine::GameObject;
using nlohmann::json;

// The content: its parts by path; the list gets its scroll view (vertical, masked) here.
void ReadShopContent(GameObject* go, const json& fields, LayoutContext& ctx) {
    auto* c = go->AddComponent<ShopContentController>();
    c->scrollView = go->GetComponent<engine::RectTransform>();
    ctx.Part<engine::RectTransform>(fields, "content", c, [c](engine::RectTransform* r) { c->content = r; });
    ctx.Part<engine::RectTransform>(fields, "scroll", c, [c](engine::RectTransform* r) {
        auto* scroll = r->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->vertical = true;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        if (c->content) scroll->content = c->content.get();
        r->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
        c->scroll = scroll;
    });
    ctx.Part<GameObject>(fields, "moreOfferButton", c, [c](GameObject* g) { c->moreOfferButton = g; });
    ctx.Part<engine::Text>(fields, "statusText", c, [c](engine::Text* t) { c->statusText = t; });
    ctx.Part<DailyResetFreeCoin>(fields, "dailyResetFreeCoin", c,
                                 [c](DailyResetFreeCoin* d) { c->dailyResetFreeCoin = d; });
    ctx.Read(fields, "popupShopConfig", c->popupShopConfig);
    ctx.Read(fields, "homeShopConfig", c->homeShopConfig);
}

void ReadFreeCoin(GameObject* go, const json& fields, LayoutContext& ctx) {
    auto* d = go->AddComponent<DailyResetFreeCoin>();
    ctx.Read(fields, "maxCount", d->maxCount);
    ctx.Read(fields, "hourToReset", d->hourToReset);
    ctx.Read(fields, "onAvailableInstruction", d->onAvailableInstruction);
    ctx.Read(fields, "onUnavailableInstruction", d->onUnavailableInstruction);
    ctx.Part<engine::Button>(fields, "button", d, [d](engine::Button* b) { d->button = b; });
    ctx.Part<engine::Text>(fields, "timer", d, [d](engine::Text* t) {
        auto* updater = t->gameObject()->AddComponent<TimerUpdater>();
        updater->timer = t;
        d->timerUpdater = updater;
    });
    ctx.Part<engine::Text>(fields, "instruction", d, [d](engine::Text* t) { d->instruction = t; });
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
    p->TextPrice = go->GetComponent<engine::Text>();
}

void ReadPiggyBanner(GameObject* go, const json& fields, LayoutContext& ctx) {
    auto* b = go->AddComponent<PiggyBannerController>();
    ctx.Part<engine::Image>(fields, "progressImage", b, [b](engine::Image* i) { b->progressImage = i; });
    ctx.Part<engine::Text>(fields, "minBoughtTMP", b, [b](engine::Text* t) { b->minBoughtTMP = t; });
    ctx.Part<engine::Text>(fields, "maxBoughtTMP", b, [b](engine::Text* t) { b->maxBoughtTMP = t; });
    ctx.Part<engine::Text>(fields, "statusText", b, [b](engine::Text* t) { b->statusText = t; });
}

void ReadDoublePackBanner(GameObject* go, const json& fields, LayoutContext& ctx) {
    auto* b = go->AddComponent<DoublePackBannerController>();
    ctx.Part<engine::RectTransform>(fields, "doublePackBanner", b,
                                    [b](engine::RectTransform* r) { b->doublePackBanner = r; });
    ctx.Part<engine::RectTransform>(fields, "doublePack2Banner", b,
                                    [b](engine::RectTransform* r) { b->doublePack2Banner = r; });
    ctx.Part<engine::Text>(fields, "statusText", b, [b](engine::Text* t) { b->statusText = t; });
}

template <typename T>
void ReadPlain(GameObject* go, const json&, LayoutContext&) {
    go->AddComponent<T>();
}

}  // namespace

void ShopStartup::RegisterScreens() {
    LayoutBuilder::RegisterComponent("ShopContentController", &ReadShopContent);
    LayoutBuilder::RegisterComponent("DailyResetFreeCoin", &ReadFreeCoin);
    LayoutBuilder::RegisterComponent("IAPPriceText", &ReadPriceText);
    LayoutBuilder::RegisterComponent("ShopBundle", &ReadPlain<ShopBundle>);
    LayoutBuilder::RegisterComponent("ShopPack", &ReadPlain<ShopPack>);
    LayoutBuilder::RegisterComponent("PiggyBannerController", &ReadPiggyBanner);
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
    LayoutBuilder::RegisterTemplate("Popups/PopupShop", "Layouts/PopupShop");
    LayoutBuilder::RegisterTemplate("Popups/PopupStarter", "Layouts/PopupStarter");
    LayoutBuilder::RegisterTemplate("Popups/PopupDoublePack", "Layouts/PopupDoublePack");
    LayoutBuilder::RegisterTemplate("Popups/PopupPiggyBank", "Layouts/PopupPiggyBank");
    LayoutBuilder::RegisterTemplate("Popups/PopupSpecialOffer", "Layouts/PopupSpecialOffer");
    LayoutBuilder::RegisterTemplate("Popups/PopupSuggestNoAds", "Layouts/PopupSuggestNoAds");
    LayoutBuilder::RegisterTemplate("Popups/PopupTeamOffer", "Layouts/PopupTeamOffer");
    LayoutBuilder::RegisterTemplate("Popups/PopupShopConfirm", "Layouts/PopupShopConfirm");
}

void ShopStartup::OpenOver(PopupID id) {
    static const std::pair<PopupID, const char*> kLayouts[] = {
        {PopupID::ShopConfirm, "Layouts/PopupShopConfirm"}, {PopupID::DoublePack, "Layouts/PopupDoublePack"},
        {PopupID::Starter, "Layouts/PopupStarter"},         {PopupID::PiggyBank, "Layouts/PopupPiggyBank"},
        {PopupID::Special, "Layouts/PopupSpecialOffer"},    {PopupID::SuggestNoAdsInGame, "Layouts/PopupSuggestNoAds"}};
    auto* popups = PopupManager::I();
    if (!popups) return;
    if (!popups->IsRegistered(id)) {
        const char* layout = nullptr;
        for (const auto& [known, path] : kLayouts)
            if (known == id) layout = path;
        GameObject* built = layout ? LayoutBuilder::Build(layout) : nullptr;
        auto* popup = built ? built->GetComponent<GamePopup>() : nullptr;
        if (!popup) {
            engine::Log::Error(std::string("ShopStartup: no shop popup builds for ") + ToString(id));
            return;
        }
        popups->AddPopup(id, popup);
    }
    popups->LoadPopupNotHidePreviousPopup(id);
}

void ShopStartup::OpenConfirmation() { OpenOver(PopupID::ShopConfirm); }

void ShopStartup::Install() {
    RegisterScreens();
    ShopContentController::RegisterGrants();
    PiggyBankController::RegisterGrant();
    StateTeamOffer::RegisterGrants();
    ShopContentController::ApplyNoAdsAtStart();
    GameEventLog::StoreIdOf = [](const std::string& key) {
        const TamselLibs::Product* p = TamselLibs::IAPCatalog::Get().FindByKey(key);
        return p ? p->storeId.GooglePlayStore : key;
    };
    TamselLibs::IAPManager::Install();
}

}  // namespace game
