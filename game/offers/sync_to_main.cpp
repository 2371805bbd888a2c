/*
 * Joins the chain offer and the deal to the store, the rewards, the sounds, the saved values and
 * the screens. The `Place` functions build the views and subscribe to the buy requests; a request
 * goes to `IAPManager::BuyProduct`. Paid rewards come from grants registered per product, while
 * the outcome callback only updates the popup and the tracking, so a payment finished at a later
 * start is paid without a popup. A watcher starts the offers afresh as their inputs arrive, and
 * two adapters at the end present the offers to the home and level screens.
 */
#include "game/offers/sync_to_main.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/effects.h"
#include "engine/ui/selectable.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/audio/audio_system.h"
#include "game/core/services/local_resource_manager.h"
#include "game/core/services/real_time_manager.h"
#include "game/core/util/time_from_event_helper.h"
#include "game/data/game_data.h"
#include "game/data/reward_fields.h"
#include "game/data/reward_ledger.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/home/screen/home_offer_port.h"
#include "game/home/state_home.h"
#include "game/level/screens/level_offer_port.h"
#include "game/liveevents/game_event_manager.h"
#include "game/offers/ferrow/ferrow_handlers.h"
#include "game/offers/ferrow/ferrow_manager.h"
#include "game/offers/ferrow/ferrow_popup_services.h"
#include "game/offers/offer_banners.h"
#include "game/offers/offer_effects.h"
#include "game/offers/offer_fx.h"
#include "game/offers/offer_plugins.h"
#include "game/offers/zantor/zantor_views.h"
#include "game/shop/iap_catalog.h"
#include "game/shop/iap_manager.h"
#include "game/shop/shop_content_controller.h"
#include "game/social/profile/fb_group_invite.h"
#include "game/ui/effects/decorative_effects.h"
#include "game/ui/rewards/floating_reward_effect.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/overlay_popups.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/view_manager.h"
#include "services/core/service_port.h"
#include "services/remote_config/remote_config.h"
#include "services/store/store.h"

namespace {

// State shared by the adapters. The two functions are optional and, when set, take the place of
// the chain offer manager's own answers; a position of -1 means no offer to place.
struct SyncState {
    bool showingFerrow = false;
    std::function<bool()> ferrowMayShow, ferrowOpen;
    int zantorPosition = -1;
};
// A static inside a function is built at its first use, so it does not depend on the order in
// which the files' statics are built.
SyncState& S() {
    static SyncState s;
    return s;
}
// Assigning a fresh state also drops the stored functions and whatever they captured.
engine::StaticReset reset{[] { S() = SyncState{}; }};

}  // namespace

namespace OfferPlugins {

// Finds the catalog products named prefix plus number. With the prefix "pack_", "pack_12" gives
// 12, while "pack_" and "pack_12b" are left out. The pointers lead into the catalog's own list and
// hold only while that list is unchanged.
std::vector<std::pair<const TamselLibs::Product*, int>> ProductsWithId(const char* prefix) {
    std::vector<std::pair<const TamselLibs::Product*, int>> out;
    for (const TamselLibs::Product& p : TamselLibs::IAPCatalog::Get().products) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // starts-with test.
        if (p.productId.rfind(prefix, 0) != 0) continue;
        const std::string idText = p.productId.substr(std::strlen(prefix));
        char* endp = nullptr;
        const long id = std::strtol(idText.c_str(), &endp, 10);
        // The empty text needs its own test because `strtol` reads it as 0 without leaving a rest.
        // The range is tested before the cast to int below.
        if (idText.empty() || *endp || id < 0 || id > 100000) continue;
        out.emplace_back(&p, static_cast<int>(id));
    }
    return out;
}

// The catalog's default price is the fallback; the store's localized text replaces it once the
// store is ready and knows the product.
std::vector<std::pair<int, std::string>> PriceTexts(const char* prefix) {
    std::vector<std::pair<int, std::string>> out;
    for (auto [product, id] : ProductsWithId(prefix)) {
        const TamselLibs::Product& p = *product;
        std::string price = p.defaultPrice;
        if (TamselLibs::IAPManager::IsInitialized() && !p.storeId.GooglePlayStore.empty())
            if (const services::StoreProduct* sp =
                    services::ServicePort<services::IStore>::Get().GetProduct(p.storeId.GooglePlayStore))
                price = sp->localizedPriceString;
        out.emplace_back(id, price);
    }
    return out;
}

// Adds one item of an offer to the record and answers false, with the record unchanged, for an
// unknown name. Example: a timed "lightning" with `minToBuff` 15 adds 15 to `LightningMinute`,
// while a timed "magnet" with amount 0 adds one `Magnet`. "undo" is counted in the `Compass`
// field.
bool AddItem(AnimateResource& r, const std::string& name, bool isUseBuffTime, int amount, int minToBuff) {
    const int n = isUseBuffTime ? minToBuff : amount;
    // No timed form of these in the game: their minute form is granted as a count.
    const int count = isUseBuffTime ? std::max(1, amount) : amount;
    if (name == "magnet")
        r.Magnet += count;
    else if (name == "undo")
        r.Compass += count;
    else if (name == "freeze")
        r.Freeze += count;
    else if (name == "lightning")
        (isUseBuffTime ? r.LightningMinute : r.Lightning) += n;
    else if (name == "extraTime")
        (isUseBuffTime ? r.ExtraTimeMinute : r.ExtraTime) += n;
    else
        return false;
    return true;
}

// Opens an offer by itself at most once per period of `key`. The answer tells whether it opened.
bool OnceADayOpening(const char* key, bool available,
                     const std::function<void(const std::function<void(bool)>&)>& forceOpen) {
    if (!available) return false;
    if (!Utilities::TimeFromEventHelper::MeetConditionToExecuteNextEvent(key, std::function<void()>{})) return false;
    // The stamp is written before the opening and taken back by the callback when the opening
    // fails.
    Utilities::TimeFromEventHelper::OnEventExecute(key);
    // The callback writes to this local by reference, so `forceOpen` has to answer before it
    // returns, as `ForceOpenZantor` does.
    bool opened = false;
    forceOpen([&opened, key](bool ok) {
        opened = ok;
        // A failed opening does not use up the day.
        if (!ok) engine::Prefs::DeleteKey(key);
    });
    return opened;
}

}  // namespace OfferPlugins

using OfferPlugins::ProductsWithId;

namespace FerrowPlugin {

namespace {

constexpr const char* kWeekly = "weeklychallenge";
constexpr int kWeeklyMinLevel = 11;  // the weekly challenge's items count from displayed level 12
constexpr int kDefaultPriceCount = 5;
const char* const kDefaultPrices[kDefaultPriceCount] = {"1.99", "2.99", "4.99", "9.99", "19.99"};

// What the chain offer's adapter keeps between a buy request, the grant and the store's answer,
// which arrive in separate calls.
struct FerrowAdapterState {
    // The event counts as not running until `CheckEventValidation` has looked.
    std::vector<EventValidation> validations{{kWeekly, "OTime", 1, false}};
    std::vector<PackPriceDisplayDto> prices;
    EndlessSlotDto purchasedPack;
    bool isBuySlot = false;
    std::string boughtProductId;
    int waitingPaidPack = -1;  // the buy slot the popup waits on
    // Emptied before a purchase and filled by `GrantPaidPack`, so a value tells the outcome
    // callback that a grant really ran.
    std::optional<AnimateResource> lastPaidGrant;
    // Set by a paid purchase; `OnClosePopup` reads it and clears it.
    bool boughtInThatShow = false;
};
FerrowAdapterState& F() {
    static FerrowAdapterState f;
    return f;
}
engine::StaticReset ferrowReset{[] { F() = FerrowAdapterState{}; }};

bool WeeklyRuns() {
    WeeklyChallenge::WeeklyChallengeManager* w = WeeklyChallenge::WeeklyChallengeManager::I();
    return w && w->IsValid() && game::GameData::GetCurrentDisplayLevel() > kWeeklyMinLevel;
}

// The phase of a running event, or -1 when the event is unknown or not valid now.
int GetExternalEventIndex(const std::string& eventName) {
    for (const EventValidation& v : F().validations)
        if (v.eventName == eventName && v.isValid) return v.eventPhaseId;
    return -1;
}

// The record field of a reward name; null for a name the grant does not know.
int32_t* FieldOf(AnimateResource& r, const std::string& name) {
    // Maps reward names to fields through member pointers. `RecordOf` grants through this table,
    // so a new reward name needs an entry here.
    static const std::vector<std::pair<std::string, int32_t AnimateResource::*>> kTable = {
        {"Coin", &AnimateResource::Coin},
        {"Growth", &AnimateResource::Growth},
        {"Freeze", &AnimateResource::Freeze},
        {"Compass", &AnimateResource::Compass},
        {"Magnet", &AnimateResource::Magnet},
        {"Lightning", &AnimateResource::Lightning},
        {"ExtraT", &AnimateResource::ExtraTime},
        {"LightningTime", &AnimateResource::LightningMinute},
        {"ExtraTTime", &AnimateResource::ExtraTimeMinute},
        {"HeartTime", &AnimateResource::HeartMinute}};
    for (const auto& [n, field] : kTable)
        if (n == name) return &(r.*field);
    return nullptr;
}

// The sum is made in 64 bits and then limited: 2147483647 + 1 stays 2147483647, where a plain int
// addition would overflow, which is undefined.
int32_t Add(int32_t a, int32_t b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int32_t>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

void TrackClaim(bool paid) {
    const std::optional<engine::DateTime> start = DateTimeManager::StartDateTime();
    // Without a known start there is no date to file the claim under, so nothing is tracked.
    if (!start) return;
    game::GameEventLog::TrackFerrowClaim(start->ToString("yyyyMMdd"), DataManager::GetClaimedCheckPoint(),
                                         paid ? "iap" : "free");
}

// Shows rewards flying from the first slot of the slider. It pays nothing, so leaving early costs
// the player only the animation.
void PlayFloating(const std::vector<EndlessReward>& rewards) {
    auto* fly = game::FloatingRewardEffectController::I();
    FerrowManager* m = FerrowManager::I();
    if (!fly || !m || !m->CurrentSlider() || m->CurrentSlider()->slotList.empty()) return;
    std::vector<game::FloatingRewardData> list;
    const DynamicRewardSO& table = DynamicRewardSO::Default();
    for (const EndlessReward& r : rewards) {
        if (r.amount <= 0) continue;
        // The event's reward has a picture per phase: in phase 3 the name looked up is "OTime3".
        // When the table has no such entry, the plain reward name is tried next.
        std::string name = r.name == "OTime" ? "OTime" + std::to_string(GetExternalEventIndex(kWeekly)) : r.name;
        std::optional<std::string> sprite = table.GetSpriteNameByRewardName(name);
        if (!sprite) sprite = table.GetSpriteNameByRewardName(r.name);
        list.push_back({sprite ? game::LocalResourceManager::GetSprite("uicommon", *sprite) : nullptr, r.amount,
                        r.name.find("Time") != std::string::npos, r.name == "OTime", r.name});
    }
    fly->PlayAnimation(list, m->CurrentSlider()->slotList[0]->transform(), true, false, nullptr, 200, 0, 1.25f);
}

// The resources go up before the home screen is told to update, so that it can show the new
// amounts. An empty `productId` marks a free claim and selects the tracking that goes with it.
void GrantRecord(const AnimateResource& record, const std::string& productId) {
    game::GameData::IncreaseResources(record);
    game::StateHome::OnInvokeForceUpdate();
    if (productId.empty())
        EventTracking::ResourceChangeTracking::TrackSourceClaim(record, EventTracking::ItemIDSource::Endless);
    else
        game::ShopContentController::TrackResourceIAPByCatalogID(record, productId);
}

// Rebuilds the price texts from the weakest source to the strongest: the built-in dollar price,
// the catalog's price and the store's localized text. Products are numbered from 1, so index 0
// belongs to the suffix 1 and starts as "$1.99".
void SetStringPriceList() {
    F().prices.clear();
    for (int i = 0; i < kDefaultPriceCount; ++i) {
        const std::string key = FerrowSyncToMain::kProductFormat + std::to_string(i + 1);
        std::string storeId;
        std::string price = "$" + std::string(kDefaultPrices[i]);
        // This call also fills `storeId`, which the store lookup below needs.
        if (auto fallback = TamselLibs::IAPManager::GetPriceStrByKey(key, storeId)) price = *fallback;
        if (!storeId.empty() && TamselLibs::IAPManager::IsInitialized())
            if (const services::StoreProduct* p = services::ServicePort<services::IStore>::Get().GetProduct(storeId))
                price = p->localizedPriceString;
        F().prices.push_back({i + 1, price});
    }
}

// The key of the next free claim: the offer's event key and season, and the count of claims made in it (saved in
// the same commit as each claim).
std::string FreeClaimKey() {
    // The same event, season and count give the same key, by which the ledger recognizes a
    // repeated claim. With a season of 2 and five claims made, the parts are the event key
    // followed by ".2", and "5". It has to be built before the claim is committed, because the
    // count changes with the commit.
    return game::RewardLedger::ClaimKey(
        "ferrow", DataManager::LoadCurrentEventKey() + "." + std::to_string(DataManager::LoadCurrentEventSeason()),
        std::to_string(DataManager::GetClaimedCheckPoint()));
}

// Moves the saved chain past the buy slot of `packId` when it stands first (a paid pack granted without the
// popup waiting for it, e.g. at the next start after a kill).
void SkipPaidSlotInSavedChain(int packId) {
    FerrowManager* m = FerrowManager::I();
    if (!m || !m->EventConfig()) return;
    PackChain chain;
    chain.Init(*m->EventConfig(), m->TotalHighestBgAmount(), 1);
    const PackChain::Place first = chain.Places().empty() ? PackChain::Place{} : chain.Places()[0];
    if (first.packId != packId || first.slotId != 0) return;
    chain.Advance();
    DataManager::IncreaseClaimedCheckPoint();
}

}  // namespace

// Ties each chain product to its pack id, so that the store can have a payment granted with no buy
// request of this run behind it.
void FerrowSyncToMain::RegisterPaidGrants() {
    // A copy of the id for the lambda: structured bindings cannot be captured by every compiler of the build.
    for (auto [product, id] : ProductsWithId(kProductFormat))
        TamselLibs::IAPManager::RegisterGrant(product->productId, [packId = id] { GrantPaidPack(packId); });
}

namespace {

// The store's ready report and the network time's arrival, which the adapter answers with a fresh start of the
// offer (the home screen's first set-up may come before either).
class FerrowSyncWatcher : public engine::Cloneable<FerrowSyncWatcher> {
  public:
    // Each flag turns true once and stays so; a source therefore causes one fresh start at most,
    // and sources that arrive in the same frame share it.
    void Update() override {
        bool again = false;
        // The double assignment marks the source as seen and asks for the fresh start in one go.
        if (!storeReady && TamselLibs::IAPManager::IsInitialized()) again = storeReady = true;
        if (!timeKnown && WeeklyChallenge::RealTimeManager::IsRealTimeAvailable()) again = timeKnown = true;
        if (!remoteFetched && ZantorPlugin::ZantorSyncToMain::RemoteFetchAnswered()) again = remoteFetched = true;
        if (!listRead) {
            game::GameEventManager* events = game::GameEventManager::I();
            // The manager can exist before its list does, so the list itself is tested.
            if (events && events->Config()) again = listRead = true;
        }
        // Starting afresh is not free of effects: the deal's `Init` hides a popup that is open.
        // That is why it runs only when something new has arrived.
        if (again) {
            FerrowSyncToMain::CheckEventValidation();
            ZantorPlugin::ZantorSyncToMain::InitZantor();
            GlimmetPlugin::GlimmetSyncToMain::InitGlimmet();
        }
    }

  private:
    bool storeReady = false;
    bool timeKnown = false;
    bool remoteFetched = false;
    bool listRead = false;  // the live-event list arrived
};

}  // namespace

// These four answer references into the static state, so callers read and assign through the same
// function.
std::vector<EventValidation>& FerrowSyncToMain::EventValidationList() { return F().validations; }
bool& FerrowSyncToMain::IsShowingFerrow() { return S().showingFerrow; }
std::function<bool()>& FerrowSyncToMain::PluginMayShow() { return S().ferrowMayShow; }
std::function<bool()>& FerrowSyncToMain::PluginOpenPopup() { return S().ferrowOpen; }

FerrowManager* FerrowSyncToMain::Place(engine::Transform* homeButtons) {
    FerrowManager* m = PlaceFerrow(homeButtons);
    if (!m) return nullptr;
    // The events are static and outlive a single placing. A second subscription would answer one
    // buy press with two purchases.
    static bool subscribed = false;
    // Lets the next run of the engine subscribe again.
    static engine::StaticReset unsubscribe{[] { subscribed = false; }};
    if (!subscribed) {
        subscribed = true;
        FerrowSyncIO::UserBuyAction().Subscribe(
            [](const EndlessSlotDto& slot, int packId, bool isBuySlot) { OnBuyPack(slot, packId, isBuySlot); });
        FerrowManager::OnReCheckEventListValidation().Subscribe([] { CheckEventValidation(); });
        FerrowManager::OnCloseFerrowPopup().Subscribe([] { OnClosePopup(); });
        FerrowManager::OnOpenFerrowPopup().Subscribe([] { game::OverlayPopups::Opened("Ferrow"); });
    }
    // The offer's clock is the real time service, the same one whose availability
    // `CheckEventValidation` waits for.
    FerrowManager::GetGameTime() = [] { return WeeklyChallenge::RealTimeManager::GetRealCurrentTime(); };
    auto popup =
        std::make_unique<GPX::Module::Ferrow::FerrowCustomPopupHandler>(m->blackBackgroundImg, m->backgroundComponent);
    popup->playMusic = [] { SoundManager::Play(&SoundManager::PlayMusicSound); };
    WireSounds();
    m->InitPopupHandler(std::move(popup));
    m->InitFxSliderHandler<GPX::Module::Ferrow::FerrowCustomFxSliderHandler>();
    m->InitTextNotificationHandler(
        std::make_unique<GPX::Module::Ferrow::FerrowCustomNotificationTextHandler>(m->notiWhenClickLockedBtn));
    RegisterPaidGrants();
    // Scripts and traces find the popup outside the stack as "Ferrow".
    engine::Ref<FerrowManager> shown(m);
    // The reference is tested in the callback, so the question answers false once the manager is
    // gone.
    if (m->popupRoot)
        game::OverlayPopups::Register("Ferrow", m->popupRoot.get(), [shown] { return shown && shown->IsPopupOpen(); });
    // Placing the same manager again must not add a second watcher, which would repeat each fresh
    // start.
    if (!m->gameObject()->GetComponent<FerrowSyncWatcher>()) m->gameObject()->AddComponent<FerrowSyncWatcher>();
    return m;
}

// Connects the popup's sound slots to the game's audio. `StopPopupSound` is the counterpart and
// has to name each sound that is played here.
void FerrowSyncToMain::WireSounds() {
    SoundManager* sounds = SoundManager::I();
    sounds->comeOutSound = [] { game::AudioSystem::PlaySFX(kComeOutSound, 0.5f); };
    sounds->unlockKey = [] { game::AudioSystem::PlaySFX(kUnlockSound, 1); };
    sounds->claimedBtnSound = [] { game::AudioSystem::PlaySFX(kTapToBoxSound, 1); };
    sounds->slideSound = [] { game::AudioSystem::PlaySFX(kSlideSound, 1); };
    // The popup's music takes the place of the home music (paused, not doubled).
    sounds->backgroundMusic = [] {
        game::AudioSystem::PauseMusic();
        // Stopped before it is started, so that a repeated call does not lay two loops over each
        // other.
        game::AudioSystem::StopEffect(kPopupMusic);
        game::AudioSystem::playEffectLoop(kPopupMusic, 0.6f);
    };
}

void FerrowSyncToMain::PlayTitleOutSound(float volume, float delay) {
    engine::Tweens::DelayedCall(delay, [volume] { game::AudioSystem::PlaySFX(kTitleOutSound, volume); });
}

void FerrowSyncToMain::PlayTitleLeafSound(float volume, float delay) {
    engine::Tweens::DelayedCall(delay, [volume] { game::AudioSystem::PlaySFX(kTitleLeafSound, volume); });
}

void FerrowSyncToMain::StopPopupSound() {
    // Ends the pause that the popup's music began.
    game::AudioSystem::ResumeMusic();
    for (const char* sound :
         {kComeOutSound, kSlideSound, kUnlockSound, kTapToBoxSound, kPopupMusic, kTitleOutSound, kTitleLeafSound})
        game::AudioSystem::StopEffect(sound);
}

void FerrowSyncToMain::OnClosePopup() {
    // The bars come back on the home screen only (a popup closed over a level leaves them to the level).
    if (game::ViewManager* views = game::ViewManager::I()) {
        // Home means that no level is in play and the game view is not showing; both have to hold.
        const bool home =
            game::GamePlayStateManager::CurrentGamePlayState() == game::GamePlayState::Null && !views->IsInGameView();
        views->SetActiveTaskbarComponent(game::TaskBarComp::All, home);
    }
    StopPopupSound();
    IsShowingFerrow() = false;
    // The group invite is considered only after a showing in which something was bought.
    if (F().boughtInThatShow && Plexa::StateFbGroupInvite::CheckConditionToShow()) {
        if (auto* popups = game::PopupManager::I()) popups->LoadPopup(game::PopupID::FbGroupInvite);
    }
    // Cleared whether or not the invite came up, so each showing starts without a purchase.
    F().boughtInThatShow = false;
}

// The saved stamp is asked first; after that the plug-in function decides when one is set, and
// otherwise the manager in the scene. Without a manager the answer is no.
bool FerrowSyncToMain::AbleToShowAutoPopup() {
    if (!Utilities::TimeFromEventHelper::MeetConditionToExecuteNextEvent(kShownStamp, std::function<void()>{}))
        return false;
    if (S().ferrowMayShow) return S().ferrowMayShow();
    FerrowManager* m = engine::FindObjectOfType<FerrowManager>();
    return m && m->AbleToShowPopup();
}

// Opens the chain offer by itself. `IsShowingFerrow` is cleared on both paths that end without a
// popup; when the popup did open, `OnClosePopup` clears it later.
void FerrowSyncToMain::CheckAutoShow() {
    if (!AbleToShowAutoPopup()) {
        IsShowingFerrow() = false;
        return;
    }
    Utilities::TimeFromEventHelper::OnEventExecute(kShownStamp);
    bool opened = false;
    if (S().ferrowOpen) {
        opened = S().ferrowOpen();
    } else if (FerrowManager* m = engine::FindObjectOfType<FerrowManager>()) {
        m->OpenFerrowUI();
        // The manager is asked afterwards because the call to open gives no answer of its own.
        opened = m->IsPopupOpen();
    }
    engine::GameTrace::Emit("ferrow_auto_show", {{"opened", opened}});
    if (!opened) {
        engine::Log::Warning("FerrowSyncToMain: the chain-offer popup did not open");
        IsShowingFerrow() = false;
    }
}

void FerrowSyncToMain::InitFerrow() { CheckEventValidation(); }

// Brings the event phases, the prices and the level up to date and starts the offer with them. It
// can run repeatedly: from the home set-up, from the watcher and at the manager's own request.
void FerrowSyncToMain::CheckEventValidation() {
    FerrowManager* m = engine::FindObjectOfType<FerrowManager>();
    if (!m) return;
    const int level = game::GameData::GetCurrentDisplayLevel();
    WeeklyChallenge::WeeklyChallengeManager* weekly = WeeklyChallenge::WeeklyChallengeManager::I();
    for (EventValidation& v : F().validations) {
        if (v.eventName == kWeekly) {
            // The object index counts from 0 and phases from 1, so index 2 becomes phase 3.
            // Without a weekly manager the phase is 1 and the event is not valid.
            v.eventPhaseId = (weekly ? weekly->ObjectIndex() : 0) + 1;
            v.isValid = weekly && weekly->IsValid() && level > kWeeklyMinLevel;
        } else {
            v.eventPhaseId = 1;
        }
    }
    SetStringPriceList();
    // Without the network time the offer is not started; the watcher calls again once the time is
    // known.
    if (!WeeklyChallenge::RealTimeManager::IsRealTimeAvailable()) return;
    m->Init(level, F().prices, F().validations);
    // Comes after `Init`, because an owed pack can be granted only when the configuration is
    // there.
    SettleOwedPacks();
    if (m->EventConfig()) engine::Log::Info("Ferrow Data Config: " + m->EventConfig()->ToJson().dump());
}

void FerrowSyncToMain::OpenFerrowUI() {
    if (FerrowManager* m = engine::FindObjectOfType<FerrowManager>()) m->OpenFerrowUI();
}

// Without the stamp the popup may open by itself again within the same period.
void FerrowSyncToMain::ClearKeyAutoShow() { engine::Prefs::DeleteKey(kShownStamp); }

bool FerrowSyncToMain::MeetLevelRequirements() {
    FerrowManager* m = engine::FindObjectOfType<FerrowManager>();
    return m && game::GameData::GetCurrentDisplayLevel() >= m->GetLevelToShowEvent();
}

// Adds the rewards of a slot up into one record. While the weekly challenge runs, an "OTime" of 30
// adds 30 to `DoubleCollect`; when it does not, the slot's replacement counts instead, for example
// "Coin" with 100. Amounts of zero or less are skipped.
AnimateResource FerrowSyncToMain::RecordOf(const std::vector<EndlessReward>& rewards) {
    AnimateResource record;
    for (const EndlessReward& r : rewards) {
        if (r.amount <= 0) continue;
        std::string name = r.name;
        int amount = r.amount;
        if (name == "OTime") {
            if (!WeeklyChallenge::WeeklyChallengeManager::I()) continue;
            // Decided when the reward is granted, not when the slot was shown.
            if (WeeklyRuns()) {
                record.DoubleCollect = Add(record.DoubleCollect, amount);
                continue;
            }
            name = r.replaceReward;
            amount = r.replaceAmount;
            if (amount <= 0) continue;
        }
        int32_t* field = FieldOf(record, name);
        if (!field) {
            // An unknown name costs only this reward; the others in the slot are still granted.
            engine::Log::Error("Cannot increase reward due to invalid name: " + name);
            continue;
        }
        // Two rewards of one name in a slot add up (the second used to replace the first, shown but not granted).
        *field = Add(*field, amount);
    }
    return record;
}

// Handles a press on a slot of the chain. A free slot is granted and committed at once; a paid one
// goes to the store and is granted through the function registered in `RegisterPaidGrants`.
void FerrowSyncToMain::OnBuyPack(const EndlessSlotDto& slot, int packId, bool isBuySlot) {
    // Remembered for the store's answer, which may come long after this call has returned.
    F().isBuySlot = isBuySlot;
    F().purchasedPack = slot;
    F().boughtProductId.clear();
    FerrowManager* m = FerrowManager::I();
    if (!m) return;
    if (!isBuySlot) {
        // The coins, the chain's new first position and the claimed count are one commit under the claim's key: a
        // kill before the slide can neither lose the claim nor offer the same free slot again.
        const std::string claimKey = FreeClaimKey();
        const AnimateResource record = RecordOf(slot.rewardList);
        // The ledger runs the function only if the key was not paid before, and answers whether it
        // did.
        const bool granted = game::RewardLedger::GrantWith(
            claimKey,
            [&] {
                GrantRecord(record, "");
                m->CommitFirstSlotClaim();
            },
            game::RewardFields(record).dump());
        if (!granted) {
            // Paid before (the chain was reset under the same count): the chain still moves on, nothing is paid.
            m->CommitFirstSlotClaim();
            // This path runs outside the ledger's commit, so the moved chain is saved here.
            engine::Prefs::Save();
        }
        // The popup is told only after the claim is committed, so what it shows next matches the
        // saved chain.
        m->BoughtSuccessAction(true);
        engine::GameTrace::Emit("ferrow_claim", {{"type", "free"}, {"packId", packId}});
        if (granted) PlayFloating(slot.rewardList);
        TrackClaim(false);
        return;
    }
    const std::string key = kProductFormat + std::to_string(packId);
    F().boughtProductId = key;
    // The waiting pack and the cleared grant must be in place before `BuyProduct`, since the grant
    // and the answer may arrive within that call.
    F().waitingPaidPack = packId;
    F().lastPaidGrant.reset();
    engine::GameTrace::Emit("ferrow_buy", {{"product", key}, {"packId", packId}});
    // The key and the id are captured by value because the answer can outlive this call.
    TamselLibs::IAPManager::BuyProduct(key, [key, packId](TamselLibs::PurchaseOutcome outcome) {
        // Looked up again, as the manager may have changed or gone while the store was busy.
        FerrowManager* mm = FerrowManager::I();
        const bool paid =
            outcome == TamselLibs::PurchaseOutcome::Granted || outcome == TamselLibs::PurchaseOutcome::AlreadyGranted;
        engine::GameTrace::Emit("ferrow_buy_outcome",
                                {{"product", key}, {"outcome", TamselLibs::IAPManager::OutcomeText(outcome)}});
        // Read before the next line clears it. A pending purchase keeps the wait, so that its
        // final answer still finds the popup waiting.
        const bool waited = F().waitingPaidPack == packId;
        if (outcome != TamselLibs::PurchaseOutcome::Pending) F().waitingPaidPack = -1;
        if (!mm) return;
        // Pending counts as not paid: the touch block is freed while the pack goes on waiting.
        if (!paid) {
            // Only this product's request frees the touch block.
            if (waited) mm->BoughtSuccessAction(false);
            return;
        }
        F().boughtInThatShow = true;
        // The grant moved the chain past the bought slot already; the open popup shows it.
        if (waited && mm->IsPopupOpen()) mm->BoughtSuccessAction(true);
        // Without a grant in this request nothing flies and no claim is tracked, even if the store
        // answers that the product was granted already.
        if (F().lastPaidGrant) {
            PlayFloating(F().purchasedPack.rewardList);
            engine::GameTrace::Emit("ferrow_claim", {{"type", "iap"}, {"packId", packId}});
            TrackClaim(true);
        }
    });
}

// Pays a bought pack. It runs from the store's grant and from `SettleOwedPacks`, so it relies
// neither on an open popup nor on a buy request of this run.
void FerrowSyncToMain::GrantPaidPack(int packId) {
    FerrowManager* m = engine::FindObjectOfType<FerrowManager>();
    const FerrowEventConfig* config = m && m->EventConfig() ? &*m->EventConfig() : nullptr;
    if (!config) {
        // Paid before the configuration is known (a start that finishes an earlier payment): owed, saved with the
        // transaction's record, granted once the offer starts.
        std::string owed = engine::Prefs::GetString(kOwedKey, "");
        // Ids are joined with commas: "2" followed by pack 4 becomes "2,4". The same pack owed
        // twice is listed twice.
        engine::Prefs::SetString(kOwedKey, owed + (owed.empty() ? "" : ",") + std::to_string(packId));
        engine::Log::Warning("Ferrow: paid pack " + std::to_string(packId) + " is owed until the offer starts");
        return;
    }
    // The bounds are tested before the list is indexed, and a pack without a buy slot cannot have
    // been sold by this configuration.
    if (packId < 0 || packId >= static_cast<int>(config->endlessList.size()) || !config->endlessList[packId].buySlot) {
        engine::Log::Error("Ferrow: paid pack " + std::to_string(packId) +
                           " is not in the configuration; nothing granted");
        return;
    }
    const std::vector<EndlessReward>& rewards = config->endlessList[packId].buySlot->rewardList;
    const AnimateResource record = RecordOf(rewards);
    // The product key makes the tracking count this as a purchase instead of a free claim.
    GrantRecord(record, kProductFormat + std::to_string(packId));
    // Tells the outcome callback in `OnBuyPack` that the rewards were paid, so that it may show
    // them.
    F().lastPaidGrant = record;
    engine::GameTrace::Emit("ferrow_paid_grant", {{"packId", packId}});
    // The bought slot leaves the chain in the purchase's commit, whether or not the popup waits for it: a kill
    // before the slide must not offer (and charge) the same slot again.
    if (FerrowManager* fm = FerrowManager::I(); fm && fm->EventConfig()) {
        fm->CommitFirstSlotClaim(packId);
    } else {
        SkipPaidSlotInSavedChain(packId);
    }
}

// Grants the packs that were paid for before the configuration was known.
void FerrowSyncToMain::SettleOwedPacks() {
    const std::string owed = engine::Prefs::GetString(kOwedKey, "");
    if (owed.empty()) return;
    FerrowManager* m = engine::FindObjectOfType<FerrowManager>();
    if (!m || !m->EventConfig()) return;
    // Removed before the loop, because `GrantPaidPack` writes to this key itself when it has to
    // owe a pack; deleting it afterwards would lose that entry.
    engine::Prefs::DeleteKey(kOwedKey);
    size_t at = 0;
    // With "2,4" the first pass cuts out "2" and moves on to position 2, and the second finds no
    // further comma, takes "4" and ends.
    while (at <= owed.size()) {
        const size_t comma = owed.find(',', at);
        const std::string id = owed.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        char* endp = nullptr;
        const long n = std::strtol(id.c_str(), &endp, 10);
        // Empty pieces and pieces that are not whole numbers are skipped.
        if (!id.empty() && !*endp) GrantPaidPack(static_cast<int>(n));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    // One save covers the removed key and the grants made in the loop.
    engine::Prefs::Save();
}

}  // namespace FerrowPlugin

namespace ZantorPlugin {

void RegisterZantorLayouts() {
    // Called ahead of the test below because the decorations carry their own guard.
    OfferPlugins::RegisterOfferFxLayouts();
    if (game::LayoutBuilder::HasComponent("ZantorPopup")) return;
    game::RegisterLayoutComponent<ZantorPopup>("ZantorPopup");
    game::RegisterLayoutComponent<ZantorTimeCount>("ZantorTimeCount");
    game::RegisterLayoutComponent<ZantorBanner>("ZantorBanner");
}

namespace {
constexpr const char* kLastPriceKey = "Zn_lastPriceBought";
// The deal adapter's state. `waitingDeal` is the deal whose purchase the popup waits for, or -1,
// and `placed` keeps the event subscriptions to one set.
struct ZantorAdapterState {
    bool developerStart = false;
    int waitingDeal = -1;
    bool placed = false;
    // Kept here and not captured by the handlers: they are subscribed once, while each placing can
    // bring a new popup with a new title.
    engine::Ref<engine::ShineEffect> titleShine;
};
ZantorAdapterState& Z() {
    static ZantorAdapterState z;
    return z;
}
engine::StaticReset zantorAdapterReset{[] { Z() = ZantorAdapterState{}; }};

// Built anew for each `Init`, so the store's texts replace the catalog's once the store is ready.
std::vector<DealPriceDto> PriceList() {
    std::vector<DealPriceDto> out;
    for (auto& [id, price] : OfferPlugins::PriceTexts(ZantorSyncToMain::kProductFormat)) out.push_back({id, price});
    return out;
}
}  // namespace

bool& ZantorSyncToMain::DeveloperStart() { return Z().developerStart; }
int& ZantorSyncToMain::UIShowPositionCode() { return S().zantorPosition; }

void ZantorSyncToMain::Place(engine::Transform* homeButtons) {
    // The component names have to be registered before the two layouts that use them are built.
    RegisterZantorLayouts();
    ZantorManager* m = ZantorManager::I();
    engine::Ref<engine::GameObject> button = game::LayoutBuilder::Build("Layouts/ZantorHomeButton", homeButtons);
    engine::Ref<engine::GameObject> popup = game::LayoutBuilder::Build("Layouts/ZantorPopup");
    if (button) {
        // Hidden until the manager finds the deal available and calls `showButton`.
        button->SetActive(false);
        if (auto* b = button->GetComponent<engine::Button>())
            b->onClick.AddListener([] { ZantorManager::I()->OnOpenZantor(); });
        if (auto* rays = button->GetComponent<game::RotateZantorLightHomeBtn>())
            rays->hasDeal = [] { return ZantorManager::I() && ZantorManager::I()->HasZantor(); };
        // The home moves the deal's button between its columns as the starter button comes and goes.
        if (game::StateHome* home = game::StateHome::instance()) home->buttonZantor = button;
    }
    engine::Ref<OfferPlugins::DealPopupEffect> effect;
    if (popup) {
        effect = popup->AddComponent<OfferPlugins::DealPopupEffect>();
        effect->body = popup->transform()->Find("Panel");
        effect->title = popup->transform()->Find("Panel/Title");
        // The popup starts inactive, which is also what `showPopup` relies on to tell a real
        // opening from a repeated call.
        popup->SetActive(false);
        engine::Ref<ZantorManager> open(m);
        game::OverlayPopups::Register("Zantor", popup.get(), [open] { return open && open->IsPopupOpen(); });
    }
    engine::Ref<ZantorManager> mr(m);
    // The views hold references to the scene objects and do nothing once these are gone. A call
    // that changes nothing returns early, so the button's position is worked out only when it
    // appears.
    m->views.showButton = [button](bool on) {
        if (!button || button->activeSelf() == on) return;
        button->SetActive(on);
        if (game::StateHome* home = game::StateHome::instance(); on && home)
            home->HandleOfferButtonPosition(game::HomeOfferPort::Get().CanShowSpecialBeginner());
    };
    m->views.showBanners = [](bool) { OfferPlugins::RefreshBanners("Zantor"); };
    // Order matters: the animation is set up while the popup is still inactive, then the data is
    // filled in, and only then is the popup activated, so it does not appear with old contents.
    m->views.showPopup = [popup, mr, effect](bool on) {
        if (!popup) return;
        if (effect) {
            // Starts the animation only on the change from hidden to shown; showing an open popup
            // again does not restart it.
            if (on && !popup->activeSelf())
                effect->InitEffect();
            else if (!on)
                effect->ResetEffect();
        }
        if (on && mr && mr->GetMatchDealDetail())
            if (auto* view = popup->GetComponent<ZantorPopup>())
                view->SetData(*mr->GetMatchDealDetail(), mr->ValidDealPrice() ? mr->ValidDealPrice()->discountTag : 0,
                              mr->GetDealPriceToShow());
        popup->SetActive(on);
        if (on) game::OverlayPopups::Opened("Zantor");
    };
    // The light sweep over the popup's title while it shows.
    engine::Ref<engine::ShineEffect> shine;
    if (popup)
        if (engine::Transform* title = popup->transform()->Find("Panel/Title")) {
            // A sweep that is already on the title is reused, so building again does not stack a
            // second one.
            shine = title->gameObject()->GetComponent<engine::ShineEffect>();
            if (!shine) shine = title->gameObject()->AddComponent<engine::ShineEffect>();
            shine->duration = 1;
            shine->interval = 2;
        }
    Z().titleShine = shine;
    // The events are static: subscribing at each placing would play the sound twice and buy twice
    // for one press.
    if (!Z().placed) {
        Z().placed = true;
        ZantorManager::OnTrackingPopupShow().Subscribe([] {
            game::AudioSystem::PlaySFX("Achievement 2", 0.7f);
            if (Z().titleShine) Z().titleShine->Play();
        });
        // `OnExitBtnClick` checks the deal again before it raises this event, so the position read
        // here already reflects a purchase that ended the offer.
        ZantorManager::OnTrackingPopupClose().Subscribe([] {
            if (Z().titleShine) Z().titleShine->Stop();
            CheckShowBannerPosition();
        });
        // Sends the pack to the store. The rewards come from `GrantDeal`; the callback here only
        // ends the wait and closes or frees the popup.
        ZantorManager::UserBuyAction().Subscribe([](const DealDetailDto& pack) {
            const std::string key = kProductFormat + std::to_string(pack.dealId);
            const int id = pack.dealId;
            // Set before `BuyProduct`, since the answer may come within that call.
            Z().waitingDeal = id;
            engine::GameTrace::Emit("zantor_buy", {{"product", key}});
            TamselLibs::IAPManager::BuyProduct(key, [key, id](TamselLibs::PurchaseOutcome o) {
                engine::GameTrace::Emit("zantor_buy_outcome",
                                        {{"product", key}, {"outcome", TamselLibs::IAPManager::OutcomeText(o)}});
                // Read before the next line clears it. A pending answer frees the touch block but
                // keeps the wait, so a later success still closes the popup.
                const bool waited = Z().waitingDeal == id;
                if (o != TamselLibs::PurchaseOutcome::Pending) Z().waitingDeal = -1;
                const bool paid =
                    o == TamselLibs::PurchaseOutcome::Granted || o == TamselLibs::PurchaseOutcome::AlreadyGranted;
                // Only this product's answer frees the deal's touch block.
                if (waited) ZantorManager::I()->BoughtSuccessAction(paid);
            });
        });
    }
    RegisterPaidGrants();
}

// A player without a recorded purchase counts as 0, so the range that holds 0 chooses the pack.
float ZantorSyncToMain::LastPriceBought() { return engine::Prefs::GetFloat(kLastPriceKey, 0.0f); }

bool ZantorSyncToMain::AbleToShowAutoPopup() {
    ZantorManager* m = engine::FindObjectOfType<ZantorManager>();
    // The manager is searched for and not created: without one there is no deal, and the day is
    // not stamped.
    return OfferPlugins::OnceADayOpening(AlreadyShowZantor, m && m->HasZantor(), ForceOpenZantor);
}

// A failed fetch counts as an answer too; otherwise a start without a connection would wait for
// the remote values forever.
bool ZantorSyncToMain::RemoteFetchAnswered() {
    const services::LastFetchStatus status = services::ServicePort<services::IRemoteConfig>::Get().GetLastFetchStatus();
    return status == services::LastFetchStatus::Success || status == services::LastFetchStatus::Failure;
}

void ZantorSyncToMain::InitZantor() {
    // Its condition is a remote value: before the first fetch has answered there may be nothing to read yet (the
    // watcher below starts it once the fetch has answered).
    if (!RemoteFetchAnswered() && game::GameEventRemoteValue(ZantorManager::kConditionKey).empty()) return;
    // All three inputs are read anew, so each start uses the current level, last price and store
    // prices.
    ZantorManager::I()->Init(game::GameData::GetCurrentDisplayLevel(), LastPriceBought(), PriceList());
    CheckShowBannerPosition();
}

void ZantorSyncToMain::CheckShowBannerPosition() {
    ZantorManager* m = engine::FindObjectOfType<ZantorManager>();
    // -1 takes the deal out of the choice in `LevelAdapter::ForceOpenOffer` when there is nothing
    // to offer.
    UIShowPositionCode() = m && m->HasZantor() ? m->GetUIPositionCode() : -1;
}

// Opens the deal if it is available. A given callback receives an answer on both paths, with or
// without a manager.
void ZantorSyncToMain::ForceOpenZantor(const std::function<void(bool)>& callback) {
    ZantorManager* m = engine::FindObjectOfType<ZantorManager>();
    if (!m) {
        if (callback) callback(false);  // the deal plug-in has no popup to open
        return;
    }
    // The callback is answered before the popup opens, so a true means that the deal is available
    // and about to open.
    m->ForceOpenZantorPopup(callback);
}

// Turns a pack into the record that is granted. An unknown item is logged and left out, while the
// coins, the heart minutes and the other items still count.
AnimateResource ZantorSyncToMain::RecordOf(const DealDetailDto& pack) {
    AnimateResource r;
    r.Coin = pack.coinClaim;
    r.HeartMinute = pack.heartBuffTimeInMin;
    for (const ItemDto& i : pack.itemList)
        if (!OfferPlugins::AddItem(r, i.itemName, i.isUseBuffTime, i.amount, i.minToBuff))
            engine::Log::Error("Zantor: no grant for item \"" + i.itemName + "\"");
    return r;
}

void ZantorSyncToMain::GrantDeal(int dealId) {
    ZantorManager* m = ZantorManager::I();
    // `PackTable` reads the built-in table itself if need be, so a payment finished at a start can
    // be granted before the deal was started.
    const DealDetailDto* pack = m->PackTable().Find(dealId);
    if (!pack) {
        engine::Log::Error("Zantor: paid deal " + std::to_string(dealId) +
                           " is not in the pack table; nothing granted");
        return;
    }
    const AnimateResource r = RecordOf(*pack);
    game::GameData::IncreaseResources(r);
    // The purchase time rides in the purchase's commit: a payment finished at a later start closes the window too.
    DateTimeManager::SaveLastPurchaseTime();
    // The rewards are booked under the product's key, the same one that `BuyProduct` was given.
    game::ShopContentController::TrackResourceIAPByCatalogID(r, kProductFormat + std::to_string(dealId));
    game::StateHome::OnInvokeForceUpdate();
    engine::GameTrace::Emit("zantor_grant", {{"dealId", dealId}});
}

void ZantorSyncToMain::RegisterPaidGrants() {
    // Runs at each placing, whereas the listener below must be added only once per run.
    for (auto [product, id] : ProductsWithId(kProductFormat))
        TamselLibs::IAPManager::RegisterGrant(product->productId, [dealId = id] { GrantDeal(dealId); });
    // The deal follows the price of the player's last purchase, whatever was bought.
    static bool listening = false;
    static engine::StaticReset forget{[] { listening = false; }};
    if (listening) return;
    listening = true;
    // Hears of each granted product, not only of deals. A product without a known price leaves the
    // last price as it was, and the new value takes effect at the next `Init`.
    TamselLibs::IAPManager::OnPackGranted().Subscribe([](const std::string& key) {
        std::string storeId;
        if (auto price = TamselLibs::IAPManager::GetPriceStrByKey(key, storeId))
            engine::Prefs::SetFloat(kLastPriceKey, static_cast<float>(TamselLibs::IAPCatalog::PriceValue(*price)));
    });
}

}  // namespace ZantorPlugin

namespace OfferPlugins {
namespace {

// The home screen's offer plug-in port, answered by the adapters above.
class HomeAdapter : public game::OfferPluginHomePort {
  public:
    // Safe to come early: inputs still missing at this moment are made up for by the watcher,
    // which starts the offers again when they arrive.
    void InitPlugins() override {
        GlimmetPlugin::GlimmetSyncToMain::InitGlimmet();
        ZantorPlugin::ZantorSyncToMain::InitZantor();
        FerrowPlugin::FerrowSyncToMain::InitFerrow();
    }
    bool FerrowAbleToShowAutoPopup() override { return FerrowPlugin::FerrowSyncToMain::AbleToShowAutoPopup(); }
    void FerrowCheckAutoShow() override { FerrowPlugin::FerrowSyncToMain::CheckAutoShow(); }
    bool FerrowShowing() override { return FerrowPlugin::FerrowSyncToMain::IsShowingFerrow(); }
    void SetFerrowShowing(bool v) override { FerrowPlugin::FerrowSyncToMain::IsShowingFerrow() = v; }
};

// The level screens' offer port: the deal (then the pick) when its position code names the screen. A popup it
// opened and the player closed without buying hands over to the caller's `closedUnbought` (the shop).
class LevelAdapter : public game::LevelOfferPort {
  public:
    // The port outlives the offers' events at the program's end (both are statics), so the adapter never touches
    // them when it goes: its handlers check that it is still alive instead.
    LevelAdapter() {
        std::weak_ptr<int> alive = alive_;
        // Wraps a member function so that the token is tested before `this` is touched.
        auto whileAlive = [this, alive](void (LevelAdapter::*step)()) {
            return [this, alive, step] {
                if (!alive.expired()) (this->*step)();
            };
        };
        ZantorManager::OnTrackingPopupClose().Subscribe(whileAlive(&LevelAdapter::ZantorClosed));
        ZantorManager::OnCloseImmediatePopupAction().Subscribe(whileAlive(&LevelAdapter::ZantorClosedUnbought));
        GlimmetManager::OnTrackingPopupClose().Subscribe(whileAlive(&LevelAdapter::GlimmetClosed));
        GlimmetManager::OnCloseImmediatePopupAction().Subscribe(whileAlive(&LevelAdapter::GlimmetClosedUnbought));
    }
    void ForceOpenOffer(Place place, std::function<void(bool)> answer, std::function<void()> closedUnbought) override {
        // Worked out again first, because the deal may have ended since the last look.
        ZantorPlugin::ZantorSyncToMain::CheckShowBannerPosition();
        if (ZantorPlugin::ZantorSyncToMain::UIShowPositionCode() == static_cast<int>(place)) {
            // Stored before the opening, since the answer may drop it again and the close notices
            // look for it here. It replaces a hand-over still waiting from an earlier opening.
            zantor_ = std::move(closedUnbought);
            ZantorPlugin::ZantorSyncToMain::ForceOpenZantor(Answer(zantor_, std::move(answer)));
            return;
        }
        GlimmetPlugin::GlimmetSyncToMain::CheckShowBannerPosition();
        if (GlimmetPlugin::GlimmetSyncToMain::UIShowPositionCode() == static_cast<int>(place)) {
            glimmet_ = std::move(closedUnbought);
            GlimmetPlugin::GlimmetSyncToMain::ForceOpenGlimmet(Answer(glimmet_, std::move(answer)));
            return;
        }
        // Neither offer belongs to this screen: the caller hears no at once and `closedUnbought`
        // is not kept. `answer` is called without a test, so the caller has to supply one.
        answer(false);
    }

  private:
    // Searches the scene because `I()` would create a manager just to answer the question.
    static bool ZantorForced() {
        ZantorManager* m = engine::FindObjectOfType<ZantorManager>();
        return m && m->IsForceOpened();
    }
    static bool GlimmetForced() {
        GlimmetManager* m = engine::FindObjectOfType<GlimmetManager>();
        return m && m->IsForceOpened();
    }
    // A popup that did not open keeps no hand-over.
    static std::function<void(bool)> Answer(std::function<void()>& pending, std::function<void(bool)> answer) {
        // `pending` is captured by reference and is a field of the adapter, so the adapter has to
        // live until the answer comes.
        return [&pending, answer = std::move(answer)](bool opened) {
            if (!opened) pending = nullptr;
            answer(opened);
        };
    }
    // Closed by a purchase: the close notice does not follow, so the hand-over is dropped here.
    static void ForgetUnlessForced(std::function<void()>& pending, bool forced) {
        // The close event comes first, while a forced opening is still marked; the hand-over is
        // then kept for the unbought notice that follows. A purchase removes the mark before
        // closing, so here `forced` is false and the hand-over goes.
        if (!forced) pending = nullptr;
    }
    static void Run(std::function<void()>& pending) {
        // Moved out before it is called, so it runs once, and a new opening started from inside it
        // can store its own hand-over without losing it afterwards.
        std::function<void()> run = std::move(pending);
        // A moved-from function is in an unspecified state, so the field is emptied explicitly.
        pending = nullptr;
        if (run) run();
    }
    std::function<void()> zantor_, glimmet_;
    void ZantorClosed() { ForgetUnlessForced(zantor_, ZantorForced()); }
    void ZantorClosedUnbought() { Run(zantor_); }
    void GlimmetClosed() { ForgetUnlessForced(glimmet_, GlimmetForced()); }
    void GlimmetClosedUnbought() { Run(glimmet_); }
    // The token the handlers watch: it goes with the adapter, and its weak references then count
    // as expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace

// Each call makes a new adapter, which the caller owns.
std::unique_ptr<game::OfferPluginHomePort> MakeHomePort() { return std::make_unique<HomeAdapter>(); }
std::unique_ptr<game::LevelOfferPort> MakeLevelPort() { return std::make_unique<LevelAdapter>(); }

}  // namespace OfferPlugins
