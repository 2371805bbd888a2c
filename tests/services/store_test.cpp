#include <gtest/gtest.h>

#include "services/core/service_port.h"
#include "services/core/service_settings.h"
#include "services/store/local_store.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace services {
namespace {

class StoreTest : public engine::TestEngine {
  protected:
    void Start(IStore& store) {
        bool ready = false;
        store.Initialize({{"com.sandlow.pack1"}, {"com.sandlow.removeads", ProductType::NonConsumable}},
                         [&](bool ok, const std::string&) { ready = ok; });
        AdvanceSeconds(0.3f);
        ASSERT_TRUE(ready);
    }
    PurchaseResult Buy(IStore& store, const std::string& id) {
        std::optional<PurchaseResult> got;
        store.Purchase(id, [&](const PurchaseResult& r) { got = r; });
        EXPECT_FALSE(got);  // never inside the call
        AdvanceSeconds(0.6f);
        EXPECT_TRUE(got);
        return got.value_or(PurchaseResult{});
    }
    testing_support::TempDataFolder data;
};

TEST_F(StoreTest, PricesFromSettingsOrDefaultAfterInitialisation) {
    ServiceSettings::Override(
        "store",
        {{"currency", "USD"},
         {"products",
          {{{"storeId", "com.sandlow.pack1"}, {"price", 1.99}, {"priceText", "$1.99"}, {"title", "Pack 1"}}}}});
    auto& store = ServicePort<IStore>::Get();
    EXPECT_FALSE(store.GetProduct("com.sandlow.pack1"));
    Start(store);
    const StoreProduct* p = store.GetProduct("com.sandlow.pack1");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->localizedPriceString, "$1.99");
    EXPECT_DOUBLE_EQ(p->localizedPrice, 1.99);
    EXPECT_EQ(p->localizedTitle, "Pack 1");
    EXPECT_EQ(store.GetProduct("com.sandlow.removeads")->localizedPriceString, "$0.99");
    EXPECT_FALSE(store.GetProduct("missing"));
}

TEST_F(StoreTest, PurchaseOutcomesAsConfigured) {
    struct Case {
        const char* purchase;
        const char* reason;
        bool success;
        PurchaseFailureReason expected;
    } cases[] = {{"success", "", true, PurchaseFailureReason::Unknown},
                 {"cancel", "", false, PurchaseFailureReason::UserCancelled},
                 {"failure", "PaymentDeclined", false, PurchaseFailureReason::PaymentDeclined},
                 {"failure", "SignatureInvalid", false, PurchaseFailureReason::SignatureInvalid}};
    for (const auto& c : cases) {
        StoreSettings s;
        s.purchase = c.purchase;
        s.failureReason = c.reason;
        LocalStore store(s);
        Start(store);
        PurchaseResult r = Buy(store, "com.sandlow.pack1");
        EXPECT_EQ(r.success, c.success) << c.purchase;
        if (!c.success) {
            EXPECT_EQ(r.reason, c.expected) << c.purchase;
        }
        EXPECT_EQ(store.Purchases().size(), c.success ? 1u : 0u);
    }
}

TEST_F(StoreTest, RefusalsAndOwnedNonConsumables) {
    LocalStore store;
    EXPECT_EQ(Buy(store, "com.sandlow.pack1").reason, PurchaseFailureReason::PurchasingUnavailable);
    Start(store);
    EXPECT_EQ(Buy(store, "nope").reason, PurchaseFailureReason::ProductUnavailable);

    std::vector<PurchaseResult> two;
    store.Purchase("com.sandlow.pack1", [&](const PurchaseResult& r) { two.push_back(r); });
    store.Purchase("com.sandlow.pack1", [&](const PurchaseResult& r) { two.push_back(r); });
    AdvanceSeconds(0.6f);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].reason, PurchaseFailureReason::ExistingPurchasePending);
    EXPECT_TRUE(two[1].success);

    PurchaseResult first = Buy(store, "com.sandlow.pack1");
    EXPECT_NE(first.transactionId, two[1].transactionId);  // one grant per completed purchase

    EXPECT_TRUE(Buy(store, "com.sandlow.removeads").success);
    EXPECT_EQ(Buy(store, "com.sandlow.removeads").reason, PurchaseFailureReason::DuplicateTransaction);
    LocalStore reinstalled;
    Start(reinstalled);
    std::vector<std::string> restored;
    reinstalled.RestorePurchases([&](bool, const std::vector<std::string>& ids) { restored = ids; });
    AdvanceSeconds(0.6f);
    EXPECT_EQ(restored, (std::vector<std::string>{"com.sandlow.removeads"}));
}

}  // namespace
}  // namespace services
