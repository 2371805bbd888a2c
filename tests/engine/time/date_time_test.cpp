/*
 * Tests date arithmetic, the 64-bit binary form, conversion between local and universal time, Unix
 * times and the adjustable clock. Nearly all of it rests on ticks of 100 ns plus a kind, and on a
 * process-wide local zone that the fixture sets to US Pacific. Dates around the two daylight
 * saving changes of 2024 recur because local time skips or repeats an hour there. Equality
 * compares the date and time but not the kind, so the kind is checked separately where it matters.
 */
#include "engine/time/date_time.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/static_reset.h"
#include "engine/time/clock.h"
#include "engine/time/time_zone.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DateTimeStyles;
using engine::TimeSpan;
using engine::TimeZone;

namespace {

class DateTimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto la = TimeZone::Named("America/Los_Angeles");
        // A zone that cannot be found is null. This fatal check then stops the test before its
        // body, instead of letting later comparisons fail for a less obvious reason.
        ASSERT_TRUE(la) << "tz database missing";
        TimeZone::SetLocal(la);
    }
    void TearDown() override { engine::StaticReset::ResetAll(); }
};

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Local);
}

}  // namespace

TEST_F(DateTimeTest, TicksCalendarAndArithmetic) {
    DateTime d(2024, 3, 10, 23, 30, 0);
    EXPECT_EQ(d.Ticks(), 638457102000000000);
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3155378975999999999);
    EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
    EXPECT_EQ(DateTime().Year(), 1);
    EXPECT_EQ(d.DayOfWeek(), 0);  // Sunday
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);  // Monday
    // When the target month is shorter, the day moves back to its last one: 31 January becomes 29
    // February in 2024, and 31 March less 13 months becomes 28 February 2023.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-13), DateTime(2023, 2, 28));
    EXPECT_EQ(d.AddDays(1).Day(), 11);
    EXPECT_EQ(d.AddHours(1), DateTime(2024, 3, 11, 0, 30, 0));
    EXPECT_EQ(d.AddMinutes(-31), DateTime(2024, 3, 10, 22, 59, 0));
    EXPECT_EQ(d.AddSeconds(0.5).Millisecond(), 500);
    EXPECT_EQ(DateTime(2024, 3, 13) - DateTime(2024, 3, 10, 12, 0, 0), TimeSpan(2, 12, 0, 0));
    EXPECT_TRUE(DateTime::SameDay(d, DateTime(2024, 3, 10, 0, 0, 1)));
    // 23:30 plus 31 minutes is 00:01 on the next day.
    EXPECT_FALSE(DateTime::SameDay(d, d.AddMinutes(31)));
    EXPECT_EQ(d.Date(), DateTime(2024, 3, 10));
    EXPECT_EQ(Local(2024, 3, 10).Date().Kind(), DateTimeKind::Local);
    // Out of range clamps instead of failing.
    EXPECT_EQ(DateTime().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
    // Shifts this large would overflow a plain 64-bit sum, so the limits have to be applied
    // without relying on its result.
    EXPECT_EQ(d.AddTicks(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(d.AddTicks(INT64_MAX), DateTime::MaxValue());
    DateTime bad;
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29, 0, 0, 0, 0, DateTimeKind::Unspecified, bad));
    // The constructor has no way to report an impossible date and yields MinValue, while TryCreate
    // returns false.
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue());
}

TEST_F(DateTimeTest, BinaryFormKeepsTheKindBits) {
    struct Case {
        DateTime value;
        int64_t binary;
    };
    // The top two bits hold the kind and the lower 62 the ticks. Universal time sets bit 62, so
    // the second number is the first plus 4611686018427387904.
    const Case cases[] = {
        {DateTime(2024, 3, 10, 23, 30, 0), 638457102000000000},
        {Utc(2024, 3, 10, 23, 30), 5250143120427387904},
        // Local: UTC ticks (18:00) with bit 63, so negative.
        {Local(2024, 1, 15, 10, 0), -8584962652854775808LL},
        {DateTime(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToBinary(), c.binary) << c.value.ToString("o");
        DateTime back;
        ASSERT_TRUE(DateTime::FromBinary(c.binary, back));
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(back.Kind(), c.value.Kind());
        EXPECT_EQ(back.ToBinary(), c.binary);
    }
    // A local value is read back in the zone in force on the reading device.
    TimeZone::SetLocal(TimeZone::Named("Asia/Tokyo"));
    // The stored instant is 18:00 UTC on 15 January; nine hours ahead, in Tokyo, that is 03:00 on
    // the 16th.
    DateTime tokyo = DateTime::FromBinary(-8584962652854775808LL);
    EXPECT_EQ(tokyo, DateTime(2024, 1, 16, 3, 0, 0));
    EXPECT_EQ(tokyo.Kind(), DateTimeKind::Local);
    // Near MinValue east of Greenwich the UTC ticks are negative and wrap to the top of the 62-bit range.
    TimeZone::SetLocal(TimeZone::Fixed(TimeSpan(9, 0, 0)));
    // 05:00 on the first day at +09:00 is four hours before tick zero, so the 62-bit field holds
    // 2^62 less four hours of ticks. FromBinary has to take such a high number as negative to get
    // the value back.
    DateTime early = Local(1, 1, 1, 5, 0);
    int64_t bin = early.ToBinary();
    EXPECT_EQ(static_cast<uint64_t>(bin) & 0x3FFFFFFFFFFFFFFFull,
              0x4000000000000000ull - 4 * static_cast<uint64_t>(TimeSpan::TicksPerHour));
    EXPECT_EQ(DateTime::FromBinary(bin), early);
    // Bits that give no value are refused.
    DateTime out;
    // The kind bits are zero here and the ticks are 2^62 - 1, beyond those of MaxValue.
    EXPECT_FALSE(DateTime::FromBinary(0x3FFFFFFFFFFFFFFFLL, out));
}

TEST_F(DateTimeTest, LocalAndUtcAroundDaylightSavingChanges) {
    struct Case {
        DateTime local;  // wall clock, local kind
        DateTime utc;
    };
    // US Pacific 2024: 02:00 PST -> 03:00 PDT on 10 March, 02:00 PDT -> 01:00 PST on 3 November.
    const Case toUtc[] = {
        {Local(2024, 3, 10, 1, 59, 59), Utc(2024, 3, 10, 9, 59, 59)},
        {Local(2024, 3, 10, 2, 30), Utc(2024, 3, 10, 10, 30)},  // in the gap: offset before it
        {Local(2024, 3, 10, 3, 0), Utc(2024, 3, 10, 10, 0)},
        {Local(2024, 11, 3, 0, 59), Utc(2024, 11, 3, 7, 59)},
        {Local(2024, 11, 3, 1, 30), Utc(2024, 11, 3, 9, 30)},  // repeated hour alone: standard time
        {Local(2024, 11, 3, 2, 0), Utc(2024, 11, 3, 10, 0)},
    };
    for (const Case& c : toUtc) {
        EXPECT_EQ(c.local.ToUniversalTime(), c.utc) << c.local.ToString("o");
        EXPECT_EQ(c.local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    }
    EXPECT_EQ(Utc(2024, 3, 10, 10, 30).ToLocalTime(), Local(2024, 3, 10, 3, 30));
    EXPECT_TRUE(TimeZone::Local().IsInvalidTime(Local(2024, 3, 10, 2, 30).Ticks()));
    EXPECT_TRUE(TimeZone::Local().IsAmbiguousTime(Local(2024, 11, 3, 1, 30).Ticks()));

    // Both UTC instants of the repeated hour come back unchanged through local time and the binary form.
    for (DateTime utc : {Utc(2024, 11, 3, 8, 30), Utc(2024, 11, 3, 9, 30)}) {
        DateTime local = utc.ToLocalTime();
        EXPECT_EQ(local, Local(2024, 11, 3, 1, 30));
        // Both instants show 01:30 and compare equal as local values. Only this flag tells the
        // earlier, daylight one (08:30 UTC) from the later one, and ToUniversalTime needs it to
        // return the right hour.
        EXPECT_EQ(local.IsAmbiguousDaylight(), utc == Utc(2024, 11, 3, 8, 30));
        EXPECT_EQ(local.ToUniversalTime(), utc);
        EXPECT_EQ(DateTime::FromBinary(local.ToBinary()).ToUniversalTime(), utc);
    }
    // Unspecified values: local for ToUniversalTime, UTC for ToLocalTime.
    EXPECT_EQ(DateTime(2024, 1, 1, 12, 0, 0).ToUniversalTime(), Utc(2024, 1, 1, 20, 0));
    EXPECT_EQ(DateTime(2024, 1, 1, 12, 0, 0).ToLocalTime(), Local(2024, 1, 1, 4, 0));
    EXPECT_EQ(TimeZone::Fixed(TimeSpan(5, 30, 0))->Name(), "UTC+05:30");
    EXPECT_EQ(TimeZone::Named("No/Such_Zone"), nullptr);
}

TEST_F(DateTimeTest, UnixTimes) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime::UnixEpoch());
    EXPECT_EQ(Utc(2024, 1, 1).ToUnixSeconds(), 1704067200);
    // 16:00 Pacific standard time on 31 December is midnight UTC, so both calls must give the same
    // count.
    EXPECT_EQ(Local(2023, 12, 31, 16, 0).ToUnixSeconds(), 1704067200);
    DateTime ms = DateTime::FromUnixMilliseconds(1704067200123);
    EXPECT_EQ(ms.Millisecond(), 123);
    EXPECT_EQ(ms.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(ms.ToUnixMilliseconds(), 1704067200123);
    // Half a second before the epoch rounds down to -1; cutting off the fraction would give 0, the
    // same second as the epoch itself.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixSeconds(), -1);
}

TEST_F(DateTimeTest, ClockIsSetAndAdvancedByTests) {
    engine::Clock::Set(Utc(2024, 3, 10, 9, 59));
    EXPECT_TRUE(engine::Clock::IsFixed());
    EXPECT_EQ(engine::Clock::Now(), Local(2024, 3, 10, 1, 59));
    EXPECT_EQ(engine::Clock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(engine::Clock::UtcOffset(), TimeSpan(-8, 0, 0));
    // Two minutes from 01:59 cross the change at 10:00 UTC, so the wall clock goes on to 03:01 and
    // the offset moves from -8 to -7 hours.
    engine::Clock::Advance(120.0);
    EXPECT_EQ(engine::Clock::UtcNow(), Utc(2024, 3, 10, 10, 1));
    EXPECT_EQ(engine::Clock::Now(), Local(2024, 3, 10, 3, 1));
    EXPECT_EQ(engine::Clock::UtcOffset(), TimeSpan(-7, 0, 0));
    EXPECT_EQ(engine::Clock::Today(), Local(2024, 3, 10));
    engine::Clock::Set(Local(2024, 6, 1, 12, 0));  // a local value is taken as local time
    EXPECT_EQ(engine::Clock::UtcNow(), Utc(2024, 6, 1, 19, 0));
    engine::Clock::UseSystem();
    EXPECT_FALSE(engine::Clock::IsFixed());
    EXPECT_GT(engine::Clock::UtcNow().Year(), 2020);
    engine::Clock::Set(Utc(2024, 1, 1));
    // The clock is fixed again just before this so that the reset has something to undo.
    engine::StaticReset::ResetAll();
    EXPECT_FALSE(engine::Clock::IsFixed());
}

// A shift keeps the system clock running from the moved time, tells its listeners, and is gone on the reset.
TEST_F(DateTimeTest, ClockShiftKeepsTheClockRunningAndTellsListeners) {
    std::vector<double> moves;
    engine::Clock::Moved().Subscribe([&](TimeSpan span) { moves.push_back(span.TotalSeconds()); });
    // Read before the shift, so the measured distance is at least seven days. The upper bound
    // leaves a minute for the time the test itself takes.
    const DateTime before = engine::Clock::UtcNow();
    engine::Clock::Shift(TimeSpan::FromDays(7));
    EXPECT_FALSE(engine::Clock::IsFixed());
    EXPECT_EQ(engine::Clock::SystemShift(), TimeSpan::FromDays(7));
    const double ahead = (engine::Clock::UtcNow() - before).TotalSeconds();
    EXPECT_GE(ahead, 7 * 86400.0);
    EXPECT_LT(ahead, 7 * 86400.0 + 60);
    engine::Clock::Set(Utc(2024, 1, 1));  // a fixed clock moves as by Advance
    engine::Clock::Shift(TimeSpan::FromHours(-2));
    EXPECT_EQ(engine::Clock::UtcNow(), Utc(2023, 12, 31, 22, 0));
    // Only the two shifts are reported, in seconds and with their sign; the Set between them adds
    // no entry.
    EXPECT_EQ(moves, (std::vector<double>{7 * 86400.0, -7200.0}));
    // The listener refers to the local vector, so resetting inside the test removes it while that
    // vector still exists.
    engine::StaticReset::ResetAll();
    EXPECT_EQ(engine::Clock::SystemShift(), TimeSpan());
    EXPECT_FALSE(engine::Clock::Moved().HasListeners());
}
