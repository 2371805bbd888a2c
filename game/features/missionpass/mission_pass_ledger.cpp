/*
 * Builds the names under which a season's payouts are recorded and repairs a progress record that
 * lags behind them. The keys derive from the event key and season number held in the progress, so
 * the same season yields the same names on a later run. Bank claims are told apart by a counter in
 * the prefs: a claim takes the next key first and is counted afterwards. CatchUp compares the
 * record with the reward ledger, the premium record and the bank's owed note, and saves only when
 * something differed.
 */
#include "game/features/missionpass/mission_pass_ledger.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "game/data/reward_ledger.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_model.h"
#include "game/liveevents/game_event_player_prefs.h"

namespace MissionPass {

namespace PassLedger {

namespace {

std::string BankCountKey(const MissionPassUserProgress& progress) {
    return "MissionPassBankClaims_" + SeasonKey(progress);
}
std::string BankOwedKey(const MissionPassUserProgress& progress) {
    return "MissionPassBankResetOwed_" + SeasonKey(progress);
}

}  // namespace

// An event key "spring" in season 3 gives "spring_3". The claim keys and the bank's two pref keys
// build on this form, so a change to it would lose touch with what is already stored.
std::string SeasonKey(const MissionPassUserProgress& progress) {
    return progress.eventKey + "_" + std::to_string(progress.currentSeason);
}

std::string CellKey(const MissionPassUserProgress& progress, int index, bool vip) {
    return game::RewardLedger::ClaimKey("pass", SeasonKey(progress), (vip ? "vip." : "free.") + std::to_string(index));
}

std::string EndKey(const MissionPassUserProgress& progress) {
    return game::RewardLedger::ClaimKey("pass", SeasonKey(progress), "end");
}

// Reads the counter without moving it, so the key stays the same until CountBankClaim runs:
// "bank.0" for a season without claims, then "bank.1".
std::string NextBankKey(const MissionPassUserProgress& progress) {
    return game::RewardLedger::ClaimKey("pass", SeasonKey(progress),
                                        "bank." + std::to_string(engine::Prefs::GetInt(BankCountKey(progress), 0)));
}

void CountBankClaim(const MissionPassUserProgress& progress) {
    engine::Prefs::SetInt(BankCountKey(progress), engine::Prefs::GetInt(BankCountKey(progress), 0) + 1);
    engine::Prefs::SetInt(BankOwedKey(progress), 1);
}

void BankResetSaved(const MissionPassUserProgress& progress) {
    engine::Prefs::DeleteKey(BankOwedKey(progress));
    engine::Prefs::Save();
}

void Conclude(const MissionPassUserProgress& progress) {
    const std::string key = "MissionPassConcluded_" + progress.eventKey;
    // The stored number only rises: with 5 stored, a call for season 3 leaves it. The default of
    // -1 lets season 0 be stored too.
    if (engine::Prefs::GetInt(key, -1) >= progress.currentSeason) return;
    engine::Prefs::SetInt(key, progress.currentSeason);
    engine::Prefs::Save();
}

bool IsConcluded(const std::string& eventKey, int season) {
    return engine::Prefs::GetInt("MissionPassConcluded_" + eventKey, -1) >= season;
}

bool CatchUp(MissionPassUserProgress& progress, MissionPassCheckPointManager* model) {
    bool changed = false;
    nlohmann::json marked = nlohmann::json::array();
    for (size_t i = 0; i < progress.checkPoints.size(); ++i) {
        Data::CheckPoint& record = progress.checkPoints[i];
        for (bool vip : {false, true}) {
            auto& cell = vip ? record.rewardDataVip : record.rewardDataFree;
            if (cell && cell->isClaimed) continue;
            if (!game::RewardLedger::Has(CellKey(progress, static_cast<int>(i), vip))) continue;
            // Replaces the whole cell, so a record that had none here gets one that is unlocked
            // and claimed.
            cell = Data::RewardData(true, true);
            marked.push_back((vip ? "vip." : "free.") + std::to_string(i));
            changed = true;
        }
    }
    if (!progress.isActivePass && PremiumRecord::Has(progress)) {
        progress.isActivePass = true;
        // The activation reward of the first check point is the pass itself, as the purchase applies it.
        if (model)
            if (const MissionPassCheckPoint* first = model->GetCheckPointByIndex(0))
                if (first->GetRewardVip() && first->GetRewardVip()->IsVip() && !progress.checkPoints.empty())
                    progress.checkPoints[0].rewardDataVip = Data::RewardData(true, true);
        engine::Log::Warning("MissionPass: the premium right of season " + SeasonKey(progress) +
                             " was bought but missing from the progress; applied again");
        changed = true;
    }
    const bool bankOwed = engine::Prefs::GetInt(BankOwedKey(progress), 0) == 1;
    if (bankOwed) {
        progress.bonusBankLevel = 0;
        changed = true;
    }
    if (!changed) return false;
    engine::GameTrace::Emit(
        "mission_pass_caught_up",
        {{"season", SeasonKey(progress)}, {"cells", marked}, {"premium", progress.isActivePass}, {"bank", bankOwed}});
    progress.SaveData();
    // The emptied bank has to be written out before the note goes. If the run ends in between, the
    // note survives and the next CatchUp sets the bank to 0 again; in the reverse order a full
    // bank could remain with nothing left to reset it.
    game::GameEventPlayerPrefsExtensions::ForceSaveToFileNow(PassStore());
    if (bankOwed) BankResetSaved(progress);
    return true;
}

}  // namespace PassLedger

}  // namespace MissionPass
