/*
 * Checks helpers for game objects, layers, quaternions and vectors. The object cases share a small
 * tree and step a frame where a removal is deferred; the vector cases are plain calls with worked
 * values. Several of them fix conventions that are easy to mix up, such as degrees against radians
 * or an object's own flag against its parent's.
 */
#include "game/core/util/scene_object_ext.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/core/util/vector_ext.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class Marker : public engine::Component {};
class OtherMarker : public engine::Component {};

// The tree is Root with children A and B, and Deep under A. Deep is inactive, so path lookup and
// layer changes are shown to reach inactive objects too.
class SceneObjectExtTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        root = GameObject::Create("Root");
        a = GameObject::Create("A", root->transform());
        b = GameObject::Create("B", root->transform());
        deep = GameObject::Create("Deep", a->transform());
        deep->SetActive(false);
    }
    GameObject *root, *a, *b, *deep;
};

TEST_F(SceneObjectExtTest, ChildrenPathsAndLayers) {
    // Direct children alone, in sibling order; Deep is not in the list.
    EXPECT_EQ(SceneObjectExt::FindAllChildren(root), (std::vector<GameObject*>{a, b}));
    // The path starts below the given object, so Root's own name is not part of it.
    EXPECT_EQ(SceneObjectExt::Find(root, "A/Deep"), deep);
    EXPECT_EQ(SceneObjectExt::Find(root, "A/Nope"), nullptr);

    // Without the last argument set, the children keep layer 0; with it, the change goes down to
    // Deep.
    SceneObjectExt::SetLayer(root, 9, false);
    EXPECT_EQ(root->layer(), 9);
    EXPECT_EQ(a->layer(), 0);
    SceneObjectExt::SetLayer(root, 9, true);
    EXPECT_EQ(deep->layer(), 9);
    Korvane::SceneObjectExtensions::SetLayerRecursively(root, 4);
    for (GameObject* go : {root, a, b, deep}) EXPECT_EQ(go->layer(), 4);
}

TEST_F(SceneObjectExtTest, RemovalIsDeferredWhilePlaying) {
    // A Ref turns empty when its object is destroyed, whereas the raw pointers a and b would be
    // left dangling.
    engine::Ref<GameObject> ra = a, rb = b;
    SceneObjectExt::RemoveAllChildren(root);
    EXPECT_TRUE(ra);  // deferred: alive until the end of the frame
    Step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(SceneObjectExtTest, ComponentRemovalKeepsTheTransform) {
    root->AddComponent<Marker>();
    root->AddComponent<Marker>();
    root->AddComponent<OtherMarker>();
    // AddComponent returns the new marker, whose object is b, so this adds one and removes it
    // again.
    SceneObjectExt::RemoveComponent<Marker>(b->AddComponent<Marker>()->gameObject());
    // Takes both markers at once and must leave the component of the other type alone.
    SceneObjectExt::RemoveComponents<Marker>(root);
    Step();
    EXPECT_EQ(root->GetComponents<Marker>().size(), 0u);
    EXPECT_NE(root->GetComponent<OtherMarker>(), nullptr);
    EXPECT_EQ(b->GetComponent<Marker>(), nullptr);
    SceneObjectExt::RemoveAllComponents(root);
    Step();
    // The transform is part of the object itself, so it is what remains after everything else is
    // removed.
    ASSERT_EQ(root->components().size(), 1u);
    EXPECT_EQ(root->components()[0].get(), root->transform());
}

TEST_F(SceneObjectExtTest, VisibilityPositionAndDestroy) {
    auto* marker = a->AddComponent<Marker>();
    root->SetActive(false);
    EXPECT_TRUE(SceneObjectExt::IsVisible(marker));  // its own flag, not the parent's
    SceneObjectExt::SetVisible(marker, false);
    EXPECT_FALSE(a->activeSelf());
    root->SetActive(true);
    root->transform()->SetPosition({1, 2, 3});
    SceneObjectExt::SetPosY(root, 7);
    // Just y is replaced: (1, 2, 3) becomes (1, 7, 3).
    EXPECT_EQ(SceneObjectExt::GetPosition(root), Vector3(1, 7, 3));
    engine::Ref<GameObject> ra = a;
    // Given a component, this destroys the whole object that carries it.
    SceneObjectExt::Destroy(marker);
    Step();
    EXPECT_FALSE(ra);
}

TEST(KorvaneExtensions, LayerMasksAndQuaternions) {
    // The value is a mask, 1 << 3 = 8. Layer 35 gives the same, as the shift wraps at 32 and 35 -
    // 32 = 3.
    EXPECT_EQ(Korvane::LayerMaskExtensions::GetRaycastValue(3), 8);
    EXPECT_EQ(Korvane::LayerMaskExtensions::GetRaycastValue(35), 8);
    // Validity means that no component is infinite or NaN; length is not judged, so all zeros
    // pass.
    EXPECT_TRUE(Korvane::QuaternionExtensions::IsValid({0, 0, 0, 0}));
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    EXPECT_FALSE(Korvane::QuaternionExtensions::IsValid({inf, 0, 0, 1}));
    EXPECT_FALSE(Korvane::QuaternionExtensions::IsValid({0, 0, nan, 1}));
}

TEST(VectorExt, AnglesLerpAndConversions) {
    // Degrees about the Y axis, measured from +z towards +x. Equal points have no direction and
    // give 0.
    EXPECT_FLOAT_EQ(Vector3Ext::AngleY({0, 0, 0}, {1, 0, 0}), 90);
    EXPECT_FLOAT_EQ(Vector3Ext::AngleY({0, 0, 0}, {0, 0, 1}), 0);
    EXPECT_FLOAT_EQ(Vector3Ext::AngleY({0, 0, 0}, {0, 0, -1}), 180);
    EXPECT_FLOAT_EQ(Vector3Ext::AngleY({2, 0, 2}, {2, 0, 2}), 0);
    EXPECT_FLOAT_EQ(Vector2Ext::AngleY({0, 0}, {0, 5}), 0);
    // The 2D version tells the side and not the true angle: (-1, 5) is only about 11 degrees left
    // of up, yet gives -90, and (3, -5) gives 90.
    EXPECT_FLOAT_EQ(Vector2Ext::AngleY({0, 0}, {-1, 5}), -90);
    EXPECT_FLOAT_EQ(Vector2Ext::AngleY({0, 0}, {3, -5}), 90);
    // The factor is clamped to 1, so 1.7 ends at the target and does not overshoot. The target's z
    // of 9 is dropped.
    EXPECT_EQ(Vector2Ext::Lerp({0, 0}, {4, 6, 9}, 1.7f), Vector2(4, 6));
    EXPECT_EQ(Vector2Ext::Lerp({0, 0}, {4, 6, 9}, 0.5f), Vector2(2, 3));
    // 1 + 4 + 4 = 9, whose root is the distance 3 below.
    EXPECT_FLOAT_EQ(Vector3Ext::SqrDistance({0, 0, 0}, {1, 2, 2}), 9);
    EXPECT_FLOAT_EQ(Vector3Ext::Distance({0, 0, 0}, {1, 2, 2}), 3);
    EXPECT_EQ(Vector3Ext::Add({1, 2, 3}, {1, 1}), Vector3(2, 3, 3));
    EXPECT_EQ(Vector4Ext::ToXYZ({1, 2, 3, 4}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector2Ext::mid, Vector2(0.5f, 0.5f));
    // This one takes degrees, while Vector2FromAngle below takes radians. The results are compared
    // with a tolerance because sine and cosine are not exact in float.
    Vector2 up = Vector2Ext::ForAngle(90);
    EXPECT_NEAR(up.x, 0, 1e-6f);
    EXPECT_NEAR(up.y, 1, 1e-6f);
    Vector2 r = Vector2Ext::Vector2FromAngle(engine::Mathf::PI);
    EXPECT_NEAR(r.x, -1, 1e-6f);
}

TEST_F(SceneObjectExtTest, RotateWithVector2TurnsAboutZ) {
    // The vector's direction counts and not its length: (0, 2) points up, which is 90 degrees from
    // +x.
    Vector2Ext::RotateWithVector2(root->transform(), {0, 2});
    EXPECT_NEAR(root->transform()->eulerAngles().z, 90, 1e-3f);
    // A zero vector has no direction; it turns the transform back to 0 and does not leave it at
    // 90.
    Vector2Ext::RotateWithVector2(root->transform(), {0, 0});
    EXPECT_NEAR(root->transform()->eulerAngles().z, 0, 1e-3f);
}

}  // namespace
}  // namespace game
