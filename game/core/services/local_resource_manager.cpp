/*
 * Turns an atlas name and a sprite name into a sprite through a shared cache, and caches asset
 * bundles by file path. Both sprite getters build a lower-case path, fetch its entry through
 * `GetAtlas`, which loads on demand and stamps the time of use, then ask the atlas object for the
 * sprite. The trim routine reads that stamp to choose an entry to drop. The caches and the routine
 * handle sit in function-local statics, which the static reset clears together.
 */
#include "game/core/services/local_resource_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/text/format.h"

namespace game {

namespace {

// Built on the first call, so the map exists whatever order the statics of other files are
// initialised in.
std::map<std::string, LocalResourceManager::ResourceData>& AtlasList() {
    static std::map<std::string, LocalResourceManager::ResourceData> list;
    return list;
}

engine::Routine& TrimRoutine() {
    static engine::Routine routine;
    return routine;
}

std::map<std::string, std::shared_ptr<engine::AssetBundle>>& BundleDict() {
    static std::map<std::string, std::shared_ptr<engine::AssetBundle>> bundles;
    return bundles;
}

engine::StaticReset resetCache{[] {
    AtlasList().clear();
    BundleDict().clear();
    // The handle is replaced too, because `Init` starts nothing while the old one reports that it
    // is running.
    TrimRoutine() = engine::Routine();
}};

void LogMissingAtlas(const std::string& path, const std::string& spriteName) {
    const std::string prefix = "ResourceManager.GetSprite";
    engine::Log::Error(prefix + engine::Format("GetAtlas[{0}] is not found!", path));
    engine::Log::Error(prefix + engine::Format("GetAtlas[{0}] try sprite:{1} is not found!", path, spriteName));
    engine::Log::Error(prefix + engine::Format("GetAtlas[{0}] sprite:{1} is not found!", path, spriteName));
}

}  // namespace

std::string LocalResourceManager::AtlasPath(const std::string& atlasName) {
    std::string lower = atlasName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::string(ATLAS_PATH) + "/" + lower;
}

// The reference points into the map: inserting other paths leaves it valid, but erasing this entry
// in the trim does not, so do not hold it across a routine wait.
LocalResourceManager::ResourceData& LocalResourceManager::GetAtlas(const std::string& path) {
    // Must come before the loads below, which rely on the two atlas loaders being registered.
    RegisterAtlasLoaders();
    auto& list = AtlasList();
    const float now = engine::Time::realtimeSinceStartup;
    if (auto it = list.find(path); it != list.end()) {
        // An entry stays in the map even with a null atlas, so the plain atlas is asked for again
        // here; `sdfAtlas` keeps the result of the first load.
        if (!it->second.atlas) it->second.atlas = engine::Resources::Load<LocalSpriteAtlas>(path);
        it->second.time = now;
        return it->second;
    }
    // Both kinds are tried on the same path. A file has one type, so at most one of the two
    // loaders accepts it, and the entry is stored even when neither does.
    ResourceData data;
    data.atlas = engine::Resources::Load<LocalSpriteAtlas>(path);
    data.sdfAtlas = engine::Resources::Load<LocalSDFSpriteAtlas>(path);
    data.time = now;
    return list.emplace(path, std::move(data)).first->second;
}

engine::SpritePtr LocalResourceManager::GetSprite(const std::string& atlasName, const std::string& spriteName) {
    const std::string path = AtlasPath(atlasName);
    ResourceData& entry = GetAtlas(path);
    if (entry.atlas) return entry.atlas->GetSprite(spriteName);
    LogMissingAtlas(path, spriteName);
    return nullptr;
}

engine::SpritePtr LocalResourceManager::GetSDFSprite(const std::string& atlasName, const std::string& spriteName) {
    const std::string path = AtlasPath(atlasName);
    ResourceData& entry = GetAtlas(path);
    if (entry.sdfAtlas) return entry.sdfAtlas->GetSprite(spriteName + "_SDF");
    LogMissingAtlas(path, spriteName);
    return nullptr;
}

void LocalResourceManager::Init() {
    if (TrimRoutine().IsRunning()) return;
    TrimRoutine() = engine::StartRoutine(C_Trim());
}

engine::Routine LocalResourceManager::C_Trim() {
    for (;;) {
        co_await engine::Wait::RealSeconds(33);
        const float now = engine::Time::realtimeSinceStartup;
        auto& list = AtlasList();
        // The limit is checked once per tick: an atlas last used just as the loop starts is kept
        // at about 297 s (9 ticks) and dropped at about 330 s.
        for (auto it = list.begin(); it != list.end(); ++it)
            if (now - it->second.time > remove_time && it->second.atlas) {
                // Erasing invalidates `it`, so the loop has to stop here. Sprites and atlases that
                // callers still hold through shared pointers stay alive.
                list.erase(it);
                break;
            }
    }
}

bool LocalResourceManager::TryLoad(const std::string& path) {
    return engine::Resources::ResolveFile(path, {".json", ".txt", ".csv", ".png", ".wav", ".bytes"}).has_value();
}

void LocalResourceManager::UnloadUnused() { engine::Resources::UnloadUnusedAssets(); }

void LocalResourceManager::Release(const std::shared_ptr<LocalSpriteAtlas>& asset) {
    if (!asset) return;
    for (auto& [path, entry] : AtlasList())
        if (entry.atlas == asset) {
            // The entry itself stays, and its null atlas is what makes `GetAtlas` load the path
            // again.
            entry.atlas.reset();
            engine::Resources::Unload(path);
        }
}

std::shared_ptr<engine::AssetBundle> LocalResourceManager::GetAssetBundle(const std::string& bundlePath) {
    auto& bundles = BundleDict();
    if (auto it = bundles.find(bundlePath); it != bundles.end()) return it->second;
    auto bundle = engine::AssetBundle::LoadFromFile(bundlePath);
    if (bundle) bundles.emplace(bundlePath, bundle);
    return bundle;
}

const std::map<std::string, LocalResourceManager::ResourceData>& LocalResourceManager::Cache() { return AtlasList(); }

}  // namespace game
