#pragma once
// A date and time: 100-nanosecond ticks since 0001-01-01 00:00 and a kind (unspecified, UTC, local).
//
// Contract:
// - Values run from MinValue (0001-01-01 00:00:00, which the game reads as "none") to MaxValue (9999-12-31
//   23:59:59.9999999). Decided: arithmetic that would leave the range clamps to MinValue / MaxValue instead of
//   failing. Comparisons and differences look at the ticks only, never at the kind (calendar arithmetic on naive
//   wall-clock values: no daylight-saving adjustment when subtracting).
// - `ToBinary` is the 64-bit form of the platform: the low 62 bits hold the ticks, bits 62-63 the kind (0
//   unspecified, 1 UTC, 2 local, 3 local and ambiguous in daylight saving). A local value is stored by its UTC ticks
//   with bit 63 set (so the number is negative) and `FromBinary` reads it back in the current local zone; UTC and
//   unspecified values round-trip bit for bit. `FromBinary` of bits that give no valid value answers false.
// - Local <-> UTC conversion goes through `TimeZone::Local()` (gap and overlap rules in time_zone.h).
//   `ToUniversalTime` of a UTC value and `ToLocalTime` of a local value change nothing; an unspecified value is
//   taken as local by `ToUniversalTime` and as UTC by `ToLocalTime`.
// - Texts: `ToString(format)` takes the standard letters d D f F g G M o O r R s t T u y and custom patterns (yyyy
//   yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f..fffffff F..FFFFFFF tt t K z zz zzz, '/' ':' 'quoted' and
//   \escaped literals). `ToString()` is the general text of the current culture. "r" ("... GMT") and "u" ("...Z")
//   write the value as it is, with no conversion of a local value (call `ToUniversalTime` first).
// - `TryParseExact` matches the whole text against one pattern, with no surrounding blanks. Two-letter fields need
//   two digits, one-letter fields take one or two; date fields the pattern lacks are those of 0001-01-01. Decided: "hh"
//   without "tt" in the pattern accepts 00-23, so "yyyy-MM-dd hh:mm:ss" configuration dates may use 15:00:00. A day
//   name must match the date.
// - `TryParse` is the lenient general reading: the culture's general and short-date texts, ISO 8601 ("2023-09-01",
//   "2023-09-01T10:00:00Z", "yyyy-MM-dd HH:mm:ss" and offsets), "ddd, dd MMM yyyy HH:mm:ss GMT" and 12-hour
//   "M/d/yyyy h:mm:ss tt", either clock with a fraction of the seconds; surrounding blanks are allowed. A text with "Z"
//   or an offset becomes local time.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/time/culture.h"
#include "engine/time/time_span.h"

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// How a parse treats a text without zone information (combinable).
enum class DateTimeStyles : unsigned {
    None = 0,
    AssumeLocal = 1,        // the text is local time
    AssumeUniversal = 2,    // the text is UTC; the result is converted to local unless AdjustToUniversal
    AdjustToUniversal = 4,  // the result is UTC
    RoundtripKind = 8,      // "Z" gives a UTC value, an offset a local one, neither an unspecified one
};
constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(DateTimeStyles s, DateTimeStyles flag) {
    return (static_cast<unsigned>(s) & static_cast<unsigned>(flag)) != 0;
}

class DateTime {
  public:
    static constexpr int64_t MaxTicks = 3155378975999999999;
    static constexpr int64_t UnixEpochTicks = 621355968000000000;

    // MinValue, unspecified.
    constexpr DateTime() = default;
    // Ticks (clamped to the range) and a kind.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // A calendar date and time; fields out of range give MinValue (use `TryCreate` to tell).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // False when a field is out of range.
    static bool TryCreate(int year, int month, int day, int hour, int minute, int second, int millisecond,
                          DateTimeKind kind, DateTime& out);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    int64_t Ticks() const { return static_cast<int64_t>(data_ & kTicksMask); }
    DateTimeKind Kind() const;
    // True for a local value known to be the daylight (first) occurrence of a repeated hour.
    bool IsAmbiguousDaylight() const { return (data_ >> 62) == 3; }
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.Ticks(), kind); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Sunday = 0 .. Saturday = 6.
    int DayOfWeek() const;
    // 1 .. 366.
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(Ticks() % TimeSpan::TicksPerDay); }
    // True when both fall on the same calendar day (no zone conversion).
    static bool SameDay(DateTime a, DateTime b) {
        return a.Ticks() / TimeSpan::TicksPerDay == b.Ticks() / TimeSpan::TicksPerDay;
    }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;
    // Same day of month where it exists, else the month's last day.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    int64_t ToBinary() const;
    static bool FromBinary(int64_t binary, DateTime& out);
    // FromBinary with MinValue for invalid bits.
    static DateTime FromBinary(int64_t binary);

    // Whole seconds and milliseconds since 1970-01-01 UTC (a local value is converted first).
    int64_t ToUnixSeconds() const;
    int64_t ToUnixMilliseconds() const;
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);

    // The general text of the current culture.
    std::string ToString() const;
    // Standard or custom pattern, under `culture` (invariant when not given).
    std::string ToString(std::string_view format, const Culture& culture = Culture::Invariant()) const;
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& out,
                              DateTimeStyles styles = DateTimeStyles::None,
                              const Culture& culture = Culture::Invariant());
    static bool TryParse(std::string_view text, DateTime& out, DateTimeStyles styles = DateTimeStyles::None,
                         const Culture& culture = Culture::Current());

    TimeSpan operator-(DateTime o) const { return TimeSpan(Ticks() - o.Ticks()); }
    DateTime operator-(TimeSpan s) const { return AddTicks(-s.Ticks()); }
    DateTime operator+(TimeSpan s) const { return AddTicks(s.Ticks()); }
    bool operator==(const DateTime& o) const { return Ticks() == o.Ticks(); }
    auto operator<=>(const DateTime& o) const { return Ticks() <=> o.Ticks(); }

  private:
    static constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
    static constexpr uint64_t kLocalAmbiguous = 0xC000000000000000ull;
    static DateTime FromData(uint64_t data) {
        DateTime d;
        d.data_ = data;
        return d;
    }
    DateTime WithTicks(int64_t ticks) const;
    uint64_t data_ = 0;
};

}  // namespace engine
