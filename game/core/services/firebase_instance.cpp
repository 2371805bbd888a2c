/*
 * Starts the back end, polls that start through delayed calls and then runs the callbacks queued
 * meanwhile. `Check` reschedules itself until the task made by `Initialise` completes, and all
 * steps share the one `GateState`.
 */
#include "game/core/services/firebase_instance.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "services/backend/backend_app.h"
#include "services/core/delayed_calls.h"
#include "services/core/service_port.h"

namespace game {
namespace {
struct GateState {
    bool starting = false;
    engine::Task<services::DependencyStatus> task;
    std::vector<std::function<void()>> waiting;
};
GateState& S() {
    static GateState s;
    return s;
}
engine::StaticReset reset{[] { S() = GateState{}; }};

// Polled, not awaited: a start that never answers (offline, or the run ends first) leaves neither a suspended
// frame nor a continuation that keeps its own task alive.
void Check() {
    auto& task = S().task;
    if (!task.valid()) return;
    if (!task.IsCompleted()) {
        services::DelayedCalls::After(0, &Check);
        return;
    }
    const bool ok = !task.IsFaulted() && task.Result() == services::DependencyStatus::Available;
    task = {};
    S().starting = false;
    // `waiting` stays filled and `starting` is already false, so the next `CheckAndTryInit` makes
    // a new attempt that serves old and new callbacks.
    if (!ok) {
        engine::Log::Error("FirebaseInstance: the analytics back end could not be initialised");
        return;
    }
    // Taken out first, since a callback may queue another and so change the vector during the
    // loop.
    auto callbacks = std::move(S().waiting);
    S().waiting.clear();
    for (auto& cb : callbacks) cb();
}

void Initialise() {
    S().task = services::ServicePort<services::IBackendApp>::Get().CheckAndFixDependenciesAsync();
    Check();
}
}  // namespace

bool FirebaseInstance::HasInstance() { return services::ServicePort<services::IBackendApp>::Get().IsInitialized(); }

void FirebaseInstance::Init() {
    if (S().starting || HasInstance()) return;
    // Set before `Initialise`, whose direct `Check` may finish at once and clear it; set
    // afterwards it would stay true and block later attempts.
    S().starting = true;
    Initialise();
}

void FirebaseInstance::CheckAndTryInit(std::function<void()> callback) {
    if (HasInstance()) {
        callback();
        return;
    }
    S().waiting.push_back(std::move(callback));
    Init();
}

}  // namespace game
