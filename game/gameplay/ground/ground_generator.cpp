/*
 * Turns prop positions into a tiled landscape. InitPlayground must come first, as it sizes the
 * grids; PrecomputeInfluenceMap then marks land, and GenerateMap joins the islands and places
 * pooled tiles. The raw map and the bridged map are kept apart, and an empty bridged map means the
 * raw one is used. The theme is read while tiles are placed, so it has to be set before
 * GenerateMap, whereas the water layer is repainted whenever the theme changes.
 */
#include "game/gameplay/ground/ground_generator.h"

#include <cmath>
#include <deque>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/primitives.h"
#include "engine/scene/renderer.h"
#include "engine/text/format.h"
#include "game/gameplay/ground/ground_opening.h"
#include "game/gameplay/ground/tile_behavior.h"

namespace game {

using engine::Vector3;

namespace {
// The order decides which of several equally short bridges is chosen, so changing it changes the
// generated levels.
constexpr GroundGenerator::Cell kSteps[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

std::string CellText(GroundGenerator::Cell c) {
    return "(" + std::to_string(c.first) + ", " + std::to_string(c.second) + ")";
}
}  // namespace

void GroundGenerator::Init(const TilePatternRules* rules) {
    // The rules are kept as a plain pointer and must outlive their use here. With null rules no
    // pools are registered and tile placement later stops early.
    tileRules = rules;
    IsInitialized = true;
    if (!rules) return;
    for (engine::GameObject* prefab : rules->GetAllPrefab())
        if (prefab) engine::ObjectPoolManager::RegisterPool(prefab, 2, true, transform());
}

void GroundGenerator::InitPlayground(float minX, float maxX, float minY, float maxY) {
    adjustedMinX = minX - boundOffset;
    adjustedMaxX = maxX + boundOffset;
    adjustedMinY = minY - boundOffset;
    adjustedMaxY = maxY + boundOffset;
    // A negative offset can push the limits past each other. Both then collapse to the middle of
    // the level, which leaves that axis with no cells.
    if (adjustedMinX > adjustedMaxX) adjustedMinX = adjustedMaxX = (minX + maxX) / 2;
    if (adjustedMinY > adjustedMaxY) adjustedMinY = adjustedMaxY = (minY + maxY) / 2;
    // Rounded up so that the cells cover the whole extent: a level 60 wide grows to 100 with the
    // offset of 20, and 100 / 16 = 6.25 gives 7 columns.
    gridWidth = static_cast<int>(std::ceil((adjustedMaxX - adjustedMinX) / cellSize));
    gridHeight = static_cast<int>(std::ceil((adjustedMaxY - adjustedMinY) / cellSize));
    baseGridPoints.assign(gridWidth, std::vector<Vector3>(gridHeight));
    centerGridPoints.assign(gridWidth, std::vector<Vector3>(gridHeight));
    propInfluenceMap.assign(gridWidth, std::vector<bool>(gridHeight, false));
    // A bridged map from an earlier level may have other dimensions, so it must not survive into
    // the new grid.
    finalOccupied.clear();
    for (int i = 0; i < gridWidth; ++i)
        for (int j = 0; j < gridHeight; ++j) {
            baseGridPoints[i][j] = {adjustedMinX + cellSize * i, 0, adjustedMinY + cellSize * j};
            centerGridPoints[i][j] = baseGridPoints[i][j] + Vector3{cellSize / 2, 0, cellSize / 2};
        }
    engine::Log::Info(engine::Format("Playground Initialized: Offset={0}, CellSize={1}, ", boundOffset, cellSize) +
                      engine::Format("Grid={0}x{1}", gridWidth, gridHeight));
}

bool GroundGenerator::IsCellNearAnyProp(Vector3 cell, const std::vector<Vector3>& props, float radius) {
    // The limit is inclusive and the distance is three-dimensional, so a prop's height counts.
    // With radius 16, a prop at (10, 0, 10) reaches the cell at the origin (about 14.1), while one
    // at (12, 0, 12) does not (about 17).
    for (const Vector3& p : props)
        if ((p - cell).magnitude() <= radius) return true;
    return false;
}

void GroundGenerator::PrecomputeInfluenceMap(const std::vector<Vector3>& propPositions) {
    if (baseGridPoints.empty()) {
        engine::Log::Warning("Grid not initialized. Call InitPlayground first.");
        return;
    }
    // Bridges belong to the old props. GenerateMap leaves this map untouched when there are fewer
    // than two islands, so stale bridges would otherwise be used.
    finalOccupied.clear();
    for (int i = 0; i < gridWidth; ++i)
        for (int j = 0; j < gridHeight; ++j)
            propInfluenceMap[i][j] = IsCellNearAnyProp(baseGridPoints[i][j], propPositions, propInfluenceRadius);
    engine::Log::Info("Precomputed Influence Map Complete.");
}

// Flood-fills each unvisited land cell in turn. Cells that touch only diagonally end up in
// different islands, and the first cell found becomes the island's representative.
std::vector<GroundGenerator::Island> GroundGenerator::IdentifyIslandsFromInfluenceMap() const {
    std::vector<Island> islands;
    Grid<bool> visited(gridWidth, std::vector<bool>(gridHeight, false));
    for (int i = 0; i < gridWidth; ++i)
        for (int j = 0; j < gridHeight; ++j) {
            if (!propInfluenceMap[i][j] || visited[i][j]) continue;
            Island island;
            std::deque<Cell> queue{{i, j}};
            visited[i][j] = true;
            while (!queue.empty()) {
                Cell c = queue.front();
                queue.pop_front();
                island.cells.push_back(c);
                for (Cell s : kSteps) {
                    int x = c.first + s.first, y = c.second + s.second;
                    if (!IsWithinGrid(x, y) || visited[x][y] || !propInfluenceMap[x][y]) continue;
                    // Marked when queued rather than when taken out, so a cell reachable from two
                    // neighbours enters the queue once.
                    visited[x][y] = true;
                    queue.push_back({x, y});
                }
            }
            islands.push_back(std::move(island));
        }
    engine::Log::Info(engine::Format("Found {0} islands in propInfluenceMap.", static_cast<int>(islands.size())));
    return islands;
}

// Breadth-first search that crosses land and sea alike, so the bridge is short in steps but
// ignores land already there. From (0, 0) to (1, 1) the first step tried is +z, giving (0, 0), (0,
// 1), (1, 1). Both ends are included, and an end outside the grid gives an empty path.
std::vector<GroundGenerator::Cell> GroundGenerator::FindBridgePath(Cell start, Cell end) const {
    if (!IsWithinGrid(start.first, start.second) || !IsWithinGrid(end.first, end.second)) return {};
    Grid<Cell> previous(gridWidth, std::vector<Cell>(gridHeight, {-1, -1}));
    Grid<bool> seen(gridWidth, std::vector<bool>(gridHeight, false));
    std::deque<Cell> queue{start};
    seen[start.first][start.second] = true;
    while (!queue.empty()) {
        Cell c = queue.front();
        queue.pop_front();
        if (c == end) {
            std::vector<Cell> path;
            // The links lead backwards from the end, so the path is collected in reverse and
            // turned round on return.
            for (Cell at = end; at != start; at = previous[at.first][at.second]) path.push_back(at);
            path.push_back(start);
            return {path.rbegin(), path.rend()};
        }
        for (Cell s : kSteps) {
            int x = c.first + s.first, y = c.second + s.second;
            if (!IsWithinGrid(x, y) || seen[x][y]) continue;
            seen[x][y] = true;
            previous[x][y] = c;
            queue.push_back({x, y});
        }
    }
    engine::Log::Warning("No bridging path found from " + CellText(start) + " to " + CellText(end) + "!");
    return {};
}

void GroundGenerator::ConnectAllIslands(const std::vector<Island>& islands) {
    if (islands.size() < 2) return;
    Grid<bool> bridge(gridWidth, std::vector<bool>(gridHeight, false));
    // Joining each island to the next makes a chain, which is enough to connect them all: three
    // islands need two bridges.
    for (size_t k = 0; k + 1 < islands.size(); ++k)
        for (Cell c : FindBridgePath(islands[k].Representative(), islands[k + 1].Representative()))
            bridge[c.first][c.second] = true;
    finalOccupied.assign(gridWidth, std::vector<bool>(gridHeight, false));
    for (int i = 0; i < gridWidth; ++i)
        for (int j = 0; j < gridHeight; ++j) finalOccupied[i][j] = propInfluenceMap[i][j] || bridge[i][j];
}

void GroundGenerator::GenerateMap() {
    ConnectAllIslands(IdentifyIslandsFromInfluenceMap());
    InstantiateTilesDualGridWithMargin();
}

bool GroundGenerator::GetOccupantSafe(bool grid, int vx, int vy) const {
    // Tile indices start in the sea margin: with a margin of 3, index 3 is grid column 0, and
    // indices 0 to 2 fall outside and read as sea.
    int x = vx - seaMargin, y = vy - seaMargin;
    if (!IsWithinGrid(x, y)) return false;
    const Grid<bool>& map = grid ? finalOccupied : propInfluenceMap;
    return !map.empty() && map[x][y];
}

void GroundGenerator::InstantiateTilesDualGridWithMargin() {
    // Runs before the early returns, so the old tiles are cleared even when nothing new can be
    // placed.
    ResetGridMap();
    bool useFinal = !finalOccupied.empty();
    if (!useFinal && propInfluenceMap.empty()) {
        engine::Log::Warning("No occupancy data found to generate tiles!");
        return;
    }
    if (!tileRules) return;
    const int m = seaMargin;
    const float c = cellSize;
    auto kind = [](bool land) { return land ? TileType::Grass : TileType::Sea; };
    for (int vx = 0; vx < gridWidth + 2 * m; ++vx)
        for (int vy = 0; vy < gridHeight + 2 * m; ++vy) {
            // Each tile sits between four occupancy cells and takes its shape from them. At vx = 2
            // with margin 3, the left corners are column -1 (sea) and the right ones column 0,
            // which makes a shore tile if that column is land.
            TileType tl = kind(GetOccupantSafe(useFinal, vx, vy + 1));
            TileType tr = kind(GetOccupantSafe(useFinal, vx + 1, vy + 1));
            TileType bl = kind(GetOccupantSafe(useFinal, vx, vy));
            TileType br = kind(GetOccupantSafe(useFinal, vx + 1, vy));
            engine::TemplatePool* pool = engine::ObjectPoolManager::GetPool(tileRules->GetTileName(tl, tr, bl, br));
            // A corner pattern without a registered pool leaves its place empty instead of
            // stopping the map.
            if (!pool) continue;
            engine::GameObject* tile = pool->Take();
            if (!tile) continue;
            currentPoolingTiles.push_back(pool);
            // The half cell puts the tile's centre between the base grid points its corners were
            // read from. With cell size 16 and margin 3, vx = 3 lands 8 past adjustedMinX.
            Vector3 pos{adjustedMinX - c * m + c * vx + c / 2, 0, adjustedMinY - c * m + c * vy + c / 2};
            tile->transform()->SetPosition(pos);
            tile->transform()->SetRotation(engine::Quaternion::identity());
            if (TileBehavior* behavior = tile->GetComponent<TileBehavior>()) {
                behavior->InitTile(themeData);
                // Only tiles reporting themselves as base ground become candidates for
                // GetRandomAvailableCellPos.
                if (behavior->IsBaseGroundTile()) GroundTileCells.push_back(pos);
            }
        }
}

void GroundGenerator::ResetGridMap() {
    for (engine::TemplatePool* pool : currentPoolingTiles) pool->ReturnAll();
    currentPoolingTiles.clear();
    GroundTileCells.clear();
}

Vector3 GroundGenerator::GetRandomAvailableCellPos() const {
    if (GroundTileCells.empty()) return {};
    // Relies on Range leaving out its upper bound, since an index equal to the size would be past
    // the end.
    return GroundTileCells[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(GroundTileCells.size())))];
}

engine::GameObject* GroundGenerator::InstantiateWaterLayer() {
    engine::GameObject* water = engine::GameObject::Create("Water Layer", transform());
    // Size and position are taken from the bounds at this moment; a later InitPlayground does not
    // resize the layer. A grid extent of 100 gives 100 + 2 * 3 * 16 = 196.
    float w = adjustedMaxX - adjustedMinX + 2 * seaMargin * cellSize;
    float h = adjustedMaxY - adjustedMinY + 2 * seaMargin * cellSize;
    water->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Box({w, 0.1f, h}));
    water->AddComponent<engine::MeshRenderer>();
    water->transform()->SetPosition({(adjustedMinX + adjustedMaxX) / 2, -0.5f, (adjustedMinY + adjustedMaxY) / 2});
    waterLayer_ = water;
    PaintWaterLayer();
    return water;
}

void GroundGenerator::InitGroundTheme(const MapThemeContainer& theme) {
    // Stored before painting, because PaintWaterLayer reads the material from themeData.
    themeData = theme;
    PaintWaterLayer();
}

void GroundGenerator::PaintWaterLayer() {
    engine::GameObject* water = waterLayer_.get();
    auto* r = water ? water->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!r) return;
    // The layer lies across the hole's shaft: the opening cuts it as it cuts the ground, or the shaft shows a flat
    // disc of it where it should go dark.
    engine::MaterialPtr sea = themeData.SeaThemeMaterial.Get();
    // Must precede the next line, which moves the pointer away.
    GroundOpening::MakeCuttable(*sea);
    r->SetSharedMaterial(std::move(sea));
}

}  // namespace game
