/*
 * Keeps a vertical list of rows with individual heights and binds views only to those in the
 * viewport. Adding, inserting or resizing a row updates the stored list, then the content's
 * height, then the window of bound rows. Places are not stored but summed from the heights before
 * a row, so one changed height moves everything under it. An optional companion pins a copy of one
 * row, and its setup, data and clearing are forwarded from here.
 */
#include "game/ui/widgets/infinite_scroll_rect.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/widgets/grid_view_scroll_rect.h"

namespace Plexa::InfinityScrollview {

using engine::Log;
using engine::RectTransform;
using engine::Vector2;

// ---- InfiniteScrollRect ----

InfiniteScrollRect::InfiniteScrollRect(const InfiniteScrollRect& other)
    : Cloneable(other),
      UsingAnchoredItem(other.UsingAnchoredItem),
      isScaleWidth(other.isScaleWidth),
      itemSpacing(other.itemSpacing),
      topSpacing(other.topSpacing),
      botSpacing(other.botSpacing),
      anchoredItemID(other.anchoredItemID) {}

void InfiniteScrollRect::Init(std::vector<RectTransform*> itemBases) {
    if (!TakeTemplates(itemBases)) return;
    for (auto& b : _itemBases) {
        if (!b) continue;
        // With the pivot at the top edge, a change of height extends the row downwards and leaves
        // its place alone.
        b->SetPivot({0.5f, 1});
        if (isScaleWidth) {
            b->SetAnchors({0, 1}, {1, 1});
            // Between stretched anchors a width delta of 0 means the full width of the content.
            b->SetSizeDelta({0, b->sizeDelta().y});
        } else {
            b->SetAnchors({0.5f, 1}, {0.5f, 1});
        }
    }
    if (UsingAnchoredItem && anchoredInfiniteScroll) anchoredInfiniteScroll->Init();
    UpdateContents();
}

float InfiniteScrollRect::ViewportHeight() const {
    auto* v = viewRect();
    return v ? v->height() : 0;
}

float InfiniteScrollRect::ScrollY() const { return content ? content->anchoredPosition().y : 0; }

void InfiniteScrollRect::AddItemData(ItemData data, int itemID, float itemHeight) {
    // Written as a negation so that NaN, like zero and negative heights, takes the template's
    // height; with no template the row gets 0.
    if (!(itemHeight > 0)) {
        auto* t = GetPrefab(itemID);
        itemHeight = t ? t->height() : 0;
    }
    _listItemElement.push_back({itemID, itemHeight, std::move(data)});
    UpdateContents();
}

void InfiniteScrollRect::InsertItemData(int index, ItemData data, int itemID, float itemHeight) {
    if (!(itemHeight > 0)) {
        auto* t = GetPrefab(itemID);
        itemHeight = t ? t->height() : 0;
    }
    // An index past the end appends and a negative one inserts at the front.
    index = std::clamp(index, 0, ListItemElementCount());
    _listItemElement.insert(_listItemElement.begin() + index, {itemID, itemHeight, std::move(data)});
    // The window can keep the same indices while other rows now stand behind them, so the reset
    // has to come before the rebinding.
    ResetTopBotIndex();
    UpdateContents();
}

void InfiniteScrollRect::UpdateItemData(int itemIndex, ItemData data) {
    if (itemIndex < 0 || itemIndex >= ListItemElementCount()) return;
    _listItemElement[static_cast<size_t>(itemIndex)].Data = std::move(data);
    int top = 0, bot = -1;
    GetTopBotIndex(top, bot);
    if (itemIndex >= top && itemIndex <= bot) UpdateBinderData(itemIndex, true, GetPositionAt(itemIndex));
}

void InfiniteScrollRect::UpdateItemHeight(int index, float height) {
    if (index < 0 || index >= ListItemElementCount()) {
        Log::Error("InfiniteScrollRect: UpdateItemHeight index " + std::to_string(index) + " is out of range");
        return;
    }
    auto& row = _listItemElement[static_cast<size_t>(index)];
    // An unchanged height stops here, which also ends the loop when content reports its height
    // while being redrawn by this very update.
    if (std::fabs(row.Height - height) <= FLT_TRUE_MIN) return;
    row.Height = height;
    ResetTopBotIndex();
    UpdateContents();
}

float InfiniteScrollRect::GetItemSize(int index) const {
    if (_listItemElement.empty()) {
        Log::Error("InfiniteScrollRect: GetItemSize on an empty list");
        return 0;
    }
    // An index out of range answers with the first row's height.
    if (index < 0 || index >= ListItemElementCount()) index = 0;
    return _listItemElement[static_cast<size_t>(index)].Height;
}

// Sums the heights of the rows before the index, not the row itself; an index past the end gives
// the total, a negative one 0.
float InfiniteScrollRect::GetItemSizeRange(int index) const {
    float sum = 0;
    const int end = std::min(index, ListItemElementCount());
    for (int i = 0; i < end; ++i) sum += _listItemElement[static_cast<size_t>(i)].Height;
    return sum;
}

// With top spacing 10, item spacing 5 and heights 100 and 50, row 2 starts at 10 + 150 + 10 = 170.
// An invalid index gives 0, while index 0 gives the top spacing even in an empty list.
float InfiniteScrollRect::GetPositionAt(int index) const {
    if (index == 0) return topSpacing;
    if (index < 0 || index >= ListItemElementCount()) return 0;
    return topSpacing + GetItemSizeRange(index) + itemSpacing * static_cast<float>(index);
}

// Walks the rows' lower edges, spacing included, and stops at the first that reaches the
// viewport's bottom. Ten rows of 100 with spacing 10 and no top spacing, scrolled to 250 in a
// viewport of 300, have edges 110, 220, 330, 440, 550: top is 2 and bot is 4. An empty list yields
// 0 and -1, so nothing is bound.
void InfiniteScrollRect::GetTopBotIndex(int& top, int& bot) const {
    const int n = ListItemElementCount();
    top = -1;
    bot = n - 1;
    const float scrollY = ScrollY();
    // A viewport not laid out yet (stretched in a parent of no size) can measure negative: it shows nothing more.
    const float v = std::max(0.0f, ViewportHeight());
    float e = topSpacing;
    bool stopped = false;
    for (int i = 0; i < n; ++i) {
        e += _listItemElement[static_cast<size_t>(i)].Height + itemSpacing;
        if (scrollY <= e && top == -1) top = i;
        if (scrollY + v <= e) {
            bot = std::min(n - 1, i);
            stopped = true;
            break;
        }
    }
    if (top == -1) top = stopped ? bot : 0;
}

void InfiniteScrollRect::UpdateBinders() {
    int top = 0, bot = -1;
    GetTopBotIndex(top, bot);
    if (!MoveWindow(top, bot)) return;
    // p(i) summed once for the window instead of from the first row for every bound row.
    float position = GetPositionAt(top);
    for (int i = top; i <= bot; ++i) {
        UpdateBinderData(i, false, position);
        position += _listItemElement[static_cast<size_t>(i)].Height + itemSpacing;
    }
    removeIndex = kNoRemoval;
}

void InfiniteScrollRect::UpdateBinderData(int index, bool forceUpdate, float position) {
    if (index < 0 || index >= ListItemElementCount()) return;
    const auto& row = _listItemElement[static_cast<size_t>(index)];
    InfiniteScrollBinderBase* view = GetItemBinderBase(row.ItemID, index);
    if (!view) return;
    // Only y is computed by the list; the view keeps the x it already has.
    const float x = view->RectTransform()->anchoredPosition().x;
    view->gameObject()->SetActive(true);
    // Height goes before position, because a sliding view may start one height below its target.
    // Data goes last, so the content draws in a view that is already sized and placed.
    view->SetHeight(row.Height);
    view->SetItemPosition({x, -position}, removeIndex >= 0 && index >= removeIndex);
    view->UpdateItemData(row.Data, index, forceUpdate);
}

void InfiniteScrollRect::UpdateContents() {
    const int n = ListItemElementCount();
    float h = topSpacing + botSpacing + GetItemSizeRange(n) + itemSpacing * static_cast<float>(n - 1);
    if (content) content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
    UpdateBinders();
}

void InfiniteScrollRect::ScrollingToIndex(int index, float duration) {
    const int n = ListItemElementCount();
    if (index < 0 || index >= n || !content) return;
    const float v = ViewportHeight();
    // Puts the row's bottom edge at the middle of the viewport: a row at 1000, 100 high, in a
    // viewport of 600 gives 800.
    float target = GetPositionAt(index) + GetItemSize(index) - 0.5f * v;
    target = std::min(target, GetPositionAt(n - 1) + botSpacing - v);
    // Applied after the upper limit, so a list shorter than the viewport ends at 0 and not at a
    // negative offset.
    target = std::max(target, 0.0f);
    // An earlier scroll still running would pull the content towards its own target.
    engine::Tweens::Kill(content.get());
    engine::DOAnchorPosY(content.get(), target, duration);
}

void InfiniteScrollRect::OnClearing() {
    // Drops the pinned index, so later scroll events do not show a pin for a row that is gone.
    if (UsingAnchoredItem && anchoredInfiniteScroll) anchoredInfiniteScroll->OnClear();
}

void InfiniteScrollRect::SetAnchoredItemData(ItemData myInfor, int itemID) {
    if (!UsingAnchoredItem) return;
    anchoredItemID = itemID;
    // The pinned row is taken to be the last one, so this belongs right after adding it. On an
    // empty list the index is -1, which hides both pins.
    if (anchoredInfiniteScroll) anchoredInfiniteScroll->SetMyItemData(ListItemElementCount() - 1, std::move(myInfor));
}

}  // namespace Plexa::InfinityScrollview
