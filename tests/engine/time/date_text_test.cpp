/*
 * Covers the text forms of dates and time spans in both directions: exact patterns, standard
 * one-letter formats, lenient parsing and the invariant span layout. Most date cases format a
 * value, parse the text and compare, while the rejection tables mark how strict each parser is.
 * Date results depend on two pieces of process-wide state, the local time zone and the current
 * culture, so the date tests run in a fixture that sets the zone first. The span tests need
 * neither and use no fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/static_reset.h"
#include "engine/time/date_time.h"
#include "engine/time/time_zone.h"

using engine::Culture;
using engine::DateTime;
using engine::DateTimeKind;
using engine::DateTimeStyles;
using engine::TimeSpan;
using engine::TimeZone;

namespace {

// Every date test starts in the Pacific zone, on which expected texts such as the -08:00 offset
// and the conversions from GMT depend. The static reset runs after each test.
class DateTextTest : public ::testing::Test {
  protected:
    void SetUp() override { TimeZone::SetLocal(TimeZone::Named("America/Los_Angeles")); }
    void TearDown() override { engine::StaticReset::ResetAll(); }
};

}  // namespace

TEST_F(DateTextTest, ExactFormatsRoundTrip) {
    struct Case {
        const char* format;
        DateTime value;
        const char* text;
    };
    // Parts absent from a pattern get the lowest value when the text is read back: "09/2023" is 1
    // September, and "24" under "yy" is 1 January 2024.
    const Case cases[] = {
        {"ddd, dd MMM yyyy HH:mm:ss 'GMT'", DateTime(2024, 3, 10, 9, 5, 7), "Sun, 10 Mar 2024 09:05:07 GMT"},
        {"yyyy-MM-dd HH:mm:ss,fff", DateTime(2023, 9, 1, 15, 4, 5, 123), "2023-09-01 15:04:05,123"},
        {"MM/dd/yyyy HH:mm:ss", DateTime(2024, 3, 5, 23, 0, 9), "03/05/2024 23:00:09"},
        {"MM/dd/yyyy", DateTime(2024, 3, 5), "03/05/2024"},
        {"yyyy-MM-dd", DateTime(2023, 9, 1), "2023-09-01"},
        {"yyyyMMdd", DateTime(2023, 9, 1), "20230901"},
        {"MM/yyyy", DateTime(2023, 9, 1), "09/2023"},
        {"d MMM yyyy", DateTime(2023, 9, 1), "1 Sep 2023"},
        {"dddd, MMMM d", DateTime(2024, 3, 10), "Sunday, March 10"},
        {"h:mm tt", DateTime(2024, 3, 10, 0, 5, 0), "12:05 AM"},
        {"h:mm tt", DateTime(2024, 3, 10, 13, 5, 0), "1:05 PM"},
        {"yy", DateTime(2024, 1, 1), "24"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToString(c.format), c.text) << c.format;
        if (std::string(c.format) == "dddd, MMMM d") continue;  // no year: the day name cannot match
        DateTime back;
        ASSERT_TRUE(DateTime::TryParseExact(c.text, c.format, back)) << c.format << " " << c.text;
        // Of the formats that get this far, only the "h:mm tt" ones have no year. "1:05 PM" must
        // therefore read back as 13:05 on the first day of the calendar.
        if (std::string(c.format).find('y') == std::string::npos) {
            EXPECT_EQ(back, DateTime() + c.value.TimeOfDay()) << c.format;  // no date: 0001-01-01
        } else {
            EXPECT_EQ(back, c.value) << c.format;
        }
    }
    // The "o" form writes seven fraction digits, so 120 ms becomes .1200000. Its ending tells the
    // kind: Z for universal time, the zone's offset for local time, which is -08:00 in January.
    EXPECT_EQ(DateTime(2024, 3, 10, 9, 5, 7, 120, DateTimeKind::Utc).ToString("o"), "2024-03-10T09:05:07.1200000Z");
    EXPECT_EQ(DateTime(2024, 1, 15, 10, 0, 0, 0, DateTimeKind::Local).ToString("o"),
              "2024-01-15T10:00:00.0000000-08:00");
    // "r" and "u" write a local value as it is (no conversion), like any other kind.
    DateTime local(2024, 1, 15, 10, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToString("R"), "Mon, 15 Jan 2024 10:00:00 GMT");
    EXPECT_EQ(local.ToString("u"), "2024-01-15 10:00:00Z");
    EXPECT_EQ(local.ToUniversalTime().ToString("r"), "Mon, 15 Jan 2024 18:00:00 GMT");
    // "F" digits drop trailing zeros, so 250 ms is written as .25. With no fraction left, the
    // point before them goes too.
    EXPECT_EQ(DateTime(2024, 1, 15, 10, 0, 0, 250).ToString("HH:mm:ss.FFF"), "10:00:00.25");
    EXPECT_EQ(DateTime(2024, 1, 15, 10, 0, 0).ToString("HH:mm:ss.FFF"), "10:00:00");
}

TEST_F(DateTextTest, ExactParsingRejectsNearMisses) {
    struct Case {
        const char* text;
        const char* format;
    };
    // Two-digit fields need two digits and "fff" needs three, the literal separators must match,
    // and the date must exist: 2023 has no 29 February.
    const Case bad[] = {
        {" Sun, 10 Mar 2024 09:05:07 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'"},  // no surrounding blanks
        {"Sun, 10 Mar 2024 09:05:07 GMT ", "ddd, dd MMM yyyy HH:mm:ss 'GMT'"},
        {"Mon, 10 Mar 2024 09:05:07 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'"},  // wrong day name
        {"Sun, 1 Mar 2024 09:05:07 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'"},
        {"Sun, 10 Mar 2024 09:05:07 UTC", "ddd, dd MMM yyyy HH:mm:ss 'GMT'"},
        {"2023-09-01 15:04:05.123", "yyyy-MM-dd HH:mm:ss,fff"},
        {"2023-09-01 15:04:05,12", "yyyy-MM-dd HH:mm:ss,fff"},
        {"2023-02-29", "yyyy-MM-dd"},
        {"2023-9-01", "yyyy-MM-dd"},
        {"3/5/2024", "MM/dd/yyyy"},
        {"03/05/2024 24:00:00", "MM/dd/yyyy HH:mm:ss"},
        {"", "yyyy-MM-dd"},
        // Fields longer than any number: more digits than int64 holds, a fraction beyond seven places.
        {"12345678901234567890123", "yyyyyyyyyyyyyyyyyyyyyyy"},
        {"2023-09-01 15:04:05.12345678901234567890", "yyyy-MM-dd HH:mm:ss.FFFFFFFFFFFFFFFFFFFF"},
    };
    for (const Case& c : bad) {
        DateTime out;
        EXPECT_FALSE(DateTime::TryParseExact(c.text, c.format, out)) << c.text;
    }
    // Decided: a 12-hour field without an AM/PM designator takes 24-hour values.
    DateTime cfg;
    ASSERT_TRUE(DateTime::TryParseExact("2023-09-01 15:00:00", "yyyy-MM-dd hh:mm:ss", cfg));
    EXPECT_EQ(cfg, DateTime(2023, 9, 1, 15, 0, 0));
}

TEST_F(DateTextTest, HttpDateIsUniversalTime) {
    DateTime utc, local;
    // Without AdjustToUniversal the same text is converted to local time. The Pacific change falls
    // at 10:00 UTC that day, so 10:30 UTC is already at -07:00 and gives 03:30.
    ASSERT_TRUE(DateTime::TryParseExact("Sun, 10 Mar 2024 10:30:00 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'", utc,
                                        DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal));
    EXPECT_EQ(utc, DateTime(2024, 3, 10, 10, 30, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    ASSERT_TRUE(DateTime::TryParseExact("Sun, 10 Mar 2024 10:30:00 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'", local,
                                        DateTimeStyles::AssumeUniversal));
    EXPECT_EQ(local, DateTime(2024, 3, 10, 3, 30, 0));  // after the spring-forward change
    // The kind needs its own check because equality ignores it: the local value above equals one
    // built without a kind.
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
}

TEST_F(DateTextTest, GeneralCultureTextAndLenientParse) {
    DateTime d(2024, 3, 5, 23, 0, 9);
    // The game's culture: 12-hour general text ("G"), 24-hour long date ("D").
    EXPECT_EQ(d.ToString(), "03/05/2024 11:00:09 PM");
    EXPECT_EQ(d.ToString("G", Culture::Current()), "03/05/2024 11:00:09 PM");
    EXPECT_EQ(d.ToString("D", Culture::Current()), "03/05/2024 23:00:09");
    EXPECT_EQ(DateTime(2024, 3, 5, 0, 5, 0).ToString("G", Culture::Current()), "03/05/2024 12:05:00 AM");
    EXPECT_EQ(d.ToString("G", Culture::Invariant()), "03/05/2024 23:00:09");
    EXPECT_EQ(d.ToString("d", Culture::Current()), "03/05/2024");
    struct Case {
        const char* text;
        DateTime value;
    };
    // Fields may lack leading zeros and blanks may surround the text. A text that names its zone
    // is converted to local time: 07:00:09Z on 6 March less eight hours is 23:00:09 on 5 March,
    // and 08:00:09+01:00 is the same instant.
    const Case cases[] = {
        {"03/05/2024 23:00:09", d},
        {"  03/05/2024 23:00:09 ", d},
        {"3/5/2024 11:00:09 PM", d},
        {"03/05/2024 11:00:09 PM", d},
        {"7/16/2008 8:32:45.126 AM", DateTime(2008, 7, 16, 8, 32, 45, 126)},
        {"7/16/2008 8:32:45.126 PM", DateTime(2008, 7, 16, 20, 32, 45, 126)},
        {"7/16/2008 20:32:45.5", DateTime(2008, 7, 16, 20, 32, 45, 500)},
        {"3/5/2024", DateTime(2024, 3, 5)},
        {"2023-09-01", DateTime(2023, 9, 1)},
        {"2024-03-05 23:00:09", d},
        {"2024-03-05T23:00:09", d},
        {"2024-03-05T23:00:09.5", d.AddMilliseconds(500)},
        {"2024-03-06T07:00:09Z", DateTime(2024, 3, 5, 23, 0, 9, 0, DateTimeKind::Local)},
        {"2024-03-06T08:00:09+01:00", DateTime(2024, 3, 5, 23, 0, 9, 0, DateTimeKind::Local)},
        {"Wed, 06 Mar 2024 07:00:09 GMT", DateTime(2024, 3, 5, 23, 0, 9, 0, DateTimeKind::Local)},
        {"1 Sep 2023", DateTime(2023, 9, 1)},
    };
    for (const Case& c : cases) {
        DateTime out;
        ASSERT_TRUE(DateTime::TryParse(c.text, out)) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
    DateTime out;
    EXPECT_TRUE(DateTime::TryParse("2024-03-06T07:00:09Z", out));
    // The table compares values whatever their kind, so the conversion to local kind is confirmed
    // here.
    EXPECT_EQ(out.Kind(), DateTimeKind::Local);
    for (const char* bad : {"", "yesterday", "13/45/2024", "2024-13-01", "03/05/2024 25:00:00"}) {
        EXPECT_FALSE(DateTime::TryParse(bad, out)) << bad;
    }
    // The culture can be replaced (tests of another device culture).
    Culture dayFirst = Culture::EnUs();
    dayFirst.shortDatePattern = "dd/MM/yyyy";
    // The replacement comes last because the checks above expect the month first. Only the short
    // date pattern differs, so the time part keeps its 12-hour form.
    Culture::SetCurrent(dayFirst);
    EXPECT_EQ(d.ToString(), "05/03/2024 11:00:09 PM");
}

TEST(TimeSpanTest, InvariantTextAndParse) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // The one-argument constructor takes ticks of 100 ns, hence seven fraction digits, which are
    // left out when the fraction is zero. The day part also appears only when it is not zero.
    const Case cases[] = {
        {TimeSpan(), "00:00:00"},
        {TimeSpan(1, 12, 0, 0), "1.12:00:00"},
        {TimeSpan::FromSeconds(-90), "-00:01:30"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan::FromMilliseconds(1500), "00:00:01.5000000"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
        {TimeSpan(30, 0, 0, 0), "30.00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
        // A start value other than zero makes sure that the zero span is really written by the
        // parser.
        TimeSpan back(12345);
        ASSERT_TRUE(TimeSpan::TryParse(c.text, back)) << c.text;
        EXPECT_EQ(back, c.span) << c.text;
    }
    // A lone number means days, and two numbers mean hours and minutes. Four numbers joined by
    // colons start with days, and a leading minus applies to the whole span.
    const std::pair<const char*, TimeSpan> shorter[] = {
        {"0", TimeSpan()},
        {"2", TimeSpan(2, 0, 0, 0)},
        {"00:30", TimeSpan(0, 30, 0)},
        {" 1:02:03 ", TimeSpan(1, 2, 3)},
        {"1.02:03", TimeSpan(1, 2, 3, 0)},
        {"1:02:03:04", TimeSpan(1, 2, 3, 4)},
        {"-1.02:03:04.5", -TimeSpan(1, 2, 3, 4, 500)},
        {"00:00:00.05", TimeSpan::FromMilliseconds(50)},
    };
    for (auto [text, span] : shorter) {
        TimeSpan out;
        ASSERT_TRUE(TimeSpan::TryParse(text, out)) << text;
        EXPECT_EQ(out, span) << text;
    }
    // Fields past their range are refused, not carried over, so "00:60:00" is not one hour. The
    // last text is a single tick below MinValue.
    for (const char* bad : {"", "abc", "24:00:00", "00:60:00", "00:00:60", "1.2.3", "00:00:00.12345678", "--1",
                            "1:", ":1", "1e3", "00:00:00,5",
                            // A separator after five numbers, and a span past the range whose sum used to overflow.
                            "2.02:03:04.5:", "2.02:03:04.5.", "10675199.23:59:59", "-10675199.02:48:05.4775809"}) {
        TimeSpan out(7);
        EXPECT_FALSE(TimeSpan::TryParse(bad, out)) << bad;
        // A refused text must leave the caller's value unchanged.
        EXPECT_EQ(out, TimeSpan(7));
    }
}

TEST(TimeSpanTest, ComponentsOfNegativeSpans) {
    // Negating the span negates each component, so no field borrows from the next: the hours are
    // -2, not 22 with one more negative day.
    TimeSpan s = -TimeSpan(1, 2, 3, 4, 5);
    EXPECT_EQ(s.Days(), -1);
    EXPECT_EQ(s.Hours(), -2);
    EXPECT_EQ(s.Minutes(), -3);
    EXPECT_EQ(s.Seconds(), -4);
    EXPECT_EQ(s.Milliseconds(), -5);
    // Two days and five hours are 53 whole hours; the remaining 30 minutes are dropped.
    EXPECT_EQ(TimeSpan(2, 5, 30, 0).TotalHoursWhole(), 53);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 90, 0).TotalHours(), 1.5);
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    // MinValue has no positive counterpart: its magnitude saturates instead of overflowing.
    EXPECT_EQ(TimeSpan::MinValue().Duration(), TimeSpan::MaxValue());
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
}
