#pragma once
// `DefaultEventConfig`: a remote live-event schedule (start and end dates, optionally repeated in seasons).
//
// Contract:
// - Dates are read leniently (`DateTime::TryParse`, "2023-09-01"); an empty or unreadable end date means no end.
// - A date is in the event when start <= date < end (no end: date >= start); an unreadable start date is never in.
// - Seasons: loop type "none" is one season (number 1); "hour", "day" or "month" repeat seasons of `value` units with
//   `delay` units of pause between them, numbered floor(elapsed / (value + delay)) + 1; outside the event -1.
// - A season's start and end: none below season 1 or when it starts at or after the end; the end is clipped to it.
#include <optional>
#include <string>

#include "engine/io/json_record.h"
#include "engine/time/date_time.h"

namespace game {

// Repetition of a live schedule: "none", "hour", "day" or "month", every `value` units after `delay`.
struct EventLoopConfig {
    std::string type = "none";
    int value = 0;
    int delay = 0;
    static const engine::RecordFields<EventLoopConfig>& Fields();
};

struct DefaultEventConfig {
    bool enable = false;
    std::string startDate;
    std::string endDate;
    EventLoopConfig loop;

    // `date` defaults to the device's local time.
    bool IsInEvent(std::optional<engine::DateTime> date = std::nullopt) const;
    int GetSeason(std::optional<engine::DateTime> date = std::nullopt) const;
    std::optional<engine::DateTime> GetSeasonStartDate(int season) const;
    std::optional<engine::DateTime> GetSeasonEndDate(int season) const;
    bool IsInDelayTime(std::optional<engine::DateTime> date = std::nullopt) const;

  private:
    std::optional<engine::DateTime> Start() const;
    std::optional<engine::DateTime> End() const;
    // `date` + n loop units.
    engine::DateTime AddUnits(engine::DateTime date, long long n) const;
    bool Repeats() const { return loop.type == "hour" || loop.type == "day" || loop.type == "month"; }
};

}  // namespace game
