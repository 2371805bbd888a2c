#pragma once
// `SeasonalUtils`: season boundaries of the seasonal board on the back end's clock and zone, and its labels. Times
// are "local seconds": Unix seconds plus the device's zone offset, so civil dates read straight off them.
//
// Contract:
// - The back end's zone is UTC-7 from the second Sunday of March 02:00 to the first Sunday of November 02:00 (local
//   clock), else UTC-8. `FindTimeZoneDiff` is the hours between the device's zone and the back end's, never
//   negative: every board of every client ends at the same shift, whichever side of the back end's zone it is on.
// - The season ends: weekly at Monday 00:00:01, monthly at the 1st 00:01, quarterly at the next quarter's 1st
//   00:01, each back-end wall time, expressed in local seconds.
// - "Plexa_SeasonalLeaderboard_LastEndDate" is written as "YYYY-MM-DD HH:MM:SS" (local); older culture texts
//   ("12/28/2026 10:00:00 AM") still read.
#include <cstdint>
#include <optional>
#include <string>

namespace Plexa {

struct CivilTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int weekday = 4;  // Sunday 0
};

class SeasonalUtils {
  public:
    static constexpr int64_t kDay = 86400;
    static CivilTime ToCivil(int64_t localSeconds);
    static int64_t FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The device's zone offset in seconds; settable for tests (none: the system's).
    static int64_t DeviceOffsetSeconds();
    static void SetDeviceOffsetForTests(std::optional<int64_t> seconds);
    // Now in local seconds, on the social layer's server-anchored clock.
    static int64_t NowLocal();

    static int64_t GetSecondSundayOfMarch(int year);
    static int64_t GetFirstSundayOfNovember(int year);
    static int FireBaseTimeZone(int64_t nowLocal);
    static int FindTimeZoneDiff(int64_t nowLocal);

    static int64_t FirstDayOfNextWeek(int64_t nowLocal);
    static int64_t FirstDayOfNextMonth(int64_t nowLocal);
    static int64_t FirstDayOfNextQuarter(int64_t nowLocal);
    // The running season's (start, end) for a life cycle; none for an unknown one.
    static std::optional<std::pair<int64_t, int64_t>> SeasonBounds(const std::string& lifeCycle, int64_t nowLocal);

    static std::string ConvertMonthToWord(int month);
    static std::string FullMonthName(int month);
    // (week of the month, month) of a date.
    static std::pair<int, int> GetWeekOfMonth(int64_t localSeconds);
    static std::string GetWeekLabelFull(int64_t localSeconds);
    static std::string CalculateTimeToDisplay(int64_t start, int64_t end);
    // "2d 04h", "04:05:06", "Ended".
    static std::string CountDownText(int64_t secondsLeft);

    // The stored date as written, or none when it does not read.
    static std::string FormatDate(int64_t localSeconds);
    static std::optional<int64_t> ParseDate(const std::string& text);
    // Stores the later of `end` and the stored date; answers whether `end` is later than what was stored.
    static bool RememberSeasonEnd(int64_t end);
};

}  // namespace Plexa
