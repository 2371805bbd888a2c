/*
 * Gives developer runs stored cheat values and a clock offset in days, hours and minutes. `Get` is
 * the gate: outside a developer run it yields 0 whatever is stored. The step functions and
 * `ClockLabel` bypass that gate and work on the stored values directly.
 */
#include "game/core/config/cheat_keys.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"

namespace game {
namespace {
#ifdef SANDLOW_DEVELOPER_BUILD
constexpr bool kDeveloperBuild = true;
#else
constexpr bool kDeveloperBuild = false;
#endif
bool g_switch = false;
engine::StaticReset g_reset{[] { g_switch = false; }};
}  // namespace

bool CheatKeys::IsDeveloperBuild() { return kDeveloperBuild; }
// Switching the flag off has no effect in a developer build, where the constant alone decides.
bool CheatKeys::IsDeveloperRun() { return kDeveloperBuild || g_switch; }
void CheatKeys::SetDeveloperRun(bool on) { g_switch = on; }

int CheatKeys::Get(const std::string& key) { return IsDeveloperRun() ? engine::Prefs::GetInt(key, 0) : 0; }

engine::DateTime CheatKeys::Shift(engine::DateTime now) {
    if (!IsLocalTimeShifted()) return now;
    return now.AddDays(Get("CheatDay")).AddHours(Get("CheatHour")).AddMinutes(Get("CheatMinute"));
}

void CheatKeys::StepDay(int delta) { engine::Prefs::SetInt("CheatDay", engine::Prefs::GetInt("CheatDay", 0) + delta); }

void CheatKeys::StepHour(int delta) {
    int hour = engine::Prefs::GetInt("CheatHour", 0) + delta;
    // Passing the end sets 0 and carries one day, dropping any remainder, so the result is exact
    // for steps of one.
    if (hour > 23) {
        hour = 0;
        StepDay(1);
    } else if (hour < 0) {
        hour = 23;
        StepDay(-1);
    }
    engine::Prefs::SetInt("CheatHour", hour);
}

void CheatKeys::StepMinute(int delta) {
    int minute = engine::Prefs::GetInt("CheatMinute", 0) + delta;
    // The carry can ripple through: at day 0, 23:59, a step of 1 gives minute 0, hour 0 and day 1.
    if (minute > 59) {
        minute = 0;
        StepHour(1);
    } else if (minute < 0) {
        minute = 59;
        StepHour(-1);
    }
    engine::Prefs::SetInt("CheatMinute", minute);
}

void CheatKeys::ResetClock() {
    engine::Prefs::SetInt("CheatDay", 0);
    engine::Prefs::SetInt("CheatHour", 0);
    engine::Prefs::SetInt("CheatMinute", 0);
}

std::string CheatKeys::ClockLabel() {
    const int day = engine::Prefs::GetInt("CheatDay", 0);
    char text[48];
    // The sign is printed apart from the day so that both digits remain: day -1, hour 5, minute 7
    // gives "-01:05:07".
    std::snprintf(text, sizeof text, "%s%02d:%02d:%02d", day < 0 ? "-" : "", std::abs(day),
                  engine::Prefs::GetInt("CheatHour", 0), engine::Prefs::GetInt("CheatMinute", 0));
    return text;
}

}  // namespace game
