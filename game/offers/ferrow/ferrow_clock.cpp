/*
 * Decides at each Init whether the event window is open, formats the time left and wipes saved
 * progress when the season or key changes. One static state holds the clock hook, the two dates
 * and the open flag. Init stores the dates, checks the saved season and then compares the clock
 * with the window. The open flag is kept from that moment, while the time left is worked out from
 * the clock on each request.
 */
#include "game/offers/ferrow/ferrow_clock.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "game/offers/ferrow/ferrow_config.h"

namespace FerrowPlugin {

namespace {

struct ClockState {
    std::function<engine::DateTime()> gameTime;
    engine::DateTime start = engine::DateTime::MinValue();
    engine::DateTime end = engine::DateTime::MinValue();
    bool hasStart = false, hasEnd = false;
    bool inDuration = false;
};
ClockState& S() {
    static ClockState s;
    return s;
}
engine::StaticReset reset{[] { S() = ClockState{}; }};

std::optional<engine::DateTime> Now() {
    if (!S().gameTime) return std::nullopt;
    return S().gameTime();
}

std::string Two(long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

}  // namespace

std::function<engine::DateTime()>& DateTimeManager::GameTime() { return S().gameTime; }

void DateTimeManager::Reset() {
    // The fresh ClockState below also clears the hook, so it is copied out first and put back.
    auto hook = S().gameTime;
    S() = ClockState{};
    S().gameTime = std::move(hook);
}

void DateTimeManager::Init(std::optional<engine::DateTime> startDate, std::optional<engine::DateTime> endDate,
                           int currentSeason, const std::string& eventKey) {
    if (startDate) {
        S().start = *startDate;
        S().hasStart = true;
    }
    if (endDate) {
        S().end = *endDate;
        S().hasEnd = true;
    }
    CheckResetSavedDataAfterEndEvent(currentSeason, eventKey);
    const std::optional<engine::DateTime> now = Now();
    if (!now) engine::Log::Warning("Null Time. Need input game time(DateTime) into Func Ferrow.GetGameTime");
    const engine::DateTime t = now.value_or(engine::DateTime::MinValue());
    // The optionals themselves are tested, so a missing argument closes the window even when an
    // earlier Init left a date in the state.
    S().inDuration = now && startDate && endDate && t >= S().start && S().end >= t;
}

void DateTimeManager::CheckResetSavedDataAfterEndEvent(int currentSeason, const std::string& eventKey) {
    if (DataManager::LoadCurrentEventSeason() == currentSeason && DataManager::LoadCurrentEventKey() == eventKey)
        return;
    // Deleting leaves the season and key in place, so both must be saved here or the next Init
    // would wipe the progress again.
    DataManager::DeleteSavedData();
    DataManager::SaveCurrentEventSeason(currentSeason);
    DataManager::SaveCurrentEventKey(eventKey);
}

bool DateTimeManager::IsInDuration() { return S().inDuration; }

std::optional<engine::DateTime> DateTimeManager::StartDateTime() {
    if (!S().hasStart) return std::nullopt;
    return S().start;
}

// The span turns negative once the end has passed; it is not clamped here.
engine::TimeSpan DateTimeManager::GetEventRemainingTimeSpan() {
    const std::optional<engine::DateTime> now = Now();
    if (!now || !S().hasEnd) return engine::TimeSpan::Zero();
    return S().end - *now;
}

std::string DateTimeManager::FormatRemaining(engine::TimeSpan span) {
    if (span.Days() >= 2) return std::to_string(span.Days()) + " DAYS";
    const long long hours = span.Hours() + 24LL * span.Days();
    return Two(hours) + ":" + Two(span.Minutes()) + ":" + Two(span.Seconds());
}

std::string DateTimeManager::GetEventRemainingTimeString() { return FormatRemaining(GetEventRemainingTimeSpan()); }

std::string DateTimeManager::GetFormatTime(int minutes) {
    if (minutes <= 0) return "";
    // 1501 minutes give d = 1, h = 61 / 60 = 1 and m = 1, so "1d1h1m".
    const int d = minutes / 1440, h = minutes % 1440 / 60, m = minutes % 60;
    std::string out;
    if (d >= 1) out += std::to_string(d) + "d";
    if (h >= 1) out += std::to_string(h) + "h";
    if (m >= 1) out += std::to_string(m) + "m";
    return out;
}

std::string ConvertTimer(long long duration) {
    if (duration < 0) duration = 0;
    // r is what is left after whole days: 88200 gives d = 1 and r = 1800, which is under an hour
    // and reads "1d 30m"; 100800 leaves r = 14400 and reads "1d 4h".
    const long long d = duration / 86400, r = duration % 86400, h = r / 3600, m = duration % 3600 / 60,
                    s = duration % 60;
    if (d == 0) {
        if (r < 3600) return std::to_string(m) + "m " + std::to_string(s) + "s";
        return std::to_string(h) + "h " + std::to_string(m) + "m";
    }
    // At least a day left: always the day form (the seconds form read "0m 0s" for a whole day).
    if (r < 3600) return std::to_string(d) + "d " + std::to_string(m) + "m";
    return std::to_string(d) + "d " + std::to_string(h) + "h";
}

}  // namespace FerrowPlugin
