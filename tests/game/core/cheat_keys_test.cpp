// The developer's stored switches: honoured only in a developer run, and the shifted clock's steps and label.
#include "game/core/config/cheat_keys.h"

#include <gtest/gtest.h>

#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "game/core/services/real_time_manager.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

class CheatKeysTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        // The data member is constructed before SetUp runs, so the temporary data folder is in
        // place when the default path is asked for.
        engine::Prefs::Open(engine::Prefs::DefaultPath());
    }
    // Stores the offsets and also turns on the switch without which they are ignored.
    static void StoreShift(int day, int hour, int minute) {
        engine::Prefs::SetInt("CheatLocalTime", 1);
        engine::Prefs::SetInt("CheatDay", day);
        engine::Prefs::SetInt("CheatHour", hour);
        engine::Prefs::SetInt("CheatMinute", minute);
    }
    testing_support::TempDataFolder data;
};

TEST_F(CheatKeysTest, OutsideADeveloperRunTheStoredKeysChangeNothing) {
    CheatKeys::SetDeveloperRun(false);
    // Such a build ignores SetDeveloperRun(false), so the case cannot be set up there.
    if (CheatKeys::IsDeveloperRun()) GTEST_SKIP() << "a developer build honours the keys in every run";
    StoreShift(3, 2, 1);
    engine::Prefs::SetInt("CheatTestSSL", 1);
    EXPECT_FALSE(CheatKeys::IsLocalTimeShifted());
    EXPECT_EQ(CheatKeys::Get("CheatTestSSL"), 0);
    const engine::DateTime now = engine::Clock::Now();
    // The stored shift is about 74 hours, so a difference under one hour shows that it was not
    // applied.
    EXPECT_LT(std::abs((WeeklyChallenge::RealTimeManager::GetRealCurrentTime() - now).TotalHours()), 1.0);
}

TEST_F(CheatKeysTest, ADeveloperRunShiftsTheClockByTheStoredDayHourAndMinute) {
    CheatKeys::SetDeveloperRun(true);
    StoreShift(1, 2, 3);
    const engine::DateTime base = engine::Clock::Now();
    EXPECT_EQ(CheatKeys::Shift(base), base.AddDays(1).AddHours(2).AddMinutes(3));
    const double hours = (WeeklyChallenge::RealTimeManager::GetRealCurrentTime() - base).TotalHours();
    // 24 + 2 + 3/60 = 26.05 hours. The tolerance of 0.02 hours, 72 seconds, covers the time
    // between the two clock readings.
    EXPECT_NEAR(hours, 26.05, 0.02);
    // The offsets remain stored; the switch alone makes Shift return its input.
    engine::Prefs::SetInt("CheatLocalTime", 0);
    EXPECT_EQ(CheatKeys::Shift(base), base);
}

TEST_F(CheatKeysTest, TheClockStepsCarryAndTheLabelKeepsTheDaysSign) {
    EXPECT_EQ(CheatKeys::ClockLabel(), "00:00:00");
    // Labels read day:hour:minute. Only the day carries a sign, while hour and minute stay in
    // range: one minute before zero is day -1 plus 23:59, shown as "-01:23:59".
    struct Case {
        int day, hour, minute;
        void (*step)(int);
        int delta;
        const char* label;
    } cases[] = {{0, 23, 59, CheatKeys::StepMinute, 1, "01:00:00"}, {0, 0, 0, CheatKeys::StepMinute, -1, "-01:23:59"},
                 {0, 23, 10, CheatKeys::StepHour, 1, "01:00:10"},   {2, 0, 5, CheatKeys::StepHour, -1, "01:23:05"},
                 {-1, 4, 4, CheatKeys::StepDay, -1, "-02:04:04"},   {0, 12, 30, CheatKeys::StepMinute, 1, "00:12:31"}};
    for (const Case& c : cases) {
        StoreShift(c.day, c.hour, c.minute);
        c.step(c.delta);
        EXPECT_EQ(CheatKeys::ClockLabel(), c.label) << c.day << " " << c.hour << ":" << c.minute;
    }
    // The last case left 00:12:31 stored, so a zero label proves the reset.
    CheatKeys::ResetClock();
    EXPECT_EQ(CheatKeys::ClockLabel(), "00:00:00");
}

}  // namespace
}  // namespace game
