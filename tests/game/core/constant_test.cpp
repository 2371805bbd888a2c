/*
 * Pins down the values and edge cases of the game's constants and of the timer text. The plain
 * tests call static functions and compare results, while the ConstantLifecycle tests need a
 * running engine because they reset it or step its frames.
 */
#include "game/core/config/constant.h"

#include <gtest/gtest.h>

#include "game/core/util/util_helper.h"
#include "test_engine.h"

namespace game {
namespace {

TEST(UtilHelperConvertTimer, Table) {
    struct Case {
        int64_t seconds;
        bool useShort;
        const char* text;
    };
    // The text shows the largest unit and one smaller, and the short form only the largest, with a
    // trailing space. After days, zero hours give way to minutes: 86520 = 86400 + 120 becomes "1d
    // 2m". A negative input falls through to seconds.
    const Case cases[] = {
        {93784, false, "1d 2h"}, {86520, false, "1d 2m"}, {7380, false, "2h 3m"},   {185, false, "3m 5s"},
        {45, false, "45s"},      {0, false, "0s"},        {7380, true, "2h "},      {86399, false, "23h 59m"},
        {86400, false, "1d 0m"}, {3600, false, "1h 0m"},  {3599, false, "59m 59s"}, {60, false, "1m 0s"},
        {59, false, "59s"},      {-5, false, "-5s"},      {93784, true, "1d "},     {86520, true, "1d "},
        {185, true, "3m "},      {45, true, "45s "},
    };
    for (const Case& c : cases) EXPECT_EQ(UtilHelper::ConvertTimer(c.seconds, c.useShort), c.text) << c.seconds;
}

TEST(ConstantTables, CostClassesAndOutOfRange) {
    EXPECT_EQ(Constant::PropIncomeValue.size(), 11u);
    EXPECT_EQ(Constant::GetPropIncomeValue(4), 9);
    EXPECT_EQ(Constant::GetInGameCoinReceiveValue(9), 300);
    // Captures from here on, because the out-of-range calls below return 0 and log an error.
    engine::LogCapture log;
    EXPECT_EQ(Constant::GetPropIncomeValue(12), 0);
    EXPECT_EQ(Constant::GetInGameCoinReceiveValue(0), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Constant: no value for prop cost 12"));
}

TEST(ConstantShopBundle, DoublePackRecordsAreIndependent) {
    AnimateResource a = Constant::ShopBundle::ShopDoublePack();
    AnimateResource b = Constant::ShopBundle::ShopDoublePack();
    // Each call returns its own record, so this write must leave b.Coin at 2000.
    a.Coin = 1;
    EXPECT_EQ(a.Coin, 1);
    EXPECT_EQ(b.Coin, 2000);
    EXPECT_EQ(b.Growth + b.Freeze + b.Compass + b.Magnet, 4);
    EXPECT_EQ(b.Heart + b.Lightning + b.ExtraTime + b.Shield + b.HeartMinute, 0);
    EXPECT_EQ(Constant::ShopBundle::PRO_MAGNET, 6);
}

class ConstantLifecycle : public engine::TestEngine {};

TEST_F(ConstantLifecycle, CloudQuestStartIsMutableAndResetPerRun) {
    EXPECT_EQ(Constant::Level::LEVEL_CLOUD_QUEST_START, 46);
    Constant::Level::LEVEL_CLOUD_QUEST_START = 30;
    EXPECT_EQ(Constant::Level::LEVEL_CLOUD_QUEST_START, 30);
    // The value is a plain static that a run may change; without the reset, 30 would carry over
    // into the next run.
    engine::Engine::Reset();
    EXPECT_EQ(Constant::Level::LEVEL_CLOUD_QUEST_START, 46);
}

TEST_F(ConstantLifecycle, SharedWaitServesSeveralRoutines) {
    int done = 0;
    // The captures live in the lambda object, not in the coroutine, so wait has to outlive both
    // routines it starts.
    auto wait = [&]() -> engine::Routine {
        co_await Constant::WaitTime::wait100ms;
        ++done;
    };
    engine::StartRoutine(wait());
    engine::StartRoutine(wait());
    // Both routines await the same shared object, yet each must get its full 100 ms: four frames
    // are too few, six are enough for both.
    Step(4);
    EXPECT_EQ(done, 0);
    Step(2);
    EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace game
