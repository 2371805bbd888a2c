/*
 * Drives the local store through its whole purchase cycle: initialise, buy, deliver to the
 * purchase handler, report to the back end, confirm. The state that outlives a store object is
 * store_purchases.json in the data folder, so building a second `LocalStore` over the same folder
 * plays a restart of the game. Later tests damage that file, or end a child process in
 * mid-purchase, and then check what the next start recovers. The tests with a back end bind both
 * ports themselves and sign in before they expect a purchase to be recorded. Time moves only as
 * the tests step the engine, so each wait is set to outlast the delay it covers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/io/data_folder.h"
#include "services/backend/backend_client.h"
#include "services/core/delayed_calls.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"
#include "services/store/local_store.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace services {
namespace {

class StoreTest : public engine::TestEngine {
  protected:
    // Initialises with one product of the default type and one non-consumable, then waits 0.3 s.
    // The ASSERT leaves only this helper, so after a failed start the calling test still runs on.
    void Start(IStore& store) {
        bool ready = false;
        store.Initialize({{"com.sandlow.pack1"}, {"com.sandlow.removeads", ProductType::NonConsumable}},
                         [&](bool ok, const std::string&) { ready = ok; });
        AdvanceSeconds(0.3f);
        ASSERT_TRUE(ready);
    }
    // Buys and waits up to 0.6 s for the answer. It also checks the rule that the callback never
    // runs inside `Purchase`. If no answer comes, the test fails and a default result is returned,
    // so callers need not handle an empty one.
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
    // Although the settings list this product, it is unknown until initialisation has finished.
    EXPECT_FALSE(store.GetProduct("com.sandlow.pack1"));
    Start(store);
    const StoreProduct* p = store.GetProduct("com.sandlow.pack1");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->localizedPriceString, "$1.99");
    EXPECT_DOUBLE_EQ(p->localizedPrice, 1.99);
    EXPECT_EQ(p->localizedTitle, "Pack 1");
    // This product has no entry in the settings and no reference price, so it gets the default of
    // $0.99.
    EXPECT_EQ(store.GetProduct("com.sandlow.removeads")->localizedPriceString, "$0.99");
    EXPECT_FALSE(store.GetProduct("missing"));
}

TEST_F(StoreTest, AnUnlistedProductCostsItsReferencePrice) {
    ServiceSettings::Override("store", {{"currency", "USD"}});
    auto& store = ServicePort<IStore>::Get();
    bool ready = false;
    // The third field is the reference price, used when the settings do not list the product: 4.99
    // in USD becomes "$4.99".
    store.Initialize({{"com.sandlow.pack1", ProductType::Consumable, 4.99}, {"com.sandlow.pack2"}},
                     [&](bool ok, const std::string&) { ready = ok; });
    AdvanceSeconds(0.3f);
    ASSERT_TRUE(ready);
    EXPECT_EQ(store.GetProduct("com.sandlow.pack1")->localizedPriceString, "$4.99");
    EXPECT_EQ(store.GetProduct("com.sandlow.pack2")->localizedPriceString, "$0.99");  // no reference price
}

TEST_F(StoreTest, PurchaseOutcomesAsConfigured) {
    // `reason` is the configured text and `expected` the enumerator it must turn into. A cancel
    // needs no text. In the success row `expected` is a filler, since the reason is compared only
    // for failures.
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
        // The successful first case leaves a paid transaction in the shared data folder, yet the
        // later stores must report 0. `Purchases` therefore covers only what this object sold.
        EXPECT_EQ(store.Purchases().size(), c.success ? 1u : 0u);
    }
}

TEST_F(StoreTest, RefusalsAndOwnedNonConsumables) {
    LocalStore store;
    // Before `Start` a purchase is refused through the callback, as any other failure is.
    EXPECT_EQ(Buy(store, "com.sandlow.pack1").reason, PurchaseFailureReason::PurchasingUnavailable);
    Start(store);
    EXPECT_EQ(Buy(store, "nope").reason, PurchaseFailureReason::ProductUnavailable);

    std::vector<PurchaseResult> two;
    // Both purchases are made before any frame runs. The second is refused because the first is
    // pending, and the refusal arrives first: `two[0]` answers the second call and `two[1]` the
    // first.
    store.Purchase("com.sandlow.pack1", [&](const PurchaseResult& r) { two.push_back(r); });
    store.Purchase("com.sandlow.pack1", [&](const PurchaseResult& r) { two.push_back(r); });
    AdvanceSeconds(0.6f);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].reason, PurchaseFailureReason::ExistingPurchasePending);
    EXPECT_TRUE(two[1].success);

    PurchaseResult first = Buy(store, "com.sandlow.pack1");
    EXPECT_NE(first.transactionId, two[1].transactionId);  // one grant per completed purchase

    EXPECT_TRUE(Buy(store, "com.sandlow.removeads").success);
    // A non-consumable can be bought once, and a further attempt is refused as a duplicate.
    EXPECT_EQ(Buy(store, "com.sandlow.removeads").reason, PurchaseFailureReason::DuplicateTransaction);
    // A new object over the same folder restores only the non-consumable. The pack1 purchases are
    // not in the list, though they were paid for.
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
        // The inner block ends this store without confirming the purchase, as if the game had
        // stopped there.
        LocalStore store;
        store.SetPurchaseHandler(handler);
        Start(store);
        PurchaseResult r = Buy(store, "com.sandlow.pack1");
        ASSERT_TRUE(r.success);
        ASSERT_EQ(paid.size(), 1u);
        // A paid purchase is told twice, to the callback given to `Purchase` and to the handler,
        // with the same transaction id.
        EXPECT_EQ(paid[0].transactionId, r.transactionId);
        EXPECT_EQ(store.Unfinished().size(), 1u);
    }
    // Never confirmed (the game died before granting): the next start delivers it again, until confirmed.
    paid.clear();
    LocalStore next;
    // The handler must be set before `Start`, because leftover transactions are delivered during
    // initialisation.
    next.SetPurchaseHandler(handler);
    Start(next);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].storeId, "com.sandlow.pack1");
    next.ConfirmPurchase(paid[0].transactionId);
    // Confirming an id the store does not know must do nothing.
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
    // A pending purchase is neither a success nor final: the caller gets `pending`, while the
    // handler hears nothing until the money arrives.
    PurchaseResult r = Buy(store, "com.sandlow.pack1");
    EXPECT_TRUE(r.pending);
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(Buy(store, "com.sandlow.pack1").reason, PurchaseFailureReason::ExistingPurchasePending);
    // 2.1 s outlasts `pendingSeconds` by itself, however much of the wait has passed during the
    // two calls of `Buy`.
    AdvanceSeconds(2.1f);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_TRUE(paid[0].success);

    paid.clear();
    // `settings()` gives access to the live settings, so the next purchase already follows the new
    // outcome.
    store.settings().purchase = "duplicate";
    PurchaseResult d = Buy(store, "com.sandlow.pack1");
    ASSERT_TRUE(d.success);
    AdvanceSeconds(0.6f);
    // The same transaction reaches the handler twice with one id. A handler that grants goods must
    // therefore recognise an id it has already served.
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].transactionId, d.transactionId);
    EXPECT_EQ(paid[1].transactionId, d.transactionId);
}

TEST_F(StoreTest, PurchaseFileOfWrongTypesIsSetAsideNotReadAsEmpty) {
    // The JSON is well formed, but a store id is a number and the owned list is a number too.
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
    // With the bad record moved away, nothing counts as owned, so the non-consumable can be
    // bought.
    EXPECT_TRUE(Buy(store, "com.sandlow.removeads").success);
}

// A damaged record is never written over: it is set aside with an error, and every paid transaction still legible
// in it is delivered at the next start.
TEST_F(StoreTest, DamagedPurchaseFileIsKeptAsideAndItsPaidTransactionsDelivered) {
    const std::string whole =
        R"({"owned":["com.sandlow.removeads"],"unfinished":[{"transactionId":"t-1","storeId":"com.sandlow.pack1"},)"
        R"({"transactionId":"t-2","storeId":"com.sandlow.pack1"}]})";
    const std::string path = data / "store_purchases.json";
    // `delivered` lists the transactions that must survive, in file order, and `ownsRemoveAds`
    // says whether the ownership does. Both are recovered even when "owned" is a plain string
    // instead of a list, or when the file carries a version the store does not know.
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
             // Replaces exactly 20 bytes: 6 odd ones and 14 of 'z'. Counting 8 from the opening
             // quote of "t-1" lands on the second letter of "storeId", and the 20 bytes run to the
             // end of "com.sandlow". The first transaction thus loses its store id and only t-2
             // remains whole.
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
             // The brackets are never closed and go too deep to parse, so the transaction behind
             // them can be found only by searching the text itself.
             engine::DataFolder::WriteText("store_purchases.json",
                                           std::string(100000, '[') + R"({"transactionId":"t-9","storeId":"x"})");
         },
         {"t-9"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path);
        // Copies from the case before must go first, or the new one would be stored under another
        // name and the checks on ".corrupt" and ".corrupt1" would mean nothing.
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
            // The answer comes later, so `owns` is read only after the wait below.
            store.RestorePurchases([&](bool, const std::vector<std::string>& owned) {
                owns = std::find(owned.begin(), owned.end(), "com.sandlow.removeads") != owned.end();
            });
            AdvanceSeconds(0.6f);
            EXPECT_EQ(owns, c.ownsRemoveAds);
            // Confirming comes before the new purchase. Otherwise the recovered transactions would
            // be delivered again at the next start and the count of one below would be wrong.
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
        // A second copy would mean that the record written after the recovery was itself
        // unreadable.
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt1"));
        std::filesystem::remove_all(path);
    }
}

// The held claims of a damaged record outlive it: every whole claim is kept in the record written in its place.
TEST_F(StoreTest, DamagedPurchaseFileKeepsItsWholeHeldClaims) {
    const std::string whole =
        R"({"owned":[],"unfinished":[],"held":{"t-1":{"teamOffer":{"args":"Gold","failures":1},)"
        R"("goldenName":{"args":"1798600000","failures":0}},"t-2":{"teamOffer":{"args":"M_P"}}}})";
    using Held = std::vector<std::string>;  // "transaction kind args failures"
    // `kept` is in the order in which the store returns claims, sorted by transaction and then by
    // kind, so goldenName comes before teamOffer although the file has them the other way round.
    struct Case {
        const char* name;
        std::string text;
        Held kept;
    } cases[] = {
        {"cut inside the last claim",
         whole.substr(0, whole.find("M_P")),
         {"t-1 goldenName 1798600000 0", "t-1 teamOffer Gold 1"}},
        {"cut inside the second claim", whole.substr(0, whole.find("1798")), {"t-1 teamOffer Gold 1"}},
        {"bytes over the first claim's count",
         whole.substr(0, whole.find("\"failures\":1")) + "\"failures\":x" +
             whole.substr(whole.find("\"failures\":1") + 12),
         {}},
        {"whole but the end",
         whole.substr(0, whole.size() - 2),
         {"t-1 goldenName 1798600000 0", "t-1 teamOffer Gold 1", "t-2 teamOffer M_P 0"}},
    };
    // The cut at "M_P" falls inside the claim of t-2, so the two claims of t-1 stay. Overwriting
    // the first count with 'x' keeps nothing, not even the claims after it. In the last case only
    // closing braces are missing, and the claim of t-2, which has no count, is read with 0
    // failures.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = data / "store_purchases.json";
        std::filesystem::remove_all(path + ".corrupt");
        ASSERT_TRUE(engine::DataFolder::WriteText("store_purchases.json", c.text));
        // Each call builds a new store and so reads the file again. No `Start` is needed: asking
        // for the held claims is enough to load, and if need be repair, the record.
        auto held = [] {
            Held out;
            for (const auto& [txn, claims] : LocalStore().Held())
                for (const auto& [kind, claim] : claims)
                    out.push_back(txn + " " + kind + " " + claim.args + " " + std::to_string(claim.failures));
            return out;
        };
        engine::LogCapture log;
        EXPECT_EQ(held(), c.kept);
        EXPECT_EQ(log.Count("LocalStore: store_purchases.json is unreadable ("), 1);
        EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
        // Read again: the record written in the damaged one's place holds the same claims.
        EXPECT_EQ(held(), c.kept);
        // The count is still 1 after the second read, so the rewritten record was accepted as it
        // stood.
        EXPECT_EQ(log.Count("LocalStore: store_purchases.json is unreadable ("), 1);
        std::filesystem::remove_all(path);
    }
}

// The store's receipt check reports each paid transaction to the back end before the game hears of it: a team
// offer names the transaction and is paid once; a report signed with another key records nothing.
TEST_F(StoreTest, PaidTransactionsAreRecordedByTheBackEndBeforeTheGameHearsOfThem) {
    using backend::BackendClient;
    // `recorded` says whether the back end should accept a report signed with this key. The
    // purchase itself succeeds in both cases.
    struct Case {
        const char* keyFile;  // "" : the embedded back end's own key
        bool recorded;
    };
    const std::string otherKey = data / "other_store.key";
    std::ofstream(otherKey) << "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff\n";
    for (const Case& c : {Case{"", true}, Case{otherKey.c_str(), false}}) {
        SCOPED_TRACE(c.keyFile);
        // Removes the accounts, teams and records of the case before, so that both cases begin
        // with an empty back end.
        std::filesystem::remove_all(data / "backend");
        ServiceSettings::Override("store", {{"keyFile", c.keyFile}});
        // Drops the store bound earlier, so that the next `Get` creates one that reads the key
        // file just set.
        ServicePort<IStore>::Bind(nullptr);
        ServicePort<BackendClient>::Bind(BackendClient::CreateFromSettings());
        auto& backend = ServicePort<BackendClient>::Get();
        // Two frames are enough for the embedded back end to answer. A call that is not done by
        // then gives a default result, which the checks treat as a failure.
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
        // The sign-in, the profile and the team must exist before the purchase, as the offer is
        // made to a team and the report needs a signed-in player.
        ASSERT_TRUE(call("createGuild", {{"name", "Holes"}}).ok);

        auto& store = ServicePort<IStore>::Get();
        std::string heard;
        backend::FunctionResult atDelivery;
        // Asks for the reward inside the delivery itself. If the store told the game before the
        // back end had the record, this request would be refused and `atDelivery.ok` would be
        // false for the right key.
        store.SetPurchaseHandler([&](const PurchaseResult& r) {
            heard = r.transactionId;
            // Asked at once, as the game's grant does: the record is already there.
            auto task =
                backend.CallAsync("sendTeamOfferReward", {{"purchaseId", r.transactionId}, {"offerId", "Gold"}});
            task.ContinueWith([&](const engine::Task<backend::FunctionResult>& t) { atDelivery = t.Result(); });
        });
        Start(store);
        PurchaseResult paid = Buy(store, "com.sandlow.pack1");
        // Gives the request sent from the handler two frames to answer before `atDelivery` is
        // read.
        Step(2);
        ASSERT_TRUE(paid.success);
        EXPECT_EQ(heard, paid.transactionId);
        EXPECT_EQ(atDelivery.ok, c.recorded) << atDelivery.error;
        if (c.recorded) {
            // The same purchase cannot pay a second time, and an invented id is refused. The
            // reward therefore depends on a record that only the store's report can create.
            EXPECT_EQ(call("sendTeamOfferReward", {{"purchaseId", paid.transactionId}, {"offerId", "Gold"}}).code,
                      "already-exists");
            EXPECT_EQ(call("sendTeamOfferReward", {{"purchaseId", "made-up"}, {"offerId", "Gold"}}).code,
                      "permission-denied");
        } else {
            // The game did hear of a paid purchase, but the report signed with the other key left
            // no record, so the reward is denied.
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
    // Runs up to 200 frames and tells whether the task finished. It takes the task by reference
    // and works for any result type.
    auto wait = [&](auto& task) {
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) Step(1);
        return task.IsCompleted();
    };
    // Set before the child process starts, so that its store ends the process right after the
    // payment.
    ServiceSettings::Override("store", {{"killAfterPayment", true}});
    // The block runs in a child process, so only what it wrote to the data folder is left for the
    // code below. Code 137 is the usual one for a killed process (128 + 9). Codes 1 and 2 mean the
    // account or the team could not be made, and 3 that the purchase went by without the kill.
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
    // Takes the kill setting away again, or the stores below would end the test process itself.
    ServiceSettings::Override("store", engine::OrderedJson::object());

    auto ask = [](const std::string& purchaseId) {
        return ServicePort<BackendClient>::Get().CallAsync("sendTeamOfferReward",
                                                           {{"purchaseId", purchaseId}, {"offerId", "Gold"}});
    };
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        // New objects in both ports, built over the same files, play a new start of the game.
        ServicePort<BackendClient>::Bind(BackendClient::CreateFromSettings());
        auto local = std::make_shared<LocalStore>();
        ServicePort<IStore>::Bind(local);
        LocalStore& store = *local;
        std::vector<std::string> heard;
        std::optional<backend::FunctionResult> offer;
        // The runner carries out a held claim and reports through `done` whether it succeeded.
        // Storing the answer in `offer` lets the test see that the claim was not tried before the
        // sign-in.
        store.SetClaimRunner(
            [&](const std::string&, const std::string& id, const std::string&, std::function<void(bool)> done) {
                ask(id).ContinueWith([&, done](const engine::Task<backend::FunctionResult>& t) {
                    offer = t.Result();
                    done(offer->ok);
                });
                return true;
            });
        store.SetPurchaseHandler([&](const PurchaseResult& r) {
            heard.push_back(r.transactionId);
            // The claim is held before the purchase is confirmed. A confirmed transaction is not
            // delivered again, so a stop between the two in the other order would lose the offer.
            store.HoldUntilRecorded(r.transactionId, "teamOffer", "Gold");
            store.ConfirmPurchase(r.transactionId);
        });
        Start(store);
        Step(5);
        if (start == 1) {
            // Granted and recorded before: nothing delivered, nothing reported again.
            EXPECT_TRUE(heard.empty());
            EXPECT_TRUE(store.Unreported().empty());
            // The second start ends here: with nothing left to deliver or report, there is no
            // claim to wait for.
            break;
        }
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_FALSE(offer) << "asked before the back end could know the purchase";
        // The purchase was delivered without a signed-in player, but its report still waits.
        ASSERT_EQ(store.Unreported().size(), 1u);
        // Signs in to the account made by the killed process. This sets off the report, and once
        // that is recorded the store runs the held claim, which fills `offer`.
        auto signIn = ServicePort<BackendClient>::Get().SignInWithEmailAsync(email, password);
        ASSERT_TRUE(wait(signIn) && signIn.Result().ok) << signIn.Result().error;
        for (int i = 0; i < 200 && !offer; ++i) Step(1);
        ASSERT_TRUE(offer);
        EXPECT_TRUE(offer->ok) << offer->error;
        EXPECT_TRUE(store.Unreported().empty());
        // One record, paid out once.
        auto again = ask(heard[0]);
        ASSERT_TRUE(wait(again));
        // Asking again for the same purchase is refused, which shows that one record exists and
        // has been used.
        EXPECT_EQ(again.Result().code, "already-exists");
    }
    ServicePort<BackendClient>::Bind(nullptr);
    ServicePort<IStore>::Bind(nullptr);
}

// Between the client and the embedded back end: the store's reports ("store.record") get the failures of `codes`
// first, then reach the back end; it counts the reports and the most under way at once.
class GatedRecords : public backend::IBackendTransport {
  public:
    // Shares ownership of the real transport, to which calls are passed on.
    explicit GatedRecords(std::shared_ptr<backend::IBackendTransport> inner) : inner_(std::move(inner)) {}
    engine::Task<backend::Json> Send(const std::string& op, backend::Json request, std::string idToken) override {
        // Only purchase reports are held up; sign-in, profile and function calls go straight
        // through.
        if (op != "store.record") return inner_->Send(op, std::move(request), std::move(idToken));
        ++reports;
        // Counted on the way in and taken back in `finish`, so a second report sent before the
        // first is answered would raise the maximum to 2.
        maxUnderWay = std::max(maxUnderWay, ++underWay);
        engine::TaskCompletionSource<backend::Json> answer;
        // Both paths end here. The copy of `answer` completes the same task that `Send` returns,
        // and `this` must stay alive until the answer comes.
        auto finish = [this, answer](backend::Json j) mutable {
            --underWay;
            answer.TrySetResult(std::move(j));
        };
        if (!codes.empty()) {
            // Each code is used up by one report. Two codes therefore fail the first two reports,
            // and the third reaches the back end.
            backend::Json failure = {{"ok", false}, {"error", "gated"}, {"code", codes.front()}};
            codes.erase(codes.begin());
            // The failure comes 0.05 s later instead of at once, so there is a span in which an
            // overlapping report would show up.
            DelayedCalls::After(0.05, [finish, failure]() mutable { finish(failure); });
        } else {
            inner_->Send(op, std::move(request), std::move(idToken))
                .ContinueWith([finish](const engine::Task<backend::Json>& t) mutable { finish(t.Result()); });
        }
        return answer.task();
    }
    int Listen(backend::Json query, std::string idToken, std::function<void(const backend::Json&)> onAnswer) override {
        return inner_->Listen(std::move(query), std::move(idToken), std::move(onAnswer));
    }
    void StopListening(int id) override { inner_->StopListening(id); }
    void SetIdToken(const std::string& token) override { inner_->SetIdToken(token); }

    std::vector<std::string> codes;
    int reports = 0, underWay = 0, maxUnderWay = 0;

  private:
    std::shared_ptr<backend::IBackendTransport> inner_;
};

// Puts the gate between the client and the embedded back end and binds the client. The test keeps
// the returned pointer to read the counters. Call it before the store is started, so that no
// report goes round the gate.
std::shared_ptr<GatedRecords> BindGatedBackEnd(std::vector<std::string> codes) {
    auto gate = std::make_shared<GatedRecords>(backend::MakeEmbeddedTransport(backend::OpenEmbeddedCore()));
    gate->codes = std::move(codes);
    ServicePort<backend::BackendClient>::Bind(std::make_shared<backend::BackendClient>(gate));
    return gate;
}

// A report that fails while signed in goes again after 2 s, then 4 s, one at a time, until recorded; a final refusal
// waits for the next sign-in; a sign-out stops the retries.
TEST_F(StoreTest, AFailedReportIsRetriedWithABackoffWhileSignedIn) {
    // For "unreachable twice" the reports go out at 0 s, at 2 s and, after a doubled wait of 4 s,
    // at about 6 s. The checks sit on both sides of these times, which gives 1, 2, 2 and 3.
    struct Case {
        const char* name;
        std::vector<std::string> codes;
        bool signOut;
        std::vector<int> reports;  // at 1.8 s, 2.8 s, 5.8 s and 6.8 s after the first failure
        bool recorded;
    };
    const Case cases[] = {
        {"unreachable twice", {"unavailable", "deadline-exceeded"}, false, {1, 2, 2, 3}, true},
        {"refused", {"permission-denied"}, false, {1, 1, 1, 1}, false},
        {"signed out", {"unavailable", "unavailable"}, true, {1, 1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old store goes before its files do, so that it cannot write into the folder of the
        // next case.
        ServicePort<IStore>::Bind(nullptr);
        std::filesystem::remove_all(data / "backend");
        std::filesystem::remove(data / "store_purchases.json");
        auto gate = BindGatedBackEnd(c.codes);
        auto& backend = ServicePort<backend::BackendClient>::Get();
        auto signIn = backend.SignInAnonymouslyAsync();
        Step(2);
        ASSERT_TRUE(signIn.IsCompleted() && signIn.Result().ok);
        engine::LogCapture log;
        auto store = std::make_shared<LocalStore>();
        ServicePort<IStore>::Bind(store);
        Start(*store);
        // A report that fails does not spoil the purchase: the player still gets a success.
        ASSERT_TRUE(Buy(*store, "com.sandlow.pack1").success);
        ASSERT_EQ(gate->reports, 1);
        // The first report has already failed by now, so the sign-out must cancel a retry that is
        // waiting.
        if (c.signOut) backend.SignOut();
        for (size_t i = 0; i < c.reports.size(); ++i) {
            // The steps of 1.8, 1, 3 and 1 s add up to the check times 1.8, 2.8, 5.8 and 6.8 s.
            AdvanceSeconds(i == 0 ? 1.8f : i == 2 ? 3.0f : 1.0f);
            EXPECT_EQ(gate->reports, c.reports[i]) << "at check " << i;
        }
        // Two minutes would be long enough for further retries to show, had any been left running.
        AdvanceSeconds(120);
        EXPECT_EQ(gate->reports, c.reports.back()) << "reported again after the last check";
        EXPECT_EQ(gate->maxUnderWay, 1);
        EXPECT_EQ(store->Unreported().empty(), c.recorded);
        if (c.recorded) {
            // Success puts the delay back to its first value, so a later failure starts again from
            // the short wait.
            EXPECT_EQ(store->RetryDelaySeconds(), LocalStore::kFirstRetrySeconds);
        }
        if (std::string(c.name) == "refused") {
            EXPECT_EQ(log.Count("LocalStore: the back end refused to record the purchase of com.sandlow.pack1"), 1);
            // A new sign-in tries it again.
            auto again = backend.SignInAnonymouslyAsync();
            AdvanceSeconds(1);
            ASSERT_TRUE(again.IsCompleted() && again.Result().ok);
            // The single refusal was used up by the first report, so this one gets through the
            // gate and the purchase is recorded.
            EXPECT_EQ(gate->reports, 2);
            EXPECT_TRUE(store->Unreported().empty());
        }
        // The store is released first, while the back end it reports to is still bound.
        ServicePort<IStore>::Bind(nullptr);
        ServicePort<backend::BackendClient>::Bind(nullptr);
    }
}

// What waits for the back end's record survives kills: a team offer's claim held while the back end cannot record the
// purchase, killed before the record; the next start records it and is killed while the claim runs; the one after
// runs it again to its end (the back end posted it once), and later starts run nothing.
TEST_F(StoreTest, AHeldClaimSurvivesKillsAndRunsOnceAfterTheRecord) {
    using backend::BackendClient;
    const std::string email = "holder@example.com", password = "a long pass phrase";
    auto wait = [&](auto& task) {
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) Step(1);
        return task.IsCompleted();
    };
    auto ask = [](const std::string& purchaseId) {
        return ServicePort<BackendClient>::Get().CallAsync("sendTeamOfferReward",
                                                           {{"purchaseId", purchaseId}, {"offerId", "Gold"}});
    };
    // Twenty failures are far more than can be used up in 3 s with waits of 2 s and 4 s, so the
    // purchase stays unreported. Exit code 3 means the claim ran without a record, 4 that the
    // claim or the report was not being held, and 137 that the process reached its planned end.
    EXPECT_EXIT(
        {
            BindGatedBackEnd(std::vector<std::string>(20, "unavailable"));
            auto& backend = ServicePort<BackendClient>::Get();
            auto made = backend.CreateUserWithEmailAsync(email, password);
            if (!wait(made) || !made.Result().ok) std::_Exit(1);
            auto profile = backend.SetAsync("User/" + backend.CurrentUser()->uid, {{"displayName", "Ann"}}, true);
            auto team = backend.CallAsync("createGuild", {{"name", "Holes"}});
            if (!wait(profile) || !wait(team) || !team.Result().ok) std::_Exit(2);
            auto store = std::make_shared<LocalStore>();
            ServicePort<IStore>::Bind(store);
            store->SetClaimRunner([](const std::string&, const std::string&, const std::string&,
                                     std::function<void(bool)>) -> bool { std::_Exit(3); });
            store->SetPurchaseHandler([&](const PurchaseResult& r) {
                store->HoldUntilRecorded(r.transactionId, "teamOffer", "Gold");
                // Holding the same kind for the same transaction again must not add a second
                // claim; the later start counts a single run.
                store->HoldUntilRecorded(r.transactionId, "teamOffer", "Gold");
                // Once confirmed, the transaction is not delivered again. From here on, only the
                // held claim remembers the offer.
                store->ConfirmPurchase(r.transactionId);
            });
            Start(*store);
            store->Purchase("com.sandlow.pack1", [](const PurchaseResult&) {});
            AdvanceSeconds(3);
            if (store->Held().size() != 1 || store->Unreported().size() != 1) std::_Exit(4);
            std::_Exit(137);
        },
        testing::ExitedWithCode(137), "");
    // The next start: recorded after the sign-in, killed with the claim under way (not yet at the back end).
    EXPECT_EXIT(
        {
            ServicePort<BackendClient>::Bind(BackendClient::CreateFromSettings());
            auto store = std::make_shared<LocalStore>();
            ServicePort<IStore>::Bind(store);
            store->SetClaimRunner([&](const std::string& kind, const std::string& id, const std::string& args,
                                      std::function<void(bool)>) {
                // Code 5 reports a claim that came back with a changed kind or argument, or one
                // that ran while its purchase was still unreported.
                if (kind != "teamOffer" || args != "Gold" || !store->Unreported().empty()) std::_Exit(5);
                // The request takes effect before the exit, as the "already-exists" of the next
                // start shows. `done` is never called, so the store has to keep the claim.
                ask(id);
                std::_Exit(137);
                // Never reached; it gives the lambda its bool return type.
                return true;
            });
            Start(*store);
            auto signIn = ServicePort<BackendClient>::Get().SignInWithEmailAsync(email, password);
            if (!wait(signIn) || !signIn.Result().ok) std::_Exit(6);
            AdvanceSeconds(2);
            std::_Exit(7);
        },
        testing::ExitedWithCode(137), "");
    // Kept outside the loop, as the second start runs no claim and the last request below still
    // needs the id.
    std::string purchase;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ServicePort<BackendClient>::Bind(BackendClient::CreateFromSettings());
        auto store = std::make_shared<LocalStore>();
        ServicePort<IStore>::Bind(store);
        int runs = 0;
        std::optional<backend::FunctionResult> offer;
        store->SetClaimRunner(
            [&](const std::string&, const std::string& id, const std::string&, std::function<void(bool)> done) {
                ++runs;
                purchase = id;
                ask(id).ContinueWith([&, done](const engine::Task<backend::FunctionResult>& t) {
                    offer = t.Result();
                    // "already-exists" counts as done as well. If it were reported as a failure, a
                    // claim whose first run was cut off after reaching the back end would stay
                    // held and be tried again.
                    done(offer->ok || offer->code == "already-exists");
                });
                return true;
            });
        Start(*store);
        // No purchase handler is set here: the transaction was confirmed two processes ago, and
        // only the held claim is left to act on.
        EXPECT_EQ(runs, 0) << "ran before the sign-in";
        auto signIn = ServicePort<BackendClient>::Get().SignInWithEmailAsync(email, password);
        ASSERT_TRUE(wait(signIn) && signIn.Result().ok);
        AdvanceSeconds(2);
        // The first start runs the claim once and drops it; the second finds nothing to run.
        EXPECT_EQ(runs, start == 0 ? 1 : 0);
        if (start == 0) {
            // The killed run had reached the back end: run again, it posts nothing twice.
            ASSERT_TRUE(offer);
            EXPECT_EQ(offer->code, "already-exists") << offer->error;
        }
        EXPECT_TRUE(store->Held().empty());
        EXPECT_TRUE(store->Unreported().empty());
    }
    auto again = ask(purchase);
    ASSERT_TRUE(wait(again));
    // After both kills and the repeated run, the purchase still counts as paid out exactly once.
    EXPECT_EQ(again.Result().code, "already-exists");
    ServicePort<BackendClient>::Bind(nullptr);
    ServicePort<IStore>::Bind(nullptr);
}

}  // namespace
}  // namespace services
