/*
 * Checks a recycled scroll list, its grid variant and the pinned copy of one row, built under a
 * canvas with known sizes so that positions can be worked out by hand. The fixtures hand the list
 * an inactive row template through Init, then Step once before the test body runs. Tests add data,
 * move the content with ScrollTo and Step so that the list rebinds, then compare the TopIndex to
 * BotIndex window with the active views in Pool. RowItem sits on the views and records the value
 * last bound, which ties a view to its data row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../ui_rect.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/ui/widgets/grid_view_scroll_rect.h"
#include "game/ui/widgets/infinite_scroll_rect.h"
#include "test_engine.h"

namespace Plexa::InfinityScrollview {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Row content that records what it was told.
class RowItem : public engine::Cloneable<RowItem>, public IInfiniteScrollItem {
  public:
    RowItem() = default;
    // Copies only the base, so a clone starts with shown = -1 and zero counts whatever its source
    // has recorded.
    RowItem(const RowItem& o) : Cloneable(o) {}
    int shown = -1;
    int hides = 0;
    int removes = 0;
    void Hide() override { ++hides; }
    // The cast is unchecked: data must come from Int() or otherwise point to an int. Null data
    // reads as -1, which no test uses as a row value.
    void UpdateItemData(const ItemData& data) override { shown = data ? *static_cast<int*>(data.get()) : -1; }
    void OnRemove() override {
        ++removes;
        IInfiniteScrollItem::OnRemove();
    }
};

// Makes a new object on every call. Two calls with the same value are therefore different data to
// a lookup by pointer, which the removal check below relies on.
ItemData Int(int v) { return std::make_shared<int>(v); }

using game::test::MakeRect;

// A list 400 wide with a 1000-high viewport at the centre of a 1080 x 1920 canvas; rows 100 high by template.
template <typename List>
struct ListFixture {
    List* list = nullptr;
    RectTransform* content = nullptr;
    RectTransform* row = nullptr;
    // Builds canvas, list, content and row template, and ends with Init. It does not Step, so the
    // calling SetUp has to do that before scrolling has an effect.
    void Build(Vector2 viewSize = {400, 1000}) {
        GameObject* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<RectTransform>();
        canvasGo->AddComponent<engine::Canvas>();
        RectTransform* view = MakeRect("List", canvasGo->transform(), viewSize);
        view->gameObject()->AddComponent<engine::Image>();
        list = view->gameObject()->AddComponent<List>();
        list->horizontal = false;
        // Unrestricted movement without inertia leaves the content where ScrollTo puts it, even
        // past the ends of the list, so the expected offsets stay exact.
        list->movementType = engine::ScrollRect::MovementType::Unrestricted;
        list->inertia = false;
        content = MakeRect("Content", view->transform(), {0, 0});
        list->content = content;
        row = MakeRect("Row", canvasGo->transform(), {300, 100});
        row->gameObject()->template AddComponent<RowItem>();
        // The template stays inactive and lies outside the list, so it neither shows nor counts in
        // Alive(), which looks only at the pool.
        row->gameObject()->SetActive(false);
        list->Init({row});
    }
    // Counts pooled views that are active. The pool also keeps inactive views for reuse, so its
    // size is an upper bound and not the number of rows shown.
    int Alive() const {
        int n = 0;
        for (auto& v : list->Pool())
            if (v && v->gameObject()->activeSelf()) ++n;
        return n;
    }
    // The active view showing row `index` (null when none).
    InfiniteScrollBinderBase* ViewOf(int index) const {
        // Inactive views are passed over whatever ItemIndex they hold, so a null result means that
        // the row is not on show, even if a spare view once showed it.
        for (auto& v : list->Pool())
            if (v && v->gameObject()->activeSelf() && v->ItemIndex == index) return v.get();
        return nullptr;
    }
    // Moves the content directly, with larger y meaning further down the list. Tests that scroll a
    // filled list call Step afterwards so that the window follows.
    void ScrollTo(float y) { content->SetAnchoredPosition({0, y}); }
};

class RecycledListTest : public engine::TestEngine, public ListFixture<InfiniteScrollRect> {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        Build();
        Step();  // Start subscribes the scroll reaction
    }
};

// With top margin 25, bottom margin 250 and gap 5, row i starts at 25 plus the heights before it
// plus 5 * i, and the content is 275 plus all heights plus 5 * (n - 1). An empty list follows the
// same formula with n = 0, giving 270.
TEST_F(RecycledListTest, GeometryOfRowsAndContent) {
    EXPECT_FLOAT_EQ(content->height(), 25 + 250 - 5);  // empty: T + B - s
    EXPECT_FLOAT_EQ(list->GetPositionAt(0), 25);
    EXPECT_EQ(Alive(), 0);
    list->AddItemData(Int(0), 0, 100);
    list->AddItemData(Int(1), 0, 50);
    list->AddItemData(Int(2), 0, 0);  // the template's height
    EXPECT_FLOAT_EQ(list->GetPositionAt(1), 25 + 100 + 5);
    EXPECT_FLOAT_EQ(list->GetPositionAt(2), 25 + 150 + 10);
    // An index past the last row gives 0, which is not a possible row start here because the first
    // row begins at 25.
    EXPECT_FLOAT_EQ(list->GetPositionAt(7), 0);
    EXPECT_FLOAT_EQ(content->height(), 25 + 250 + 250 + 10);
    ASSERT_NE(ViewOf(1), nullptr);
    // The content's y axis points up, so a row 130 below the top has an anchored y of -130.
    EXPECT_FLOAT_EQ(ViewOf(1)->RectTransform()->anchoredPosition().y, -130);
    EXPECT_FLOAT_EQ(ViewOf(1)->RectTransform()->height(), 50);
    EXPECT_EQ(ViewOf(2)->gameObject()->GetComponent<RowItem>()->shown, 2);
}

TEST_F(RecycledListTest, BadHeightsTakeTheTemplateAndInsertClamps) {
    // NaN is in the set because it fails every ordered comparison, so a plain test for h <= 0
    // would let it through into the position sums.
    for (float h : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN()}) list->AddItemData(Int(9), 0, h);
    for (auto& r : list->ListItemElement()) EXPECT_FLOAT_EQ(r.Height, 100);
    // Index -3 becomes 0 and index 50 becomes the end. With three rows already in, the new ones
    // land at 0 and 4, making five.
    list->InsertItemData(-3, Int(100), 0, 40);
    list->InsertItemData(50, Int(200), 0, 60);
    EXPECT_EQ(*static_cast<int*>(list->GetItemData(0).get()), 100);
    EXPECT_EQ(*static_cast<int*>(list->GetItemData(4).get()), 200);
    EXPECT_EQ(list->GetItemData(99), nullptr);
    list->RemoveItemByData(Int(100));  // another object with the same value: no row holds it
    EXPECT_EQ(list->ListItemElementCount(), 5);
}

TEST_F(RecycledListTest, TenThousandRowsKeepOnlyTheWindowAlive) {
    for (int i = 0; i < 10000; ++i) list->AddItemData(Int(i), 0, 0);
    const int window = list->BotIndex() - list->TopIndex() + 1;
    // A row and its gap take 105, so 1000 / 105 gives 9 whole steps; the 2 extra allow for a row
    // cut at either end. The bound is 11 views for 10000 rows.
    EXPECT_LE(window, 1000 / 105 + 2);
    EXPECT_EQ(Alive(), window);
    EXPECT_LE(static_cast<int>(list->Pool().size()), 1000 / 105 + 2);
    // Scroll to row 5000's top: row 4999's boundary (its bottom gap) touches the top, so the window starts there.
    const size_t made = list->Pool().size();
    // Row 5000 starts at 25 + 5000 * 105 = 525025. Row 4999 ends at 525020 and its gap at exactly
    // 525025, so the edge comparison counts a touching row as inside.
    ScrollTo(list->GetPositionAt(5000));
    Step();
    EXPECT_EQ(list->TopIndex(), 4999);
    ASSERT_NE(ViewOf(5000), nullptr);
    EXPECT_FLOAT_EQ(ViewOf(5000)->RectTransform()->anchoredPosition().y, -list->GetPositionAt(5000));
    EXPECT_EQ(ViewOf(5000)->gameObject()->GetComponent<RowItem>()->shown, 5000);
    // A jump this long reuses the existing views. One more is allowed because the window here may
    // be a row longer than the one at the top of the list.
    EXPECT_LE(list->Pool().size(), made + 1);
    EXPECT_EQ(ViewOf(0), nullptr);
}

TEST_F(RecycledListTest, SmallScrollsAccumulateUntilTheThreshold) {
    for (int i = 0; i < 1000; ++i) list->AddItemData(Int(i), 0, 0);
    // The scroll range is the content height less the viewport: 105270 - 1000 = 104270 for 1000
    // rows. The steps below are about 94 and 209 pixels.
    const float range = content->height() - 1000;
    const int top = list->TopIndex();
    ScrollTo(range * 0.0009f);  // below 0.001 of the range: nothing rebinds
    Step();
    EXPECT_EQ(list->TopIndex(), top);
    ScrollTo(range * 0.002f);
    Step();
    // At about 209 pixels row 0, whose gap ends at 130, has left the view, so the top index must
    // have grown.
    EXPECT_GT(list->TopIndex(), top);
}

TEST_F(RecycledListTest, LongListsFollowMovesBelowTheNormalisedThreshold) {
    // 10,000 rows: 0.001 of the range is over a thousand pixels, more than the viewport.
    for (int i = 0; i < 10000; ++i) list->AddItemData(Int(i), 0, 0);
    // 500 of a range of 1049270 is about 0.0005, under the normalised threshold, yet the window
    // has to follow. Row 3 with its gap ends at 445 and row 4 with its gap at 550, so the top
    // index is 4.
    ScrollTo(500);
    Step();
    EXPECT_EQ(list->TopIndex(), 4);
    ASSERT_NE(ViewOf(list->BotIndex()), nullptr);
    // The last bound row must reach the viewport's bottom edge at 1500, otherwise a blank strip
    // would show. Row 13 ends at 1490, so row 14 at least has to be bound.
    EXPECT_GE(list->GetPositionAt(list->BotIndex()) + 100, 500 + 1000);
}

TEST_F(RecycledListTest, RemovalHidesTheRowAndSlidesTheRestUp) {
    for (int i = 0; i < 5; ++i) list->AddItemData(Int(i), 0, 0);
    // The view is kept by pointer because its index changes on removal. That shows the same view
    // is moved up and not bound anew to other data.
    InfiniteScrollBinderBase* second = ViewOf(2);
    list->RemoveItemByIndex(1);
    EXPECT_EQ(list->ListItemElementCount(), 4);
    EXPECT_EQ(second->ItemIndex, 1);  // renumbered: still shows the same row
    // The slide is animated, so the position is read only after the time has passed; the index
    // changes at once.
    AdvanceSeconds(0.3f);
    EXPECT_FLOAT_EQ(second->RectTransform()->anchoredPosition().y, -list->GetPositionAt(1));
    EXPECT_EQ(second->gameObject()->GetComponent<RowItem>()->shown, 2);
    int removed = 0;
    // Removal is reported to the item exactly once, so the total over all pooled views is 1 even
    // though the other rows are renumbered and moved.
    for (auto& v : list->Pool()) removed += v->gameObject()->GetComponent<RowItem>()->removes;
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(Alive(), 4);
    list->RemoveItemByIndex(17);  // outside: nothing
    EXPECT_EQ(list->ListItemElementCount(), 4);
}

TEST_F(RecycledListTest, HeightChangesMoveRowsAtOnce) {
    for (int i = 0; i < 3; ++i) list->AddItemData(Int(i), 0, 0);
    list->UpdateItemHeight(0, 100);  // same height: nothing
    list->UpdateItemHeight(0, 300);
    // No Step or time passes here: unlike removal, a height change places the following rows
    // within the call.
    EXPECT_FLOAT_EQ(ViewOf(1)->RectTransform()->anchoredPosition().y, -(25 + 300 + 5));
    EXPECT_FLOAT_EQ(content->height(), 25 + 250 + 500 + 10);
}

TEST_F(RecycledListTest, ScrollingToARowCentresItsBottomEdgeWithinTheEnds) {
    for (int i = 0; i < 3; ++i) list->AddItemData(Int(i), 0, 0);
    // Row 2 starts at 235, so centring its bottom edge asks for 235 + 100 - 500 = -165, which is
    // clamped to 0.
    list->ScrollingToIndex(2, 0.2f);
    AdvanceSeconds(0.3f);
    EXPECT_FLOAT_EQ(list->ScrollY(), 0);  // short list: clamped at the top
    for (int i = 3; i < 100; ++i) list->AddItemData(Int(i), 0, 0);
    list->ScrollingToIndex(50, 0.2f);
    AdvanceSeconds(0.3f);
    // Row 50 starts at 5275, so its bottom edge is centred at 5275 + 100 - 500 = 4875, well inside
    // the ends.
    EXPECT_NEAR(list->ScrollY(), list->GetPositionAt(50) + 100 - 500, 1e-2f);
    list->ScrollingToIndex(99, 0.2f);
    AdvanceSeconds(0.3f);
    // Centring row 99 would ask for 10420 + 100 - 500 = 10020. That is beyond the lower limit of
    // 10420 + 250 - 1000 = 9670, which is counted from the last row's top.
    EXPECT_NEAR(list->ScrollY(), list->GetPositionAt(99) + 250 - 1000, 1e-2f);
}

// A list built before its parent is laid out: stretched in a parent of no size, its viewport measures negative.
TEST_F(RecycledListTest, AViewportOfNegativeHeightBindsOnlyTheRowAtTheScrollPosition) {
    auto* view = list->gameObject()->GetComponent<RectTransform>();
    // Without a parent the stretched anchors span nothing, so the size is the size delta alone and
    // the height is -520.
    view->transform()->SetParent(nullptr, false);
    view->SetAnchors({0, 0}, {1, 1});
    view->SetSizeDelta({-40, -520});
    ASSERT_LT(list->ViewportHeight(), 0);
    // Scrolled past the first rows (a chat keeps to its end): only the row at the scroll position is bound.
    ScrollTo(300);
    for (int i = 0; i < 3; ++i) list->AddItemData(Int(i), 0, 0);
    // With their gaps, rows 0 and 1 end at 130 and 235, above the scroll position of 300. Row 2
    // covers 235 to 340 and is the one left.
    EXPECT_EQ(list->TopIndex(), 2);
    EXPECT_EQ(list->BotIndex(), 2);
    ASSERT_NE(ViewOf(2), nullptr);
    EXPECT_EQ(static_cast<RowItem*>(FindScrollItem(ViewOf(2)->gameObject()))->shown, 2);
    EXPECT_EQ(Alive(), 1);
}

TEST_F(RecycledListTest, DeactivateKeepsViewsForTheNextFill) {
    for (int i = 0; i < 20; ++i) list->AddItemData(Int(i), 0, 0);
    const size_t made = list->Pool().size();
    list->DeactiveAllItem();
    EXPECT_EQ(list->ListItemElementCount(), 0);
    EXPECT_EQ(Alive(), 0);
    // Deactivating drops the data but keeps the views, so the same 20 rows are shown again without
    // making any. DestroyAllItem is the call that empties the pool.
    EXPECT_EQ(list->Pool().size(), made);
    for (int i = 0; i < 20; ++i) list->AddItemData(Int(i), 0, 0);
    EXPECT_EQ(list->Pool().size(), made);
    list->DestroyAllItem();
    EXPECT_TRUE(list->Pool().empty());
}

class GridListTest : public engine::TestEngine, public ListFixture<GridViewScrollRect> {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        // A width of 1000 gives the four columns checked below, and a height of 600 cuts the sixth
        // row.
        Build({1000, 600});
        Step();
    }
};

TEST_F(GridListTest, ColumnsCellsAndContentHeight) {
    ASSERT_EQ(list->Widths.size(), 4u);
    EXPECT_FLOAT_EQ(list->Widths[0], 120);
    EXPECT_FLOAT_EQ(list->Widths[3], 780);
    struct Case {
        int cells;
        float height;
    };
    // A count that is a multiple of the columns has no empty row at the end.
    for (Case c : {Case{0, 140}, Case{3, 140}, Case{4, 140}, Case{5, 255}, Case{8, 255}, Case{9, 370}}) {
        list->DestroyAllItem();
        for (int i = 0; i < c.cells; ++i) list->AddItemData(Int(i), 0);
        EXPECT_FLOAT_EQ(content->height(), c.height) << c.cells << " cells";
    }
    // Nine cells are left from the last case. Cell 4 opens the second row, at the first column's x
    // of 120 and y = 20 + 115.
    EXPECT_EQ(list->GetPositionAt(4), Vector2(120, 135));
}

TEST_F(GridListTest, OnlyTheRowsInViewHaveViews) {
    for (int i = 0; i < 10000; ++i) list->AddItemData(Int(i), 0);
    EXPECT_EQ(list->TopIndex(), 0);
    // The sixth row starts at 20 + 5 * 115 = 595, just inside 600, so its four cells are bound
    // too.
    EXPECT_EQ(list->BotIndex(), 4 * 6 - 1);  // rows whose boundary is within 600: 5 full rows plus the cut one
    ScrollTo(20 + 115 * 1000);
    Step();
    // Scrolled exactly to row 1000, whose first cell is 4 * 1000. The row above is not kept here,
    // unlike the touching row in the single-column list.
    EXPECT_EQ(list->TopIndex(), 4000);
    EXPECT_LE(Alive(), 4 * 7);
}

class PinnedRowTest : public engine::TestEngine, public ListFixture<InfiniteScrollRect> {
  protected:
    AnchoredInfiniteScroll* pin = nullptr;
    GameObject* top = nullptr;
    GameObject* bot = nullptr;
    // Sets the list up by hand instead of through Build, so that the zero spacings and the pin are
    // in place before Init. Without spacing, row i of height 100 starts at exactly 100 * i.
    void SetUp() override {
        TestEngine::SetUp();
        GameObject* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<RectTransform>();
        canvasGo->AddComponent<engine::Canvas>();
        RectTransform* view = MakeRect("List", canvasGo->transform(), {400, 1000});
        view->gameObject()->AddComponent<engine::Image>();
        list = view->gameObject()->AddComponent<InfiniteScrollRect>();
        list->horizontal = false;
        list->movementType = engine::ScrollRect::MovementType::Unrestricted;
        list->topSpacing = 0;
        list->itemSpacing = 0;
        content = MakeRect("Content", view->transform(), {0, 0});
        list->content = content;
        top = MakeRect("Top", view->transform(), {400, 10})->gameObject();
        bot = MakeRect("Bot", view->transform(), {400, 10})->gameObject();
        pin = view->gameObject()->AddComponent<AnchoredInfiniteScroll>();
        pin->TopDisplay = top;
        pin->BotDisplay = bot;
        list->UsingAnchoredItem = true;
        list->anchoredInfiniteScroll = pin;
        row = MakeRect("Row", canvasGo->transform(), {300, 100});
        row->gameObject()->AddComponent<RowItem>();
        row->gameObject()->SetActive(false);
        list->Init({row});
        Step();
    }
};

TEST_F(PinnedRowTest, PinsFollowTheOwnRowsPlace) {
    list->SetAnchoredItemData(Int(7), 0);  // empty list: index -1, nothing pinned
    EXPECT_FALSE(top->activeSelf());
    EXPECT_FALSE(bot->activeSelf());
    for (int i = 0; i < 20; ++i) list->AddItemData(Int(i), 0, 0);
    list->AddItemData(Int(20), 0, 120);  // the player's row at p = 2000, h = 120
    for (int i = 21; i < 40; ++i) list->AddItemData(Int(i), 0, 0);
    // The pinned row follows the last row by contract; put the player's row last for this check.
    while (list->ListItemElementCount() > 21) list->RemoveItemByIndex(21);
    list->SetAnchoredItemData(Int(20), 0);
    // The top pin takes over once the row's top reaches the viewport's top, at 2000. The bottom
    // pin holds until its bottom edge comes into view, at 2000 + 120 - 1000 = 1120.
    EXPECT_FLOAT_EQ(pin->yAnchorTop, 2000);
    EXPECT_FLOAT_EQ(pin->yAnchorBot, 1120);
    ASSERT_NE(pin->topItem(), nullptr);
    EXPECT_EQ(static_cast<RowItem*>(pin->topItem())->shown, 20);
    struct Case {
        float scrollY;
        bool top, bot;
    };
    // Both limits are inclusive: at 1120 the bottom pin still shows and at 2000 the top one
    // already does. Between them the real row is fully in view, so neither pin shows.
    for (Case c : {Case{0, false, true}, Case{1120, false, true}, Case{1500, false, false}, Case{2000, true, false},
                   Case{2600, true, false}}) {
        ScrollTo(c.scrollY);
        Step();
        EXPECT_EQ(top->activeSelf(), c.top) << c.scrollY;
        EXPECT_EQ(bot->activeSelf(), c.bot) << c.scrollY;
    }
    // The last case left the top pin showing, so this checks that clearing the list hides it and
    // forgets the index.
    list->DeactiveAllItem();
    EXPECT_EQ(pin->myIndex, -1);
    EXPECT_FALSE(top->activeSelf());
}

}  // namespace
}  // namespace Plexa::InfinityScrollview
