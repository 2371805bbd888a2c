#pragma once
// The local store stand-in.
//
// Contract:
// - Settings (services.json "store"): "init" = "success" | "failure", "initDelaySeconds" (0.2), "purchase" =
//   "success" | "failure" | "cancel", "failureReason" (a reason name, default "PaymentDeclined"; "cancel" answers
//   "UserCancelled"), "purchaseDelaySeconds" (0.5), "currency" ("USD"), "products": a list of {"storeId", "price",
//   "priceText", "title"}.
// - Decided: a product the game defines but the settings do not list costs "defaultPrice" (0.99) in the currency,
//   its price text "$" + the price with two decimals for USD, else the price and the currency code; its title is
//   its store id. A listed product missing from the game's definitions is not offered.
// - Owned non-consumables are kept in "store_purchases.json" in the data folder; buying one again fails with
//   `DuplicateTransaction`; `RestorePurchases` answers them.
// - `Purchases()` lists every completed purchase of the run.
#include <optional>

#include "engine/io/json_record.h"
#include "services/core/lifetime.h"
#include "services/store/store.h"

namespace services {

struct StoreProductSetting {
    std::string storeId;
    double price = 0.99;
    std::string priceText;
    std::string title;
    static const engine::RecordFields<StoreProductSetting>& Fields();
};

struct StoreSettings {
    std::string init = "success";
    double initDelaySeconds = 0.2;
    std::string purchase = "success";
    std::string failureReason = "PaymentDeclined";
    double purchaseDelaySeconds = 0.5;
    std::string currency = "USD";
    double defaultPrice = 0.99;
    std::vector<StoreProductSetting> products;
    static const engine::RecordFields<StoreSettings>& Fields();
};

class LocalStore : public IStore {
  public:
    LocalStore();
    explicit LocalStore(StoreSettings settings) : settings_(std::move(settings)) {}

    void Initialize(const std::vector<ProductDefinition>& products,
                    std::function<void(bool, const std::string&)> done) override;
    bool IsInitialized() const override { return initialized_; }
    const StoreProduct* GetProduct(const std::string& storeId) const override;
    std::vector<StoreProduct> Products() const override { return products_; }
    void Purchase(const std::string& storeId, std::function<void(const PurchaseResult&)> done) override;
    void RestorePurchases(std::function<void(bool, const std::vector<std::string>&)> done) override;

    StoreSettings& settings() { return settings_; }
    const std::vector<PurchaseResult>& Purchases() const { return completed_; }

  private:
    std::vector<std::string> ReadOwned() const;
    void SaveOwned(const std::vector<std::string>& owned) const;

    StoreSettings settings_;
    std::vector<StoreProduct> products_;
    std::vector<PurchaseResult> completed_;
    bool initialized_ = false;
    bool pending_ = false;
    Lifetime lifetime_;
};

}  // namespace services
