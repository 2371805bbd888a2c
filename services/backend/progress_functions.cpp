// The player's progress as only the server advances it: a level is started against a ticket the server hands out
// and won by reporting that ticket, one level at a time and no sooner than a level can be played. The boards rank
// what this record holds (backend_functions.cpp), never a value a client sends.
#include <algorithm>

#include "engine/core/log.h"
#include "services/backend/backend_core.h"
#include "services/backend/backend_rules.h"

namespace services::backend {
namespace {

constexpr int64_t kSecond = 1'000'000'000LL;

std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

int64_t Int(const Json& j, const char* key, int64_t fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

}  // namespace

int64_t BackendCore::MinLevelNanos() {
    auto setting = store_->Get("Setting", "game");
    const Json* s = setting ? FindField(setting->data, "minLevelSeconds") : nullptr;
    int64_t seconds = s && s->is_number_integer() ? s->get<int64_t>() : auth_.Settings().minLevelSeconds;
    return std::clamp<int64_t>(seconds, 0, 3600) * kSecond;
}

std::vector<std::pair<std::string, int64_t>> BackendCore::SeasonalBoards() {
    // The operator's seasonal boards with their running season, and the game's own when no document names it.
    std::vector<std::pair<std::string, int64_t>> boards;
    bool builtIn = false;
    for (const auto& d : store_->Query({"Leaderboard"})) {
        if (Text(d.data, "type") != "seasonal") continue;
        boards.emplace_back(d.id, Int(d.data, "seasonNumber", 0));
        builtIn = builtIn || d.id == kGameSeasonalBoard;
    }
    if (!builtIn && !store_->Get("Leaderboard", kGameSeasonalBoard)) boards.emplace_back(kGameSeasonalBoard, 0);
    return boards;
}

// {} -> {"ticketId", "level"}: the level the server holds as the player's next one, with a fresh ticket. A new
// ticket replaces an unreported one (a lost level is simply started again).
Json BackendCore::StartLevel(const Json& data, const Caller& caller) {
    auto progress = store_->Get(kProgressRecords, caller.uid);
    Json record = progress ? progress->data : Json{{"level", 1}, {"won", 0}};
    int64_t level = std::clamp<int64_t>(Int(record, "level", 1), 1, LevelCount());
    if (int64_t asked = Int(data, "level", level); asked != level)
        engine::Log::Info("Backend: level " + std::to_string(asked) + " started by the game, " + std::to_string(level) +
                          " held by the server");
    std::string ticket = RandomId();
    record["level"] = level;
    record["ticket"] = {{"id", ticket}, {"level", level}, {"issuedAt", now_()}};
    CommitOrThrow({{kProgressRecords, caller.uid, progress ? progress->version : 0}},
                  {{WriteKind::Set, kProgressRecords, caller.uid, record}});
    return {{"success", true}, {"ticketId", ticket}, {"level", level}};
}

// {"ticketId"} -> {"level", "won"}: the ticket's level is won; the server's level and its counts of won levels
// (in all and in each running season) rise by one. A ticket counts once.
Json BackendCore::ReportWin(const Json& data, const Caller& caller) {
    auto progress = store_->Get(kProgressRecords, caller.uid);
    const Json* ticket = progress ? FindField(progress->data, "ticket") : nullptr;
    if (!ticket || !ticket->is_object() || Text(*ticket, "id").empty() || Text(data, "ticketId") != Text(*ticket, "id"))
        Refuse("win report without the level's ticket", caller);
    int64_t now = now_();
    if (now - Int(*ticket, "issuedAt", now) < MinLevelNanos())
        Refuse("win reported sooner than the level can be played", caller);
    Json record = progress->data;
    record.erase("ticket");
    int64_t level = Int(*ticket, "level", 1);
    record["level"] = std::min(level + 1, LevelCount());
    record["won"] = Int(record, "won", 0) + 1;
    Json& seasons = record["seasons"];
    if (!seasons.is_object()) seasons = Json::object();
    for (const auto& [board, number] : SeasonalBoards()) {
        Json& s = seasons[board];
        int64_t wins = s.is_object() && Int(s, "number", -1) == number ? Int(s, "wins", 0) : 0;
        s = {{"number", number}, {"wins", wins + 1}};
    }
    record["savedAt"] = ServerTimeMarker();
    CommitOrThrow({{kProgressRecords, caller.uid, progress->version}},
                  {{WriteKind::Set, kProgressRecords, caller.uid, record}});
    return {{"success", true}, {"level", record["level"]}, {"won", record["won"]}};
}

// The game's cloud save still names its level: the server answers what it holds and changes nothing.
Json BackendCore::SaveProgress(const Json& data, const Caller& caller) {
    auto it = data.find("level");
    if (it == data.end() || !it->is_number_integer() || it->get<int64_t>() < 0)
        throw BackendError("The level must be a whole number.", "invalid-argument");
    int64_t held = PlayerLevel(caller.uid);
    if (it->get<int64_t>() > held && held > 0)
        engine::Log::Info("Backend: the game's level is ahead of the won levels the server counted");
    return {{"success", true}, {"level", held}};
}

int64_t BackendCore::PlayerLevel(const std::string& uid) {
    auto progress = store_->Get(kProgressRecords, uid);
    const Json* level = progress ? FindField(progress->data, "level") : nullptr;
    if (!level || !level->is_number_integer()) return 0;
    return std::clamp<int64_t>(level->get<int64_t>(), 0, LevelCount());
}

int64_t BackendCore::WonLevels(const std::string& uid) {
    auto progress = store_->Get(kProgressRecords, uid);
    return progress ? std::max<int64_t>(0, Int(progress->data, "won", 0)) : 0;
}

int64_t BackendCore::SeasonWins(const std::string& uid, const std::string& boardId, int64_t seasonNumber) {
    auto progress = store_->Get(kProgressRecords, uid);
    const Json* s = progress ? FindField(progress->data, "seasons") : nullptr;
    if (!s || !s->is_object() || !s->contains(boardId) || !(*s)[boardId].is_object()) return 0;
    const Json& season = (*s)[boardId];
    return Int(season, "number", -1) == seasonNumber ? std::max<int64_t>(0, Int(season, "wins", 0)) : 0;
}

}  // namespace services::backend
