/*
 * Fixes the exact text of composite formatting and of single numbers, down to rounding, signs,
 * grouping and scaling. The same patterns appear inside composite items and in direct calls, so
 * both layers must agree. The failure cases look at the result and the log together, since a bad
 * format must neither throw nor pass silently.
 */
#include "engine/text/format.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

using engine::Format;
using engine::FormatNumber;

TEST(FormatTest, CompositeItems) {
    EXPECT_EQ(Format("{0}d {1}h", 2, 5), "2d 5h");
    EXPECT_EQ(Format("{1}{0}", "m", 30), "30m");
    EXPECT_EQ(Format("Level7Time{0}", 40.0f), "Level7Time40");
    EXPECT_EQ(Format("Claim x{0}", 1.5f), "Claim x1.5");
    EXPECT_EQ(Format("{0} {1} {2}", true, 'c', std::string("s")), "True c s");
    EXPECT_EQ(Format("{{0}} {0}", 1), "{0} 1");
    // The number after the comma is a field width: 5 pads 42 on the left to five characters, and
    // -5 pads it on the right.
    EXPECT_EQ(Format("[{0,5}] [{0,-5}]", 42), "[   42] [42   ]");
    EXPECT_EQ(Format("{0:0.#############},{1:0.#############},{2:0.#############}", 1.0f, 2.5f, -0.125f),
              "1,2.5,-0.125");
    EXPECT_EQ(Format("{0:00}:{1:00}", 5, 7), "05:07");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format("{0}", 1e-05), "1E-05");
}

TEST(FormatTest, MalformedFormatLogsAndReturnsTheRawText) {
    const char* bad[] = {"{0", "{a}", "}", "{1}", "{0:D2} {", "{-1}", "{0,}", "x}y", "{0:E2}"};
    for (const char* f : bad) {
        // A capture made anew for each format keeps the counts apart, so one Format call must log
        // exactly one line. Only one argument is passed, which is why "{1}" fails although its
        // syntax is good.
        engine::LogCapture log;
        EXPECT_EQ(Format(f, 1.5), f);
        EXPECT_EQ(log.Count(std::string("in \"") + f + "\""), 1) << f;
        // The preset text shows that a failing TryFormat leaves its output as it was.
        std::string out = "untouched";
        EXPECT_FALSE(engine::TryFormat(out, f, 1.5)) << f;
        EXPECT_EQ(out, "untouched");
    }
    engine::LogCapture log;
    Format("{2}", 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Format: index out of range in \"{2}\""));
}

TEST(FormatTest, NumberFormats) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // Halves round away from zero (2.5 to 3, -2.5 to -3), and a value that rounds to zero loses
    // its sign, as -0.4 does. Semicolons separate the patterns for positive, negative and zero
    // values. The negative pattern receives the magnitude, so -5 under "0;(0)" gives (5) with no
    // minus.
    const Case cases[] = {
        {2.5, "0.#############", "2.5"},
        {1.0 / 3.0, "0.#############", "0.3333333333333"},
        {1e-14, "0.#############", "0"},
        {123456.789, "0.#############", "123456.789"},
        {2.5, "0.", "3"},
        {2.4, "0.", "2"},
        {-2.5, "0.", "-3"},
        {-0.4, "0.", "0"},
        {0.4, "#", ""},
        {1.5, "0.#####", "1.5"},
        {0.999995, "0.#####", "1"},
        {0.000001, "0.#####", "0"},
        {1234567.5, "N0", "1,234,568"},
        {-1234.5, "N1", "-1,234.5"},
        {0.5, "N0", "1"},
        {3.14159, "F2", "3.14"},
        {2.0, "F0", "2"},
        {0.25, "0%", "25%"},
        {5, "'x'0", "x5"},
        {-5, "0;(0)", "(5)"},
        {0.0, "0.0;-0.0;zero", "zero"},
        {1234567.0, "#,##0", "1,234,567"},
        // Commas right before the (written or implied) decimal point divide by 1000 each.
        {1234567.0, "#,##0,,", "1"},
        {1834567.0, "0,,.0'M'", "1.8M"},
        {1234567.0, "#,##0,", "1,235"},
        {12345678.9, "#,##0,.00", "12,345.68"},
        {-2500.0, "0,", "-3"},
        {0.5, "G", "0.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.value << " " << c.format;

    EXPECT_EQ(FormatNumber(int64_t{7}, "D2"), "07");
    // The precision counts digits alone; the sign comes on top of the two.
    EXPECT_EQ(FormatNumber(int64_t{-7}, "D2"), "-07");
    EXPECT_EQ(FormatNumber(int64_t{123}, "D2"), "123");
    EXPECT_EQ(FormatNumber(int64_t{1234567}, "N0"), "1,234,567");
    EXPECT_EQ(FormatNumber(int64_t{255}, "X"), "FF");
    // The 64-bit -1 comes out as eight hex digits, as a 32-bit value would, and not as sixteen.
    EXPECT_EQ(FormatNumber(int64_t{-1}, "x"), "ffffffff");
    EXPECT_EQ(FormatNumber(int64_t{5}, "00"), "05");
    EXPECT_EQ(FormatNumber(int64_t{1}, "0."), "1");
    // Floats take 7 significant digits before a custom pattern applies.
    EXPECT_EQ(FormatNumber(0.1f, "0.#############"), "0.1");
    EXPECT_EQ(FormatNumber(1.0f / 3.0f, "0.#############"), "0.3333333");
    EXPECT_EQ(FormatNumber(2.5f, "D2"), "");  // not valid for a float
}

// An exponent section is refused with its log line: never a garbled text.
TEST(FormatTest, ExponentPatternsAreRefusedAndLogged) {
    // The last pattern has its exponent in the negative section, which 1234.5 does not use, and it
    // is refused all the same.
    for (const char* pattern : {"#0.0e0", "0.00E+00", "0e-0", "0;0.0E0"}) {
        engine::LogCapture log;
        EXPECT_EQ(FormatNumber(1234.5, pattern), "") << pattern;
        EXPECT_EQ(log.Count(std::string("Format: exponent patterns are not supported: \"") + pattern + "\""), 1);
        std::string out;
        EXPECT_FALSE(engine::TryFormat(out, std::string("{0:") + pattern + "}", 1234.5)) << pattern;
    }
    // An "e" that is not followed by a zero stays a literal.
    EXPECT_EQ(FormatNumber(5.0, "0'x'e"), "5xe");
}
