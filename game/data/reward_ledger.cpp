/*
 * Pays rewards at most once per key by keeping each paid key in the preference store. Grant packs
 * the reward and the caller's extra writes into one function and hands it to GrantWith, which
 * checks the key, runs the writes, records the key and saves. Reading, noting and granting all go
 * through StoreKey, so they agree on where a key lives.
 */
#include "game/data/reward_ledger.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "game/data/game_data.h"
#include "game/data/reward_fields.h"

namespace game {

std::string RewardLedger::ClaimKey(std::string_view feature, std::string_view season, std::string_view point) {
    std::string key;
    key.reserve(feature.size() + season.size() + point.size() + 2);
    key.append(feature).append("/").append(season).append("/").append(point);
    return key;
}

std::string RewardLedger::PurchaseKey(std::string_view transactionId) {
    return "purchase/" + std::string(transactionId);
}

std::string RewardLedger::StoreKey(const std::string& key) {
    static constexpr std::string_view kPurchase = "purchase/";
    // "purchase/42" is kept as "IAPGranted_42", while "pass/3/7" is kept as "ledger/pass/3/7".
    if (key.starts_with(kPurchase)) return "IAPGranted_" + key.substr(kPurchase.size());
    return "ledger/" + key;
}

bool RewardLedger::Has(const std::string& key) { return !key.empty() && engine::Prefs::HasKey(StoreKey(key)); }

std::string RewardLedger::Entry(const std::string& key) {
    return key.empty() ? "" : engine::Prefs::GetString(StoreKey(key), "");
}

void RewardLedger::Note(const std::string& key, const std::string& entry) {
    if (!key.empty()) engine::Prefs::SetString(StoreKey(key), entry);
}

bool RewardLedger::GrantWith(const std::string& key, const std::function<void()>& writes, const std::string& entry) {
    if (key.empty()) {
        engine::Log::Error("RewardLedger: a grant without a key is refused");
        return false;
    }
    // Must come before the writes, since nothing here undoes them.
    if (Has(key)) {
        engine::Log::Info("RewardLedger: " + key + " was already granted");
        engine::GameTrace::Emit("ledger_refused", {{"key", key}});
        return false;
    }
    // The store's cache takes every write at once and Save commits them in one transaction: the reward, the
    // feature's record and the key land together or not at all.
    if (writes) writes();
    engine::Prefs::SetString(StoreKey(key), entry);
    if (!engine::Prefs::Save()) engine::Log::Error("RewardLedger: " + key + " is kept pending, the store did not save");
    engine::GameTrace::Emit("ledger_granted", {{"key", key}});
    // Also true after a failed save: the reward and key already sit in the cache, so the caller
    // must treat it as paid.
    return true;
}

bool RewardLedger::Grant(const std::string& key, const AnimateResource& reward,
                         const std::function<void()>& alsoWrite) {
    return GrantWith(
        key,
        [&] {
            // A reward holding only HeartMinuteTeamOffer is still paid. With nothing to pay, the
            // extra writes and the key are recorded all the same.
            if (!reward.IsDefault() || reward.HeartMinuteTeamOffer != 0) GameData::IncreaseResources(reward);
            if (alsoWrite) alsoWrite();
        },
        RewardFields(reward).dump());
}

}  // namespace game
