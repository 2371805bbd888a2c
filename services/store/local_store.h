#pragma once
// The local store stand-in.
//
// Contract:
// - Settings (services.json "store"): "init" = "success" | "failure", "initDelaySeconds" (0.2), "purchase" =
//   "success" | "failure" | "cancel" | "pending" | "duplicate", "failureReason" (a reason name, default
//   "PaymentDeclined"; "cancel" answers "UserCancelled"), "purchaseDelaySeconds" (0.5), "pendingSeconds" (2: how
//   long a "pending" payment waits before it succeeds), "killAfterPayment" (false), "currency" ("USD"),
//   "products": a list of {"storeId", "price", "priceText", "title"}, "keyFile" (the receipt check's own private key
//   file, one line, the key's hex: it signs the purchase reports to the back end, which holds only the public key;
//   empty: the embedded back end's own key). The game's settings hold no key the back end trusts.
// - A paid transaction is reported to the back end ("store.record", for the signed-in player) before the game hears
//   of it, so the back end knows the purchase when the game names it (a team offer); with no one signed in, no key
//   or no back end, or when the report fails (logged), the game still hears of it, and the transaction stays in the
//   record's "unreported" ({transactionId: storeId}, written with the payment) until the back end has it: it is
//   reported again after initialisation and after every sign-in (the back end keys it by the transaction id, so
//   it counts once), one report at a time per transaction. A report that fails while signed in (unreachable, busy)
//   is tried again after 2 s, doubling to 5 minutes, back to 2 s after a recorded one or a new sign-in; the retries
//   stop at sign-out. A final refusal (a bad signature, a bad request) is an error line and waits for the next
//   sign-in.
// - Held claims (`HoldUntilRecorded`) live in the record's "held" ({transactionId: {kind: {"args", "failures"}}}),
//   written before the call returns, so in the grant's commit; they run once the back end has the record and a
//   player is signed in (after initialisation, after every sign-in, right after the record), one run at a time per
//   claim, and leave the record when their runner says finished. A claim that did not finish in 3 runs is dropped
//   with a warning (the back end keys what it unlocks by the transaction, so a run again gives nothing twice).
// - "duplicate" answers a success and delivers the same transaction to the purchase handler once more
//   `purchaseDelaySeconds` later (a replayed answer). "killAfterPayment" ends the process right after a payment is
//   recorded, before anyone hears of it (a kill between payment and grant; the next start delivers it).
// - Decided: a product the game defines but the settings do not list costs its definition's reference price (the
//   game's catalogue price), else "defaultPrice" (0.99), in the currency,
//   its price text "$" + the price with two decimals for USD, else the price and the currency code; its title is
//   its store id. A listed product missing from the game's definitions is not offered.
// - "store_purchases.json" in the data folder keeps the owned non-consumables ("owned"; buying one again fails with
//   `DuplicateTransaction`; `RestorePurchases` answers them) and the unfinished transactions ("unfinished": paid,
//   not yet confirmed), written before the payment is reported. A record that cannot be read (damaged, a folder or
//   a pipe in its place, past 4 MiB) is never written over: it is moved aside to "store_purchases.json.corrupt" with
//   an error line, and the owned products and paid transactions still legible in it start the new record, so a paid
//   transaction is delivered once at the next start.
// - `Purchases()` lists every completed purchase of the run.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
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
    double pendingSeconds = 2;
    bool killAfterPayment = false;
    std::string currency = "USD";
    double defaultPrice = 0.99;
    std::vector<StoreProductSetting> products;
    std::string keyFile = {};
    static const engine::RecordFields<StoreSettings>& Fields();
};

// The owned products and unfinished transactions still legible in a damaged purchase record (cut, scrambled or
// nested anywhere): every whole entry of the record's own shapes, each once.
void SalvagePurchaseRecord(std::string_view text, std::vector<std::string>& owned,
                           std::vector<PurchaseResult>& unfinished);

class LocalStore : public IStore {
  public:
    LocalStore();
    explicit LocalStore(StoreSettings settings) : settings_(std::move(settings)) {}
    ~LocalStore() override;
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    void Initialize(const std::vector<ProductDefinition>& products,
                    std::function<void(bool, const std::string&)> done) override;
    bool IsInitialized() const override { return initialized_; }
    const StoreProduct* GetProduct(const std::string& storeId) const override;
    std::vector<StoreProduct> Products() const override { return products_; }
    void Purchase(const std::string& storeId, std::function<void(const PurchaseResult&)> done) override;
    void RestorePurchases(std::function<void(bool, const std::vector<std::string>&)> done) override;
    void SetPurchaseHandler(std::function<void(const PurchaseResult&)> handler) override {
        handler_ = std::move(handler);
    }
    void ConfirmPurchase(const std::string& transactionId) override;
    void SetClaimRunner(ClaimRunner runner) override { runner_ = std::move(runner); }
    void HoldUntilRecorded(const std::string& transactionId, const std::string& kind, const std::string& args) override;
    void RunHeldClaims() override;

    StoreSettings& settings() { return settings_; }
    const std::vector<PurchaseResult>& Purchases() const { return completed_; }
    // Paid transactions not yet confirmed, as kept in the file.
    std::vector<PurchaseResult> Unfinished() const { return ReadFile().unfinished; }
    // Paid transactions the back end has not recorded yet, as kept in the file.
    std::vector<PurchaseResult> Unreported() const { return ReadFile().unreported; }
    struct HeldClaim {
        std::string args;
        int failures = 0;
    };
    using HeldClaims = std::map<std::string, std::map<std::string, HeldClaim>>;  // transaction -> kind -> claim
    // The held claims, as kept in the file.
    HeldClaims Held() const { return ReadFile().held; }
    // The delay before the next retry of a failed report.
    double RetryDelaySeconds() const { return retryDelay_; }

    static constexpr double kFirstRetrySeconds = 2;
    static constexpr double kLastRetrySeconds = 300;
    static constexpr int kMaxClaimFailures = 3;

  private:
    struct FileState {
        std::vector<std::string> owned;
        std::vector<PurchaseResult> unfinished;
        std::vector<PurchaseResult> unreported;
        HeldClaims held;
    };
    FileState ReadFile() const;
    void WriteFile(const FileState& state) const;
    // Records a paid transaction (unfinished, owned when non-consumable) and answers it.
    PurchaseResult Pay(const std::string& storeId, bool nonConsumable);
    void Deliver(const PurchaseResult& r) const;
    // Reports a paid transaction to the back end, then runs `then` (also when it cannot be reported).
    void Report(const PurchaseResult& r, std::function<void()> then);
    // Reports every unreported transaction of the file (each once at a time).
    void ReportUnreported();
    void Recorded(const std::string& transactionId);
    // A failed report while `uid` is signed in: one retry of every unreported transaction, after the backoff.
    void ScheduleRetry(const std::string& uid);
    void OnSignedIn();
    bool SignedIn() const;
    void RunHeld(const std::string& transactionId);
    void ClaimDone(const std::string& transactionId, const std::string& kind, bool finished);

    StoreSettings settings_;
    std::vector<StoreProduct> products_;
    std::vector<PurchaseResult> completed_;
    std::function<void(const PurchaseResult&)> handler_;
    bool initialized_ = false;
    bool pending_ = false;
    std::set<std::string> reporting_;
    std::set<std::string> refused_;  // refused as final since the last sign-in
    double retryDelay_ = kFirstRetrySeconds;
    int retryCall_ = 0;
    ClaimRunner runner_;
    std::set<std::string> running_;  // "<transaction>|<kind>" of the claims running now
    std::optional<engine::EventToken> signedIn_;
    Lifetime lifetime_;
};

// The held claims still legible in a damaged purchase record: each whole claim, its transaction and kind.
LocalStore::HeldClaims SalvageHeldClaims(std::string_view text);

}  // namespace services
