#pragma once
// Companions of the recycled list: a recycled grid of equal cells, and the pinned copy of the player's own row.
//
// Grid contract:
// - `Init` spreads `Columns` columns over the content's width with equal gaps at both sides and between columns:
//   gap = (W - ItemSize.x * Columns) / (Columns + 1), Widths[c] = gap + (gap + ItemSize.x) * c.
// - Cell k sits at (Widths[k mod Columns], topSpacing + row(k) * (ItemSize.y + itemSpacing.y)), stored when added.
// - Content height = topSpacing + botSpacing + ItemSize.y * R + itemSpacing.y * (R - 1), R = ceil(n / Columns)
//   rows (at least one), so a grid whose count is a multiple of the columns has no empty row at its end.
// - Only the cells of the rows in view have live views, pooled per template as in the list; `Columns` below 1 is
//   refused with a log line (no cell is added).
// Pinned row contract: the bottom pin shows while the real row's bottom edge is at or below the viewport's bottom
// (scrollY <= p + h - V), the top pin while its top edge is at or above the viewport's top (scrollY >= p),
// neither in between.
#include <vector>

#include "game/ui/widgets/infinite_scroll_rect.h"

namespace Plexa::InfinityScrollview {

// One cell of the grid: its template, its place and its data.
struct GridCellElement {
    int ItemID = 0;
    engine::Vector2 Position;
    ItemData Data;
};

class GridViewScrollRect : public engine::Cloneable<GridViewScrollRect, RecycledScrollRect<GridCellElement>> {
  public:
    using ItemElement = GridCellElement;

    GridViewScrollRect() : Cloneable("GridViewScrollRect", "cell") {}
    GridViewScrollRect(const GridViewScrollRect& other);

    float topSpacing = 20;
    float botSpacing = 20;
    engine::Vector2 ItemSize{100, 100};
    engine::Vector2 itemSpacing{15, 15};
    int Columns = 4;
    std::vector<float> Widths;

    void Init(std::vector<engine::RectTransform*> itemBases);
    void AddItemData(ItemData data, int itemID);
    int GetRowIndex(int index) const;
    float GetItemSizeRange(int index) const;
    engine::Vector2 GetPositionAt(int index) const;
    void UpdateItemData(int itemIndex, ItemData data);
    // The number of cell rows the content holds (at least one).
    int RowCount() const;

  private:
    void GetTopBotIndex(int& top, int& bot) const;
    void UpdateBinders() override;
    void UpdateBinderData(int index, bool forceUpdate);
    void UpdateContents() override;
};

// Keeps a pinned copy of one row of its list (the player's own) at the viewport's top or bottom edge while the
// real row is out of view. Sits on the same object as its `InfiniteScrollRect`.
class AnchoredInfiniteScroll : public engine::Cloneable<AnchoredInfiniteScroll> {
  public:
    AnchoredInfiniteScroll() = default;
    AnchoredInfiniteScroll(const AnchoredInfiniteScroll& other);

    engine::Ref<engine::GameObject> TopDisplay;
    engine::Ref<engine::GameObject> BotDisplay;

    virtual void Init();
    void SetMyItemData(int index, ItemData myInfor);
    void OnScrollChanged(engine::Vector2 normalized);
    void ScrollToMe();
    void OnClear();
    IInfiniteScrollItem* CreateDisplayItem(bool isTop);
    void CheckInitDisplayItem();

    int myIndex = -1;
    float yAnchorTop = 0;
    float yAnchorBot = 0;
    IInfiniteScrollItem* topItem() const;
    IInfiniteScrollItem* botItem() const;

  private:
    engine::Ref<engine::Component> topItem_;
    engine::Ref<engine::Component> botItem_;
    engine::Ref<InfiniteScrollRect> infiniteScroll;
    engine::Ref<engine::RectTransform> _content;
    bool subscribed_ = false;
};

// Holds a row content reference.
class AnchoredItem : public engine::Cloneable<AnchoredItem> {
  public:
    void Init(IInfiniteScrollItem* scrollItem);
    IInfiniteScrollItem* scrollItem() const;

  private:
    engine::Ref<engine::Component> _scrollItem;
};

}  // namespace Plexa::InfinityScrollview
