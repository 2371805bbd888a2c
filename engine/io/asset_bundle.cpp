/*
 * Parses a bundle's JSON text into an ordered list of named entries and answers lookups from that
 * list. Loading from a file reads the text and hands it to the text parser, so both routes apply
 * the same checks. Lookups by asset name, the header's `LoadAsset` included, go through `Find`,
 * which is where an unloaded bundle stops answering. Model templates are built on first request
 * and remembered by asset name.
 */
#include "engine/io/asset_bundle.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    auto text = Files::ReadText(path);
    std::shared_ptr<AssetBundle> bundle;
    if (text) {
        size_t slash = path.find_last_of('/');
        // A path "data/levels.json" gives the bundle name "levels.json"; a path without a slash is
        // used whole.
        bundle = LoadFromText(*text, slash == std::string::npos ? path : path.substr(slash + 1));
    }
    if (!bundle) Log::Error("AssetBundle: cannot read " + path);
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromText(std::string_view text, const std::string& name) {
    auto root = Json::Parse(text);
    if (!root || !root->is_object()) return nullptr;
    auto format = root->find("format");
    auto assets = root->find("assets");
    if (format == root->end() || *format != "sandlow-bundle" || assets == root->end() || !assets->is_array())
        return nullptr;
    auto bundle = std::make_shared<AssetBundle>();
    bundle->name_ = name;
    for (const OrderedJson& a : *assets) {
        // One entry without a string name rejects the whole bundle, while a missing `type` or
        // `data` only leaves that field at its default.
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) return nullptr;
        Entry e;
        e.name = a["name"].get<std::string>();
        if (a.contains("type") && a["type"].is_string()) e.type = a["type"].get<std::string>();
        if (a.contains("data")) e.data = a["data"];
        bundle->entries_.push_back(std::move(e));
    }
    return bundle;
}

AssetBundle::~AssetBundle() = default;

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (!loaded_) return names;
    for (const Entry& e : entries_) names.push_back(e.name);
    return names;
}

bool AssetBundle::Contains(const std::string& assetName) const { return Find(assetName) != nullptr; }

// The entries stay in memory; the flag alone makes `Find` answer null from here on.
void AssetBundle::Unload() {
    loaded_ = false;
    models_.clear();
}

const OrderedJson* AssetBundle::Find(const std::string& assetName) const {
    if (!loaded_) return nullptr;
    // With duplicate names the first entry wins. The pointer refers into `entries_`, so it must
    // not outlive the bundle.
    for (const Entry& e : entries_)
        if (e.name == assetName) return &e.data;
    return nullptr;
}

GameObject* AssetBundle::LoadModel(const std::string& assetName) const {
    const OrderedJson* data = Find(assetName);
    if (!data || !data->is_object()) return nullptr;
    auto it = models_.find(assetName);
    // A remembered reference that tests false is not handed out; a new template is built below and
    // takes its place in the map.
    if (it != models_.end() && it->second) return it->second.get();
    GameObject* go = GameObject::Create(assetName);
    go->SetActive(false);
    go->AddComponent<BundleModel>()->data = *data;
    DontDestroyOnLoad(go);
    models_[assetName] = go;
    return go;
}

}  // namespace engine
