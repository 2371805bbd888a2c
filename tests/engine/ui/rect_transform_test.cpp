/*
 * Checks how anchors, pivot, anchored position and size delta combine into a rectangle, and how
 * that rectangle responds to changes of parent. Rects are given relative to the object's own
 * pivot, and local positions relative to the parent's pivot. The cases read results straight after
 * the setters, without a Step, so positions have to be up to date at once. The fixture supplies a
 * 400 x 200 parent centred on the origin, which the expected numbers start from.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace engine {
namespace {

using testing::MakeRect;

class RectTransformTest : public TestEngine {
  protected:
    RectTransform* parent = nullptr;
    void SetUp() override {
        TestEngine::SetUp();
        parent = MakeRect("Parent", nullptr, {0, 0}, {400, 200});
    }
};

// Inputs first, then the expected rect around the child's own pivot and the expected pivot
// position in the parent.
struct PlacementCase {
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect rect;
    Vector2 local;
};

// In the second case the anchor is the parent's top left corner (-200, 100); adding (10, -20) puts
// the pivot at (-190, 80), and since the pivot is the child's own top left, the rect runs down
// from 0 to -50. In the stretched cases the size delta is added to the parent's size: 400 - 20 =
// 380 by 200 - 40 = 160.
TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangle) {
    // Parent rect: x -200..200, y -100..100.
    const PlacementCase cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
        {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {0, -50, 100, 50}, {-190, 80}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}, {0, 0}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {-200, -30, 400, 30}, {0, 100}},
        {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {60, 60}, {-60, 0, 60, 60}, {195, -95}},
    };
    for (const auto& c : cases) {
        RectTransform* rt = MakeRect("Child", parent);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rt->rect(), c.rect);
        EXPECT_FLOAT_EQ(rt->localPosition().x, c.local.x);
        EXPECT_FLOAT_EQ(rt->localPosition().y, c.local.y);
    }
}

TEST_F(RectTransformTest, StretchedChildFollowsParentResizeAtOnce) {
    RectTransform* child = MakeRect("Child", parent);
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeDelta({-20, -20});
    RectTransform* grandchild = MakeRect("Grand", child->transform());
    grandchild->SetAnchors({1, 1}, {1, 1});
    grandchild->SetPivot({1, 1});
    grandchild->SetAnchoredPosition({0, 0});
    // The stretched child becomes 600 - 20 by 300 - 20, so its top right corner lies at (290,
    // 140). The grandchild is pinned there and moves with it, though its own anchored position
    // does not change.
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(child->rect(), Rect(-290, -140, 580, 280));
    EXPECT_FLOAT_EQ(grandchild->position().x, 290);
    EXPECT_FLOAT_EQ(grandchild->position().y, 140);
    EXPECT_EQ(grandchild->anchoredPosition(), Vector2(0, 0));
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
    RectTransform* rt = MakeRect("Child", parent);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // The offsets are distances from the two anchor corners: 400 - 10 - 30 = 360 and 200 - 20 - 40
    // = 140.
    EXPECT_EQ(rt->rect().size(), Vector2(360, 140));
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt->rect().width, 100);
    // The anchors stay stretched, so a width of 100 is stored as the difference from the parent's
    // width, 100 - 400 = -300.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -300);
}

TEST_F(RectTransformTest, WorldCornersRunBottomLeftTopLeftTopRightBottomRight) {
    parent->SetLocalPosition({1000, 500, 0});
    RectTransform* rt = MakeRect("Child", parent, {0, 0}, {100, 50});
    // The array must have room for four corners. The order matters to callers that pick a corner
    // by index, such as 1 for the top left.
    Vector3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_EQ(c[0], Vector3(950, 475, 0));
    EXPECT_EQ(c[1], Vector3(950, 525, 0));
    EXPECT_EQ(c[2], Vector3(1050, 525, 0));
    EXPECT_EQ(c[3], Vector3(1050, 475, 0));
}

TEST_F(RectTransformTest, ReparentKeepsAnchoredOrWorldPosition) {
    RectTransform* other = MakeRect("Other", nullptr, {0, 0}, {100, 100});
    other->SetLocalPosition({500, 0, 0});
    RectTransform* a = MakeRect("A", parent);
    a->SetAnchors({0, 0}, {0, 0});
    a->SetAnchoredPosition({10, 10});
    // Passing false keeps the anchored position and lets the object move. The new parent's left
    // edge is at 500 - 50 = 450, so the child ends up at 460.
    a->SetParent(other, false);
    EXPECT_EQ(a->anchoredPosition(), Vector2(10, 10));
    EXPECT_FLOAT_EQ(a->position().x, 500 - 50 + 10);

    RectTransform* b = MakeRect("B", parent, {30, 0});
    Vector3 world = b->position();
    // Passing true keeps the world position and works out the anchored one afresh: 30 - 500 =
    // -470.
    b->SetParent(other, true);
    EXPECT_FLOAT_EQ(b->position().x, world.x);
    EXPECT_FLOAT_EQ(b->anchoredPosition().x, 30 - 500);
}

TEST_F(RectTransformTest, InstantiatedCopyKeepsAnchoredPositionUnderAnotherParent) {
    RectTransform* src = MakeRect("Row", parent);
    src->SetAnchors({0, 1}, {1, 1});
    src->SetPivot({0.5f, 1});
    src->SetSizeDelta({0, 80});
    src->SetAnchoredPosition({0, -15});
    RectTransform* inner = MakeRect("Inner", src, {5, -5}, {20, 20});
    // A parent of another size tells the copied values apart: stretching must give the new width
    // of 800, and the top edge is now at 400 instead of 100.
    RectTransform* other = MakeRect("Other", nullptr, {0, 0}, {800, 800});

    GameObject* copy = Instantiate(src->gameObject(), other);
    auto* rt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, -15));
    EXPECT_EQ(rt->rect().size(), Vector2(800, 80));
    // The anchored offset of -15 is kept and the local position follows from it, 385 here against
    // 85 for the source.
    EXPECT_FLOAT_EQ(rt->localPosition().y, 400 - 15);
    auto* copyInner = dynamic_cast<RectTransform*>(rt->Find("Inner"));
    ASSERT_NE(copyInner, nullptr);
    EXPECT_EQ(copyInner->anchoredPosition(), inner->anchoredPosition());
}

TEST_F(RectTransformTest, AddingTheRectKeepsTheObjectsPlace) {
    GameObject* go = GameObject::Create("Plain", parent);
    go->transform()->SetLocalPosition({40, 30, 0});
    auto* rt = go->AddComponent<RectTransform>();
    // The new rect takes over as the object's transform, so the object's position and parent must
    // carry over to it.
    EXPECT_EQ(go->transform(), rt);
    // Equal to the local position because the anchors and the parent's pivot are both centred.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(40, 30));
    EXPECT_FLOAT_EQ(rt->localPosition().x, 40);
    rt->SetLocalPosition({0, 10, 0});
    // Writing the local position also updates the anchored one, which keeps the two in step.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 10));
}

TEST_F(RectTransformTest, ScreenPointToLocalPointUnderOverlay) {
    parent->SetLocalPosition({540, 960, 0});
    parent->SetLocalScale(2.0f);
    Vector2 local;
    ASSERT_TRUE(ui::ScreenPointToLocalPointInRectangle(parent, {640, 1060}, nullptr, local));
    // The point is (100, 100) pixels from the parent's centre, and the scale of 2 halves that to
    // (50, 50).
    EXPECT_FLOAT_EQ(local.x, 50);
    EXPECT_FLOAT_EQ(local.y, 50);
    // Scaled by 2, the half width of 200 reaches 400 pixels on screen, so 399 is inside and 401 is
    // outside.
    EXPECT_TRUE(ui::RectangleContainsScreenPoint(parent, {540 + 399, 960}, nullptr));
    EXPECT_FALSE(ui::RectangleContainsScreenPoint(parent, {540 + 401, 960}, nullptr));
}

}  // namespace
}  // namespace engine
