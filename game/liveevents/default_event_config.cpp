/*
 * Turns the textual schedule into answers about a moment: whether the event runs, which season it
 * is in, and whether that season is in its pause. Nothing is cached, so the date strings are
 * parsed again on every query. GetSeason maps a time to a number, GetSeasonStartDate and
 * GetSeasonEndDate map the number back to dates, and IsInDelayTime chains them. Both directions
 * must use the same period, value plus delay, or numbers and dates drift apart.
 */
#include "game/liveevents/default_event_config.h"

#include <algorithm>

#include "engine/time/clock.h"

namespace game {

const engine::RecordFields<EventLoopConfig>& EventLoopConfig::Fields() {
    static const engine::RecordFields<EventLoopConfig> f{engine::Field("type", &EventLoopConfig::type),
                                                         engine::Field("value", &EventLoopConfig::value),
                                                         engine::Field("delay", &EventLoopConfig::delay)};
    return f;
}

namespace {
std::optional<engine::DateTime> ParseDate(const std::string& text) {
    engine::DateTime d;
    if (text.empty() ||
        !engine::DateTime::TryParse(text, d, engine::DateTimeStyles::None, engine::Culture::Invariant()))
        return std::nullopt;
    return d;
}
}  // namespace

std::optional<engine::DateTime> DefaultEventConfig::Start() const { return ParseDate(startDate); }
std::optional<engine::DateTime> DefaultEventConfig::End() const { return ParseDate(endDate); }

// An unknown type, "none" included, returns the date unchanged, so callers check Repeats() before
// relying on a step.
engine::DateTime DefaultEventConfig::AddUnits(engine::DateTime date, long long n) const {
    if (loop.type == "hour") return date.AddHours(static_cast<double>(n));
    if (loop.type == "day") return date.AddDays(static_cast<double>(n));
    if (loop.type == "month") return date.AddMonths(static_cast<int>(n));
    return date;
}

bool DefaultEventConfig::IsInEvent(std::optional<engine::DateTime> date) const {
    const engine::DateTime now = date.value_or(engine::Clock::Now());
    auto start = Start();
    if (!start || now < *start) return false;
    auto end = End();
    return !end || now < *end;
}

int DefaultEventConfig::GetSeason(std::optional<engine::DateTime> date) const {
    const engine::DateTime now = date.value_or(engine::Clock::Now());
    if (!IsInEvent(now)) return -1;
    // A negative delay counts as 0, here and in GetSeasonStartDate.
    const long long period = static_cast<long long>(loop.value) + std::max(0, loop.delay);
    if (!Repeats() || period <= 0) return 1;
    // IsInEvent has already turned away an unreadable start, so the optional holds a value here.
    const engine::DateTime start = *Start();
    long long units = 0;
    if (loop.type == "month") {
        units = (now.Year() - start.Year()) * 12LL + (now.Month() - start.Month());
        // The month difference ignores the day, so an unfinished month is taken off: from 15
        // January to 10 March gives 2, but 15 March is still ahead, leaving 1.
        if (AddUnits(start, units) > now) --units;
    } else {
        const double unit = loop.type == "hour" ? 1.0 : 24.0;
        units = static_cast<long long>((now - start).TotalHours() / unit);
    }
    return static_cast<int>(units / period + 1);
}

std::optional<engine::DateTime> DefaultEventConfig::GetSeasonStartDate(int season) const {
    auto start = Start();
    if (season < 1 || !start) return std::nullopt;
    const long long period = static_cast<long long>(loop.value) + std::max(0, loop.delay);
    engine::DateTime s = *start;
    if (Repeats() && period > 0)
        s = AddUnits(*start, (season - 1) * period);
    else if (season != 1)
        return std::nullopt;
    auto end = End();
    if (end && s >= *end) return std::nullopt;
    return s;
}

std::optional<engine::DateTime> DefaultEventConfig::GetSeasonEndDate(int season) const {
    auto s = GetSeasonStartDate(season);
    if (!s) return std::nullopt;
    auto end = End();
    if (!Repeats() || loop.value <= 0) return end;
    // The pause is left out of the end: 5 days plus 2 of delay from 1 September starts season 2 on
    // the 8th and ends it on the 13th.
    engine::DateTime e = AddUnits(*s, loop.value);
    if (end && e > *end) e = *end;
    return e;
}

bool DefaultEventConfig::IsInDelayTime(std::optional<engine::DateTime> date) const {
    const engine::DateTime now = date.value_or(engine::Clock::Now());
    const int season = GetSeason(now);
    if (season < 1) return false;
    auto end = GetSeasonEndDate(season);
    // The end is exclusive, so the pause begins at that very instant.
    return end && now >= *end;
}

}  // namespace game
