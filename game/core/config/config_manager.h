#pragma once
// `ConfigManager`: loads the CSV configuration tables once per run (the prop table "Configs/ConfigProps").
// Loading makes en-US (short date "MM/dd/yyyy", long date "MM/dd/yyyy HH:mm:ss") the current culture for every
// later date text; numbers are always read in the invariant format ("." decimal point).
#include <memory>
#include <string>

#include "game/core/config/config_props.h"
#include "game/core/singletons/singleton.h"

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
