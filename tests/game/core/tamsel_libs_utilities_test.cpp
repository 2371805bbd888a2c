/*
 * Checks static helpers for letter numbering, URL escaping, colours and grid rotation, along with
 * a timer that its caller has to drive. The helper tests run without frames, and the rotation test
 * makes its own log capture because it has no fixture to supply one. The timer test needs the
 * fixture, since Update adds the frame's game time.
 */
#include "game/core/util/tamsel_libs_utilities.h"

#include <gtest/gtest.h>

#include "test_engine.h"

namespace {

using TamselLibs::Utilities;

TEST(TamselLibsUtilities, LettersEscapingAndColours) {
    // Counting in base 26 without a zero digit: 27 is 1 * 26 + 1, so AA; 702 is 26 * 26 + 26, so
    // ZZ; 703 needs a third letter.
    const std::pair<int, const char*> letters[] = {{1, "A"},    {26, "Z"},    {27, "AA"}, {28, "AB"},
                                                   {702, "ZZ"}, {703, "AAA"}, {0, ""},    {-3, ""}};
    for (auto [value, text] : letters) EXPECT_EQ(Utilities::IntToLetters(value), text) << value;
    EXPECT_EQ(Utilities::MyEscapeURL("Sandlow Feedback"), "Sandlow%20Feedback");
    EXPECT_EQ(Utilities::MyEscapeURL("a+b&c=d\n"), "a%2Bb%26c%3Dd%0A");
    EXPECT_EQ(Utilities::InvertColor({0.25f, 1, 0, 0.5f}), engine::Color(0.75f, 0, 1, 0.5f));
    engine::Color grey = Utilities::ConvertToGrayScale({1, 0, 0, 0.3f});
    EXPECT_FLOAT_EQ(grey.r, 0.299f);
    EXPECT_EQ(Utilities::tempColor, grey);
    engine::Color random = Utilities::CreateRandomColor();
    EXPECT_FLOAT_EQ(random.a, 1);
    EXPECT_TRUE(random.r >= 0 && random.r <= 1);
}

TEST(TamselLibsUtilities, GridRotations) {
    const Utilities::Grid grid{{1, 2, 3}, {4, 5, 6}};  // 2 x 3
    EXPECT_EQ(Utilities::GetRotatedMatrix(0, grid), grid);
    // Rotation 1 is a half turn, 2 a counterclockwise and 3 a clockwise quarter turn; the quarter
    // turns change 2 x 3 into 3 x 2.
    EXPECT_EQ(Utilities::GetRotatedMatrix(1, grid), (Utilities::Grid{{6, 5, 4}, {3, 2, 1}}));
    EXPECT_EQ(Utilities::GetRotatedMatrix(2, grid), (Utilities::Grid{{3, 6}, {2, 5}, {1, 4}}));
    EXPECT_EQ(Utilities::GetRotatedMatrix(3, grid), (Utilities::Grid{{4, 1}, {5, 2}, {6, 3}}));
    engine::LogCapture log;
    EXPECT_EQ(Utilities::GetRotatedMatrix(3, {{1, 0}}), (Utilities::Grid{{1}, {0}}));
    EXPECT_TRUE(log.Contains("1"));
    EXPECT_TRUE(log.Contains("0"));
    EXPECT_EQ(Utilities::GetRotatedMatrix(7, grid), grid);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetRotatedMatrix: unknown rotation 7"));
    std::vector<std::vector<char>> chars{{'a', 'b'}};
    EXPECT_EQ(Utilities::RotateMatrix(chars, true), (std::vector<std::vector<char>>{{'a'}, {'b'}}));
    EXPECT_EQ(Utilities::RotateMatrix(chars, false), (std::vector<std::vector<char>>{{'b'}, {'a'}}));
}

class LibraryTimerTest : public engine::TestEngine {};

TEST_F(LibraryTimerTest, TimerStartsNineTenthsFullAndCountsGameTime) {
    TamselLibs::Timer timer(1.0f);
    EXPECT_FLOAT_EQ(timer.timer, 0.9f);
    EXPECT_FALSE(timer.IsReachLimitTime());
    for (int i = 0; i < 4; ++i) {
        Step();
        timer.Update();
    }
    EXPECT_FALSE(timer.IsReachLimitTime());  // 0.98 of 1 s
    Step(2);
    timer.Update();
    // A second call in the same frame adds its 0.02 s again, so the sum is 1.02 and the check does
    // not hang on rounding at exactly 1.
    timer.Update();
    EXPECT_TRUE(timer.IsReachLimitTime());
    timer.Reset();
    EXPECT_FALSE(timer.IsReachLimitTime());
    timer.SetFull();
    EXPECT_TRUE(timer.IsReachLimitTime());
}

}  // namespace
