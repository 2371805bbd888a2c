#pragma once
// "Now" in the three forms the social layer needs: a clock anchored to the authentication service's record of the
// last sign-in (`TimeServer`, which the device's date setting cannot move), the device's unix seconds, and the
// database's time stamps with the server-time marker. Main thread only.
#include <cstdint>

#include "engine/io/value.h"
#include "engine/time/date_time.h"

namespace Plexa {

class TimeServer {
  public:
    // Real time since start, in whole seconds, at the last successful sign-in (set by the sign-in manager).
    static int64_t OffsetTime();
    static void SetOffsetTime(int64_t seconds);
    // The server-anchored now, local kind: the device's local now while nobody is signed in.
    static engine::DateTime CurrentTime();
    // The server-anchored now in unix seconds (UTC).
    static int64_t CurrentUnixSeconds();
    // Unix seconds `hour` hours after the server-anchored now.
    static int64_t GetTTL(int hour);
};

class Utils {
  public:
    // The device clock's unix seconds (UTC).
    static int64_t CurrentTime();
    // The marker that makes the database store its own time of the write.
    static engine::Value CurrentFirestoreTimestamp();
    // The device clock's now as a database time stamp.
    static engine::Timestamp CurrentFirestoreLocalTimestamp();
    // Whole seconds at or below the time stamp.
    static int64_t ConvertFirestoreTimestampToLong(const engine::Timestamp& ts);
    // That second, nanoseconds 0.
    static engine::Timestamp ConvertToFirestoreTimestamp(int64_t unixSeconds);
    // The value itself when it is a time stamp, else the device's now (a marker not yet written back, none...).
    static engine::Timestamp ConvertToFirestoreTimestamp(const engine::Value& value);
    // A date (local or unspecified taken as local) to unix seconds, the fraction dropped toward zero.
    static int64_t ConvertDateTimeToLong(engine::DateTime date);
    // Unix seconds to a local date.
    static engine::DateTime ConvertLongToDateTime(int64_t unixSeconds);
    // Both fall in one week, weeks running from Monday 00:00 UTC.
    static bool AreDatesInSameWeek(engine::DateTime a, engine::DateTime b);
};

}  // namespace Plexa
