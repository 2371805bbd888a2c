#pragma once
// The local remote-configuration stand-in.
//
// Contract:
// - Fetched values come from "remote_config.json" in the data folder, else from the assets' "RemoteConfig/
//   remote_config.json"; each is a JSON object of key -> value. With neither file the fetch succeeds with no values.
//   A malformed file, one nested too deep, or one that is there but cannot be read (a folder, no permission) fails
//   the fetch ("RemoteConfig: cannot read remote_config.json", after a line with the reason).
// - Settings (services.json "remoteConfig"): "fetch" = "success" | "failure" | "timeout" (never answers, so the
//   fetch time-out decides), "delaySeconds" (simulated network time, default 0.1). A delay longer than the fetch
//   time-out fails the fetch when the time-out passes.
// - Counts the fetches that reached the service (`FetchCount`), for tests.
#include "services/core/lifetime.h"
#include "services/remote_config/remote_config.h"

namespace services {

// Stand-in settings.
struct RemoteConfigSettings {
    std::string fetch = "success";
    double delaySeconds = 0.1;
    static const engine::RecordFields<RemoteConfigSettings>& Fields();
};

class LocalRemoteConfig : public IRemoteConfig {
  public:
    explicit LocalRemoteConfig(RemoteConfigSettings settings);
    LocalRemoteConfig();

    engine::Task<void> SetDefaultsAsync(const engine::OrderedJson& defaults) override;
    engine::Task<void> SetConfigSettingsAsync(ConfigSettings settings) override;
    engine::Task<bool> FetchAndActivateAsync() override;
    LastFetchStatus GetLastFetchStatus() const override { return status_; }
    ConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;

    RemoteConfigSettings& settings() { return settings_; }
    const ConfigSettings& configSettings() const { return config_; }
    int FetchCount() const { return fetchCount_; }

  private:
    // Reads the remote values; none when the file is malformed.
    std::optional<std::map<std::string, std::string>> ReadRemote() const;

    RemoteConfigSettings settings_;
    ConfigSettings config_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool activated_ = false;
    bool hasFetched_ = false;
    double lastFetchAt_ = -1;
    LastFetchStatus status_ = LastFetchStatus::NoFetchYet;
    int fetchCount_ = 0;
    Lifetime lifetime_;
};

}  // namespace services
