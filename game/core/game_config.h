#pragma once
// `GameConfig`: where the gameplay gets its level database and map themes: the downloaded level-design bundle when
// one is loaded, and the theme set chosen by the remote theme index.
#include <memory>

#include "game/gameplay/level_database.h"
#include "game/gameplay/map_theme_database.h"

namespace game {

class GameConfig {
public:
    // The first asset of the "LevelDesign" bundle as a level database, or null (no bundle, or marked local).
    static std::shared_ptr<LevelDatabase> GetLevelDatabase();
    // The theme set of the remote theme index (the first set for an index outside the list), or null.
    static MapThemeDatabase* GetThemeMap();
};

}  // namespace game
