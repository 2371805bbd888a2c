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
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/scroll_rect.h"

namespace Plexa::InfinityScrollview {

// A row's data: the caller's object, shared; rows compare by identity.
using ItemData = std::shared_ptr<void>;

class InfiniteScrollRect;
class AnchoredInfiniteScroll;

// The content of a row view: draws one row's data.
class IInfiniteScrollItem {
  public:
    virtual ~IInfiniteScrollItem() = default;
    // The row content is being hidden.
    virtual void Hide() = 0;
    // Draw this data.
    virtual void UpdateItemData(const ItemData& data) = 0;
    // The view is about to move to `anchoredPosition`; call `callback` when the move may start.
    virtual void MoveAnimation(engine::Vector2 /*anchoredPosition*/, std::function<void()> callback) {
        if (callback) callback();
    }
    // The bound row was removed from the list.
    virtual void OnRemove() { Hide(); }
};

// A scroll view that hands drags across its own scrolling direction to the enclosing scroll view (a vertical list
// inside a horizontal pager): the scroll view's own cross-drag routing, switched on by `IsNestedScroll`.
class NestedScrollRect : public engine::Cloneable<NestedScrollRect, engine::ScrollRect> {
  public:
    NestedScrollRect() = default;
    NestedScrollRect(const NestedScrollRect& other) : Cloneable(other) {}

    virtual bool IsNestedScroll() const { return true; }
    void Awake() override;
};

// Sits on every row view: binds it to one row and forwards to its content.
class InfiniteScrollBinderBase : public engine::Cloneable<InfiniteScrollBinderBase> {
  public:
    InfiniteScrollBinderBase() = default;
    InfiniteScrollBinderBase(const InfiniteScrollBinderBase& other);

    int itemID = 0;
    int ItemIndex = -1;
    bool IsUpdate = false;
    ItemData Data;
    engine::Ref<InfiniteScrollRect> ParentInfiniteScrollRect;
    float positionY = -3.4028235e38f;

    engine::RectTransform* RectTransform();
    // The view's content; null (logged) when the view has none.
    IInfiniteScrollItem* InfiniteScrollItem();

    void Hide();
    void UpdateItemData(const ItemData& data, int itemIndex, bool forceUpdate);
    void SetItemPosition(engine::Vector2 position, bool anim);
    virtual void MoveAnim(engine::Vector2 position);
    void SetHeight(float height);
    // Row content whose height depends on its text measures itself and calls this.
    void UpdateHeight(float height);
    void SetInfiniteScroll(InfiniteScrollRect* list) { ParentInfiniteScrollRect = list; }
    void OnRemove();
    float PositionY();

  private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Component> _infiniteScrollItem;
    engine::Vector2 _newPosition;
};

class InfiniteScrollRect : public engine::Cloneable<InfiniteScrollRect, NestedScrollRect> {
  public:
    struct ItemElement {
        int ItemID = 0;
        float Height = 0;
        ItemData Data;
    };

    InfiniteScrollRect() = default;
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
    void RemoveItemByIndex(int index);
    void RemoveItemByData(const ItemData& data);
    int GetIndexByData(const ItemData& data) const;
    ItemData GetItemData(int index) const;
    float GetItemSize(int index) const;
    float GetItemSizeRange(int index) const;
    float GetPositionAt(int index) const;
    void ScrollingToIndex(int index, float duration);
    void DOVerticalNormalized(float endValue, float time);
    void ResetContent() { DOVerticalNormalized(1, 0); }
    void ResetTopBotIndex() { _topIndex = _botIndex = -1; }
    void DestroyAllItem();
    void DeactiveAllItem();
    engine::RectTransform* GetPrefab(int id) const;
    void SetAnchoredItemData(ItemData myInfor, int itemID);
    engine::RectTransform* GetAnchoredPrefab() const { return GetPrefab(anchoredItemID); }

    const std::vector<ItemElement>& ListItemElement() const { return _listItemElement; }
    int ListItemElementCount() const { return static_cast<int>(_listItemElement.size()); }
    // Every row view made so far, in order of creation.
    const std::vector<engine::Ref<InfiniteScrollBinderBase>>& Pool() const { return _listPoolItem; }
    // The window last bound (top, bottom row).
    int TopIndex() const { return _topIndex; }
    int BotIndex() const { return _botIndex; }
    float ViewportHeight() const;
    float ScrollY() const;

    void Start() override;

  private:
    void OnScrollMove(engine::Vector2);
    void GetTopBotIndex(int& top, int& bot) const;
    void UpdateBinders();
    void UpdateBinderData(int index, bool forceUpdate, float position);
    InfiniteScrollBinderBase* GetItemBinderBase(int id, int index);
    void UpdateContents();
    void ClearRows(bool destroyViews);

    std::vector<ItemElement> _listItemElement;
    std::vector<engine::Ref<engine::RectTransform>> _itemBases;
    std::vector<engine::Ref<InfiniteScrollBinderBase>> _listPoolItem;
    bool _isInit = false;
    float _lastVertical = 2;
    float _lastScrollY = 0;
    int _topIndex = -1, _botIndex = -1;
    int removeIndex = -10;
    bool subscribed_ = false;
};

// Finds the component implementing `IInfiniteScrollItem` on an object (null when none).
engine::Component* FindScrollItem(engine::GameObject* go);

}  // namespace Plexa::InfinityScrollview
