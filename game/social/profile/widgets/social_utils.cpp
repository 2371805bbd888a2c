/*
 * Keeps cool-downs as one preference string per key, and turns ages, loosely typed values and
 * time-zone regions into text. The setters write a cool-down's end, GetNextTimeDuration reads it
 * back as a date, and DoneTimer and CheckTimer decide from that date, so no timer state is held in
 * memory. ValueText is the conversion shared by the map reads, the key flattening and the
 * placeholder filling. The zone lookups scan one constant table.
 */
#include "game/social/profile/widgets/social_utils.h"

#include <charconv>
#include <sstream>

#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/time/time_span.h"
#include "game/social/client/plexa_utils.h"

namespace Plexa {

// Cool-downs run on this clock, while the age texts below compare with the device clock, so the
// two can disagree.
engine::DateTime DurationTimer::Now() { return TimeServer::CurrentTime(); }

// Replaces the stored end, so a second call restarts the cool-down from now instead of adding to
// it.
void DurationTimer::SetNextTimeDuration(const std::string& key, int hours) {
    engine::Prefs::SetString(key, std::to_string(Now().AddHours(hours).ToBinary()));
}

// GetNextTimeDuration takes this text through its TryParse branch. If the text did not parse, the
// fallback to now would also count as over in DoneTimer.
void DurationTimer::ResetTimer(const std::string& key) {
    engine::Prefs::SetString(key, engine::DateTime::MinValue().ToString());
}

engine::DateTime DurationTimer::GetNextTimeDuration(const std::string& key) {
    const std::string text = engine::Prefs::GetString(key, "");
    if (text.empty()) return Now();
    int64_t binary = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The whole text must be consumed: from_chars stops without an error at the first non-digit,
    // so a date text such as "1/1/0001" would otherwise be read as the number 1.
    if (ec == std::errc() && end == text.data() + text.size()) {
        engine::DateTime d;
        if (engine::DateTime::FromBinary(binary, d)) return d;
        return Now();
    }
    engine::DateTime parsed;
    if (engine::DateTime::TryParse(text, parsed)) return parsed;
    return Now();
}

bool DurationTimer::DoneTimer(const std::string& key) {
    // The end is read before now is taken. A missing entry yields the time of the read, so it
    // counts as done as long as the clock does not step back in between.
    engine::DateTime end = GetNextTimeDuration(key);
    engine::DateTime now = Now();
    // Compare in one kind: the stored end may be local or unspecified.
    return end.ToUniversalTime() <= now.ToUniversalTime();
}

void DurationTimer::CheckTimer(const std::string& key, int hours) {
    engine::TimeSpan left = GetNextTimeDuration(key).ToUniversalTime() - Now().ToUniversalTime();
    // The cast drops the fraction: with hours = 24, a rest of 24 h 59 min stays as it is, while 25
    // h is cut back to 24 h.
    if (static_cast<int64_t>(left.TotalHours()) > hours) SetNextTimeDuration(key, hours);
}

std::string GetTimer::ConvertTimerFromNow(engine::DateTime ago) {
    engine::TimeSpan age = engine::Clock::Now() - ago;
    // A time ahead of the device clock gives a negative age; it gets the youngest text instead of
    // negative numbers.
    if (age.Ticks() < 0) return "a few seconds ago";
    const int d = age.Days(), h = age.Hours(), m = age.Minutes();
    // Weeks start after the seventh day: 7 days 3 hours gives "7d 3h ago", 8 days gives "1w 1d
    // ago".
    if (d > 7) return std::to_string(d / 7) + "w " + std::to_string(d % 7) + "d ago";
    if (d >= 1) return std::to_string(d) + "d " + std::to_string(h) + "h ago";
    if (h >= 1) return std::to_string(h) + "h " + std::to_string(m) + "m ago";
    if (m >= 1) return std::to_string(m) + "m ago";
    return "a few seconds ago";
}

bool GetTimer::CheckTimerGreaterAHour(engine::DateTime ago) {
    engine::TimeSpan age = engine::Clock::Now() - ago;
    return age.Days() > 0 || age.Hours() > 1;
}

// Tries one kind after another, since TryGet accepts just the exact kind. The integers come before
// the general number read so that they are written digit by digit and never pass through a double.
std::string SocialAdvanceUtils::ValueText(const engine::Value& v) {
    std::string s;
    if (v.TryGet(s)) return s;
    int32_t i32 = 0;
    if (v.TryGet(i32)) return std::to_string(i32);
    int64_t i64 = 0;
    if (v.TryGet(i64)) return std::to_string(i64);
    bool b = false;
    if (v.TryGet(b)) return b ? "True" : "False";
    double d = 0;
    if (v.TryGetNumber(d)) {
        std::ostringstream out;
        out << d;
        return out.str();
    }
    return v.KeyText();
}

std::optional<std::string> SocialAdvanceUtils::TryGetStringValue(const engine::Value::Map& map,
                                                                 const std::string& key) {
    auto it = map.find(key);
    if (it == map.end()) return std::string();
    // Null is sorted out here because ValueText returns a plain string and could not report it.
    if (it->second.IsNull()) return std::nullopt;
    return ValueText(it->second);
}

engine::Value::Map SocialAdvanceUtils::TryParseDictionary(const engine::Value::ObjectMap& map) {
    engine::Value::Map out;
    for (const auto& [k, v] : map) out[ValueText(k)] = v;
    return out;
}

std::string SocialAdvanceUtils::ReplaceMoreInfo(const engine::Value::Map* moreInfo, std::string content) {
    if (!moreInfo) return content;
    for (const auto& [key, value] : *moreInfo) {
        // The bare key is looked for first, so keys the text does not mention cost no conversion.
        // A null value leaves its placeholder standing.
        if (content.find(key) == std::string::npos || value.IsNull()) continue;
        const std::string placeholder = "{" + key + "}";
        const std::string text = ValueText(value);
        // The search resumes behind the inserted text, so a value that contains its own
        // placeholder, such as "{name}!" for "name", is not expanded again and the loop ends.
        for (size_t at = content.find(placeholder); at != std::string::npos;
             at = content.find(placeholder, at + text.size()))
            content.replace(at, placeholder.size(), text);
    }
    return content;
}

namespace {
// One region's ids; `windows` is null where the table gives no Windows id.
struct Zone {
    RegionTimezone zone;
    const char* iana;
    const char* windows;
};
// Rows are found by their `zone` value, not by position, so their order is free, but a new region
// needs a row here or both lookups return none.
constexpr Zone kZones[] = {
    {RegionTimezone::Pacific_Midway, "Pacific/Midway", nullptr},
    {RegionTimezone::Pacific_Honolulu, "Pacific/Honolulu", "Hawaiian Standard Time"},
    {RegionTimezone::America_Anchorage, "America/Anchorage", "Alaskan Standard Time"},
    {RegionTimezone::America_Los_Angeles, "America/Los_Angeles", "Pacific Standard Time"},
    {RegionTimezone::America_Boise, "America/Boise", "Mountain Standard Time"},
    {RegionTimezone::America_Bahia_Banderas, "America/Bahia_Banderas", "Central Standard Time (Mexico)"},
    {RegionTimezone::America_New_York, "America/New_York", "Eastern Standard Time"},
    {RegionTimezone::America_Montserrat, "America/Montserrat", "Atlantic Standard Time"},
    {RegionTimezone::America_Sao_Paulo, "America/Sao_Paulo", "E. South America Standard Time"},
    {RegionTimezone::Atlantic_South_Georgia, "Atlantic/South_Georgia", nullptr},
    {RegionTimezone::Atlantic_Azores, "Atlantic/Azores", "Azores Standard Time"},
    {RegionTimezone::Europe_London, "Europe/London", "GMT Standard Time"},
    {RegionTimezone::Europe_Amsterdam, "Europe/Amsterdam", "W. Europe Standard Time"},
    {RegionTimezone::Europe_Helsinki, "Europe/Helsinki", nullptr},
    {RegionTimezone::Asia_Qatar, "Asia/Qatar", nullptr},
    {RegionTimezone::Asia_Dubai, "Asia/Dubai", nullptr},
    {RegionTimezone::Asia_Oral, "Asia/Oral", nullptr},
    {RegionTimezone::Asia_Dhaka, "Asia/Dhaka", nullptr},
    {RegionTimezone::Asia_Bangkok, "Asia/Bangkok", nullptr},
    {RegionTimezone::Asia_Hong_Kong, "Asia/Hong_Kong", nullptr},
    {RegionTimezone::Asia_Tokyo, "Asia/Tokyo", nullptr},
    {RegionTimezone::Australia_Sydney, "Australia/Sydney", nullptr},
    {RegionTimezone::Antarctica_Casey, "Antarctica/Casey", nullptr},
    {RegionTimezone::Antarctica_McMurdo, "Antarctica/McMurdo", nullptr},
    {RegionTimezone::Pacific_Apia, "Pacific/Apia", nullptr},
    {RegionTimezone::Pacific_Kiritimati, "Pacific/Kiritimati", nullptr},
};
}  // namespace

std::optional<std::string> ToDisplayString(RegionTimezone zone) {
    for (const Zone& z : kZones)
        if (z.zone == zone) return std::string(z.iana);
    return std::nullopt;
}

// A row with a null Windows id ends like an unknown zone: America_New_York gives "Eastern Standard
// Time", Asia_Tokyo gives none.
std::optional<std::string> SystemTimezoneId(RegionTimezone zone) {
    for (const Zone& z : kZones)
        if (z.zone == zone && z.windows) return std::string(z.windows);
    return std::nullopt;
}

}  // namespace Plexa
