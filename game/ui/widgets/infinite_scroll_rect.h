#pragma once
// The recycled vertical list: long lists of rows of differing heights with only the rows in view alive.
//
// Geometry (n rows, h(i) heights, s = itemSpacing, T = topSpacing, B = botSpacing, scrollY = the content's anchored
// Y, V = the viewport's height):
// - p(i) = T + h(0) + ... + h(i-1) + s*i (T for i = 0 and for an empty list; 0 outside 0..n-1); row i's view sits at
//   anchored Y -p(i), pivot and anchors at the content's top centre (or stretched with `isScaleWidth`).
// - content height = T + B + sum h + s*(n-1); the window is every row whose boundary E(i) = T + sum_{j<=i}(h(j)+s)
//   lies between scrollY and scrollY + V.
// - A scroll refreshes the window only after the vertical normalised position moved more than 0.001 since the last
//   check, or the content moved more than 2 % of the viewport (on very long lists 0.001 is more than a screen); a
//   refresh that finds the same window binds nothing. Views are pooled per template and never handed to a row of
//   another template.
// - Removing a row renumbers the views so each keeps its row; the rows after it slide up in 0.25 s (OutQuad).
// - Bad indices are ignored (or logged where a value must be answered); a view without an `IInfiniteScrollItem`
//   is logged and left alone.
//
//   list->Init({rowTemplate});
//   for (auto& m : members) list->AddItemData(m, 0, 0);   // height 0: the template's height
//   list->ScrollingToIndex(mine, 0.4f);
#include <vector>

#include "game/ui/widgets/recycled_scroll_rect.h"

namespace Plexa::InfinityScrollview {

class AnchoredInfiniteScroll;

// One row of the list: its template, its height and its data.
struct ListRowElement {
    int ItemID = 0;
    float Height = 0;
    ItemData Data;
};

class InfiniteScrollRect : public engine::Cloneable<InfiniteScrollRect, RecycledScrollRect<ListRowElement>> {
  public:
    using ItemElement = ListRowElement;

    InfiniteScrollRect() : Cloneable("InfiniteScrollRect", "row") {}
    InfiniteScrollRect(const InfiniteScrollRect& other);

    bool UsingAnchoredItem = false;
    engine::Ref<AnchoredInfiniteScroll> anchoredInfiniteScroll;
    bool isScaleWidth = false;
    float itemSpacing = 5;
    float topSpacing = 25;
    float botSpacing = 250;
    int anchoredItemID = 0;

    // Once only: keeps the row templates and sets up the content's and the templates' anchors.
    void Init(std::vector<engine::RectTransform*> itemBases);
    void AddItemData(ItemData data, int itemID, float itemHeight);
    void InsertItemData(int index, ItemData data, int itemID, float itemHeight);
    void UpdateItemData(int itemIndex, ItemData data);
    void UpdateItemHeight(int index, float height);
    float GetItemSize(int index) const;
    float GetItemSizeRange(int index) const;
    float GetPositionAt(int index) const;
    void ScrollingToIndex(int index, float duration);
    void SetAnchoredItemData(ItemData myInfor, int itemID);
    engine::RectTransform* GetAnchoredPrefab() const { return GetPrefab(anchoredItemID); }

    float ViewportHeight() const;
    float ScrollY() const;

  private:
    void GetTopBotIndex(int& top, int& bot) const;
    void UpdateBinders() override;
    void UpdateBinderData(int index, bool forceUpdate, float position);
    void UpdateContents() override;
    void OnClearing() override;
    void OnViewMade(InfiniteScrollBinderBase* view) override { view->SetInfiniteScroll(this); }
};

}  // namespace Plexa::InfinityScrollview
