/*
 * Builds atlas objects from JSON files and finds their sprites by name. `RegisterAtlasLoaders`
 * hands the resource loader one function per atlas kind; each checks the file through `ReadAtlas`
 * and turns its nodes into sprites with `ReadSprite`. Later look-ups go through `Find`, which
 * fills the atlas's index on first use and returns the sprite at the stored position.
 */
#include "game/core/services/local_sprite_atlas.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace game {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The index stores positions, so `sprites` must not be reordered or shortened once it is filled. A
// filled index is not rebuilt: sprites added later are not found until `nameToIndex` is cleared.
void BuildIndex(const std::vector<engine::SpritePtr>& sprites, std::map<std::string, int>& index) {
    if (!index.empty()) return;
    // Null slots are skipped but still counted, so each number is a true position: with a null at
    // 0, the sprite at 1 is stored as 1.
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i]) index.emplace(Lower(sprites[i]->name), static_cast<int>(i));  // first of a name wins
}

// `found` reports a miss apart from the returned pointer, which lets the SDF atlas choose its
// fallback; the plain atlas ignores it.
engine::SpritePtr Find(const std::vector<engine::SpritePtr>& sprites, std::map<std::string, int>& index,
                       const std::string& name, bool& found) {
    BuildIndex(sprites, index);
    std::string key = Lower(name);
    auto it = index.find(key);
    found = it != index.end();
    if (found) return sprites[it->second];
    engine::Log::Error("Can't find : " + key);
    return nullptr;
}

// Only the name is required: a node without a string name gives null. A size that is absent or not
// a number becomes 0, a pivot 0.5.
engine::SpritePtr ReadSprite(const engine::OrderedJson& node) {
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) return nullptr;
    auto number = [&](const char* key, float fallback) {
        auto it = node.find(key);
        return it != node.end() && it->is_number() ? it->get<float>() : fallback;
    };
    return engine::Sprite::Create(node["name"].get<std::string>(), number("width", 0), number("height", 0),
                                  {number("pivotX", 0.5f), number("pivotY", 0.5f)});
}

// The JSON of an atlas file of the given type, or none (a file of the other type is not an error).
std::optional<engine::OrderedJson> ReadAtlas(const std::string& path, const char* type) {
    auto json = engine::Resources::ReadJsonFile(path);
    if (!json) return std::nullopt;
    // The shape is checked before the type. A file without a "sprites" array is therefore an error
    // for whichever kind was asked for, while a well-formed file of the other kind passes
    // silently, as happens whenever `GetAtlas` tries both.
    if (!json->is_object() || !json->contains("sprites") || !(*json)["sprites"].is_array()) {
        engine::Log::Error("Resources: cannot read " + path + " as " + type);
        return std::nullopt;
    }
    auto t = json->find("type");
    if (t == json->end() || !t->is_string() || t->get<std::string>() != type) return std::nullopt;
    return json;
}

}  // namespace

void LocalSpriteAtlas::Initialize() { BuildIndex(sprites, nameToIndex); }

engine::SpritePtr LocalSpriteAtlas::GetSprite(const std::string& spriteName) {
    bool found = false;
    return Find(sprites, nameToIndex, spriteName, found);
}

void LocalSDFSpriteAtlas::Initialize() { BuildIndex(sprites, nameToIndex); }

engine::SpritePtr LocalSDFSpriteAtlas::GetSprite(const std::string& spriteName) {
    bool found = false;
    engine::SpritePtr s = Find(sprites, nameToIndex, spriteName, found);
    // The fallback may itself be null when the file gives none, so callers still have to expect
    // null.
    return found ? s : fallbackSprite;
}

void RegisterAtlasLoaders() {
    // `GetAtlas` calls this on each use; the flag keeps the registration to the first call.
    static bool done = false;
    if (done) return;
    done = true;
    engine::Resources::RegisterLoader<LocalSpriteAtlas>(
        [](const std::string& path) -> std::shared_ptr<LocalSpriteAtlas> {
            auto json = ReadAtlas(path, "LocalSpriteAtlas");
            if (!json) return nullptr;
            auto atlas = std::make_shared<LocalSpriteAtlas>();
            if (auto t = json->find("tag"); t != json->end() && t->is_string()) atlas->tag = t->get<std::string>();
            // A node that gives no sprite is left out and the rest still load, so positions in
            // `sprites` can differ from those in the file.
            for (const auto& node : (*json)["sprites"])
                if (auto s = ReadSprite(node)) atlas->sprites.push_back(std::move(s));
            return atlas;
        });
    engine::Resources::RegisterLoader<LocalSDFSpriteAtlas>(
        [](const std::string& path) -> std::shared_ptr<LocalSDFSpriteAtlas> {
            auto json = ReadAtlas(path, "LocalSDFSpriteAtlas");
            if (!json) return nullptr;
            auto atlas = std::make_shared<LocalSDFSpriteAtlas>();
            // Kept apart from `sprites`, so the fallback cannot be looked up by its own name
            // unless the file lists it there too.
            if (auto f = json->find("fallbackSprite"); f != json->end()) atlas->fallbackSprite = ReadSprite(*f);
            for (const auto& node : (*json)["sprites"])
                if (auto s = ReadSprite(node)) atlas->sprites.push_back(std::move(s));
            return atlas;
        });
}

}  // namespace game
