#pragma once
// Leaderboard rows as the back end returns them: text-keyed maps ("uid", "value", "currentRank", "filterValue",
// "displayName", "moreInfo"); a board adds "rank" (the place shown, -1 unranked) and "isme" before drawing one.
#include <string>
#include <vector>

#include "engine/io/value.h"
#include "services/backend/backend_client.h"

namespace Plexa {

using LeaderboardRow = engine::Value::Map;
using LeaderboardRows = std::vector<LeaderboardRow>;

// A row of a joined list: the caller's row (not copied) and the place it gets.
struct RankedRow {
    const LeaderboardRow* row = nullptr;
    int64_t currentRank = 0;
};
struct MergedRanks {
    std::vector<RankedRow> top, around;
};

class DemoExtension {
  public:
    // Joins the top list and the list around the player when they overlap (an around row ranked inside the top, or
    // listed in it): sorted by value, highest first, equal values keeping their order; the first rows renumbered
    // 0.., the rest with strictly rising ranks, no uid twice. Lists that do not overlap come back as they are. The
    // result points into `top` and `around`, which must outlive it.
    static MergedRanks MergeRanks(const LeaderboardRows& top, const LeaderboardRows& around);
};

// A season's reward band: 0-based places minRank..maxRank get `text` (e.g. "100 coin + 1 live").
struct SeasonalGiftRange {
    int minRank = 0, maxRank = 0;
    std::string text;
};
// The bands of a "seasonal" block; gifts without a name are left out.
std::vector<SeasonalGiftRange> GiftRangesOf(const engine::Value::Map& seasonal);
// The gift text of a place, "" when no band holds it.
std::string GiftTextAt(const std::vector<SeasonalGiftRange>& ranges, int position);

// One finished season, a "LeaderboardHistory" document.
struct SeasonalHistory {
    std::string id;
    int64_t startTime = 0, endTime = 0;  // Unix seconds
    engine::Value::Map seasonal;
};
std::vector<SeasonalHistory> HistoriesOf(const std::vector<services::backend::DocumentSnapshot>& documents);

// Rows from a list answer (maps with text or object keys); anything else is skipped.
LeaderboardRows RowsFromValue(const engine::Value& list);
std::string RowText(const LeaderboardRow& row, const char* key);
int64_t RowInt(const LeaderboardRow& row, const char* key, int64_t fallback);
// The "moreInfo" map of a row (empty when absent).
engine::Value::Map RowMoreInfo(const LeaderboardRow& row);
// The name to show: "moreInfo"'s, else the row's; "Player" for a blank one.
std::string RowName(const LeaderboardRow& row);
// User text for a rich-text label: markup characters become look-alikes that the text engine shows as they are.
std::string EscapeMarkup(const std::string& text);
// Replaces `placeholder` in the template text only; the inserted value is never searched again.
std::string FillTemplate(const std::string& templ, const std::string& placeholder, const std::string& value);

}  // namespace Plexa
