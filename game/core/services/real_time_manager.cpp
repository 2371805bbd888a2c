/*
 * Keeps a clock anchored to a network time, in static state that callers read without the
 * component. `Awake` starts a routine that asks one source after another until `Accept` stores the
 * time together with the real-time counter; `GetRealCurrentTime` then adds the seconds counted
 * since. Regaining the connection or returning from the background can start the routine again,
 * and it ends at once when a time is known. In time-cheat mode the device clock answers instead.
 */
#include "game/core/services/real_time_manager.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/net/http.h"
#include "engine/time/clock.h"
#include "game/core/config/cheat_keys.h"
#include "game/core/services/connectivity_manager.h"
#include "game/core/services/server_time_source.h"

namespace WeeklyChallenge {
namespace {
// These values outlive the component. Without the reset a fresh start would find `_available`
// still true and fetch nothing.
engine::StaticReset s_reset{[] {
    RealTimeManager::_startSessionTime = engine::DateTime();
    RealTimeManager::_available = false;
    RealTimeManager::_allowTimeCheat = false;
    RealTimeManager::_previousElapsedTimeValue = 0;
}};
}  // namespace

const engine::RecordFields<RealTimeSettings>& RealTimeSettings::Fields() {
    using S = RealTimeSettings;
    static const engine::RecordFields<S> f{engine::Field("allowTimeCheatOpt", &S::allowTimeCheatOpt),
                                           engine::Field("fetchTimeServerInterval", &S::fetchTimeServerInterval),
                                           engine::Field("useBackendTime", &S::useBackendTime),
                                           engine::Field("SERVER_URL", &S::SERVER_URL)};
    return f;
}

RealTimeManager::RealTimeManager() {
    // Without the asset the header defaults stand: no back end and no URLs, so there is no source
    // to ask.
    if (auto s = engine::Resources::Load<RealTimeSettings>("Settings/RealTimeManager")) {
        allowTimeCheatOpt = s->allowTimeCheatOpt;
        fetchTimeServerInterval = s->fetchTimeServerInterval;
        useBackendTime = s->useBackendTime;
        SERVER_URL = s->SERVER_URL;
    }
}

engine::DateTime RealTimeManager::GetRealCurrentTime() {
    // The stored shift counts only in a developer run (a player's edited store shifts nothing).
    if (_available && !game::CheatKeys::IsLocalTimeShifted() && !_allowTimeCheat) {
        // The device clock is not read on this path. If 10:00:00 was accepted at counter 12.5 and
        // the call comes at 72.5, 60 s are added and the answer is 10:01:00.
        float elapsed = engine::Time::realtimeSinceStartup - _previousElapsedTimeValue;
        return _startSessionTime.AddSeconds(elapsed);
    }
    return game::CheatKeys::Shift(engine::Clock::Now());
}

void RealTimeManager::Awake() {
    _clockMoved = engine::Clock::Moved().Subscribe(&RealTimeManager::OnClockMoved);
    _allowTimeCheat = allowTimeCheatOpt;
    // The static flag has to be set as well as `_available`: no start time exists in this mode,
    // and the flag sends `GetRealCurrentTime` to the device clock.
    if (_allowTimeCheat)
        _available = true;
    else
        FetchRealCurrentTime();
}

void RealTimeManager::OnDestroy() { engine::Clock::Moved().Unsubscribe(_clockMoved); }

void RealTimeManager::OnClockMoved(engine::TimeSpan span) {
    // Before a time is known there is nothing to move, since `Accept` overwrites the start time
    // anyway.
    if (_available) _startSessionTime = _startSessionTime + span;
}

void RealTimeManager::OnEnable() {
    if (allowTimeCheatOpt) return;
    if (game::ConnectivityManager* probe = game::ConnectivityManager::Instance())
        probe->AddConnectivityListener(this, &RealTimeManager::CheckInternetAndFetchIfNeed);
}

void RealTimeManager::OnDisable() {
    if (game::ConnectivityManager* probe = game::ConnectivityManager::Instance())
        probe->RemoveConnectivityListener(this, &RealTimeManager::CheckInternetAndFetchIfNeed);
}

void RealTimeManager::OnApplicationPause(bool paused) {
    if (!paused && !allowTimeCheatOpt) FetchRealCurrentTime();
}

void RealTimeManager::CheckInternetAndFetchIfNeed(bool isConnected, const std::string& /*reason*/) {
    if (isConnected && !_available) FetchRealCurrentTime();
}

void RealTimeManager::FetchRealCurrentTime() {
    // The running attempt is stopped first, so two routines do not advance `_serverIndex` side by
    // side. The index is a member, so the new routine goes on with the source whose turn it is.
    if (_gettingTime) StopRoutine(_gettingTime);
    _gettingTime = StartRoutine(FetchRoutine());
}

void RealTimeManager::Accept(engine::DateTime utc) {
    // The value is marked as UTC before the conversion, because `ToLocalTime` depends on the kind
    // and a parsed header date may not carry it.
    _startSessionTime = engine::DateTime::SpecifyKind(utc, engine::DateTimeKind::Utc).ToLocalTime();
    _previousElapsedTimeValue = engine::Time::realtimeSinceStartup;
    _available = true;
    engine::Log::Info("real current time: " + _startSessionTime.ToString());
}

engine::Routine RealTimeManager::FetchRoutine() {
    const engine::WaitForSeconds retryWait{static_cast<double>(fetchTimeServerInterval)};
    while (true) {
        if (_available) break;
        std::vector<std::string> urls;
        // Empty entries are dropped before counting, so they take no turn and cost no wait.
        for (const auto& url : SERVER_URL)
            if (!url.empty()) urls.push_back(url);
        const int first = useBackendTime ? 1 : 0;
        const int count = first + static_cast<int>(urls.size());
        // With the back end and two URLs, `first` is 1 and `count` 3: index 0 is the back end, 1
        // is `urls[0]`, 2 is `urls[1]`, then (2 + 1) % 3 returns to 0. With no source the modulo
        // is skipped and the loop only waits.
        const int index = count > 0 ? _serverIndex % count : 0;
        if (index < first) {
            if (auto utc = co_await game::ServerTimeSource::FetchUtcAsync()) Accept(*utc);
        } else if (count > 0) {
            engine::HttpResponse response = co_await engine::Http::Get(urls[static_cast<size_t>(index - first)]);
            engine::DateTime parsed;
            auto header = response.ok() ? response.Header("date") : std::nullopt;
            // A date that does not parse leaves `_available` false, so the loop moves on to the
            // next source after the wait.
            if (header && engine::DateTime::TryParseExact(*header, "ddd, dd MMM yyyy HH:mm:ss 'GMT'", parsed))
                Accept(parsed);
        }
        if (_available) break;
        if (count > 0) _serverIndex = (index + 1) % count;
        co_await retryWait;
    }
}

}  // namespace WeeklyChallenge
