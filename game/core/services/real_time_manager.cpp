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

namespace WeeklyChallenge {
namespace {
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
                                           engine::Field("SERVER_URL", &S::SERVER_URL)};
    return f;
}

RealTimeManager::RealTimeManager() {
    if (auto s = engine::Resources::Load<RealTimeSettings>("Settings/RealTimeManager")) {
        allowTimeCheatOpt = s->allowTimeCheatOpt;
        fetchTimeServerInterval = s->fetchTimeServerInterval;
        SERVER_URL = s->SERVER_URL;
    }
}

engine::DateTime RealTimeManager::GetRealCurrentTime() {
    // The stored shift counts only in a developer run (a player's edited store shifts nothing).
    if (_available && !game::CheatKeys::IsLocalTimeShifted() && !_allowTimeCheat) {
        float elapsed = engine::Time::realtimeSinceStartup - _previousElapsedTimeValue;
        return _startSessionTime.AddSeconds(elapsed);
    }
    return game::CheatKeys::Shift(engine::Clock::Now());
}

void RealTimeManager::Awake() {
    _allowTimeCheat = allowTimeCheatOpt;
    if (_allowTimeCheat)
        _available = true;
    else
        FetchRealCurrentTime();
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
    if (_gettingTime) StopRoutine(_gettingTime);
    _gettingTime = StartRoutine(FetchRoutine());
}

engine::Routine RealTimeManager::FetchRoutine() {
    const engine::WaitForSeconds retryWait{static_cast<double>(fetchTimeServerInterval)};
    while (true) {
        if (_available) break;
        const int count = static_cast<int>(SERVER_URL.size());
        const std::string url = count > 0 ? SERVER_URL[static_cast<size_t>(_serverIndex % count)] : std::string();
        if (!url.empty()) {
            engine::HttpResponse response = co_await engine::Http::Get(url);
            _available = false;
            if (response.ok()) {
                engine::DateTime parsed;
                auto header = response.Header("date");
                if (header && engine::DateTime::TryParseExact(*header, "ddd, dd MMM yyyy HH:mm:ss 'GMT'", parsed)) {
                    _startSessionTime = engine::DateTime::SpecifyKind(parsed, engine::DateTimeKind::Utc).ToLocalTime();
                    _previousElapsedTimeValue = engine::Time::realtimeSinceStartup;
                    _available = true;
                    engine::Log::Info("real current time: " + _startSessionTime.ToString());
                }
            }
        }
        if (_available) break;
        if (count > 0) _serverIndex = (_serverIndex + 1) % count;
        co_await retryWait;
    }
}

}  // namespace WeeklyChallenge
