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

int64_t RowInt(const LeaderboardRow& row, const char* key, int64_t fallback) {
    auto it = row.find(key);
    if (it == row.end()) return fallback;
    int64_t v = 0;
    if (it->second.TryGetInt64(v)) return v;
    double d = 0;
    if (it->second.TryGetNumber(d)) return static_cast<int64_t>(d);
    std::string text;
    if (it->second.TryGet(text) && !text.empty()) {
        char* end = nullptr;
        long long parsed = std::strtoll(text.c_str(), &end, 10);
        if (end && *end == 0) return parsed;
    }
    return fallback;
}

engine::Value::Map RowMoreInfo(const LeaderboardRow& row) {
    auto it = row.find("moreInfo");
    if (it == row.end()) return {};
    if (const auto* m = it->second.AsMap()) return *m;
    engine::Value::Map out;
    if (const auto* om = it->second.AsObjectMap())
        for (const auto& [k, v] : *om) out[k.KeyText()] = v;
    return out;
}

std::string RowName(const LeaderboardRow& row) {
    std::string name = RowText(RowMoreInfo(row), "displayName");
    if (name.empty()) name = RowText(row, "displayName");
    bool blank = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); });
    return blank ? "Player" : name;
}

LeaderboardRows RowsFromValue(const engine::Value& list) {
    LeaderboardRows rows;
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
    std::unordered_set<std::string> topIds, aroundIds;
    topIds.reserve(top.size());
    aroundIds.reserve(around.size());
    for (const auto& r : top) topIds.insert(RowText(r, "uid"));
    bool overlap = false;
    for (const auto& r : around) {
        aroundIds.insert(RowText(r, "uid"));
        overlap = overlap || RowInt(r, "currentRank", n) < n || topIds.count(RowText(r, "uid"));
    }
    MergedRanks out;
    if (!overlap) {
        out.top.reserve(top.size());
        out.around.reserve(around.size());
        for (size_t i = 0; i < top.size(); ++i) out.top.push_back({&top[i], static_cast<int64_t>(i)});
        for (size_t j = 0; j < around.size(); ++j)
            out.around.push_back({&around[j], RowInt(around[j], "currentRank", static_cast<int64_t>(j))});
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
    for (const auto& r : around) merged.push_back({RowInt(r, "value", 0), RowInt(r, "currentRank", -1), &r, true});
    for (const auto& r : top)
        if (!aroundIds.count(RowText(r, "uid")))
            merged.push_back({RowInt(r, "value", 0), RowInt(r, "currentRank", -1), &r, false});
    std::stable_sort(merged.begin(), merged.end(), [](const Entry& a, const Entry& b) { return a.value > b.value; });
    out.top.reserve(std::min<size_t>(merged.size(), top.size()));
    int64_t last = -1;
    for (size_t i = 0; i < merged.size(); ++i) {
        const Entry& e = merged[i];
        int64_t pos = static_cast<int64_t>(i);
        if (pos < n && e.rank < n) {
            last = std::max(last, pos);
            out.top.push_back({e.row, pos});
        } else if (e.inAround) {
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
        SeasonalGiftRange r{static_cast<int>(RowInt(*band, "minRank", 0)),
                            static_cast<int>(RowInt(*band, "maxRank", -1)), ""};
        auto g = band->find("gifts");
        if (const auto* gifts = g != band->end() ? g->second.AsList() : nullptr)
            for (const auto& gift : *gifts) {
                const auto* m = gift.AsMap();
                std::string name = m ? RowText(*m, "nameGift") : "";
                if (name.empty()) continue;
                if (!r.text.empty()) r.text += " + ";
                r.text += std::to_string(RowInt(*m, "countGift", 1)) + " " + EscapeMarkup(name);
            }
        if (r.maxRank >= r.minRank) out.push_back(std::move(r));
    }
    return out;
}

std::string GiftTextAt(const std::vector<SeasonalGiftRange>& ranges, int position) {
    for (const auto& r : ranges)
        if (r.minRank <= position && position <= r.maxRank) return r.text;
    return "";
}

std::vector<SeasonalHistory> HistoriesOf(const std::vector<services::backend::DocumentSnapshot>& documents) {
    std::vector<SeasonalHistory> out;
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
        if (auto it = d.data.find("seasonal"); it != d.data.end() && it->second.AsMap())
            h.seasonal = *it->second.AsMap();
        out.push_back(std::move(h));
    }
    return out;
}

std::string EscapeMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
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
    if (placeholder.empty()) return templ;
    std::string out;
    size_t from = 0;
    for (size_t at; (at = templ.find(placeholder, from)) != std::string::npos; from = at + placeholder.size())
        out += templ.substr(from, at - from) + value;
    return out + templ.substr(from);
}

}  // namespace Plexa
