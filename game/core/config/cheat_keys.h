#pragma once
// The developer's stored switches ("Cheat*" keys of the preference store) and whether this run may honour them.
//
// Contract:
// - A developer run is a developer build (compiled with `SANDLOW_DEVELOPER_BUILD`) or a run started with the program
//   switch `--dev` (`SetDeveloperRun`). Outside one every reader here answers as if no key were stored, whatever the
//   store holds, so a player's edited store cannot shift the game's clocks or switch features.
// - The shifted clock: when "CheatLocalTime" is 1, the device's local time plus "CheatDay" days, then "CheatHour"
//   hours, then "CheatMinute" minutes.
// - The panel's steps keep the hour in 0..23 and the minute in 0..59 by carrying into the next unit; the day has no
//   bound. `ClockLabel` reads "{day:D2}:{hour:D2}:{minute:D2}" with the day's sign kept ("-01:23:59").
#include <string>

#include "engine/time/date_time.h"

namespace game {

class CheatKeys {
  public:
    static bool IsDeveloperRun();
    // True for a build configured with `SANDLOW_DEVELOPER_BUILD`, whatever the run's switch.
    static bool IsDeveloperBuild();
    static void SetDeveloperRun(bool on);

    // A stored switch, 0 outside a developer run.
    static int Get(const std::string& key);
    static bool IsOn(const std::string& key) { return Get(key) == 1; }
    // "CheatLocalTime" is 1 (in a developer run).
    static bool IsLocalTimeShifted() { return IsOn("CheatLocalTime"); }
    // `now` shifted by the stored day, hour and minute when the shifted clock is on; `now` otherwise.
    static engine::DateTime Shift(engine::DateTime now);

    // The panel's clock steps, with their carries (they write the store).
    static void StepDay(int delta);
    static void StepHour(int delta);
    static void StepMinute(int delta);
    static void ResetClock();
    static std::string ClockLabel();
};

}  // namespace game
