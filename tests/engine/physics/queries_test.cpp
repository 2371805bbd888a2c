// Queries: masks, trigger options, caller buffers, ray and sphere casts, bounds and closest points.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "test_engine.h"

namespace engine {
namespace {

class QueriesTest : public TestEngine {
  protected:
    // T must be a collider type, as SetIsTrigger is called on it. No Rigidbody is added: a
    // collider alone is enough for a query to find the object.
    template <typename T>
    T* Make(const std::string& name, Vector3 pos, int layer, bool trigger = false) {
        GameObject* g = GameObject::Create(name);
        g->SetLayer(layer);
        g->transform()->SetPosition(pos);
        T* c = g->AddComponent<T>();
        c->SetIsTrigger(trigger);
        return c;
    }
};

TEST_F(QueriesTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 6);
    EXPECT_EQ(LayerMask::NameToLayer("Wake"), 7);
    EXPECT_EQ(LayerMask::NameToLayer("Wall"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Prop"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Eat"), 11);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // A mask has one bit per layer: Wall is 1 << 8 = 256 and Prop is 1 << 9 = 512. An unknown name
    // adds no bit, although NameToLayer gives -1 for it.
    EXPECT_EQ(LayerMask::GetMask({"Wall"}), 256);
    EXPECT_EQ(LayerMask::GetMask({"Prop", "Nope"}), 512);
    LayerMask::SetLayerName(20, "Water2");
    EXPECT_EQ(LayerMask::LayerToName(20), "Water2");
}

TEST_F(QueriesTest, OverlapSphereHonoursMasksTriggersAndBufferSize) {
    // Four walls around the origin, a prop and a wall trigger.
    for (int i = 0; i < 4; ++i) {
        // Quarter turns put the walls 2 units from the origin. Their near faces are at 1.5, within
        // the query radius of 2.
        float a = static_cast<float>(i) * 1.5707963f;
        Make<BoxCollider>("Wall" + std::to_string(i), {2 * std::cos(a), 0, 2 * std::sin(a)}, 8);
    }
    Make<SphereCollider>("Prop", {0, 0.5f, 0}, 9);
    // Shares layer 8 with the walls, so a mask can't tell them apart and the trigger option has
    // to.
    Make<BoxCollider>("WallTrigger", {0, -1, 0}, 8, true);

    auto walls = Physics::OverlapSphere({0, 0, 0}, 2.0f, 256, QueryTriggerInteraction::Ignore);
    EXPECT_EQ(walls.size(), 4u);
    for (Collider* c : walls) EXPECT_EQ(c->gameObject()->layer(), 8);

    // Starts out null and is one slot shorter than the four matches, so the checks below show that
    // every slot is written and the count stops at the buffer's size.
    std::array<Collider*, 3> buffer{};
    int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 2.0f, buffer, 256, QueryTriggerInteraction::Ignore);
    EXPECT_EQ(n, 3);
    for (Collider* c : buffer) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->gameObject()->layer(), 8);
    }
    // The buffer holds the first three of the full answer, in its order.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(buffer[static_cast<size_t>(i)], walls[static_cast<size_t>(i)]);

    auto props = Physics::OverlapSphere({0, 0, 0}, 2.0f, 512);
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(props[0]->gameObject()->name, "Prop");

    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.0f, 256).size(), 5u);  // triggers seen by default
    auto onlyTriggers = Physics::OverlapSphere({0, 0, 0}, 2.0f, 256, QueryTriggerInteraction::Only);
    ASSERT_EQ(onlyTriggers.size(), 1u);
    EXPECT_EQ(onlyTriggers[0]->gameObject()->name, "WallTrigger");
    // The calls that pass no trigger option follow this flag: the same query drops from 5 hits,
    // four walls and the trigger, to 4.
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.0f, 256).size(), 4u);

    // Far away, nothing; a zero-size buffer takes nothing.
    EXPECT_TRUE(Physics::OverlapSphere({50, 0, 0}, 1.0f).empty());
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 2.0f, std::span<Collider*>()), 0);
}

TEST_F(QueriesTest, OverlapSeesObjectsMovedSinceTheLastStep) {
    BoxCollider* box = Make<BoxCollider>("Box", {0, 0, 0}, 0);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.6f).size(), 1u);
    // No step or explicit sync follows the move, so the query itself has to bring the physics
    // world up to date. The same goes for disabling the box below.
    box->transform()->SetPosition({10, 0, 0});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.6f).empty());
    EXPECT_EQ(Physics::OverlapBox({10, 0, 0}, {0.1f, 0.1f, 0.1f}).size(), 1u);
    box->SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapBox({10, 0, 0}, {0.1f, 0.1f, 0.1f}).empty());
}

TEST_F(QueriesTest, WithoutAutoSyncQueriesWaitForSyncTransforms) {
    Physics::autoSyncTransforms = false;
    BoxCollider* box = Make<BoxCollider>("Box", {0, 0, 0}, 0);
    // Gives the physics world the box at the origin. The later move then stays unseen until the
    // second sync.
    Physics::SyncTransforms();
    box->transform()->SetPosition({10, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.6f).size(), 1u);  // still where the physics world last saw it
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.6f).empty());
}

TEST_F(QueriesTest, OverlapNamesTheChildColliderOfACompoundBody) {
    GameObject* root = GameObject::Create("Root");
    root->SetLayer(9);
    for (float x : {-3.0f, 3.0f}) {
        GameObject* c = GameObject::Create(x < 0 ? "Left" : "Right", root->transform());
        c->SetLayer(9);
        c->transform()->SetLocalPosition({x, 0, 0});
        c->AddComponent<BoxCollider>();
    }
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    // The sphere reaches from 2.8 to 3.2 and touches only the right box. The hit names the child
    // that owns the collider, while attachedRigidbody leads to the body on the root.
    auto hits = Physics::OverlapSphere({3, 0, 0}, 0.2f, 512);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->gameObject()->name, "Right");
    EXPECT_EQ(hits[0]->attachedRigidbody(), rb);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Left");
    // The hit's transform is that of the body, not of the child collider that was struck.
    EXPECT_EQ(hit.transform(), root->transform());
}

TEST_F(QueriesTest, RaycastReportsTheNearestHitWithinReach) {
    Make<BoxCollider>("Near", {5, 0, 0}, 0);
    Make<BoxCollider>("Far", {10, 0, 0}, 0);
    // Nearer than the others, so it would win if the default mask included layer 2. RaycastAll
    // with AllLayers does find it.
    Make<BoxCollider>("Hidden", {2, 0, 0}, 2);  // Ignore Raycast layer
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100));
    EXPECT_EQ(hit.collider->gameObject()->name, "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    // The near face is at 5 - 0.5 = 4.5, beyond a reach of 4. A zero direction, two lines down,
    // counts as a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, 100.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f));
    auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, Physics::AllLayers);
    ASSERT_EQ(all.size(), 3u);
    // Hits come sorted by distance: centres at 2, 5 and 10, so Near is the one left in the middle.
    EXPECT_EQ(all[0].collider->gameObject()->name, "Hidden");
    EXPECT_EQ(all[2].collider->gameObject()->name, "Far");
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {1, 0, 0}), hit, 100, 1 << 0));
    EXPECT_EQ(hit.collider->gameObject()->name, "Near");
}

TEST_F(QueriesTest, SphereCastHitsWhatTheRayMisses) {
    Make<SphereCollider>("Ball", {5, 1.2f, 0}, 0);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 20));
    // The ball's lowest point is at 1.2 - 0.5 = 0.7, above the ray. The swept sphere touches it
    // when the centres are 1 + 0.5 = 1.5 apart, which is at x = 5 - sqrt(1.5² - 1.2²) = 4.1.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1.0f, {1, 0, 0}, hit, 20));
    EXPECT_EQ(hit.collider->gameObject()->name, "Ball");
    EXPECT_GT(hit.distance, 3.0f);
    EXPECT_LT(hit.distance, 5.0f);
}

TEST_F(QueriesTest, BoundsAndClosestPointFollowTheShape) {
    BoxCollider* box = Make<BoxCollider>("Box", {1, 2, 3}, 0);
    box->SetSize({2, 4, 6});
    box->transform()->SetLocalScale(2);
    // Scale applies to the size: half of (2, 4, 6) times 2 gives extents (2, 4, 6), so the lowest
    // y is 2 - 4 = -2 and the right face is at x = 1 + 2 = 3.
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.y, 2, 1e-3f);
    EXPECT_NEAR(b.extents.x, 2, 1e-3f);
    EXPECT_NEAR(b.extents.y, 4, 1e-3f);
    EXPECT_NEAR(b.min().y, -2, 1e-3f);
    Vector3 inside{1, 2, 3};
    // A point inside the shape comes back unchanged, not moved to the surface.
    EXPECT_EQ(box->ClosestPoint(inside), inside);
    Vector3 q = box->ClosestPoint({10, 2, 3});
    EXPECT_NEAR(q.x, 3, 1e-4f);

    SphereCollider* s = Make<SphereCollider>("S", {0, 0, 0}, 0);
    s->SetRadius(1);
    Vector3 p = s->ClosestPoint({0, 5, 0});
    EXPECT_NEAR(p.y, 1, 1e-4f);

    CapsuleCollider* c = Make<CapsuleCollider>("C", {0, 0, 10}, 0);
    c->SetRadius(0.5f);
    c->SetHeight(3);
    // The height includes the round caps, so the top is at 3 / 2 = 1.5 and not at 1.5 plus the
    // radius.
    EXPECT_NEAR(c->ClosestPoint({0, 10, 10}).y, 1.5f, 1e-4f);
    EXPECT_NEAR(c->ClosestPoint({3, 0, 10}).x, 0.5f, 1e-4f);
    EXPECT_NEAR(c->bounds().extents.y, 1.5f, 1e-3f);

    box->SetEnabled(false);
    EXPECT_EQ(box->bounds().extents, Vector3::zero());
}

TEST_F(QueriesTest, MeshColliderAnswersQueriesOnItsSurface) {
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({{5, 0, 5}, {-5, 0, 5}, {-5, 0, -5}, {5, 0, -5}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    GameObject* g = GameObject::Create("Ground");
    g->SetLayer(6);
    auto* mc = g->AddComponent<MeshCollider>();
    mc->SetSharedMesh(mesh);
    RaycastHit hit;
    // The point x = 1, z = 1 lies on the diagonal shared by the two triangles, so this also covers
    // a hit on their common edge.
    ASSERT_TRUE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit, 20, 1 << 6));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(mc->ClosestPoint({1, 3, 1}).y, 0, 1e-4f);
    EXPECT_NEAR(mc->bounds().extents.x, 5, 0.05f);
    // Raised in place: the next query sees the new surface.
    mesh->SetVertices({{5, 2, 5}, {-5, 2, 5}, {-5, 2, -5}, {5, 2, -5}});
    ASSERT_TRUE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit, 20, 1 << 6));
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    // The first query built the shape, which is not counted as a refit. New positions with the
    // same triangles cost one refit.
    EXPECT_EQ(mc->refitCount(), 1);
    mc->SetSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit, 20, 1 << 6));
}

// The collider's shape is protected: a member pointer taken through a subclass reads it.
struct ShapeReader : MeshCollider {
    // C++ lets a subclass reach a protected member only through its own type, so c->shape() would
    // not compile here. Naming it through ShapeReader passes the access check, and the resulting
    // pointer belongs to the base class, so it works on a plain MeshCollider.
    static btCollisionShape* Of(const MeshCollider* c) { return (c->*(&ShapeReader::shape))(); }
};

TEST_F(QueriesTest, MeshRefittedInPlaceKeepsTheBoundsBulletWouldFind) {
    // A scaled quad and a far vertex no triangle uses: the shape's bounds after each in-place refit are the ones
    // Bullet's own search over the triangles gives, to the bit.
    auto mesh = std::make_shared<Mesh>("Quad");
    // y0 sets the height of the two corners on the right, y1 of the two on the left, and shift
    // skews the outline. The fifth vertex is in no triangle.
    auto corners = [](float y0, float y1, float shift) {
        return std::vector<Vector3>{
            {5 + shift, y0, 5}, {-5 + shift, y1, 5}, {-5, y1, -5 - shift}, {5, y0, -5}, {100, 50, 100}};
    };
    mesh->SetVertices(corners(0, 0, 0));
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    GameObject* g = GameObject::Create("Ground");
    g->SetLayer(6);
    g->transform()->SetLocalScale({2, 1, 3});
    auto* mc = g->AddComponent<MeshCollider>();
    mc->SetSharedMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit, 20, 1 << 6));
    // The moves make the bounds shrink as well as grow: the third takes the largest x to 7.75
    // before scaling, and the fourth brings it back to 5.
    const struct { float y0, y1, shift; } moves[] = {{2, 2, 0}, {-1.25f, 3.5f, 0}, {0.1f, -0.3f, 2.75f}, {0, 0, -4}};
    for (const auto& m : moves) {
        mesh->SetVertices(corners(m.y0, m.y1, m.shift));
        Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit, 20, 1 << 6);  // syncs the refit
        auto* shape = static_cast<btTriangleMeshShape*>(ShapeReader::Of(mc));
        ASSERT_NE(shape, nullptr);
        btTransform identity;
        identity.setIdentity();
        btVector3 lo, hi, bulletLo, bulletHi;
        // Must be read before recalcLocalAabb, which overwrites the stored bounds; afterwards both
        // pairs would hold Bullet's own result and the comparison would prove nothing.
        shape->getAabb(identity, lo, hi);
        shape->recalcLocalAabb();
        shape->getAabb(identity, bulletLo, bulletHi);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(lo[i], bulletLo[i]) << "axis " << i << " shift " << m.shift;
            EXPECT_EQ(hi[i], bulletHi[i]) << "axis " << i << " shift " << m.shift;
        }
        // The largest x in use is 7.75, or 15.5 with the scale of 2, whereas the unused vertex
        // would bring at least 100.
        EXPECT_LT(hi.x(), 100);  // the unused vertex stays out
    }
    EXPECT_EQ(mc->refitCount(), 4);
}

TEST_F(QueriesTest, PhysicMaterialSetAndClear) {
    Physics::SetGravity({0, -9.81f, 0});
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
    // Returns how far a box started at speed 5 gets in 50 steps, or 1 s: about 5 units without
    // friction. The first 5 steps let it settle on the floor.
    auto slide = [&](PhysicMaterialPtr m) {
        GameObject* g = GameObject::Create("Slider");
        g->transform()->SetPosition({0, 0.5f, 0});
        auto* box = g->AddComponent<BoxCollider>();
        box->SetSharedMaterial(m);
        auto* rb = g->AddComponent<Rigidbody>();
        Step(5);
        rb->SetVelocity({5, 0, 0});
        Step(50);
        float x = g->transform()->position().x;
        // Both runs start at the same place, so the first box has to be gone before the second one
        // slides.
        DestroyImmediate(g);
        return x;
    };
    auto ice = std::make_shared<PhysicMaterial>();
    ice->dynamicFriction = 0;
    // Minimum lets the zero win over whatever friction the floor has; another way of combining
    // could leave some.
    ice->frictionCombine = PhysicMaterialCombine::Minimum;
    float withIce = slide(ice);
    float plain = slide(nullptr);
    EXPECT_GT(withIce, 4.0f);
    EXPECT_LT(plain, withIce - 1.0f);
}

// A sync looks only at what changed: changes that reach a collider through its parent, its layer or its trigger flag
// must still show in the next query.
TEST_F(QueriesTest, IdleCollidersFollowChangesMadeAroundThem) {
    GameObject* parent = GameObject::Create("Holder");
    BoxCollider* box = Make<BoxCollider>("Box", {0, 0, 0}, 0);
    box->transform()->SetParent(parent->transform());
    const Vector3 down{0, -1, 0};
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, down, 10));
    Physics::Simulate(0.02f);  // settled: nothing is queued any more
    // Only the parent moves. The box's own local position is untouched, yet its world position
    // becomes x = 10.
    parent->transform()->SetPosition({10, 0, 0});
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, down, 10));
    EXPECT_TRUE(Physics::Raycast({10, 5, 0}, down, 10));
    box->gameObject()->SetLayer(8);
    EXPECT_FALSE(Physics::Raycast({10, 5, 0}, down, 10, 1 << 0));
    EXPECT_TRUE(Physics::Raycast({10, 5, 0}, down, 10, 1 << 8));
    box->SetIsTrigger(true);
    // The same ray and mask hit just before, so the trigger flag alone accounts for this miss.
    EXPECT_FALSE(Physics::Raycast({10, 5, 0}, down, 10, 1 << 8, QueryTriggerInteraction::Ignore));
}

}  // namespace
}  // namespace engine
