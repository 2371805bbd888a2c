/*
 * Answers the current time from a fixed UTC instant if there is one, otherwise from the system
 * clock plus a shift. The other readings derive from UtcNow, so setting, advancing or shifting the
 * clock shows in all of them.
 */
#include "engine/time/clock.h"

#include <chrono>
#include <optional>

#include "engine/core/static_reset.h"
#include "engine/time/time_zone.h"

namespace engine {
namespace {

std::optional<DateTime>& Fixed() {
    static std::optional<DateTime> fixed;
    return fixed;
}

TimeSpan& Shifted() {
    static TimeSpan shift;
    return shift;
}

// Unlike UseSystem, the reset also drops the handlers of `Moved`.
StaticReset clockReset{[] {
    Fixed().reset();
    Shifted() = TimeSpan();
    Clock::Moved().Clear();
}};

DateTime SystemUtc() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 ns, so one second gives 1,000,000,000 / 100 = 10,000,000 ticks.
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

}  // namespace

DateTime Clock::UtcNow() { return Fixed() ? *Fixed() : SystemUtc() + Shifted(); }
DateTime Clock::Now() { return UtcNow().ToLocalTime(); }
TimeSpan Clock::UtcOffset() { return TimeZone::Local().OffsetFromUtc(UtcNow().Ticks()); }
DateTime Clock::Today() { return Now().Date(); }

void Clock::Set(DateTime now) { Fixed() = now.ToUniversalTime(); }

void Clock::Advance(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }

void Clock::Advance(TimeSpan span) {
    // Read before fixing, so a shift already in force is part of the base.
    DateTime base = UtcNow();
    Fixed() = base + span;
}

void Clock::Shift(TimeSpan span) {
    if (Fixed())
        *Fixed() = *Fixed() + span;
    else
        Shifted() = Shifted() + span;
    // Raised last, so handlers that read the clock see the moved time.
    Moved().Raise(span);
}

TimeSpan Clock::SystemShift() { return Shifted(); }

Event<TimeSpan>& Clock::Moved() {
    static Event<TimeSpan> moved;
    return moved;
}

void Clock::UseSystem() {
    Fixed().reset();
    Shifted() = TimeSpan();
}
bool Clock::IsFixed() { return Fixed().has_value(); }

}  // namespace engine
