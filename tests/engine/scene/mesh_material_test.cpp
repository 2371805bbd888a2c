// Meshes, materials, renderers and the primitive library.
#include <gtest/gtest.h>

#include "engine/math/matrix4x4.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/primitives.h"
#include "engine/scene/renderer.h"
#include "test_engine.h"

namespace engine {
namespace {

class SceneTest : public TestEngine {};

TEST_F(SceneTest, MeshChangesBumpTheVersionAndKeepIndicesInRange) {
    Mesh m("Quad");
    uint64_t v0 = m.version();
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 2}});
    EXPECT_GT(m.version(), v0);
    EXPECT_EQ(m.bounds().max(), Vector3(1, 1, 2));
    // Only four vertices exist, so index 9 is invalid. The whole triangle goes, not just the bad
    // index, which keeps the list a multiple of three.
    m.SetIndices({0, 1, 2, 2, 1, 9}, 0);  // the second triangle points past the vertices
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log->Count("dropped triangles"), 1);
    uint64_t v1 = m.version();
    // Raises the version without touching the data, so whoever compares versions will see the mesh
    // as changed.
    m.MarkModified();
    EXPECT_GT(m.version(), v1);
    m.RecalculateNormals();
    // For the triangle 0, 1, 2 the edges are (0, 1, 0) and (1, 0, 0), and their cross product is
    // (0, 0, -1).
    EXPECT_NEAR(m.normals()[0].z, -1, 1e-5f);  // clockwise seen from -z faces -z
    // Writing to submesh 2 when only submesh 0 has been filled makes the list grow to three and
    // leaves submesh 1 empty. triangleCount adds up all submeshes: one triangle in 0 and one in 2.
    m.SetTriangles({0, 1, 3}, 2);
    EXPECT_EQ(m.subMeshCount(), 3);
    EXPECT_EQ(m.triangleCount(), 2);
    m.Clear();
    EXPECT_TRUE(m.vertices().empty());
    EXPECT_TRUE(m.triangles().empty());
}

TEST_F(SceneTest, SharedMaterialsAreSharedUntilARendererAsksForItsOwn) {
    auto shared = std::make_shared<Material>("Prop");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);
    // Both renderers hold the same object, so a change made through one is read back through the
    // other.
    ra->sharedMaterial()->SetFloat("_VertexFrequency", 2);
    EXPECT_EQ(rb->sharedMaterial()->GetFloat("_VertexFrequency"), 2);

    // The first call clones the shared material and keeps the clone on this renderer; later calls
    // return that clone. Writing to it leaves the shared material, and so the other renderer,
    // unchanged.
    MaterialPtr own = ra->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(ra->material(), own);  // same instance afterwards
    EXPECT_EQ(own->name, "Prop (Instance)");
    own->SetFloat("_VertexFrequency", 0);
    own->SetColor(Color::red());
    EXPECT_EQ(shared->GetFloat("_VertexFrequency"), 2);
    EXPECT_EQ(shared->color(), Color::white());

    // Three slots: main, sea, top; the texture offset of one slot moves only that slot.
    rb->SetSharedMaterials({shared, std::make_shared<Material>("Sea"), std::make_shared<Material>("Top")});
    // Bound by reference, so the edit below reaches the renderer's own slot.
    auto& mats = rb->materials();
    ASSERT_EQ(mats.size(), 3u);
    mats[1]->SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_EQ(mats[1]->GetTextureOffset("_MainTex"), Vector2(0.5f, 0));
    EXPECT_EQ(mats[2]->mainTextureOffset(), Vector2(0, 0));
    EXPECT_FALSE(mats[2]->HasProperty("_Missing"));
    // Reading a property that was never set gives 0 and is not an error.
    EXPECT_EQ(mats[2]->GetFloat("_Missing"), 0);
}

TEST_F(SceneTest, RendererBoundsFollowTheTransform) {
    GameObject* g = CreatePrimitive(PrimitiveType::Box, "Crate");
    g->transform()->SetPosition({1, 2, 3});
    g->transform()->SetLocalScale({2, 4, 1});
    Bounds b = g->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    EXPECT_NEAR(b.size().x, 2, 1e-4f);
    EXPECT_NEAR(b.size().y, 4, 1e-4f);
    // A quarter turn about z lays the long side, 4, along x. The bounds were returned by value, so
    // they must be fetched again to see the turn.
    g->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    b = g->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(b.size().x, 4, 1e-3f);
    EXPECT_TRUE(g->GetComponent<MeshRenderer>()->receiveShadows);
    EXPECT_NE(g->GetComponent<BoxCollider>(), nullptr);

    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    // A sprite has no mesh to measure; its bounds come from this size and the transform.
    sprite->size = {2, 1};
    EXPECT_NEAR(sprite->bounds().size().x, 2, 1e-4f);
}

TEST_F(SceneTest, PrimitivesFaceOutwardAndFillTheirSize) {
    // Size is the full extent at scale 1. The cylinder and the capsule are two units tall, the
    // others one.
    struct Case {
        PrimitiveType type;
        Vector3 size;
    } cases[] = {{PrimitiveType::Box, {1, 1, 1}},
                 {PrimitiveType::Sphere, {1, 1, 1}},
                 {PrimitiveType::Cylinder, {1, 2, 1}},
                 {PrimitiveType::Capsule, {1, 2, 1}},
                 {PrimitiveType::Cone, {1, 1, 1}}};
    for (auto& c : cases) {
        MeshPtr m = Primitives::Get(c.type);
        ASSERT_TRUE(m) << Primitives::Name(c.type);
        EXPECT_EQ(m->name, Primitives::Name(c.type));
        // Compares pointers: each type has one mesh that all callers share, so editing it would
        // change every user of that primitive.
        EXPECT_EQ(Primitives::Get(c.type), m);  // shared
        EXPECT_EQ(m->normals().size(), m->vertices().size());
        EXPECT_NEAR(m->bounds().size().x, c.size.x, 1e-3f) << m->name;
        EXPECT_NEAR(m->bounds().size().y, c.size.y, 1e-3f) << m->name;
        EXPECT_NEAR(m->bounds().center.y, 0, 1e-3f) << m->name;
        const auto& v = m->vertices();
        const auto& t = m->triangles();
        ASSERT_GT(t.size(), 0u);
        int inward = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            Vector3 a = v[static_cast<size_t>(t[i])], b = v[static_cast<size_t>(t[i + 1])],
                    d = v[static_cast<size_t>(t[i + 2])];
            // Same winding rule as in the quad test: the normal points to the side from which the
            // corners run clockwise.
            Vector3 n = Vector3::Cross(b - a, d - a);
            Vector3 centroid = (a + b + d) / 3.0f;
            // These shapes are convex and enclose the origin, so an outward normal never points
            // against the vector from the origin to the triangle's centroid. The small margin lets
            // triangles of almost no area pass, as their normal is close to zero.
            if (Vector3::Dot(n, centroid) < -1e-6f) ++inward;
        }
        EXPECT_EQ(inward, 0) << m->name;
    }
    // The argument is a radius, so the sphere measures 4 across.
    EXPECT_NEAR(Primitives::Sphere(2)->bounds().size().z, 4, 1e-3f);
    GameObject* cone = CreatePrimitive(PrimitiveType::Cone);
    ASSERT_NE(cone->GetComponent<MeshCollider>(), nullptr);
    EXPECT_TRUE(cone->GetComponent<MeshCollider>()->convex());
}

TEST_F(SceneTest, MeshFilterCopiesOnlyWhenItsOwnMeshIsAsked) {
    auto shared = Primitives::Box();
    auto* f = GameObject::Create("F")->AddComponent<MeshFilter>();
    f->SetSharedMesh(shared);
    EXPECT_EQ(f->sharedMesh(), shared);
    // Asking for the filter's own mesh makes a copy once and returns the same copy from then on,
    // so changes to it stay away from the shared primitive.
    MeshPtr own = f->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(f->mesh(), own);
    EXPECT_EQ(own->vertices().size(), shared->vertices().size());
}

// Pure arithmetic, so it runs without the engine fixture.
TEST(Matrix4x4Test, ComposesInvertsAndProjects) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    Vector3 p{0.5f, -1, 4};
    Vector3 q = m.MultiplyPoint3x4(p);
    // Spells out the order that TRS must follow: scale first, then rotate, then translate. Another
    // order gives a different point for these values.
    Vector3 expected = Vector3{1, 2, 3} + Quaternion::Euler(10, 20, 30) * (p * 2.0f);
    EXPECT_NEAR((q - expected).magnitude(), 0, 1e-4f);
    Vector3 back = m.inverse().MultiplyPoint3x4(q);
    EXPECT_NEAR((back - p).magnitude(), 0, 1e-4f);
    // View space looks down -z, so the near plane at 1 is z = -1 and the far plane at 100 is z =
    // -100. MultiplyPoint must divide by w to bring them to -1 and 1; the 3x4 form used above does
    // without that division.
    Matrix4x4 proj = Matrix4x4::Perspective(60, 1, 1, 100);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, -1}).z, -1, 1e-4f);   // near plane
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, -100}).z, 1, 1e-4f);  // far plane
    // A matrix that cannot be inverted yields zero and not infinities or NaN.
    EXPECT_EQ(Matrix4x4::zero().inverse(), Matrix4x4::zero());
}

}  // namespace
}  // namespace engine
