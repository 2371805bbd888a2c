/*
 * Saves the moment of an event as text under a key and answers questions about the time since
 * then. The queries go through ReadStamp, which turns an absent or unreadable value into an empty
 * optional, and each caller picks its own fallback for that. The condition checks do not write a
 * stamp, so the caller has to call OnEventExecute once the event has really run, or the next check
 * still sees the old one.
 */
#include "game/core/util/time_from_event_helper.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/text/number.h"
#include "engine/time/clock.h"

namespace Utilities {

engine::DateTime TimeFromEventHelper::Now() { return engine::Clock::UtcNow(); }

void TimeFromEventHelper::OnEventExecute(const std::string& key) {
    engine::Prefs::SetString(key, std::to_string(Now().ToBinary()));
}

std::optional<engine::DateTime> TimeFromEventHelper::ReadStamp(const std::string& key) {
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    int64_t binary = 0;
    engine::DateTime stamp;
    // The parse must come first, as FromBinary needs its number. The bad value stays stored, so
    // the error is logged on each read until a new stamp overwrites it.
    if (!engine::TryParseInt64(engine::Prefs::GetString(key), binary) || !engine::DateTime::FromBinary(binary, stamp)) {
        engine::Log::Error("TimeFromEventHelper: unreadable stamp under " + key);
        return std::nullopt;
    }
    return stamp.ToUniversalTime();
}

engine::TimeSpan TimeFromEventHelper::TimeFromEvent(const std::string& key) {
    auto stamp = ReadStamp(key);
    return stamp ? Now() - *stamp : engine::TimeSpan::Zero();
}

engine::TimeSpan TimeFromEventHelper::TimeToNewDay(const std::string& key) {
    auto stamp = ReadStamp(key);
    if (!stamp) return engine::TimeSpan::Zero();
    engine::DateTime endOfDay(stamp->Year(), stamp->Month(), stamp->Day(), 23, 59, 59, 0, engine::DateTimeKind::Local);
    return endOfDay.ToUniversalTime() - Now();
}

engine::DateTime TimeFromEventHelper::GetDateTimeExecuteEvent(const std::string& key) {
    return ReadStamp(key).value_or(engine::DateTime::MinValue());
}

bool TimeFromEventHelper::MeetConditionToExecuteNextEvent(const std::string& key, int waitingHours) {
    auto stamp = ReadStamp(key);
    if (!stamp) return true;
    engine::TimeSpan elapsed = Now() - *stamp;
    if (elapsed.Ticks() == 0) return true;
    // The hours are fractional: with waitingHours 24, 23.9 hours is still too early.
    return elapsed.TotalHours() >= waitingHours;
}

bool TimeFromEventHelper::MeetConditionToExecuteNextEvent(const std::string& key, const std::function<void()>& onSkip) {
    auto stamp = ReadStamp(key);
    if (!stamp) return true;
    // Dividing before subtracting counts midnights passed, not 24-hour spans: 23:50 to 00:10 gives
    // 1 after only 20 minutes. A clock set back to an earlier day gives a negative count and so
    // false.
    int64_t days = Now().Ticks() / engine::TimeSpan::TicksPerDay - stamp->Ticks() / engine::TimeSpan::TicksPerDay;
    if (days < 1) return false;
    if (days >= 2 && onSkip) onSkip();
    return true;
}

}  // namespace Utilities
