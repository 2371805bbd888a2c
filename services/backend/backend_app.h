#pragma once
// The hosted back end's start-up check. The back end itself (accounts, documents, functions) is BackendCore, reached
// through BackendClient (backend_client.h).
//
// Contract: `CheckAndFixDependenciesAsync` completes on the main thread with `Available` or a failure status. The
// local stand-in answers as configured in services.json "backend": {"dependencies": "available" | "failure",
// "delaySeconds": 0.1}; a negative delay answers at once (the task is complete on return), as a check that has run
// before does. After an `Available` answer `IsInitialized` is true.
#include <map>
#include <memory>
#include <string>

#include "engine/core/task.h"
#include "engine/io/json_record.h"

namespace services {

// Answer of the dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};

class IBackendApp {
  public:
    virtual ~IBackendApp() = default;
    virtual engine::Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual bool IsInitialized() const = 0;

    static std::shared_ptr<IBackendApp> CreateLocal();
};

struct BackendSettings {
    std::string dependencies = "available";
    double delaySeconds = 0.1;
    // Where the back end runs: "embedded" (in the game, its database in the data folder), "server", or "off" (every
    // request fails as an unreachable back end would).
    std::string mode = "embedded";
    std::string host = "127.0.0.1";
    int port = 8787;
    // The server is reached over HTTPS when this is set or the host is not this machine's loopback; its certificate
    // is checked against the CA file `caFile` (PEM; empty: the system's authorities) and the host's name.
    bool tls = false;
    std::string caFile = {};
    // Moves the embedded back end's clock (its "time", token lifetimes, time stamps) by this many seconds.
    double timeOffsetSeconds = 0;
    // The embedded back end's provider keys: provider id -> key (the same values the provider stand-ins sign with).
    std::map<std::string, std::string> providerKeys = {};
    // The embedded back end's store key (what "store.record" checks); empty: a key of its own in `backend/store_key`.
    std::string storeKey = {};
    static const engine::RecordFields<BackendSettings>& Fields();
};

class LocalBackendApp : public IBackendApp {
  public:
    LocalBackendApp();
    explicit LocalBackendApp(BackendSettings settings) : settings_(std::move(settings)) {}
    engine::Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    bool IsInitialized() const override { return initialized_; }
    BackendSettings& settings() { return settings_; }

  private:
    BackendSettings settings_;
    bool initialized_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
