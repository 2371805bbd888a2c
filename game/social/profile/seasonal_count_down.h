#pragma once
// `SeasonalCountDown`: a text counting down to the end of the running season of one seasonal board. Once a user is
// signed in it asks the board for its life cycle ("weekly", "monthly", "quarterly"), takes the season's end from
// it and redraws every second of real time: "23:05:09" under a day, else the days left rounded up ("3 DAYS"), then
// `FinishedCountDownText`. A failed request or an unknown life cycle keeps `DefaultText`.
//
// `SeasonalCountDownCustom` shows the game's duration form ("2d 5h", "4h 12m") and raises `OnNewSeason` when the
// season end's month differs from the stored "lastSeasonMonth" (the first end only stores its month).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Text;
}

namespace game {
class LayoutContext;
}

namespace Plexa {

class SeasonalCountDown : public engine::Component {
  public:
    std::string leaderboardID;
    std::string DefaultText = "Loading...";
    std::string FinishedCountDownText = "Season ended";
    bool isFinishSeason = false;
    std::string displayTime;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The season's answer: the end follows the life cycle, on the back end's clock and zone.
    virtual void OnGetLeaderboardInfo(bool success, const std::string& lifeCycle);
    // The text for an end (local seconds); sets `isFinishSeason` once it has passed.
    virtual std::string CalculateTimeToDisplay(int64_t end);
    // The text for `left` seconds (base form).
    static std::string BaseText(int64_t left);
    int64_t CurrentEndTime() const { return _currentEndTime; }

  protected:
    int64_t _currentEndTime = 0;

  private:
    engine::Routine C_Init();
    engine::Routine C_StartTimeCountDown(int64_t end);
    void Show(const std::string& text);
    engine::Ref<engine::Text> _tmpTimeCountDown;
    engine::Routine _countDownTimeRoutine, _initRoutine;
    bool _isInit = false, _isWaiting = false, _started = false;
};

class SeasonalCountDownCustom : public SeasonalCountDown {
  public:
    static engine::Event<>& OnNewSeason();
    // The stored month of the last known season end (0: none yet).
    static int lastSeasonMonth();
    static void SetLastSeasonMonth(int month);

    void OnGetLeaderboardInfo(bool success, const std::string& lifeCycle) override;
    std::string CalculateTimeToDisplay(int64_t end) override;
};

// The layout component types "SeasonalCountDown" and "SeasonalCountDownCustom" ("leaderboardID" empty: the
// running seasonal board of the leaderboard view).
void RegisterSeasonalCountDown();

}  // namespace Plexa
