/*
 * Holds number text and number parsing to one fixed layout that does not depend on the device's
 * language. Values are written with the fewest digits that still read back to the same number, and
 * the tables feed each text to the matching parser to prove it. The parsing tables then cover what
 * is refused, what saturates and what blanks or signs are allowed.
 */
#include "engine/text/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

TEST(NumberTextTest, DoubleShortestRoundTripInThePlatformLayout) {
    // Small values switch to an exponent below 0.0001. Large ones switch from 1E+15 on, unless the
    // digits themselves reach that far: 1234567890123456 has sixteen significant digits and stays
    // plain, while 1e15 has one and does not.
    const std::pair<double, const char*> cases[] = {
        {3.0, "3"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1e-05, "1E-05"},
        {0.0001, "0.0001"},
        {1.5e-7, "1.5E-07"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1234567890123456"},
        {123456789012345680000.0, "1.2345678901234568E+20"},
        {0.30000000000000004, "0.30000000000000004"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {5e-324, "5E-324"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (auto [value, text] : cases) {
        EXPECT_EQ(FormatDouble(value), text);
        double back = 0;
        ASSERT_TRUE(TryParseDouble(text, back)) << text;
        // NaN is not equal even to itself, so for it only the successful parse is checked. Zero
        // and -0 compare equal, so the sign of zero is proved by the text alone.
        if (!std::isnan(value)) {
            EXPECT_EQ(back, value) << text;
        }
    }
}

TEST(NumberTextTest, FloatShortestRoundTripInThePlatformLayout) {
    // The same layout with a lower switch: 1e7f becomes 1E+07, but 16777216 needs all eight of its
    // digits and stays plain.
    const std::pair<float, const char*> cases[] = {
        {3.0f, "3"},
        {30.0f, "30"},
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {1e7f, "1E+07"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235E+38"},
        {1e-5f, "1E-05"},
        {1.0f / 3.0f, "0.33333334"},
        {-0.75f, "-0.75"},
        {1.17549435e-38f, "1.1754944E-38"},
    };
    for (auto [value, text] : cases) {
        EXPECT_EQ(FormatFloat(value), text);
        float back = 0;
        ASSERT_TRUE(TryParseFloat(text, back)) << text;
        EXPECT_EQ(back, value) << text;
    }
}

TEST(NumberTextTest, GeneralWithFixedDigits) {
    EXPECT_EQ(FormatGeneral(0.1, 17), "0.10000000000000001");
    // The sum is really 0.30000000000000004; fifteen digits round the error away and the trailing
    // zeros are dropped.
    EXPECT_EQ(FormatGeneral(0.1 + 0.2, 15), "0.3");
    EXPECT_EQ(FormatGeneral(0.1f, 9), "0.100000001");
    EXPECT_EQ(FormatGeneral(1e7f, 7), "1E+07");
    EXPECT_EQ(FormatGeneral(12345678.0, 7), "1.234568E+07");
    EXPECT_EQ(FormatGeneral(2.0, 17), "2");
}

TEST(NumberTextTest, IntegerParses) {
    // Blanks around the number and one leading sign are accepted. A value one past the limit is
    // refused, not clamped, and digits of other scripts are refused too.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"12", 12},
        {" -12 ", -12},
        {"+5", 5},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", {}},
        {"1.0", {}},
        {"", {}},
        {" ", {}},
        {"1e3", {}},
        {"0x10", {}},
        {"+-1", {}},
        {"1 2", {}},
        {"١٢", {}},
    };
    for (auto [text, expect] : cases) {
        int32_t v = 0;
        EXPECT_EQ(TryParseInt(text, v), expect.has_value()) << text;
        if (expect) {
            EXPECT_EQ(v, *expect) << text;
        }
        EXPECT_EQ(ParseIntOrZero(text), expect.value_or(0)) << text;
    }
    int64_t big = 0;
    ASSERT_TRUE(TryParseInt64("-8589410755236151217", big));
    EXPECT_EQ(big, -8589410755236151217LL);
    EXPECT_FALSE(TryParseInt64("9223372036854775808", big));
}

TEST(NumberTextTest, FloatParsesAreInvariant) {
    // A comma is refused both as a decimal mark and as a grouping mark. Exponents out of range
    // still parse: 1e400 gives infinity and 1e-400 gives zero.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0.25", 0.25},
        {" -3.5 ", -3.5},
        {"+1", 1.0},
        {"1E-05", 1e-05},
        {"1e+07", 1e7},
        {".5", 0.5},
        {"5.", 5.0},
        {"Infinity", INFINITY},
        {"-Infinity", -INFINITY},
        {"1e400", INFINITY},
        {"1e-400", 0.0},
        {"0,25", {}},
        {"1,000", {}},
        {"inf", {}},
        {"nan", {}},
        {"0x1p3", {}},
        {"", {}},
        {".", {}},
        {"1e", {}},
        {"--1", {}},
        {"1e5.5", {}},
    };
    for (auto [text, expect] : cases) {
        double v = 0;
        EXPECT_EQ(TryParseDouble(text, v), expect.has_value()) << text;
        if (expect) {
            EXPECT_EQ(v, *expect) << text;
        }
    }
    float f = 0;
    // NaN stays out of the table because comparing it with EXPECT_EQ would fail. Its spelling is
    // case-sensitive: "nan" is refused above.
    EXPECT_TRUE(TryParseFloat("NaN", f));
    EXPECT_TRUE(std::isnan(f));
}
