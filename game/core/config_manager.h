#pragma once
// `ConfigManager`: loads the CSV configuration tables once per run (the prop table "Configs/ConfigProps").
// The tables are read under the invariant en-US number format ("." decimal point); the engine's number parses never
// consult the device's locale, so no thread culture needs switching here.
#include <memory>
#include <string>

#include "game/core/config_props.h"
#include "game/core/singleton.h"

namespace game {

class ConfigManager : public Singleton<ConfigManager> {
public:
    // Folder of the tables among the built-in resources.
    static inline const std::string CONFIG_PATH = "Configs/";

    // Loads every table unless already loaded in this run.
    void LoadCsvConfigs();
    // The prop table; null before `LoadCsvConfigs`.
    game::ConfigProps* ConfigProps() const { return _configProps.get(); }
    // Whether the tables were loaded in this run.
    static bool IsLoadedConfigLocal();
    static void SetIsLoadedConfigLocal(bool value);

private:
    static bool isLoadedConfigLocal;
    std::unique_ptr<game::ConfigProps> _configProps;
};

}  // namespace game
