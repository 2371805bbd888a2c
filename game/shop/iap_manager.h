#pragma once
// `TamselLibs::IAPManager`: the game's store manager. It writes price texts from the store's catalogue and runs the
// one purchase path of the game.
//
// Purchases (the only way a pack is granted):
// - A buy button only asks: `BuyProduct(key, onOutcome)`. The pack is granted when the store reports a paid
//   transaction, and only the grant registered for the product that transaction names (`RegisterGrant`); what the
//   button asked for does not matter.
// - Each paid transaction is granted at most once: the grant is recorded under the store's transaction id
//   ("IAPGranted_" + id) in the preference store, then the grant changes the resources, then one `Prefs::Save`
//   writes both together. Only after a successful save is the transaction confirmed to the store. So a transaction
//   the store delivers again (a replayed answer, an unfinished one delivered at the next start after a kill, a
//   restore) finds its record and grants nothing; one paid but never granted is granted at the next start.
// - A paid product without a registered grant, or unknown to the catalogue, is logged and left unfinished (a later
//   version may grant it).
// - `onOutcome` hears how the request ended: `Granted` (after the grant was saved), `AlreadyGranted`, `Pending`
//   (the store waits for approval; `Granted` may follow), `Cancelled` or `Failed` (nothing granted).
//
// Prices (`SetPrice`): the store's localized price text when the catalogue has the key with a store id, the store
// is initialised and knows that product; else the catalogue's default price; "NaN" for a key not in the catalogue.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "services/store/store.h"

namespace engine {
class Text;
}

namespace TamselLibs {

enum class PurchaseOutcome { Granted, AlreadyGranted, Pending, Cancelled, Failed };

class IAPManager {
  public:
    // Text shown for an outcome ("Purchase complete", "Purchase cancelled", ...).
    static const char* OutcomeText(PurchaseOutcome outcome);

    // ---- set-up ----
    // Binds the purchase handler and starts the store with the catalogue's products (once per store); paid
    // transactions left unfinished by an earlier run are granted when the store is ready.
    static void Install();
    static bool IsInitialized();

    // ---- prices ----
    // Writes `additionText` + the price of `key` into `text`; `callback` (may be empty) receives the store's price.
    static void SetPrice(engine::Text* text, const std::string& key, const std::string& additionText,
                         const std::function<void(double)>& callback);
    // The catalogue's default price of `key` and its store id in `productId`; none for a key not in the catalogue.
    static std::optional<std::string> GetPriceStrByKey(const std::string& key, std::string& productId);
    // Collects every price text of the scene, inactive ones included.
    static void UpdateListPriceText();
    // Logs "UpdateLocalizePrice" and refreshes every collected price text.
    static void UpdateLocalizePrice();

    // ---- purchases ----
    // The grant of a catalogue key: changes the player's data only (no screen); run once per paid transaction.
    static void RegisterGrant(const std::string& key, std::function<void()> grant);
    // Asks the store for the product of `key`.
    static void BuyProduct(const std::string& key, std::function<void(PurchaseOutcome)> onOutcome);
    // True once the transaction's grant is recorded.
    static bool IsGranted(const std::string& transactionId);
    // The transaction whose grant is running (empty outside a grant): a grant that keeps its own record names it.
    static const std::string& GrantingTransaction();
    // What the back end unlocks for a purchase once it holds the store's record of `transactionId` (a purchase paid
    // before the player was signed in waits for the sign-in): the runner registered for `kind` runs with `args`. The
    // store keeps the claim in its record until the runner finishes, so a kill before the record or during the run
    // runs it at a later start; a second call for the same transaction and kind adds nothing.
    static void WhenRecorded(const std::string& transactionId, const std::string& kind, const std::string& args);
    // The kinds of claim: a team offer's message in the team chat (args: the offer's name) and the pass's golden
    // name (args: its end, unix seconds).
    static constexpr const char* kTeamOfferClaim = "teamOffer";
    static constexpr const char* kGoldenNameClaim = "goldenName";
    // The runner of a kind of claim; `done(finished)` ends each run (false: run again at the next sign-in).
    using ClaimRun = std::function<void(const std::string& transactionId, const std::string& args,
                                        std::function<void(bool finished)> done)>;
    static void RegisterRecordedClaim(const std::string& kind, ClaimRun run);
    // The store's handler of paid transactions (public for tests of the store's answers).
    static void OnPurchasePaid(const services::PurchaseResult& result);
    // Raised with the catalogue key after each grant is saved.
    static engine::Event<const std::string&>& OnPackGranted();
};

}  // namespace TamselLibs
