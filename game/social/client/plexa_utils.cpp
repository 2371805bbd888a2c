/*
 * Supplies the current time from two sources and converts between unix seconds, dates and database
 * time stamps. TimeServer adds the time run since sign-in to the sign-in time on the user record,
 * while Utils reads the device clock. The two can therefore disagree, and values from both should
 * not be mixed in one comparison.
 */
#include "game/social/client/plexa_utils.h"

#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/time/clock.h"
#include "game/social/client/login_manager.h"

namespace Plexa {
namespace {

int64_t s_offset = 0;
engine::StaticReset s_reset{[] { s_offset = 0; }};

// C++ division drops toward zero; this rounds down, so -1500 by 1000 gives -2 instead of -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

int64_t TimeServer::OffsetTime() { return s_offset; }
void TimeServer::SetOffsetTime(int64_t seconds) { s_offset = seconds; }

engine::DateTime TimeServer::CurrentTime() {
    const auto& user = LoginManager::CurrentUser();
    if (!user) return engine::Clock::Now();
    engine::DateTime utc = engine::DateTime::UnixEpoch().AddMilliseconds(static_cast<double>(user->lastSignInTimeMs));
    // With an offset of 40 and 100 seconds since start, 60 seconds are added to the sign-in time.
    // The offset must belong to that same sign-in.
    float elapsed = engine::Time::realtimeSinceStartup - static_cast<float>(s_offset);
    return utc.AddSeconds(elapsed).ToLocalTime();
}

int64_t TimeServer::CurrentUnixSeconds() { return CurrentTime().ToUniversalTime().ToUnixSeconds(); }

// Widened before multiplying, since 600,000 hours in seconds would overflow an int.
int64_t TimeServer::GetTTL(int hour) { return CurrentUnixSeconds() + static_cast<int64_t>(hour) * 3600; }

int64_t Utils::CurrentTime() { return engine::Clock::UtcNow().ToUnixSeconds(); }

engine::Value Utils::CurrentFirestoreTimestamp() { return engine::Value(engine::ServerTimestamp{}); }

engine::Timestamp Utils::CurrentFirestoreLocalTimestamp() {
    int64_t ms = engine::Clock::UtcNow().ToUnixMilliseconds();
    // Rounding down keeps the nanoseconds non-negative before 1970 as well: -1500 ms becomes -2 s
    // and 500,000,000 ns.
    return {FloorDiv(ms, 1000), static_cast<int32_t>((ms - FloorDiv(ms, 1000) * 1000) * 1'000'000)};
}

int64_t Utils::ConvertFirestoreTimestampToLong(const engine::Timestamp& ts) { return ts.seconds; }

engine::Timestamp Utils::ConvertToFirestoreTimestamp(int64_t unixSeconds) { return {unixSeconds, 0}; }

engine::Timestamp Utils::ConvertToFirestoreTimestamp(const engine::Value& value) {
    engine::Timestamp ts;
    if (value.TryGet(ts)) return ts;
    return CurrentFirestoreLocalTimestamp();
}

int64_t Utils::ConvertDateTimeToLong(engine::DateTime date) {
    engine::DateTime utc = date.Kind() == engine::DateTimeKind::Utc ? date : date.ToUniversalTime();
    int64_t ticks = utc.Ticks() - engine::DateTime::UnixEpochTicks;
    // A tick is 100 ns, so -15,000,000 ticks give -1.
    return ticks / 10'000'000;  // toward zero
}

engine::DateTime Utils::ConvertLongToDateTime(int64_t unixSeconds) {
    return engine::DateTime::UnixEpoch().AddSeconds(static_cast<double>(unixSeconds)).ToLocalTime();
}

bool Utils::AreDatesInSameWeek(engine::DateTime a, engine::DateTime b) {
    auto monday = [](engine::DateTime d) {
        engine::DateTime utc = d.Kind() == engine::DateTimeKind::Utc ? d : d.ToUniversalTime();
        int dow = utc.DayOfWeek();  // 0 Sunday .. 6 Saturday
        // Days back to Monday: Wednesday (3) goes back 2, Sunday (0) goes back 6 and so closes its
        // week.
        int back = dow == 0 ? 6 : dow - 1;
        return utc.AddDays(-back).Date().Ticks();
    };
    return monday(a) == monday(b);
}

}  // namespace Plexa
