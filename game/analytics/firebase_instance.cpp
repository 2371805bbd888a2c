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

engine::Task<void> Initialise() {
    auto status = co_await services::ServicePort<services::IBackendApp>::Get().CheckAndFixDependenciesAsync();
    S().starting = false;
    if (status != services::DependencyStatus::Available) {
        engine::Log::Error("FirebaseInstance: the analytics back end could not be initialised");
        co_return;
    }
    auto callbacks = std::move(S().waiting);
    S().waiting.clear();
    for (auto& cb : callbacks) cb();
}
}  // namespace

bool FirebaseInstance::IsInitialized() { return services::ServicePort<services::IBackendApp>::Get().IsInitialized(); }

void FirebaseInstance::CheckAndTryInit(std::function<void()> callback) {
    if (IsInitialized()) {
        callback();
        return;
    }
    S().waiting.push_back(std::move(callback));
    if (S().starting) return;
    S().starting = true;
    Initialise();
}

}  // namespace game
