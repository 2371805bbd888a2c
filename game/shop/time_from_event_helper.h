#pragma once
// `game::TimeFromEventHelper`: named time stamps of the shop and the offers in the preference store, and the rules
// built on them. Each call chooses its clock: the meta features' network clock (`timeServer`) or the device's UTC
// time. (The core's `Utilities::TimeFromEventHelper` is another class on other keys.)
//
// Contract:
// - A stamp is the decimal text of the 64-bit binary date form (`DateTime::ToBinary`: ticks in the low 62 bits,
//   kind in the top two; a local date is stored by its UTC ticks and read back as local time).
// - An absent key means the event never happened. A key holding the empty text (an offer that ran out) answers
//   zero for `RevertTimeFromEvent`. A stored text that is no stamp is logged ("TimeFromEventHelper: unreadable
//   stamp under " + key) and counts as absent, so a damaged value never stops a feature.
// - New-day rule, with s the stamp and n now: across a year edge (s in an earlier year) it is a new day, and a
//   skipped one unless s is 31 December and n 1 January; s in a later year (clock moved back) is never a new day;
//   in the same year the next day of the year is a new day, a later one a skipped new day, the same or an earlier
//   one not.
#include <functional>
#include <optional>
#include <string>

#include "engine/time/date_time.h"
#include "engine/time/time_span.h"

namespace game {

class TimeFromEventHelper {
  public:
    // The network clock when `timeServer`, else the device's UTC time.
    static engine::DateTime Now(bool timeServer);
    // Stamps `Now(timeServer)` under `key`.
    static void OnEventExecute(const std::string& key, bool timeServer);
    // Time since the stamp; zero without one.
    static engine::TimeSpan TimeFromEvent(const std::string& key, bool timeServer);
    // `limitTime` minus the time since the stamp (negative once over); zero without a stamp or with the empty text.
    static engine::TimeSpan RevertTimeFromEvent(const std::string& key, engine::TimeSpan limitTime, bool timeServer);
    // From now to the stamp's calendar day at 23:59:59 device local time (as UTC); zero without a stamp.
    static engine::TimeSpan TimeToNewDay(const std::string& key, bool timeServer);
    // The stored date-time; MinValue without one.
    static engine::DateTime GetDateTimeExecuteEvent(const std::string& key);
    // Hours rule: true without a stamp, with exactly zero elapsed, or after at least `waitingHours`; false when the
    // clock went back.
    static bool MeetConditionToExecuteNextEvent(const std::string& key, double waitingHours, bool timeServer);
    // New-day rule (see above); `onSkip` (may be empty) is called when at least one whole day was skipped.
    static bool MeetConditionToExecuteNextEvent(const std::string& key, const std::function<void()>& onSkip,
                                                bool timeServer);

    // The new-day rule on two dates (what the stored-key form applies).
    static bool IsNewDay(engine::DateTime stamp, engine::DateTime now, const std::function<void()>& onSkip);

  private:
    static std::optional<engine::DateTime> ReadStamp(const std::string& key);
};

}  // namespace game
