/*
 * Checks how canvases turn a tree of graphics into screen output: scaling to the resolution, draw
 * order, group alpha and flags, aspect fitting, mask clipping and hit tests. Tests build small
 * trees with MakeCanvas and MakeImage, change them, then read back rects, ui::CollectDrawList or
 * EventSystem::RaycastTop. Draw list and hit test positions are in screen pixels, where 540, 960
 * is the centre of a 1080 x 1920 screen at scale 1.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/mask.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;

class CanvasTest : public TestEngine {};

TEST_F(CanvasTest, ScaleFactorFollowsTheReferenceResolution) {
    struct Case {
        int w, h;
        float match;
        float factor;
    };
    // Match 0 follows the width, 1 the height, and values between blend the two ratios
    // geometrically: at 1080 x 3840 the ratios are 1 and 2, so match 0.5 gives 2^0.5 = 1.4142, not
    // the plain average 1.5.
    const Case cases[] = {
        {1080, 1920, 0, 1}, {540, 960, 0, 0.5f}, {2160, 3840, 1, 2},
        {1080, 3840, 0, 1}, {1080, 3840, 1, 2},  {1080, 3840, 0.5f, 1.41421356f},
    };
    for (const auto& c : cases) {
        Screen::SetResolution(c.w, c.h);
        Canvas* canvas = MakeCanvas();
        canvas->gameObject()->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        // The match value was written after the canvas was made, so the layout is forced here
        // before the factor is read.
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        // The root rect is in canvas units, so units times factor must give back the pixels: 540 x
        // 960 at factor 0.5 has a rect of 1080 x 1920.
        Rect r = canvas->rectTransform()->rect();
        EXPECT_NEAR(r.width * c.factor, static_cast<float>(c.w), 1e-2f);
        EXPECT_NEAR(r.height * c.factor, static_cast<float>(c.h), 1e-2f);
        EXPECT_EQ(canvas->pixelRect(), Rect(0, 0, static_cast<float>(c.w), static_cast<float>(c.h)));
        DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(CanvasTest, RootCanvasCoversTheScreenInPixels) {
    Screen::SetResolution(540, 960);
    Canvas* canvas = MakeCanvas();
    Image* corner = MakeImage("Corner", canvas->transform());
    // Anchors and pivot at the top right with no offset put the image's own corner exactly on the
    // screen's corner.
    corner->rectTransform()->SetAnchors({1, 1}, {1, 1});
    corner->rectTransform()->SetPivot({1, 1});
    corner->rectTransform()->SetAnchoredPosition({0, 0});
    Rect w = corner->rectTransform()->worldRect();
    EXPECT_NEAR(w.xMax(), 540, 1e-3f);
    EXPECT_NEAR(w.yMax(), 960, 1e-3f);
    EXPECT_NEAR(w.width, 50, 1e-3f);  // 100 canvas units at scale 0.5
}

TEST_F(CanvasTest, DrawListFollowsSortOrderThenHierarchy) {
    Canvas* top = MakeCanvas("Top", 10);
    Canvas* bottom = MakeCanvas("Bottom", 0);
    // The graphic on the higher canvas is made first, so creation order alone would give the wrong
    // list.
    Image* a = MakeImage("A", top->transform());
    Image* b = MakeImage("B", bottom->transform());
    Image* b2 = MakeImage("B2", b->transform());
    Image* hidden = MakeImage("Hidden", bottom->transform());
    hidden->gameObject()->SetActive(false);
    auto list = ui::CollectDrawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].graphic, b);
    EXPECT_EQ(list[1].graphic, b2);
    EXPECT_EQ(list[2].graphic, a);
    // Disabling the canvas component drops the graphics below it, here A, though their objects
    // stay active.
    top->SetEnabled(false);
    EXPECT_EQ(ui::CollectDrawList().size(), 2u);
}

TEST_F(CanvasTest, NestedOverrideCanvasDrawsAsItsOwnLayer) {
    Canvas* root = MakeCanvas("Root", 0);
    Image* panel = MakeImage("Panel", root->transform());
    // PopupImage sits under Panel on a canvas of order 0, but its own overriding canvas lifts it
    // to 500, above O at 100. Without the override it would be drawn right after Panel.
    Image* popupImage = MakeImage("PopupImage", panel->transform());
    auto* nested = popupImage->gameObject()->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 500;
    Canvas* other = MakeCanvas("Other", 100);
    Image* o = MakeImage("O", other->transform());
    auto list = ui::CollectDrawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].graphic, panel);
    EXPECT_EQ(list[1].graphic, o);
    EXPECT_EQ(list[2].graphic, popupImage);
    EXPECT_EQ(list[2].sortingOrder, 500);
}

TEST_F(CanvasTest, CanvasGroupsMultiplyAlphaAndCombineFlags) {
    Canvas* canvas = MakeCanvas();
    Image* outer = MakeImage("Outer", canvas->transform());
    Image* inner = MakeImage("Inner", outer->transform());
    auto* g1 = outer->gameObject()->AddComponent<CanvasGroup>();
    auto* g2 = inner->gameObject()->AddComponent<CanvasGroup>();
    g1->alpha = 0.5f;
    g2->alpha = 0.5f;
    inner->color = Color(1, 1, 1, 0.8f);
    // Both groups and the image's own colour count: 0.5 x 0.5 x 0.8 = 0.2.
    EXPECT_FLOAT_EQ(inner->EffectiveAlpha(), 0.2f);
    g1->interactable = false;
    EXPECT_FALSE(CanvasGroup::IsInteractable(inner->gameObject()));
    // From here the walk up the parents stops at g2, so g1 affects neither the flags nor the
    // alpha. The static EffectiveAlpha covers groups only, which is why 0.5 comes back without the
    // colour's 0.8.
    g2->ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::IsInteractable(inner->gameObject()));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner->gameObject()), 0.5f);
}

TEST_F(CanvasTest, PreserveAspectShrinksTheDrawnRect) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Icon", canvas->transform(), {0, 0}, {200, 100});
    img->sprite = Sprite::Create("Chest0", 50, 50);
    EXPECT_EQ(img->GetDrawingRect(), Rect(-100, -50, 200, 100));
    img->preserveAspect = true;
    // The square sprite is limited by the shorter side: min(200 / 50, 100 / 50) = 2, so it is
    // drawn 100 x 100 and stays centred in the 200 wide rect.
    EXPECT_EQ(img->GetDrawingRect(), Rect(-50, -50, 100, 100));
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), Vector2(50, 50));
}

TEST_F(CanvasTest, MaskGivesClipRectToChildren) {
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage("View", canvas->transform(), {0, 0}, {200, 200});
    // Hiding the mask's graphic takes View out of the draw list but must keep its clipping.
    view->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    // Item covers 100 to 200 above the centre while View ends at 100, so the clip rect leaves
    // nothing of it to see. It is still listed: clipping is passed on with the entry and does not
    // remove it.
    Image* item = MakeImage("Item", view->transform(), {0, 150}, {100, 100});
    auto list = ui::CollectDrawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].graphic, item);
    EXPECT_TRUE(list[0].clipped);
    EXPECT_EQ(list[0].clipRect, Rect(540 - 100, 960 - 100, 200, 200));
}

// The walk is kept between calls: every change made between them must show in the next list and hit test.
TEST_F(CanvasTest, KeptDrawListAndHitTestFollowChangesBetweenCalls) {
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeImage("Panel", canvas->transform(), {0, 0}, {400, 400});
    Image* row = MakeImage("Row", panel->transform(), {0, 0}, {100, 100});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // The second point is 150 to the right: outside the row at first, inside the 400 wide panel.
    const Vector2 centre{540, 960}, right{540 + 150, 960};
    ASSERT_EQ(ui::CollectDrawList().size(), 2u);
    EXPECT_EQ(EventSystem::RaycastTop(centre), row->gameObject());

    row->rectTransform()->SetAnchoredPosition({150, 0});  // the row moves
    EXPECT_EQ(EventSystem::RaycastTop(right), row->gameObject());
    EXPECT_EQ(EventSystem::RaycastTop(centre), panel->gameObject());
    panel->rectTransform()->SetAnchoredPosition({-150, 0});  // its parent moves it back
    // Only the parent was touched, so the row's kept position must be renewed through it: -150 +
    // 150 puts it back on the centre.
    EXPECT_EQ(EventSystem::RaycastTop(centre), row->gameObject());
    EXPECT_NEAR(ui::CollectDrawList()[1].corners[0].x, 540 - 50, 1e-3f);
    row->rectTransform()->SetSizeDelta({300, 100});  // it grows
    EXPECT_NEAR(ui::CollectDrawList()[1].corners[0].x, 540 - 150, 1e-3f);

    group->alpha = 0.5f;  // plain fields are read afresh
    EXPECT_FLOAT_EQ(ui::CollectDrawList()[1].alpha, 0.5f);
    group->blocksRaycasts = false;
    // The group sits on the panel and covers the row too, so neither can be hit and nothing lies
    // behind them.
    EXPECT_EQ(EventSystem::RaycastTop(centre), nullptr);
    group->blocksRaycasts = true;

    row->SetEnabled(false);  // the tree's shape changes
    EXPECT_EQ(ui::CollectDrawList().size(), 1u);
    EXPECT_EQ(EventSystem::RaycastTop(centre), panel->gameObject());
    row->SetEnabled(true);
    auto* nested = row->gameObject()->AddComponent<Canvas>();
    // A nested canvas without overrideSorting adds no layer and no entry of its own.
    EXPECT_EQ(ui::CollectDrawList().size(), 2u);
    nested->overrideSorting = true;  // now its own layer, drawn after
    auto list = ui::CollectDrawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].canvas, nested);
    // The nested canvas goes with its object, so its layer must leave the kept walk as well.
    DestroyImmediate(row->gameObject());
    EXPECT_EQ(ui::CollectDrawList().size(), 1u);
    EXPECT_EQ(EventSystem::RaycastTop(centre), panel->gameObject());
}

}  // namespace
}  // namespace engine
