#pragma once
// A paged scroll view: the content's children are pages side by side; a drag that ends snaps to the nearest page
// (or the next one when the drag was fast enough), and pages can be turned from code.
//
// Contract:
// - Pages are the content's active children in child order; the page step is the distance between the first two
//   pages' anchored X (the viewport's width with one page).
// - `ChangePage(i)` (clamped to the pages) tweens the content to page i in `transitionDuration` unscaled seconds and
//   raises `onPageChange(i)` when the current page changes; so does the snap at the end of a drag.
// - `onBeginDrag` / `onEndDrag` are raised around every drag that this view handles.
#include "engine/ui/scroll_rect.h"

namespace engine {

class ScrollSnap : public Cloneable<ScrollSnap, ScrollRect> {
  public:
    ScrollSnap() = default;
    ScrollSnap(const ScrollSnap& other) : Cloneable(other), transitionDuration(other.transitionDuration) {}

    float transitionDuration = 0.3f;
    // Drag speed (pixels a second) above which a drag turns the page even before half of it.
    float swipeVelocityThreshold = 400;
    UIEvent<> onBeginDrag;
    UIEvent<> onEndDrag;
    UIEvent<int> onPageChange;

    int pageCount() const;
    int currentPage() const { return currentPage_; }
    void ChangePage(int page);
    // The page whose place is nearest the content's position.
    int NearestPage() const;

    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  private:
    float PageStep() const;
    int currentPage_ = 0;
};

}  // namespace engine
