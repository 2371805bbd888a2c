#pragma once
// `SeasonalHistoryCache`: the ranks of finished seasons kept on the device, one file per season under
// "Plexa_SeasonalLeaderboard_History", at most 5 files (the oldest goes first).
//
// Contract:
// - A file is named "<board>_<history>.json" when both ids are `[A-Za-z0-9_-]{1,64}`, else by a hash of the two;
//   every name goes through the data folder's `SafeJoin`.
// - The content is plain JSON {"version": 1, "rows": [row map, ...]}: at most 1,000 rows and 1 MB; a row keeps text,
//   number, bool and nested map values only (null and time stamps dropped).
// - A file that is not that (not JSON, too large, wrong shape) is deleted with a log line and reads as absent.
#include <optional>
#include <string>

#include "game/social/profile/leaderboard_rows.h"

namespace Plexa {

class SeasonalHistoryCache {
  public:
    static constexpr const char* kFolder = "Plexa_SeasonalLeaderboard_History";
    static constexpr int kMaxFiles = 5;
    static constexpr size_t kMaxRows = 1000;
    static constexpr uint64_t kMaxBytes = 1 << 20;

    // The file's name for the season (one safe part).
    static std::string FileName(const std::string& boardId, const std::string& historyId);
    static bool Save(const std::string& boardId, const std::string& historyId, const LeaderboardRows& rows);
    static std::optional<LeaderboardRows> Load(const std::string& boardId, const std::string& historyId);
};

}  // namespace Plexa
