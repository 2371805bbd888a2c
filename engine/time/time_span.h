#pragma once
// A signed duration in 100-nanosecond ticks.
//
// Contract:
// - Components truncate toward zero: a negative span has negative days, hours (-23..0), minutes and seconds
//   (-59..0). Totals are fractional; `TotalHoursWhole` drops the fraction (days x 24 + hours).
// - `ToString` is the invariant "c" form: [-][d.]hh:mm:ss[.fffffff] ("00:00:00" for zero, the fraction only when
//   not zero, always seven digits).
// - `TryParse` reads that form and the shorter invariant ones: "d" (whole days, so "0" is zero), "hh:mm",
//   "hh:mm:ss", "d.hh:mm[:ss]", "d:hh:mm:ss", each with an optional leading "-", surrounding white space and a
//   fraction of up to seven digits after the seconds. Hours must be 0-23, minutes and seconds 0-59.
// - `From*` of a fractional count rounds to the nearest tick; values beyond the range clamp to Min/MaxValue.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
  public:
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    explicit constexpr TimeSpan(int64_t ticks) : ticks_(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    constexpr int64_t Ticks() const { return ticks_; }
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
    // Whole hours with the fraction dropped (days x 24 + hours).
    int64_t TotalHoursWhole() const { return ticks_ / TicksPerHour; }
    // The magnitude; MinValue, which has no positive counterpart, gives MaxValue.
    TimeSpan Duration() const { return ticks_ < 0 ? -*this : *this; }

    // The invariant "c" text.
    std::string ToString() const;
    // Reads the invariant forms; false (out untouched) otherwise.
    static bool TryParse(std::string_view text, TimeSpan& out);

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    // Negation; -MinValue saturates to MaxValue.
    constexpr TimeSpan operator-() const { return TimeSpan(ticks_ == INT64_MIN ? INT64_MAX : -ticks_); }
    TimeSpan& operator+=(TimeSpan o) {
        ticks_ += o.ticks_;
        return *this;
    }
    TimeSpan& operator-=(TimeSpan o) {
        ticks_ -= o.ticks_;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

  private:
    int64_t ticks_ = 0;
};

}  // namespace engine
