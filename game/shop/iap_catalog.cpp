/*
 * Holds one parsed catalogue for the whole process and answers look-ups on it. The first `Get`
 * reads the asset and caches the result, even an empty catalogue after a failed read, so the error
 * is logged once and the read is not repeated until a static reset. `Set` replaces the cached
 * value, or fills it so that no read happens. `Definitions` turns the products into the list the
 * store is started with, taking each number from the price text through `PriceValue`.
 */
#include "game/shop/iap_catalog.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"

namespace TamselLibs {

namespace {
std::optional<IAPCatalog>& Loaded() {
    static std::optional<IAPCatalog> catalog;
    return catalog;
}
engine::StaticReset reset{[] { Loaded().reset(); }};
}  // namespace

const engine::RecordFields<StoreId>& StoreId::Fields() {
    static const engine::RecordFields<StoreId> f{engine::Field("AppleAppStore", &StoreId::AppleAppStore),
                                                 engine::Field("GooglePlayStore", &StoreId::GooglePlayStore)};
    return f;
}

const engine::RecordFields<Product>& Product::Fields() {
    static const engine::RecordFields<Product> f{
        engine::Field("productId", &Product::productId), engine::Field("consumable", &Product::consumable),
        engine::Field("storeId", &Product::storeId), engine::Field("defaultPrice", &Product::defaultPrice)};
    return f;
}

const engine::RecordFields<IAPCatalog>& IAPCatalog::Fields() {
    static const engine::RecordFields<IAPCatalog> f{engine::Field("products", &IAPCatalog::products)};
    return f;
}

const IAPCatalog& IAPCatalog::Get() {
    auto& loaded = Loaded();
    if (!loaded) {
        if (auto asset = engine::Resources::Load<IAPCatalog>("Settings/IAPCatalog")) {
            loaded = *asset;
        } else {
            engine::Log::Error("IAPCatalog: cannot read Settings/IAPCatalog");
            loaded = IAPCatalog{};
        }
    }
    return *loaded;
}

void IAPCatalog::Set(IAPCatalog catalog) { Loaded() = std::move(catalog); }

// The pointer leads into `products`, so it must not be kept across a `Set` or a static reset.
const Product* IAPCatalog::FindByKey(const std::string& key) const {
    for (const Product& p : products)
        if (p.productId == key) return &p;
    return nullptr;
}

const Product* IAPCatalog::FindByStoreId(const std::string& storeId) const {
    // Products without a Google Play id hold an empty string, which an empty query would otherwise
    // match.
    if (storeId.empty()) return nullptr;
    for (const Product& p : products)
        if (p.storeId.GooglePlayStore == storeId) return &p;
    return nullptr;
}

double IAPCatalog::PriceValue(const std::string& text) {
    // "$4.99", "4.99", "US$ 4.99": the first run of digits with at most one decimal point.
    size_t start = text.find_first_of("0123456789");
    if (start == std::string::npos) return 0;
    size_t end = start;
    bool point = false;
    // The run ends at a second point or any other character: "4.99.1" gives 4.99, and "US$ 4.99
    // each" gives 4.99 too.
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || (text[end] == '.' && !point))) {
        point = point || text[end] == '.';
        ++end;
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, value);
    // The whole run has to parse, so a number out of range gives 0, just as a price of zero does.
    return ec == std::errc() && ptr == text.data() + end && value > 0 ? value : 0;
}

std::vector<services::ProductDefinition> IAPCatalog::Definitions() const {
    std::vector<services::ProductDefinition> defs;
    for (const Product& p : products)
        if (!p.storeId.GooglePlayStore.empty())
            defs.push_back({p.storeId.GooglePlayStore,
                            p.consumable ? services::ProductType::Consumable : services::ProductType::NonConsumable,
                            PriceValue(p.defaultPrice)});
    return defs;
}

}  // namespace TamselLibs
