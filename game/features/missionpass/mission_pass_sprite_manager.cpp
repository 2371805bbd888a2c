/*
 * Loads a name-to-picture table from JSON once and answers lookups from it. Get fills a
 * function-local static state on first use, trying the running pass's folder and then the shipped
 * path, and FromJson builds the entries. Later calls reuse that state, including a failed load,
 * until Reset clears it.
 */
#include "game/features/missionpass/mission_pass_sprite_manager.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "game/features/missionpass/mission_pass_facades.h"

namespace MissionPass {

namespace {
struct SpriteTableState {
    std::unique_ptr<MissionPassSpriteManager> table;
    // Kept apart from `table` so that a failed load is remembered too: loaded with a null table
    // means there is nothing to find.
    bool loaded = false;
};
SpriteTableState& S() {
    static SpriteTableState state;
    return state;
}
}  // namespace

MissionPassSpriteManager MissionPassSpriteManager::FromJson(const nlohmann::json& json) {
    MissionPassSpriteManager m;
    auto list = json.find("_sprites");
    // A missing or non-array list gives an empty table, not an error.
    if (list == json.end() || !list->is_array()) return m;
    for (const auto& entry : *list) {
        auto name = entry.find("name");
        if (name == entry.end() || !name->is_string()) {
            engine::Log::Warning("MissionPassSpriteManager: an entry without a name is skipped");
            continue;
        }
        auto picture = entry.find("picture");
        const std::string pictureName =
            picture != entry.end() && picture->is_string() ? picture->get<std::string>() : name->get<std::string>();
        m._sprites.push_back({name->get<std::string>(), pictureName});
    }
    return m;
}

const MissionPassSpriteManager* MissionPassSpriteManager::Get() {
    SpriteTableState& s = S();
    if (s.loaded) return s.table.get();
    // Set before loading, so a missing asset is neither searched for nor logged again on each
    // call.
    s.loaded = true;
    // The running pass's configuration folder, else the shipped one.
    const std::string shipped = "Configs/GameEvent/MissionPass/MissionPassSpriteManager";
    const std::string path = MissionPassGameEventManager::GetConfigFilePath("MissionPassSpriteManager").value_or("");
    auto json = path.empty() ? std::nullopt : engine::Resources::LoadJson(path);
    if (!json) json = engine::Resources::LoadJson(shipped);
    if (!json) {
        engine::Log::Warning("MissionPassSpriteManager: no " + shipped + ", the reward views use their built-in icons");
        return nullptr;
    }
    // The state owns the table; callers get a plain pointer that stays valid until Reset.
    s.table = std::make_unique<MissionPassSpriteManager>(FromJson(nlohmann::json::parse(json->dump())));
    return s.table.get();
}

void MissionPassSpriteManager::Reset() { S() = SpriteTableState{}; }

std::optional<std::string> MissionPassSpriteManager::GetSpriteByName(const std::string& spriteName) const {
    // A linear scan in file order, so the earlier of two entries with the same name wins.
    for (const Sprite& s : _sprites)
        if (s.name == spriteName) return s.picture;
    return std::nullopt;
}

std::optional<std::string> MissionPassSpriteManager::GetSpriteChest() const {
    if (_sprites.empty()) return std::nullopt;
    return _sprites.front().picture;
}

}  // namespace MissionPass
