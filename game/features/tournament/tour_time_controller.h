#pragma once
// The countdown that writes the race's remaining-time text, once a second.
//
// Contract:
// - `DisplayTime` in the day form always shows days when at least one whole day is left.
// - Remaining time beyond the season's length (a changed configuration: the race's clock never runs back) resets
//   the tournament's data and takes the button down; the text is empty.
#include <optional>

#include "engine/time/time_span.h"
#include "game/features/tournament/tour_screens_fwd.h"

namespace Tournament {

enum class TourTimeFormat { xdxm = 0, xDays = 1 };

class TourTimeController : public engine::Component {
  public:
    bool IsFinishCountDownOpenTime = true;
    TourTimeFormat tourTimeFormat = TourTimeFormat::xdxm;

    void StartUpdateTimeOpen();
    // One tick of the countdown (the routine runs it once a second).
    void Tick();
    std::string DisplayTime(std::optional<engine::TimeSpan> remaining);
    // The text of a non-negative remaining time.
    static std::string Format(engine::TimeSpan remaining, TourTimeFormat format);

  private:
    engine::Routine UpdateTimeOpen();
    engine::Routine _routine;
};

}  // namespace Tournament
