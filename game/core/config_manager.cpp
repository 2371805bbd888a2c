/*
 * Loads the prop table at most once between engine resets; a static flag, not the table pointer,
 * decides whether a load is still due.
 */
#include "game/core/config_manager.h"

#include "engine/core/static_reset.h"

namespace game {

bool ConfigManager::isLoadedConfigLocal = false;

namespace {
// An engine reset clears the flag, so the next `LoadCsvConfigs` builds a new table.
engine::StaticReset s_reset{[] { ConfigManager::SetIsLoadedConfigLocal(false); }};
}

void ConfigManager::LoadCsvConfigs() {
    if (isLoadedConfigLocal) return;
    _configProps = std::make_unique<game::ConfigProps>();
    _configProps->LoadFromAssetPath(CONFIG_PATH + "ConfigProps", true);
    isLoadedConfigLocal = true;
}

bool ConfigManager::IsLoadedConfigLocal() { return isLoadedConfigLocal; }

void ConfigManager::SetIsLoadedConfigLocal(bool value) { isLoadedConfigLocal = value; }

}  // namespace game
