/*
 * Keeps the ranks of past seasons as JSON files, one per board and season, in a folder limited by
 * file count, row count and file size. Save makes room by age, strips each row to plain data and
 * writes it; Load reads it back and checks its shape before returning a row. Both get the path
 * from the same naming function, so the same two ids lead to the same file. A missing or unusable
 * file gives an empty optional, and the caller has to fetch the ranks elsewhere.
 */
#include "game/social/profile/seasonal_history_cache.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>

#include "engine/core/log.h"
#include "engine/io/cache_repull.h"
#include "engine/io/data_folder.h"

namespace Plexa {
namespace {

// Accepts 1 to 64 letters, digits, underscores or hyphens, so separators and dots cannot reach a
// file name built from the ids. The unsigned char parameter matters because isalnum is undefined
// for negative values.
bool PlainId(const std::string& id) {
    return !id.empty() && id.size() <= 64 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// Text, numbers, bools and maps of them; null, time stamps and lists of other things are dropped.
std::optional<engine::Value> Kept(const engine::Value& v, int depth) {
    using T = engine::Value::Type;
    switch (v.type()) {
        case T::Bool:
        case T::Int32:
        case T::Int64:
        case T::Float:
        case T::Double:
        case T::String:
            return v;
        default:
            break;
    }
    // Simple values have returned above, so this limits maps alone. With the row at depth 0, maps
    // down to depth 4 are kept with their simple values, and a map at depth 5 is dropped.
    if (depth > 4) return std::nullopt;
    engine::Value::Map out;
    if (const auto* m = v.AsMap()) {
        for (const auto& [k, x] : *m)
            if (auto kept = Kept(x, depth + 1)) out[k] = *kept;
    } else if (const auto* om = v.AsObjectMap()) {
        // Keys turn into text here, since a JSON object can have no other kind.
        for (const auto& [k, x] : *om)
            if (auto kept = Kept(x, depth + 1)) out[k.KeyText()] = *kept;
    } else {
        return std::nullopt;
    }
    return engine::Value(out);
}

std::optional<std::string> PathOf(const std::string& boardId, const std::string& historyId) {
    auto path =
        engine::DataFolder::SafeJoin(SeasonalHistoryCache::kFolder, SeasonalHistoryCache::FileName(boardId, historyId));
    if (!path) engine::Log::Warning("SeasonalHistoryCache: refused name for " + historyId);
    return path;
}

}  // namespace

std::string SeasonalHistoryCache::FileName(const std::string& boardId, const std::string& historyId) {
    // Ids "board1" and "s3" give "board1_s3.json".
    if (PlainId(boardId) && PlainId(historyId)) return boardId + "_" + historyId + ".json";
    char hex[17];
    // Other ids are hashed. The line break between them keeps "ab" with "c" apart from "a" with
    // "bc". std::hash may differ between standard libraries; a file written under another hash is
    // simply not found.
    std::snprintf(hex, sizeof hex, "%016zx", std::hash<std::string>{}(boardId + '\n' + historyId));
    return std::string("h_") + hex + ".json";
}

bool SeasonalHistoryCache::Save(const std::string& boardId, const std::string& historyId, const LeaderboardRows& rows) {
    auto path = PathOf(boardId, historyId);
    // Empty ranks are not written, so they cannot replace a season kept earlier.
    if (!path || rows.empty()) return false;
    std::string name = FileName(boardId, historyId);
    // If the folder cannot be listed, the clean-up is skipped and the save still goes on.
    if (auto files = engine::DataFolder::List(kFolder)) {
        std::vector<engine::FileEntry> others;
        // The file about to be overwritten does not count, as it adds nothing to the total.
        for (const auto& f : *files)
            if (!f.isDirectory && f.name != name) others.push_back(f);
        std::sort(others.begin(), others.end(),
                  [](const auto& a, const auto& b) { return a.creationUnixMs < b.creationUnixMs; });
        // Deletes the oldest until kMaxFiles - 1 others remain. With a limit of 3 and 5 others, i
        // = 0, 1 and 2 are deleted, leaving 2 plus the new file. Adding on the left avoids the
        // unsigned wrap that size minus limit would give in a small folder.
        for (size_t i = 0; i + kMaxFiles <= others.size(); ++i)
            engine::DataFolder::Delete(std::string(kFolder) + "/" + others[i].name);
    }
    engine::Value::List list;
    // Rows past the limit are cut off, because Load rejects a file that holds more.
    for (size_t i = 0; i < rows.size() && i < kMaxRows; ++i)
        if (auto kept = Kept(engine::Value(rows[i]), 0)) list.push_back(*kept);
    engine::Value::Map file = {{"version", 1}, {"rows", list}};
    std::string text = engine::Value(file).ToJson().dump();
    // The same limit that Load passes when reading, so an accepted file is not refused later for
    // its size.
    if (text.size() > kMaxBytes) {
        engine::Log::Warning("SeasonalHistoryCache: " + historyId + " is too large to keep");
        return false;
    }
    return engine::DataFolder::WriteText(*path, text);
}

std::optional<LeaderboardRows> SeasonalHistoryCache::Load(const std::string& boardId, const std::string& historyId) {
    // After a damaged or reset data folder the kept seasons may not be the back end's: they load from it again.
    if (engine::CacheRepull::Pending(engine::CacheRepull::kSeasons)) {
        engine::DataFolder::DeleteAllFiles(kFolder);
        engine::Log::Warning(std::string("SeasonalHistoryCache: the kept seasons in ") + kFolder +
                             " are dropped, the ranks load again from the back end");
        // Marked done after the deletion, so files saved from now on are not thrown away by the
        // next Load.
        engine::CacheRepull::Done(engine::CacheRepull::kSeasons);
    }
    auto path = PathOf(boardId, historyId);
    // A season never saved is an ordinary miss: no warning and no repull mark, unlike the failures
    // handled by drop.
    if (!path || !engine::DataFolder::Exists(*path)) return std::nullopt;
    engine::FileError error{};
    auto text = engine::DataFolder::ReadText(*path, &error, kMaxBytes);
    auto drop = [&](const std::string& why) -> std::optional<LeaderboardRows> {
        engine::Log::Warning("SeasonalHistoryCache: " + *path + " " + why + "; deleted, the ranks load again");
        engine::DataFolder::Delete(*path);
        engine::CacheRepull::Mark(*path + " was unusable");
        return std::nullopt;
    };
    if (!text) return drop("cannot be read or is too large");
    // Parsing with exceptions off turns broken text into a discarded value, which the next check
    // catches.
    auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    // The order matters: value() throws on anything but an object, and "rows" has to exist before
    // it is indexed.
    if (json.is_discarded() || !json.is_object() || json.value("version", 0) != 1 || !json.contains("rows") ||
        !json["rows"].is_array() || json["rows"].size() > kMaxRows)
        return drop("is not a history file");
    LeaderboardRows rows;
    for (const auto& item : json["rows"]) {
        // One bad row rejects the whole file, so the caller never gets a partial ranking.
        if (!item.is_object()) return drop("holds a row that is not a map");
        engine::Value value = engine::Value::FromJson(item);
        const auto* map = value.AsMap();
        if (!map) return drop("holds a row that is not a map");
        rows.push_back(*map);
    }
    return rows;
}

}  // namespace Plexa
