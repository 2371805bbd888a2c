#pragma once
// `Utilities::TimeFromEventHelper`: named time stamps in the key/value store ("when did this last happen") for the
// once-a-day and again-after-N-hours rules of the meta layer. Its clock is the device clock in UTC.
//
// Contract:
// - A stamp is the decimal text of the 64-bit binary form of a UTC date-time (`DateTime::ToBinary`); a local-kind
//   stamp is read back and converted to UTC.
// - An absent key means the event never happened. Decided: a stored value that is not a readable stamp counts as
//   absent too (with the error "TimeFromEventHelper: unreadable stamp under " + key), so a damaged value can never
//   stop a feature.
// - The new-day rule compares whole UTC day numbers since 0001-01-01: the next day number is the next day, a gap of
//   two or more is a skipped day, the same day or a later one is not yet a new day. So 31 December against 1 January
//   of the year after is the next day, and against 1 January two years later is a skip.
#include <functional>
#include <optional>
#include <string>

#include "engine/time/date_time.h"
#include "engine/time/time_span.h"

namespace Utilities {

class TimeFromEventHelper {
  public:
    // The device's current UTC time.
    static engine::DateTime Now();
    // Stores `Now()` under `key`, overwriting.
    static void OnEventExecute(const std::string& key);
    // `Now()` minus the stamp; zero when there is no stamp.
    static engine::TimeSpan TimeFromEvent(const std::string& key);
    // From now to the stamp's calendar day at 23:59:59 device local time; zero when there is no stamp.
    static engine::TimeSpan TimeToNewDay(const std::string& key);
    // The stamp (UTC); MinValue when there is none.
    static engine::DateTime GetDateTimeExecuteEvent(const std::string& key);
    // Hours rule: true without a stamp, with a zero elapsed time, or after at least `waitingHours`.
    static bool MeetConditionToExecuteNextEvent(const std::string& key, int waitingHours);
    // New-day rule: true without a stamp or on a later UTC day; `onSkip` (optional) is called when at least one
    // whole day went by without the event.
    static bool MeetConditionToExecuteNextEvent(const std::string& key, const std::function<void()>& onSkip);

  private:
    static std::optional<engine::DateTime> ReadStamp(const std::string& key);
};

}  // namespace Utilities
