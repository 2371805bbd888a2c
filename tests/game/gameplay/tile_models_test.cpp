// The default tile models show their land/sea pattern: land at ground level where the pattern's corners are land,
// the sea below where they are not, a shore bank between, and slots for the theme's materials to match.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/scene/renderer.h"
#include "game/gameplay/ground/tile_pattern_rules.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::Vector3;

class TileModelsTest : public engine::TestEngine {};

// Whether the mesh has a vertex of this sub-mesh at (x, y, z).
bool HasPoint(const engine::Mesh& mesh, int sub, Vector3 p) {
    for (int i : mesh.GetTriangles(sub))
        if ((mesh.vertices()[static_cast<size_t>(i)] - p).magnitude() < 1e-3f) return true;
    return false;
}

TEST_F(TileModelsTest, EveryPatternShowsLandAtItsLandCornersAndTheSeaBelowTheOthers) {
    constexpr float kCell = 16, h = kCell / 2;
    TilePatternRules rules = TilePatternRules::CreateDefault(engine::GameObject::Create("Tiles")->transform(), kCell);
    ASSERT_EQ(rules.patterns.size(), 16u);
    for (const TilePattern& p : rules.patterns) {
        auto* renderer = p.prefab->GetComponentInChildren<engine::MeshRenderer>(true);
        auto* filter = p.prefab->GetComponentInChildren<engine::MeshFilter>(true);
        ASSERT_TRUE(renderer && filter && filter->sharedMesh()) << p.prefab->name;
        const engine::Mesh& mesh = *filter->sharedMesh();
        EXPECT_FALSE(renderer->castShadows) << p.prefab->name;
        const struct {
            TileType type;
            Vector3 corner;
        } corners[] = {
            {p.topLeft, {-h, 0, h}}, {p.topRight, {h, 0, h}}, {p.bottomLeft, {-h, 0, -h}}, {p.bottomRight, {h, 0, -h}}};
        int land = 0;
        for (const auto& c : corners) land += c.type == TileType::Grass;
        const bool full = land == 0 || land == 4;
        // Slots: one for a full tile, land, sea and bank for a shore tile (the theme's main, sea and top).
        EXPECT_EQ(mesh.subMeshCount(), full ? 1 : 3) << p.prefab->name;
        EXPECT_EQ(renderer->materialCount(), full ? 1 : 3) << p.prefab->name;
        for (const auto& c : corners) {
            const bool isLand = c.type == TileType::Grass;
            if (land == 0) {
                EXPECT_TRUE(HasPoint(mesh, 0, c.corner + Vector3{0, -0.45f, 0})) << p.prefab->name;
                continue;
            }
            EXPECT_EQ(HasPoint(mesh, 0, c.corner), isLand) << p.prefab->name << " land at a corner";
            if (!full) {
                EXPECT_TRUE(HasPoint(mesh, 1, c.corner + Vector3{0, -0.45f, 0})) << p.prefab->name;
            }
        }
        if (!full) {
            EXPECT_FALSE(mesh.GetTriangles(2).empty()) << p.prefab->name << " has no shore bank";
        }
    }
}

}  // namespace
}  // namespace game
