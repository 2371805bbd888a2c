#pragma once
// The pieces every recycled view shares: a row's data, the content interface of a view, the nested scroll view, and
// the binder that ties one view to one row.
#include <functional>
#include <memory>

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
    void SetInfiniteScroll(InfiniteScrollRect* list);
    void OnRemove();
    float PositionY();

  private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Component> _infiniteScrollItem;
    engine::Vector2 _newPosition;
};

// Finds the component implementing `IInfiniteScrollItem` on an object (null when none).
engine::Component* FindScrollItem(engine::GameObject* go);

}  // namespace Plexa::InfinityScrollview
