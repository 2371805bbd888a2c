#pragma once
// Small helpers the pass's rules and screens share: named time stamps with the once-a-day rule (kept in the pass's
// store, UTC), and the countdown text.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/time/date_time.h"
#include "engine/time/time_span.h"

namespace engine {
class Image;
}

namespace MissionPass {

namespace TimeFromEventHelper {
engine::DateTime Now();
void OnEventExecute(const std::string& key);
engine::TimeSpan TimeFromEvent(const std::string& key);
std::optional<engine::DateTime> GetDateTimeExecuteEvent(const std::string& key);
bool MeetConditionToExecuteNextEvent(const std::string& key, int waitingHours);
// True without a stamp or on a later calendar day than the stamp; `onSkip` runs when a whole day was missed.
bool MeetConditionToExecuteNextEvent(const std::string& key, const std::function<void()>& onSkip);
// The rule itself, for a stamp `s` and now `n`.
bool MeetNextDay(engine::DateTime s, engine::DateTime n, const std::function<void()>& onSkip);
}  // namespace TimeFromEventHelper

namespace MissionPassUtilities {
bool HasInternetConnection();
// The countdown of the pass's button and popup: "12m 5s", "3h 20m", "2d 4h", "2d 15m"; days with under a minute
// over read "2d 0h".
std::string ConvertTimer(long long durationSeconds);
// Keeps the image's colour and replaces its alpha.
void SetAlpha(engine::Image* image, float alpha);
template <typename T>
std::string Print(const std::vector<T>* list) {
    if (!list) return "";
    std::string out = "List count: " + std::to_string(list->size()) + " | ";
    for (size_t i = 0; i < list->size(); ++i) out += (i ? "," : "") + (*list)[i].ToString();
    engine::Log::Info(out);
    return out;
}
}  // namespace MissionPassUtilities

}  // namespace MissionPass
