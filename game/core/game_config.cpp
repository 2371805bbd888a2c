/*
 * Fetches the level database and the map themes through their managers, and passes on null when
 * the manager is absent.
 */
#include "game/core/game_config.h"

#include "game/core/asset_bundle_manager.h"
#include "game/core/game_defines_data.h"
#include "game/data/firebase_remote_config_mgr.h"

namespace game {

std::shared_ptr<LevelDatabase> GameConfig::GetLevelDatabase() {
    AssetBundleManager* manager = AssetBundleManager::Ins();
    if (!manager) return nullptr;
    return manager->GetDataAsset<LevelDatabase>("LevelDesign", 0);
}

// The theme index is read on each call, so a changed index counts from the next call.
MapThemeDatabase* GameConfig::GetThemeMap() {
    GameDefinesData* defs = GameDefinesData::Ins();
    return defs ? defs->GetTheme(FirebaseRemoteConfigMgr::ThemeIdx) : nullptr;
}

}  // namespace game
