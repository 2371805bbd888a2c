#pragma once
// Built-in resources for the game: sprite atlases under "Atlas" cached by resource path, sprites by atlas and name,
// and thin wrappers over the resource loader.
//
// Contract:
// - An atlas path is "Atlas/" + the atlas name in lower case, so "UICommon" and "uicommon" share one cache entry.
//   Each entry holds the plain atlas and the SDF atlas of that path (either may be none) and the real time of its last
//   use. An entry whose atlas was released meanwhile is loaded again on its next use.
// - A missing atlas logs three errors ("ResourceManager.GetSprite" + "GetAtlas[{0}] is not found!", "GetAtlas[{0}]
//   try sprite:{1} is not found!" and "GetAtlas[{0}] sprite:{1} is not found!") and answers none.
// - `Init` starts the cache trim: every 33 s of real time the first entry unused for more than 300 s that holds a
//   sprite atlas is forgotten (one per tick). Start-up does not call it, so the cache keeps what it loaded.
// - Main thread only.
#include <map>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/resources.h"
#include "game/core/services/local_sprite_atlas.h"

namespace game {

class LocalResourceManager {
  public:
    static constexpr const char* ATLAS_PATH = "Atlas";
    static constexpr float remove_time = 300.0f;  // real seconds without use before an atlas may be dropped

    // One cached atlas path.
    struct ResourceData {
        std::shared_ptr<LocalSpriteAtlas> atlas;
        std::shared_ptr<LocalSDFSpriteAtlas> sdfAtlas;
        float time = 0;  // real seconds since start at the last use
    };

    // The sprite of a plain atlas, or none (logged).
    static engine::SpritePtr GetSprite(const std::string& atlasName, const std::string& spriteName);
    // The sprite name + "_SDF" of an SDF atlas (its fallback when absent), or none (logged) without the atlas.
    static engine::SpritePtr GetSDFSprite(const std::string& atlasName, const std::string& spriteName);
    // The cache entry of a resource path, loading it on first use.
    static ResourceData& GetAtlas(const std::string& path);
    // Starts the cache trim.
    static void Init();

    // The built-in resource at `path` as a T, or none.
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return engine::Resources::Load<T>(path);
    }
    // True (and `out` set) when the resource exists.
    template <typename T>
    static bool TryLoad(const std::string& path, std::shared_ptr<T>& out) {
        return engine::Resources::TryLoad<T>(path, out);
    }
    // True when a file exists at that resource path.
    static bool TryLoad(const std::string& path);
    // Frees the assets that nothing uses.
    static void UnloadUnused();
    // Unloads an atlas: the cache forgets it and the loader drops it, so the next use loads it again.
    static void Release(const std::shared_ptr<LocalSpriteAtlas>& asset);
    // The bundle of that file, loaded on the first request and cached afterwards (a failed load is tried again).
    static std::shared_ptr<engine::AssetBundle> GetAssetBundle(const std::string& bundlePath);
    // Kept for callers of the original; nothing to do.
    static void ClearPool() {}
    // Kept for callers of the original; nothing to do.
    template <typename T>
    static void UnloadBundleAsset(const std::shared_ptr<T>&) {}

    // Cache entries (tools and tests).
    static const std::map<std::string, ResourceData>& Cache();

  private:
    static std::string AtlasPath(const std::string& atlasName);
    static engine::Routine C_Trim();
};

}  // namespace game
