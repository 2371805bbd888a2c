// The rank functions: a board's top, one entry's rank and the entries around it. Ranks come from the core's
// `RankIndex` (O(log n) on boards of a million entries): an entry's rank is the number of entries with a better
// value, so tied entries share it; the entries themselves come from the store.
#include <algorithm>
#include <set>

#include "services/backend/backend_core.h"
#include "services/backend/backend_rules.h"

namespace services::backend {
namespace {

std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

std::string EntryId(const std::string& board, const std::string& uid) { return board + "_" + uid; }

// The country an entry ranks in when the look is filtered: its own "filterValue".
std::optional<std::string> CountryOf(const Json& entry, bool filtered) {
    if (!filtered) return std::nullopt;
    return Text(entry, "filterValue");
}

}  // namespace

std::vector<StoredDocument> BackendCore::BoardEntries(const std::string& boardId, const std::string& filterValue,
                                                      int limit) {
    Json board = BoardOf(boardId);
    StoreQuery q{"UserLeaderboard", {{"leaderboardId", FilterOp::Equal, boardId}}};
    if (!filterValue.empty() && filterValue != "all")
        q.filters.push_back({"filterValue", FilterOp::Equal, filterValue});
    q.orders.push_back({"value", board["sorting"] != "asc"});
    q.limit = limit;
    return store_->Query(q);
}

std::optional<StoredDocument> BackendCore::BoardEntry(const std::string& boardId, const std::string& uid) {
    const std::string id = EntryId(boardId, uid);
    if (!IsDocumentPath("UserLeaderboard/" + id)) return std::nullopt;
    return store_->Get("UserLeaderboard", id);
}

void BackendCore::LoadRanks() {
    std::lock_guard lock(mutex_);
    std::set<std::string> boards = {kGameLevelBoard, kGameSeasonalBoard, kGameTeamBoard};
    for (const auto& b : store_->Query({"Leaderboard"})) boards.insert(b.id);
    for (const auto& b : boards) ranks_.Range(*store_, b, 0, 0, true, std::nullopt);
}

Json BackendCore::GetRank(const Json& data, const Caller& caller) {
    std::string boardId = Text(data, "leaderboardId");
    std::string uid = Text(data, "uid").empty() ? caller.uid : Text(data, "uid");
    Json board = BoardOf(boardId);
    auto entry = BoardEntry(boardId, uid);
    if (!entry) return {{"currentRank", -1}};
    auto place = ranks_.Position(*store_, boardId, entry->id, board["sorting"] != "asc",
                                 CountryOf(entry->data, data.value("filtered", false)));
    return {{"currentRank", place ? place->rank : -1}};
}

Json BackendCore::GetTopRanks(const Json& data, const Caller&) {
    std::string boardId = Text(data, "leaderboardId");
    Json board = BoardOf(boardId);
    Json list = Json::array();
    int64_t rank = 0;
    for (const auto& e : BoardEntries(boardId, Text(data, "filterValue"), board["topItemsLimit"].get<int>())) {
        Json item = e.data;
        item["currentRank"] = rank++;
        list.push_back(item);
    }
    return list;
}

Json BackendCore::GetAroundPlayers(const Json& data, const Caller& caller) {
    std::string boardId = Text(data, "leaderboardId");
    Json board = BoardOf(boardId);
    std::string uid = Text(data, "uid").empty() ? caller.uid : Text(data, "uid");
    int count = std::clamp(data.value("count", 10), 1, 100);
    auto entry = BoardEntry(boardId, uid);
    if (!entry) return {{"aroundPlayers", Json::array()}};
    const bool desc = board["sorting"] != "asc";
    const auto country = CountryOf(entry->data, data.value("filtered", false));
    auto place = ranks_.Position(*store_, boardId, entry->id, desc, country);
    if (!place) return {{"aroundPlayers", Json::array()}};
    // Half the rows above the entry (fewer near the top), the entry, the rest below it; tied rows share a rank.
    int64_t first = place->position - std::min<int64_t>(count / 2, place->position);
    Json list = Json::array();
    for (const auto& [id, rank] : ranks_.Range(*store_, boardId, first, count, desc, country)) {
        auto doc = id == entry->id ? entry : store_->Get("UserLeaderboard", id);
        if (!doc) continue;  // deleted meanwhile: the next look has it gone
        Json item = doc->data;
        item["currentRank"] = rank;
        list.push_back(std::move(item));
    }
    return {{"aroundPlayers", list}};
}

}  // namespace services::backend
