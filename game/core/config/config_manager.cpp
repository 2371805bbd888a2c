/*
 * Fills the prop table behind a static flag shared by every `ConfigManager` call, which the
 * registered reset clears so that the next load runs again.
 */
#include "game/core/config/config_manager.h"

#include "engine/core/static_reset.h"
#include "engine/time/culture.h"

namespace game {

bool ConfigManager::isLoadedConfigLocal = false;

namespace {
engine::StaticReset s_reset{[] { ConfigManager::SetIsLoadedConfigLocal(false); }};
}

void ConfigManager::LoadCsvConfigs() {
    if (isLoadedConfigLocal) return;
    engine::Culture culture = engine::Culture::EnUs();
    culture.name = "en-US";
    culture.shortDatePattern = "MM/dd/yyyy";
    culture.longDatePattern = "MM/dd/yyyy HH:mm:ss";
    engine::Culture::SetCurrent(culture);
    // A load after a reset destroys the previous table here, so record pointers taken from it
    // dangle.
    _configProps = std::make_unique<game::ConfigProps>();
    _configProps->LoadFromAssetPath(CONFIG_PATH + "ConfigProps", true);
    isLoadedConfigLocal = true;
}

bool ConfigManager::IsLoadedConfigLocal() { return isLoadedConfigLocal; }

void ConfigManager::SetIsLoadedConfigLocal(bool value) { isLoadedConfigLocal = value; }

}  // namespace game
