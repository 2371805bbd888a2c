#pragma once
// `TamselLibs::IAPCatalog`: the store catalogue, the products the game sells, read from "Settings/IAPCatalog".
//
// Contract:
// - A product's `productId` is the catalogue key the game's code uses ("Pack 1", "Starter", "Piggy Bank"...); its
//   `storeId.GooglePlayStore` is the id the store knows it by. Look-ups by key are exact and case-sensitive and take
//   the first match in catalogue order.
// - A missing or malformed asset logs "IAPCatalog: cannot read Settings/IAPCatalog" and leaves the catalogue empty:
//   every price then reads "NaN" and nothing can be bought, but every screen still opens.
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "services/store/store.h"

namespace TamselLibs {

// A product's id per store.
struct StoreId {
    std::string AppleAppStore;
    std::string GooglePlayStore;
    static const engine::RecordFields<StoreId>& Fields();
};

struct Product {
    std::string productId;  // the catalogue key
    bool consumable = true;
    StoreId storeId;
    std::string defaultPrice;  // shown while the store cannot answer
    static const engine::RecordFields<Product>& Fields();
};

struct IAPCatalog {
    std::vector<Product> products;
    static const engine::RecordFields<IAPCatalog>& Fields();

    // The loaded catalogue (read once per run; tests replace it with `Set`).
    static const IAPCatalog& Get();
    static void Set(IAPCatalog catalog);
    // First product with exactly this key, or null.
    const Product* FindByKey(const std::string& key) const;
    // First product whose store id is `storeId` (empty never matches), or null.
    const Product* FindByStoreId(const std::string& storeId) const;
    // The products as the store is started with them (those with a store id).
    std::vector<services::ProductDefinition> Definitions() const;
    // The number in a price text ("$4.99" -> 4.99); 0 when it holds none.
    static double PriceValue(const std::string& text);
};

}  // namespace TamselLibs
