#pragma once
// The ground tile models by the land/sea pattern of their four corners (a dual-grid tiling): one pattern per
// combination, 16 in all. A model's object name also names its pool.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/gameplay/ground/tile_type.h"

namespace game {

// One corner pattern and its tile model.
struct TilePattern {
    TileType topLeft = TileType::Grass;
    TileType topRight = TileType::Grass;
    TileType bottomLeft = TileType::Grass;
    TileType bottomRight = TileType::Grass;
    engine::Ref<engine::GameObject> prefab;
};

class TilePatternRules {
  public:
    std::vector<TilePattern> patterns;

    // The model of the first pattern with these corners, or null.
    engine::GameObject* GetPrefab(TileType tl, TileType tr, TileType bl, TileType br) const;
    // The object name of that model, or "" when no pattern matches.
    std::string GetTileName(TileType tl, TileType tr, TileType bl, TileType br) const;
    // The models of all patterns, in order.
    std::vector<engine::GameObject*> GetAllPrefab() const;

    // Built-in rules: 16 flat tile models of side `cellSize` ("Tile_" + G or S per corner tl, tr, bl, br), kept
    // inactive under `holder`. Full land tiles are base ground tiles; shore tiles carry three material slots.
    static TilePatternRules CreateDefault(engine::Transform* holder, float cellSize = 16.0f);
};

}  // namespace game
