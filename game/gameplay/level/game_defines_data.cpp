/*
 * Answers theme, prop and model queries from the loaded definitions. A prop id leads to a prop,
 * its model key and then a registered prefab, with an id table and a prefab cache filled along the
 * way.
 */
#include "game/gameplay/level/game_defines_data.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace game {

const engine::RecordFields<GameDefinesData>& GameDefinesData::Fields() {
    static const engine::RecordFields<GameDefinesData> f{
        engine::Field("themeDatabase", &GameDefinesData::themeDatabase),
        engine::Field("_levelDefaults", &GameDefinesData::_levelDefaults),
        engine::Field("props", &GameDefinesData::props)};
    return f;
}

MapThemeDatabase* GameDefinesData::GetTheme(int idx) {
    if (themeDatabase.empty()) return nullptr;
    // With three sets, index 7 or -1 becomes 0.
    if (idx < 0 || idx >= static_cast<int>(themeDatabase.size())) idx = 0;
    return &themeDatabase[static_cast<size_t>(idx)];
}

const Prop* GameDefinesData::GetProp(const std::string& uniqueID) {
    if (!dictionaryBuilt_) {
        dictionaryBuilt_ = true;
        for (size_t i = 0; i < props.size(); ++i) {
            const std::string& id = props[i].uniqueID;
            if (id.empty()) continue;
            if (propDictionary.count(id)) {
                engine::Log::Warning("Duplicate uniqueID '" + id + "' found in props. Skipping duplicate.");
                continue;
            }
            // Stores a position in `props`, so the table is valid only while that list keeps its
            // order; `SetProps` clears it for a rebuild.
            propDictionary[id] = i;
        }
    }
    auto it = propDictionary.find(uniqueID);
    if (it != propDictionary.end()) return &props[it->second];
    engine::Log::Error("Prop with uniqueID '" + uniqueID + "' not found. Returning default prop.");
    return props.empty() ? nullptr : &props.front();
}

const engine::Prefab* GameDefinesData::LoadModel(const std::string& key) {
    auto it = loadedAssets.find(key);
    if (it != loadedAssets.end()) return it->second;
    const engine::Prefab* prefab = engine::Prefabs::Get(key);
    // Misses are not cached, so a model registered later is still found.
    if (prefab) loadedAssets[key] = prefab;
    return prefab;
}

engine::Task<const engine::Prefab*> GameDefinesData::GetPropPrefab(const std::string& uniqueID) {
    const Prop* prop = GetProp(uniqueID);
    // `GetProp` falls back to the first prop, so null means the list is empty. An unknown id
    // therefore yields the first prop's model, and the throws here fail the task.
    if (!prop) throw std::runtime_error("no prop definitions");
    const engine::Prefab* prefab = LoadModel(prop->ModelKey());
    if (!prefab) throw std::runtime_error("prop model '" + prop->ModelKey() + "' is not registered");
    co_return prefab;
}

}  // namespace game
