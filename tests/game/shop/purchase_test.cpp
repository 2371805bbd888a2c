// The purchase path against the store stand-in: grants only from paid transactions, once per transaction id.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "engine/io/prefs.h"
#include "engine/template/ads_facade.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/shop/iap_catalog.h"
#include "game/shop/iap_manager.h"
#include "game/shop/shop_content_controller.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"
#include "services/store/local_store.h"
#include "store_answers.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

using test::Paid;

using TamselLibs::IAPManager;
using TamselLibs::PurchaseOutcome;

class PurchaseTest : public engine::TestEngine {
  protected:
    // A fresh store stand-in (a new run's) over the same data folder, started as the game starts it.
    services::LocalStore& StartStore(const std::string& purchase = "success") {
        services::StoreSettings s;
        s.purchase = purchase;
        auto store = std::make_shared<services::LocalStore>(s);
        services::ServicePort<services::IStore>::Bind(store);
        // Grants are registered before the manager starts, because the start can already deliver a
        // paid transaction left over from an earlier run, and that needs its grant in place.
        ShopContentController::RegisterGrants();
        IAPManager::Install();
        // The store answers its initialization after a delay; without this step a test would buy
        // from a store that is not ready.
        AdvanceSeconds(0.3f);
        // The local pointer ends here, so the reference depends on the port's share of the store.
        // After ResetStatics or another StartStore, use the newly returned reference.
        return *store;
    }
    // A new run: the grant registry and the store manager start again; the saved data stay.
    void Restart() {
        // Writes out pending values first, so the next run starts from what was really saved.
        engine::Prefs::Save();
        ResetStatics();
    }
    void ResetStatics() {
        // What a restart forgets: the manager's state and the bound store (the prefs cache stays, as saved).
        services::ServicePort<services::IStore>::Bind(nullptr);
    }
    // Returns the last answer heard within the given time, or nothing if none came. A later answer
    // overwrites an earlier one, so a test that needs the whole sequence passes its own callback
    // to BuyProduct.
    std::optional<PurchaseOutcome> Buy(const std::string& key, float seconds = 0.6f) {
        std::optional<PurchaseOutcome> got;
        IAPManager::BuyProduct(key, [&](PurchaseOutcome o) { got = o; });
        AdvanceSeconds(seconds);
        return got;
    }
    // One entry for each matching event, in order: its transaction id, else its product, else an
    // empty text. The size therefore counts the events.
    std::vector<std::string> TraceOf(const std::string& event) {
        std::vector<std::string> out;
        for (auto& [name, fields] : trace)
            if (name == event) out.push_back(fields.value("transactionId", fields.value("product", "")));
        return out;
    }
    void SetUp() override {
        // The base goes first, so the engine is up before the trace is subscribed; events sent
        // during its start are not recorded.
        engine::TestEngine::SetUp();
        engine::GameTrace::emitted().Subscribe(
            [this](const std::string& e, const nlohmann::json& f) { trace.emplace_back(e, f); });
    }
    testing_support::TempDataFolder data;
    std::vector<std::pair<std::string, nlohmann::json>> trace;
};

TEST_F(PurchaseTest, SuccessGrantsOnceUnderItsTransactionAndConfirmsIt) {
    auto& store = StartStore();
    const int coins = GameData::GetCoin();
    EXPECT_EQ(Buy("Pack 1"), PurchaseOutcome::Granted);
    EXPECT_EQ(GameData::GetCoin(), coins + 1000);
    ASSERT_EQ(store.Purchases().size(), 1u);
    const std::string tx = store.Purchases()[0].transactionId;
    EXPECT_TRUE(IAPManager::IsGranted(tx));
    // The record is keyed by transaction id and holds the catalogue key. Saving it apart from the
    // coins could, if the run died in between, lose the coins or pay them twice.
    EXPECT_EQ(engine::Prefs::GetString("IAPGranted_" + tx), "Pack 1");
    EXPECT_EQ(engine::Prefs::PendingCount(), 0u);  // record and coins saved together
    EXPECT_TRUE(store.Unfinished().empty());
    EXPECT_EQ(TraceOf("purchase_granted"), std::vector<std::string>{tx});
}

TEST_F(PurchaseTest, FailureCancelAndPendingGrantNothingAtOnce) {
    struct Case {
        const char* purchase;
        PurchaseOutcome outcome;
        const char* text;
    } cases[] = {{"failure", PurchaseOutcome::Failed, "Purchase failed"},
                 {"cancel", PurchaseOutcome::Cancelled, "Purchase cancelled"},
                 {"pending", PurchaseOutcome::Pending, "Purchase pending"}};
    for (const Case& c : cases) {
        ResetStatics();
        auto& store = StartStore(c.purchase);
        // Far longer than the 0.6 s that Buy waits, so the approval cannot arrive and turn the
        // pending case into a grant.
        store.settings().pendingSeconds = 100;
        // Read anew for each case, so one case cannot hide a change made by another.
        const int coins = GameData::GetCoin();
        auto outcome = Buy("Pack 2");
        EXPECT_EQ(outcome, c.outcome) << c.purchase;
        EXPECT_STREQ(IAPManager::OutcomeText(c.outcome), c.text);
        EXPECT_EQ(GameData::GetCoin(), coins) << c.purchase;
    }
}

TEST_F(PurchaseTest, PendingPaymentIsGrantedWhenApproved) {
    auto& store = StartStore("pending");
    store.settings().pendingSeconds = 2;
    const int coins = GameData::GetCoin();
    // A list and not a single value, because the same callback is called twice: once for pending,
    // once for the grant.
    std::vector<PurchaseOutcome> heard;
    IAPManager::BuyProduct("Pack 1", [&](PurchaseOutcome o) { heard.push_back(o); });
    AdvanceSeconds(0.6f);
    EXPECT_EQ(heard, std::vector<PurchaseOutcome>{PurchaseOutcome::Pending});
    EXPECT_EQ(GameData::GetCoin(), coins);
    AdvanceSeconds(2.0f);
    EXPECT_EQ(heard, (std::vector<PurchaseOutcome>{PurchaseOutcome::Pending, PurchaseOutcome::Granted}));
    EXPECT_EQ(GameData::GetCoin(), coins + 1000);
}

TEST_F(PurchaseTest, ReplayedTransactionGrantsNothingAgain) {
    auto& store = StartStore("duplicate");
    const int coins = GameData::GetCoin();
    // The longer wait leaves time for the store to send the same transaction again. The replay
    // shows up as one purchase_duplicate event and adds no coins.
    EXPECT_EQ(Buy("Pack 1", 1.2f), PurchaseOutcome::Granted);
    EXPECT_EQ(GameData::GetCoin(), coins + 1000);
    EXPECT_EQ(TraceOf("purchase_duplicate").size(), 1u);
    // Handed in once more by hand (a restore): still nothing.
    IAPManager::OnPurchasePaid(store.Purchases()[0]);
    EXPECT_EQ(GameData::GetCoin(), coins + 1000);
}

TEST_F(PurchaseTest, PaidButNeverGrantedIsGrantedOnceAtTheNextStart) {
    {
        // The run that dies after payment: the store recorded the transaction, nobody heard of it.
        services::StoreSettings s;
        // This store is never bound to the port and gets null callbacks, so the manager cannot
        // hear of the payment. Its record stays in the data folder when the object ends.
        services::LocalStore dying(s);
        dying.Initialize({{"com.sandlow.game.pack3"}}, nullptr);
        AdvanceSeconds(0.3f);
        dying.Purchase("com.sandlow.game.pack3", nullptr);
        AdvanceSeconds(0.6f);
        ASSERT_EQ(dying.Unfinished().size(), 1u);
    }
    // Read before the start, since the grant happens inside StartStore, while the manager takes in
    // the unfinished transaction. The start after Restart finds it confirmed and adds nothing.
    const int coins = GameData::GetCoin();
    auto& store = StartStore();
    EXPECT_EQ(GameData::GetCoin(), coins + 10000);
    EXPECT_TRUE(store.Unfinished().empty());
    Restart();
    StartStore();
    EXPECT_EQ(GameData::GetCoin(), coins + 10000);
}

TEST_F(PurchaseTest, GrantSavedButNotConfirmedIsNotGrantedAgain) {
    auto& store = StartStore();
    const int coins = GameData::GetCoin();
    // The store delivers a transaction whose grant is on record (the run died before confirming it).
    services::PurchaseResult paid = Paid("com.sandlow.game.pack1", "tx-1");
    // Only the record is planted, without the coins, so a wrong second grant would show as 1000
    // more.
    engine::Prefs::SetString("IAPGranted_tx-1", "Pack 1");
    IAPManager::OnPurchasePaid(paid);
    EXPECT_EQ(GameData::GetCoin(), coins);
    (void)store;
}

TEST_F(PurchaseTest, TheGrantFollowsThePaidProductOnly) {
    StartStore();
    const int coins = GameData::GetCoin();
    // Unknown product and product without a grant: nothing, left unfinished.
    IAPManager::OnPurchasePaid(Paid("com.other.game.pack1", "tx-a"));
    // This product does have a grant; what it lacks is a transaction id, and its last argument is
    // false. That is enough to grant nothing.
    IAPManager::OnPurchasePaid(Paid("com.sandlow.game.pack1", "", false));
    EXPECT_EQ(GameData::GetCoin(), coins);
    // A refused transaction must leave no record, or a later run that knows the product would take
    // it for granted.
    EXPECT_FALSE(IAPManager::IsGranted("tx-a"));
    // A paid "Pack 2" grants Pack 2's coins whatever was asked.
    IAPManager::OnPurchasePaid(Paid("com.sandlow.game.pack2", "tx-b"));
    EXPECT_EQ(GameData::GetCoin(), coins + 5000);
    // A key the catalogue lacks is still answered, with Failed, so the caller is not left waiting.
    EXPECT_EQ(Buy("No Such Pack"), PurchaseOutcome::Failed);
}

TEST_F(PurchaseTest, LivesOfTheBigBundlesAreHeldBackUntilTheFlyIn) {
    StartStore();
    const int coins = GameData::GetCoin();
    const int growth = GameData::GetGrowth();
    EXPECT_EQ(Buy("Deluxe"), PurchaseOutcome::Granted);
    EXPECT_EQ(GameData::GetCoin(), coins + 25000);
    EXPECT_EQ(GameData::GetGrowth(), growth + 6);
    // Coins and boosters arrive with the grant, but the unlimited lives wait until the held-back
    // time is applied on the next line.
    EXPECT_FALSE(Heart::isUnlimitHeartTime());
    Heart::ApplyUnlimitedHeartTimeChanges();
    EXPECT_TRUE(Heart::isUnlimitHeartTime());
    EXPECT_TRUE(GameData::BoughtAnyBundle());
}

TEST_F(PurchaseTest, EveryNoAdsGrantSwitchesForcedAdsOffForGood) {
    for (const char* key : {"RemoveAds", "Double Pack", "Double Pack 2"}) {
        ResetStatics();
        // Removes what the previous key saved, and the next line turns forced ads on again, so
        // each key has to prove its own effect.
        engine::Prefs::DeleteKey("RemoveAds");
        engine::AdsFacade::SetForcedAdsEnabled(true);
        StartStore();
        EXPECT_EQ(Buy(key), PurchaseOutcome::Granted) << key;
        EXPECT_FALSE(engine::AdsFacade::IsForcedAdsEnabled()) << key;
        EXPECT_TRUE(GameData::IsRemoveAds()) << key;
        engine::AdsFacade::SetForcedAdsEnabled(true);  // a new run starts with forced ads...
        ShopContentController::ApplyNoAdsAtStart();    // ...and the saved purchase switches them off
        EXPECT_FALSE(engine::AdsFacade::IsForcedAdsEnabled()) << key;
    }
}

TEST_F(PurchaseTest, PriceTexts) {
    engine::GameObject* go = engine::GameObject::Create("Price");
    auto* text = go->AddComponent<engine::Text>();
    std::optional<double> price;
    auto set = [&](const std::string& key) {
        // Cleared before each call, so a price from an earlier key cannot pass for this one.
        price.reset();
        IAPManager::SetPrice(text, key, "Only ", [&](double p) { price = p; });
        return text->text();
    };
    // Before the store answers: the catalogue's default; a key the catalogue lacks (case counts): "NaN".
    EXPECT_EQ(set("Pack 1"), "Only $1.99");
    // The text is replaced without the "Only " prefix, and the callback is not called, as the
    // check below shows.
    EXPECT_EQ(set("pack 1"), "NaN");
    EXPECT_FALSE(price);
    // The override has to come before CreateLocal, so that the new store is created with this
    // price.
    services::ServiceSettings::Override(
        "store", {{"products", {{{"storeId", "com.sandlow.game.pack1"}, {"price", 2.49}, {"priceText", "2,49 €"}}}}});
    services::ServicePort<services::IStore>::Bind(services::IStore::CreateLocal());
    IAPManager::Install();
    AdvanceSeconds(0.3f);
    EXPECT_EQ(set("Pack 1"), "Only 2,49 €");
    // The number is the store's own price field. The shown text has a decimal comma and is not
    // what it is read from.
    EXPECT_DOUBLE_EQ(price.value_or(0), 2.49);
    std::string id;
    // Unlike SetPrice, this gives the catalogue's default even when the store has answered with
    // 2,49 €.
    EXPECT_EQ(IAPManager::GetPriceStrByKey("Pack 1", id), "$1.99");
    EXPECT_EQ(id, "com.sandlow.game.pack1");
    EXPECT_FALSE(IAPManager::GetPriceStrByKey("Nope", id));
    // The id still held pack1 from the call before, so an empty one proves that a failed lookup
    // clears it.
    EXPECT_TRUE(id.empty());
}

// Takes the first number in the text: leading signs and letters are skipped, and a second dot ends
// it, so "1.2.3" gives 1.2. Text without a number gives 0, the same as "$0".
TEST(IAPCatalogTest, PriceValueOfAPriceText) {
    const std::pair<const char*, double> cases[] = {{"$4.99", 4.99}, {"4.99", 4.99}, {"US$ 12.5", 12.5}, {"1.2.3", 1.2},
                                                    {"NaN", 0},      {"", 0},        {"$0", 0}};
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(TamselLibs::IAPCatalog::PriceValue(text), value) << text;
}

}  // namespace
}  // namespace game
