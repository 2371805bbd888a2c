/*
 * Holds callers back until the back end is ready: callbacks queue in `waiting`, one start runs at
 * a time, and its success empties the queue. After a failure the queue is kept, so the next
 * `CheckAndTryInit` starts again and its success runs the older callbacks too.
 */
#include "game/analytics/firebase_instance.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "services/backend/backend_app.h"
#include "services/core/service_port.h"

namespace game {
namespace {
struct GateState {
    bool starting = false;
    std::vector<std::function<void()>> waiting;
};
GateState& S() {
    static GateState s;
    return s;
}
engine::StaticReset reset{[] { S() = GateState{}; }};

// A continuation, not a coroutine: a start that never answers (offline, or the run ends first) leaves no suspended
// frame behind.
void Initialise() {
    services::ServicePort<services::IBackendApp>::Get().CheckAndFixDependenciesAsync().ContinueWith(
        [](const engine::Task<services::DependencyStatus>& task) {
            S().starting = false;
            if (task.IsFaulted() || task.Result() != services::DependencyStatus::Available) {
                engine::Log::Error("FirebaseInstance: the analytics back end could not be initialised");
                return;
            }
            // Moved out first, so a callback that queues another one does not change the vector
            // being walked.
            auto callbacks = std::move(S().waiting);
            S().waiting.clear();
            for (auto& cb : callbacks) cb();
        });
}
}  // namespace

bool FirebaseInstance::HasInstance() {
    return services::ServicePort<services::IBackendApp>::Get().IsInitialized();
}

void FirebaseInstance::Init() {
    if (S().starting || HasInstance()) return;
    S().starting = true;
    Initialise();
}

void FirebaseInstance::CheckAndTryInit(std::function<void()> callback) {
    if (HasInstance()) {
        callback();
        return;
    }
    // Queued before the start, so that a start that completes at once still finds it.
    S().waiting.push_back(std::move(callback));
    Init();
}

}  // namespace game
