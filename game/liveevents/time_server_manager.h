#pragma once
// `TimeServerManager`: the live events' network clock. It reads the current date once from the HTTP "date" header
// of a time endpoint, trying the endpoints in turn (one frame apart, 30 s of pause after the last), and from then on
// serves that date advanced by the real time elapsed since (`CurrentDateTime`, local time). It also samples network
// reachability once a second and calls its listeners when it changes.
//
// Contract:
// - Until the first accepted answer `CurrentDateTime` is the minimum date (0001-01-01); callers wait with
//   `WaitUntilInitialized` and a time-out. There is no re-synchronisation once a date was accepted.
// - The first source of each cycle is the back end's time (`ServerTimeSource`, as the meta features' clock asks it)
//   when "useBackendTime" is set; then the endpoints of the settings asset "Settings/TimeServerManager"
//   ("serverUrls", at least three). A tester may give others in services.json ("timeServer": {"useBackendTime",
//   "serverUrls"}). Only https endpoints are asked, with
//   the platform's peer and host checks on; plain http is accepted for loopback hosts only (local time sources).
//   A refused endpoint, a failed TLS check or an answer without a readable "date" header is a failed source; logs
//   name an endpoint without its query.
// - Any HTTP status counts when its "date" header reads as "ddd, dd MMM yyyy HH:mm:ss 'GMT'".
// - Once known the clock never runs back: it advances with the engine's monotonic real time, follows a forward
//   move of the device clock (time that passed while the game could not see it), and ignores a backward one.
// - A time only the device vouches for (the embedded back end reads the device's clock) starts no earlier than the
//   latest time this device has served (a high-water mark kept in the prefs, "GE_TimeServer_HighWater", without a
//   scripted run's `clock` shift), so setting the date back between runs moves no season either. Every backward move is
//   reported (`LastDeviceClockJump`, `DeviceClockJumped`, trace "network_clock_jump") so features can tell.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/io/json_record.h"
#include "engine/net/http.h"
#include "engine/time/date_time.h"
#include "engine/time/time_span.h"

namespace TimeServer {

using TimeServerCallback = std::function<void()>;

// One time endpoint.
class TimeServer {
  public:
    explicit TimeServer(std::string url) : _url(std::move(url)) {}
    virtual ~TimeServer() = default;
    const std::string& Url() const { return _url; }
    // The answer's "date" header as local time; the minimum date when it is missing or unreadable.
    virtual engine::DateTime GetTime(const engine::HttpResponse& request) const;

  private:
    std::string _url;
};

class GoogleServer : public TimeServer {
  public:
    using TimeServer::TimeServer;
};
class MicrosoftServer : public TimeServer {
  public:
    using TimeServer::TimeServer;
};
class AmazonServer : public TimeServer {
  public:
    using TimeServer::TimeServer;
};

struct TimeServerConnectivityListener {
    engine::Ref<engine::GameObject> Ownner;
    TimeServerCallback Action;
};

// "Settings/TimeServerManager".
struct TimeServerSettings {
    // Ask the back end's time (`ServerTimeSource`) before the endpoints of each cycle.
    bool useBackendTime = false;
    std::vector<std::string> serverUrls;
    static const engine::RecordFields<TimeServerSettings>& Fields();
};

class TimeServerManager : public engine::Component {
  public:
    static constexpr float kRetryPauseSeconds = 30;

    static TimeServerManager* I();
    static engine::DateTime CurrentDateTime();
    static bool CheckInitialized();
    // Calls back once with whether the clock is known, at the latest `timeOut` seconds (device clock) from now.
    static void WaitUntilInitialized(std::function<void(bool)> callback, float timeOut);
    static bool CheckInternetConnection();
    static void AddListenerOnConnectivityChanged(engine::GameObject* registerObject, TimeServerCallback action);
    static void RemoveListenerOnConnectivityChanged(engine::GameObject* registerObject);
    static void CreateOneIfNeeded();
    // The endpoint as logs may show it: without its query and fragment.
    static std::string LoggableUrl(const std::string& url);
    // Whether an endpoint may be asked.
    static bool IsAllowedUrl(const std::string& url);
    static constexpr const char* kHighWaterKey = "GE_TimeServer_HighWater";
    // The last backward move of the device clock against the served time (negative), none when never seen.
    static std::optional<engine::TimeSpan> LastDeviceClockJump();
    // Raised with each backward jump the clock refused.
    static engine::Event<engine::TimeSpan>& DeviceClockJumped();

    // Raised after the listeners on every reachability change.
    std::function<void()> _onConnectivityChanged;
    // Replaces the endpoints before the component wakes (tests, the scene set-up); the settings are read only when
    // none are given.
    std::vector<std::string> _serverUrls;
    bool useBackendTime = false;

    engine::DateTime ServerDateTime() const;
    bool Initialized() const { return _initialized; }
    int serverIndex() const { return _serverIndex; }
    // True when the time came from the device alone (the embedded back end).
    bool DeviceBound() const { return _deviceBound; }
    void _WaitUntilInitialized(std::function<void(bool)> callback, float timeOut);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    engine::Routine CRRequestTimeServer();
    engine::Routine CountServerIndex();
    engine::Routine CheckTimeServer(std::function<void(bool)> callback, float timeOut);
    void NotifyConnectivityChanged();
    void Accept(engine::DateTime localTime, const std::string& source, bool deviceBound);
    void ReportJump(engine::TimeSpan span, const char* when);
    void SaveHighWater();
    // The device clock was moved (a scripted run's `clock`): a known network time moves with it.
    void OnClockMoved(engine::TimeSpan span);

    std::vector<TimeServerConnectivityListener> _connectivityChangedListeners;
    int _theLastConnectionStatus = -1;
    engine::DateTime _currentDateTime;
    double _offsetTime = 0;
    int _serverIndex = 0;
    bool _initialized = false;
    std::vector<std::unique_ptr<TimeServer>> _timeServers;
    float currentTime = 0;
    engine::EventToken _clockMoved = 0;
    bool _deviceBound = false;
    float _sinceHighWaterSaved = 0;
};

}  // namespace TimeServer
