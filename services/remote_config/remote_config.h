#pragma once
// Remote configuration: defaults set by the game, values fetched from the service and activated.
//
// Contract (every implementation):
// - Values are texts with typed reads. Before any activation a key answers its default; after one it answers the
//   activated value, or its default when the fetched set lacks the key; an unknown key answers "" from `Static`.
// - `FetchAndActivateAsync` completes on the main thread with true when fetched values were activated; a failed
//   fetch completes with false, keeps what was active, and `LastFetchStatus` reads `Failure`.
// - A fetch within `minimumFetchIntervalMs` of the last successful one does not reach the service: it activates the
//   values already fetched and succeeds.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "engine/io/json_record.h"

namespace services {

// Where a value came from.
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

// Outcome of the last fetch.
enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };

// One configuration value: text with typed conversions.
struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::StaticValue;

    // Decided: true for "1", "true", "t", "yes", "y", "on"; false for "0", "false", "f", "no", "n", "off" and "";
    // case is ignored. None for any other text.
    std::optional<bool> TryBoolean() const;
    // The whole text as a base-10 64-bit integer; none otherwise.
    std::optional<int64_t> TryLong() const;
    // The whole text as a number ("." decimal point); none otherwise.
    std::optional<double> TryDouble() const;
    // Reads that give false / 0 / 0.0 when the text does not convert.
    bool BooleanValue() const { return TryBoolean().value_or(false); }
    int64_t LongValue() const { return TryLong().value_or(0); }
    double DoubleValue() const { return TryDouble().value_or(0.0); }
    const std::string& StringValue() const { return text; }
};

// Fetch settings.
struct ConfigSettings {
    int64_t fetchTimeoutInMilliseconds = 60000;
    int64_t minimumFetchIntervalInMilliseconds = 12 * 3600 * 1000;
};

class IRemoteConfig {
  public:
    virtual ~IRemoteConfig() = default;
    // Defaults: a JSON object whose members are bool, number or text (objects and lists are kept as JSON text).
    virtual engine::Task<void> SetDefaultsAsync(const engine::OrderedJson& defaults) = 0;
    virtual engine::Task<void> SetConfigSettingsAsync(ConfigSettings settings) = 0;
    virtual engine::Task<bool> FetchAndActivateAsync() = 0;
    virtual LastFetchStatus GetLastFetchStatus() const = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    // Every key with a default or an active value, sorted.
    virtual std::vector<std::string> Keys() const = 0;
    // The text of a key, "" when it has none.
    std::string GetString(const std::string& key) const { return GetValue(key).text; }

    static std::shared_ptr<IRemoteConfig> CreateLocal();
};

// The text form of a JSON default or remote value (texts as they are, others as compact JSON).
std::string ConfigText(const engine::OrderedJson& value);

}  // namespace services
