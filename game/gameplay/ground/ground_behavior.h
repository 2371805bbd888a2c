#pragma once
// The physical ground the props stand on: one square slab around the level with a circular opening where the hole
// is, and the wide eating trigger far below it.
//
// Contract:
// - The surface is 37 vertices: the square's 4 corners, the opening's ring of 24 points plus the first repeated
//   (25), and the square's 8 border points; 52 triangles (two per ring segment, and four zero-area corner
//   triangles). The slab built from it (`GroundMesh`) has 74 points.
// - At each fixed step: a pending full build (`GroundInit`) builds everything and ends the step's work; else a
//   changed radius rebuilds the ring (clamped onto the square), else a moved centre shifts the ring as it is (no
//   clamping); a hole that neither moved nor resized touches nothing.
// - A surface with fewer than 3 distinct points leaves the mesh as it was.
// - The eating trigger ("LevelCollider", in the eating layer) spans the level bounds plus 20 on each side, 7.5 below
// ground.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "game/gameplay/ground/ground_mesh.h"
#include "game/gameplay/level/level.h"

namespace game {

class GroundBehavior : public engine::Component {
  public:
    static constexpr int kRingPoints = 24;
    static constexpr int kRingIndex = 4;     // first ring vertex
    static constexpr int kBorderIndex = 29;  // first border vertex
    static constexpr int kVertexCount = 37;

    engine::Ref<GroundMesh> surfaceGround;
    int holeResolution = 4;
    engine::Vector2 halfSize;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Vector3 oldCenterPos;
    float oldRadius = 0;
    std::vector<engine::Vector3> oldInnerPos;
    std::vector<engine::Vector3> oldOuterPos;
    std::vector<engine::Vector3> surfaceVertices;
    std::vector<int> surfaceTriangles;
    // The level bounds the ground is sized for (read from the level behaviour by `RecalculateBounds`).
    LevelBounds levelBounds;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // Stores the resolution (below 5 becomes 4), then sizes the ground, places the trigger and builds a surface.
    void Init(int resolution);
    // Sizes the square from the level behaviour's current bounds and places the eating trigger.
    void RecalculateBounds();
    // Same, from the given bounds.
    void RecalculateBounds(const LevelBounds& bounds);
    // Creates (first time) and places the eating trigger for `levelBounds`.
    void CreateGroundCollider();
    // The next fixed step builds the surface from scratch.
    void GroundInit();
    // Whether a full build is pending.
    bool IsResetMarkerSet() const;

    // Full build from the hole's current position and radius.
    void InitSurfaceGround();
    // Ring rebuilt for a new radius (border and triangles kept).
    void RecalculateSurface();
    // Ring moved by `delta`, unclamped.
    void UpdateSurfacePosition(engine::Vector3 delta);

    // Pure geometry (tables for tests). Border vertex offset of ring point i (0..24).
    static int BorderIndexOfRing(int i);
    // The 25 ring points for a square of half side h, centre c and radius r, clamped onto the square.
    static void BuildRing(float h, engine::Vector3 c, float r, std::vector<engine::Vector3>& ring);
    // The 8 border points of the square.
    static void BuildBorder(float h, std::vector<engine::Vector3>& border);
    // The 4 corners of the square.
    static void AddCorners(float h, std::vector<engine::Vector3>& vertices);
    // The surface's 52 triangles (156 indices).
    static void BuildTriangles(std::vector<int>& triangles);
    // Whether the list holds more than 2 distinct points.
    static bool HasThreeDistinctPoints(const std::vector<engine::Vector3>& points);

  private:
    void AssembleAndSet();
    static engine::Vector3 HoleCenter();
};

}  // namespace game
