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

MergedRanks DemoExtension::MergeRanks(LeaderboardRows top, LeaderboardRows around) {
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
    if (!overlap) return {std::move(top), std::move(around)};
    LeaderboardRows merged = std::move(around);
    for (auto& r : top)
        if (!aroundIds.count(RowText(r, "uid"))) merged.push_back(std::move(r));
    // Stable: equal scores keep the back end's order, so a redraw never swaps two rows. Keys are read once.
    std::vector<std::pair<int64_t, size_t>> order(merged.size());
    for (size_t i = 0; i < merged.size(); ++i) order[i] = {RowInt(merged[i], "value", 0), i};
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    LeaderboardRows sorted;
    sorted.reserve(merged.size());
    for (const auto& [value, i] : order) sorted.push_back(std::move(merged[i]));
    merged = std::move(sorted);
    MergedRanks out;
    int64_t last = -1;
    for (size_t i = 0; i < merged.size(); ++i) {
        LeaderboardRow& row = merged[i];
        int64_t c = RowInt(row, "currentRank", -1);
        int64_t pos = static_cast<int64_t>(i);
        if (pos < n && c < n) {
            row["currentRank"] = pos;
            last = std::max(last, pos);
            out.top.push_back(std::move(row));
        } else if (aroundIds.count(RowText(row, "uid"))) {
            if (c > last) {
                last = c;
            } else {
                last = last + 1;
                row["currentRank"] = last;
            }
            out.around.push_back(std::move(row));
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
