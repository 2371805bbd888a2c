/*
 * Carries the player's ladder position between memory, stored JSON and the cloud text.
 * ConvertToEncryptString writes the progress first and the configuration values after it;
 * CompareFromEncryptString splits such a text, matches the configuration sections against its own,
 * and only then has ExtractUserProgress parse the progress. The order written must therefore stay
 * in step with the indexes read. Malformed text comes back as nullopt or false, and WithClaimsOf
 * merges the claims of two copies.
 */
#include "game/features/winstreak/user_progress_data.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace PersonalWinStreak {

namespace {

// Empty pieces are kept: "a;;b" gives three and an empty text gives one empty piece. The result
// thus has at least one element, which lets ExtractUserProgress read sections[0] without a check.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// A whole decimal int32 (sign allowed), nothing else.
std::optional<int> ReadInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12x" would read as 12; comparing
    // ptr with end refuses it. A leading "+" or space is refused as well.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::vector<int>> ReadClaimed(const std::string& text) {
    // With exceptions off, a malformed text parses to a discarded value, which then fails the
    // array test.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) return std::nullopt;
    std::vector<int> out;
    for (const auto& v : j) {
        if (!v.is_number_integer()) return std::nullopt;
        const auto n = v.get<long long>();
        if (n < 0 || n > INT32_MAX) return std::nullopt;
        out.push_back(static_cast<int>(n));
    }
    return out;
}

std::string ClaimedText(const std::vector<int>& claimed) { return nlohmann::json(claimed).dump(); }

}  // namespace

std::string UserProgressData::ToJson() const {
    // The ordered type writes the keys in the order they are set here; plain json would sort them
    // by name.
    nlohmann::ordered_json j;
    j["CheckPointIndex"] = CheckPointIndex;
    j["ProgressInCheckPoint"] = ProgressInCheckPoint;
    j["Lives"] = Lives;
    j["CheckPointHasClaimed"] = CheckPointHasClaimed;
    j["HighestCheckPointReach"] = HighestCheckPointReach;
    return j.dump();
}

std::optional<UserProgressData> UserProgressData::FromJson(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    UserProgressData p;
    // Pairs each key with the member it fills. An absent key leaves the default 0, while a null, a
    // fraction or a negative number refuses the whole text.
    for (auto [name, field] :
         {std::pair{"CheckPointIndex", &p.CheckPointIndex}, std::pair{"ProgressInCheckPoint", &p.ProgressInCheckPoint},
          std::pair{"Lives", &p.Lives}, std::pair{"HighestCheckPointReach", &p.HighestCheckPointReach}}) {
        auto it = j.find(name);
        if (it == j.end()) continue;
        if (!it->is_number_integer()) return std::nullopt;
        const auto n = it->get<long long>();
        if (n < 0 || n > INT32_MAX) return std::nullopt;
        *field = static_cast<int>(n);
    }
    if (auto it = j.find("CheckPointHasClaimed"); it != j.end()) {
        // Turned back into text so that the stored form and the cloud form pass the same checks in
        // ReadClaimed.
        auto claimed = ReadClaimed(it->dump());
        if (!claimed) return std::nullopt;
        p.CheckPointHasClaimed = std::move(*claimed);
    }
    return p;
}

std::string WinStreakDataSocial::ConvertToEncryptString() const {
    const UserProgressData& p = UserProgression;
    const PersonalWinStreakEventConfig& c = EventConfig;
    std::string text = std::to_string(p.CheckPointIndex) + ";" + std::to_string(p.ProgressInCheckPoint) + ";" +
                       ClaimedText(p.CheckPointHasClaimed) + ";" + std::to_string(p.Lives) + ";" +
                       std::to_string(p.HighestCheckPointReach);
    text += "|" + c.startDate;
    text += "|" + (c.loop ? c.loop->type + ";" + std::to_string(c.loop->value) + ";" + std::to_string(c.loop->delay)
                          : std::string(";-1;-1"));
    text += "|" + std::to_string(c.levelToShow) + "|" + std::to_string(c.lives) + "|" + c.resetType;
    // The count goes before the values: three check points of 3, 5 and 7 wins give "3;3;5;7".
    text += "|" + std::to_string(c.checkpoints.size()) + ";";
    for (size_t i = 0; i < c.checkpoints.size(); ++i) text += (i ? ";" : "") + std::to_string(c.RemoteWinCount(i));
    return text;
}

std::optional<UserProgressData> WinStreakDataSocial::ExtractUserProgress(const std::string& text) {
    const auto sections = Split(text, '|');
    // The claimed list holds no ";" (a JSON array of integers), so the five fields split cleanly.
    const auto f = Split(sections[0], ';');
    if (f.size() != 5) return std::nullopt;
    auto index = ReadInt(f[0]), step = ReadInt(f[1]), lives = ReadInt(f[3]), highest = ReadInt(f[4]);
    auto claimed = ReadClaimed(f[2]);
    if (!index || !step || !lives || !highest || !claimed) return std::nullopt;
    // ReadInt lets a minus sign through, so negatives are refused here.
    if (*index < 0 || *step < 0 || *lives < 0 || *highest < 0) return std::nullopt;
    return UserProgressData(*index, *step, *lives, std::move(*claimed), *highest);
}

bool WinStreakDataSocial::CompareFromEncryptString(const std::string& text) const {
    const auto s = Split(text, '|');
    // The count must be settled before s[1] to s[6] are indexed.
    if (s.size() != 7) return false;
    const PersonalWinStreakEventConfig& c = EventConfig;
    // Numbers are compared as text with what to_string writes, so "03" does not match 3.
    if (s[1] != c.startDate || s[3] != std::to_string(c.levelToShow) || s[4] != std::to_string(c.lives) ||
        s[5] != c.resetType)
        return false;
    const auto loop = Split(s[2], ';');
    if (!c.loop || loop.size() != 3 || loop[0] != c.loop->type || loop[1] != std::to_string(c.loop->value) ||
        loop[2] != std::to_string(c.loop->delay))
        return false;
    auto counts = Split(s[6], ';');
    if (counts.size() == 2 && counts[1].empty()) counts.pop_back();  // "0;" of a ladder without check points
    // The stated count and the number of values must both fit the ladder; "3;3;5" fails with three
    // check points. After this, k - 1 stays a valid check point index in the loop below.
    if (counts.empty() || counts[0] != std::to_string(c.checkpoints.size()) ||
        counts.size() != c.checkpoints.size() + 1)
        return false;
    for (size_t k = 1; k < counts.size(); ++k)
        if (counts[k] != std::to_string(c.RemoteWinCount(k - 1))) return false;
    const auto cloud = ExtractUserProgress(text);
    if (!cloud) return false;
    // Equal values pass, so a copy of the same position is accepted. Lives and claims take no part
    // in the comparison.
    const UserProgressData& device = UserProgression;
    // Each field on its own: a copy one check point further but at a lower step is refused.
    return cloud->CheckPointIndex >= device.CheckPointIndex &&
           cloud->HighestCheckPointReach >= device.HighestCheckPointReach &&
           cloud->ProgressInCheckPoint >= device.ProgressInCheckPoint;
}

}  // namespace PersonalWinStreak

namespace PersonalWinStreak {

// Starts from the device's list and appends what it lacks: device {2, 0} and copy {0, 1} give {2,
// 0, 1}. The search covers entries already appended, so a number repeated in the copy is added
// once.
UserProgressData WithClaimsOf(UserProgressData adopted, const std::vector<int>& deviceClaims) {
    std::vector<int> claims = deviceClaims;
    for (int c : adopted.CheckPointHasClaimed)
        if (std::find(claims.begin(), claims.end(), c) == claims.end()) claims.push_back(c);
    adopted.CheckPointHasClaimed = std::move(claims);
    return adopted;
}

}  // namespace PersonalWinStreak
