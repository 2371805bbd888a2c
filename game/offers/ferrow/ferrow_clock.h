#pragma once
// The chain offer's season window on the host's game clock, the texts of the time left, and the reset of the saved
// progress when another season or configuration begins.
//
// Contract:
// - "now" is the host hook `GameTime()` (the adapter installs the meta features' network clock). Without it the
//   window is closed, the time left is zero and "Null Time. Need input game time(DateTime) into Func
//   Ferrow.GetGameTime" is logged once per `Init`.
// - The window includes both ends. A season number or key other than the saved ones deletes the saved progress once
//   and saves the new pair.
#include <functional>
#include <optional>
#include <string>

#include "engine/time/date_time.h"
#include "engine/time/time_span.h"

namespace FerrowPlugin {

class DateTimeManager {
  public:
    // The host's clock; none until installed.
    static std::function<engine::DateTime()>& GameTime();

    static void Init(std::optional<engine::DateTime> startDate, std::optional<engine::DateTime> endDate,
                     int currentSeason, const std::string& eventKey);
    static void CheckResetSavedDataAfterEndEvent(int currentSeason, const std::string& eventKey);
    static bool IsInDuration();
    // Set once a season window was given.
    static std::optional<engine::DateTime> StartDateTime();
    static engine::TimeSpan GetEventRemainingTimeSpan();
    // "2 DAYS" from two whole days left, else "47:59:59" (hours include the days).
    static std::string GetEventRemainingTimeString();
    static std::string FormatRemaining(engine::TimeSpan span);
    // Minutes as "1d1h1m", zero units left out; 0 gives "".
    static std::string GetFormatTime(int minutes);
    static std::string ConvertMinToHourMin(int minutes) { return GetFormatTime(minutes); }
    // Forgets the window (tests, a new run).
    static void Reset();
};

// The home button's countdown in the game's own form: "5m 3s", "2h 10m", "1d 4h" / "1d 30m".
std::string ConvertTimer(long long durationSeconds);

}  // namespace FerrowPlugin
