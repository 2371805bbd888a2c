/*
 * Checks the ground mesh that has the hole cut into it, first as plain geometry and then as a live
 * component. The surface is a square of 37 points, laid out as 4 corners, 25 ring points around
 * the hole and 8 border points, and the triangle indices rely on that order. GroundMesh then
 * doubles the surface into a slab for the collider. The component tests move the hole or change
 * its radius and count mesh updates, because a still hole should cause none.
 */
#include "game/gameplay/ground/ground_behavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "game/gameplay/hole/player_behavior.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The dead band treats rounding noise as zero: at 90 degrees the cosine is not exactly 0, yet the
// ring point must count as lying on the axis.
float Sign(float v) { return v > 1e-4f ? 1.0f : (v < -1e-4f ? -1.0f : 0.0f); }

TEST(GroundGeometry, EveryRingPointJoinsTheBorderPointInItsDirection) {
    // A ring point on an axis joins that edge's midpoint; any other the corner of its quadrant. The closing point
    // (24) is the first one again.
    std::vector<Vector3> ring, border;
    GroundBehavior::BuildRing(50, {0, 0, 0}, 2, ring);
    GroundBehavior::BuildBorder(50, border);
    // Runs to 24 inclusive, so the closing index is checked too; the modulo takes its position
    // from point 0.
    for (int i = 0; i <= GroundBehavior::kRingPoints; ++i) {
        const Vector3 point = ring[static_cast<size_t>(i % GroundBehavior::kRingPoints)];
        const Vector3 joined = border[static_cast<size_t>(GroundBehavior::BorderIndexOfRing(i))];
        EXPECT_EQ(Sign(joined.x), Sign(point.x)) << i;
        EXPECT_EQ(Sign(joined.z), Sign(point.z)) << i;
    }
}

// 156 indices are 24 ring segments of two triangles, 144 in all, plus one triangle for each of the
// four corners, 12 more.
TEST(GroundGeometry, TrianglesOfTheSurface) {
    std::vector<int> t;
    GroundBehavior::BuildTriangles(t);
    ASSERT_EQ(t.size(), 156u);
    // Segment 0: ring 4, border 29 + m(1) = 30, border 29 + m(0) = 29.
    EXPECT_EQ((std::vector<int>{t[0], t[1], t[2], t[3], t[4], t[5]}), (std::vector<int>{4, 30, 29, 4, 5, 30}));
    // Segment 23 closes on ring point 24 and border point 29.
    EXPECT_EQ((std::vector<int>{t[138], t[139], t[140], t[141], t[142], t[143]}),
              (std::vector<int>{27, 29, 36, 27, 28, 29}));
    // An index outside 0 to 36 would point past the surface's vertices.
    for (int i : t) {
        EXPECT_GE(i, 0);
        EXPECT_LT(i, GroundBehavior::kVertexCount);
    }
}

// Looks the corner triangles up by position rather than by fixed indices, so it holds whichever
// way round they are wound. The hole is off centre to show that it has no influence on them.
TEST(GroundGeometry, EachCornerTriangleJoinsTheCornerWithItsNearestBorderPoints) {
    // The surface as the ground lays it out: corners, ring, border.
    std::vector<Vector3> v, ring, border;
    GroundBehavior::AddCorners(50, v);
    GroundBehavior::BuildRing(50, {10, 0, -5}, 2, ring);
    GroundBehavior::BuildBorder(50, border);
    // Corners, ring, border: this order must match the offsets used by BuildTriangles.
    v.insert(v.end(), ring.begin(), ring.end());
    v.insert(v.end(), border.begin(), border.end());
    ASSERT_EQ(v.size(), static_cast<size_t>(GroundBehavior::kVertexCount));
    std::vector<int> t;
    GroundBehavior::BuildTriangles(t);
    const size_t first = 6u * GroundBehavior::kRingPoints;  // the corner triangles follow the ring's
    ASSERT_EQ(t.size(), first + 12);
    // Records the corners met, so that four triangles on the same corner would fail at the end.
    bool cornerSeen[4] = {};
    for (size_t k = first; k < t.size(); k += 3) {
        const int corner = t[k];
        ASSERT_GE(corner, 0);
        ASSERT_LT(corner, GroundBehavior::kRingIndex) << "a corner triangle starts at a corner of the square";
        cornerSeen[corner] = true;
        // The corner's side edge, nearest border point first: the corner's own border point, then the next one.
        const Vector3 c = v[static_cast<size_t>(corner)];
        std::vector<Vector3> side;
        // Exact comparison works because corners and border points share the same half size,
        // without trigonometry. For corner (50, 0, 50) it collects the border points with z of 0,
        // 50 and -50.
        for (const Vector3& q : border)
            if (q.x == c.x) side.push_back(q);
        // Sorting by distance along z puts the border point on the corner itself first and the
        // edge's midpoint second: 50, then 0, then -50 in the example above.
        std::sort(side.begin(), side.end(),
                  [&](const Vector3& a, const Vector3& b) { return std::abs(a.z - c.z) < std::abs(b.z - c.z); });
        ASSERT_GE(side.size(), 2u);
        std::vector<Vector3> joined;
        for (size_t j = 1; j < 3; ++j) {
            const int b = t[k + j];
            ASSERT_GE(b, GroundBehavior::kBorderIndex) << "its other points are border points";
            joined.push_back(v[static_cast<size_t>(b)]);
        }
        // The triangle may list its two border points in either order, so they are put in the
        // sorted order before comparing.
        if (joined[0].z != side[0].z) std::swap(joined[0], joined[1]);
        ExpectNear(joined[0], side[0]);
        ExpectNear(joined[1], side[1]);
    }
    for (bool seen : cornerSeen) EXPECT_TRUE(seen);
}

// Ring points are 15 degrees apart, starting at +x and turning towards +z, so index 6 is at 90
// degrees. Point 24 repeats point 0 to close the ring.
TEST(GroundGeometry, RingBorderAndCorners) {
    std::vector<Vector3> ring, border, corners;
    GroundBehavior::BuildRing(50, {10, 0, -5}, 2, ring);
    ASSERT_EQ(ring.size(), 25u);
    ExpectNear(ring[0], {12, 0, -5});
    ExpectNear(ring[6], {10, 0, -3});   // 90 degrees
    ExpectNear(ring[12], {8, 0, -5});   // 180 degrees
    ExpectNear(ring[18], {10, 0, -7});  // 270 degrees
    ExpectNear(ring[24], ring[0]);
    GroundBehavior::BuildBorder(50, border);
    // The border also starts at +x and turns towards +z, alternating edge midpoints at even
    // indices with corners at odd ones.
    const Vector3 expectedBorder[8] = {{50, 0, 0},  {50, 0, 50},   {0, 0, 50},  {-50, 0, 50},
                                       {-50, 0, 0}, {-50, 0, -50}, {0, 0, -50}, {50, 0, -50}};
    ASSERT_EQ(border.size(), 8u);
    for (int i = 0; i < 8; ++i) ExpectNear(border[i], expectedBorder[i]);
    GroundBehavior::AddCorners(50, corners);
    const Vector3 expectedCorners[4] = {{50, 0, 50}, {-50, 0, 50}, {-50, 0, -50}, {50, 0, -50}};
    for (int i = 0; i < 4; ++i) ExpectNear(corners[i], expectedCorners[i]);
}

TEST(GroundGeometry, RingClampsOntoTheSquareAxisByAxis) {
    std::vector<Vector3> ring;
    GroundBehavior::BuildRing(10, {9, 0, 0}, 3, ring);
    ExpectNear(ring[0], {10, 0, 0});    // x 12 clamped
    // x would be 9 + 2.12 = 11.12 and is cut to 10, while z stays at 2.12. The point is therefore
    // not pulled back along its radius.
    EXPECT_NEAR(ring[3].x, 10, 1e-5f);  // 45 degrees: x clamped, z kept
    EXPECT_NEAR(ring[3].z, 3 * std::sin(45 * engine::Mathf::Deg2Rad), 1e-4f);
    // The opposite side, 9 - 3 = 6, is inside the square and untouched.
    ExpectNear(ring[12], {6, 0, 0});
}

TEST(GroundGeometry, SlabOfTheSurface) {
    std::vector<Vector3> v(37), points;
    // Each vertex carries its own index as x, so a copied point shows which vertex it came from.
    for (int i = 0; i < 37; ++i) v[i] = {static_cast<float>(i), 0, 0};
    std::vector<int> tris, indices;
    GroundBehavior::BuildTriangles(tris);
    GroundMesh::BuildSlab(v, tris, points, indices);
    ASSERT_EQ(points.size(), 74u);
    // The lower copies follow the 37 upper points, so point 40 is vertex 3, moved down by 10.
    ExpectNear(points[40], {3, -10, 0});
    // Top and bottom have 156 indices each, and 37 side walls of two triangles add 222, giving
    // 534.
    ASSERT_EQ(indices.size(), 156u * 2 + 37u * 6);
    // The bottom triangles come straight after the top ones and use the same vertices shifted by
    // 37.
    EXPECT_EQ(indices[156], tris[0] + 37);
    // Side walls: i = 0 joins the last vertex (36) to the first.
    const size_t w = 312;
    EXPECT_EQ((std::vector<int>(indices.begin() + w, indices.begin() + w + 12)),
              (std::vector<int>{36, 73, 37, 36, 37, 0, 0, 37, 38, 0, 38, 1}));
}

// The first list has four entries but two distinct points; the second reaches three in spite of a
// repeated one.
TEST(GroundGeometry, DistinctPointCheck) {
    EXPECT_FALSE(GroundBehavior::HasThreeDistinctPoints({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}}));
    EXPECT_TRUE(GroundBehavior::HasThreeDistinctPoints({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}}));
}

// Sets the hole's shared base radius to 2 before the ground is built. Bounds are set after Init,
// so InitSurfaceGround is the call that produces the first mesh.
class GroundBehaviorTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        hole = engine::GameObject::Create("Hole")->AddComponent<PlayerBehavior>();
        PlayerBehavior::State().baseRadius = 2;
        ground = engine::GameObject::Create("Ground Behavior")->AddComponent<GroundBehavior>();
        ground->Init(5);
        ground->RecalculateBounds(LevelBounds{-10, 10, -20, 20});
        ground->InitSurfaceGround();
    }
    // Counts how often the surface mesh was set, which lets the tests tell an update from a
    // skipped one.
    int Sets() const { return ground->surfaceGround->setCount(); }

    PlayerBehavior* hole = nullptr;
    GroundBehavior* ground = nullptr;
};

TEST_F(GroundBehaviorTest, InitSizesTheSquareAndTheEatingTrigger) {
    EXPECT_EQ(ground->holeResolution, 5);
    // The larger extent of the bounds decides: 20 along z, not 10 along x, so the square reaches
    // 50 on both axes.
    EXPECT_FLOAT_EQ(ground->halfSize.x, 50);  // 2.5 x 20
    ASSERT_TRUE(ground->boxCollider);
    EXPECT_EQ(ground->boxCollider->gameObject()->name, "LevelCollider");
    EXPECT_EQ(ground->boxCollider->gameObject()->layer(), 11);
    EXPECT_TRUE(ground->boxCollider->isTrigger());
    ExpectNear(ground->boxCollider->transform()->position(), {0, -7.5f, 0});
    // The trigger follows the bounds on each axis separately: 20 by 40 units of level give 60 by
    // 80.
    ExpectNear(ground->boxCollider->size(), {60, 1, 80});
    EXPECT_EQ(ground->surfaceVertices.size(), 37u);
    EXPECT_EQ(ground->surfaceGround->colliderMesh->vertices().size(), 74u);
    EXPECT_EQ(ground->surfaceGround->gameObject()->layer(), 6);
    EXPECT_EQ(Sets(), 1);  // the build of Init had zero bounds: left unchanged

    auto* low = engine::GameObject::Create("G")->AddComponent<GroundBehavior>();
    // A resolution of 3 is raised to 4, while the 5 of the fixture is kept.
    low->Init(3);
    EXPECT_EQ(low->holeResolution, 4);
}

TEST_F(GroundBehaviorTest, StillHoleCausesNoUpdateAndMovesShiftTheRing) {
    Step(1);
    // The count after the first step is the baseline, as that step may itself update the mesh.
    int afterFirst = Sets();
    Step(5);
    EXPECT_EQ(Sets(), afterFirst);  // nothing moved

    hole->transform()->SetPosition({3, 7, 1});
    Step(1);
    EXPECT_EQ(Sets(), afterFirst + 1);
    // Ring point 0 is the centre's x of 3 plus the radius of 2.
    ExpectNear(ground->oldInnerPos[0], {5, 0, 1});  // height ignored
    ExpectNear(ground->oldCenterPos, {3, 0, 1});

    // A change of radius alone is enough for an update, with the same centre: 3 + 4 = 7.
    PlayerBehavior::State().baseRadius = 4;
    Step(1);
    EXPECT_EQ(Sets(), afterFirst + 2);
    ExpectNear(ground->oldInnerPos[0], {7, 0, 1});
}

// A move shifts the existing ring by the hole's displacement, while a change of radius builds it
// again and clamps it. A ring flattened against the edge therefore keeps its flat side until the
// radius changes.
TEST_F(GroundBehaviorTest, ShiftedRingIsNotClampedUntilTheRadiusChanges) {
    hole->transform()->SetPosition({49, 0, 0});
    PlayerBehavior::State().baseRadius = 3;
    Step(1);
    // 49 + 3 = 52 is cut to 50.
    ExpectNear(ground->oldInnerPos[0], {50, 0, 0});  // clamped by the radius change
    hole->transform()->SetPosition({40, 0, 0});
    Step(1);
    // The hole moved by -9, so 50 becomes 41, where a fresh ring would have 43. Point 12 was not
    // clamped and goes from 46 to 37, its true place.
    ExpectNear(ground->oldInnerPos[0], {41, 0, 0});  // the flattened point moves along
    ExpectNear(ground->oldInnerPos[12], {37, 0, 0});
    PlayerBehavior::State().baseRadius = 3.5f;
    Step(1);
    // The new radius rebuilds the ring: 40 + 3.5 = 43.5, and the flat side is gone.
    ExpectNear(ground->oldInnerPos[0], {43.5f, 0, 0});
}

// GroundInit just sets a marker; the next step does the rebuild once and clears it.
TEST_F(GroundBehaviorTest, GroundInitRebuildsAtTheNextStepOnly) {
    Step(1);
    int before = Sets();
    ground->RecalculateBounds(LevelBounds{-4, 4, -4, 4});
    ground->GroundInit();
    EXPECT_TRUE(ground->IsResetMarkerSet());
    EXPECT_EQ(Sets(), before);
    Step(1);
    EXPECT_EQ(Sets(), before + 1);
    EXPECT_FALSE(ground->IsResetMarkerSet());
    // Border point 1 is the corner at +x and +z, now at 2.5 x 4 = 10.
    ExpectNear(ground->oldOuterPos[1], {10, 0, 10});
}

// A rebuild with empty bounds keeps the previous mesh instead of collapsing it to a point.
TEST_F(GroundBehaviorTest, ZeroBoundsLeaveTheMeshUnchanged) {
    Step(1);
    int before = Sets();
    ground->RecalculateBounds(LevelBounds{0, 0, 0, 0});
    ground->GroundInit();
    Step(1);
    EXPECT_EQ(Sets(), before);
}

}  // namespace
}  // namespace game
