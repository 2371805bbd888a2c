/*
 * Checks helpers that store the UTC moment of a named event in prefs and later judge from it
 * whether the event may happen again. Tests stamp a key, move the engine clock, then ask for the
 * elapsed time, the time left in the day, or permission by hours or by days. In-memory prefs, a
 * settable clock and a fixed UTC+2 zone keep the results the same on any machine.
 */
#include "game/core/util/time_from_event_helper.h"

#include <gtest/gtest.h>

#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/time/time_zone.h"
#include "test_engine.h"

using engine::DateTime;
using engine::DateTimeKind;
using Utilities::TimeFromEventHelper;

namespace {

DateTime Utc(int y, int mo, int d, int h = 12, int mi = 0) {
    return DateTime(y, mo, d, h, mi, 0, 0, DateTimeKind::Utc);
}

class TimeFromEventHelperTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        engine::Prefs::UseMemory();
        engine::TimeZone::SetLocal(engine::TimeZone::Fixed(engine::TimeSpan(2, 0, 0)));
    }
    void TearDown() override {
        // The local zone is static, so the fixed one must not stay behind for other tests.
        engine::TimeZone::SetLocal(nullptr);
        engine::TestEngine::TearDown();
    }
    void StampAt(DateTime when) {
        // The clock has to be set first, because OnEventExecute takes the current time and not a
        // parameter.
        engine::Clock::Set(when);
        TimeFromEventHelper::OnEventExecute("Fw_AlreadyShowFerrow");
    }
};

TEST_F(TimeFromEventHelperTest, StampIsDecimalBinaryUtcAndReadsBack) {
    StampAt(Utc(2024, 3, 10, 23, 30));
    // This is the .NET binary form of a date: ticks in the low 62 bits and the kind above them,
    // where 1 means UTC, hence the added 2^62.
    int64_t expected = Utc(2024, 3, 10, 23, 30).Ticks() + (int64_t{1} << 62);
    EXPECT_EQ(engine::Prefs::GetString("Fw_AlreadyShowFerrow"), std::to_string(expected));
    EXPECT_EQ(TimeFromEventHelper::GetDateTimeExecuteEvent("Fw_AlreadyShowFerrow"), Utc(2024, 3, 10, 23, 30));
    engine::Clock::Advance(90.0);
    EXPECT_DOUBLE_EQ(TimeFromEventHelper::TimeFromEvent("Fw_AlreadyShowFerrow").TotalSeconds(), 90.0);
}

TEST_F(TimeFromEventHelperTest, AbsentOrUnreadableKeyMeansNeverHappened) {
    EXPECT_EQ(TimeFromEventHelper::TimeFromEvent("none").Ticks(), 0);
    EXPECT_EQ(TimeFromEventHelper::TimeToNewDay("none").Ticks(), 0);
    EXPECT_TRUE(TimeFromEventHelper::MeetConditionToExecuteNextEvent("none", 24));
    int skips = 0;
    EXPECT_TRUE(TimeFromEventHelper::MeetConditionToExecuteNextEvent("none", [&] { ++skips; }));
    EXPECT_EQ(skips, 0);

    engine::Prefs::SetString("bad", "yesterday");
    EXPECT_TRUE(TimeFromEventHelper::MeetConditionToExecuteNextEvent("bad", 24));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "TimeFromEventHelper: unreadable stamp under bad"));
}

TEST_F(TimeFromEventHelperTest, HoursRule) {
    StampAt(Utc(2024, 3, 10, 23, 30));
    // An absent key also reads as zero elapsed time, so zero is allowed. After that 40 minutes is
    // refused and exactly 24 hours passes, which makes the limit inclusive.
    EXPECT_TRUE(TimeFromEventHelper::MeetConditionToExecuteNextEvent("Fw_AlreadyShowFerrow", 24));  // zero elapsed
    engine::Clock::Set(Utc(2024, 3, 11, 0, 10));
    EXPECT_FALSE(TimeFromEventHelper::MeetConditionToExecuteNextEvent("Fw_AlreadyShowFerrow", 24));
    engine::Clock::Set(Utc(2024, 3, 11, 23, 30));
    EXPECT_TRUE(TimeFromEventHelper::MeetConditionToExecuteNextEvent("Fw_AlreadyShowFerrow", 24));
}

TEST_F(TimeFromEventHelperTest, NewDayRuleByWholeDayNumbers) {
    struct Case {
        DateTime stamp, now;
        bool expected;
        int skips;
    };
    // Days are counted in UTC: at UTC+2 both times of the first case fall on March 11, yet it is a
    // new day. A gap of more than one day calls the skip callback once, however long the gap is.
    const Case cases[] = {
        {Utc(2024, 3, 10, 23, 30), Utc(2024, 3, 11, 0, 10), true, 0},
        {Utc(2024, 3, 10), Utc(2024, 3, 13), true, 1},
        {Utc(2024, 12, 31), Utc(2025, 1, 1), true, 0},
        {Utc(2024, 12, 31), Utc(2025, 1, 2), true, 1},
        {Utc(2024, 6, 1), Utc(2025, 1, 1), true, 1},
        {Utc(2024, 12, 31), Utc(2026, 1, 1), true, 1},  // years later: not the next day
        {Utc(2024, 3, 10, 8), Utc(2024, 3, 10, 22), false, 0},
        {Utc(2024, 3, 12), Utc(2024, 3, 10), false, 0},  // clock set back
        {Utc(2025, 1, 1), Utc(2024, 12, 31), false, 0},
    };
    for (const Case& c : cases) {
        StampAt(c.stamp);
        // Must follow StampAt, which moves the clock to the stamp.
        engine::Clock::Set(c.now);
        int skips = 0;
        EXPECT_EQ(TimeFromEventHelper::MeetConditionToExecuteNextEvent("Fw_AlreadyShowFerrow", [&] { ++skips; }),
                  c.expected)
            << c.stamp.ToString("o") << " -> " << c.now.ToString("o");
        EXPECT_EQ(skips, c.skips) << c.stamp.ToString("o") << " -> " << c.now.ToString("o");
        // A null callback is accepted even when days were skipped, and the equal answer shows that
        // asking does not renew the stamp.
        EXPECT_EQ(TimeFromEventHelper::MeetConditionToExecuteNextEvent("Fw_AlreadyShowFerrow", nullptr), c.expected);
    }
}

TEST_F(TimeFromEventHelperTest, TimeToNewDayEndsAtLocalEndOfStampDay) {
    StampAt(Utc(2024, 3, 10, 12, 0));
    // 2024-03-10 23:59:59 at UTC+2 is 21:59:59 UTC.
    EXPECT_DOUBLE_EQ(TimeFromEventHelper::TimeToNewDay("Fw_AlreadyShowFerrow").TotalSeconds(), 9 * 3600 + 59 * 60 + 59);
}

}  // namespace
