#pragma once
// In-app store: products with localized prices, purchases and restores.
//
// Contract (every implementation): every completion runs once, on the main thread, never inside the call that
// started it. A purchase completes with success (a new transaction id each time, so the game can grant a pack
// exactly once per completed purchase), with a failure reason, or as pending (the payment waits for approval); a
// second purchase while one is pending fails at once with `ExistingPurchasePending`.
// - Every paid transaction reaches the purchase handler (`SetPurchaseHandler`): the answer to `Purchase` (before its
//   `done`), a pending payment approved later, and every transaction still unfinished when the store initialises
//   (paid, but the game never confirmed it, e.g. the app was killed before it granted the pack). A transaction stays
//   unfinished, and is delivered again at each start, until the game calls `ConfirmPurchase` with its id. The same
//   transaction may thus arrive more than once: the game grants by transaction id, once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace services {

enum class ProductType { Consumable, NonConsumable, Subscription };

// A product the game offers.
struct ProductDefinition {
    std::string storeId;
    ProductType type = ProductType::Consumable;
    double referencePrice = 0;  // the catalogue's price in the store's currency; 0 when it names none
};

// A product as the store reports it.
struct StoreProduct {
    std::string storeId;
    ProductType type = ProductType::Consumable;
    std::string localizedPriceString;  // "$1.99"
    double localizedPrice = 0;         // 1.99
    std::string isoCurrencyCode;       // "USD"
    std::string localizedTitle;
    std::string localizedDescription;
    bool availableToPurchase = true;
};

// Why a purchase failed.
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

// Text name of a reason ("UserCancelled", ...).
const char* ToString(PurchaseFailureReason reason);
// The reason of a text name; `Unknown` for any other text.
PurchaseFailureReason PurchaseFailureReasonFromString(const std::string& text);

// Outcome of one purchase.
struct PurchaseResult {
    bool success = false;
    std::string storeId;
    std::string transactionId;  // set on success
    // No outcome yet: the payment awaits approval; a success reaches the purchase handler later.
    bool pending = false;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

class IStore {
  public:
    virtual ~IStore() = default;
    // Starts the store with the game's products; `done(ok, error)` tells readiness.
    virtual void Initialize(const std::vector<ProductDefinition>& products,
                            std::function<void(bool, const std::string&)> done) = 0;
    virtual bool IsInitialized() const = 0;
    // The product with that store id, or null (always null before initialisation).
    virtual const StoreProduct* GetProduct(const std::string& storeId) const = 0;
    virtual std::vector<StoreProduct> Products() const = 0;
    virtual void Purchase(const std::string& storeId, std::function<void(const PurchaseResult&)> done) = 0;
    // Receives every paid transaction (see the contract); set it before `Initialize`.
    virtual void SetPurchaseHandler(std::function<void(const PurchaseResult&)> handler) = 0;
    // Finishes a paid transaction once its pack is granted and saved; unknown ids are ignored.
    virtual void ConfirmPurchase(const std::string& transactionId) = 0;
    // Owned non-consumables, for a reinstall.
    virtual void RestorePurchases(std::function<void(bool, const std::vector<std::string>&)> done) = 0;
    // What the back end unlocks for a paid transaction once it holds the store's record (a team offer's message, the
    // golden name) is a held claim: `kind` names the game's runner, `args` is what the runner needs. The store keeps
    // it in its record until it has run (a kill before the back end's record, or while it runs, loses nothing), runs
    // it once the record exists and a player is signed in, and keeps one claim per transaction and kind.
    // The runner ends each run with `done(finished)`: false keeps the claim for the next sign-in or start. It answers
    // false, without `done`, for a kind it cannot run yet (the claim stays, uncounted).
    using ClaimRunner = std::function<bool(const std::string& kind, const std::string& transactionId,
                                           const std::string& args, std::function<void(bool finished)> done)>;
    virtual void SetClaimRunner(ClaimRunner runner) = 0;
    virtual void HoldUntilRecorded(const std::string& transactionId, const std::string& kind,
                                   const std::string& args) = 0;
    // Runs the held claims whose record exists (after a runner was added).
    virtual void RunHeldClaims() = 0;

    static std::shared_ptr<IStore> CreateLocal();
};

}  // namespace services
