/*
 * Turns loosely typed back-end values into leaderboard rows, reward bands and finished seasons,
 * and joins the top list with the list around the player. A malformed entry costs its own row or
 * field, not the whole list, because conversions skip it or use a fallback. The merge and the gift
 * bands read their numbers through the same integer conversion, so numeric text works in both.
 * Gift names are escaped while the band text is built, but RowName and RowText return text
 * unescaped. The merge result points at the caller's rows.
 */
#include "game/social/profile/leaderboard_rows.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unordered_set>

namespace Plexa {

std::string RowText(const LeaderboardRow& row, const char* key) {
    auto it = row.find(key);
    std::string out;
    if (it != row.end()) it->second.TryGet(out);
    return out;
}

namespace {

// Tries an integer first, then any number with its fraction cut off (3.9 gives 3), then decimal
// text.
int64_t IntOf(const engine::Value& v, int64_t fallback) {
    int64_t i = 0;
    if (v.TryGetInt64(i)) return i;
    double d = 0;
    if (v.TryGetNumber(d)) return static_cast<int64_t>(d);
    std::string text;
    // Empty text must be ruled out here: strtoll would stop at its terminator and pass the check
    // below as a valid 0.
    if (v.TryGet(text) && !text.empty()) {
        char* end = nullptr;
        long long parsed = std::strtoll(text.c_str(), &end, 10);
        // The whole text has to be a number: "12" gives 12, while "12a" stops at the "a" and gives
        // the fallback.
        if (end && *end == 0) return parsed;
    }
    return fallback;
}

}  // namespace

// The fallback covers both a missing key and a value that IntOf can't convert.
int64_t RowInt(const LeaderboardRow& row, const char* key, int64_t fallback) {
    auto it = row.find(key);
    return it == row.end() ? fallback : IntOf(it->second, fallback);
}

engine::Value::Map RowMoreInfo(const LeaderboardRow& row) {
    auto it = row.find("moreInfo");
    if (it == row.end()) return {};
    if (const auto* m = it->second.AsMap()) return *m;
    // A map with object keys is rebuilt under each key's text; if two keys share a text, the later
    // one wins.
    engine::Value::Map out;
    if (const auto* om = it->second.AsObjectMap())
        for (const auto& [k, v] : *om) out[k.KeyText()] = v;
    return out;
}

std::string RowName(const LeaderboardRow& row) {
    std::string name = RowText(RowMoreInfo(row), "displayName");
    if (name.empty()) name = RowText(row, "displayName");
    // An empty name counts as blank too, since all_of is true for an empty range. The lambda takes
    // unsigned char because isspace is undefined for negative char values, which UTF-8 bytes can
    // be.
    bool blank = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); });
    return blank ? "Player" : name;
}

LeaderboardRows RowsFromValue(const engine::Value& list) {
    LeaderboardRows rows;
    // Anything but a list gives no rows. The kept rows are copies in list order, so they don't
    // depend on `list` afterwards.
    const auto* items = list.AsList();
    if (!items) return rows;
    rows.reserve(items->size());
    for (const auto& item : *items) {
        if (const auto* m = item.AsMap()) {
            rows.push_back(*m);
        } else if (const auto* om = item.AsObjectMap()) {
            LeaderboardRow row;
            for (const auto& [k, v] : *om) row[k.KeyText()] = v;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

MergedRanks DemoExtension::MergeRanks(const LeaderboardRows& top, const LeaderboardRows& around) {
    const int64_t n = static_cast<int64_t>(top.size());
    // Keys made once (a lookup by a C string builds one per row); the around list is short, so the top rows are
    // matched against its uids instead of a set of the whole top being built.
    static const std::string kUid = "uid", kValue = "value", kRank = "currentRank";
    const auto intAt = [](const LeaderboardRow& r, const std::string& key, int64_t fallback) {
        auto it = r.find(key);
        return it == r.end() ? fallback : IntOf(it->second, fallback);
    };
    const auto uidInto = [](const LeaderboardRow& r, std::string& out) {
        out.clear();
        if (auto it = r.find(kUid); it != r.end()) it->second.TryGet(out);
    };
    std::unordered_set<std::string> aroundIds;
    aroundIds.reserve(around.size());
    bool overlap = false;
    std::string uid;
    for (const auto& r : around) {
        uidInto(r, uid);
        aroundIds.insert(uid);
        // A row without a rank counts as n here, so it can't signal an overlap by itself.
        overlap = overlap || intAt(r, kRank, n) < n;
    }
    std::vector<char> listedAround(top.size(), 0);
    for (size_t i = 0; i < top.size(); ++i) {
        uidInto(top[i], uid);
        // A player in both lists is marked here and later taken from the around list, which keeps
        // a uid from appearing twice.
        listedAround[i] = aroundIds.count(uid) ? 1 : 0;
        overlap = overlap || listedAround[i];
    }
    MergedRanks out;
    // Without an overlap nothing is sorted: top places are the indexes, and an around row without
    // a rank gets its own index.
    if (!overlap) {
        out.top.reserve(top.size());
        out.around.reserve(around.size());
        for (size_t i = 0; i < top.size(); ++i) out.top.push_back({&top[i], static_cast<int64_t>(i)});
        for (size_t j = 0; j < around.size(); ++j)
            out.around.push_back({&around[j], intAt(around[j], kRank, static_cast<int64_t>(j))});
        return out;
    }
    // Stable: equal scores keep the back end's order (around rows first), so a redraw never swaps two rows. Keys
    // are read once.
    struct Entry {
        int64_t value, rank;
        const LeaderboardRow* row;
        bool inAround;
    };
    std::vector<Entry> merged;
    merged.reserve(top.size() + around.size());
    // Around rows go in before top rows; the stable sort then keeps them ahead on equal values. A
    // missing rank becomes -1, which passes the `e.rank < n` test below.
    for (const auto& r : around) merged.push_back({intAt(r, kValue, 0), intAt(r, kRank, -1), &r, true});
    for (size_t i = 0; i < top.size(); ++i)
        if (!listedAround[i]) merged.push_back({intAt(top[i], kValue, 0), intAt(top[i], kRank, -1), &top[i], false});
    std::stable_sort(merged.begin(), merged.end(), [](const Entry& a, const Entry& b) { return a.value > b.value; });
    out.top.reserve(std::min<size_t>(merged.size(), top.size()));
    int64_t last = -1;
    for (size_t i = 0; i < merged.size(); ++i) {
        const Entry& e = merged[i];
        int64_t pos = static_cast<int64_t>(i);
        // With top a90, b80, c70 and around d75 (rank 2), e60 (rank 3), n is 3 and the sorted
        // order is a, b, d, c, e. Places 0, 1 and 2 go to a, b and d; c has left the top and isn't
        // an around row, so it is dropped; e keeps rank 3.
        if (pos < n && e.rank < n) {
            last = std::max(last, pos);
            out.top.push_back({e.row, pos});
        } else if (e.inAround) {
            // Keeps ranks rising even when the back end's are stale or equal: after a last place
            // of 2, a row ranked 2 gets 3 and a row ranked 7 keeps 7.
            last = e.rank > last ? e.rank : last + 1;
            out.around.push_back({e.row, last});
        }
    }
    return out;
}

std::vector<SeasonalGiftRange> GiftRangesOf(const engine::Value::Map& seasonal) {
    std::vector<SeasonalGiftRange> out;
    auto it = seasonal.find("giftConfig");
    const auto* list = it != seasonal.end() ? it->second.AsList() : nullptr;
    if (!list) return out;
    for (const auto& entry : *list) {
        const auto* band = entry.AsMap();
        if (!band) continue;
        // A band without "maxRank" gets -1, below the default minimum of 0, so the check at the
        // end of the loop drops it.
        SeasonalGiftRange r{static_cast<int>(RowInt(*band, "minRank", 0)),
                            static_cast<int>(RowInt(*band, "maxRank", -1)), ""};
        auto g = band->find("gifts");
        if (const auto* gifts = g != band->end() ? g->second.AsList() : nullptr)
            for (const auto& gift : *gifts) {
                const auto* m = gift.AsMap();
                std::string name = m ? RowText(*m, "nameGift") : "";
                // This also skips gifts that aren't maps, so `m` is not null below.
                if (name.empty()) continue;
                if (!r.text.empty()) r.text += " + ";
                r.text += std::to_string(RowInt(*m, "countGift", 1)) + " " + EscapeMarkup(name);
            }
        // Both ends are inclusive, so 0..0 is a valid band for one place. A band with no named
        // gifts stays, with empty text.
        if (r.maxRank >= r.minRank) out.push_back(std::move(r));
    }
    return out;
}

std::string GiftTextAt(const std::vector<SeasonalGiftRange>& ranges, int position) {
    // Bands are tried in list order; where two overlap, the first one wins.
    for (const auto& r : ranges)
        if (r.minRank <= position && position <= r.maxRank) return r.text;
    return "";
}

std::vector<SeasonalHistory> HistoriesOf(const std::vector<services::backend::DocumentSnapshot>& documents) {
    std::vector<SeasonalHistory> out;
    // Accepts a timestamp or a plain integer of seconds; a missing or other value gives 0.
    auto seconds = [](const engine::Value::Map& doc, const char* key) -> int64_t {
        auto it = doc.find(key);
        if (it == doc.end()) return 0;
        engine::Timestamp ts;
        if (it->second.TryGet(ts)) return ts.seconds;
        int64_t n = 0;
        return it->second.TryGetInt64(n) ? n : 0;
    };
    for (const auto& d : documents) {
        if (!d.exists) continue;
        SeasonalHistory h{d.id, seconds(d.data, "startTime"), seconds(d.data, "endTime"), {}};
        // The season stays in the list with an empty block when "seasonal" is absent or not a map.
        if (auto it = d.data.find("seasonal"); it != d.data.end() && it->second.AsMap())
            h.seasonal = *it->second.AsMap();
        out.push_back(std::move(h));
    }
    return out;
}

std::string EscapeMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is fine for UTF-8, as the bytes of a multi-byte character never equal
    // these ASCII marks. Each angle bracket grows from one byte to three.
    for (char c : text) {
        if (c == '<')
            out += "\xE2\x80\xB9";  // single left-pointing angle quotation mark
        else if (c == '>')
            out += "\xE2\x80\xBA";
        else if (c == '{')
            out += "(";
        else if (c == '}')
            out += ")";
        else
            out += c;
    }
    return out;
}

std::string FillTemplate(const std::string& templ, const std::string& placeholder, const std::string& value) {
    // An empty placeholder would be found at every position without moving `from` forward, so the
    // loop would never end.
    if (placeholder.empty()) return templ;
    std::string out;
    size_t from = 0;
    // The search runs over `templ` and never over `out`: "{n} of {n}" with "{n}" as the value
    // comes back unchanged instead of looping.
    for (size_t at; (at = templ.find(placeholder, from)) != std::string::npos; from = at + placeholder.size())
        out += templ.substr(from, at - from) + value;
    return out + templ.substr(from);
}

}  // namespace Plexa
