#pragma once
// What the pass has paid, as the reward ledger knows it: the keys of its cells, of its season-end collection and of
// its bonus bank claims, and the catch-up of a progress record that trails the ledger (the record lives in the
// pass's per-event store, written a moment after the grant's commit; a kill in between leaves it behind).
//
// Keys: "pass/<event key>_<season>/free.<index>" and ".../vip.<index>" for the cells, ".../end" for the collection
// of what was left when the season ended, ".../bank.<n>" for the n-th bonus bank claim of the season.
#include <string>

#include "game/features/missionpass/mission_pass_user_progress.h"

namespace MissionPass {

class MissionPassCheckPointManager;

namespace PassLedger {

std::string SeasonKey(const MissionPassUserProgress& progress);
std::string CellKey(const MissionPassUserProgress& progress, int index, bool vip);
std::string EndKey(const MissionPassUserProgress& progress);
// The key of the season's next bonus bank claim.
std::string NextBankKey(const MissionPassUserProgress& progress);
// Counts a bonus bank claim and notes that the record still owes its reset (written in the claim's commit).
void CountBankClaim(const MissionPassUserProgress& progress);
// The record's reset of the bank is saved: the note goes.
void BankResetSaved(const MissionPassUserProgress& progress);

// The season of `progress` is over (its leftovers collected, or a later season took its place): a clock set back
// never opens it again.
void Conclude(const MissionPassUserProgress& progress);
// True when season `season` of `eventKey` was concluded (or a later one of the same key).
bool IsConcluded(const std::string& eventKey, int season);

// Brings `progress` up to the ledger: cells the ledger paid are marked claimed, a bought premium right is applied
// again, a bank claim whose reset the record lacks empties the bank. True when the record changed (then saved).
bool CatchUp(MissionPassUserProgress& progress, MissionPassCheckPointManager* model);

}  // namespace PassLedger

}  // namespace MissionPass
