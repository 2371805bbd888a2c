/*
 * Drives the ground generator from playground bounds to pooled tiles, on a fixture that gives it
 * the default corner patterns and a one-material theme. The calls build on each other:
 * InitPlayground lays the grid, PrecomputeInfluenceMap marks cells near props as land, and
 * GenerateMap bridges separate islands and takes tiles from the object pools. Results are read
 * back through the generator's grids and the pools' counters. The material test at the end leaves
 * the generator aside and works on tile behaviours directly.
 */
#include "game/gameplay/ground/ground_generator.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/scene/material.h"
#include "engine/scene/renderer.h"
#include "game/gameplay/ground/tile_behavior.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::Vector3;

TileMaterialDefinition Ground(const char* name, const char* color, float proportion) {
    TileMaterialDefinition d;
    d.material.name = name;
    d.material.color = color;
    d.proportion = proportion;
    return d;
}

class GroundGeneratorTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        engine::GameObject* models = engine::GameObject::Create("Tile Models");
        rules = TilePatternRules::CreateDefault(models->transform());
        generator = engine::GameObject::Create("Ground Generator")->AddComponent<GroundGenerator>();
        // The generator gets the address of the fixture's own rules, so TilesOut counts the same
        // prefabs that the generator places.
        generator->Init(&rules);
        MapThemeContainer theme;
        theme.GroundThemeMaterials = {Ground("Grass", "#00FF00", 1)};
        generator->InitGroundTheme(theme);
    }
    // Sums the taken counts of the pools. Each prefab needs a pool registered under its own name,
    // because the lookup result is used directly.
    int TilesOut() const {
        int n = 0;
        for (engine::GameObject* prefab : rules.GetAllPrefab())
            n += engine::ObjectPoolManager::GetPool(prefab->name)->takenCount();
        return n;
    }
    TilePatternRules rules;
    GroundGenerator* generator = nullptr;
};

TEST_F(GroundGeneratorTest, RulesCoverEveryCornerPattern) {
    // Four corners, each grass or sea, give 2 x 2 x 2 x 2 = 16 patterns.
    ASSERT_EQ(rules.patterns.size(), 16u);
    // The letters follow the argument order: grass, sea, sea, grass reads GSSG.
    EXPECT_EQ(rules.GetTileName(TileType::Grass, TileType::Sea, TileType::Sea, TileType::Grass), "Tile_GSSG");
    // None is not a corner kind of any pattern, so the lookup yields a null prefab and an empty
    // name instead of a nearest match.
    EXPECT_EQ(rules.GetPrefab(TileType::None, TileType::Sea, TileType::Sea, TileType::Sea), nullptr);
    EXPECT_EQ(rules.GetTileName(TileType::None, TileType::Sea, TileType::Sea, TileType::Sea), "");
    EXPECT_EQ(engine::ObjectPoolManager::GetPool("Tile_GGGG")->idleCount(), 2);
}

TEST_F(GroundGeneratorTest, AWaterLayerMadeBeforeTheThemeTakesItsSeaAndIsCutByTheOpening) {
    // The water mode makes its layer ahead of the level, before the level's theme is known.
    generator->InitPlayground(-10, 10, -10, 10);
    engine::GameObject* water = generator->InstantiateWaterLayer();
    ASSERT_NE(water, nullptr);
    MapThemeContainer theme;
    theme.GroundThemeMaterials = {Ground("Grass", "#00FF00", 1)};
    theme.SeaThemeMaterial.name = "Deep";
    theme.SeaThemeMaterial.color = "#2E86C1";
    generator->InitGroundTheme(theme);
    // Read only after the second InitGroundTheme, since that call is what gives the existing layer
    // its sea material.
    const engine::MaterialPtr& m = water->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "Deep");
    EXPECT_NEAR(m->color().b, 0xC1 / 255.0f, 1e-3f);
    // Cut where the hole opens (the role the ground tiles take), or it shows as a flat disc down the shaft.
    EXPECT_EQ(m->GetFloat("_CutRole"), 2);
}

TEST_F(GroundGeneratorTest, SmallLevelGridAndTiling) {
    // The offset of 20 widens -10..10 to -30..30. That is 60 units, and 60 / 16 = 3.75 rounds up
    // to 4 cells per axis.
    generator->InitPlayground(-10, 10, -10, 10);
    EXPECT_EQ(generator->GridWidth(), 4);
    EXPECT_EQ(generator->GridHeight(), 4);
    EXPECT_FLOAT_EQ(generator->adjustedMinX, -30);
    // Base points are cell corners: x = -30 + 1 * 16 = -14 and z = -30 + 2 * 16 = 2. Centre points
    // add half a cell, so the first one is at -22.
    EXPECT_FLOAT_EQ(generator->BaseGridPoints()[1][2].x, -14);
    EXPECT_FLOAT_EQ(generator->BaseGridPoints()[1][2].z, 2);
    EXPECT_FLOAT_EQ(generator->CenterGridPoints()[0][0].x, -22);
    EXPECT_TRUE(log->Contains("Playground Initialized: Offset=20, CellSize=16, Grid=4x4"));

    // The second prop is what turns cell (1, 1) into land: its corner (-14, -14) is about 19.8
    // from the origin, but only 11.3 from (-6, -6).
    generator->PrecomputeInfluenceMap({{0, 0, 0}, {-6, 0, -6}});
    generator->GenerateMap();
    EXPECT_TRUE(generator->FinalPropsOccupied().empty());  // one island: no bridges
    // The margin is three cells (48 units) on each side, so 4 + 2 * 3 = 10 tiles per axis and 100
    // in all.
    EXPECT_EQ(TilesOut(), 100);
    // Cells whose corner (x and z among -30, -14, 2, 18) is within 16 of a prop: the 2 x 2 block (1..2, 1..2).
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(generator->RawPropsOccupied()[i][j], i >= 1 && i <= 2 && j >= 1 && j <= 2) << i << "," << j;
    // Land tiles: dual cells with all four corners land: one (the centre of the block).
    ASSERT_EQ(generator->GroundTileCells.size(), 1u);
    // Works out to -6, midway between the land corners at -14 and 2.
    EXPECT_FLOAT_EQ(generator->GroundTileCells[0].x, -30 - 48 + 16 * 4 + 8);
    // With a single land tile the random pick has one possible result, so it can be compared
    // exactly.
    Vector3 p = generator->GetRandomAvailableCellPos();
    EXPECT_FLOAT_EQ(p.z, generator->GroundTileCells[0].z);

    int created = engine::ObjectPoolManager::GetPool("Tile_SSSS")->createdCount();
    generator->GenerateMap();  // the tiles go back first and are reused
    EXPECT_EQ(TilesOut(), 100);
    EXPECT_EQ(engine::ObjectPoolManager::GetPool("Tile_SSSS")->createdCount(), created);
    generator->ResetGridMap();
    EXPECT_EQ(TilesOut(), 0);
    EXPECT_TRUE(generator->GroundTileCells.empty());
}

TEST_F(GroundGeneratorTest, IslandsAreJoinedByTheShortestBridge) {
    // x spans -60..60, 120 / 16 = 7.5, so 8 cells; z spans -20..20, 40 / 16 = 2.5, so 3 cells.
    generator->InitPlayground(-40, 40, 0, 0);
    ASSERT_EQ(generator->GridWidth(), 8);
    ASSERT_EQ(generator->GridHeight(), 3);
    generator->PrecomputeInfluenceMap({{-40, 0, 0}, {40, 0, 0}});
    auto islands = generator->IdentifyIslandsFromInfluenceMap();
    ASSERT_EQ(islands.size(), 2u);
    EXPECT_EQ(islands[0].Representative(), (GroundGenerator::Cell{1, 1}));
    // Corner (-28, 12) of cell (2, 2) is about 17 from the prop at (-40, 0), just over the 16
    // limit, so the island has three cells and not a 2 x 2 block. The extra parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(islands[0].cells, (std::vector<GroundGenerator::Cell>{{1, 1}, {1, 2}, {2, 1}}));
    EXPECT_EQ(islands[1].Representative(), (GroundGenerator::Cell{6, 1}));
    // The path includes both end cells, so joining column 1 to column 6 gives six entries.
    auto path = generator->FindBridgePath({1, 1}, {6, 1});
    EXPECT_EQ(path, (std::vector<GroundGenerator::Cell>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
    generator->GenerateMap();
    ASSERT_FALSE(generator->FinalPropsOccupied().empty());
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(generator->FinalPropsOccupied()[i][1]) << i;
    // The bridge runs along row 1 and does not widen into row 0.
    EXPECT_FALSE(generator->FinalPropsOccupied()[4][0]);
    EXPECT_TRUE(log->Contains("Found 2 islands in propInfluenceMap."));
}

TEST_F(GroundGeneratorTest, MissingDataIsReported) {
    // These calls must come before InitPlayground, because the messages depend on there being no
    // grid and no occupancy data.
    generator->PrecomputeInfluenceMap({{0, 0, 0}});
    EXPECT_TRUE(log->Contains("Grid not initialized. Call InitPlayground first."));
    generator->InstantiateTilesDualGridWithMargin();
    EXPECT_TRUE(log->Contains("No occupancy data found to generate tiles!"));
    EXPECT_EQ(TilesOut(), 0);
    generator->InitPlayground(-10, 10, -10, 10);
    // Cell (9, 9) lies outside the 4 x 4 grid, and an unreachable target gives an empty path.
    EXPECT_TRUE(generator->FindBridgePath({0, 0}, {9, 9}).empty());
}

TEST_F(GroundGeneratorTest, GroundMaterialsAreDrawnByWeight) {
    engine::GameObject* go = engine::GameObject::Create("Tile");
    go->AddComponent<engine::MeshRenderer>();
    auto* tile = go->AddComponent<TileBehavior>();
    tile->isBaseGroundTile = true;
    MapThemeContainer theme;
    theme.GroundThemeMaterials = {Ground("Light", "#AAAAAA", 1), Ground("Dark", "#333333", 3)};
    tile->InitTile(theme);
    // A fixed seed makes the 4000 draws repeat from run to run.
    engine::Random::InitState(11);
    int dark = 0;
    for (int i = 0; i < 4000; ++i)
        if (tile->PickRandomMaterial()->name == "Dark") ++dark;
    // Weights 1 and 3 give Dark 3 / 4 of the draws. The tolerance is over four standard deviations
    // (about 0.007), so it still tells this apart from an even split.
    EXPECT_NEAR(dark / 4000.0, 0.75, 0.03);

    MapThemeContainer bare;
    engine::MaterialPtr before = go->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    // A theme without ground materials has a total weight of 0, so the tile keeps the material it
    // had and logs why.
    tile->InitTile(bare);
    EXPECT_EQ(go->GetComponent<engine::MeshRenderer>()->sharedMaterial(), before);
    EXPECT_TRUE(log->Contains("TileBehavior: Total proportion is 0 or negative!"));
    EXPECT_TRUE(log->Contains("TileBehavior: No valid ground materials available for random selection."));
    EXPECT_TRUE(log->Contains("TileBehavior: Unable to assign a material on base ground tile."));

    engine::GameObject* shore = engine::GameObject::Create("Shore");
    auto* r = shore->AddComponent<engine::MeshRenderer>();
    // The three slots must exist before InitTile, which fills slot 1 with the sea material and
    // slot 2 with the top material. This tile is not marked as base ground.
    r->SetSharedMaterials({nullptr, nullptr, nullptr});
    shore->AddComponent<TileBehavior>()->InitTile(theme);
    EXPECT_EQ(r->sharedMaterials()[1], theme.SeaThemeMaterial.Get());
    EXPECT_EQ(r->sharedMaterials()[2], theme.TopThemeMaterial.Get());
}

}  // namespace
}  // namespace game
