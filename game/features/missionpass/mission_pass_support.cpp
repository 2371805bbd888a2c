/*
 * Keeps named UTC time stamps in the pass's store and decides from them whether an event may run
 * again, and formats countdowns. OnEventExecute writes a stamp; both
 * MeetConditionToExecuteNextEvent overloads read it back, one by elapsed hours and one by calendar
 * day. Neither overload writes a stamp, so the caller has to call OnEventExecute once the event
 * has run.
 */
#include "game/features/missionpass/mission_pass_support.h"

#include "engine/time/clock.h"
#include "engine/ui/graphic.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/liveevents/time_server_manager.h"

namespace MissionPass {

using namespace game::GameEventPlayerPrefsExtensions;

namespace TimeFromEventHelper {

engine::DateTime Now() { return engine::Clock::UtcNow(); }

void OnEventExecute(const std::string& key) { SetDateTime(PassStore(), key, Now()); }

std::optional<engine::DateTime> GetDateTimeExecuteEvent(const std::string& key) {
    // Tests for the key first, so that a missing stamp is told apart from a stored date.
    if (!HasKey(PassStore(), key)) return std::nullopt;
    return GetDateTime(PassStore(), key);
}

engine::TimeSpan TimeFromEvent(const std::string& key) {
    auto s = GetDateTimeExecuteEvent(key);
    // A missing stamp gives a zero span, the same as a stamp made at this instant; use
    // GetDateTimeExecuteEvent to tell them apart.
    if (!s) return engine::TimeSpan();
    return engine::TimeSpan(Now().Ticks() - s->Ticks());
}

bool MeetConditionToExecuteNextEvent(const std::string& key, int waitingHours) {
    if (!GetDateTimeExecuteEvent(key)) return true;
    const engine::TimeSpan since = TimeFromEvent(key);
    return since.Ticks() == 0 || since.TotalHours() >= waitingHours;
}

bool MeetNextDay(engine::DateTime s, engine::DateTime n, const std::function<void()>& onSkip) {
    auto skip = [&] {
        if (onSkip) onSkip();
    };
    if (n.Year() > s.Year()) {
        // Compared by day number, so both 365 and 366 count as the last day. December 31 to
        // January 1 skips nothing; December 30 to January 1 runs onSkip.
        const bool lastDay = s.DayOfYear() == engine::DateTime(s.Year(), 12, 31).DayOfYear();
        if (!lastDay || n.DayOfYear() != 1) skip();
        return true;
    }
    if (n.Year() < s.Year()) return false;
    const int d = n.DayOfYear() - s.DayOfYear();
    // The same day, or a clock set back to an earlier one, does not count as a new day.
    if (d <= 0) return false;
    if (d >= 2) skip();
    return true;
}

bool MeetConditionToExecuteNextEvent(const std::string& key, const std::function<void()>& onSkip) {
    auto s = GetDateTimeExecuteEvent(key);
    if (!s) return true;
    return MeetNextDay(*s, Now(), onSkip);
}

}  // namespace TimeFromEventHelper

namespace MissionPassUtilities {

bool HasInternetConnection() { return TimeServer::TimeServerManager::CheckInternetConnection(); }

std::string ConvertTimer(long long d) {
    if (d < 0) d = 0;
    // Each remainder drops the larger units: 7500 seconds gives 2 hours and 5 minutes, shown as
    // "2h 5m".
    const long long days = d / 86400, hours = d % 86400 / 3600, minutes = d % 3600 / 60, seconds = d % 60;
    auto two = [](const char* a, long long x, const char* b, long long y) {
        return std::to_string(x) + a + " " + std::to_string(y) + b;
    };
    if (d < 3600) return two("m", minutes, "s", seconds);
    if (d < 86400) return two("h", hours, "m", minutes);
    // Past a day the hours are left out when zero, so 87300 seconds reads "1d 15m".
    if (hours >= 1) return two("d", days, "h", hours);
    if (minutes >= 1) return two("d", days, "m", minutes);
    // Whole days with under a minute over keep their days: "0m 30s" would tell a player two days are gone.
    return two("d", days, "h", 0);
}

void SetAlpha(engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

}  // namespace MissionPassUtilities

}  // namespace MissionPass
