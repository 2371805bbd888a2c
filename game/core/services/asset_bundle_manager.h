#pragma once
// `AssetBundleManager`: downloads level-design bundles and cups into the app's data folder, remembers in the key/value
// store which versions it holds ("YDSavedBundle", "YDSavedCupBundles"), reloads them at every start and hands out their
// assets. A main bundle lives at <data>/<Name>, a cup at <data>/cups/<lower-case name>.
//
// Contract:
// - Bundle and cup names come from remote data: only plain names are accepted (`DataFolder::SafeJoin`); any other is
//   refused with "[asset] refused bundle name " + the quoted name and counts as a failed download. Cup names are
//   percent-encoded in their download address.
// - A download goes to "<file>.download" first and replaces the old file only once it is complete and loads as a
//   bundle; a failed download leaves the old file (and so the bundle of the next start) untouched.
// - The saved lists change only after a successful download.
// - The cup download base is the setting "DOWNLOAD_CUP_MAIN_URL" of the asset "Settings/AssetBundleManager" (empty
//   ships: cups are then never found).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_name.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/json_record.h"
#include "engine/text/format.h"
#include "engine/ui/sprite.h"
#include "game/core/config/data_table.h"

namespace game {

// One bundle as remote data describes it: name (also its file name), download address (empty: built-in data), version.
struct BundleData {
    std::string Name;
    std::string Url;
    int Version = 0;
    static const engine::RecordFields<BundleData>& Fields();
};

// A saved list of bundles.
struct BundleSaveData {
    std::vector<BundleData> BundleDatas;
    // The first record with that name, or null.
    BundleData* GetBundle(const std::string& name);
    // Updates the record of the same name, or appends one.
    void AddBundle(const BundleData& data);
    static const engine::RecordFields<BundleSaveData>& Fields();
};

// The remote value "LevelDesign".
struct LevelDesignBundle {
    BundleData AndroidBundle;
    BundleData ISOBundle;
    const BundleData& GetBundle() const { return AndroidBundle; }
    static const engine::RecordFields<LevelDesignBundle>& Fields();
};

// The default-table asset of "LevelDesign".
class LevelDesignSO : public Yondo::RecordDataCustom<LevelDesignBundle> {
  public:
    static const engine::RecordFields<LevelDesignSO>& Fields();
};

class AssetBundleManager : public engine::Component {
  public:
    using BundlePtr = std::shared_ptr<engine::AssetBundle>;
    using OnBundle = std::function<void(BundlePtr)>;
    using OnFail = std::function<void()>;

    static inline const std::string SAVE_BUNDLE_NAME = "YDSavedBundle";
    static inline const std::string SAVE_CUP_BUNDLES_NAME = "YDSavedCupBundles";

    AssetBundleManager();

    // The last manager to wake.
    static AssetBundleManager* Ins();

    // Download base of the cups (a setting).
    std::string DOWNLOAD_CUP_MAIN_URL;

    // Brings one main bundle up to the given description.
    void UpdateData(const BundleData& bundleData);
    // The loaded main bundle of that name, or null.
    BundlePtr GetAssetBundle(const std::string& bundleName) const;
    // True once remote data said to use the built-in data for that bundle (for the rest of the run).
    bool IsUsingLocalBundle(const std::string& bundleName) const { return _isUsingLocalBundle.count(bundleName) > 0; }
    // The idx-th asset of a main bundle as T, or null (also while the bundle is marked local).
    template <typename T>
    std::shared_ptr<T> GetDataAsset(const std::string& nameBundle, int idx) const;
    // The idx-th asset of a loaded main bundle as text, or null.
    std::shared_ptr<engine::TextAsset> GetTextAsset(const std::string& nameBundle, int idx) const;

    // Downloads one cup (fire and forget).
    void DownloadCup(const std::string& cupName, OnBundle onDownloadSuccess, OnFail onFail);
    // True when the cup list has a record of that name.
    bool IsCupDownloaded(const std::string& cupName) const;
    // The cup's model template (inactive), or null.
    engine::GameObject* GetCup(const std::string& cupName);
    // A new active copy of the cup's model, or null.
    engine::GameObject* InstatiateCup(const std::string& cupName);
    // The cup's thumbnail sprite ("thumb here"), or null.
    engine::SpritePtr GetCupThumbnail(const std::string& cupName);

    // Downloads every entry of a list, one after another.
    void DownloadAllBundlesFromList(const BundleSaveData& list, OnBundle onEachDownloadSuccess, OnFail onEachFail);

    void LoadSaved();
    void SaveData();
    void Init();

    void Awake() override;

    // Saved lists and loaded bundles (read by tools and tests).
    const BundleSaveData& savedBundles() const { return _curDataSaved; }
    const BundleSaveData& savedCups() const { return _curCupDataSaved; }

  private:
    // Downloads `data.Url` to <data>/<folder>/<fileName> ("" folder: the data folder itself).
    engine::Routine C_Download(BundleData data, std::string folder, std::string fileName, OnBundle onSuccess,
                               OnFail onFail, bool mainBundle);
    engine::Routine C_DownloadAll(BundleSaveData list, OnBundle onEach, OnFail onEachFail);
    BundlePtr LoadCupFile(const std::string& cupName) const;

    BundleSaveData _curDataSaved;
    BundleSaveData _curCupDataSaved;
    std::map<std::string, BundlePtr> DataBundles;
    std::map<std::string, BundlePtr> cupBundles;
    std::map<std::string, bool> _isUsingLocalBundle;
    bool _mainListRead = false;
    bool _cupListRead = false;
};

template <typename T>
std::shared_ptr<T> AssetBundleManager::GetDataAsset(const std::string& nameBundle, int idx) const {
    if (_isUsingLocalBundle.count(nameBundle)) return nullptr;
    BundlePtr bundle = GetAssetBundle(nameBundle);
    if (!bundle) {
        engine::Log::Warning("AssetBundle '" + nameBundle + "' not found.");
        return nullptr;
    }
    std::vector<std::string> names = bundle->GetAllAssetNames();
    if (names.empty()) {
        engine::Log::Warning("AssetBundle '" + nameBundle + "' contains no assets.");
        return nullptr;
    }
    if (idx < 0 || idx >= static_cast<int>(names.size())) {
        engine::Log::Warning(engine::Format("Index {0} is out of range for assets in bundle '{1}'.", idx, nameBundle));
        return nullptr;
    }
    auto asset = bundle->LoadAsset<T>(names[static_cast<size_t>(idx)]);
    if (!asset)
        engine::Log::Warning(engine::Format("Asset '{0}' could not be loaded as type {1}.",
                                            names[static_cast<size_t>(idx)], engine::ShortTypeName<T>()));
    return asset;
}

}  // namespace game
