#pragma once
// The operator's tool: writes the documents no client may write ("Leaderboard", "LeaderboardHistory", "Setting",
// "GameEvent", ...) straight into a store, with the server's own access. sandlow-backend's "admin" commands run it.
//
// Contract:
// - An import file is one JSON object {"writes": [step, ...]}; a step is {"op": "set" | "merge" | "delete", "path":
//   "<collection>/<id>" (sub-collections allowed), "data": {...}} ("data" not for "delete"). Values are in the wire
//   form (wire_value.h); besides it {"$time": "2026-12-28T10:00:00Z"} is that UTC time and {"$in": seconds} the
//   time that far from now. A malformed file is refused whole, naming the first fault; nothing is written.
// - Writes go in commits of at most 400, in file order; a failed commit stops the run and says how many were written.
// - `dryRun` checks and counts everything but writes nothing.
// - Export writes the documents of the named collections (history entries with their "TopItems") as an import
//   file of "set" steps, so that importing it restores them.
// - `RestoreSeasonal` copies the "seasonal" block of a finished season into its live board (the other fields of the
//   board stay); a history entry without that block is refused.
// - `TurnSeason` ends a seasonal board's running season: its top places (the block's "historyTopCount", 100 when
//   absent) become the history entry `historyId` with its "TopItems", every entry of the board is deleted, each
//   ranked player's season total is cleared and the board's "seasonNumber" rises by one.
#include <cstdint>
#include <string>
#include <vector>

#include "services/backend/document_store.h"

namespace services::backend {

struct AdminResult {
    bool ok = false;
    std::string message;  // what was done, or the fault
    int written = 0;      // documents set, merged or updated
    int deleted = 0;
};

struct ImportPlan {
    std::vector<DocumentWrite> writes;
    std::string error;  // empty when the file is sound
};

// The writes an import file asks for; `nowNanos` resolves "$in".
ImportPlan ParseImport(const std::string& text, int64_t nowNanos);
AdminResult ApplyWrites(IDocumentStore& store, const std::vector<DocumentWrite>& writes, bool dryRun, int64_t nowNanos);
AdminResult ImportFile(IDocumentStore& store, const std::string& file, bool dryRun, int64_t nowNanos);
// The import text of every document of `collections` (defaults: the operator's collections).
AdminResult ExportText(IDocumentStore& store, std::vector<std::string> collections, std::string& text);
AdminResult RestoreSeasonal(IDocumentStore& store, const std::string& historyId, const std::string& boardId,
                            bool dryRun, int64_t nowNanos);
AdminResult TurnSeason(IDocumentStore& store, const std::string& boardId, const std::string& historyId, bool dryRun,
                       int64_t nowNanos);

// A stand-in provider's or store's private key in `file` (made, mode 0600, when the file does not exist); the
// message is "public key <hex>", the key the back end is given ("providerKeys", SANDLOW_BACKEND_STORE_KEY).
AdminResult KeyPairFile(const std::string& file);

// The collections only the operator writes.
const std::vector<std::string>& OperatorCollections();

}  // namespace services::backend
