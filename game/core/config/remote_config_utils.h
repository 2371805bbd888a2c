#pragma once
// `Yondo::RemoteConfigUtils`: typed readers of the two structured remote keys of the Yondo layer ("DifficultLevel",
// "CupAppearRatio"), each falling back to the built-in default when the remote value is missing or invalid.
//
// The remote side sits behind `IRemoteConfigReader`, which the remote configuration binds at start-up with
// `SetReader`. Unbound, every read answers none and the readers fall back to the record's initial values.
// The config types are template arguments (`GetLevelDifficulty<DifficultConfig>()`): records with a field table,
// `IsValid()` and `ToString()`; the cup record also has `IsEnable`.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/io/json_record.h"
#include "game/core/config/data_table.h"

namespace Yondo {

// What the typed readers need of the remote configuration.
class IRemoteConfigReader {
  public:
    virtual ~IRemoteConfigReader() = default;
    // The typed value of `key` as the remote configuration answers it (its `GetValue`); none when it has none.
    virtual std::optional<engine::OrderedJson> GetValue(const std::string& key) = 0;
    // The built-in default of `key` (its `GetValueDefault`); none when the defaults lack it.
    virtual std::optional<engine::OrderedJson> GetValueDefault(const std::string& key) = 0;
};

class RemoteConfigUtils {
  public:
    // Binds the remote side (null unbinds).
    static void SetReader(std::shared_ptr<IRemoteConfigReader> reader);
    static IRemoteConfigReader* Reader();

    // The remote difficulty settings, or the default when the remote ones are missing or invalid.
    template <typename TDifficult>
    static TDifficult GetLevelDifficulty() {
        const std::string tag = "[@Hosk - RemoteConfigUtils]: GetLevelDifficulty: ";
        if (auto remote = Read<TDifficult>(false, RemoteDefines::DIFFICULT_LEVEL); remote && remote->IsValid()) {
            engine::Log::Info(tag + remote->ToString());
            return *remote;
        }
        engine::Log::Error(tag + "No valid difficulty config found. Using default.");
        TDifficult fallback = Read<TDifficult>(true, RemoteDefines::DIFFICULT_LEVEL).value_or(TDifficult{});
        engine::Log::Info(tag + fallback.ToString());
        return fallback;
    }

    // The `IsEnable` flag of the cup settings (remote, or the default when the remote ones are missing or invalid).
    template <typename TCup>
    static bool CupAppearRatioEnabled() {
        if (auto remote = Read<TCup>(false, RemoteDefines::CUP_APPEAR_RATIO); remote && remote->IsValid())
            return remote->IsEnable;
        auto fallback = Read<TCup>(true, RemoteDefines::CUP_APPEAR_RATIO);
        return fallback && fallback->IsEnable;
    }

    // The cup settings, none when cups are disabled.
    template <typename TCup>
    static std::optional<TCup> GetCupAppearRatio() {
        const std::string tag = "[@Hosk - RemoteConfigUtils]: GetCupAppearRatio: ";
        if (!CupAppearRatioEnabled<TCup>()) {
            engine::Log::Error(tag + "Cup appear ratio is disabled.");
            return std::nullopt;
        }
        if (auto remote = Read<TCup>(false, RemoteDefines::CUP_APPEAR_RATIO); remote && remote->IsValid()) {
            engine::Log::Info(tag + remote->ToString());
            return remote;
        }
        engine::Log::Error(tag + "No valid cup appear ratio config found. Using default.");
        TCup fallback = Read<TCup>(true, RemoteDefines::CUP_APPEAR_RATIO).value_or(TCup{});
        engine::Log::Info(tag + fallback.ToString());
        return fallback;
    }

  private:
    template <typename T>
    static std::optional<T> Read(bool defaults, const std::string& key) {
        IRemoteConfigReader* reader = Reader();
        if (!reader) return std::nullopt;
        std::optional<engine::OrderedJson> node = defaults ? reader->GetValueDefault(key) : reader->GetValue(key);
        if (!node) return std::nullopt;
        T value{};
        if (!engine::Json::FromValue(*node, value)) return std::nullopt;
        return value;
    }
};

}  // namespace Yondo
