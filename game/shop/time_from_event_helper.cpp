#include "game/shop/time_from_event_helper.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "game/core/services/real_time_manager.h"

namespace game {

engine::DateTime TimeFromEventHelper::Now(bool timeServer) {
    return timeServer ? WeeklyChallenge::RealTimeManager::GetRealCurrentTime() : engine::Clock::UtcNow();
}

std::optional<engine::DateTime> TimeFromEventHelper::ReadStamp(const std::string& key) {
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    const std::string text = engine::Prefs::GetString(key, "");
    if (text.empty()) return std::nullopt;
    int64_t binary = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    engine::DateTime out;
    if (ec != std::errc() || end != text.data() + text.size() || !engine::DateTime::FromBinary(binary, out)) {
        engine::Log::Error("TimeFromEventHelper: unreadable stamp under " + key);
        return std::nullopt;
    }
    return out;
}

void TimeFromEventHelper::OnEventExecute(const std::string& key, bool timeServer) {
    engine::Prefs::SetString(key, std::to_string(Now(timeServer).ToBinary()));
}

engine::TimeSpan TimeFromEventHelper::TimeFromEvent(const std::string& key, bool timeServer) {
    auto stamp = ReadStamp(key);
    if (!stamp) return engine::TimeSpan::Zero();
    return Now(timeServer) - *stamp;
}

engine::TimeSpan TimeFromEventHelper::RevertTimeFromEvent(const std::string& key, engine::TimeSpan limitTime,
                                                          bool timeServer) {
    auto stamp = ReadStamp(key);
    if (!stamp) return engine::TimeSpan::Zero();
    return limitTime - (Now(timeServer) - *stamp);
}

engine::TimeSpan TimeFromEventHelper::TimeToNewDay(const std::string& key, bool timeServer) {
    auto stamp = ReadStamp(key);
    if (!stamp) return engine::TimeSpan::Zero();
    engine::DateTime endOfDay(stamp->Year(), stamp->Month(), stamp->Day(), 23, 59, 59, 0, engine::DateTimeKind::Local);
    return endOfDay.ToUniversalTime() - Now(timeServer);
}

engine::DateTime TimeFromEventHelper::GetDateTimeExecuteEvent(const std::string& key) {
    return ReadStamp(key).value_or(engine::DateTime::MinValue());
}

bool TimeFromEventHelper::MeetConditionToExecuteNextEvent(const std::string& key, double waitingHours,
                                                          bool timeServer) {
    auto stamp = ReadStamp(key);
    if (!stamp) return true;
    engine::TimeSpan since = Now(timeServer) - *stamp;
    if (since.Ticks() == 0) return true;
    return since.TotalHours() >= waitingHours;
}

bool TimeFromEventHelper::IsNewDay(engine::DateTime s, engine::DateTime n, const std::function<void()>& onSkip) {
    auto skip = [&] {
        if (onSkip) onSkip();
    };
    if (s.Year() < n.Year()) {
        const bool lastDayOfYear = s.DayOfYear() == engine::DateTime(s.Year(), 12, 31).DayOfYear();
        if (!lastDayOfYear || n.DayOfYear() != 1 || n.Year() != s.Year() + 1) skip();
        return true;
    }
    if (s.Year() > n.Year()) return false;
    const int d = n.DayOfYear() - s.DayOfYear();
    if (d == 1) return true;
    if (d <= 0) return false;
    skip();
    return true;
}

bool TimeFromEventHelper::MeetConditionToExecuteNextEvent(const std::string& key, const std::function<void()>& onSkip,
                                                          bool timeServer) {
    auto stamp = ReadStamp(key);
    if (!stamp) return true;
    return IsNewDay(*stamp, Now(timeServer), onSkip);
}

}  // namespace game
