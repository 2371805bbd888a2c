#pragma once
// The one way to give the player anything: a grant names what it pays for (a claim key, or a purchase's transaction
// id) and that key is written in the same preference-store commit as the reward, so a kill at any instant leaves
// either both or neither; a key already present grants nothing.
//
// Claim keys live in the preference store as "ledger/" + key, holding the granted amounts as JSON text (an audit trail
// and what a trailing feature record catches up from). A feature's own record (a per-event store, a cloud copy) may lag
// behind: it reads `Has` for its keys at start-up and marks what the ledger already paid.
#include <functional>
#include <string>
#include <string_view>

#include "game/core/config/animate_resource.h"

namespace game {

class RewardLedger {
  public:
    // "<feature>/<season>/<point>": a claim of a live feature.
    static std::string ClaimKey(std::string_view feature, std::string_view season, std::string_view point);
    // "purchase/<transaction id>": a store purchase.
    static std::string PurchaseKey(std::string_view transactionId);

    // True when `key` was granted (an empty key never is).
    static bool Has(const std::string& key);
    // The amounts stored with `key` ("" when absent).
    static std::string Entry(const std::string& key);

    // Grants `reward` under `key`: the reward, whatever `alsoWrite` writes to the preference store (the feature's
    // own record: a chain position, a premium flag, a purchase time) and the key, then one commit. False, with
    // nothing granted or written, when the key is empty or already present.
    static bool Grant(const std::string& key, const AnimateResource& reward,
                      const std::function<void()>& alsoWrite = {});
    // The same for grants whose writes are not an `AnimateResource` (a live event's host granting its lines).
    static bool GrantWith(const std::string& key, const std::function<void()>& writes, const std::string& entry = "{}");

    // Writes `key` as paid into the store's cache, to ride in the commit of a grant running now (a collection that
    // pays several claims at once notes each claim's own key).
    static void Note(const std::string& key, const std::string& entry = "{}");

    // The store key under which `key` is kept. Purchases keep the shop's transaction record ("IAPGranted_<id>"), so
    // a transaction granted before is known to both.
    static std::string StoreKey(const std::string& key);
};

}  // namespace game
