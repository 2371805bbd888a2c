/*
 * Pins down the numeric results of the easing functions, the parsing of their names and the keyed
 * curves that can stand in for a named ease. An ease maps a time fraction to a progress fraction,
 * which may leave the range 0 to 1 for the back and elastic kinds. The checks call the functions
 * directly, so no engine or frame stepping is involved.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(EaseTest, EveryNamedEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so an ease is covered here when its value lies between Linear and
    // InOutFlash.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutFlash); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(EvaluateEase(e, 0), 0, 1e-5f) << EaseName(e);
        EXPECT_NEAR(EvaluateEase(e, 1), 1, 1e-5f) << EaseName(e);
    }
}

// The expected values follow from the usual formulas. InOutCubic at 0.75 is 1 - 4 x 0.25^3 =
// 0.9375, and InOutQuad at 0.25 is 2 x 0.25^2 = 0.125.
TEST(EaseTest, PennerValuesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.29289f},    {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},      {Ease::OutCirc, 0.5f, 0.866025f},
    };
    for (const auto& c : cases) EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease);
}

TEST(EaseTest, ElasticAndBackTakeTheirParameters) {
    // Default amplitude 1, period 0.3: the first overshoot of OutElastic is above 1.
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, EvaluateEase(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(peak, 1.2f);
    EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.2f, 1.5f, 0.3f), EvaluateEase(Ease::OutElastic, 0.2f));
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f, 3.0f), EvaluateEase(Ease::OutBack, 0.6f));
    // An amplitude below 1 (0 included) is raised to 1 by all three curves.
    for (Ease e : {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic})
        for (float a : {0.0f, 0.5f})
            for (float t : {0.1f, 0.35f, 0.6f, 0.9f})
                EXPECT_FLOAT_EQ(EvaluateEase(e, t, a, 0.3f), EvaluateEase(e, t, 1.0f, 0.3f)) << EaseName(e) << a << t;
}

TEST(EaseTest, FlashCountDecidesWhereItEnds) {
    // The first number after the time is the flash count. With 3 the value ends on the target;
    // with 2 it reaches the target halfway and returns.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1, 3), 1, 1e-5f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1, 2), 0, 1e-5f);  // even count: back on the start
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f, 2), 1, 1e-5f);
}

TEST(EaseTest, NamesParseInBothSpellings) {
    Ease e;
    ASSERT_TRUE(TryParseEase("OutQuad", e));
    EXPECT_EQ(e, Ease::OutQuad);
    ASSERT_TRUE(TryParseEase("QuadOut", e));
    EXPECT_EQ(e, Ease::OutQuad);
    ASSERT_TRUE(TryParseEase("SineInOut", e));
    EXPECT_EQ(e, Ease::InOutSine);
    EXPECT_FALSE(TryParseEase("Wobble", e));
    // A known family with an unknown direction is refused too, not read as some default direction.
    EXPECT_FALSE(TryParseEase("QuadSideways", e));
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndClampedOutside) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(line.Evaluate(0.5f), 1, 1e-5f);
    EXPECT_NEAR(line.Evaluate(-1), 0, 1e-5f);
    EXPECT_NEAR(line.Evaluate(3), 4, 1e-5f);
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5f);
    // Flat tangents at both keys give 3t^2 - 2t^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-5f);
    // Keys added out of order are kept sorted; a pop-in curve may overshoot.
    AnimationCurve pop;
    pop.AddKey({1, 1, 0, 0});
    pop.AddKey({0, 0, 0, 0});
    pop.AddKey({0.6f, 1.2f, 0, 0});
    EXPECT_NEAR(pop.Evaluate(0.6f), 1.2f, 1e-5f);
    // As an ease it is read over [0, last key time].
    EXPECT_NEAR(EvaluateEase(line, 0.5f), 2, 1e-5f);
    // A curve without keys acts as a linear ease and hands the fraction back.
    EXPECT_NEAR(EvaluateEase(AnimationCurve(), 0.3f), 0.3f, 1e-5f);
}

}  // namespace
}  // namespace engine
