#pragma once
// A level's exchange form for the design store: an indented JSON object with "themeName", "timer", "bombNumber",
// "levelDifficulty", "goalsUniqueIDs", "props" and "specialProps" (placements with "PropUniqueID", "Position",
// "Rotation", "Scale" vectors; special ones also "ScaleSize"), plus "tunnels" when the level has any. The lag flag,
// game mode and card mechanics are not carried: a level read back has them at their defaults.
#include <optional>
#include <string>

#include "game/gameplay/level/level.h"

namespace game::leveldesign {

struct LevelJsonUtility {
    static std::string SaveLevelToJson(const Level& level);
    // Writes the form to `path`; false (logged) when the file cannot be written.
    static bool SaveLevelToJson(const Level& level, const std::string& path);
    // None with `error` naming the member when the text is not the form.
    static std::optional<Level> LoadLevelFromJson(const std::string& json, std::string* error = nullptr);
};

}  // namespace game::leveldesign
