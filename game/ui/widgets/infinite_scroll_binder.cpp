/*
 * Binds one recycled view to one row: the list hands it a height, a place and data, and the binder
 * passes on only what changed to the view's content component. It remembers the last index, data
 * and y, and these memories decide whether a call does anything. Height requests travel the other
 * way, from the content through the binder to the list, which then lays out its rows again.
 */
#include "game/ui/widgets/infinite_scroll_binder.h"

#include <cfloat>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/widgets/infinite_scroll_rect.h"

namespace Plexa::InfinityScrollview {

using engine::Log;
using engine::RectTransform;
using engine::Vector2;

namespace {
constexpr float kMoveDuration = 0.25f;  // slide of the rows after a removal
}  // namespace

engine::Component* FindScrollItem(engine::GameObject* go) {
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (dynamic_cast<IInfiniteScrollItem*>(c.get())) return c.get();
    return nullptr;
}

// ---- NestedScrollRect ----

void NestedScrollRect::Awake() {
    routeCrossDragsToParent = IsNestedScroll();
    ScrollRect::Awake();
}

// ---- InfiniteScrollBinderBase ----

InfiniteScrollBinderBase::InfiniteScrollBinderBase(const InfiniteScrollBinderBase& other)
    : Cloneable(other), itemID(other.itemID) {}

RectTransform* InfiniteScrollBinderBase::RectTransform() {
    if (!_rectTransform) _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    return _rectTransform.get();
}

IInfiniteScrollItem* InfiniteScrollBinderBase::InfiniteScrollItem() {
    if (!_infiniteScrollItem) _infiniteScrollItem = FindScrollItem(gameObject());
    auto* item = dynamic_cast<IInfiniteScrollItem*>(_infiniteScrollItem.get());
    if (!item) Log::Error("InfiniteScrollBinderBase: " + gameObject()->name + " has no IInfiniteScrollItem component");
    return item;
}

void InfiniteScrollBinderBase::Hide() {
    // The content is told only on the change from shown to hidden, so repeated calls do not reach
    // it.
    if (gameObject()->activeSelf()) {
        gameObject()->SetActive(false);
        if (auto* item = InfiniteScrollItem()) item->Hide();
    }
    IsUpdate = false;
}

void InfiniteScrollBinderBase::UpdateItemData(const ItemData& data, int itemIndex, bool forceUpdate) {
    // Data is compared by pointer, so an object changed in place is redrawn only when forced.
    if (!forceUpdate && itemIndex == ItemIndex && Data == data) return;
    IsUpdate = forceUpdate;
    Data = data;
    // Set before the content draws, because content that measures itself may call UpdateHeight
    // from there and this index names the row.
    ItemIndex = itemIndex;
    if (auto* item = InfiniteScrollItem()) item->UpdateItemData(data);
    IsUpdate = false;
}

void InfiniteScrollBinderBase::SetItemPosition(Vector2 position, bool anim) {
    // The starting value is the lowest float, so a new view's first placement gets through.
    if (position.y == positionY) return;
    positionY = position.y;
    // A slide still running would go on overwriting the new place.
    engine::Tweens::Kill(RectTransform());
    if (!anim) {
        RectTransform()->SetAnchoredPosition(position);
        return;
    }
    _newPosition = position;
    engine::Ref<InfiniteScrollBinderBase> self(this);
    if (auto* item = InfiniteScrollItem())
        item->MoveAnimation(position, [self] {
            // The content may call back late, so the view is checked first and the newest animated
            // target is read instead of a captured one.
            if (self) self->MoveAnim(self->_newPosition);
        });
}

void InfiniteScrollBinderBase::MoveAnim(Vector2 position) {
    auto* rt = RectTransform();
    // A view above its target is first put one height below it, so that it enters upwards: target
    // -300, height 100 and current y -100 start at -400. A view already below slides from where it
    // is.
    if (rt->anchoredPosition().y > positionY) rt->SetAnchoredPosition({position.x, position.y - rt->height()});
    engine::DOAnchorPosY(rt, positionY, kMoveDuration).SetEase(engine::Ease::OutQuad);
}

void InfiniteScrollBinderBase::SetHeight(float height) {
    auto* rt = RectTransform();
    if (std::fabs(rt->height() - height) <= FLT_TRUE_MIN) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

void InfiniteScrollBinderBase::UpdateHeight(float height) {
    if (ParentInfiniteScrollRect) ParentInfiniteScrollRect->UpdateItemHeight(ItemIndex, height);
}

void InfiniteScrollBinderBase::OnRemove() {
    // Index -1 matches no row, so the next binding is never skipped as unchanged.
    ItemIndex = -1;
    if (auto* item = InfiniteScrollItem()) item->OnRemove();
}

void InfiniteScrollBinderBase::SetInfiniteScroll(InfiniteScrollRect* list) { ParentInfiniteScrollRect = list; }

float InfiniteScrollBinderBase::PositionY() { return RectTransform()->anchoredPosition().y; }

}  // namespace Plexa::InfinityScrollview
