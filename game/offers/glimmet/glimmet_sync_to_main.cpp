// The pick offer's adapter to the game (declared with the other adapters in sync_to_main.h).
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "game/analytics/game_event_log.h"
#include "game/audio/audio_system.h"
#include "game/data/game_data.h"
#include "game/home/state_home.h"
#include "game/liveevents/game_event_manager.h"
#include "game/offers/glimmet/glimmet_manager.h"
#include "game/offers/glimmet/glimmet_views.h"
#include "game/offers/offer_banners.h"
#include "game/offers/offer_effects.h"
#include "game/offers/offer_fx.h"
#include "game/offers/sync_to_main.h"
#include "game/shop/iap_catalog.h"
#include "game/shop/iap_manager.h"
#include "game/shop/shop_content_controller.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/overlay_popups.h"

namespace GlimmetPlugin {

namespace {

// State of the adapter that outlives a single call. Place, the purchase callback and GrantPack all
// reach it through G().
struct GlimmetAdapterState {
    // The banner position last worked out by CheckShowBannerPosition; -1 while no offer runs.
    int position = -1;
    // The pack id whose purchase was started from the popup, or -1. GrantPack compares against it
    // to tell a purchase made in this session from one finished later.
    int waitingPack = -1;
    // Set once Place has subscribed to the manager's events, so a second Place does not subscribe
    // again.
    bool placed = false;
};
GlimmetAdapterState& G() {
    static GlimmetAdapterState g;
    return g;
}
// Clears `placed` along with the rest, so the first Place after a reset subscribes afresh.
engine::StaticReset adapterReset{[] { G() = GlimmetAdapterState{}; }};

std::vector<PackPriceDto> PriceList() {
    std::vector<PackPriceDto> out;
    for (auto& [id, price] : OfferPlugins::PriceTexts(GlimmetSyncToMain::kProductFormat)) out.push_back({id, price});
    return out;
}

// No offer: a configuration that is switched off.
GlimmetEventConfig Off() {
    GlimmetEventConfig c;
    c.enable = false;
    return c;
}

// The pick's configuration of the live-event list: of the entries of type "magicalchest", the last one in its event
// and season now. `listed` tells whether the list names the offer at all; an entry that cannot be read is logged and
// skipped.
std::optional<GlimmetEventConfig> ListedConfig(bool& listed) {
    listed = false;
    game::GameEventManager* events = game::GameEventManager::I();
    // Without an event manager or its configuration the answer is the same as for an offer that is
    // not listed.
    if (!events || !events->Config()) return std::nullopt;
    std::optional<GlimmetEventConfig> chosen;
    // Read once, so that all entries are judged at the same moment.
    const engine::DateTime now = DateTimeManager::Now();
    for (const game::GameEventData& entry : events->Config()->events) {
        if (entry.type != GlimmetSyncToMain::kEventType) continue;
        // Set before the entry is parsed: an unreadable or out-of-season entry still counts as
        // listed.
        listed = true;
        std::optional<GlimmetEventConfig> config =
            GlimmetEventConfig::Parse(game::GameEventRemoteValue(entry.key), entry.key);
        if (!config) {
            engine::Log::Warning("Glimmet: the configuration \"" + entry.key + "\" cannot be read; skipped");
            continue;
        }
        config->SetKey(entry.key);
        // A later match replaces an earlier one, and a later miss leaves it alone. With entries A
        // (running), B (ended) and C (running) the result is C; if C had ended too, it would be A.
        if (config->IsInEvent(now) && config->IsInSeason(now)) chosen = std::move(config);
    }
    return chosen;
}

// One key per pack id, so choices kept for two different products do not overwrite each other.
std::string ChosenKey(int packId) { return GlimmetSyncToMain::kChosenItemsKey + std::to_string(packId); }

// "magnet,lightning" of the items a pack holds.
std::string ItemNames(const PackDetailDto& d) {
    std::string out;
    for (int i = 0; i < PackDetailDto::kCount; ++i)
        if (d[i]) out += (out.empty() ? "" : ",") + std::string(PackDetailDto::Name(i));
    return out;
}

// The pack a paid "Glimmet {id}" grants: with the items chosen for that product when a choice was kept, else the
// fixed pack of that id.
std::optional<PackDto> PaidPack(int packId) {
    const PackDesignListDto& table = GlimmetManager::I()->PackTable();
    const std::string chosen = engine::Prefs::GetString(ChosenKey(packId), "");
    if (chosen.empty()) {
        // With no kept choice the fixed pack is tried first. A customizable pack comes second and
        // loses its items, since nothing tells which of them were picked.
        if (const PackDto* fixed = table.Find(packId, false)) return *fixed;
        if (const PackDto* custom = table.Find(packId, true)) {
            engine::Log::Error("Glimmet: paid pack " + std::to_string(packId) +
                               " has no kept choice; its coins and lives are granted");
            PackDto p = *custom;
            p.packDetail = {};
            return p;
        }
        return std::nullopt;
    }
    // Only the item names were kept, so the amounts, coins and lives come from the table as it
    // stands at grant time. A kept choice is never applied to a fixed pack.
    const PackDto* custom = table.Find(packId, true);
    if (!custom) return std::nullopt;
    PackDto p = *custom;
    p.packDetail = {};
    // Commas are put around both the list and the name so that only whole names match: in
    // ",magnet,lightning," the search for ",lightning," succeeds, while a shorter name such as
    // "light" would be looked up as ",light," and fail.
    for (int i = 0; i < PackDetailDto::kCount; ++i)
        if (("," + chosen + ",").find("," + std::string(PackDetailDto::Name(i)) + ",") != std::string::npos)
            p.packDetail[i] = custom->packDetail[i];
    return p;
}

void RegisterLayouts() {
    OfferPlugins::RegisterOfferFxLayouts();
    // Place can run more than once; the popup's registration stands for both components, which are
    // registered together.
    if (game::LayoutBuilder::HasComponent("GlimmetPopup")) return;
    game::RegisterLayoutComponent<GlimmetPopup>("GlimmetPopup");
    game::RegisterLayoutComponent<GlimmetTimeCount>("GlimmetTimeCount");
}

}  // namespace

int& GlimmetSyncToMain::UIShowPositionCode() { return G().position; }

// Builds the button and the popup, then hands the manager a set of callbacks through which it
// shows, hides and redraws them. Every call builds new objects and replaces those callbacks, while
// the event subscriptions are made only once. The layout components are registered first so that
// the layouts built here can use them.
void GlimmetSyncToMain::Place(engine::Transform* homeButtons) {
    RegisterLayouts();
    GlimmetManager* m = GlimmetManager::I();
    engine::Ref<engine::GameObject> button = game::LayoutBuilder::Build("Layouts/GlimmetHomeButton", homeButtons);
    engine::Ref<engine::GameObject> popup = game::LayoutBuilder::Build("Layouts/GlimmetPopup");
    if (button) {
        // Stays hidden until the manager calls showButton(true).
        button->SetActive(false);
        if (auto* b = button->GetComponent<engine::Button>())
            b->onClick.AddListener([] { GlimmetManager::I()->OnGlimmetBtnClick(); });
    }
    engine::Ref<GlimmetManager> mr(m);
    // Stays null when the popup could not be built, which is why showPopup tests it before each
    // use.
    engine::Ref<OfferPlugins::PickPopupEffect> effect;
    if (popup) {
        effect = popup->AddComponent<OfferPlugins::PickPopupEffect>();
        auto find = [&popup](const char* path) { return popup->transform()->Find(path); };
        effect->lightRect = find("Panel/Light");
        effect->ribbonRect = find("Panel/Ribbon");
        effect->chestRect = find("Panel/Chest");
        // Slots are added in order, and FadeInPacks fades them in that same order. A slot without
        // a canvas group is left out of the animation.
        for (int s = 0; s < PickState::kSlots; ++s)
            if (engine::Transform* slot = find(("Panel/Slot" + std::to_string(s)).c_str()))
                if (auto* group = slot->gameObject()->GetComponent<engine::CanvasGroup>())
                    effect->packEffects.emplace_back(group);
        popup->SetActive(false);
        game::OverlayPopups::Register("Glimmet", popup.get(), [mr] { return mr && mr->IsPopupOpen(); });
    }
    m->views.showButton = [button](bool on) {
        if (button && button->activeSelf() != on) button->SetActive(on);
    };
    m->views.showPopup = [popup, effect](bool on) {
        if (!popup) return;
        // Must be worked out before SetActive, after which the popup would already count as open.
        // Calling showPopup(true) on an open popup therefore redraws it without replaying the
        // animation.
        const bool opening = on && !popup->activeSelf();
        if (popup->activeSelf() != on) popup->SetActive(on);
        // Stops the endless loops when the popup closes and puts the parts back to their hidden
        // start state.
        if (effect && !on) effect->ResetEffect();
        if (!on) return;
        if (effect && opening) effect->PlayRibbonEffect();
        if (auto* view = popup->GetComponent<GlimmetPopup>()) view->Refresh();
        game::OverlayPopups::Opened("Glimmet");
    };
    // The flag is ignored because each banner reads the offer's state itself when it is refreshed.
    m->views.showBanners = [](bool) { OfferPlugins::RefreshBanners("Glimmet"); };
    m->views.refresh = [popup] {
        if (popup && popup->activeSelf())
            if (auto* view = popup->GetComponent<GlimmetPopup>()) view->Refresh();
    };
    // Without this guard a second Place would add a second OnBuyPack listener, and one tap would
    // start two purchases.
    if (!G().placed) {
        G().placed = true;
        GlimmetManager::UserBuyAction().Subscribe([](const PackDto& pack) { OnBuyPack(pack); });
        GlimmetManager::OnTrackingPopupShow().Subscribe([] { game::AudioSystem::PlaySFX("Achievement 2", 0.7f); });
        GlimmetManager::OnTrackingPopupClose().Subscribe([] { CheckShowBannerPosition(); });
    }
    RegisterPaidGrants();
}

// Picks one of three paths: a running listed configuration starts the offer, the developer start
// runs it with no configuration passed, and otherwise a running offer is replaced by one that is
// switched off. The banner position is read after Init on each path, because it depends on the
// offer Init leaves behind.
void GlimmetSyncToMain::InitGlimmet() {
    bool listed = false;
    std::optional<GlimmetEventConfig> config = ListedConfig(listed);
    GlimmetManager* m = GlimmetManager::I();
    if (!config && !ZantorPlugin::ZantorSyncToMain::DeveloperStart()) {
        // Not listed, or out of its season: no offer (a running one is taken down).
        if (m->HasGlimmet() || m->IsPopupOpen()) m->Init(game::GameData::GetCurrentDisplayLevel(), 0, {}, Off());
        CheckShowBannerPosition();
        return;
    }
    // The developer switch falls back to the built-in configuration.
    m->Init(game::GameData::GetCurrentDisplayLevel(), ZantorPlugin::ZantorSyncToMain::LastPriceBought(), PriceList(),
            std::move(config));
    CheckShowBannerPosition();
}

void GlimmetSyncToMain::CheckShowBannerPosition() {
    GlimmetManager* m = engine::FindObjectOfType<GlimmetManager>();
    UIShowPositionCode() = m && m->HasGlimmet() ? m->GetUIPositionCode() : -1;
}

void GlimmetSyncToMain::ForceOpenGlimmet(const std::function<void(bool)>& callback) {
    GlimmetManager* m = engine::FindObjectOfType<GlimmetManager>();
    if (!m) {
        // The caller still gets its answer when there is no manager to open the popup.
        if (callback) callback(false);
        return;
    }
    m->ForceOpenZantorPopup(callback);
}

bool GlimmetSyncToMain::AbleToShowAutoPopup() {
    GlimmetManager* m = engine::FindObjectOfType<GlimmetManager>();
    return OfferPlugins::OnceADayOpening(AlreadyShowGlimmet, m && m->HasGlimmet(), ForceOpenGlimmet);
}

// Stores the choice, then starts the purchase. The order matters: the grant runs through
// GrantPack, which rebuilds the pack from the stored names and not from `pack`, so they must be
// written before BuyProduct is called.
void GlimmetSyncToMain::OnBuyPack(const PackDto& pack) {
    const std::string key = kProductFormat + std::to_string(pack.packId);
    const int id = pack.packId;
    // The choice goes with the product, so a payment finished at a later start grants the same items.
    if (pack.isCustomizable)
        engine::Prefs::SetString(ChosenKey(id), ItemNames(pack.packDetail));
    else
        engine::Prefs::DeleteKey(ChosenKey(id));
    engine::Prefs::Save();
    // Set before BuyProduct, so that an answer or a grant arriving during that call already finds
    // it.
    G().waitingPack = id;
    engine::GameTrace::Emit("glimmet_buy", {{"product", key}, {"items", ItemNames(pack.packDetail)}});
    TamselLibs::IAPManager::BuyProduct(key, [key, id](TamselLibs::PurchaseOutcome o) {
        engine::GameTrace::Emit("glimmet_buy_outcome",
                                {{"product", key}, {"outcome", TamselLibs::IAPManager::OutcomeText(o)}});
        // Read before the next line can clear it.
        const bool waited = G().waitingPack == id;
        if (o != TamselLibs::PurchaseOutcome::Pending) G().waitingPack = -1;
        // A purchase that had been granted earlier counts as paid as well, so the popup treats
        // both alike.
        const bool paid = o == TamselLibs::PurchaseOutcome::Granted || o == TamselLibs::PurchaseOutcome::AlreadyGranted;
        // Only this product's answer frees the pick's touch block.
        if (waited)
            if (GlimmetManager* m = engine::FindObjectOfType<GlimmetManager>()) m->BoughtSuccessAction(paid);
    });
}

std::string GlimmetSyncToMain::TrackingText(const std::vector<std::string>& names) {
    // Three or more names give "all", "magnet" and "lightning" give "magnet_lightning", and a pack
    // without items gives "none".
    if (names.size() > 2) return "all";
    if (names.size() == 2) return names[0] + "_" + names[1];
    return names.empty() ? "none" : names[0];
}

// Turns a pack into the resource record that is added to the player's data. `names` may be null;
// otherwise it receives just the items that made it into the record, so tracking reports what was
// really granted. An item AddItem refuses is logged and the rest still goes through.
AnimateResource GlimmetSyncToMain::RecordOf(const PackDto& pack, std::vector<std::string>* names) {
    AnimateResource r;
    r.Coin = pack.coinAdd;
    r.HeartMinute = pack.heartBuffTime;
    for (int i = 0; i < PackDetailDto::kCount; ++i) {
        const std::optional<ItemDto>& item = pack.packDetail[i];
        if (!item) continue;
        if (!OfferPlugins::AddItem(r, PackDetailDto::Name(i), item->isUseBuffTime, item->amount, item->minToBuff)) {
            engine::Log::Error(std::string("Glimmet: no grant for item \"") + PackDetailDto::Name(i) + "\"");
            continue;
        }
        if (names) names->push_back(PackDetailDto::Name(i));
    }
    return r;
}

// Called by the purchase system for a paid product. The pack is resolved before its kept choice is
// deleted, since PaidPack reads that choice. When the table has no such pack the method returns
// early and the kept choice stays in place.
void GlimmetSyncToMain::GrantPack(int packId) {
    const std::optional<PackDto> pack = PaidPack(packId);
    if (!pack) {
        engine::Log::Error("Glimmet: paid pack " + std::to_string(packId) +
                           " is not in the pack table; nothing granted");
        return;
    }
    std::vector<std::string> names;
    const AnimateResource r = RecordOf(*pack, &names);
    game::GameData::IncreaseResources(r);
    engine::Prefs::DeleteKey(ChosenKey(packId));
    // Paid without the popup waiting (finished at a later start): the season's purchase still counts.
    if (G().waitingPack != packId) DateTimeManager::SaveLastPurchaseTime();
    game::StateHome::OnInvokeForceUpdate();
    const std::string tracking = TrackingText(names);
    game::GameEventLog::TrackingGlimmet(tracking);
    game::ShopContentController::TrackResourceIAPByCatalogID(r, kProductFormat + std::to_string(packId));
    engine::GameTrace::Emit("glimmet_grant", {{"packId", packId}, {"items", tracking}});
}

void GlimmetSyncToMain::RegisterPaidGrants() {
    // Every product is registered, whether or not its pack is on offer now, so a payment completed
    // without the popup still reaches GrantPack. The id is copied into the callback because the
    // loop variable is gone by the time it runs.
    for (auto [product, id] : OfferPlugins::ProductsWithId(kProductFormat))
        TamselLibs::IAPManager::RegisterGrant(product->productId, [packId = id] { GrantPack(packId); });
}

}  // namespace GlimmetPlugin
