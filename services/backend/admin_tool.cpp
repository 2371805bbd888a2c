/*
 * Turns operator requests into lists of document writes and sends them to the store in bounded
 * commits. An import text is parsed and checked in full before its first write, while season
 * changes are built from documents read beforehand. Both then pass through ApplyWrites, which does
 * the batching, the dry run and the counting. Export goes the other way and produces text in the
 * form the import reads. Faults come back as an AdminResult with ok false, and a store found
 * unavailable while exporting or changing a season is turned into one too.
 */
#include "services/backend/admin_tool.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/log.h"
#include "services/signin/provider_credential.h"

namespace services::backend {
namespace {

constexpr int64_t kNanos = 1'000'000'000LL;
constexpr int kDefaultHistoryTop = 100;
constexpr int kMostHistoryTop = 1000;

// A missing key and a value that is not a string both give an empty string, so callers need to
// test only for the text they expect.
std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

bool ParseUtc(const std::string& text, int64_t& nanos) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    // The n != 7 test has to come first: when sscanf stops early, y, mo and d may be unset, and
    // the short circuit keeps them from being read. The seventh conversion is the closing Z, so a
    // time without it, or with an offset in its place, is refused.
    if (n != 7 || tail != 'Z' || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return false;
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so 2026-12-28 becomes 126, 11 and 28. timegm
    // reads the fields as UTC, where mktime would shift them by the machine's time zone.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    nanos = static_cast<int64_t>(timegm(&tm)) * kNanos;
    return true;
}

// Replaces the file's time forms by wire time stamps; the fault's text when one is malformed.
std::string ResolveTimes(Json& node, int64_t now) {
    // Works in place and depth first. An object is a time form only when $time or $in is its
    // single key; with a second key beside it, it is walked as ordinary data. After a fault the
    // values already visited stay rewritten, so the caller has to drop the document.
    if (node.is_object()) {
        if (node.size() == 1 && node.contains("$time")) {
            int64_t at = 0;
            if (!node["$time"].is_string() || !ParseUtc(node["$time"].get<std::string>(), at))
                return "a \"$time\" that is not YYYY-MM-DDTHH:MM:SSZ";
            node = TimestampWire(at);
            return "";
        }
        if (node.size() == 1 && node.contains("$in")) {
            if (!node["$in"].is_number_integer()) return "a \"$in\" that is not whole seconds";
            // now is in nanoseconds, so the seconds are scaled first. A negative offset is
            // allowed: -3600 gives the time one hour before now.
            node = TimestampWire(now + node["$in"].get<int64_t>() * kNanos);
            return "";
        }
        for (auto& [k, v] : node.items())
            if (auto fault = ResolveTimes(v, now); !fault.empty()) return fault;
    } else if (node.is_array()) {
        for (auto& v : node)
            if (auto fault = ResolveTimes(v, now); !fault.empty()) return fault;
    }
    return "";
}

// The last slash divides the path, so sub-collections stay in the collection part:
// "LeaderboardHistory/h1/TopItems/u1" gives "LeaderboardHistory/h1/TopItems" and "u1". On false
// the two outputs are left untouched.
bool SplitDocumentPath(const std::string& path, std::string& collection, std::string& id) {
    if (!IsDocumentPath(path)) return false;
    auto slash = path.rfind('/');
    collection = path.substr(0, slash);
    id = path.substr(slash + 1);
    return true;
}

// The result has both counters at zero, so a caller that stops midway has to put its counts into
// the text.
AdminResult Fail(std::string why) {
    engine::Log::Error("admin: " + why);
    return {false, std::move(why)};
}

std::vector<StoredDocument> All(IDocumentStore& store, const std::string& collection) {
    return store.Query(StoreQuery{collection});
}

}  // namespace

// Also the default for ExportText, so a collection added here joins the exports that name none.
const std::vector<std::string>& OperatorCollections() {
    static const std::vector<std::string> list = {"Leaderboard", "LeaderboardHistory", "Setting", "GameEvent"};
    return list;
}

// Stops at the first fault. Steps accepted before it remain in plan.writes, so a caller must look
// at error before using the list, as ImportFile does.
ImportPlan ParseImport(const std::string& text, int64_t nowNanos) {
    ImportPlan plan;
    // With exceptions switched off, broken JSON comes back as a discarded value and ends in the
    // same error as a wrong shape.
    Json file = Json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object() || !file.contains("writes") || !file["writes"].is_array()) {
        plan.error = "the file is not a JSON object with a \"writes\" list";
        return plan;
    }
    int index = 0;
    for (Json step : file["writes"]) {
        // Steps are numbered from 0, so a fault in the second entry of the list reads "step 1:
        // ...".
        std::string where = "step " + std::to_string(index++) + ": ";
        if (!step.is_object()) {
            plan.error = where + "not an object";
            return plan;
        }
        std::string op = Text(step, "op"), collection, id;
        if (!SplitDocumentPath(Text(step, "path"), collection, id)) {
            plan.error = where + "\"path\" is not a document path";
            return plan;
        }
        DocumentWrite w;
        w.collection = collection;
        w.id = id;
        if (op == "delete") {
            w.kind = WriteKind::Delete;
        } else if (op == "set" || op == "merge") {
            w.kind = op == "set" ? WriteKind::Set : WriteKind::Merge;
            if (!step.contains("data") || !step["data"].is_object()) {
                plan.error = where + "\"data\" is not an object";
                return plan;
            }
            w.data = step["data"];
            // Time forms are resolved before CheckDocument, so the check sees the data as it will
            // be stored, with wire time stamps in place of $time and $in.
            if (auto fault = ResolveTimes(w.data, nowNanos); !fault.empty()) {
                plan.error = where + fault;
                return plan;
            }
            if (auto fault = CheckDocument(w.data, true); !fault.empty()) {
                plan.error = where + fault;
                return plan;
            }
        } else {
            plan.error = where + "\"op\" is not set, merge or delete";
            return plan;
        }
        plan.writes.push_back(std::move(w));
    }
    return plan;
}

AdminResult ApplyWrites(IDocumentStore& store, const std::vector<DocumentWrite>& writes, bool dryRun,
                        int64_t nowNanos) {
    AdminResult result;
    result.ok = true;
    std::map<std::string, int> perCollection;
    // Each batch is a commit of its own: with a limit of 400, 950 writes go as 400, 400 and 150,
    // and std::min keeps the last slice inside the vector. When a later batch fails, the earlier
    // ones are already stored, which is why the failure texts carry the count so far.
    for (size_t start = 0; start < writes.size(); start += kMaxBatchWrites) {
        std::vector<DocumentWrite> batch(writes.begin() + start,
                                         writes.begin() + std::min(writes.size(), start + kMaxBatchWrites));
        // A dry run passes through this check too and so finds malformed writes, but a fault that
        // the commit itself would report does not show in it.
        if (auto fault = CheckWrites(batch); !fault.empty())
            return Fail(fault + " (after " + std::to_string(result.written + result.deleted) + " writes)");
        if (!dryRun) {
            CommitResult c = store.Commit({}, batch, nowNanos);
            if (!c.ok())
                return Fail("commit failed: " + c.error + " (after " + std::to_string(result.written + result.deleted) +
                            " writes)");
        }
        for (const auto& w : batch) {
            (w.kind == WriteKind::Delete ? result.deleted : result.written)++;
            // Sub-collections count under their root: a write to "LeaderboardHistory/h1/TopItems"
            // adds to "LeaderboardHistory". Without a slash, find gives npos and substr returns
            // the whole name.
            std::string top = w.collection.substr(0, w.collection.find('/'));
            perCollection[top]++;
        }
    }
    std::ostringstream msg;
    msg << (dryRun ? "would write " : "wrote ") << result.written << ", " << (dryRun ? "would delete " : "deleted ")
        << result.deleted;
    for (const auto& [c, n] : perCollection) msg << "; " << c << " " << n;
    result.message = msg.str();
    engine::Log::Info("admin: " + result.message);
    return result;
}

AdminResult ImportFile(IDocumentStore& store, const std::string& file, bool dryRun, int64_t nowNanos) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot read " + file);
    std::stringstream text;
    text << in.rdbuf();
    ImportPlan plan = ParseImport(text.str(), nowNanos);
    // The whole text has been parsed by now, so a fault in the last step still leaves the store
    // untouched.
    if (!plan.error.empty()) return Fail(file + ": " + plan.error);
    return ApplyWrites(store, plan.writes, dryRun, nowNanos);
}

AdminResult ExportText(IDocumentStore& store, std::vector<std::string> collections, std::string& text) {
    if (collections.empty()) collections = OperatorCollections();
    Json writes = Json::array();
    try {
        for (const auto& collection : collections) {
            if (!IsCollectionPath(collection)) return Fail("\"" + collection + "\" is not a collection path");
            for (const auto& doc : All(store, collection)) {
                // A history entry is followed directly by its own rows, which take one further
                // query per entry.
                writes.push_back({{"op", "set"}, {"path", doc.path()}, {"data", doc.data}});
                if (collection == "LeaderboardHistory")
                    for (const auto& row : All(store, doc.path() + "/TopItems"))
                        writes.push_back({{"op", "set"}, {"path", row.path()}, {"data", row.data}});
            }
        }
    } catch (const StoreUnavailable& e) {
        return Fail(std::string("store unavailable: ") + e.what());
    }
    // The caller's text is assigned only after the reads have succeeded, so a failed export leaves
    // it as it was. In this result, written counts exported documents, although the store has not
    // changed.
    text = Json{{"writes", writes}}.dump(1) + "\n";
    AdminResult result{true, "exported " + std::to_string(writes.size()) + " documents"};
    result.written = static_cast<int>(writes.size());
    return result;
}

AdminResult RestoreSeasonal(IDocumentStore& store, const std::string& historyId, const std::string& boardId,
                            bool dryRun, int64_t nowNanos) {
    // The ids are tried inside a full path, so one that cannot form a document path is refused
    // before it reaches the store.
    if (!IsDocumentPath("LeaderboardHistory/" + historyId) || !IsDocumentPath("Leaderboard/" + boardId))
        return Fail("bad history or board id");
    try {
        auto history = store.Get("LeaderboardHistory", historyId);
        if (!history) return Fail("no history entry " + historyId);
        if (!history->data.contains("seasonal") || !history->data["seasonal"].is_object())
            return Fail("history entry " + historyId + " has no \"seasonal\" block; the board is left as it is");
        // The board has to exist already, so a mistyped board id ends here and not in a merge.
        if (!store.Get("Leaderboard", boardId)) return Fail("no board " + boardId);
        // A merge: the block's fields go over the board's own, the board's other fields stay.
        return ApplyWrites(store,
                           {{WriteKind::Merge, "Leaderboard", boardId, {{"seasonal", history->data["seasonal"]}}}},
                           dryRun, nowNanos);
    } catch (const StoreUnavailable& e) {
        return Fail(std::string("store unavailable: ") + e.what());
    }
}

// Reads first and collects the writes in one list, whose order is the order in which the store
// changes: the history entry, its rows, the deletions and cleared totals, and the board last.
// Entries are therefore not deleted ahead of their history copies, and the season number moves
// only in the final commit.
AdminResult TurnSeason(IDocumentStore& store, const std::string& boardId, const std::string& historyId, bool dryRun,
                       int64_t nowNanos) {
    if (!IsDocumentPath("LeaderboardHistory/" + historyId) || !IsDocumentPath("Leaderboard/" + boardId))
        return Fail("bad history or board id");
    try {
        auto board = store.Get("Leaderboard", boardId);
        if (!board) return Fail("no board " + boardId);
        const Json& b = board->data;
        if (!b.contains("seasonal") || !b["seasonal"].is_object()) return Fail("board " + boardId + " has no season");
        // The entry is written with Set, so without this check a reused id would replace the
        // record of an earlier season.
        if (store.Get("LeaderboardHistory", historyId)) return Fail("history entry " + historyId + " already exists");
        int top = kDefaultHistoryTop;
        // Out-of-range values are pulled in and not refused: 0 becomes 1 and 5000 becomes 1000.
        if (const Json* t = FindField(b, "seasonal.historyTopCount"); t && t->is_number_integer())
            top = std::clamp(t->get<int>(), 1, kMostHistoryTop);
        StoreQuery q{"UserLeaderboard", {{"leaderboardId", FilterOp::Equal, boardId}}};
        // The flag is true for anything but "asc", a missing field included. This order decides
        // the ranks below, since a row's rank is its index in the result.
        q.orders.push_back({"value", Text(b, "sorting") != "asc"});
        auto entries = store.Query(q);
        int64_t start = nowNanos;
        // A board without a valid seasonStart gets a history entry whose start and end are the
        // same moment.
        if (const Json* s = FindField(b, "seasonStart"); s && IsTimestampWire(*s)) start = (*s)["$ts"].get<int64_t>();
        std::vector<DocumentWrite> writes;
        writes.push_back({WriteKind::Set,
                          "LeaderboardHistory",
                          historyId,
                          {{"leaderboardId", boardId},
                           {"type", Text(b, "type")},
                           {"seasonal", b["seasonal"]},
                           {"startTime", TimestampWire(start)},
                           {"endTime", TimestampWire(nowNanos)}}});
        std::string rows = "LeaderboardHistory/" + historyId + "/TopItems";
        for (size_t i = 0; i < entries.size() && static_cast<int>(i) < top; ++i) {
            Json row = entries[i].data;
            // The live entry's ttl is not carried into the history. Ranks count from 0, so the
            // first place is stored with currentRank 0.
            row.erase("ttl");
            row["currentRank"] = static_cast<int64_t>(i);
            writes.push_back({WriteKind::Set, rows, entries[i].id, row});
        }
        std::string totalField = "seasonScores." + boardId;
        // Covers the entries below the top as well: 250 entries with a top of 100 and a season
        // total for each player make 1 + 100 + 250 + 250 + 1 = 602 writes, which go as commits of
        // 400 and 202.
        for (const auto& e : entries) {
            writes.push_back({WriteKind::Delete, "UserLeaderboard", e.id});
            std::string uid = Text(e.data, "uid");
            if (!uid.empty() && IsDocumentPath("User/" + uid)) {
                auto user = store.Get("User", uid);
                // The total is cleared only where it exists, so players without one cost a read
                // but no write.
                if (user && FindField(user->data, totalField))
                    writes.push_back({WriteKind::Update, "User", uid, {{totalField, DeleteMarker()}}});
            }
        }
        int64_t number = 0;
        // A board that has no number yet counts as 0 and moves to 1.
        if (const Json* n = FindField(b, "seasonNumber"); n && n->is_number_integer()) number = n->get<int64_t>();
        writes.push_back({WriteKind::Merge,
                          "Leaderboard",
                          boardId,
                          {{"seasonNumber", number + 1}, {"seasonStart", TimestampWire(nowNanos)}}});
        return ApplyWrites(store, writes, dryRun, nowNanos);
    } catch (const StoreUnavailable& e) {
        return Fail(std::string("store unavailable: ") + e.what());
    }
}

AdminResult KeyPairFile(const std::string& file) {
    std::string key;
    // An existing file is read and never rewritten; its first line has to be the key.
    if (std::ifstream in(file); in) {
        std::getline(in, key);
    } else {
        key = services::signin::NewProviderSeed();
        // Made empty and closed to others before the key goes in.
        std::ofstream(file, std::ios::binary | std::ios::trunc).close();
        std::error_code ec;
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << key << "\n";
        // Closing flushes the stream, so a failed write shows in the state tested next.
        out.close();
        if (!out || ec) return {false, "cannot write " + file};
    }
    std::string pub = services::signin::ProviderPublicKey(key);
    if (pub.empty()) return {false, file + " holds no private key"};
    return {true, "public key " + pub};
}

}  // namespace services::backend
