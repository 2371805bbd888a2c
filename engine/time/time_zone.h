#pragma once
// Time zones for local <-> UTC conversion, over the system's tz database (Howard Hinnant's date/tz.h).
//
// Contract (decided):
// - A local time inside a daylight-saving gap (02:30 on a spring-forward night) does not exist; it converts with
//   the offset in force just before the gap, so it moves forward by the gap's length (02:30 -> 10:30 UTC -> 03:30
//   local in US Pacific).
// - A local time inside an overlap (01:30 on a fall-back night) is read as the later, standard-time occurrence,
//   unless it carries the ambiguous-daylight mark, which a UTC -> local conversion of the earlier occurrence sets.
//   So a UTC time converted to local and back is unchanged, and an ambiguous wall-clock time alone reads as
//   standard time, as on the platform the game was written for.
// - `Local()` is the device zone (/etc/localtime, or TZ) unless `SetLocal` replaced it; tests set a named or fixed
//   zone and the test reset restores the device zone.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/time/time_span.h"

namespace engine {

class TimeZone {
  public:
    virtual ~TimeZone() = default;

    // The UTC offset in force at a UTC instant (ticks since 0001-01-01 UTC). `ambiguousDst`, when given, is set to
    // true when the instant's local time is repeated and this is its earlier, daylight occurrence.
    virtual TimeSpan OffsetFromUtc(int64_t utcTicks, bool* ambiguousDst = nullptr) const = 0;
    // The UTC offset to subtract from a local wall-clock time (gap and overlap rules above).
    virtual TimeSpan OffsetFromLocal(int64_t localTicks, bool ambiguousDst = false) const = 0;
    // True when the local time falls in a daylight-saving gap.
    virtual bool IsInvalidTime(int64_t localTicks) const = 0;
    // True when the local time occurs twice.
    virtual bool IsAmbiguousTime(int64_t localTicks) const = 0;
    // The tz database name, or "UTC+hh:mm" for a fixed zone.
    virtual std::string Name() const = 0;

    // UTC.
    static std::shared_ptr<const TimeZone> Utc();
    // A zone with one constant offset and no daylight saving.
    static std::shared_ptr<const TimeZone> Fixed(TimeSpan offset);
    // A zone of the tz database ("America/Los_Angeles"); null when unknown.
    static std::shared_ptr<const TimeZone> Named(const std::string& name);
    // The device zone; UTC when the system has none.
    static std::shared_ptr<const TimeZone> System();

    // The zone that local times use.
    static const TimeZone& Local();
    // Replaces the local zone (null restores the device zone).
    static void SetLocal(std::shared_ptr<const TimeZone> zone);
};

}  // namespace engine
