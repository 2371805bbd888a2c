#pragma once
// In-app store: products with localized prices, purchases and restores.
//
// Contract (every implementation): every completion runs once, on the main thread, never inside the call that
// started it. A purchase completes with success (a new transaction id each time, so the game can grant a pack
// exactly once per completed purchase) or with a failure reason; a second purchase while one is pending fails at
// once with `ExistingPurchasePending`.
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
    // Owned non-consumables, for a reinstall.
    virtual void RestorePurchases(std::function<void(bool, const std::vector<std::string>&)> done) = 0;

    static std::shared_ptr<IStore> CreateLocal();
};

}  // namespace services
