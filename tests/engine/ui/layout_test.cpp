/*
 * Checks where layout groups, grids and size fitters put their children and how large they make
 * them. Each case builds a group under the fixture's canvas, sets its options and children, runs a
 * layout pass and compares the resulting rectangles. The pass comes from
 * ForceRebuildLayoutImmediate, from Step or from ForceUpdateCanvases; sizes and positions must be
 * read after it. TopLeftOf turns a child's place into distances from the group's top left corner,
 * so expected values read like a layout sketch.
 */
#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeRect;

class LayoutTest : public TestEngine {
  protected:
    Canvas* canvas = nullptr;
    void SetUp() override {
        TestEngine::SetUp();
        canvas = MakeCanvas();
    }
    // Child rectangle in the group's local space (x from the left edge, y from the top edge, as placed).
    static Vector2 TopLeftOf(RectTransform* child, RectTransform* group) {
        Vector3 c[4];
        child->GetWorldCorners(c);
        // Corner 1 is the top left one. In a centred 300 x 600 group the rect starts at x -150 and
        // has its top at y 300, so a corner at local (-140, 280) comes out as (10, 20).
        Vector3 local = group->InverseTransformPoint(c[1]);
        Rect g = group->rect();
        return {local.x - g.x, g.yMax() - local.y};
    }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    RectTransform* group = MakeRect("List", canvas->transform(), {0, 0}, {300, 600});
    auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    // In order left, right, top and bottom: the rows start at x 10 and y 20 and are 300 - 10 - 10
    // = 280 wide.
    v->padding = {10, 10, 20, 0};
    v->spacing = 5;
    // Keeps the rows at their preferred heights; the surplus of 600 - 210 = 390 stays empty below
    // them.
    v->childForceExpandHeight = false;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        RectTransform* r = MakeRect("Row" + std::to_string(i), group);
        auto* le = r->gameObject()->AddComponent<LayoutElement>();
        le->preferredHeightValue = 50.0f + 10.0f * static_cast<float>(i);
        rows.push_back(r);
    }
    rows[1]->gameObject()->AddComponent<LayoutElement>();  // a second element without values changes nothing
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_EQ(TopLeftOf(rows[0], group), Vector2(10, 20));
    // Each top is the one above plus that row's height and the spacing: 20 + 50 + 5 = 75, then 75
    // + 60 + 5 = 140.
    EXPECT_EQ(TopLeftOf(rows[1], group), Vector2(10, 75));
    EXPECT_EQ(TopLeftOf(rows[2], group), Vector2(10, 140));
    EXPECT_FLOAT_EQ(rows[2]->rect().height, 70);
    EXPECT_FLOAT_EQ(rows[0]->rect().width, 280);
    EXPECT_FLOAT_EQ(v->preferredHeight(), 20 + 50 + 60 + 70 + 10);

    // An inactive row gives up both its height and its spacing, so the third row moves up to 75.
    rows[1]->gameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_EQ(TopLeftOf(rows[2], group), Vector2(10, 75));
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibleSize) {
    RectTransform* group = MakeRect("Bar", canvas->transform(), {0, 0}, {400, 100});
    auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Without force expand, surplus goes by flexible size alone, which only B will have.
    h->childForceExpandWidth = false;
    RectTransform* a = MakeRect("A", group);
    RectTransform* b = MakeRect("B", group);
    auto* la = a->gameObject()->AddComponent<LayoutElement>();
    la->preferredWidthValue = 100;
    auto* lb = b->gameObject()->AddComponent<LayoutElement>();
    lb->preferredWidthValue = 100;
    lb->flexibleWidthValue = 1;
    Step();
    EXPECT_FLOAT_EQ(a->rect().width, 100);
    // The preferred widths use 200 of 400, and B takes the whole surplus: 100 + 200 = 300.
    EXPECT_FLOAT_EQ(b->rect().width, 300);
    EXPECT_EQ(TopLeftOf(b, group), Vector2(100, 0));

    // A negative value means not set, so nobody takes the surplus and the alignment decides where
    // it lies. The 200 wide pair moves to the right edge and A starts at 400 - 200 = 200.
    lb->flexibleWidthValue = -1;
    h->childAlignment = TextAnchor::UpperRight;
    Step();
    EXPECT_EQ(TopLeftOf(a, group), Vector2(200, 0));
}

TEST_F(LayoutTest, LayoutElementCanLeaveAChildOut) {
    RectTransform* group = MakeRect("Bar", canvas->transform(), {0, 0}, {400, 100});
    group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    RectTransform* a = MakeRect("A", group);
    RectTransform* free = MakeRect("Free", group, {7, 7}, {10, 10});
    free->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    Step();
    // A is the one child that counts and force expand is left on, so it fills the full 400. The
    // ignored child keeps its own position.
    EXPECT_FLOAT_EQ(a->rect().width, 400);
    EXPECT_EQ(free->anchoredPosition(), Vector2(7, 7));
}

// One grid setting, the cell to look at and where its top left corner should be.
struct GridCase {
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    int index;
    Vector2 topLeft;
};

// Neighbouring cells start 110 apart across and 55 apart down, in a block of 3 columns and 2 rows.
// The start corner mirrors the order inside that block. For LowerRight, cell 4 is column 1 of row
// 1 counted from the corner, which is column 2 - 1 = 1 and row 1 - 1 = 0 from the top left, giving
// (110, 0). With the vertical axis, cells fill a column of two before moving on, so cell 2 opens
// the second column.
TEST_F(LayoutTest, GridPlacesCellsFromTheStartCorner) {
    // 5 cells of 100 x 50, spacing 10 x 5, fixed 3 columns, inside 400 x 200.
    const GridCase cases[] = {
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, 0, {0, 0}},
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, 2, {220, 0}},
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, 3, {0, 55}},
        {GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal, 0, {220, 0}},
        {GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Horizontal, 0, {0, 55}},
        {GridLayoutGroup::Corner::LowerRight, GridLayoutGroup::Axis::Horizontal, 4, {110, 0}},
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, 1, {0, 55}},
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, 2, {110, 0}},
    };
    for (const auto& c : cases) {
        RectTransform* group = MakeRect("Grid", canvas->transform(), {0, 0}, {400, 200});
        auto* g = group->gameObject()->AddComponent<GridLayoutGroup>();
        g->cellSize = {100, 50};
        g->spacing = {10, 5};
        g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        g->constraintCount = 3;
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        std::vector<RectTransform*> cells;
        for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell", group));
        LayoutRebuilder::ForceRebuildLayoutImmediate(group);
        EXPECT_EQ(TopLeftOf(cells[static_cast<size_t>(c.index)], group), c.topLeft)
            << "corner " << static_cast<int>(c.corner) << " axis " << static_cast<int>(c.axis) << " cell " << c.index;
        EXPECT_EQ(cells[0]->rect().size(), Vector2(100, 50));
        // Takes the grid away before the next case adds its own to the same canvas.
        DestroyImmediate(group->gameObject());
    }
}

// A grid whose last row is aligned on its own, written the way a game subclass overrides the placement pass.
class LastRowCentredGrid : public GridLayoutGroup {
  public:
    // Sets both axes in the vertical pass, which runs after the horizontal one, so these x
    // positions are the ones that last. rectChildren_ holds the children the base class gathered
    // for layout. constraintCount is used as the number of columns and must be above 0, as it is a
    // divisor here.
    void SetLayoutVertical() override {
        int n = static_cast<int>(rectChildren_.size());
        int perRow = constraintCount;
        // When the rows come out even the remainder is 0, but the last row is then full, so it
        // counts perRow cells. With 6 cells in rows of 4 the last row has 2.
        int lastCount = n % perRow == 0 ? perRow : n % perRow;
        float fullWidth = perRow * cellSize.x + (perRow - 1) * spacing.x;
        float lastWidth = lastCount * cellSize.x + (lastCount - 1) * spacing.x;
        for (int i = 0; i < n; ++i) {
            bool last = i >= n - lastCount;
            // The start offset is worked out from the width of the cell's own row, which is what
            // centres a short last row by itself.
            float sx = GetStartOffset(0, last ? lastWidth : fullWidth);
            SetChildAlongAxis(rectChildren_[static_cast<size_t>(i)], 0, sx + (cellSize.x + spacing.x) * (i % perRow),
                              cellSize.x);
            // Integer division gives the row: cell 4 of 4 per row is in row 1. Rows start at the
            // top edge, with no padding or vertical alignment added.
            SetChildAlongAxis(rectChildren_[static_cast<size_t>(i)], 1, (cellSize.y + spacing.y) * (i / perRow),
                              cellSize.y);
        }
    }
};

TEST_F(LayoutTest, SubclassOverridesThePlacementPass) {
    RectTransform* group = MakeRect("Grid", canvas->transform(), {0, 0}, {500, 300});
    auto* g = group->gameObject()->AddComponent<LastRowCentredGrid>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 4;
    g->childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(MakeRect("Cell", group));
    Step();
    // A full row is 4 * 100 + 3 * 10 = 430 wide and starts at (500 - 430) / 2 = 35. The last row
    // of two is 210 wide and starts at (500 - 210) / 2 = 145.
    EXPECT_FLOAT_EQ(TopLeftOf(cells[0], group).x, 35);
    EXPECT_FLOAT_EQ(TopLeftOf(cells[4], group).x, 145);
    EXPECT_FLOAT_EQ(TopLeftOf(cells[4], group).y, 110);
}

TEST_F(LayoutTest, ContentSizeFitterSizesContentToItsRows) {
    RectTransform* content = MakeRect("Content", canvas->transform(), {0, 0}, {300, 0});
    // With the pivot on the top edge, the content grows downwards when its height changes.
    content->SetPivot({0.5f, 1});
    auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->childForceExpandHeight = false;
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i)
        MakeRect("Row", content)->gameObject()->AddComponent<LayoutElement>()->preferredHeightValue = 80;
    Step();
    EXPECT_FLOAT_EQ(content->rect().height, 4 * 80 + 3 * 10);
    fit->SetEnabled(false);
    MakeRect("Row", content)->gameObject()->AddComponent<LayoutElement>()->preferredHeightValue = 80;
    Step();
    // Five rows would need 440, but a disabled fitter no longer writes the size, so the old 350
    // stays.
    EXPECT_FLOAT_EQ(content->rect().height, 350);
}

TEST_F(LayoutTest, FitterAroundTextUsesGlyphMetrics) {
    RectTransform* label = MakeRect("Label", canvas->transform(), {0, 0}, {10, 10});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("Hello");
    // Makes the preferred width that of the whole line, whatever the 10 wide starting rect would
    // allow.
    text->enableWordWrapping = false;
    auto* fit = label->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    float w = label->rect().width;
    // The width depends on the font's glyphs, so it is held between loose bounds of 72 and 180 and
    // not to an exact value.
    EXPECT_GT(w, 36 * 2);
    EXPECT_LT(w, 36 * 5);
    text->SetText("Hello Hello");
    Canvas::ForceUpdateCanvases();
    // Two words and the space between them must be wider than twice one word.
    EXPECT_GT(label->rect().width, 2 * w);
}

}  // namespace
}  // namespace engine
