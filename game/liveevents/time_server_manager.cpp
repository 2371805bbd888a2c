/*
 * Obtains the date once, from the back end or a list of time endpoints, then serves it advanced by
 * the engine's real time. Awake builds the endpoint list and starts the request routine, which
 * loops until Accept stores a date together with the real-time reading it belongs to. A date that
 * came from the device's own clock is also held to a high-water mark in the prefs, saved as time
 * passes and on pause, quit and destruction. Update separately samples reachability and notifies
 * listeners. The static calls share one instance, and several of them create it when it is absent.
 */
#include "game/liveevents/time_server_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/net/reachability.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "game/core/services/server_time_source.h"
#include "services/backend/backend_app.h"
#include "services/core/service_settings.h"

namespace TimeServer {

namespace {

constexpr const char* kSettingsAsset = "Settings/TimeServerManager";
constexpr const char* kDateFormat = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";

// Time between periodic saves, and so roughly what the mark can lose when the process ends without
// a pause or quit call.
constexpr float kHighWaterSaveSeconds = 10;

engine::Ref<TimeServerManager> s_instance;
std::optional<engine::TimeSpan> s_lastJump;
// The jump event is a function-local static that outlives the component, so its listeners have to
// be cleared here along with the instance.
engine::StaticReset s_reset{[] {
    s_instance = nullptr;
    s_lastJump.reset();
    TimeServerManager::DeviceClockJumped().Clear();
}};

// Whether the back end's time is the device's own: the embedded back end reads the device clock.
bool BackendIsDevice() {
    // Any mode other than "server" counts as the device clock, which makes Accept apply the
    // high-water mark.
    return services::ServiceSettings::Read<services::BackendSettings>("backend").mode != "server";
}

// The latest time this device served, in UTC; none before the first.
std::optional<engine::DateTime> StoredHighWater() {
    const std::string text = engine::Prefs::GetString(TimeServerManager::kHighWaterKey, "");
    if (text.empty()) return std::nullopt;
    try {
        size_t used = 0;
        const long long ticks = std::stoll(text, &used);
        // stoll stops at the first character it cannot use: "123abc" gives 123 with used at 3 of
        // 6, and the length test rejects it. The throw lands in the catch below, as do stoll's own
        // errors for text without digits or out of range.
        if (used != text.size() || ticks <= 0) throw std::invalid_argument(text);
        return engine::DateTime(ticks, engine::DateTimeKind::Utc);
    } catch (...) {
        engine::Log::Warning("TimeServerManager: the stored high-water time \"" + text + "\" is unreadable, ignored");
        return std::nullopt;
    }
}

// The host part of an http(s) URL, lower-case.
std::string HostOf(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    size_t start = scheme + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // What stands before the last @ is user information. An authority of localhost@example gives
    // example, so IsAllowedUrl does not take it for a loopback host.
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    // An IPv6 literal contains colons itself, so it is cut at its bracket before the port split
    // below. Without a closing bracket the host is empty, which IsAllowedUrl refuses.
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        return close == std::string::npos ? "" : authority.substr(1, close - 1);
    }
    if (auto colon = authority.find(':'); colon != std::string::npos) authority = authority.substr(0, colon);
    for (char& c : authority) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return authority;
}

// A services.json section counts only if it lists an endpoint; otherwise it is passed over whole,
// its useBackendTime included, and the asset is read. With neither, the empty result makes the
// request routine end at once.
TimeServerSettings ConfiguredSources() {
    if (auto section = services::ServiceSettings::Section("timeServer")) {
        TimeServerSettings s;
        if (engine::FieldCodec<TimeServerSettings>::Read(*section, s) && !s.serverUrls.empty()) return s;
        engine::Log::Warning("TimeServerManager: services.json \"timeServer\" lists no \"serverUrls\"");
    }
    if (auto s = engine::Resources::Load<TimeServerSettings>(kSettingsAsset)) return *s;
    engine::Log::Error(std::string("TimeServerManager: ") + kSettingsAsset + " is missing, no time endpoint");
    return {};
}

}  // namespace

// The quoted names are the keys read from the settings, so they must stay in step with the stored
// data.
const engine::RecordFields<TimeServerSettings>& TimeServerSettings::Fields() {
    static const engine::RecordFields<TimeServerSettings> f{
        engine::Field("useBackendTime", &TimeServerSettings::useBackendTime),
        engine::Field("serverUrls", &TimeServerSettings::serverUrls)};
    return f;
}

engine::DateTime TimeServer::GetTime(const engine::HttpResponse& request) const {
    auto header = request.Header("date");
    engine::DateTime parsed;
    if (!header || !engine::DateTime::TryParseExact(*header, kDateFormat, parsed)) return engine::DateTime::MinValue();
    // The header is in GMT but is parsed without a zone. Marking it UTC first makes the conversion
    // right: 10:00 in the header becomes 12:00 on a device at UTC+2.
    return engine::DateTime::SpecifyKind(parsed, engine::DateTimeKind::Utc).ToLocalTime();
}

// ---- statics ----

std::optional<engine::TimeSpan> TimeServerManager::LastDeviceClockJump() { return s_lastJump; }

// Built on first use, so it is ready whichever static object asks for it first.
engine::Event<engine::TimeSpan>& TimeServerManager::DeviceClockJumped() {
    static engine::Event<engine::TimeSpan> event;
    return event;
}

TimeServerManager* TimeServerManager::I() { return s_instance.get(); }

void TimeServerManager::CreateOneIfNeeded() {
    if (s_instance) return;
    engine::Log::Error(
        "TimeServerManager is not found in the hierarchy. We will create a new one, but this may cause some errors. "
        "You need to add TimeServerManager to the splashScene to make sure everything is ok when starting");
    engine::GameObject::Create("TimeServerManager")->AddComponent<TimeServerManager>();
}

// With no manager present this creates one and still returns the minimum date, as the new one has
// yet to accept an answer.
engine::DateTime TimeServerManager::CurrentDateTime() {
    if (!I()) {
        CreateOneIfNeeded();
        return engine::DateTime::MinValue();
    }
    return I()->ServerDateTime();
}

bool TimeServerManager::CheckInitialized() {
    if (!I()) {
        CreateOneIfNeeded();
        return false;
    }
    return I()->_initialized;
}

void TimeServerManager::WaitUntilInitialized(std::function<void(bool)> callback, float timeOut) {
    // The instance is used on the next line, so Awake must have set it by the time AddComponent
    // returns.
    CreateOneIfNeeded();
    I()->_WaitUntilInitialized(std::move(callback), timeOut);
}

bool TimeServerManager::CheckInternetConnection() { return engine::Reachability::IsReachable(); }

void TimeServerManager::AddListenerOnConnectivityChanged(engine::GameObject* registerObject,
                                                         TimeServerCallback action) {
    CreateOneIfNeeded();
    I()->_connectivityChangedListeners.push_back({registerObject, std::move(action)});
}

void TimeServerManager::RemoveListenerOnConnectivityChanged(engine::GameObject* registerObject) {
    CreateOneIfNeeded();
    auto& list = I()->_connectivityChangedListeners;
    // Walks backwards because an erase shifts the later entries down; one owner may have
    // registered several listeners.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].Ownner.get() == registerObject) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// With neither mark present find_first_of returns npos and substr keeps the whole URL.
std::string TimeServerManager::LoggableUrl(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// The scheme match is case-sensitive, and the loopback test compares the whole host, so a longer
// name that merely begins with localhost is refused.
bool TimeServerManager::IsAllowedUrl(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return !HostOf(url).empty();
    if (url.rfind("http://", 0) == 0) {
        const std::string host = HostOf(url);
        return host == "127.0.0.1" || host == "localhost" || host == "::1";
    }
    return false;
}

// ---- instance ----

void TimeServerManager::Awake() {
    s_instance = this;
    _clockMoved = engine::Clock::Moved().Subscribe(this, &TimeServerManager::OnClockMoved);
    _currentDateTime = engine::DateTime::MinValue();
    _offsetTime = 0;
    _serverIndex = 0;
    // Endpoints set before Awake win, and useBackendTime then keeps the value set beside them.
    if (_serverUrls.empty()) {
        TimeServerSettings sources = ConfiguredSources();
        _serverUrls = sources.serverUrls;
        useBackendTime = sources.useBackendTime;
    }
    _timeServers.clear();
    for (size_t i = 0; i < _serverUrls.size(); ++i) {
        const std::string& url = _serverUrls[i];
        // The three classes add no behaviour of their own, so the position in the list changes the
        // type but not how the endpoint is asked or read.
        if (i % 3 == 0)
            _timeServers.push_back(std::make_unique<GoogleServer>(url));
        else if (i % 3 == 1)
            _timeServers.push_back(std::make_unique<MicrosoftServer>(url));
        else
            _timeServers.push_back(std::make_unique<AmazonServer>(url));
    }
    if (_timeServers.size() < 3) engine::Log::Warning("TimeServerManager: fewer than three time endpoints are listed");
    StartRoutine(CRRequestTimeServer());
}

void TimeServerManager::OnDestroy() {
    SaveHighWater();
    // The clock's event would otherwise keep a handler bound to this component after its end.
    engine::Clock::Moved().Unsubscribe(_clockMoved);
    // A manager that woke later may have taken over the instance; it is left in place.
    if (s_instance.get() == this) s_instance = nullptr;
}

engine::DateTime TimeServerManager::ServerDateTime() const {
    if (!_initialized) return engine::DateTime::MinValue();
    // A date of 12:00:00 accepted at a real-time reading of 8.0 is served as 12:00:12.5 when the
    // reading is 20.5.
    return _currentDateTime.AddSeconds(engine::Time::realtimeSinceStartupAsDouble - _offsetTime);
}

void TimeServerManager::OnApplicationPause(bool paused) {
    if (paused) SaveHighWater();
}

void TimeServerManager::OnApplicationQuit() { SaveHighWater(); }

void TimeServerManager::SaveHighWater() {
    // Times from an endpoint or a remote back end are not stored; the mark concerns the device
    // clock alone.
    if (!_initialized || !_deviceBound) return;
    // Kept without a scripted run's shift of the device clock (zero on a device): each run's shifts then apply to
    // its own start, as they apply to the device and the embedded back end.
    const engine::DateTime now = ServerDateTime().ToUniversalTime() - engine::Clock::SystemShift();
    // The mark only rises: a time at or below the stored one is not written.
    if (auto stored = StoredHighWater(); stored && *stored >= now) return;
    engine::Prefs::SetString(kHighWaterKey, std::to_string(now.Ticks()));
    _sinceHighWaterSaved = 0;
}

void TimeServerManager::ReportJump(engine::TimeSpan span, const char* when) {
    // Set before the event is raised, so a listener that asks LastDeviceClockJump gets this jump.
    // The span is negative; the log negates it, the trace keeps the sign.
    s_lastJump = span;
    engine::Log::Warning(std::string("TimeServerManager: the device clock went back ") +
                         std::to_string(static_cast<int64_t>(-span.TotalSeconds())) + " s " + when +
                         "; the network time keeps running from " + ServerDateTime().ToString());
    engine::GameTrace::Emit("network_clock_jump",
                            {{"seconds", static_cast<int64_t>(span.TotalSeconds())}, {"when", when}});
    DeviceClockJumped().Raise(span);
}

void TimeServerManager::OnClockMoved(engine::TimeSpan span) {
    if (!_initialized) return;
    // Forward: time passed unseen (a scripted `clock`, a device asleep). Back: the clock never runs back.
    if (span.Ticks() >= 0) {
        _currentDateTime = _currentDateTime + span;
        SaveHighWater();
        return;
    }
    // The base date is left alone, which is enough to ignore the move, since ServerDateTime
    // advances by real time and not by the device clock.
    ReportJump(span, "during the run");
}

void TimeServerManager::Accept(engine::DateTime localTime, const std::string& source, bool deviceBound) {
    _currentDateTime = localTime;
    _deviceBound = deviceBound;
    _offsetTime = engine::Time::realtimeSinceStartupAsDouble;
    // Must precede the calls below: ServerDateTime gives the minimum date until this is set, and
    // SaveHighWater does nothing.
    _initialized = true;
    std::optional<engine::TimeSpan> behind;
    if (deviceBound)
        if (auto stored = StoredHighWater()) {
            // The mark is stored without the clock shift, so the present shift is added back
            // before comparing. With a mark of 10:00 and a device reading of 09:00, behind is
            // minus one hour and the clock starts at 10:00.
            const engine::DateTime mark = (*stored + engine::Clock::SystemShift()).ToLocalTime();
            if (mark > localTime) {
                behind = localTime - mark;
                _currentDateTime = mark;
            }
        }
    engine::Log::Warning("TimeServer - time from <color=cyan>" + source + "</color> is " + _currentDateTime.ToString());
    if (behind) ReportJump(*behind, "since the last run");
    SaveHighWater();
}

engine::Routine TimeServerManager::CRRequestTimeServer() {
    if (_timeServers.empty() && !useBackendTime) co_return;
    while (true) {
        while (!CheckInternetConnection()) {
            engine::Log::Warning("TimeServer - No internet. Try again after 30s");
            co_await engine::Wait::Seconds(kRetryPauseSeconds);
        }
        // Index 0 marks the start of a cycle, so the back end is asked again after each full
        // round. When it fails, the first endpoint is tried in the same pass.
        if (useBackendTime && _serverIndex == 0) {
            if (auto utc = co_await game::ServerTimeSource::FetchUtcAsync()) {
                Accept(utc->ToLocalTime(), "the back end", BackendIsDevice());
                co_return;
            }
            // With the back end as sole source there is no index to advance, so the pause is taken
            // here.
            if (_timeServers.empty()) {
                co_await engine::Wait::Seconds(kRetryPauseSeconds);
                continue;
            }
        }
        const TimeServer& server = *_timeServers[static_cast<size_t>(_serverIndex)];
        if (!IsAllowedUrl(server.Url())) {
            engine::Log::Warning("TimeServer - refused endpoint " + LoggableUrl(server.Url()) +
                                 " (https, or http on a loopback host)");
            co_await CountServerIndex();
            continue;
        }
        engine::Log::Warning("TimeServer - Send Request");
        engine::HttpResponse response = co_await engine::Http::Get(server.Url());
        if (response.result == engine::HttpResult::ConnectionError) {
            engine::Log::Warning("TimeServer - load failed - connection error (" + LoggableUrl(server.Url()) + ")");
            co_await CountServerIndex();
            continue;
        }
        const engine::DateTime answered = server.GetTime(response);
        if (answered != engine::DateTime::MinValue()) {
            Accept(answered, LoggableUrl(server.Url()), false);
            co_return;
        }
        engine::Log::Warning("TimeServer - load failed - get time fail");
        co_await CountServerIndex();
    }
}

// Needs at least one endpoint because of the modulo. With three, the index goes 0, 1, 2, 0 and the
// long pause falls on the return to 0; with one, it follows each failure.
engine::Routine TimeServerManager::CountServerIndex() {
    const int count = static_cast<int>(_timeServers.size());
    const int next = _serverIndex + 1;
    _serverIndex = next % count;
    if (next == count) {
        engine::Log::Info("Wait for next time request server");
        co_await engine::Wait::Seconds(kRetryPauseSeconds);
    } else {
        co_await engine::Wait::NextFrame();
    }
}

void TimeServerManager::_WaitUntilInitialized(std::function<void(bool)> callback, float timeOut) {
    StartRoutine(CheckTimeServer(std::move(callback), timeOut));
}

engine::Routine TimeServerManager::CheckTimeServer(std::function<void(bool)> callback, float timeOut) {
    // The deadline is on the device clock, so moving that clock shortens or lengthens the wait.
    const engine::DateTime deadline = engine::Clock::Now().AddSeconds(timeOut);
    while (!_initialized && engine::Clock::Now() < deadline) co_await engine::Wait::NextFrame();
    if (callback) callback(_initialized);
}

void TimeServerManager::Update() {
    if (_initialized && _deviceBound) {
        _sinceHighWaterSaved += engine::Time::unscaledDeltaTime;
        if (_sinceHighWaterSaved >= kHighWaterSaveSeconds) SaveHighWater();
    }
    // The first sample only sets the baseline: going from -1 to a known state is not reported as a
    // change.
    if (_theLastConnectionStatus < 0) {
        _theLastConnectionStatus = CheckInternetConnection() ? 1 : 0;
        currentTime = 0;
        return;
    }
    currentTime += engine::Time::deltaTime;
    // The cast drops the fraction, so sampling waits until a full second has built up.
    if (static_cast<int>(currentTime) < 1) return;
    const int previous = _theLastConnectionStatus;
    _theLastConnectionStatus = CheckInternetConnection() ? 1 : 0;
    currentTime = 0;
    if (_theLastConnectionStatus != previous) NotifyConnectivityChanged();
}

void TimeServerManager::NotifyConnectivityChanged() {
    auto& list = _connectivityChangedListeners;
    for (size_t i = list.size(); i-- > 0;)
        if (!list[i].Ownner) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    // The calls run over a copy, so a listener may add or remove registrations without upsetting
    // the loop. One removed during the pass is still called this time.
    auto listeners = list;
    for (auto& l : listeners)
        if (l.Action) l.Action();
    if (_onConnectivityChanged) _onConnectivityChanged();
}

}  // namespace TimeServer
