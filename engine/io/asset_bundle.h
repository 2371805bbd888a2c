#pragma once
// Asset bundles: files downloaded at run time that hold named assets (a level database, texts, models).
//
// Contract:
// - The container is one JSON file: {"format":"sandlow-bundle","assets":[{"name":..,"type":..,"data":..}, ...]}.
//   `type` is free text for tools ("LevelDatabase", "Text", "Model"); `data` is the asset: a record's JSON object,
//   or a text for a text asset. Asset names keep the file's order.
// - `LoadFromFile` answers null (and logs "AssetBundle: cannot read " + path) for a missing, malformed or
//   foreign file. Loading never throws.
// - `LoadAsset<T>` reads a record type (field table) from the asset's data, `TextAsset` from a text (or the data's
//   JSON text), and `GameObject` as a model template: an inactive object named after the asset, kept across scene
//   loads and made once per bundle, carrying the model's data in a `BundleModel` component. A name that is missing
//   or data of the wrong kind answers null.
// - `Unload` makes the bundle unusable (`isLoaded` false, every load answers null); assets already taken stay alive.
// - The bundle cache is always ready on this platform (`IsCacheReady`).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/io/json_record.h"
#include "engine/io/resources.h"

namespace engine {

class GameObject;

// The data of a model taken from a bundle (mesh name, colour, scale as the bundle gives them).
class BundleModel : public Cloneable<BundleModel> {
  public:
    OrderedJson data;
};

class AssetBundle {
  public:
    // True once the bundle cache can load bundles.
    static bool IsCacheReady() { return true; }
    // A bundle read from a file; null when the file is missing or not a bundle.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // A bundle read from its JSON text; null when it is not a bundle.
    static std::shared_ptr<AssetBundle> LoadFromText(std::string_view text, const std::string& name);

    ~AssetBundle();

    // The bundle's name (its file name).
    const std::string& name() const { return name_; }
    // Asset names in the bundle's order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& assetName) const;
    bool isLoaded() const { return loaded_; }
    // Drops the bundle; assets already taken stay alive.
    void Unload();

    // The named asset as T; null when missing, unloaded or of another kind.
    template <typename T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName) const {
        const OrderedJson* data = Find(assetName);
        if (!data) return nullptr;
        if constexpr (std::is_same_v<T, TextAsset>) {
            auto t = std::make_shared<TextAsset>();
            t->name = assetName;
            t->text = data->is_string() ? data->get<std::string>() : Json::Dump(*data);
            return t;
        } else if constexpr (JsonRecord<T>) {
            auto value = std::make_shared<T>();
            if (!FieldCodec<T>::Read(*data, *value)) return nullptr;
            return value;
        } else {
            return nullptr;
        }
    }
    // The named model as an inactive template object; null when missing or unloaded.
    GameObject* LoadModel(const std::string& assetName) const;

  private:
    struct Entry {
        std::string name;
        std::string type;
        OrderedJson data;
    };
    const OrderedJson* Find(const std::string& assetName) const;

    std::string name_;
    std::vector<Entry> entries_;
    bool loaded_ = true;
    mutable std::map<std::string, Ref<GameObject>> models_;
};

}  // namespace engine
