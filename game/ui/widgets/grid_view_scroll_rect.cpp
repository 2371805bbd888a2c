/*
 * Lays out a recycled grid and drives the pinned copy of one list row. In the grid, Init fixes the
 * column offsets, AddItemData stores each cell's place from them, and every content change resizes
 * the content and then rebinds the cells in view. The pinned row works from two scroll thresholds
 * computed when its data is set, and each scroll event compares the content's offset with them to
 * show the bottom copy, the top copy or neither. Init must therefore run before cells are added or
 * pins are set.
 */
#include "game/ui/widgets/grid_view_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Plexa::InfinityScrollview {

using engine::Log;
using engine::RectTransform;
using engine::Vector2;

namespace {
constexpr float kScrollToMeDuration = 0.4f;
}  // namespace

// ---- GridViewScrollRect ----

GridViewScrollRect::GridViewScrollRect(const GridViewScrollRect& other)
    : Cloneable(other),
      topSpacing(other.topSpacing),
      botSpacing(other.botSpacing),
      ItemSize(other.ItemSize),
      itemSpacing(other.itemSpacing),
      Columns(other.Columns) {}

void GridViewScrollRect::Init(std::vector<RectTransform*> itemBases) {
    if (!TakeTemplates(itemBases)) return;
    for (auto& b : _itemBases) {
        if (!b) continue;
        // Pivot and anchors at the top left let a cell's stored place be used directly as its
        // anchored position, with y negated.
        b->SetPivot({0, 1});
        b->SetAnchors({0, 1}, {0, 1});
        b->SetSizeDelta(ItemSize);
    }
    // Cleared before the column check, so a refused Init leaves no offsets behind and AddItemData
    // refuses too.
    Widths.clear();
    if (Columns < 1) {
        Log::Error("GridViewScrollRect: Columns must be at least 1 (is " + std::to_string(Columns) + ")");
        return;
    }
    const float w = content ? content->width() : 0;
    // Content 500 wide with 4 columns of 100 gives gap (500 - 400) / 5 = 20 and offsets 20, 140,
    // 260, 380. They are computed only here, so a later change of width or item size needs another
    // Init.
    const float gap = (w - ItemSize.x * static_cast<float>(Columns)) / static_cast<float>(Columns + 1);
    for (int c = 0; c < Columns; ++c) Widths.push_back(gap + (gap + ItemSize.x) * static_cast<float>(c));
    UpdateContents();
}

int GridViewScrollRect::GetRowIndex(int index) const { return Columns < 1 ? 0 : index / Columns; }

int GridViewScrollRect::RowCount() const {
    if (Columns < 1) return 1;
    const int n = ListItemElementCount();
    // Rounds up: with 4 columns, 8 cells make 2 rows and 9 make 3; an empty grid still counts one.
    return std::max(1, (n + Columns - 1) / Columns);
}

// Sums row heights up to and including the row of this cell, without spacing: index 5 in 4 columns
// of height 100 gives 200.
float GridViewScrollRect::GetItemSizeRange(int index) const {
    return ItemSize.y * static_cast<float>(GetRowIndex(index) + 1);
}

void GridViewScrollRect::AddItemData(ItemData data, int itemID) {
    if (Columns < 1 || static_cast<int>(Widths.size()) != Columns) {
        Log::Error("GridViewScrollRect: cannot add a cell before Init with at least one column");
        return;
    }
    const int k = ListItemElementCount();
    const int r = GetRowIndex(k);
    // The y is measured downwards from the content's top. With the default sizes, cell 5 falls in
    // column 1, row 1, at y = 20 + 115 = 135. The place is not recomputed when spacing changes
    // later.
    Vector2 pos{Widths[static_cast<size_t>(k % Columns)],
                topSpacing + static_cast<float>(r) * (ItemSize.y + itemSpacing.y)};
    _listItemElement.push_back({itemID, pos, std::move(data)});
    UpdateContents();
}

Vector2 GridViewScrollRect::GetPositionAt(int index) const {
    if (index < 0 || index >= ListItemElementCount()) return {0, 0};
    return _listItemElement[static_cast<size_t>(index)].Position;
}

void GridViewScrollRect::UpdateItemData(int itemIndex, ItemData data) {
    if (itemIndex < 0 || itemIndex >= ListItemElementCount()) return;
    _listItemElement[static_cast<size_t>(itemIndex)].Data = std::move(data);
    int top = 0, bot = -1;
    GetTopBotIndex(top, bot);
    // Forced, because the caller may pass the same object with changed contents. A cell out of
    // view only stores its data and draws it when it is bound.
    if (itemIndex >= top && itemIndex <= bot) UpdateBinderData(itemIndex, true);
}

// Each boundary is a row's bottom edge plus the spacing under it. With default sizes, 20 cells,
// scroll 140 and a viewport of 200, the boundaries are 135, 250, 365: the first above 140 is row
// 2, so top is 4, and the first reaching 340 is row 3, so bot is 11. An empty grid yields 0 and
// -1, an empty range.
void GridViewScrollRect::GetTopBotIndex(int& top, int& bot) const {
    const int n = ListItemElementCount();
    top = -1;
    bot = n - 1;
    const float scrollY = content ? content->anchoredPosition().y : 0;
    auto* view = viewRect();
    const float v = view ? view->height() : 0;
    const int rows = RowCount();
    for (int k = 1; k <= rows; ++k) {
        const float boundary = topSpacing + static_cast<float>(k) * (ItemSize.y + itemSpacing.y);
        if (boundary > scrollY && top == -1) top = Columns * (k - 1);
        if (scrollY + v <= boundary) {
            bot = std::min(n - 1, k * Columns - 1);
            break;
        }
    }
    if (top < 0) top = 0;
}

void GridViewScrollRect::UpdateBinders() {
    int top = 0, bot = -1;
    GetTopBotIndex(top, bot);
    if (!MoveWindow(top, bot)) return;
    for (int i = top; i <= bot; ++i) UpdateBinderData(i, false);
    // Cleared only after the loop, since UpdateBinderData reads it to choose which cells slide
    // into place.
    removeIndex = kNoRemoval;
}

void GridViewScrollRect::UpdateBinderData(int index, bool forceUpdate) {
    if (index < 0 || index >= ListItemElementCount()) return;
    const auto& cell = _listItemElement[static_cast<size_t>(index)];
    InfiniteScrollBinderBase* view = GetItemBinderBase(cell.ItemID, index);
    if (!view) return;
    view->UpdateItemData(cell.Data, index, forceUpdate);
    // Anchored y grows upwards, hence the minus sign. Cells from the removed index onwards slide;
    // those before it are placed at once.
    view->SetItemPosition({cell.Position.x, -cell.Position.y}, removeIndex >= 0 && index >= removeIndex);
    view->gameObject()->SetActive(true);
}

void GridViewScrollRect::UpdateContents() {
    const int rows = RowCount();
    // One spacing fewer than rows: two default rows need 20 + 20 + 200 + 15 = 255.
    const float h =
        topSpacing + botSpacing + ItemSize.y * static_cast<float>(rows) + itemSpacing.y * static_cast<float>(rows - 1);
    if (content) content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
    UpdateBinders();
}

// ---- AnchoredInfiniteScroll ----

AnchoredInfiniteScroll::AnchoredInfiniteScroll(const AnchoredInfiniteScroll& other)
    : Cloneable(other), TopDisplay(other.TopDisplay), BotDisplay(other.BotDisplay) {}

IInfiniteScrollItem* AnchoredInfiniteScroll::topItem() const {
    return dynamic_cast<IInfiniteScrollItem*>(topItem_.get());
}

IInfiniteScrollItem* AnchoredInfiniteScroll::botItem() const {
    return dynamic_cast<IInfiniteScrollItem*>(botItem_.get());
}

void AnchoredInfiniteScroll::Init() {
    if (TopDisplay) TopDisplay->SetActive(false);
    if (BotDisplay) BotDisplay->SetActive(false);
    infiniteScroll = gameObject()->GetComponent<InfiniteScrollRect>();
    if (!infiniteScroll) {
        Log::Error("AnchoredInfiniteScroll: " + gameObject()->name + " has no InfiniteScrollRect");
        return;
    }
    _content = infiniteScroll->content.get();
    // Init may run again with the list's own Init; the flag keeps the handler from being added
    // twice.
    if (!subscribed_) {
        subscribed_ = true;
        infiniteScroll->onValueChanged.AddListener(this, &AnchoredInfiniteScroll::OnScrollChanged);
    }
}

void AnchoredInfiniteScroll::SetMyItemData(int index, ItemData myInfor) {
    // The copies must exist before they can be filled with data below.
    CheckInitDisplayItem();
    myIndex = index;
    if (index < 0 || !infiniteScroll) {
        myIndex = -1;
        if (TopDisplay) TopDisplay->SetActive(false);
        if (BotDisplay) BotDisplay->SetActive(false);
        return;
    }
    const float p = infiniteScroll->GetPositionAt(index);
    yAnchorTop = p;
    // The scroll offset at which the row's bottom edge meets the viewport's bottom. A row at 1000,
    // 100 high, in a viewport of 600 gives 500 here and 1000 for the top: scroll 300 shows the
    // bottom pin, 700 none, 1000 the top one. Rows inserted or resized later do not move these
    // thresholds until this method runs again.
    yAnchorBot = infiniteScroll->GetItemSize(index) + p - infiniteScroll->ViewportHeight();
    if (auto* t = topItem()) t->UpdateItemData(myInfor);
    if (auto* b = botItem()) b->UpdateItemData(myInfor);
    // Raised so the pins are right before the first scroll; the handler here ignores the value,
    // but other listeners receive it as well.
    infiniteScroll->onValueChanged.Invoke({0, 1});
}

void AnchoredInfiniteScroll::OnScrollChanged(Vector2) {
    if (myIndex == -1 || !_content) return;
    const float scrollY = _content->anchoredPosition().y;
    const bool bottom = scrollY <= yAnchorBot;
    // A row taller than the viewport can meet both conditions, and then the bottom pin wins.
    const bool top = !bottom && scrollY >= yAnchorTop;
    if (BotDisplay) BotDisplay->SetActive(bottom);
    if (TopDisplay) TopDisplay->SetActive(top);
}

void AnchoredInfiniteScroll::ScrollToMe() {
    if (infiniteScroll) infiniteScroll->ScrollingToIndex(myIndex, kScrollToMeDuration);
}

void AnchoredInfiniteScroll::OnClear() {
    myIndex = -1;
    if (TopDisplay) TopDisplay->SetActive(false);
    if (BotDisplay) BotDisplay->SetActive(false);
}

IInfiniteScrollItem* AnchoredInfiniteScroll::CreateDisplayItem(bool isTop) {
    engine::GameObject* container = isTop ? TopDisplay.get() : BotDisplay.get();
    RectTransform* templ = infiniteScroll ? infiniteScroll->GetAnchoredPrefab() : nullptr;
    // Nothing is stored in this case, so the next CheckInitDisplayItem tries again.
    if (!container || !templ) return nullptr;
    engine::GameObject* copy = engine::Instantiate(templ->gameObject(), container->transform(), false);
    auto* copyRect = copy->GetComponent<RectTransform>();
    if (auto* box = container->GetComponent<RectTransform>(); box && copyRect)
        box->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, copyRect->height());
    if (copyRect) copyRect->SetAnchoredPosition({0, 0});
    copy->transform()->SetSiblingIndex(1);
    copy->SetActive(true);
    engine::Component* item = FindScrollItem(copy);
    (isTop ? topItem_ : botItem_) = item;
    return dynamic_cast<IInfiniteScrollItem*>(item);
}

void AnchoredInfiniteScroll::CheckInitDisplayItem() {
    if (!topItem_) CreateDisplayItem(true);
    if (!botItem_) CreateDisplayItem(false);
}

// ---- AnchoredItem ----

void AnchoredItem::Init(IInfiniteScrollItem* scrollItem) { _scrollItem = dynamic_cast<engine::Component*>(scrollItem); }

IInfiniteScrollItem* AnchoredItem::scrollItem() const { return dynamic_cast<IInfiniteScrollItem*>(_scrollItem.get()); }

}  // namespace Plexa::InfinityScrollview
