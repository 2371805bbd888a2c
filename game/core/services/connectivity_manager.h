#pragma once
// `ConnectivityManager`: whether the internet is reachable now. Probes the targets in turn with a small HTTPS GET
// every `pingInterval` seconds (which is also the probe's time-out), keeps the answer in `isConnected` and raises
// `OnConnectivityChange` only when it flips. After a failure the next target is probed; after a success the same one.
// One instance for the run: a later one destroys its own object when it wakes.
//
// The targets, interval and log switch come from the settings asset "Settings/ConnectivityManager" (read when the
// component is made, so a test or a scene may still change them before it wakes). The first target is always the
// back end's time answer (`kBackendTimeTarget`: the embedded back end answers at once, a server when it is up;
// it fails while the device reports no network), then the asset's outside sites. An empty target counts as a
// failed probe.
// Every log line goes through `PrintDebugMessage` and is written only when `printDebugMessages` is set.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "engine/io/json_record.h"

namespace game {

// The probe target that asks the back end for its time instead of fetching a web page.
inline constexpr const char* kBackendTimeTarget = "backend:time";

// Log levels of the probe.
enum class MessageType { Verbose = 0, Warning = 1, Error = 2 };

// Scene values of the probe, from "Settings/ConnectivityManager".
struct ConnectivitySettings {
    bool printDebugMessages = false;
    bool StartOnAwake = true;
    std::vector<std::string> pingUrl;
    float pingInterval = 5;
    static const engine::RecordFields<ConnectivitySettings>& Fields();
};

class ConnectivityManager : public engine::Component {
  public:
    ConnectivityManager();

    bool printDebugMessages = false;
    bool StartOnAwake = true;
    // Probe targets, tried in order.
    std::vector<std::string> pingUrl;
    // Seconds between probes, and the probe's time-out.
    float pingInterval = 5;
    // Raised with (connected, reason) when `isConnected` changes; reason is the failed request's error text.
    engine::Event<bool, std::string> OnConnectivityChange;
    // The last probe's answer.
    bool isConnected = false;

    // The single instance, or null.
    static ConnectivityManager* Instance();

    // Subscribes a listener; a member listener is removed with the same object and method.
    template <typename T>
    void AddConnectivityListener(T* owner, void (T::*method)(bool, const std::string&)) {
        OnConnectivityChange.Subscribe(owner, method);
    }
    template <typename T>
    void RemoveConnectivityListener(T* owner, void (T::*method)(bool, const std::string&)) {
        OnConnectivityChange.Unsubscribe(owner, method);
    }
    engine::EventToken AddConnectivityListener(std::function<void(bool, std::string)> listener);
    void RemoveConnectivityListener(engine::EventToken token);

    void StartConnectionCheck();
    void StopConnectionCheck();
    bool IsConnected() const { return isConnected; }
    // Stores the value; when it changed, raises the event and logs "Is Connected:: True/False".
    void SetIsConnected(bool value);
    // True while the probe loop runs.
    bool IsTestingConnectivity() const { return isTesting_; }
    // Writes "ConnectivityManager:: " + msg at the level of `msgType` when debug messages are on.
    void PrintDebugMessage(const std::string& msg, MessageType msgType) const;
    // The target of the next probe.
    int serverIndex() const { return _serverIndex; }

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine ProbeLoop();
    // One probe of the back end's time answer, bounded by `pingInterval`; sets `lastError_` on a failure.
    engine::Task<bool> ProbeBackend();

    engine::Routine connectionTestCoroutine;
    int _serverIndex = 0;
    bool isTesting_ = false;
    bool traced_ = false;  // the first answer went to the trace
    std::string lastError_;
};

}  // namespace game
