#pragma once
// Sprite atlases stored as data files under assets/Atlas: a plain atlas and an atlas of signed-distance-field sprites
// (prop icons drawn sharp at any scale). Names are looked up without regard to case.
//
// File form ("Atlas/<lower-case name>.json"):
//   {"type": "LocalSpriteAtlas", "tag": "...", "sprites": [{"name": "QOz_Icon_Coin", "width": 128, "height": 128}]}
//   {"type": "LocalSDFSpriteAtlas", "fallbackSprite": {...}, "sprites": [...]}
// An entry may also give "pivotX" and "pivotY" (0.5 by default). A file of one kind loads as none for the other.
//
// Contract: the name index is built on the first look-up (lower-case name -> position). Decided: when two entries
// differ only in case, the first one wins. A name that is not found logs "Can't find : " + the lower-case name and
// answers none (plain atlas) or the fallback sprite (SDF atlas).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"

namespace game {

class LocalSpriteAtlas {
  public:
    std::string tag;
    std::vector<engine::SpritePtr> sprites;
    std::map<std::string, int> nameToIndex;

    // Fills the name index when it is empty.
    void Initialize();
    // The sprite of that name in any case, or none.
    engine::SpritePtr GetSprite(const std::string& spriteName);
};

class LocalSDFSpriteAtlas {
  public:
    engine::SpritePtr fallbackSprite;
    std::vector<engine::SpritePtr> sprites;
    std::map<std::string, int> nameToIndex;

    // Fills the name index when it is empty.
    void Initialize();
    // The sprite of that name in any case, or the fallback sprite.
    engine::SpritePtr GetSprite(const std::string& spriteName);
};

// Registers the atlas kinds with the resource loader (done once, on first use of the resource manager).
void RegisterAtlasLoaders();

}  // namespace game
