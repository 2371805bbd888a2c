/*
 * Drives a masked ScrollRect through its setters and through simulated pointer and wheel input,
 * then reads the result from the content's anchoredPosition. The fixture builds one list under a
 * canvas and collects the onValueChanged values in changes. Content 1600 high in a 600 high
 * viewport gives y a range from 0 at the top to 1000 at the end. Position setters act at once,
 * while glide and wheel need an engine step.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;
using testing::MakeRect;

// A vertical list: viewport 400 x 600 at the screen centre, content 1600 high anchored at the top.
class ScrollRectTest : public TestEngine {
  protected:
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> changes;
    void SetUp() override {
        TestEngine::SetUp();
        canvas = MakeCanvas();
        scroll = Build(canvas->transform(), {400, 600}, 1600);
        content = scroll->content.get();
        scroll->onValueChanged.AddListener([this](Vector2 v) { changes.push_back(v); });
    }
    static ScrollRect* Build(Transform* parent, Vector2 size, float contentHeight) {
        Image* view = MakeImage("Scroll", parent, {0, 0}, size);
        view->gameObject()->AddComponent<RectMask2D>();
        auto* s = view->gameObject()->AddComponent<ScrollRect>();
        s->horizontal = false;
        RectTransform* c = MakeRect("Content", view->transform());
        // The content stretches over the viewport's width, so a size delta of 0 in x gives it the
        // full width. With its pivot and anchors on the top edge, anchoredPosition y equals the
        // distance scrolled.
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, contentHeight});
        c->SetAnchoredPosition({0, 0});
        s->content = c;
        return s;
    }
};

TEST_F(ScrollRectTest, NormalizedPositionReadsAndMovesTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // Normalised 1 is the top and 0 the end: y = (1 - position) * (1600 - 600), so 0 gives 1000
    // and 0.5 gives 500.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 1000, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 500, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes[1].y, 0.5f, 1e-5f);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // -1 would work out to y 2000; Clamped holds the content at the end, 1000.
    scroll->SetVerticalNormalizedPosition(-1);
    EXPECT_NEAR(content->anchoredPosition().y, 1000, 1e-3f);
}

TEST_F(ScrollRectTest, DragScrollsAndInertiaGlidesThenStops) {
    // The movement up to the drag threshold (the first 10 px step) is not scrolled, as in the toolkit.
    ui::Drag({540, 900}, {540, 1100}, 20);
    EXPECT_NEAR(content->anchoredPosition().y, 190, 1e-3f);
    scroll->SetVelocity({0, 500});
    Step();
    EXPECT_FALSE(changes.empty());
    float after = content->anchoredPosition().y;
    EXPECT_GT(after, 190);
    AdvanceSeconds(5);
    // Compared exactly: the decay has to end at zero, not only come close, or the content would
    // keep creeping.
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    float rest = content->anchoredPosition().y;
    Step(3);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, rest);
    scroll->SetVelocity({0, 500});
    scroll->StopMovement();
    Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, rest);
}

TEST_F(ScrollRectTest, ElasticPullBeyondTheTopSpringsBack) {
    ui::Drag({540, 1100}, {540, 900}, 4);  // pull down past the top
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200);  // rubber band gives less than the finger moved
    AdvanceSeconds(2);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollRectTest, WheelScrolls) {
    // The pointer rests at the viewport's centre, so the wheel event finds the list; a delta of
    // -30 moves the content 30 up.
    Input::PointerMove({540, 960});
    Input::ScrollWheel({0, -30});
    Step();
    EXPECT_NEAR(content->anchoredPosition().y, 30, 1e-3f);
}

TEST_F(ScrollRectTest, DraggingAcrossARowButtonCancelsItsClick) {
    int clicks = 0;
    Image* row = MakeImage("Row", content, {0, -700}, {300, 200});
    row->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    ui::Drag({540, 960}, {540, 1060}, 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->anchoredPosition().y, 0);
}

TEST_F(ScrollRectTest, CrossDragOfANestedListGoesToTheParent) {
    // A horizontal pager holding the vertical list.
    Image* pagerImage = MakeImage("Pager", canvas->transform(), {0, 0}, {800, 800});
    pagerImage->transform()->SetAsFirstSibling();
    auto* pager = pagerImage->gameObject()->AddComponent<ScrollRect>();
    pager->vertical = false;
    RectTransform* pages = MakeRect("Pages", pagerImage->transform(), {0, 0}, {2400, 800});
    pager->content = pages;
    // Passing false keeps the list's local position, so it stays centred in pages and under the
    // screen centre where the drags start.
    scroll->transform()->SetParent(pages, false);
    scroll->routeCrossDragsToParent = true;
    Canvas::ForceUpdateCanvases();

    Vector2 pagesStart = pages->anchoredPosition();
    ui::Drag({540, 960}, {440, 960}, 10);  // across the list
    // Ten steps of 10 px, the first of which goes to the drag threshold, leave 90.
    EXPECT_NEAR(pages->anchoredPosition().x, pagesStart.x - 90, 1e-3f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);

    // The list now sits 90 further left, spanning x 250 to 650, so a press at 540 still lands on
    // it.
    ui::Drag({540, 960}, {540, 1060}, 10);  // along the list
    EXPECT_NEAR(content->anchoredPosition().y, 90, 1e-3f);
    EXPECT_NEAR(pages->anchoredPosition().x, pagesStart.x - 90, 1e-3f);
}

}  // namespace
}  // namespace engine
