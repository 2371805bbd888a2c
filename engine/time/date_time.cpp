#include "engine/time/date_time.h"

#include <algorithm>
#include <cmath>

#include "engine/time/time_zone.h"

namespace engine {
namespace {

constexpr int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr uint64_t kUtcFlag = 0x4000000000000000ull;
constexpr uint64_t kLocalFlag = 0x8000000000000000ull;
constexpr int64_t kDaysTo1970 = 719162;

int64_t Clamp(int64_t ticks) { return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks); }

// Days since 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + kDaysTo1970;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(int64_t days) {
    int64_t z = days - kDaysTo1970 + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(y + (m <= 2)), m, d};
}

Civil CivilOf(int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay); }

uint64_t KindBits(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Utc:
            return kUtcFlag;
        case DateTimeKind::Local:
            return kLocalFlag;
        default:
            return 0;
    }
}

int64_t AddScaled(int64_t ticks, double value, int64_t scale) {
    double delta = std::round(value * static_cast<double>(scale));
    double result = static_cast<double>(ticks) + delta;
    if (!(result >= 0)) return 0;
    if (result >= static_cast<double>(DateTime::MaxTicks)) return DateTime::MaxTicks;
    return Clamp(ticks + static_cast<int64_t>(delta));
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : data_(static_cast<uint64_t>(Clamp(ticks)) | KindBits(kind)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind) {
    TryCreate(year, month, day, hour, minute, second, millisecond, kind, *this);
}

bool DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second, int millisecond,
                         DateTimeKind kind, DateTime& out) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        return false;
    int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                    minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                    millisecond * TimeSpan::TicksPerMillisecond;
    out = DateTime(ticks, kind);
    return true;
}

DateTimeKind DateTime::Kind() const {
    switch (data_ >> 62) {
        case 0:
            return DateTimeKind::Unspecified;
        case 1:
            return DateTimeKind::Utc;
        default:
            return DateTimeKind::Local;
    }
}

int DateTime::Year() const { return CivilOf(Ticks()).year; }
int DateTime::Month() const { return CivilOf(Ticks()).month; }
int DateTime::Day() const { return CivilOf(Ticks()).day; }
int DateTime::Hour() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerMillisecond % 1000); }
int DateTime::DayOfWeek() const { return static_cast<int>((Ticks() / TimeSpan::TicksPerDay + 1) % 7); }

int DateTime::DayOfYear() const {
    int64_t days = Ticks() / TimeSpan::TicksPerDay;
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1) + 1);
}

DateTime DateTime::Date() const { return WithTicks(Ticks() - Ticks() % TimeSpan::TicksPerDay); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime DateTime::WithTicks(int64_t ticks) const {
    return FromData(static_cast<uint64_t>(Clamp(ticks)) | (data_ & ~kTicksMask));
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t t = Ticks();
    if (ticks > 0 && t > MaxTicks - ticks) return WithTicks(MaxTicks);
    if (ticks < 0 && t + ticks < 0) return WithTicks(0);  // t >= 0, so the sum cannot overflow
    return WithTicks(t + ticks);
}

DateTime DateTime::AddDays(double v) const { return WithTicks(AddScaled(Ticks(), v, TimeSpan::TicksPerDay)); }
DateTime DateTime::AddHours(double v) const { return WithTicks(AddScaled(Ticks(), v, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddMinutes(double v) const { return WithTicks(AddScaled(Ticks(), v, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddSeconds(double v) const { return WithTicks(AddScaled(Ticks(), v, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMilliseconds(double v) const {
    return WithTicks(AddScaled(Ticks(), v, TimeSpan::TicksPerMillisecond));
}

DateTime DateTime::AddMonths(int months) const {
    Civil c = CivilOf(Ticks());
    int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    if (index < 12) return WithTicks(0);
    if (index > 9999LL * 12 + 11) return WithTicks(MaxTicks);
    int year = static_cast<int>(index / 12);
    int month = static_cast<int>(index % 12) + 1;
    int day = std::min(c.day, DaysInMonth(year, month));
    return WithTicks(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + Ticks() % TimeSpan::TicksPerDay);
}

DateTime DateTime::AddYears(int years) const { return AddMonths(years * 12); }

DateTime DateTime::ToUniversalTime() const {
    if (Kind() == DateTimeKind::Utc) return *this;
    TimeSpan offset = TimeZone::Local().OffsetFromLocal(Ticks(), IsAmbiguousDaylight());
    return DateTime(Ticks() - offset.Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (Kind() == DateTimeKind::Local) return *this;
    bool ambiguous = false;
    TimeSpan offset = TimeZone::Local().OffsetFromUtc(Ticks(), &ambiguous);
    DateTime local(Ticks() + offset.Ticks(), DateTimeKind::Local);
    if (ambiguous) local.data_ |= kLocalAmbiguous;
    return local;
}

int64_t DateTime::ToBinary() const {
    if (Kind() != DateTimeKind::Local) return static_cast<int64_t>(data_);
    TimeSpan offset = TimeZone::Local().OffsetFromLocal(Ticks(), IsAmbiguousDaylight());
    int64_t stored = Ticks() - offset.Ticks();
    if (stored < 0) stored += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalFlag);
}

bool DateTime::FromBinary(int64_t binary, DateTime& out) {
    uint64_t bits = static_cast<uint64_t>(binary);
    if ((bits & kLocalFlag) == 0) {
        int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
        if (ticks > MaxTicks) return false;
        out = FromData(bits);
        return true;
    }
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    // Negative UTC ticks (a local time near MinValue east of Greenwich) were stored at the top of the range.
    if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
    const TimeZone& zone = TimeZone::Local();
    bool ambiguous = false;
    int64_t offset;
    if (ticks < 0)
        offset = zone.OffsetFromUtc(0).Ticks();
    else if (ticks > MaxTicks)
        offset = zone.OffsetFromUtc(MaxTicks).Ticks();
    else
        offset = zone.OffsetFromUtc(ticks, &ambiguous).Ticks();
    ticks += offset;
    if (ticks < 0) ticks += TimeSpan::TicksPerDay;
    if (ticks < 0 || ticks > MaxTicks) return false;
    out = FromData(static_cast<uint64_t>(ticks) | (ambiguous ? kLocalAmbiguous : kLocalFlag));
    return true;
}

DateTime DateTime::FromBinary(int64_t binary) {
    DateTime d;
    FromBinary(binary, d);
    return d;
}

int64_t DateTime::ToUnixSeconds() const {
    int64_t t = ToUniversalTime().Ticks() - UnixEpochTicks;
    return t / TimeSpan::TicksPerSecond - (t % TimeSpan::TicksPerSecond < 0 ? 1 : 0);
}

int64_t DateTime::ToUnixMilliseconds() const {
    int64_t t = ToUniversalTime().Ticks() - UnixEpochTicks;
    return t / TimeSpan::TicksPerMillisecond - (t % TimeSpan::TicksPerMillisecond < 0 ? 1 : 0);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    if (seconds > (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond) return DateTime(MaxTicks, DateTimeKind::Utc);
    if (seconds < -UnixEpochTicks / TimeSpan::TicksPerSecond) return DateTime(0, DateTimeKind::Utc);
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms) {
    if (ms > (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond) return DateTime(MaxTicks, DateTimeKind::Utc);
    if (ms < -UnixEpochTicks / TimeSpan::TicksPerMillisecond) return DateTime(0, DateTimeKind::Utc);
    return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

}  // namespace engine
