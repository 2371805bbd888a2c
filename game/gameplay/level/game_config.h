#pragma once
// `GameConfig`: where the gameplay gets its level database and map themes: the downloaded level-design bundle when
// one is loaded, and the theme set chosen by the remote theme index.
//
// Contract:
// - The downloaded database is parsed once per loaded bundle (a new download is a new bundle) and the same object is
//   answered on every call until the bundle changes.
// - Level state points into the database it was chosen from (`Level*`), so a database once handed out stays alive
//   for the run, also after a newer bundle replaced it or the bundle was unloaded.
#include <memory>

#include "game/gameplay/ground/map_theme_database.h"
#include "game/gameplay/level/level_database.h"

namespace game {

class GameConfig {
  public:
    // The first asset of the "LevelDesign" bundle as a level database, or null (no bundle, or marked local).
    static std::shared_ptr<LevelDatabase> GetLevelDatabase();
    // The theme set of the remote theme index (the first set for an index outside the list), or null.
    static MapThemeDatabase* GetThemeMap();
    // How many times a downloaded database was parsed in this run (tools, tests).
    static int LevelDatabaseParseCount();
};

}  // namespace game
