#pragma once
// The premium pass's one purchase path: the store's pack "MissionPass" through `TamselLibs::IAPManager`.
//
// Contract:
// - The grant (run by the store manager once per paid transaction, after its record) only notes the transaction as a
//   pending activation in the preference store, saved with that record; so a kill after the payment activates at the
//   next start, and a replayed or restored answer finds its record and activates nothing.
// - A pending activation is applied as soon as a season's progress exists: the premium right is recorded for that
//   season, the pass turns premium, its cells unlock, "OnBoughtPass" is raised, then the pending note is dropped.
#include <functional>
#include <string>

#include "game/shop/iap_manager.h"

namespace MissionPass {

namespace MissionPassPurchase {
inline constexpr const char* kProductKey = "MissionPass";
inline constexpr const char* kPendingKey = "MissionPassPendingActivation";
// Registers the pack's grant (start-up, before the store reports unfinished payments).
void RegisterGrant();
// Asks the store; `onOutcome` hears how it ended.
void Buy(std::function<void(TamselLibs::PurchaseOutcome)> onOutcome);
// Applies a pending activation when a progress exists; true when it did.
bool ApplyPendingActivation();
// Counts activations of this run (screens refresh when it moves).
int ActivationCount();
}  // namespace MissionPassPurchase

}  // namespace MissionPass
