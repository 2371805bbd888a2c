/*
 * Turns a clock reading into season ends and into the texts shown for them. ToCivil and FromCivil
 * are plain calendar arithmetic and know nothing of zones; the zone enters only through
 * DeviceOffsetSeconds. The season ends are computed as calendar dates and then moved by the hours
 * from FindTimeZoneDiff. SeasonBounds picks the rule for a life cycle, and RememberSeasonEnd keeps
 * the latest end in the preferences through FormatDate and ParseDate. The one value held in memory
 * between calls is the test offset.
 */
#include "game/social/profile/seasonal_utils.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/io/prefs.h"
#include "game/social/client/plexa_utils.h"

namespace Plexa {
namespace {

constexpr const char* kLastEndDate = "Plexa_SeasonalLeaderboard_LastEndDate";
std::optional<int64_t> g_offsetForTests;

// Counts days from 1970-01-01. The year is made to begin in March, so the leap day comes last and
// the day of the year needs no leap test; 719468 is the number of days from 0000-03-01 to
// 1970-01-01. The month must be 1 to 12, which FromCivil sees to.
int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Rounds down where C++ division rounds towards zero: second -1 belongs to day -1, not day 0, so
// times before 1970 keep their date.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t StartOfDay(int64_t t) { return FloorDiv(t, SeasonalUtils::kDay) * SeasonalUtils::kDay; }

}  // namespace

CivilTime SeasonalUtils::ToCivil(int64_t t) {
    // Rounding the day down leaves secs between 0 and 86399 even for a negative t; the hour,
    // minute and second below rely on that.
    int64_t days = FloorDiv(t, kDay), secs = t - days * kDay;
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    CivilTime c;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2));
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>(secs / 60 % 60);
    c.second = static_cast<int>(secs % 60);
    // 11 is Thursday's 4 plus a full week: days % 7 can be as low as -6, and the extra 7 keeps the
    // sum from going negative. Day 0 gives 11 % 7 = 4.
    c.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return c;
}

int64_t SeasonalUtils::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    // Month overflow (13 = January of the next year) is allowed.
    year += FloorDiv(month - 1, 12);
    // The year is carried before this line because it needs the month as passed in. Month 13 adds
    // FloorDiv(12, 12) = 1 year and becomes 1; month 0 takes a year off and becomes 12.
    month = static_cast<int>(((month - 1) % 12 + 12) % 12 + 1);
    return DaysFromCivil(year, month, day) * kDay + hour * 3600 + minute * 60 + second;
}

int64_t SeasonalUtils::DeviceOffsetSeconds() {
    if (g_offsetForTests) return *g_offsetForTests;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

void SeasonalUtils::SetDeviceOffsetForTests(std::optional<int64_t> seconds) { g_offsetForTests = seconds; }

int64_t SeasonalUtils::NowLocal() { return TimeServer::CurrentUnixSeconds() + DeviceOffsetSeconds(); }

int64_t SeasonalUtils::GetSecondSundayOfMarch(int year) {
    int64_t first = FromCivil(year, 3, 1);
    int w = ToCivil(first).weekday;
    // (7 - w) % 7 is the way from the 1st to the first Sunday, 0 when the 1st is one; a week more
    // gives the second. 2026-03-01 is a Sunday, so the result is March 8.
    return first + ((7 - w) % 7 + 7) * kDay;
}

int64_t SeasonalUtils::GetFirstSundayOfNovember(int year) {
    int64_t first = FromCivil(year, 11, 1);
    int w = ToCivil(first).weekday;
    return first + ((7 - w) % 7) * kDay;
}

int SeasonalUtils::FireBaseTimeZone(int64_t now) {
    int year = ToCivil(now).year;
    int64_t from = GetSecondSundayOfMarch(year) + 2 * 3600, to = GetFirstSundayOfNovember(year) + 2 * 3600;
    return now >= from && now < to ? -7 : -8;
}

int SeasonalUtils::FindTimeZoneDiff(int64_t now) {
    int64_t d = DeviceOffsetSeconds();
    // Moves the offset one second away from zero before the truncating division, so one that is a
    // second short of a full hour still counts as that hour. Part hours are dropped: UTC+5:30
    // gives 19801 / 3600 = 5, which is 13 hours from -8.
    d += d < 0 ? -1 : 1;
    int h = static_cast<int>(d / 3600);
    return std::abs(h - FireBaseTimeZone(now));
}

int64_t SeasonalUtils::FirstDayOfNextWeek(int64_t now) {
    int64_t diff = FindTimeZoneDiff(now) * 3600LL;
    int64_t today = StartOfDay(now) + 1;
    int w = ToCivil(now).weekday;
    // Early on a Monday the shifted end of the running week is still ahead, so it is today's and
    // not the one seven days on.
    if (w == 1 && now < today + diff) return today + diff;
    // Days to the coming Monday: 1 from Sunday, 5 from Wednesday. Monday itself gives 0 and is
    // raised to 7, since today's end has passed by then.
    int k = (8 - w) % 7;
    if (k == 0) k = 7;
    return today + k * kDay + diff;
}

int64_t SeasonalUtils::FirstDayOfNextMonth(int64_t now) {
    int64_t diff = FindTimeZoneDiff(now) * 3600LL + 60;
    CivilTime c = ToCivil(now);
    int64_t t = FromCivil(c.year, c.month, 1) + diff;
    // On the 1st the shifted end may still lie ahead; after it, the next month counts. In December
    // that is month 13, which FromCivil carries into January.
    if (now < t) return t;
    return FromCivil(c.year, c.month + 1, 1) + diff;
}

int64_t SeasonalUtils::FirstDayOfNextQuarter(int64_t now) {
    int64_t diff = FindTimeZoneDiff(now) * 3600LL + 60;
    CivilTime c = ToCivil(now);
    // First month of the following quarter: February gives 0 * 3 + 4 = 4, November gives 3 * 3 + 4
    // = 13, again January through FromCivil.
    int next = (c.month - 1) / 3 * 3 + 4;
    return FromCivil(c.year, next, 1) + diff;
}

std::optional<std::pair<int64_t, int64_t>> SeasonalUtils::SeasonBounds(const std::string& lifeCycle, int64_t now) {
    if (lifeCycle == "weekly") return std::pair{now, FirstDayOfNextWeek(now)};
    if (lifeCycle == "monthly") return std::pair{now, FirstDayOfNextMonth(now)};
    if (lifeCycle == "quarterly") {
        int64_t end = FirstDayOfNextQuarter(now);
        return std::pair{end - 90 * kDay, end};
    }
    return std::nullopt;
}

std::string SeasonalUtils::ConvertMonthToWord(int month) {
    static const char* words[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? words[month - 1] : "Unknown";
}

std::string SeasonalUtils::FullMonthName(int month) {
    static const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? names[month - 1] : "Unknown";
}

std::pair<int, int> SeasonalUtils::GetWeekOfMonth(int64_t t) {
    CivilTime c = ToCivil(t);
    int64_t first = FromCivil(c.year, c.month, 1);
    // The Sunday on or before the 1st, so weeks run Sunday to Saturday and week 1 may be short.
    // 2026-04-01 is a Wednesday, g is March 29, and April 5 already counts as week 2.
    int64_t g = first - ToCivil(first).weekday * kDay;
    return {static_cast<int>((StartOfDay(t) - g) / kDay / 7 + 1), c.month};
}

std::string SeasonalUtils::GetWeekLabelFull(int64_t t) {
    CivilTime c = ToCivil(t);
    return FullMonthName(c.month) + " " + std::to_string(c.year) + " - Week " + std::to_string(GetWeekOfMonth(t).first);
}

std::string SeasonalUtils::CalculateTimeToDisplay(int64_t start, int64_t end) {
    int64_t span = end - start;
    auto word = [](int64_t t) {
        CivilTime c = ToCivil(t);
        return ConvertMonthToWord(c.month) + " " + std::to_string(c.year);
    };
    if (span >= 32 * kDay) return word(start) + " - " + word(end);
    // A month's end lies on the 1st of the following month, so one day is taken off to name the
    // month that closes: an end on April 1 reads "Mar".
    if (span > 15 * kDay) return word(end - kDay);
    return GetWeekLabelFull(start);
}

std::string SeasonalUtils::CountDownText(int64_t left) {
    if (left <= 0) return "Ended";
    char buf[32];
    if (left >= kDay)
        std::snprintf(buf, sizeof buf, "%lldd %02lldh", static_cast<long long>(left / kDay),
                      static_cast<long long>(left % kDay / 3600));
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                      static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    return buf;
}

std::string SeasonalUtils::FormatDate(int64_t t) {
    CivilTime c = ToCivil(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return buf;
}

std::optional<int64_t> SeasonalUtils::ParseDate(const std::string& text) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    char ampm[3] = {0};
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) == 6 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) == 6) {
    } else if (int n = std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %2s", &mo, &d, &y, &h, &mi, &s, ampm); n >= 3) {
        // The old culture text: month/day/year, a 12-hour clock with AM/PM.
        if (n == 7 && (ampm[0] == 'P' || ampm[0] == 'p') && h < 12) h += 12;
        if (n == 7 && (ampm[0] == 'A' || ampm[0] == 'a') && h == 12) h = 0;
        // With a date alone or an incomplete time, whatever was read of the time is dropped and
        // the result is midnight.
        if (n < 6) h = mi = s = 0;
    } else {
        return std::nullopt;
    }
    // Second 60 passes, and the plain sum in FromCivil carries it into the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || y < 1) return std::nullopt;
    return FromCivil(y, mo, d, h, mi, s);
}

bool SeasonalUtils::RememberSeasonEnd(int64_t end) {
    std::optional<int64_t> stored = ParseDate(engine::Prefs::GetString(kLastEndDate));
    // An absent or unreadable stored date lets any end in, but the answer is then false: only an
    // end that replaces an earlier one counts as later.
    bool later = !stored || end > *stored;
    // Written even when the stored date wins, which turns a date in the old slashed form into the
    // current one.
    engine::Prefs::SetString(kLastEndDate, FormatDate(later ? end : *stored));
    return later && stored.has_value();
}

}  // namespace Plexa
