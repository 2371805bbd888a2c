#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/io/data_folder.h"
#include "services/backend/backend_client.h"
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

TEST_F(StoreTest, AnUnlistedProductCostsItsReferencePrice) {
    ServiceSettings::Override("store", {{"currency", "USD"}});
    auto& store = ServicePort<IStore>::Get();
    bool ready = false;
    store.Initialize({{"com.sandlow.pack1", ProductType::Consumable, 4.99}, {"com.sandlow.pack2"}},
                     [&](bool ok, const std::string&) { ready = ok; });
    AdvanceSeconds(0.3f);
    ASSERT_TRUE(ready);
    EXPECT_EQ(store.GetProduct("com.sandlow.pack1")->localizedPriceString, "$4.99");
    EXPECT_EQ(store.GetProduct("com.sandlow.pack2")->localizedPriceString, "$0.99");  // no reference price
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

TEST_F(StoreTest, PaidTransactionsReachTheHandlerUntilConfirmed) {
    std::vector<PurchaseResult> paid;
    auto handler = [&](const PurchaseResult& r) { paid.push_back(r); };
    {
        LocalStore store;
        store.SetPurchaseHandler(handler);
        Start(store);
        PurchaseResult r = Buy(store, "com.sandlow.pack1");
        ASSERT_TRUE(r.success);
        ASSERT_EQ(paid.size(), 1u);
        EXPECT_EQ(paid[0].transactionId, r.transactionId);
        EXPECT_EQ(store.Unfinished().size(), 1u);
    }
    // Never confirmed (the game died before granting): the next start delivers it again, until confirmed.
    paid.clear();
    LocalStore next;
    next.SetPurchaseHandler(handler);
    Start(next);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].storeId, "com.sandlow.pack1");
    next.ConfirmPurchase(paid[0].transactionId);
    next.ConfirmPurchase("unknown");
    EXPECT_TRUE(next.Unfinished().empty());
    paid.clear();
    LocalStore third;
    third.SetPurchaseHandler(handler);
    Start(third);
    EXPECT_TRUE(paid.empty());
}

TEST_F(StoreTest, PendingThenSuccessAndDuplicateDelivery) {
    std::vector<PurchaseResult> paid;
    StoreSettings s;
    s.purchase = "pending";
    s.pendingSeconds = 2;
    LocalStore store(s);
    store.SetPurchaseHandler([&](const PurchaseResult& r) { paid.push_back(r); });
    Start(store);
    PurchaseResult r = Buy(store, "com.sandlow.pack1");
    EXPECT_TRUE(r.pending);
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(Buy(store, "com.sandlow.pack1").reason, PurchaseFailureReason::ExistingPurchasePending);
    AdvanceSeconds(2.1f);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_TRUE(paid[0].success);

    paid.clear();
    store.settings().purchase = "duplicate";
    PurchaseResult d = Buy(store, "com.sandlow.pack1");
    ASSERT_TRUE(d.success);
    AdvanceSeconds(0.6f);
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].transactionId, d.transactionId);
    EXPECT_EQ(paid[1].transactionId, d.transactionId);
}

TEST_F(StoreTest, PurchaseFileOfWrongTypesIsSetAsideNotReadAsEmpty) {
    ASSERT_TRUE(
        engine::DataFolder::WriteText("store_purchases.json", "{\"unfinished\": [{\"storeId\": 3}], \"owned\": 1}"));
    engine::LogCapture log;
    std::vector<PurchaseResult> paid;
    LocalStore store;
    store.SetPurchaseHandler([&](const PurchaseResult& r) { paid.push_back(r); });
    Start(store);
    EXPECT_TRUE(paid.empty());
    EXPECT_GE(log.Count("LocalStore: store_purchases.json is unreadable (\"owned\" is "
                        "not a list), moved to"),
              1);
    EXPECT_TRUE(std::filesystem::exists(data / "store_purchases.json.corrupt"));
    EXPECT_TRUE(Buy(store, "com.sandlow.removeads").success);
}

// A damaged record is never written over: it is set aside with an error, and every paid transaction still legible
// in it is delivered at the next start.
TEST_F(StoreTest, DamagedPurchaseFileIsKeptAsideAndItsPaidTransactionsDelivered) {
    const std::string whole =
        R"({"owned":["com.sandlow.removeads"],"unfinished":[{"transactionId":"t-1","storeId":"com.sandlow.pack1"},)"
        R"({"transactionId":"t-2","storeId":"com.sandlow.pack1"}]})";
    const std::string path = data / "store_purchases.json";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::vector<std::string> delivered;
        bool ownsRemoveAds;
    } cases[] = {
        {"cut after the first transaction",
         [&] { engine::DataFolder::WriteText("store_purchases.json", whole.substr(0, whole.find("},{") + 1)); },
         {"t-1"},
         true},
        {"random bytes over the middle",
         [&] {
             std::string s = whole;
             s.replace(s.find("\"t-1\"") + 8, 20, std::string("\x01\xff{[\"\x80") + std::string(14, 'z'));
             engine::DataFolder::WriteText("store_purchases.json", s);
         },
         {"t-2"},
         true},
        {"members of the wrong type",
         [] {
             engine::DataFolder::WriteText(
                 "store_purchases.json",
                 R"({"owned":"com.sandlow.removeads","unfinished":[{"transactionId":"t-1","storeId":"com.sandlow.pack1"},)"
                 R"({"transactionId":7,"storeId":"com.sandlow.pack1"}]})");
         },
         {"t-1"},
         true},
        {"a newer version",
         [&] { engine::DataFolder::WriteText("store_purchases.json", R"({"version":2,)" + whole.substr(1)); },
         {"t-1", "t-2"},
         true},
        {"empty", [] { engine::DataFolder::WriteText("store_purchases.json", ""); }, {}, false},
        {"a folder", [&] { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); }, {}, false},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, {}, false},
        {"nested deeper than any reader goes",
         [] {
             engine::DataFolder::WriteText("store_purchases.json",
                                           std::string(100000, '[') + R"({"transactionId":"t-9","storeId":"x"})");
         },
         {"t-9"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path);
        for (const char* aside : {".corrupt", ".corrupt1"}) std::filesystem::remove_all(path + aside);
        c.make();
        engine::LogCapture log;
        std::vector<std::string> delivered;
        {
            LocalStore store;
            store.SetPurchaseHandler([&](const PurchaseResult& r) { delivered.push_back(r.transactionId); });
            Start(store);
            EXPECT_EQ(delivered, c.delivered);
            EXPECT_EQ(log.Count("LocalStore: store_purchases.json is unreadable ("), 1);
            EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
            bool owns = false;
            store.RestorePurchases([&](bool, const std::vector<std::string>& owned) {
                owns = std::find(owned.begin(), owned.end(), "com.sandlow.removeads") != owned.end();
            });
            AdvanceSeconds(0.6f);
            EXPECT_EQ(owns, c.ownsRemoveAds);
            for (const std::string& id : delivered) store.ConfirmPurchase(id);
            EXPECT_TRUE(Buy(store, "com.sandlow.pack1").success);
        }
        // Granted once: the next start delivers only the purchase just made, and the damaged file is still aside.
        delivered.clear();
        LocalStore again;
        again.SetPurchaseHandler([&](const PurchaseResult& r) { delivered.push_back(r.transactionId); });
        Start(again);
        EXPECT_EQ(delivered.size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt1"));
        std::filesystem::remove_all(path);
    }
}

// The store's receipt check reports each paid transaction to the back end before the game hears of it: a team
// offer names the transaction and is paid once; a report signed with another key records nothing.
TEST_F(StoreTest, PaidTransactionsAreRecordedByTheBackEndBeforeTheGameHearsOfThem) {
    using backend::BackendClient;
    struct Case {
        const char* keyFile;  // "" : the embedded back end's own key
        bool recorded;
    };
    const std::string otherKey = data / "other_store.key";
    std::ofstream(otherKey) << "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff\n";
    for (const Case& c : {Case{"", true}, Case{otherKey.c_str(), false}}) {
        SCOPED_TRACE(c.keyFile);
        std::filesystem::remove_all(data / "backend");
        ServiceSettings::Override("store", {{"keyFile", c.keyFile}});
        ServicePort<IStore>::Bind(nullptr);
        ServicePort<BackendClient>::Bind(BackendClient::CreateFromSettings());
        auto& backend = ServicePort<BackendClient>::Get();
        auto call = [&](const std::string& name, engine::Value::Map args) {
            auto task = backend.CallAsync(name, std::move(args));
            Step(2);
            return task.IsCompleted() ? task.Result() : backend::FunctionResult{};
        };
        auto signIn = backend.SignInAnonymouslyAsync();
        Step(2);
        ASSERT_TRUE(signIn.IsCompleted() && signIn.Result().ok);
        auto profile = backend.SetAsync("User/" + backend.CurrentUser()->uid, {{"displayName", "Ann"}}, true);
        Step(2);
        ASSERT_TRUE(profile.IsCompleted() && profile.Result().ok);
        ASSERT_TRUE(call("createGuild", {{"name", "Holes"}}).ok);

        auto& store = ServicePort<IStore>::Get();
        std::string heard;
        backend::FunctionResult atDelivery;
        store.SetPurchaseHandler([&](const PurchaseResult& r) {
            heard = r.transactionId;
            // Asked at once, as the game's grant does: the record is already there.
            auto task =
                backend.CallAsync("sendTeamOfferReward", {{"purchaseId", r.transactionId}, {"offerId", "Gold"}});
            task.ContinueWith([&](const engine::Task<backend::FunctionResult>& t) { atDelivery = t.Result(); });
        });
        Start(store);
        PurchaseResult paid = Buy(store, "com.sandlow.pack1");
        Step(2);
        ASSERT_TRUE(paid.success);
        EXPECT_EQ(heard, paid.transactionId);
        EXPECT_EQ(atDelivery.ok, c.recorded) << atDelivery.error;
        if (c.recorded) {
            EXPECT_EQ(call("sendTeamOfferReward", {{"purchaseId", paid.transactionId}, {"offerId", "Gold"}}).code,
                      "already-exists");
            EXPECT_EQ(call("sendTeamOfferReward", {{"purchaseId", "made-up"}, {"offerId", "Gold"}}).code,
                      "permission-denied");
        } else {
            EXPECT_EQ(atDelivery.code, "permission-denied");
        }
        ServicePort<BackendClient>::Bind(nullptr);
    }
}

// A kill right after the payment, before the report (the player was signed in): the next start delivers the
// transaction before anyone is signed in, and what the back end unlocks for it waits for the sign-in, after which the
// back end holds the store's record, once.
TEST_F(StoreTest, APurchaseKilledBeforeItsReportReachesTheBackEndAfterTheNextSignIn) {
    using backend::BackendClient;
    const std::string email = "buyer@example.com", password = "a long pass phrase";
    auto wait = [&](auto& task) {
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) Step(1);
        return task.IsCompleted();
    };
    ServiceSettings::Override("store", {{"killAfterPayment", true}});
    EXPECT_EXIT(
        {
            ServicePort<IStore>::Bind(nullptr);
            ServicePort<BackendClient>::Bind(BackendClient::CreateFromSettings());
            auto made = ServicePort<BackendClient>::Get().CreateUserWithEmailAsync(email, password);
            if (!wait(made) || !made.Result().ok) std::_Exit(1);
            auto& backend = ServicePort<BackendClient>::Get();
            auto profile = backend.SetAsync("User/" + backend.CurrentUser()->uid, {{"displayName", "Ann"}}, true);
            auto team = backend.CallAsync("createGuild", {{"name", "Holes"}});
            if (!wait(profile) || !wait(team) || !team.Result().ok) std::_Exit(2);
            auto& store = ServicePort<IStore>::Get();
            Start(store);
            store.Purchase("com.sandlow.pack1", [](const PurchaseResult&) {});
            AdvanceSeconds(1.0f);
            std::_Exit(3);
        },
        testing::ExitedWithCode(137), "");
    ServiceSettings::Override("store", engine::OrderedJson::object());

    auto ask = [](const std::string& purchaseId) {
        return ServicePort<BackendClient>::Get().CallAsync("sendTeamOfferReward",
                                                           {{"purchaseId", purchaseId}, {"offerId", "Gold"}});
    };
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ServicePort<BackendClient>::Bind(BackendClient::CreateFromSettings());
        auto local = std::make_shared<LocalStore>();
        ServicePort<IStore>::Bind(local);
        LocalStore& store = *local;
        std::vector<std::string> heard;
        std::optional<backend::FunctionResult> offer;
        store.SetPurchaseHandler([&](const PurchaseResult& r) {
            heard.push_back(r.transactionId);
            store.WhenRecorded(r.transactionId, [&, id = r.transactionId] {
                ask(id).ContinueWith([&](const engine::Task<backend::FunctionResult>& t) { offer = t.Result(); });
            });
            store.ConfirmPurchase(r.transactionId);
        });
        Start(store);
        Step(5);
        if (start == 1) {
            // Granted and recorded before: nothing delivered, nothing reported again.
            EXPECT_TRUE(heard.empty());
            EXPECT_TRUE(store.Unreported().empty());
            break;
        }
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_FALSE(offer) << "asked before the back end could know the purchase";
        ASSERT_EQ(store.Unreported().size(), 1u);
        auto signIn = ServicePort<BackendClient>::Get().SignInWithEmailAsync(email, password);
        ASSERT_TRUE(wait(signIn) && signIn.Result().ok) << signIn.Result().error;
        for (int i = 0; i < 200 && !offer; ++i) Step(1);
        ASSERT_TRUE(offer);
        EXPECT_TRUE(offer->ok) << offer->error;
        EXPECT_TRUE(store.Unreported().empty());
        // One record, paid out once.
        auto again = ask(heard[0]);
        ASSERT_TRUE(wait(again));
        EXPECT_EQ(again.Result().code, "already-exists");
    }
    ServicePort<BackendClient>::Bind(nullptr);
    ServicePort<IStore>::Bind(nullptr);
}

}  // namespace
}  // namespace services
