#pragma once
// The scenery of a level: a coarse grid over the level's extent, land on the cells near props, one-cell bridges
// joining separate land islands, and a tile on every dual-grid cell chosen from the land/sea pattern of its four
// corners, with a margin of sea around it all. Tiles come from the template's pools and go back when cleared.
//
// Contract: islands are found and bridged in scan order (x outer, z inner; neighbours (0,+1), (0,-1), (+1,0),
// (-1,0)); consecutive islands are joined along a breadth-first shortest path between their first cells. With one
// island (or none) no bridge is made and the influence map is the land.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/template/object_pool_manager.h"
#include "game/gameplay/ground/map_theme_database.h"
#include "game/gameplay/ground/tile_pattern_rules.h"

namespace game {

class GroundGenerator : public engine::Component {
  public:
    using Cell = std::pair<int, int>;
    template <typename T>
    using Grid = std::vector<std::vector<T>>;  // [x][z]

    // A connected group of land cells.
    struct Island {
        std::vector<Cell> cells;
        Cell Representative() const { return cells.empty() ? Cell{0, 0} : cells.front(); }
    };

    float cellSize = 16;
    float boundOffset = 20;
    float propInfluenceRadius = 16;
    int seaMargin = 3;
    const TilePatternRules* tileRules = nullptr;
    Grid<engine::Vector3> baseGridPoints;
    Grid<engine::Vector3> centerGridPoints;
    Grid<bool> propInfluenceMap;
    Grid<bool> finalOccupied;  // empty when no bridging was needed
    int gridWidth = 0, gridHeight = 0;
    float adjustedMinX = 0, adjustedMinY = 0, adjustedMaxX = 0, adjustedMaxY = 0;
    std::vector<engine::TemplatePool*> currentPoolingTiles;
    MapThemeContainer themeData;
    bool IsInitialized = false;
    std::vector<engine::Vector3> GroundTileCells;

    // Once: stores the rules and registers one pool per tile model (start size 2, growing, under this object).
    void Init(const TilePatternRules* rules);
    // Lays the grid over the bounds widened by `boundOffset`.
    void InitPlayground(float minX, float maxX, float minY, float maxY);
    // Also gives a water layer made before it (the water mode makes one ahead of the level) the theme's sea.
    void InitGroundTheme(const MapThemeContainer& theme);
    // Marks the cells whose corner lies within `propInfluenceRadius` of a prop.
    void PrecomputeInfluenceMap(const std::vector<engine::Vector3>& propPositions);
    // Islands, bridges and tiles.
    void GenerateMap();
    std::vector<Island> IdentifyIslandsFromInfluenceMap() const;
    void ConnectAllIslands(const std::vector<Island>& islands);
    std::vector<Cell> FindBridgePath(Cell start, Cell end) const;
    void InstantiateTilesDualGridWithMargin();
    // Occupancy of cell (vx - margin, vy - margin) of the final (`grid` true) or raw map; false outside.
    bool GetOccupantSafe(bool grid, int vx, int vy) const;
    bool IsWithinGrid(int x, int y) const { return x >= 0 && y >= 0 && x < gridWidth && y < gridHeight; }
    static bool IsCellNearAnyProp(engine::Vector3 cell, const std::vector<engine::Vector3>& props, float radius);
    // Every tile back to its pool.
    void ResetGridMap();
    // A random land tile position (the origin when the level has none).
    engine::Vector3 GetRandomAvailableCellPos() const;
    // A sea plane under the grid for the water mode.
    engine::GameObject* InstantiateWaterLayer();

    float CellSize() const { return cellSize; }
    const Grid<engine::Vector3>& BaseGridPoints() const { return baseGridPoints; }
    const Grid<engine::Vector3>& CenterGridPoints() const { return centerGridPoints; }
    const Grid<bool>& RawPropsOccupied() const { return propInfluenceMap; }
    const Grid<bool>& FinalPropsOccupied() const { return finalOccupied; }
    int GridWidth() const { return gridWidth; }
    int GridHeight() const { return gridHeight; }

  private:
    // Gives the water layer, when there is one, the theme's sea material, cut by the hole's opening.
    void PaintWaterLayer();
    engine::Ref<engine::GameObject> waterLayer_;
};

}  // namespace game
