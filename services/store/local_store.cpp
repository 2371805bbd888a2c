#include "services/store/local_store.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "services/core/delayed_calls.h"
#include "services/core/service_settings.h"
#include "services/core/stored_id.h"

namespace services {

namespace {

constexpr const char* kReasons[] = {
    "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
    "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};

std::string PriceText(double price, const std::string& currency) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", price);
    return currency == "USD" ? "$" + std::string(buf) : std::string(buf) + " " + currency;
}

}  // namespace

const char* ToString(PurchaseFailureReason reason) { return kReasons[static_cast<int>(reason)]; }

PurchaseFailureReason PurchaseFailureReasonFromString(const std::string& text) {
    for (int i = 0; i < 8; ++i)
        if (text == kReasons[i]) return static_cast<PurchaseFailureReason>(i);
    return PurchaseFailureReason::Unknown;
}

const engine::RecordFields<StoreProductSetting>& StoreProductSetting::Fields() {
    static const engine::RecordFields<StoreProductSetting> f{
        engine::Field("storeId", &StoreProductSetting::storeId), engine::Field("price", &StoreProductSetting::price),
        engine::Field("priceText", &StoreProductSetting::priceText),
        engine::Field("title", &StoreProductSetting::title)};
    return f;
}

const engine::RecordFields<StoreSettings>& StoreSettings::Fields() {
    static const engine::RecordFields<StoreSettings> f{
        engine::Field("init", &StoreSettings::init),
        engine::Field("initDelaySeconds", &StoreSettings::initDelaySeconds),
        engine::Field("purchase", &StoreSettings::purchase),
        engine::Field("failureReason", &StoreSettings::failureReason),
        engine::Field("purchaseDelaySeconds", &StoreSettings::purchaseDelaySeconds),
        engine::Field("currency", &StoreSettings::currency),
        engine::Field("defaultPrice", &StoreSettings::defaultPrice),
        engine::Field("products", &StoreSettings::products)};
    return f;
}

std::shared_ptr<IStore> IStore::CreateLocal() { return std::make_shared<LocalStore>(); }

LocalStore::LocalStore() : LocalStore(ServiceSettings::Read<StoreSettings>("store")) {}

void LocalStore::Initialize(const std::vector<ProductDefinition>& products,
                            std::function<void(bool, const std::string&)> done) {
    DelayedCalls::After(settings_.initDelaySeconds, Guard(lifetime_, [this, products, done] {
                            if (settings_.init != "success") {
                                if (done) done(false, "PurchasingUnavailable");
                                return;
                            }
                            products_.clear();
                            for (const auto& def : products) {
                                StoreProduct p;
                                p.storeId = def.storeId;
                                p.type = def.type;
                                p.isoCurrencyCode = settings_.currency;
                                p.localizedPrice = settings_.defaultPrice;
                                p.localizedTitle = def.storeId;
                                for (const auto& s : settings_.products)
                                    if (s.storeId == def.storeId) {
                                        p.localizedPrice = s.price;
                                        if (!s.title.empty()) p.localizedTitle = s.title;
                                        p.localizedPriceString = s.priceText;
                                    }
                                if (p.localizedPriceString.empty())
                                    p.localizedPriceString = PriceText(p.localizedPrice, p.isoCurrencyCode);
                                products_.push_back(std::move(p));
                            }
                            initialized_ = true;
                            if (done) done(true, "");
                        }));
}

const StoreProduct* LocalStore::GetProduct(const std::string& storeId) const {
    if (!initialized_) return nullptr;
    for (const auto& p : products_)
        if (p.storeId == storeId) return &p;
    return nullptr;
}

std::vector<std::string> LocalStore::ReadOwned() const {
    std::vector<std::string> owned;
    auto text = engine::DataFolder::ReadText("store_purchases.json");
    if (!text) return owned;
    auto j = engine::OrderedJson::parse(*text, nullptr, false);
    if (j.is_object() && j.contains("owned") && j["owned"].is_array()) {
        for (const auto& id : j["owned"])
            if (id.is_string()) owned.push_back(id.get<std::string>());
    } else {
        engine::Log::Warning("LocalStore: cannot read store_purchases.json");
    }
    return owned;
}

void LocalStore::SaveOwned(const std::vector<std::string>& owned) const {
    engine::OrderedJson j;
    j["owned"] = owned;
    engine::DataFolder::WriteText("store_purchases.json", j.dump());
}

void LocalStore::Purchase(const std::string& storeId, std::function<void(const PurchaseResult&)> done) {
    auto fail = [this, storeId, done](PurchaseFailureReason reason, std::string message) {
        PurchaseResult r;
        r.storeId = storeId;
        r.reason = reason;
        r.message = std::move(message);
        DelayedCalls::After(0, Guard(lifetime_, [done, r] {
                                if (done) done(r);
                            }));
    };
    if (!initialized_) return fail(PurchaseFailureReason::PurchasingUnavailable, "store not initialised");
    if (pending_) return fail(PurchaseFailureReason::ExistingPurchasePending, "a purchase is pending");
    const StoreProduct* product = GetProduct(storeId);
    if (!product) return fail(PurchaseFailureReason::ProductUnavailable, "unknown product");
    bool nonConsumable = product->type == ProductType::NonConsumable;
    if (nonConsumable) {
        auto owned = ReadOwned();
        if (std::find(owned.begin(), owned.end(), storeId) != owned.end())
            return fail(PurchaseFailureReason::DuplicateTransaction, "already owned");
    }
    pending_ = true;
    DelayedCalls::After(settings_.purchaseDelaySeconds, Guard(lifetime_, [this, storeId, nonConsumable, done] {
                            pending_ = false;
                            PurchaseResult r;
                            r.storeId = storeId;
                            if (settings_.purchase == "success") {
                                r.success = true;
                                r.transactionId = StoredId::NewUuid();
                                if (nonConsumable) {
                                    auto owned = ReadOwned();
                                    owned.push_back(storeId);
                                    SaveOwned(owned);
                                }
                                completed_.push_back(r);
                            } else if (settings_.purchase == "cancel") {
                                r.reason = PurchaseFailureReason::UserCancelled;
                                r.message = "cancelled by the player";
                            } else {
                                r.reason = PurchaseFailureReasonFromString(settings_.failureReason);
                                r.message = "purchase failed";
                            }
                            if (done) done(r);
                        }));
}

void LocalStore::RestorePurchases(std::function<void(bool, const std::vector<std::string>&)> done) {
    DelayedCalls::After(settings_.purchaseDelaySeconds, Guard(lifetime_, [this, done] {
                            auto owned = ReadOwned();
                            if (done) done(initialized_, owned);
                        }));
}

}  // namespace services
