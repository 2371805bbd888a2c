#include "game/gameplay/level/game_config.h"

#include <vector>

#include "engine/core/static_reset.h"
#include "game/core/services/asset_bundle_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/gameplay/level/game_defines_data.h"

namespace game {
namespace {

struct LevelDesignCache {
    std::shared_ptr<engine::AssetBundle> bundle;  // held, so its address cannot be reused by a newer bundle
    std::shared_ptr<LevelDatabase> database;
    std::vector<std::shared_ptr<LevelDatabase>> handedOut;  // every database answered so far
    int parses = 0;
};
LevelDesignCache& S() {
    static LevelDesignCache s;
    return s;
}
engine::StaticReset g_reset([] { S() = LevelDesignCache{}; });

}  // namespace

std::shared_ptr<LevelDatabase> GameConfig::GetLevelDatabase() {
    AssetBundleManager* manager = AssetBundleManager::Ins();
    if (!manager) return nullptr;
    AssetBundleManager::BundlePtr bundle = manager->GetAssetBundle("LevelDesign");
    LevelDesignCache& s = S();
    if (bundle && bundle == s.bundle && s.database)
        return manager->IsUsingLocalBundle("LevelDesign") ? nullptr : s.database;
    // Null while the bundle is marked local, missing or unloaded; the asset manager logs why.
    std::shared_ptr<LevelDatabase> probe = manager->GetDataAsset<LevelDatabase>("LevelDesign", 0);
    if (!probe) return nullptr;
    ++s.parses;
    s.bundle = bundle;
    s.database = probe;
    s.handedOut.push_back(probe);
    return probe;
}

int GameConfig::LevelDatabaseParseCount() { return S().parses; }

MapThemeDatabase* GameConfig::GetThemeMap() {
    GameDefinesData* defs = GameDefinesData::Ins();
    return defs ? defs->GetTheme(FirebaseRemoteConfigMgr::ThemeIdx) : nullptr;
}

}  // namespace game
