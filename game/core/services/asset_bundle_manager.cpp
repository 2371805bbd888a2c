/*
 * Downloads asset bundles into the data folder, keeps the opened ones in memory and remembers them
 * in two lists saved as JSON in the preferences. Main bundles are reopened at start by `Init` and
 * refreshed by `UpdateData`; cup bundles are opened on first use by `GetCup`. Both kinds share
 * `C_Download`, which fetches to a side file, opens it, renames it into place and then calls back.
 * The callers' callbacks, not the download itself, update the maps and the saved lists, so a
 * failed download leaves no new record.
 */
#include "game/core/services/asset_bundle_manager.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/net/http.h"

namespace game {
namespace {

engine::Ref<AssetBundleManager> s_ins;
// Drops the static reference on an engine reset; the next `Awake` sets it again.
engine::StaticReset s_reset{[] { s_ins = nullptr; }};

// Settings of the manager, from "Settings/AssetBundleManager".
struct AssetBundleSettings {
    std::string DOWNLOAD_CUP_MAIN_URL;
    static const engine::RecordFields<AssetBundleSettings>& Fields() {
        static const engine::RecordFields<AssetBundleSettings> f{
            engine::Field("DOWNLOAD_CUP_MAIN_URL", &AssetBundleSettings::DOWNLOAD_CUP_MAIN_URL)};
        return f;
    }
};

// The thumbnail record inside a cup bundle.
struct ThumbnailData {
    std::string sprite;
    float width = 0;
    float height = 0;
    static const engine::RecordFields<ThumbnailData>& Fields() {
        static const engine::RecordFields<ThumbnailData> f{engine::Field("sprite", &ThumbnailData::sprite),
                                                           engine::Field("width", &ThumbnailData::width),
                                                           engine::Field("height", &ThumbnailData::height)};
        return f;
    }
};

std::string Lower(std::string s) {
    // The cast is needed because `std::tolower` is undefined for negative values, which a plain
    // `char` can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// RFC 3986 percent-encoding: everything but unreserved characters.
std::string PercentEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Reading bytes as unsigned keeps both table indexes within 0 to 15. A space, 0x20, gives
    // indexes 2 and 0 and so "%20".
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The absolute file of a data-folder-relative path; none when a part is not a plain name.
std::optional<std::string> SafeFile(const std::string& folder, const std::string& name) {
    // Only `name` is tested; `folder` is joined as given, and the calls here use just an empty
    // folder or "cups".
    if (!engine::DataFolder::IsSafeName(name)) {
        engine::Log::Error("[asset] refused bundle name \"" + name + "\"");
        return std::nullopt;
    }
    return engine::DataFolder::Join(folder.empty() ? name : folder + "/" + name);
}

}  // namespace

const engine::RecordFields<BundleData>& BundleData::Fields() {
    static const engine::RecordFields<BundleData> f{engine::Field("Name", &BundleData::Name),
                                                    engine::Field("Url", &BundleData::Url),
                                                    engine::Field("Version", &BundleData::Version)};
    return f;
}

// The pointer refers into the `BundleDatas` vector, so it must not be kept across an `AddBundle`,
// which may reallocate it.
BundleData* BundleSaveData::GetBundle(const std::string& name) {
    for (BundleData& b : BundleDatas)
        if (b.Name == name) return &b;
    return nullptr;
}

// Updates the record in place when the name is known, so adding does not create a second record
// for one name.
void BundleSaveData::AddBundle(const BundleData& data) {
    if (BundleData* existing = GetBundle(data.Name)) {
        existing->Version = data.Version;
        existing->Url = data.Url;
        return;
    }
    BundleDatas.push_back(data);
}

const engine::RecordFields<BundleSaveData>& BundleSaveData::Fields() {
    static const engine::RecordFields<BundleSaveData> f{engine::Field("BundleDatas", &BundleSaveData::BundleDatas)};
    return f;
}

const engine::RecordFields<LevelDesignBundle>& LevelDesignBundle::Fields() {
    static const engine::RecordFields<LevelDesignBundle> f{
        engine::Field("AndroidBundle", &LevelDesignBundle::AndroidBundle),
        engine::Field("ISOBundle", &LevelDesignBundle::ISOBundle)};
    return f;
}

const engine::RecordFields<LevelDesignSO>& LevelDesignSO::Fields() {
    static const engine::RecordFields<LevelDesignSO> f(Yondo::RecordDataCustom<LevelDesignBundle>::Fields(), {});
    return f;
}

// Without the settings asset, `DOWNLOAD_CUP_MAIN_URL` keeps its declared value.
AssetBundleManager::AssetBundleManager() {
    if (auto s = engine::Resources::Load<AssetBundleSettings>("Settings/AssetBundleManager"))
        DOWNLOAD_CUP_MAIN_URL = s->DOWNLOAD_CUP_MAIN_URL;
}

AssetBundleManager* AssetBundleManager::Ins() { return s_ins.get(); }

void AssetBundleManager::Awake() {
    s_ins = this;
    engine::DontDestroyOnLoad(gameObject());
    Init();
}

// An absent list and an unreadable one both count as not read, but only the unreadable one is
// logged as an error. `Init` uses the two flags to decide which list starts empty.
void AssetBundleManager::LoadSaved() {
    auto read = [](const std::string& key, BundleSaveData& into) {
        std::string text = engine::Prefs::GetString(key);
        if (text.empty()) return false;
        if (!engine::Json::FromJsonOverwrite(text, into)) {
            engine::Log::Error("[asset] saved list " + key + " is unreadable");
            return false;
        }
        return true;
    };
    _mainListRead = read(SAVE_BUNDLE_NAME, _curDataSaved);
    _cupListRead = read(SAVE_CUP_BUNDLES_NAME, _curCupDataSaved);
}

void AssetBundleManager::Init() {
    LoadSaved();
    if (_mainListRead) {
        if (_curDataSaved.BundleDatas.empty()) engine::Log::Info("[asset] nothing to reload");
        for (const BundleData& b : _curDataSaved.BundleDatas) {
            auto file = SafeFile("", b.Name);
            // One refused name or absent file must not stop the other bundles from being reloaded.
            if (!file || !engine::Files::IsFile(*file)) continue;
            if (BundlePtr bundle = engine::AssetBundle::LoadFromFile(*file)) {
                DataBundles[b.Name] = bundle;
                engine::Log::Info("[asset] reload file:" + b.Name);
            }
        }
    } else {
        engine::Log::Info("[asset] init save");
        // Clears whatever a failed parse may have left in the list.
        _curDataSaved = BundleSaveData{};
    }
    // Cup files are not opened here; `GetCup` does that when a cup is first asked for.
    if (!_cupListRead) _curCupDataSaved = BundleSaveData{};
}

void AssetBundleManager::SaveData() { engine::Prefs::SetString(SAVE_BUNDLE_NAME, engine::Json::ToJson(_curDataSaved)); }

AssetBundleManager::BundlePtr AssetBundleManager::GetAssetBundle(const std::string& bundleName) const {
    auto it = DataBundles.find(bundleName);
    // Finding an entry is not enough: `UpdateData` unloads a bundle without removing it from the
    // map, so the loaded state is tested too.
    if (it == DataBundles.end() || !it->second || !it->second->isLoaded()) return nullptr;
    return it->second;
}

std::shared_ptr<engine::TextAsset> AssetBundleManager::GetTextAsset(const std::string& nameBundle, int idx) const {
    BundlePtr bundle = GetAssetBundle(nameBundle);
    if (!bundle) return nullptr;
    std::vector<std::string> names = bundle->GetAllAssetNames();
    // `idx` is a position in the bundle's name list: with three assets, 0 to 2 are valid and
    // anything else gives null.
    if (idx < 0 || idx >= static_cast<int>(names.size())) return nullptr;
    return bundle->LoadAsset<engine::TextAsset>(names[static_cast<size_t>(idx)]);
}

void AssetBundleManager::UpdateData(const BundleData& bundleData) {
    // This comes before the early returns below, so a bundle with an empty `Url` is marked local
    // whichever of them is taken.
    if (bundleData.Url.empty()) _isUsingLocalBundle[bundleData.Name] = true;
    // The version is compared for equality, not order: with 5 saved, an incoming 4 starts a
    // download just as 6 does.
    if (BundleData* saved = _curDataSaved.GetBundle(bundleData.Name);
        saved && saved->Url == bundleData.Url && saved->Version == bundleData.Version) {
        engine::Log::Info("[asset] same url and version so ignore to download");
        return;
    }
    if (bundleData.Url.empty()) {
        engine::Log::Info("[asset] url empty nothing to download");
        return;
    }
    auto it = DataBundles.find(bundleData.Name);
    if (it == DataBundles.end())
        engine::Log::Info("[asset] cached NULL");
    else if (it->second && it->second->isLoaded())
        it->second->Unload();
    engine::Log::Info("[asset] start download new data");
    // The record is saved only on success. After a failure the old record stays, so the next call
    // with the same data tries the download again.
    StartRoutine(C_Download(
        bundleData, "", bundleData.Name,
        [this, bundleData](BundlePtr bundle) {
            engine::Log::Info("[asset] download new data success");
            DataBundles[bundleData.Name] = bundle;
            _curDataSaved.AddBundle(bundleData);
            SaveData();
        },
        [] { engine::Log::Info("[asset] download new data failed"); }, true));
}

// The data and names are taken by value because the routine goes on after its starter has
// returned, when references to the caller's arguments could be dangling.
engine::Routine AssetBundleManager::C_Download(BundleData data, std::string folder, std::string fileName,
                                               OnBundle onSuccess, OnFail onFail, bool mainBundle) {
    if (mainBundle) engine::Log::Info("url:" + data.Url + " version:" + std::to_string(data.Version));
    if (!engine::AssetBundle::IsCacheReady())
        co_await engine::Wait::Until([] { return engine::AssetBundle::IsCacheReady(); });
    // A refused name ends the routine before any network request is made.
    auto target = SafeFile(folder, fileName);
    if (!target) {
        if (onFail) onFail();
        co_return;
    }
    engine::Log::Info((mainBundle ? "pathsaved:" : "Path Saved:") + *target);
    // The download goes to a side file, so a broken transfer leaves the existing target untouched.
    const std::string temp = *target + ".download";
    engine::HttpResponse response = co_await engine::Http::Download(data.Url, temp);
    if (!response.ok()) {
        engine::Files::Delete(temp);
        engine::Log::Info("Webreg error=" + response.error);
        if (onFail) onFail();
        co_return;
    }
    // The side file is opened before the rename, so only a file that loads as a bundle can replace
    // the target.
    BundlePtr bundle = engine::AssetBundle::LoadFromFile(temp);
    engine::FileError error;
    // A null bundle skips the rename by short circuit, so a non-null `bundle` inside this block
    // means that the rename failed. The message below relies on that.
    if (!bundle || !engine::Files::Rename(temp, *target, &error)) {
        engine::Files::Delete(temp);
        engine::Log::Error(bundle ? "[asset] cannot replace " + *target + " (" + error.message + ")"
                                  : "Bundle is null");
        if (onFail) onFail();
        co_return;
    }
    // Called after the rename, so a record written by the callback refers to a file already in its
    // place.
    if (onSuccess) onSuccess(bundle);
}

void AssetBundleManager::DownloadAllBundlesFromList(const BundleSaveData& list, OnBundle onEachDownloadSuccess,
                                                    OnFail onEachFail) {
    StartRoutine(C_DownloadAll(list, std::move(onEachDownloadSuccess), std::move(onEachFail)));
}

engine::Routine AssetBundleManager::C_DownloadAll(BundleSaveData list, OnBundle onEach, OnFail onEachFail) {
    // Bundles are fetched one after another, and a failed one only reports through `onEachFail`
    // before the loop goes on. Nothing is added to `DataBundles` or the saved list here; that is
    // left to the caller's callback. The list is a copy, so it stays valid across the waits.
    for (const BundleData& b : list.BundleDatas) co_await C_Download(b, "", b.Name, onEach, onEachFail, true);
}

// The name is used in three forms. For "Gold Cup" the record keeps "Gold Cup", the file is named
// "gold cup" and the address ends in "gold%20cup".
void AssetBundleManager::DownloadCup(const std::string& cupName, OnBundle onDownloadSuccess, OnFail onFail) {
    const std::string lower = Lower(cupName);
    BundleData data{cupName, DOWNLOAD_CUP_MAIN_URL + "/" + PercentEncode(lower), 0};
    // Comes before the routine starts, since the side file is written inside this folder.
    engine::DataFolder::CreateDirectory("cups");
    StartRoutine(C_Download(
        data, "cups", lower,
        [this, data, onDownloadSuccess](BundlePtr bundle) {
            _curCupDataSaved.AddBundle(data);
            engine::Prefs::SetString(SAVE_CUP_BUNDLES_NAME, engine::Json::ToJson(_curCupDataSaved));
            cupBundles[data.Name] = bundle;
            if (onDownloadSuccess) onDownloadSuccess(bundle);
        },
        std::move(onFail), false));
}

bool AssetBundleManager::IsCupDownloaded(const std::string& cupName) const {
    // `GetBundle` is not const, but it only searches, so the cast changes nothing. The answer
    // comes from the saved list; the file itself is not looked at.
    return const_cast<BundleSaveData&>(_curCupDataSaved).GetBundle(cupName) != nullptr;
}

// Looks only in memory and opens no file; null means that the cup is not loaded at present.
AssetBundleManager::BundlePtr AssetBundleManager::LoadCupFile(const std::string& cupName) const {
    auto it = cupBundles.find(cupName);
    if (it != cupBundles.end() && it->second && it->second->isLoaded()) return it->second;
    return nullptr;
}

// Tries memory first, then the saved record, then the file on disk. The record look-up is
// case-sensitive while the file name is lower-cased, so `cupName` must be spelled as it was for
// `DownloadCup`. A bundle opened from disk is kept in `cupBundles` for later calls.
engine::GameObject* AssetBundleManager::GetCup(const std::string& cupName) {
    BundlePtr bundle = LoadCupFile(cupName);
    if (!bundle) {
        BundleData* record = _curCupDataSaved.GetBundle(cupName);
        if (!record) return nullptr;
        auto file = SafeFile("cups", Lower(record->Name));
        if (!file || !engine::Files::IsFile(*file)) return nullptr;
        bundle = engine::AssetBundle::LoadFromFile(*file);
        if (!bundle) return nullptr;
        cupBundles[cupName] = bundle;
        engine::Log::Info("[asset] reload file:" + cupName);
    }
    return bundle->LoadModel(cupName);
}

engine::GameObject* AssetBundleManager::InstatiateCup(const std::string& cupName) {
    engine::GameObject* model = GetCup(cupName);
    if (!model) return nullptr;
    engine::GameObject* copy = engine::Instantiate(model);
    if (copy) copy->SetActive(true);
    return copy;
}

engine::SpritePtr AssetBundleManager::GetCupThumbnail(const std::string& cupName) {
    // Called for its side effect as well: it opens the bundle from disk if needed, so that
    // `LoadCupFile` can find it in memory. A cup without a model therefore has no thumbnail
    // either.
    if (!GetCup(cupName)) return nullptr;
    BundlePtr bundle = LoadCupFile(cupName);
    auto thumb = bundle ? bundle->LoadAsset<ThumbnailData>("thumb here") : nullptr;
    if (!thumb) return nullptr;
    // An empty sprite name in the record falls back to the cup's own name.
    return engine::Sprite::Create(thumb->sprite.empty() ? cupName : thumb->sprite, thumb->width, thumb->height);
}

}  // namespace game
