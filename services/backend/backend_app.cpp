/*
 * Answers the start-up dependency check from the "backend" settings alone. The default constructor
 * reads them, and the check turns `dependencies` into a status, at once or after a delay. An
 * available answer also sets `initialized_`, which a later failure does not clear.
 */
#include "services/backend/backend_app.h"

#include "services/core/delayed_calls.h"
#include "services/core/service_settings.h"

namespace services {

const engine::RecordFields<BackendSettings>& BackendSettings::Fields() {
    // Built on the first call; later calls return the same table.
    static const engine::RecordFields<BackendSettings> f{
        engine::Field("dependencies", &BackendSettings::dependencies),
        engine::Field("delaySeconds", &BackendSettings::delaySeconds),
        engine::Field("mode", &BackendSettings::mode),
        engine::Field("host", &BackendSettings::host),
        engine::Field("port", &BackendSettings::port),
        engine::Field("tls", &BackendSettings::tls),
        engine::Field("caFile", &BackendSettings::caFile),
        engine::Field("timeOffsetSeconds", &BackendSettings::timeOffsetSeconds),
        engine::Field("providerKeys", &BackendSettings::providerKeys),
        engine::Field("storeKey", &BackendSettings::storeKey)};
    return f;
}

std::shared_ptr<IBackendApp> IBackendApp::CreateLocal() { return std::make_shared<LocalBackendApp>(); }

LocalBackendApp::LocalBackendApp() : LocalBackendApp(ServiceSettings::Read<BackendSettings>("backend")) {}

engine::Task<DependencyStatus> LocalBackendApp::CheckAndFixDependenciesAsync() {
    engine::TaskCompletionSource<DependencyStatus> tcs;
    // Zero is not negative, so a delay of 0 still goes through `DelayedCalls`.
    if (settings_.delaySeconds < 0) {
        bool ok = settings_.dependencies == "available";
        initialized_ = initialized_ || ok;
        tcs.TrySetResult(ok ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
        return tcs.task();
    }
    // `alive_` dies with this object, so the callback tests the weak reference before it touches
    // `this`.
    std::weak_ptr<int> alive = alive_;
    DelayedCalls::After(settings_.delaySeconds, [this, alive, tcs]() mutable {
        if (alive.expired()) return;
        // Read when the timer fires: a change through `settings()` during the delay decides the
        // answer.
        bool ok = settings_.dependencies == "available";
        if (ok) initialized_ = true;
        tcs.TrySetResult(ok ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
    });
    return tcs.task();
}

}  // namespace services
