#pragma once
// `EditorAssets`: loads the social package's settings assets from the built-in resources ("Plexa/CoreSetting",
// "Plexa/ProfanityFilter"...). What the development tool does with assets (creating, listing, deleting) has no
// meaning in the running game: those members answer nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/resources.h"

namespace engine {
class GameObject;
}

namespace Plexa {

class EditorAssets {
  public:
    // "path/fileName", or `fileName` alone without a path.
    static std::string ResourceName(const std::string& path, const std::string& fileName) {
        return path.empty() ? fileName : path + "/" + fileName;
    }
    // The built-in asset of that name and type; none when it is missing or of another type. A missing asset is
    // never made here (`autoCreate` is the development tool's).
    template <typename T>
    static std::shared_ptr<T> LoadSetting(const std::string& path, const std::string& fileName,
                                          bool autoCreate = false) {
        (void)autoCreate;
        return engine::Resources::Load<T>(ResourceName(path, fileName));
    }
    // Whether a settings asset (of any type) is there.
    static bool HasSetting(const std::string& path, const std::string& fileName) {
        return engine::Resources::ResolveFile(ResourceName(path, fileName), {".json"}).has_value();
    }
    // A new settings object, not saved anywhere.
    template <typename T>
    static std::shared_ptr<T> CreateSetting() {
        return std::make_shared<T>();
    }
    static std::vector<std::string> SubFolders(const std::string&) { return {}; }
    static std::vector<std::string> FindAssets(const std::string&) { return {}; }
    static void CreateFolders(const std::string&) {}
    static bool DeleteAsset(const std::string&) { return false; }
    static bool CreateVariantPrefab(const std::string&, const std::string&) { return false; }
    static std::shared_ptr<engine::GameObject> LoadPrefab(const std::string&) { return nullptr; }
};

}  // namespace Plexa
