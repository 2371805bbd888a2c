#include "services/remote_config/local_remote_config.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "engine/io/resources.h"
#include "services/core/delayed_calls.h"
#include "services/core/lifetime.h"
#include "services/core/service_settings.h"

namespace services {

const engine::RecordFields<RemoteConfigSettings>& RemoteConfigSettings::Fields() {
    static const engine::RecordFields<RemoteConfigSettings> f{
        engine::Field("fetch", &RemoteConfigSettings::fetch),
        engine::Field("delaySeconds", &RemoteConfigSettings::delaySeconds)};
    return f;
}

std::shared_ptr<IRemoteConfig> IRemoteConfig::CreateLocal() { return std::make_shared<LocalRemoteConfig>(); }

LocalRemoteConfig::LocalRemoteConfig(RemoteConfigSettings settings) : settings_(std::move(settings)) {}
LocalRemoteConfig::LocalRemoteConfig()
    : LocalRemoteConfig(ServiceSettings::Read<RemoteConfigSettings>("remoteConfig")) {}

engine::Task<void> LocalRemoteConfig::SetDefaultsAsync(const engine::OrderedJson& defaults) {
    defaults_.clear();
    if (defaults.is_object())
        for (auto it = defaults.begin(); it != defaults.end(); ++it) defaults_[it.key()] = ConfigText(it.value());
    return engine::Task<void>::CompletedTask();
}

engine::Task<void> LocalRemoteConfig::SetConfigSettingsAsync(ConfigSettings settings) {
    config_ = settings;
    return engine::Task<void>::CompletedTask();
}

namespace {
// The values a service would send are kilobytes.
constexpr uint64_t kMaxValuesBytes = 1024 * 1024;
}  // namespace

std::optional<std::map<std::string, std::string>> LocalRemoteConfig::ReadRemote() const {
    std::optional<engine::OrderedJson> root;
    engine::FileError error;
    if (auto text = engine::DataFolder::ReadText("remote_config.json", &error, kMaxValuesBytes)) {
        std::string reason;
        root = engine::Json::Parse(*text, &reason);
        if (!root || !root->is_object()) {
            if (!reason.empty()) engine::Log::Warning("RemoteConfig: remote_config.json: " + reason);
            return std::nullopt;
        }
    } else if (error.kind == engine::FileErrorKind::TooLarge) {
        // Read at every fetch: set aside so it does not cost every start again.
        engine::DataFolder::SetAside("remote_config.json", "RemoteConfig", error.message, "the fetch fails");
        return std::nullopt;
    } else if (error.kind != engine::FileErrorKind::NotFound) {
        // There but not readable (a folder, no permission): the fetch read nothing, so it fails.
        engine::Log::Warning("RemoteConfig: " + error.message);
        return std::nullopt;
    } else if (engine::Resources::ResolveFile("RemoteConfig/remote_config", {".json"})) {
        // Read by its asset path: the reader resolves the path itself.
        root = engine::Resources::ReadJsonFile("RemoteConfig/remote_config");
        if (!root || !root->is_object()) return std::nullopt;
    }
    std::map<std::string, std::string> out;
    if (root)
        for (auto it = root->begin(); it != root->end(); ++it) out[it.key()] = ConfigText(it.value());
    return out;
}

engine::Task<bool> LocalRemoteConfig::FetchAndActivateAsync() {
    engine::TaskCompletionSource<bool> tcs;
    status_ = LastFetchStatus::Pending;
    double now = engine::Time::realtimeSinceStartupAsDouble;
    auto finish = [this, tcs](bool ok) mutable {
        status_ = ok ? LastFetchStatus::Success : LastFetchStatus::Failure;
        tcs.TrySetResult(ok);
    };
    if (hasFetched_ && now - lastFetchAt_ < config_.minimumFetchIntervalInMilliseconds / 1000.0) {
        // Throttled: the service is not asked again; the values already fetched are activated.
        DelayedCalls::After(0, Guard(lifetime_, [this, finish]() mutable {
                                active_ = fetched_;
                                activated_ = true;
                                finish(true);
                            }));
        return tcs.task();
    }
    ++fetchCount_;
    double timeout = config_.fetchTimeoutInMilliseconds > 0 ? config_.fetchTimeoutInMilliseconds / 1000.0 : 1e9;
    if (settings_.fetch == "timeout" || settings_.delaySeconds > timeout) {
        DelayedCalls::After(timeout, Guard(lifetime_, [finish]() mutable { finish(false); }));
        return tcs.task();
    }
    DelayedCalls::After(settings_.delaySeconds, Guard(lifetime_, [this, finish]() mutable {
                            if (settings_.fetch != "success") return finish(false);
                            auto values = ReadRemote();
                            if (!values) {
                                engine::Log::Warning("RemoteConfig: cannot read remote_config.json");
                                return finish(false);
                            }
                            fetched_ = std::move(*values);
                            hasFetched_ = true;
                            lastFetchAt_ = engine::Time::realtimeSinceStartupAsDouble;
                            active_ = fetched_;
                            activated_ = true;
                            finish(true);
                        }));
    return tcs.task();
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    if (activated_)
        if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
    return {"", ValueSource::StaticValue};
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
    std::map<std::string, bool> all;
    for (auto& [k, v] : defaults_) all[k] = true;
    if (activated_)
        for (auto& [k, v] : active_) all[k] = true;
    std::vector<std::string> out;
    for (auto& [k, v] : all) out.push_back(k);
    return out;
}

}  // namespace services
