/*
 * Carries a purchase from a buy button to a granted pack and writes prices into texts, with its
 * shared state in one `IAPState`. `Install` gives the store two callbacks and starts it. From then
 * on `BuyProduct` only parks a `Request`, while `OnPurchasePaid` does the granting, whether or not
 * anybody asked. `Answer` joins the two by matching a store result to the parked request by store
 * id. Grants have to be registered before a paid transaction arrives, whereas claim runners may
 * come later, since registering one runs the held claims again.
 */
#include "game/shop/iap_manager.h"

#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/shop/iap_catalog.h"
#include "game/shop/iap_price_text.h"
#include "game/ui/resources_animation_controller.h"
#include "services/core/service_port.h"

namespace TamselLibs {

namespace {

// Part of the saved keys: with another value, the records of earlier runs would not be found and
// their transactions could be granted again.
constexpr const char* kLedgerPrefix = "IAPGranted_";

// The buy request waiting for its answer (the store takes one at a time).
struct Request {
    std::string key;
    std::string storeId;
    std::function<void(PurchaseOutcome)> onOutcome;
};

struct IAPState {
    // Compared by address with the current service, so a replaced store makes `Install` bind
    // again.
    const services::IStore* store = nullptr;  // the store the handler is bound to
    // True from `Install` until the store reports the end of its start, successful or not.
    bool initializing = false;
    bool initialized = false;
    std::map<std::string, std::function<void()>> grants;
    std::map<std::string, IAPManager::ClaimRun> claims;
    std::string granting;
    // Held as `Ref`s and tested before use, because a text may be destroyed after it was
    // collected.
    std::vector<engine::Ref<IAPPriceText>> priceTexts;
    std::optional<Request> request;
};

IAPState& S() {
    static IAPState s;
    return s;
}
// The registered grants and claim runners go too, so they have to be registered again after a
// reset. The event is a static of its own and needs its own clearing.
engine::StaticReset reset{[] {
    S() = IAPState{};
    IAPManager::OnPackGranted().Clear();
}};

services::IStore& Store() { return services::ServicePort<services::IStore>::Get(); }

// Ends the waiting request for `storeId` (if it is the one asked for) with `outcome`.
void Answer(const std::string& storeId, PurchaseOutcome outcome) {
    auto& request = S().request;
    if (!request || request->storeId != storeId) return;
    // Copied out first, because the reset destroys the stored function. The request is also gone
    // before the call, so the callback can start another purchase.
    auto onOutcome = request->onOutcome;
    // A pending request stays parked, so its callback can run twice: first with `Pending`, then
    // with the final outcome for the same store id.
    if (outcome != PurchaseOutcome::Pending) request.reset();
    if (onOutcome) onOutcome(outcome);
}

}  // namespace

const char* IAPManager::OutcomeText(PurchaseOutcome outcome) {
    switch (outcome) {
        case PurchaseOutcome::Granted:
            return "Purchase complete";
        case PurchaseOutcome::AlreadyGranted:
            return "Already granted";
        case PurchaseOutcome::Pending:
            return "Purchase pending";
        case PurchaseOutcome::Cancelled:
            return "Purchase cancelled";
        case PurchaseOutcome::Failed:
            break;
    }
    return "Purchase failed";
}

engine::Event<const std::string&>& IAPManager::OnPackGranted() {
    static engine::Event<const std::string&> e;
    return e;
}

void IAPManager::Install() {
    // Once per store: a store that is ready or starting keeps its handler.
    if (S().store == &Store() && (S().initializing || Store().IsInitialized())) return;
    // A store whose start failed is neither starting nor ready, so a further call gets here and
    // starts it again.
    S().store = &Store();
    S().initialized = false;
    S().initializing = true;
    // A request left from before would make `BuyProduct` turn new ones away.
    S().request.reset();
    // Both callbacks are set before `Initialize`, so that unfinished transactions delivered by the
    // start find their handler.
    Store().SetPurchaseHandler([](const services::PurchaseResult& r) { OnPurchasePaid(r); });
    Store().SetClaimRunner([](const std::string& kind, const std::string& transactionId, const std::string& args,
                              std::function<void(bool)> done) {
        auto claim = S().claims.find(kind);
        if (claim == S().claims.end() || !claim->second) {
            // Kept, not counted as a failure: its runner may be registered later in the start.
            engine::Log::Info("IAPManager: no runner yet for " + kind + " of transaction " + transactionId);
            return false;
        }
        // The runner now holds `done` and reports the end itself, possibly later; the true
        // returned below only says that it was started.
        claim->second(transactionId, args, std::move(done));
        return true;
    });
    UpdateListPriceText();
    Store().Initialize(IAPCatalog::Get().Definitions(), [](bool ok, const std::string& error) {
        S().initializing = false;
        S().initialized = ok;
        if (!ok) {
            engine::Log::Warning("IAPManager: store not available (" + error + ")");
            return;
        }
        // Collected a second time, because the scene's texts may have changed while the store was
        // starting.
        UpdateListPriceText();
        UpdateLocalizePrice();
    });
}

// The flag alone could describe a store that has since been replaced, so the current one is asked
// as well.
bool IAPManager::IsInitialized() { return S().initialized && Store().IsInitialized(); }

// `productId` comes back empty both for an unknown key and for a product without a store id; only
// the return value tells the two apart.
std::optional<std::string> IAPManager::GetPriceStrByKey(const std::string& key, std::string& productId) {
    productId.clear();
    const Product* product = IAPCatalog::Get().FindByKey(key);
    if (!product) return std::nullopt;
    productId = product->storeId.GooglePlayStore;
    return product->defaultPrice;
}

// `callback` hears a price from the store only, never the catalogue's fallback, so a caller's
// earlier value stays. `text` may be null when just the number is wanted.
void IAPManager::SetPrice(engine::Text* text, const std::string& key, const std::string& additionText,
                          const std::function<void(double)>& callback) {
    std::string productId;
    std::optional<std::string> fallback = GetPriceStrByKey(key, productId);
    const services::StoreProduct* product =
        !productId.empty() && Store().IsInitialized() ? Store().GetProduct(productId) : nullptr;
    if (product) {
        if (callback) callback(product->localizedPrice);
        if (text) text->SetText(additionText + product->localizedPriceString);
        return;
    }
    if (!fallback) engine::Log::Warning("IAPManager: no catalogue product for price key \"" + key + "\"");
    // With the addition "Only " and a default of "$4.99" this writes "Only $4.99"; an unknown key
    // gives a bare "NaN" without the addition.
    if (text) text->SetText(fallback ? additionText + *fallback : std::string("NaN"));
}

void IAPManager::UpdateListPriceText() {
    // The list is a snapshot: a text created later is not refreshed by `UpdateLocalizePrice` until
    // the next collection.
    S().priceTexts.clear();
    for (IAPPriceText* t : engine::FindObjectsOfType<IAPPriceText>(true)) S().priceTexts.emplace_back(t);
}

void IAPManager::UpdateLocalizePrice() {
    engine::Log::Info("UpdateLocalizePrice");
    for (const auto& t : S().priceTexts)
        if (t) IAPUtilities::UpdateLocalizePrice(t.get(), "");
}

void IAPManager::RegisterGrant(const std::string& key, std::function<void()> grant) {
    S().grants[key] = std::move(grant);
}

const std::string& IAPManager::GrantingTransaction() { return S().granting; }

void IAPManager::WhenRecorded(const std::string& transactionId, const std::string& kind, const std::string& args) {
    Store().HoldUntilRecorded(transactionId, kind, args);
}

// Before `Install` this only stores the runner, as no store is bound yet. A second runner for the
// same kind replaces the first.
void IAPManager::RegisterRecordedClaim(const std::string& kind, ClaimRun run) {
    S().claims[kind] = std::move(run);
    // A claim kept from an earlier run may have waited for this runner.
    if (S().store && services::ServicePort<services::IStore>::IsCreated() && S().store == &Store() &&
        Store().IsInitialized())
        Store().RunHeldClaims();
}

bool IAPManager::IsGranted(const std::string& transactionId) {
    return engine::Prefs::HasKey(kLedgerPrefix + transactionId);
}

void IAPManager::BuyProduct(const std::string& key, std::function<void(PurchaseOutcome)> onOutcome) {
    const Product* product = IAPCatalog::Get().FindByKey(key);
    if (!product || product->storeId.GooglePlayStore.empty()) {
        engine::Log::Error("IAPManager: cannot buy \"" + key + "\", it is not in the catalogue");
        if (onOutcome) onOutcome(PurchaseOutcome::Failed);
        return;
    }
    // Copied, because the answer may come after the catalogue, and `product` with it, has been
    // replaced.
    const std::string storeId = product->storeId.GooglePlayStore;
    // The caller turned away hears `Pending` at once, while the parked request keeps its own
    // callback.
    if (S().request) {
        engine::Log::Warning("IAPManager: a purchase is already waiting, \"" + key + "\" not asked");
        if (onOutcome) onOutcome(PurchaseOutcome::Pending);
        return;
    }
    // Parked before the store is asked: should the answer come within `Purchase`, `Answer` must
    // already find the request.
    S().request = Request{key, storeId, std::move(onOutcome)};
    engine::GameTrace::Emit("purchase_asked", {{"product", key}});
    Store().Purchase(storeId, [storeId](const services::PurchaseResult& r) {
        if (r.success) return;  // the grant answers it (OnPurchasePaid runs first)
        if (r.pending) {
            engine::GameTrace::Emit("purchase_pending", {{"storeId", storeId}});
            Answer(storeId, PurchaseOutcome::Pending);
            return;
        }
        const bool cancelled = r.reason == services::PurchaseFailureReason::UserCancelled;
        engine::Log::Info(std::string("IAPManager: purchase of ") + storeId + " ended without payment (" +
                          services::ToString(r.reason) + ")");
        engine::GameTrace::Emit("purchase_failed", {{"storeId", storeId}, {"reason", services::ToString(r.reason)}});
        // Cancellations are tracked here as well; only the outcome given to the button sets them
        // apart.
        game::GameEventLog::TrackPurchaseFailure(r.reason);
        Answer(storeId, cancelled ? PurchaseOutcome::Cancelled : PurchaseOutcome::Failed);
    });
}

// Confirming is what finishes a transaction, so each return without it leaves the store free to
// deliver the transaction again.
void IAPManager::OnPurchasePaid(const services::PurchaseResult& r) {
    if (!r.success || r.transactionId.empty()) {
        engine::Log::Warning("IAPManager: ignored a purchase answer without a paid transaction for " + r.storeId);
        return;
    }
    // The first catalogue product with this store id wins, so two keys sharing an id would both
    // run the first one's grant.
    const Product* product = IAPCatalog::Get().FindByStoreId(r.storeId);
    if (!product) {
        engine::Log::Error("IAPManager: paid transaction " + r.transactionId + " names unknown product " + r.storeId +
                           ", left unfinished");
        return;
    }
    const std::string key = product->productId;
    const std::string ledgerKey = kLedgerPrefix + r.transactionId;
    if (engine::Prefs::HasKey(ledgerKey)) {
        engine::Log::Warning("IAPManager: transaction " + r.transactionId + " of \"" + key +
                             "\" was granted before, nothing granted again");
        engine::GameTrace::Emit("purchase_duplicate", {{"product", key}, {"transactionId", r.transactionId}});
        // An earlier run may have ended between its save and its confirmation, so the confirmation
        // is made up for here.
        Store().ConfirmPurchase(r.transactionId);
        Answer(r.storeId, PurchaseOutcome::AlreadyGranted);
        return;
    }
    // Looked up before the record is written; otherwise a product without a grant would be marked
    // as granted and barred from a later one.
    auto grant = S().grants.find(key);
    if (grant == S().grants.end() || !grant->second) {
        engine::Log::Error("IAPManager: no grant for \"" + key + "\", transaction " + r.transactionId +
                           " left unfinished");
        return;
    }
    // The record first, then the resources, then one save of both: never a grant without its record.
    engine::Prefs::SetString(ledgerKey, key);
    // Set only around the call, so that the grant can name its transaction, for example to
    // `WhenRecorded`.
    S().granting = r.transactionId;
    grant->second();
    S().granting.clear();
    // Record and resources are saved together, so if this save is lost both are missing at the
    // next start, and granting the redelivered transaction gives nothing twice.
    if (engine::Prefs::Save()) {
        Store().ConfirmPurchase(r.transactionId);
    } else {
        engine::Log::Error("IAPManager: the grant of transaction " + r.transactionId +
                           " is not saved yet; it stays unfinished in the store");
    }
    engine::Log::Info("IAPManager: granted \"" + key + "\" for transaction " + r.transactionId);
    // Revenue once per granted transaction (a replay never reaches here).
    if (const services::StoreProduct* sold = Store().GetProduct(r.storeId)) {
        // Title, currency and price come from the store's listing, so an unlisted product is not
        // tracked; its grant stands all the same.
        game::TrackingManager::ShouldTrackIAP = true;
        game::TrackingManager::TrackIAPAppsflyer(
            {sold->localizedTitle, sold->storeId, sold->isoCurrencyCode, sold->localizedPrice});
    }
    engine::GameTrace::Emit("purchase_granted", {{"product", key}, {"transactionId", r.transactionId}});
    OnPackGranted().Raise(key);
    // Read before `Answer`, which clears the request and would make every grant look unasked.
    const bool asked = S().request && S().request->storeId == r.storeId;
    Answer(r.storeId, PurchaseOutcome::Granted);
    // Nobody asked (finished at start, approved later): no fly-in will count the coins up, so show them now.
    if (!asked) ResourcesAnimationController::RequestUpdateCoinQuantity();
}

}  // namespace TamselLibs
