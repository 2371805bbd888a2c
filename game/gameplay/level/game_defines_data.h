#pragma once
// `GameDefinesData`: the game's definitions asset ("GameAssets/GameDefinesData"): the map-theme sets, every prop
// definition (looked up by id) and the prop models, loaded on demand by their model key.
//
// Contract:
// - `GetProp` builds its id table on first use: props with an empty id are skipped, a repeated id is skipped with
//   "Duplicate uniqueID '<id>' found in props. Skipping duplicate." (the first wins). An unknown id logs
//   "Prop with uniqueID '<id>' not found. Returning default prop." and answers the first prop (null when none).
// - Prop models are templates registered by path with `engine::Prefabs` (the gameplay's prop-model library registers
//   them); `GetPropPrefab` answers the cached template, and a model that is not registered fails the task.
// - `GetTheme(idx)` answers the idx-th theme set, the first one for an index outside the list (null when none).
#include <map>
#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/task.h"
#include "engine/io/json_record.h"
#include "game/core/singletons/singleton_script_object.h"
#include "game/gameplay/ground/map_theme_database.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"

namespace game {

class GameDefinesData : public Yondo::SingletonScriptObject<GameDefinesData> {
  public:
    std::vector<MapThemeDatabase> themeDatabase;
    LevelDatabase _levelDefaults;
    std::vector<Prop> props;

    // Nothing to set up.
    void Init() {}
    // The theme set at `idx`, or the first one.
    MapThemeDatabase* GetTheme(int idx);
    // The definition of `uniqueID`, or the first prop (logged).
    const Prop* GetProp(const std::string& uniqueID);
    // The model template of a prop id; fails when the model is not registered.
    engine::Task<const engine::Prefab*> GetPropPrefab(const std::string& uniqueID);
    // The model template of a model key (the cache `loadedAssets`), or null when it is not registered.
    const engine::Prefab* LoadModel(const std::string& key);

    const std::vector<Prop>& Props() const { return props; }
    void SetProps(std::vector<Prop> list) {
        props = std::move(list);
        propDictionary.clear();
        dictionaryBuilt_ = false;
    }

    static const engine::RecordFields<GameDefinesData>& Fields();

  private:
    std::map<std::string, size_t> propDictionary;
    std::map<std::string, const engine::Prefab*> loadedAssets;
    bool dictionaryBuilt_ = false;
};

}  // namespace game
