/*
 * Keeps a flat square mesh with a hole-shaped opening under the player. Init sizes the square and
 * builds corners, ring, border and triangles; after that FixedUpdate compares the hole's centre
 * and radius with the remembered ones and picks the cheapest update. The vertex lists persist
 * between steps, so a move or resize touches only the ring before AssembleAndSet joins the parts
 * and hands them to GroundMesh. The order of those parts must match the fixed indices used by the
 * triangles.
 */
#include "game/gameplay/ground/ground_behavior.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/physics_layers.h"

namespace game {

namespace {
constexpr float kMax = std::numeric_limits<float>::max();
const engine::Vector3 kResetCenter{-kMax, -kMax, -kMax};

// Compares squared distance, so points less than 0.00001 apart count as equal. Measured from
// kResetCenter, an ordinary position overflows to infinity and never matches.
bool Near(engine::Vector3 a, engine::Vector3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 1e-10f;
}
}  // namespace

void GroundBehavior::Awake() {
    engine::GameObject* surface = engine::GameObject::Create("Surface Ground");
    surfaceGround = surface->AddComponent<GroundMesh>();
    oldInnerPos.reserve(kRingPoints + 1);
    oldOuterPos.reserve(8);
    surfaceVertices.reserve(kVertexCount);
    surfaceTriangles.reserve(156);
    oldCenterPos = kResetCenter;
    oldRadius = -1;
}

void GroundBehavior::OnDestroy() {
    // The surface object was created without this transform as parent, unlike the trigger, so it
    // is destroyed explicitly.
    if (surfaceGround) engine::Destroy(surfaceGround->gameObject());
}

void GroundBehavior::Init(int resolution) {
    holeResolution = resolution < 5 ? 4 : resolution;
    RecalculateBounds();
    CreateGroundCollider();
    InitSurfaceGround();
}

void GroundBehavior::RecalculateBounds() { RecalculateBounds(LevelBehavior::LevelBounds); }

// Changes the size but does not rebuild the surface: the stored border keeps its old size until
// InitSurfaceGround runs, directly or through GroundInit. If MaxAbsCoord() gives 20, h is 50 and
// the square spans -50 to 50 on both axes.
void GroundBehavior::RecalculateBounds(const LevelBounds& bounds) {
    levelBounds = bounds;
    float h = 2.5f * bounds.MaxAbsCoord();
    halfSize = {h, h};
    CreateGroundCollider();
}

void GroundBehavior::CreateGroundCollider() {
    if (!boxCollider) {
        engine::GameObject* go = engine::GameObject::Create("LevelCollider", transform());
        go->SetLayer(PhysicsLayers::kEat);
        boxCollider = go->AddComponent<engine::BoxCollider>();
        boxCollider->SetIsTrigger(true);
    }
    const LevelBounds& b = levelBounds;
    boxCollider->transform()->SetPosition({(b.minX + b.maxX) / 2, -7.5f, (b.minY + b.maxY) / 2});
    // The 40 is 20 on each side: bounds from -10 to 10 give a width of 60.
    boxCollider->SetSize({b.maxX - b.minX + 40, 1, b.maxY - b.minY + 40});
}

void GroundBehavior::GroundInit() {
    oldCenterPos = kResetCenter;
    oldRadius = -1;
}

bool GroundBehavior::IsResetMarkerSet() const { return Near(oldCenterPos, kResetCenter) && oldRadius == -1; }

engine::Vector3 GroundBehavior::HoleCenter() {
    engine::Vector3 c = PlayerBehavior::Position();
    // Height is dropped so that a hole moving only up or down does not count as moved.
    c.y = 0;
    return c;
}

void GroundBehavior::FixedUpdate() {
    if (IsResetMarkerSet()) {
        InitSurfaceGround();
        return;
    }
    engine::Vector3 c = HoleCenter();
    float r = PlayerBehavior::EffectiveRadius();
    // Radius is tested first because the rebuild also reads the current centre, so a step that
    // both moves and resizes needs no extra shift.
    if (r != oldRadius) {
        RecalculateSurface();
    } else if (!Near(c, oldCenterPos)) {
        // The shift is measured from the previous centre, so oldCenterPos may be overwritten only
        // afterwards.
        UpdateSurfacePosition(c - oldCenterPos);
    }
    oldCenterPos = c;
    oldRadius = r;
}

// Multiples of 6 lie on the axes and map to edge midpoints; the points between them map to the
// corner of their quadrant. Ring point 8 gives 2 * 1 + 1 = 3, the corner (-h, h), and point 24
// wraps to 0.
int GroundBehavior::BorderIndexOfRing(int i) {
    if (i >= kRingPoints) return 0;
    return 2 * (i / 6) + (i % 6 != 0 ? 1 : 0);
}

void GroundBehavior::BuildRing(float h, engine::Vector3 c, float r, std::vector<engine::Vector3>& ring) {
    ring.clear();
    for (int i = 0; i < kRingPoints; ++i) {
        float angle = engine::Mathf::Lerp(0.0f, 360.0f, static_cast<float>(i) / kRingPoints) * engine::Mathf::Deg2Rad;
        // Ring points are 15 degrees apart. With h = 50, centre x 48 and radius 5, point 0 would
        // land at 53 and is pulled back to 50, which keeps the opening inside the square.
        float x = std::clamp(c.x + r * std::cos(angle), -h, h);
        float z = std::clamp(c.z + r * std::sin(angle), -h, h);
        ring.push_back({x, 0, z});
    }
    // The repeated first point lets the last segment use index i + 1 without wrapping.
    ring.push_back(ring[0]);
}

void GroundBehavior::BuildBorder(float h, std::vector<engine::Vector3>& border) {
    border.clear();
    // Listed in the same turning direction as the ring, starting on the +x axis; BorderIndexOfRing
    // depends on this order.
    border.insert(border.end(),
                  {{h, 0, 0}, {h, 0, h}, {0, 0, h}, {-h, 0, h}, {-h, 0, 0}, {-h, 0, -h}, {0, 0, -h}, {h, 0, -h}});
}

void GroundBehavior::AddCorners(float h, std::vector<engine::Vector3>& vertices) {
    vertices.insert(vertices.end(), {{h, 0, h}, {-h, 0, h}, {-h, 0, -h}, {h, 0, -h}});
}

void GroundBehavior::BuildTriangles(std::vector<int>& t) {
    t.clear();
    for (int i = 0; i < kRingPoints; ++i) {
        int m0 = kBorderIndex + BorderIndexOfRing(i);
        int m1 = kBorderIndex + BorderIndexOfRing(i + 1);
        // Two triangles fill the strip between a ring segment and the border. Where both ring ends
        // share a border point, as for i = 1 to 4, the first has no area, but it stays so that the
        // index count is constant.
        t.insert(t.end(), {kRingIndex + i, m1, m0, kRingIndex + i, kRingIndex + 1 + i, m1});
    }
    // Corner triangles (top-left, top-right, bottom-left, bottom-right): each corner with its nearest border points
    // on its top or bottom edge and on its side edge. With this border they have no area.
    t.insert(t.end(), {1, 32, 33, 0, 30, 29, 2, 34, 33, 3, 36, 29});
}

bool GroundBehavior::HasThreeDistinctPoints(const std::vector<engine::Vector3>& points) {
    std::vector<engine::Vector3> distinct;
    for (const engine::Vector3& p : points) {
        bool seen = std::any_of(distinct.begin(), distinct.end(),
                                [&](const engine::Vector3& q) { return q.x == p.x && q.y == p.y && q.z == p.z; });
        if (!seen) {
            distinct.push_back(p);
            // Stops at the third distinct point, so the inner search compares against two points
            // at most.
            if (distinct.size() > 2) return true;
        }
    }
    return false;
}

void GroundBehavior::AssembleAndSet() {
    surfaceVertices.clear();
    // Corners fill 0 to 3, the ring 4 to 28 and the border 29 to 36; changing this order breaks
    // kRingIndex, kBorderIndex and the triangle table.
    AddCorners(halfSize.x, surfaceVertices);
    surfaceVertices.insert(surfaceVertices.end(), oldInnerPos.begin(), oldInnerPos.end());
    surfaceVertices.insert(surfaceVertices.end(), oldOuterPos.begin(), oldOuterPos.end());
    // With a half size of 0 a freshly built surface collapses to one point, and the previous mesh
    // stays in place.
    if (HasThreeDistinctPoints(surfaceVertices) && surfaceGround) surfaceGround->Set(surfaceVertices, surfaceTriangles);
}

void GroundBehavior::InitSurfaceGround() {
    engine::Vector3 c = HoleCenter();
    float r = PlayerBehavior::EffectiveRadius();
    // Storing the real centre and radius also clears the reset marker, so the next fixed step does
    // not build everything again.
    oldCenterPos = c;
    oldRadius = r;
    BuildBorder(halfSize.x, oldOuterPos);
    BuildRing(halfSize.x, c, r, oldInnerPos);
    BuildTriangles(surfaceTriangles);
    AssembleAndSet();
}

void GroundBehavior::RecalculateSurface() {
    engine::Vector3 c = HoleCenter();
    float r = PlayerBehavior::EffectiveRadius();
    oldCenterPos = c;
    oldRadius = r;
    BuildRing(halfSize.x, c, r, oldInnerPos);
    AssembleAndSet();
}

void GroundBehavior::UpdateSurfacePosition(engine::Vector3 delta) {
    for (engine::Vector3& p : oldInnerPos) p = p + delta;
    AssembleAndSet();
}

}  // namespace game
