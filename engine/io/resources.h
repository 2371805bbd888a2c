#pragma once
// Built-in resources: files shipped in the program's assets/ folder, loaded by path and type.
//
// Contract:
// - The assets folder is, in order: `SetRoot`, the environment variable SANDLOW_ASSETS, the first "assets" folder
//   found beside the executable or up to five folders above it, then the build's SANDLOW_ASSETS_DIR. So the
//   installed program and the tests see the same files.
// - Paths are relative, "/"-separated and usually without extension ("Configs/ConfigProps"); the file is the path
//   as given, else the path plus one of the type's extensions, else the first file (by name) of that folder whose
//   name without extension is the last part. A part that is "..", "." or empty is refused.
// - `Load<T>` answers null when the path is missing or holds no T. Found assets are cached per (type, path) and
//   shared; a missing asset is looked up again on every call (never cached as missing). `Reload` drops the cached
//   one and loads again; `Unload` drops one path; `UnloadUnusedAssets` drops every asset nobody else holds.
// - Kinds built in: `TextAsset` (text and bytes), `OrderedJson`, `CsvRows` and data assets: any record type with a
//   field table (json_record.h), read from a JSON file (missing members keep their defaults). A data asset whose JSON
//   is malformed or has a member of the wrong kind logs "Resources: cannot read " + path + " as " + the type name
//   and answers null.
// - Other modules add their kinds with `RegisterLoader<T>` (templates, sprites, sounds...). A registered loader
//   wins over the built-in rule for its type; registrations survive the test reset, the cache does not.
// - Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/io/json_record.h"

namespace engine {

// A text or binary file of the assets.
struct TextAsset {
    std::string name;  // file name without folder and extension
    std::string text;  // the file's bytes; UTF-8 for text files
    // The same content as bytes.
    std::string_view bytes() const { return text; }
};

// A comma-separated table split into cells: no quoting, no trimming, empty cells kept, "\r" line ends dropped.
struct CsvRows {
    std::vector<std::vector<std::string>> rows;
};

class Resources {
  public:
    // Loads `path` for one type; null when absent.
    using Loader = std::function<std::shared_ptr<void>(const std::string& path)>;

    // Uses this assets folder (tests, a setting); empty returns to the search.
    static void SetRoot(const std::string& root);
    // The assets folder in use ("" when none was found).
    static const std::string& Root();

    // The file of a resource path: the path itself, else the path plus the first extension that exists.
    static std::optional<std::string> ResolveFile(std::string_view path, const std::vector<std::string>& extensions);
    // Logical paths (folder + "/" + file name without extension) of the files directly in `folder`, sorted.
    static std::vector<std::string> ListFolder(std::string_view folder);

    // The asset of type T at `path`, or null.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), std::string(path), LoaderFor<T>()));
    }
    // True (and `out` set) when `path` holds a T.
    template <typename T>
    static bool TryLoad(std::string_view path, std::shared_ptr<T>& out) {
        out = Load<T>(path);
        return out != nullptr;
    }
    // True when `path` holds a T.
    template <typename T>
    static bool Exists(std::string_view path) {
        return Load<T>(path) != nullptr;
    }
    // Drops the cached T at `path` and loads it again.
    template <typename T>
    static std::shared_ptr<T> Reload(std::string_view path) {
        DropCached(typeid(T), std::string(path));
        return Load<T>(path);
    }
    // Every T in `folder` (not its sub-folders), in name order.
    template <typename T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& p : ListFolder(folder))
            if (auto a = Load<T>(p)) out.push_back(std::move(a));
        return out;
    }
    // Lets a module load its own kind of asset.
    template <typename T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
        Loaders()[typeid(T)] = [loader = std::move(loader)](const std::string& p) -> std::shared_ptr<void> {
            return loader(p);
        };
    }

    // Drops every cached asset at `path`.
    static void Unload(std::string_view path);
    // Drops the cached assets that nobody else holds; returns how many.
    static size_t UnloadUnusedAssets();

    // Shortcuts for the common kinds.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<OrderedJson> LoadJson(std::string_view path);
    // The JSON of a resource file, read afresh (not cached).
    static std::optional<OrderedJson> ReadJsonFile(const std::string& path);

  private:
    template <typename T>
    static Loader LoaderFor() {
        if constexpr (JsonRecord<T>) {
            return [](const std::string& p) -> std::shared_ptr<void> {
                auto node = ReadJsonFile(p);
                if (!node) return nullptr;
                auto value = std::make_shared<T>();
                if (!FieldCodec<T>::Read(*node, *value)) {
                    Log::Error("Resources: cannot read " + p + " as " + ShortTypeName<T>());
                    return nullptr;
                }
                return value;
            };
        } else {
            return nullptr;
        }
    }

    static std::shared_ptr<void> LoadErased(const std::type_info& type, const std::string& path,
                                            const Loader& fallback);
    static void DropCached(std::type_index type, const std::string& path);
    static std::map<std::type_index, Loader>& Loaders();
};

}  // namespace engine
