#pragma once
// The sprite table of the pass's reward views: the pictures of the chests, the pass ticket and every reward kind,
// by the name the views ask for (a reward's name, a chest's name). Read once from "MissionPassSpriteManager" in the
// pass's configuration folder; an entry names its atlas picture, or is one when it names none.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace MissionPass {

class MissionPassSpriteManager {
  public:
    struct Sprite {
        std::string name;
        std::string picture;
    };
    std::vector<Sprite> _sprites;

    // Entries without a "name" are skipped with a log line.
    static MissionPassSpriteManager FromJson(const nlohmann::json& json);
    // The table of the running pass, loaded on first use; none (logged once) when the asset is missing.
    static const MissionPassSpriteManager* Get();
    // Forgets the loaded table (tests, a reload).
    static void Reset();

    // The picture of the first entry named exactly `spriteName`.
    std::optional<std::string> GetSpriteByName(const std::string& spriteName) const;
    // The picture of the first entry.
    std::optional<std::string> GetSpriteChest() const;
};

}  // namespace MissionPass
