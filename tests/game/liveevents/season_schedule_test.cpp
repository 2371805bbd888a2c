/*
 * Compares season numbers, season bounds and the in-season and in-pause answers of an event
 * schedule with dates worked out by hand. Schedules are built from text dates and a loop of a
 * type, a length and a pause, then probed at chosen instants, mostly right at the edges.
 * Validation and JSON reading are tested apart from the date arithmetic, because a config can be
 * read without being valid, and can be valid and still never run a season.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/data/default_event_config.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::DateTime;

// An empty `end` stands for no end date. The type "none" is used with -1 for both numbers, which
// validation accepts for that type though it refuses negatives for a day loop.
DefaultEventConfig Schedule(const char* start, const char* end, const char* type, int value, int delay) {
    DefaultEventConfig c;
    c.startDate = start;
    c.endDate = end;
    c.loop = EventLoopConfig{type, value, delay};
    return c;
}

DateTime At(int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return DateTime(y, m, d, h, mi, s); }

// One instant with its expected answers. A season keeps its number through the pause that follows
// it, so `season` can be 1 while `inSeason` is false; -1 means that no season applies.
struct Probe {
    DateTime at;
    int season;
    bool inSeason;
    bool inDelay;
};

void ExpectProbes(const DefaultEventConfig& c, std::initializer_list<Probe> probes, const char* name) {
    for (const Probe& p : probes) {
        EXPECT_EQ(c.GetSeason(p.at), p.season) << name << " " << p.at.ToString();
        EXPECT_EQ(c.IsInSeason(p.at), p.inSeason) << name << " " << p.at.ToString();
        EXPECT_EQ(c.IsInDelayTime(p.at), p.inDelay) << name << " " << p.at.ToString();
    }
}

// Five days on and two off make a cycle of seven. Season 53 starts 52 * 7 = 364 days after 1
// January, on 30 December 2024, and would run five days if the end date did not cut it to one. The
// end is exclusive: at midnight on 31 December the event is already over.
TEST(SeasonSchedule, ScheduleADayLoopWithPause) {
    const auto a = Schedule("2024-01-01", "2024-12-31", "day", 5, 2);
    ASSERT_TRUE(a.IsValid());
    ExpectProbes(a,
                 {{At(2024, 1, 1), 1, true, false},
                  {At(2024, 1, 5, 23, 59, 59), 1, true, false},
                  {At(2024, 1, 6), 1, false, true},
                  {At(2024, 1, 8), 2, true, false},
                  {At(2024, 12, 30, 12), 53, true, false},
                  {At(2024, 12, 31), -1, false, false}},
                 "A");
    EXPECT_TRUE(a.IsEndEvent(At(2024, 12, 31)));
    EXPECT_EQ(a.GetSeasonStartDate(1), At(2024, 1, 1));
    EXPECT_EQ(a.GetSeasonEndDate(1), At(2024, 1, 6));
    EXPECT_EQ(a.GetSeasonStartDate(2), At(2024, 1, 8));
    EXPECT_EQ(a.GetSeasonEndDate(2), At(2024, 1, 13));
    EXPECT_EQ(a.GetSeasonStartDate(53), At(2024, 12, 30));
    EXPECT_EQ(a.GetSeasonEndDate(53), At(2024, 12, 31));  // clipped to the end
    // Seasons count from 1, and season 54 would start on 6 January 2025, after the end, so neither
    // has any dates.
    for (int s : {0, 54}) {
        EXPECT_FALSE(a.GetSeasonStartDate(s)) << s;
        EXPECT_FALSE(a.GetSeasonEndDate(s)) << s;
    }
}

// Month loops follow calendar months, not spans of days from the start. Season 1 is what is left
// of January, February is the pause, and season 2 is the whole of March. Seven cycles of two
// months put season 7 in January 2025. A month season ends at the last second of its last day,
// whereas a day season ends at the midnight after it.
TEST(SeasonSchedule, ScheduleBEndlessMonthLoop) {
    const auto b = Schedule("2024-01-15", "", "month", 1, 1);
    ASSERT_TRUE(b.IsValid());
    EXPECT_TRUE(b.IsPreEvent(At(2024, 1, 10)));
    ExpectProbes(b,
                 {{At(2024, 1, 10), -1, false, false},
                  {At(2024, 1, 15), 1, true, false},
                  {At(2024, 2, 10), 1, false, true},
                  {At(2024, 3, 1), 2, true, false},
                  {At(2024, 3, 31, 23, 59, 59), 2, true, false},
                  {At(2025, 1, 1), 7, true, false}},
                 "B");
    EXPECT_EQ(b.GetSeasonStartDate(1), At(2024, 1, 15));
    EXPECT_EQ(b.GetSeasonEndDate(1), At(2024, 1, 31, 23, 59, 59));
    EXPECT_EQ(b.GetSeasonStartDate(2), At(2024, 3, 1));
    EXPECT_EQ(b.GetSeasonEndDate(2), At(2024, 3, 31, 23, 59, 59));
    EXPECT_EQ(b.GetSeasonStartDate(7), At(2025, 1, 1));
    EXPECT_EQ(b.GetSeasonEndDate(7), At(2025, 1, 31, 23, 59, 59));
    EXPECT_FALSE(b.IsEndEvent(At(2099, 1, 1)));
}

// Starting on 20 November, a length of two covers the rest of November and all of December, so the
// next season opens on 1 January. Its end falls on 28 February, as 2025 is no leap year.
TEST(SeasonSchedule, ScheduleCMonthsCarryIntoTheNextYear) {
    const auto c = Schedule("2024-11-20", "", "month", 2, 0);
    EXPECT_EQ(c.GetSeasonEndDate(1), At(2024, 12, 31, 23, 59, 59));
    EXPECT_EQ(c.GetSeasonStartDate(2), At(2025, 1, 1));
    EXPECT_EQ(c.GetSeasonEndDate(2), At(2025, 2, 28, 23, 59, 59));
    EXPECT_EQ(c.GetSeasonStartDate(3), At(2025, 3, 1));
}

TEST(SeasonSchedule, ScheduleDHourLoopWithoutPauseAndA24HourStart) {
    const auto d = Schedule("2024-05-01 10:00:00", "", "hour", 12, 0);
    ASSERT_TRUE(d.IsValid());
    EXPECT_EQ(d.GetSeasonStartDate(1), At(2024, 5, 1, 10));
    EXPECT_EQ(d.GetSeasonEndDate(1), At(2024, 5, 1, 22));
    // Without a pause the instant 22:00 is both the end of season 1 and the start of season 2, and
    // it counts for season 2.
    ExpectProbes(d, {{At(2024, 5, 1, 21, 59, 59), 1, true, false}, {At(2024, 5, 1, 22), 2, true, false}}, "D");
}

// Without a loop the whole event is season 1, from the start up to but not including the end date.
// Season 2 has no dates.
TEST(SeasonSchedule, ScheduleEOneOffEvent) {
    const auto e = Schedule("2024-06-01", "2024-06-08", "none", -1, -1);
    ASSERT_TRUE(e.IsValid());
    ExpectProbes(e,
                 {{At(2024, 6, 1), 1, true, false},
                  {At(2024, 6, 7, 23, 59, 59), 1, true, false},
                  {At(2024, 6, 8), -1, false, false}},
                 "E");
    EXPECT_EQ(e.GetSeasonStartDate(1), At(2024, 6, 1));
    EXPECT_EQ(e.GetSeasonEndDate(1), At(2024, 6, 8));
    EXPECT_FALSE(e.GetSeasonStartDate(2));
    EXPECT_FALSE(e.GetSeasonEndDate(2));
}

// Uses the engine fixture because these cases read the captured log.
class SeasonScheduleLog : public engine::TestEngine {};

TEST_F(SeasonScheduleLog, ValidationNamesTheFirstProblem) {
    struct Case {
        const char* name;
        DefaultEventConfig config;
        bool valid;
        const char* log;
    };
    // Schedule() always fills in a loop, so the config without one is built by hand.
    DefaultEventConfig noLoop;
    noLoop.startDate = "2024-01-01";
    noLoop.endDate = "2024-02-01";
    // Dates must match the expected form exactly: no blanks around them, two-digit months, and a
    // space rather than a T before the time. Loop types are lower case and singular. A bad loop
    // may be reported by the loop or by the event that holds it, so "hours" and "Day" look for
    // different messages. An end before the start is accepted here and simply yields no season.
    const Case cases[] = {
        {"afternoon start", Schedule("2024-05-01 12:30:00", "2024-06-01", "none", -1, -1), true, ""},
        {"hour 23 accepted", Schedule("2024-05-01 23:15:00", "2024-06-01 13:00:00", "none", -1, -1), true, ""},
        {"one-digit month", Schedule("2024-5-1", "2024-06-01", "none", -1, -1), false, ": startDate is invalid."},
        {"blank around", Schedule(" 2024-05-01", "2024-06-01", "none", -1, -1), false, ": startDate is invalid."},
        {"other format", Schedule("05/01/2024", "2024-06-01", "none", -1, -1), false, ": startDate is invalid."},
        {"no start", Schedule("", "2024-06-01", "none", -1, -1), false, ": startDate is required."},
        {"no end, no loop", Schedule("2024-05-01", "", "none", -1, -1), false, ": endDate is required."},
        {"bad end", Schedule("2024-05-01", "2024-06-01T00:00", "day", 1, 0), false, ": endDate is invalid."},
        {"no loop", noLoop, false, ": loop is required."},
        {"plural type", Schedule("2024-05-01", "", "hours", 1, 0), false, "EventLoopConfig: type not found."},
        {"capital type", Schedule("2024-05-01", "", "Day", 1, 0), false, ": EventLoopConfig is not valid."},
        {"negative delay", Schedule("2024-05-01", "", "day", 3, -1), false, "EventLoopConfig: delay negative."},
        {"negative value", Schedule("2024-05-01", "", "day", -3, 1), false, "EventLoopConfig: value negative."},
        {"endless day loop", Schedule("2024-05-01", "", "day", 1, 0), true, ""},
        {"end before start", Schedule("2024-05-01", "2024-04-01", "none", -1, -1), true, ""},
    };
    for (const Case& c : cases) {
        // Messages would otherwise add up over the cases, and a count of exactly one would fail on
        // a repeated text.
        log->Clear();
        EXPECT_EQ(c.config.IsValid(), c.valid) << c.name;
        if (*c.log) {
            EXPECT_EQ(log->Count(c.log), 1) << c.name;
        }
    }
}

TEST(SeasonSchedule, DegenerateLoopsNeverRunASeason) {
    // The probes lie between the two dates and after both. Neither may give a season.
    const auto endBeforeStart = Schedule("2024-05-01", "2024-04-01", "none", -1, -1);
    EXPECT_EQ(endBeforeStart.GetSeason(At(2024, 4, 15)), -1);
    EXPECT_EQ(endBeforeStart.GetSeason(At(2024, 5, 2)), -1);

    // Zero months puts the end of season 1 one second before the month of its start, at 30 April
    // 23:59:59, so no instant can fall inside it.
    const auto monthZero = Schedule("2024-05-10", "", "month", 0, 1);
    EXPECT_FALSE(monthZero.IsInSeason(At(2024, 6, 3)));
    EXPECT_EQ(monthZero.GetSeasonEndDate(1), At(2024, 4, 30, 23, 59, 59));

    // The cycle is one day, all of it pause. Each season starts and ends at the same moment, so it
    // contains nothing.
    const auto dayZero = Schedule("2024-05-10", "", "day", 0, 1);
    EXPECT_FALSE(dayZero.IsInSeason(At(2024, 5, 12)));
    EXPECT_EQ(dayZero.GetSeasonEndDate(2), dayZero.GetSeasonStartDate(2));

    // The cycle itself has no length, so the season number can't come from dividing the elapsed
    // time by it. The answer stays at season 1, not running.
    const auto monthBothZero = Schedule("2024-05-10", "", "month", 0, 0);
    EXPECT_EQ(monthBothZero.GetSeason(At(2025, 1, 1)), 1);
    EXPECT_FALSE(monthBothZero.IsInSeason(At(2025, 1, 1)));
}

// A missing member is fine, but one of the wrong type fails the read; the text "1" is not turned
// into a number.
TEST(SeasonSchedule, ReadsItsMembersStrictly) {
    struct Case {
        const char* json;
        bool ok;
    };
    for (Case c : {Case{R"({"enable":true,"startDate":"2024-01-01","loop":{"type":"day","value":1,"delay":0}})", true},
                   Case{R"({})", true}, Case{R"({"startDate":5})", false}, Case{R"({"loop":[]})", false},
                   Case{R"({"loop":{"value":"1"}})", false}, Case{R"({"enable":"yes"})", false}}) {
        DefaultEventConfig config;
        EXPECT_EQ(config.FromJson(nlohmann::json::parse(c.json)), c.ok) << c.json;
    }
    // A successful read says nothing about validity: an empty object is read, yet it lacks the
    // start date that IsValid asks for.
    DefaultEventConfig empty;
    ASSERT_TRUE(empty.FromJson(nlohmann::json::object()));
    EXPECT_FALSE(empty.IsValid());
}

}  // namespace
}  // namespace game
