/*
 * Probes one target at a time in a routine loop, turns each outcome into a single connected flag
 * and tells listeners when that flag flips. `Awake` keeps the first instance across scenes and may
 * start the loop, which asks the back end or fetches a page and passes the result to
 * `SetIsConnected`. `lastError_` must be up to date before that call, since the trace and the
 * event send it as the reason.
 */
#include "game/core/services/connectivity_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/io/resources.h"
#include "engine/net/http.h"
#include "engine/net/reachability.h"
#include "engine/tools/game_trace.h"
#include "services/backend/backend_client.h"
#include "services/core/service_port.h"

namespace game {
namespace {
engine::Ref<ConnectivityManager> s_instance;
engine::StaticReset s_reset{[] { s_instance = nullptr; }};
}  // namespace

const engine::RecordFields<ConnectivitySettings>& ConnectivitySettings::Fields() {
    using S = ConnectivitySettings;
    static const engine::RecordFields<S> f{
        engine::Field("printDebugMessages", &S::printDebugMessages), engine::Field("StartOnAwake", &S::StartOnAwake),
        engine::Field("pingUrl", &S::pingUrl), engine::Field("pingInterval", &S::pingInterval)};
    return f;
}

ConnectivityManager::ConnectivityManager() {
    if (auto s = engine::Resources::Load<ConnectivitySettings>("Settings/ConnectivityManager")) {
        printDebugMessages = s->printDebugMessages;
        StartOnAwake = s->StartOnAwake;
        pingUrl = s->pingUrl;
        pingInterval = s->pingInterval;
    }
    // Example: {a, b} becomes {`kBackendTimeTarget`, a, b}, and with no settings asset the back
    // end is the only target. A list that already names it keeps its own order, so it is not
    // probed twice per cycle.
    if (std::find(pingUrl.begin(), pingUrl.end(), kBackendTimeTarget) == pingUrl.end())
        pingUrl.insert(pingUrl.begin(), kBackendTimeTarget);
}

ConnectivityManager* ConnectivityManager::Instance() { return s_instance.get(); }

void ConnectivityManager::Awake() {
    if (s_instance && s_instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (StartOnAwake) StartConnectionCheck();
}

void ConnectivityManager::OnDestroy() {
    // A duplicate destroyed by `Awake` also ends here and must not clear the reference to the live
    // instance.
    if (s_instance.get() == this) s_instance = nullptr;
}

engine::EventToken ConnectivityManager::AddConnectivityListener(std::function<void(bool, std::string)> listener) {
    return OnConnectivityChange.Subscribe(std::move(listener));
}

void ConnectivityManager::RemoveConnectivityListener(engine::EventToken token) {
    OnConnectivityChange.Unsubscribe(token);
}

void ConnectivityManager::StartConnectionCheck() {
    if (isTesting_) {
        PrintDebugMessage("Connection check already started!", MessageType::Warning);
        return;
    }
    isTesting_ = true;
    connectionTestCoroutine = StartRoutine(ProbeLoop());
}

void ConnectivityManager::StopConnectionCheck() {
    if (!isTesting_) {
        PrintDebugMessage("No active Connection check!", MessageType::Warning);
        return;
    }
    // `isConnected` and `_serverIndex` stay as they are and no event is raised, so a restart goes
    // on with the same target.
    StopRoutine(connectionTestCoroutine);
    connectionTestCoroutine = {};
    isTesting_ = false;
}

void ConnectivityManager::SetIsConnected(bool value) {
    // The trace hears the first answer of the run too, so an offline start shows.
    if (value != isConnected || !traced_) {
        traced_ = true;
        engine::GameTrace::Emit("connectivity", {{"connected", value}, {"reason", value ? "" : lastError_}});
    }
    // The flag starts false, so a first failure is traced but raises no event. Answers false,
    // true, true, false give three trace entries and two events.
    if (value == isConnected) return;
    isConnected = value;
    OnConnectivityChange.Raise(value, lastError_);
    PrintDebugMessage(std::string("Is Connected:: ") + (value ? "True" : "False"), MessageType::Verbose);
}

void ConnectivityManager::PrintDebugMessage(const std::string& msg, MessageType msgType) const {
    if (!printDebugMessages) return;
    const std::string text = "ConnectivityManager:: " + msg;
    switch (msgType) {
        case MessageType::Error:
            engine::Log::Error(text);
            break;
        case MessageType::Warning:
            engine::Log::Warning(text);
            break;
        default:
            engine::Log::Info(text);
            break;
    }
}

engine::Routine ConnectivityManager::ProbeLoop() {
    // Built once per run of the loop, while the time-outs below read `pingInterval` afresh for
    // each probe.
    const engine::WaitForSeconds checkConnectionInterval{pingInterval};
    while (true) {
        const int count = static_cast<int>(pingUrl.size());
        // The modulo keeps the index valid even if the list has shrunk since: index 4 with 3
        // targets picks 1.
        const std::string url = count > 0 ? pingUrl[static_cast<size_t>(_serverIndex % count)] : std::string();
        if (url.empty()) {
            // Emptied so that an event raised here does not carry the previous target's error.
            lastError_.clear();
            SetIsConnected(false);
            PrintDebugMessage("Ping URL in Connectivity Manager ( Inspector ) is missing", MessageType::Error);
        } else if (url == kBackendTimeTarget) {
            const bool answered = co_await ProbeBackend();
            if (answered) lastError_.clear();
            SetIsConnected(answered);
            if (!answered) PrintDebugMessage("Connection Error::" + lastError_, MessageType::Warning);
        } else {
            // The wait after the probe comes on top: at the default 5, a timed-out fetch puts the
            // next probe about 10 seconds after this one.
            engine::HttpResponse response = co_await engine::Http::Get(url, {}, static_cast<int>(pingInterval));
            if (response.ok()) {
                lastError_.clear();
                SetIsConnected(true);
            } else {
                lastError_ = response.error;
                SetIsConnected(false);
                PrintDebugMessage("Connection Error::" + response.error, MessageType::Warning);
            }
        }
        // Only a failure moves on, wrapping at the end: with 3 targets, index 2 goes to 0. A
        // single target is simply tried again.
        if (!isConnected && count > 0) _serverIndex = (_serverIndex + 1) % count;
        co_await checkConnectionInterval;
    }
}

engine::Task<bool> ConnectivityManager::ProbeBackend() {
    // The embedded back end lives in this process; it stands in for a hosted one, so it is out of reach whenever
    // the device has no network.
    if (!engine::Reachability::IsReachable()) {
        lastError_ = "network not reachable";
        co_return false;
    }
    engine::Task<int64_t> answer =
        services::ServicePort<services::backend::BackendClient>::Get().ServerTimeNanosAsync();
    // Polling against a deadline bounds the wait; awaiting `answer` directly would hold the loop
    // for as long as the back end stays silent.
    const double deadline = engine::Time::realtimeSinceStartupAsDouble + pingInterval;
    engine::Ref<ConnectivityManager> self = this;
    while (!answer.IsCompleted() && engine::Time::realtimeSinceStartupAsDouble < deadline)
        co_await engine::Wait::NextFrame();
    // The component may be destroyed during the frames waited above, so this comes before any
    // further use of its members here.
    if (!self) co_return false;
    if (!answer.IsCompleted()) {
        lastError_ = "the back end did not answer in time";
        co_return false;
    }
    if (co_await answer <= 0) {
        lastError_ = "the back end gave no time";
        co_return false;
    }
    co_return true;
}

}  // namespace game
