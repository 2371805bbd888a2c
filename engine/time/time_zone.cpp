/*
 * Answers which UTC offset applies at a UTC instant or a local wall-clock time, either from one
 * constant or from the tz database. Tick counts since year 1 are cut to whole seconds since 1970
 * for the library's lookup, and its offsets come back as TimeSpan ticks. Local() reads one
 * process-wide setting that SetLocal replaces and that is filled from System() when it is found
 * null.
 */
#include "engine/time/time_zone.h"

#include <date/tz.h>

#include <cstdlib>

#include "engine/core/static_reset.h"
#include "engine/text/format.h"

namespace engine {
namespace {

// Seconds between 0001-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochSeconds = 62135596800;

// Rounds toward negative infinity, where plain division rounds toward zero. One tick before year
// 1, -1 / 10000000, gives -1 rather than 0, so a negative tick count falls in the second that
// contains it.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

date::sys_seconds SysSeconds(int64_t ticks) {
    return date::sys_seconds{std::chrono::seconds{FloorDiv(ticks, TimeSpan::TicksPerSecond) - kUnixEpochSeconds}};
}

date::local_seconds LocalSeconds(int64_t ticks) {
    return date::local_seconds{std::chrono::seconds{FloorDiv(ticks, TimeSpan::TicksPerSecond) - kUnixEpochSeconds}};
}

TimeSpan Span(std::chrono::seconds s) { return TimeSpan(s.count() * TimeSpan::TicksPerSecond); }

class FixedZone : public TimeZone {
  public:
    explicit FixedZone(TimeSpan offset) : offset_(offset) {}
    TimeSpan OffsetFromUtc(int64_t, bool* ambiguousDst) const override {
        if (ambiguousDst) *ambiguousDst = false;
        return offset_;
    }
    TimeSpan OffsetFromLocal(int64_t, bool) const override { return offset_; }
    bool IsInvalidTime(int64_t) const override { return false; }
    bool IsAmbiguousTime(int64_t) const override { return false; }
    std::string Name() const override {
        if (offset_.Ticks() == 0) return "UTC";
        // Components of a negative span are negative, so the sign is written apart and the digits
        // come from the magnitude: -5 h 30 min gives UTC-05:30.
        TimeSpan a = offset_.Duration();
        return Format("UTC{0}{1:00}:{2:00}", offset_.Ticks() < 0 ? "-" : "+", a.Hours(), a.Minutes());
    }

  private:
    TimeSpan offset_;
};

class DatabaseZone : public TimeZone {
  public:
    explicit DatabaseZone(const date::time_zone* zone) : zone_(zone) {}

    TimeSpan OffsetFromUtc(int64_t utcTicks, bool* ambiguousDst) const override {
        date::sys_info info = zone_->get_info(SysSeconds(utcTicks));
        if (ambiguousDst) {
            *ambiguousDst = false;
            int64_t localTicks = utcTicks + Span(info.offset).Ticks();
            date::local_info li = zone_->get_info(LocalSeconds(localTicks));
            // In an overlap, first is the earlier period and second the later. In US Pacific,
            // 08:30 and 09:30 UTC on a fall-back day both read 01:30; only the former has first's
            // offset, -7 h, and gets the mark.
            if (li.result == date::local_info::ambiguous && li.first.offset == info.offset) *ambiguousDst = true;
        }
        return Span(info.offset);
    }

    TimeSpan OffsetFromLocal(int64_t localTicks, bool ambiguousDst) const override {
        date::local_info li = zone_->get_info(LocalSeconds(localTicks));
        switch (li.result) {
            case date::local_info::nonexistent:
                // first is the period that ends at the gap, so this is the offset from before it.
                return Span(li.first.offset);
            case date::local_info::ambiguous:
                return Span(ambiguousDst ? li.first.offset : li.second.offset);
            default:
                return Span(li.first.offset);
        }
    }

    bool IsInvalidTime(int64_t localTicks) const override {
        return zone_->get_info(LocalSeconds(localTicks)).result == date::local_info::nonexistent;
    }
    bool IsAmbiguousTime(int64_t localTicks) const override {
        return zone_->get_info(LocalSeconds(localTicks)).result == date::local_info::ambiguous;
    }
    std::string Name() const override { return std::string(zone_->name()); }

  private:
    // Not owned: the tz library's database holds the zone objects.
    const date::time_zone* zone_;
};

std::shared_ptr<const TimeZone>& LocalSetting() {
    static std::shared_ptr<const TimeZone> zone;
    return zone;
}

StaticReset timeZoneReset{[] { LocalSetting().reset(); }};

}  // namespace

std::shared_ptr<const TimeZone> TimeZone::Utc() {
    static auto utc = std::make_shared<FixedZone>(TimeSpan(0));
    return utc;
}

std::shared_ptr<const TimeZone> TimeZone::Fixed(TimeSpan offset) { return std::make_shared<FixedZone>(offset); }

std::shared_ptr<const TimeZone> TimeZone::Named(const std::string& name) {
    try {
        return std::make_shared<DatabaseZone>(date::locate_zone(name));
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<const TimeZone> TimeZone::System() {
    // Resolved once per process, so a later change of TZ has no effect, not even after a static
    // reset.
    static std::shared_ptr<const TimeZone> system = []() -> std::shared_ptr<const TimeZone> {
        if (const char* tz = std::getenv("TZ"); tz && *tz) {
            // A leading colon, which POSIX allows, is skipped. An unknown name falls through to
            // the system's own zone.
            if (auto z = Named(tz[0] == ':' ? tz + 1 : tz)) return z;
        }
        try {
            return std::make_shared<DatabaseZone>(date::current_zone());
        } catch (const std::exception&) {
            return Utc();
        }
    }();
    return system;
}

const TimeZone& TimeZone::Local() {
    auto& zone = LocalSetting();
    if (!zone) zone = System();
    return *zone;
}

void TimeZone::SetLocal(std::shared_ptr<const TimeZone> zone) { LocalSetting() = std::move(zone); }

}  // namespace engine
