#pragma once
// What feeds the weekly manager: the configuration fetch handler (the "collectobject" live events, read once the
// remote configuration has arrived; older-version players carried over), the dated-event queue (end of a season
// and of the pause after it, checked once a second on the weekly clock, kept under "save_data") and the deep-link
// listener ("general_weekly_challenge" after "?" shows the notification at the next home check).
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/time/date_time.h"
#include "game/core/singletons/mono_singleton.h"
#include "game/features/weekly/weekly_data.h"

namespace WeeklyChallenge {

enum class FetchConfigResult { Success = 0, Pending = 1, Fail = 2 };

class WeeklyChallengeConfigDataHandler : public MonoSingleton<WeeklyChallengeConfigDataHandler> {
  public:
    static constexpr const char* kEventType = "collectobject";
    static FetchConfigResult Result() { return _result; }
    static void SetResult(FetchConfigResult r) { _result = r; }
    // None unless the fetch succeeded.
    const std::vector<WeeklyChallengeEventConfig>* Configs() const {
        return _result == FetchConfigResult::Success && _configs ? &*_configs : nullptr;
    }
    std::optional<engine::DateTime> EndDate;

    void Fetch();
    // Reads from a given list (tests, and `Fetch` with the live-event list).
    void FetchFrom(std::vector<WeeklyChallengeEventConfig> configs);
    void Start() override;

    static inline FetchConfigResult _result = FetchConfigResult::Pending;

  private:
    engine::Routine FetchRoutine();
    std::optional<std::vector<WeeklyChallengeEventConfig>> _configs;
};

enum class EventID { OnEndSeason = 0, OnEndDelay = 1 };

struct DateTimeEvent {
    EventID eventID = EventID::OnEndSeason;
    engine::DateTime dateTime;
};

class WeeklyDateTimeEventManager : public MonoSingleton<WeeklyDateTimeEventManager> {
  public:
    static constexpr float Interval = 1.0f;
    engine::Event<> onEndChallenge;
    engine::Event<> onEndInterval;
    bool Start_ = false;

    void AddEvent(EventID id, std::optional<engine::DateTime> date);
    void ClearEvent() { _events.clear(); }
    void ClearSavedEvent();
    // False (queue untouched) when the stored text does not read.
    bool LoadEvent();
    void SaveEvent() const;
    void FindAndExecuteEvent(EventID id);
    const std::deque<DateTimeEvent>& Events() const { return _events; }

    void Update() override;
    // One check now (what `Update` does once a second).
    void Check();

  private:
    std::deque<DateTimeEvent> _events;
    float _time = 0;
};

class WeeklyChallengeDeepLinkManager : public engine::Component {
  public:
    std::string deeplinkURL = "[none]";
    void onDeepLinkActivated(const std::string& url);
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::EventToken token_ = 0;
};

}  // namespace WeeklyChallenge
