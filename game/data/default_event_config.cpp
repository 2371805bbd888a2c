/*
 * Reads a timed schedule from JSON, checks it, and answers where an instant falls in it. The
 * questions build on each other: the event range is tested first, then the position inside the
 * repeating cycle. Hour and day loops measure elapsed time from the exact start, while month loops
 * count calendar months and ignore the day. The date texts are parsed on demand and kept in two
 * small caches, so changing a text takes effect at the next question.
 */
#include "game/data/default_event_config.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/time/clock.h"

namespace game {

namespace {

// One tick is 100 nanoseconds, so ten million ticks make a second.
constexpr double kTicksToSeconds = 1e-7;

engine::DateTime NowOr(std::optional<engine::DateTime> date) { return date.value_or(engine::Clock::Now()); }

// The exact reading of `IsValid`: the whole text, culture-neutral, no white space around it.
bool MatchesSupportedFormat(const std::string& text) {
    for (const std::string& format : DefaultEventConfig::SUPPORTED_FORMATS()) {
        // The two forms are 10 and 19 characters long, so a text of another length is refused
        // without parsing.
        if (text.size() != format.size()) continue;
        engine::DateTime parsed;
        if (engine::DateTime::TryParseExact(text, format, parsed)) return true;
    }
    return false;
}

// 00:00:00 on the first of month index `k` (0-based, may exceed 11) after January of `year`.
engine::DateTime FirstOfMonth(int year, long long k) {
    // Index 14 with year 2024 gives 2024 + 1 and month 2 + 1, which is 1 March 2025.
    return engine::DateTime(year + static_cast<int>(k / 12), static_cast<int>(k % 12) + 1, 1);
}

}  // namespace

const engine::RecordFields<EventLoopConfig>& EventLoopConfig::Fields() {
    static const engine::RecordFields<EventLoopConfig> f{engine::Field("type", &EventLoopConfig::type),
                                                         engine::Field("value", &EventLoopConfig::value),
                                                         engine::Field("delay", &EventLoopConfig::delay)};
    return f;
}

bool EventLoopConfig::IsValid() const {
    if (type != EventLoopType::NONE && type != EventLoopType::HOUR && type != EventLoopType::DAY &&
        type != EventLoopType::MONTH) {
        engine::Log::Error("EventLoopConfig: type not found.");
        return false;
    }
    // A schedule without repetition uses neither number, so it passes with both still at their
    // initial -1.
    if (type == EventLoopType::NONE) return true;
    // Zero passes here and for the delay, where it means that seasons follow each other without a
    // pause.
    if (value < 0) {
        engine::Log::Error("EventLoopConfig: value negative.");
        return false;
    }
    if (delay < 0) {
        engine::Log::Error("EventLoopConfig: delay negative.");
        return false;
    }
    return true;
}

std::optional<engine::TimeSpan> EventLoopConfig::SeasonTimeSpan() const {
    if (type == EventLoopType::HOUR) return engine::TimeSpan(value * engine::TimeSpan::TicksPerHour);
    if (type == EventLoopType::DAY) return engine::TimeSpan(value * engine::TimeSpan::TicksPerDay);
    // A month has no fixed length in ticks, so month loops get no span and the callers handle them
    // by calendar before asking for one.
    return std::nullopt;
}

std::optional<engine::TimeSpan> EventLoopConfig::DelayTimeSpan() const {
    if (type == EventLoopType::HOUR) return engine::TimeSpan(delay * engine::TimeSpan::TicksPerHour);
    if (type == EventLoopType::DAY) return engine::TimeSpan(delay * engine::TimeSpan::TicksPerDay);
    return std::nullopt;
}

const std::vector<std::string>& DefaultEventConfig::SUPPORTED_FORMATS() {
    // "HH": a 24-hour hour, so 13:00:00 to 23:59:59 pass as the instant reading takes them.
    static const std::vector<std::string> formats{"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss"};
    return formats;
}

// Members are stored as they are read, so a false result can leave earlier ones already changed. A
// null member counts as absent.
bool DefaultEventConfig::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return false;
    auto text = [&](const char* name, std::string& out) {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    if (auto it = json.find("enable"); it != json.end() && !it->is_null()) {
        if (!it->is_boolean()) return false;
        enable = it->get<bool>();
    }
    if (!text("startDate", startDate) || !text("endDate", endDate)) return false;
    if (auto it = json.find("loop"); it != json.end() && !it->is_null()) {
        if (!it->is_object()) return false;
        // The loop is filled in a local and stored only once all its members have passed, so a bad
        // one leaves the previous loop untouched.
        EventLoopConfig l;
        if (auto t = it->find("type"); t != it->end() && !t->is_null()) {
            if (!t->is_string()) return false;
            l.type = t->get<std::string>();
        }
        for (auto [name, field] : {std::pair{"value", &l.value}, std::pair{"delay", &l.delay}}) {
            auto v = it->find(name);
            if (v == it->end() || v->is_null()) continue;
            if (!v->is_number_integer()) return false;
            const auto n = v->get<long long>();
            // Checked before the cast, because a larger number would not survive the conversion to
            // int.
            if (n < INT32_MIN || n > INT32_MAX) return false;
            *field = static_cast<int>(n);
        }
        loop = l;
    }
    return true;
}

engine::DateTime DefaultEventConfig::ReadDate(const std::string& text, ParsedDate& cache) {
    // The ok flag keeps a fresh cache, whose text is empty, from matching an empty date text.
    if (cache.ok && cache.text == text) return cache.value;
    engine::DateTime value;
    if (!engine::DateTime::TryParse(text, value, engine::DateTimeStyles::None, engine::Culture::Invariant()))
        value = engine::DateTime::MinValue();
    cache = {text, engine::DateTime(value.Ticks()), true};
    return cache.value;
}

engine::DateTime DefaultEventConfig::StartDate() const { return ReadDate(startDate, _start); }

std::optional<engine::DateTime> DefaultEventConfig::EndDate() const {
    // An empty text means that there is no end; passing it on to ReadDate would produce an instant
    // instead.
    if (endDate.empty()) return std::nullopt;
    return ReadDate(endDate, _end);
}

bool DefaultEventConfig::IsValid() const {
    auto fail = [&](const char* reason) {
        engine::Log::Warning("EventConfig " + _key + reason);
        return false;
    };
    if (startDate.empty()) return fail(": startDate is required.");
    if (!MatchesSupportedFormat(startDate)) return fail(": startDate is invalid.");
    if (!loop) return fail(": loop is required.");
    // IsLoopForever looks at the loop and the end text, so this follows the check that a loop
    // exists. Only a repeating schedule may omit its end.
    if (!IsLoopForever() && endDate.empty()) return fail(": endDate is required.");
    if (!endDate.empty() && !MatchesSupportedFormat(endDate)) return fail(": endDate is invalid.");
    if (!loop->IsValid()) return fail(": EventLoopConfig is not valid.");
    return true;
}

bool DefaultEventConfig::IsInEvent(std::optional<engine::DateTime> date) const {
    const engine::DateTime now = NowOr(date);
    if (IsLoopForever()) return now >= StartDate();
    auto end = EndDate();
    if (!end) return false;
    // The end is exclusive: an event ending on 2024-05-02 is still on at 23:59:59 on 1 May and
    // over at midnight, when IsEndEvent turns true.
    return GameEventUtils::DateTimeInRange(engine::DateTime(now.Ticks()), StartDate(), *end);
}

bool DefaultEventConfig::IsPreEvent(std::optional<engine::DateTime> date) const { return NowOr(date) < StartDate(); }

bool DefaultEventConfig::IsEndEvent(std::optional<engine::DateTime> date) const {
    if (IsLoopForever()) return false;
    auto end = EndDate();
    return end && NowOr(date) >= *end;
}

long long DefaultEventConfig::MonthsSinceStart(engine::DateTime date) const {
    const engine::DateTime start = StartDate();
    // Only year and month count: from 31 January to 1 February is one month. Callers ask after
    // IsInEvent, so the date is not before the start.
    return std::llabs((date.Year() - start.Year()) * 12LL + (date.Month() - start.Month()));
}

double DefaultEventConfig::SecondsSinceStart(engine::DateTime date) const {
    return static_cast<double>(date.Ticks() - StartDate().Ticks()) * kTicksToSeconds;
}

double DefaultEventConfig::CycleSeconds() const {
    // Reads the loop without a check, so callers test IsLoop first. They also handle month loops
    // themselves, since those have no spans to add.
    const int64_t ticks = loop->SeasonTimeSpan().value_or(engine::TimeSpan()).Ticks() +
                          loop->DelayTimeSpan().value_or(engine::TimeSpan()).Ticks();
    return static_cast<double>(ticks) * kTicksToSeconds;
}

bool DefaultEventConfig::IsInSeason(std::optional<engine::DateTime> date) const {
    const engine::DateTime now = NowOr(date);
    if (!IsInEvent(now)) return false;
    if (!IsLoop()) return true;
    if (loop->type == EventLoopType::MONTH) {
        const long long m = MonthsSinceStart(now);
        const long long c = static_cast<long long>(loop->value) + loop->delay;
        // With 2 months on and 1 off, the fifth month after the start gives 5 % 3 = 2, which is
        // not below 2, so it lies in the pause. The test for zero avoids a division by zero.
        return (c == 0 ? m : m % c) < loop->value;
    }
    const double c = CycleSeconds();
    const double season =
        static_cast<double>(loop->SeasonTimeSpan().value_or(engine::TimeSpan()).Ticks()) * kTicksToSeconds;
    // With 12 hours on and 12 off, 30 hours after the start leaves 6 hours into the cycle, which
    // is in season; 40 hours leaves 16, which is in the pause.
    return std::fmod(SecondsSinceStart(now), c) < season;
}

bool DefaultEventConfig::IsInDelayTime(std::optional<engine::DateTime> date) const {
    // The instant is fixed once and handed to both questions, so they cannot be answered from two
    // different clock readings.
    const engine::DateTime now = NowOr(date);
    return IsInEvent(now) && !IsInSeason(now);
}

int DefaultEventConfig::GetSeason(std::optional<engine::DateTime> date) const {
    const engine::DateTime now = NowOr(date);
    if (!IsInEvent(now)) return -1;
    if (!IsLoop()) return 1;
    if (loop->type == EventLoopType::MONTH) {
        const long long c = static_cast<long long>(loop->value) + loop->delay;
        if (c == 0) return 1;
        // With a cycle of 3 months, the fifth month after the start gives 5 / 3 + 1 = 2, the
        // second season.
        return static_cast<int>(MonthsSinceStart(now) / c + 1);
    }
    const double c = CycleSeconds();
    // A zero cycle never repeats: one season.
    if (c <= 0) return 1;
    return static_cast<int>(std::floor(SecondsSinceStart(now) / c + 1));
}

std::optional<engine::DateTime> DefaultEventConfig::GetSeasonStartDate(int season) const {
    if (season <= 0) return std::nullopt;
    const engine::DateTime start = StartDate();
    if (!IsLoop()) {
        if (season == 1) return start;
        return std::nullopt;
    }
    engine::DateTime candidate;
    if (loop->type == EventLoopType::MONTH) {
        // A start in November 2023 with 2 months on and 1 off puts season 2 at index 10 + 3 = 13,
        // which is 1 February 2024. The wide arithmetic keeps large loop values from overflowing
        // int.
        const long long k = start.Month() - 1 + (static_cast<long long>(loop->value) + loop->delay) * (season - 1LL);
        candidate = FirstOfMonth(start.Year(), k);
        // Month seasons begin on the first, so a start on 15 January would put season 1 before the
        // event; it is moved up to the start.
        if (candidate < start) candidate = start;
    } else {
        const int64_t cycle = loop->SeasonTimeSpan().value_or(engine::TimeSpan()).Ticks() +
                              loop->DelayTimeSpan().value_or(engine::TimeSpan()).Ticks();
        candidate = engine::DateTime(start.Ticks() + (season - 1LL) * cycle);
    }
    // A season that would begin at or after the event's end does not exist, and GetSeasonEndDate
    // then reports none either.
    if (auto end = EndDate(); end && candidate >= *end) return std::nullopt;
    return candidate;
}

std::optional<engine::DateTime> DefaultEventConfig::GetSeasonEndDate(int season) const {
    if (season < 1) return std::nullopt;
    if (!IsLoop()) {
        if (season == 1) return EndDate();
        return std::nullopt;
    }
    auto s = GetSeasonStartDate(season);
    if (!s) return std::nullopt;
    engine::DateTime candidate;
    if (loop->type == EventLoopType::MONTH) {
        // A season of 2 months from February 2024 gives index 3, 1 April; one second less is 31
        // March 23:59:59.
        const long long k = s->Month() + static_cast<long long>(loop->value) - 1;
        candidate = engine::DateTime(FirstOfMonth(s->Year(), k).Ticks() - engine::TimeSpan::TicksPerSecond);
    } else {
        candidate = engine::DateTime(s->Ticks() + loop->SeasonTimeSpan().value_or(engine::TimeSpan()).Ticks());
    }
    // The event's end cuts the last season short when it comes before the season's own end.
    if (auto end = EndDate(); end && candidate >= *end) return end;
    return candidate;
}

}  // namespace game
