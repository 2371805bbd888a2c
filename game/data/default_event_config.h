#pragma once
// `DefaultEventConfig`: the schedule of a timed feature as it arrives in remote configuration (start, optional end,
// optional repetition into numbered seasons with a pause after each), and the season questions every timed feature
// asks. Feature configurations derive from it and add their own JSON members.
//
// Contract:
// - `IsValid` checks the exact date forms "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss" (hours 00 to 23), a loop, an end
//   unless the loop repeats forever, and the loop's own fields; it logs the first problem found and answers false.
//   Every other question assumes a configuration that passed it.
// - The instants are read with a lenient date reading (24-hour clock) and compared by ticks; no time zone applies.
// - Each question takes the caller's instant; without one it uses the device's local time. Nothing here is stored.
// - Seasons of an hour or day loop end at the first instant of their pause (exclusive); month seasons end at the
//   last whole second of their last month. A season's number covers the season and the pause that follows it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "engine/time/date_time.h"
#include "engine/time/time_span.h"

namespace game {

// The four loop type words, compared exactly.
struct EventLoopType {
    static constexpr const char* NONE = "none";
    static constexpr const char* HOUR = "hour";
    static constexpr const char* DAY = "day";
    static constexpr const char* MONTH = "month";
};

// Repetition of a schedule: seasons of `value` units of `type`, each followed by `delay` units of pause.
struct EventLoopConfig {
    std::string type;
    int value = -1;
    int delay = -1;
    // Logs "EventLoopConfig: ..." and answers false on the first problem.
    bool IsValid() const;
    std::optional<engine::TimeSpan> SeasonTimeSpan() const;
    std::optional<engine::TimeSpan> DelayTimeSpan() const;
    static const engine::RecordFields<EventLoopConfig>& Fields();
};

namespace GameEventUtils {
// fromDate <= date < toDate.
inline bool DateTimeInRange(engine::DateTime date, engine::DateTime fromDate, engine::DateTime toDate) {
    return fromDate <= date && date < toDate;
}
}  // namespace GameEventUtils

class DefaultEventConfig {
  public:
    DefaultEventConfig() = default;
    DefaultEventConfig(bool enableIn, std::string start, std::string end, EventLoopConfig loopIn)
        : enable(enableIn), startDate(std::move(start)), endDate(std::move(end)), loop(std::move(loopIn)) {}
    virtual ~DefaultEventConfig() = default;

    // The two date forms `IsValid` accepts.
    static const std::vector<std::string>& SUPPORTED_FORMATS();

    bool enable = false;
    std::string startDate;
    std::string endDate;
    std::optional<EventLoopConfig> loop;

    // The remote-configuration key the configuration was read from.
    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }

    // Reads the schedule members of `json`; false when a member has the wrong kind (members it lacks keep their
    // defaults). Feature configurations hide it with their own reader, which calls this one first.
    bool FromJson(const nlohmann::json& json);

    engine::DateTime StartDate() const;
    std::optional<engine::DateTime> EndDate() const;
    bool IsValid() const;
    bool IsLoop() const { return loop && loop->type != EventLoopType::NONE; }
    bool IsLoopForever() const { return IsLoop() && endDate.empty(); }

    bool IsInEvent(std::optional<engine::DateTime> date = std::nullopt) const;
    bool IsPreEvent(std::optional<engine::DateTime> date = std::nullopt) const;
    bool IsEndEvent(std::optional<engine::DateTime> date = std::nullopt) const;
    bool IsInSeason(std::optional<engine::DateTime> date = std::nullopt) const;
    bool IsInDelayTime(std::optional<engine::DateTime> date = std::nullopt) const;
    // 1 and up inside the event, -1 outside it.
    int GetSeason(std::optional<engine::DateTime> date = std::nullopt) const;
    std::optional<engine::DateTime> GetSeasonStartDate(int season) const;
    std::optional<engine::DateTime> GetSeasonEndDate(int season) const;

  private:
    // The last text read and its instant: the questions re-read the dates on every use, cheaply.
    struct ParsedDate {
        std::string text;
        engine::DateTime value;
        bool ok = false;
    };
    static engine::DateTime ReadDate(const std::string& text, ParsedDate& cache);
    // Months from the start's month to `date`'s month, and the cycle in months.
    long long MonthsSinceStart(engine::DateTime date) const;
    // Seconds from the start to `date`, and the cycle in seconds.
    double SecondsSinceStart(engine::DateTime date) const;
    double CycleSeconds() const;

    std::string _key;
    mutable ParsedDate _start;
    mutable ParsedDate _end;
};

}  // namespace game
