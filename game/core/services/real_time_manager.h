#pragma once
// `WeeklyChallenge::RealTimeManager`: the meta features' network clock. It reads the current time once from the HTTP
// "date" header of a time source, notes the real-time counter then, and answers that time plus the real seconds since.
// Until a network time is known, and in the developer's time-cheat mode, it answers the device's local time, shifted
// by the developer keys "CheatDay", "CheatHour", "CheatMinute" when "CheatLocalTime" is 1 in a developer run
// (`CheatKeys`; elsewhere the keys are ignored).
//
// The clock state is static, so `GetRealCurrentTime()` works without the component (device time then).
// Sources are tried in turn, `fetchTimeServerInterval` seconds apart, until one answers with a readable date; a known
// network time is never refetched in the run. The first source is the back end's time (`ServerTimeSource`) when
// `useBackendTime` is set, then the outside sources `SERVER_URL` (empty entries are skipped). A missing or unreadable
// answer counts as a failure; failures are not logged. Sources, interval and cheat mode come from the settings asset
// "Settings/RealTimeManager" (read when the component is made).
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/io/json_record.h"
#include "engine/time/date_time.h"
#include "engine/time/time_span.h"
#include "game/core/singletons/mono_singleton.h"

namespace WeeklyChallenge {

// Scene values of the clock, from "Settings/RealTimeManager".
struct RealTimeSettings {
    bool allowTimeCheatOpt = false;
    int fetchTimeServerInterval = 10;
    bool useBackendTime = false;
    std::vector<std::string> SERVER_URL;
    static const engine::RecordFields<RealTimeSettings>& Fields();
};

class RealTimeManager : public MonoSingleton<RealTimeManager> {
  public:
    RealTimeManager();

    // The developer's time-cheat mode.
    bool allowTimeCheatOpt = false;
    // Seconds between two failed attempts.
    int fetchTimeServerInterval = 10;
    // The back end's time is the first source.
    bool useBackendTime = false;
    // Outside time sources (their HTTP "date" header), tried in order after the back end.
    std::vector<std::string> SERVER_URL;

    // The current local time by the rules above.
    static engine::DateTime GetRealCurrentTime();
    // True once a network time is known (or in time-cheat mode).
    static bool IsRealTimeAvailable() { return _available; }
    static bool IsAllowCheatTime() { return _allowTimeCheat; }
    // (Re)starts the fetch routine.
    void FetchRealCurrentTime();
    // Listener on the connectivity probe: fetches when it comes online without a network time.
    void CheckInternetAndFetchIfNeed(bool isConnected, const std::string& reason);
    // The source of the next attempt.
    int serverIndex() const { return _serverIndex; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Static clock state (read by features that gate on trusted time).
    static inline engine::DateTime _startSessionTime;
    static inline bool _available = false;
    static inline bool _allowTimeCheat = false;
    static inline float _previousElapsedTimeValue = 0;

  private:
    engine::Routine FetchRoutine();
    void Accept(engine::DateTime utc);
    // The device clock was moved (a scripted run's `clock`): a known network time moves with it.
    static void OnClockMoved(engine::TimeSpan span);

    engine::Routine _gettingTime;
    int _serverIndex = 0;
    engine::EventToken _clockMoved = 0;
};

}  // namespace WeeklyChallenge
