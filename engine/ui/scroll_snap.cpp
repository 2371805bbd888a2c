/*
 * Settles a scroll view on whole pages laid out along x. The end of a drag picks a page from the
 * content's position and the drag speed, and ChangePage tweens there. The tween and the inherited
 * glide both move the content, so each is stopped before the other takes over.
 */
#include "engine/ui/scroll_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace engine {

int ScrollSnap::pageCount() const {
    if (!content) return 0;
    int n = 0;
    for (int i = 0; i < content->childCount(); ++i)
        if (content->GetChild(i)->gameObject()->activeSelf()) ++n;
    return n;
}

float ScrollSnap::PageStep() const {
    if (content) {
        RectTransform* first = nullptr;
        for (int i = 0; i < content->childCount(); ++i) {
            auto* child = dynamic_cast<RectTransform*>(content->GetChild(i));
            if (!child || !child->gameObject()->activeSelf()) continue;
            if (!first) {
                first = child;
                continue;
            }
            // Only the first two active pages are compared; if they share an x, the view's width
            // is used.
            const float step = std::fabs(child->anchoredPosition().x - first->anchoredPosition().x);
            if (step > 0) return step;
            break;
        }
    }
    auto* view = viewRect();
    return view ? view->width() : 1;
}

int ScrollSnap::NearestPage() const {
    const int n = pageCount();
    if (n == 0 || !content) return 0;
    const float step = PageStep();
    // Later pages lie at more negative x: with a step of 300, x = -700 gives 2.33, so page 2.
    const int page = static_cast<int>(std::lround(-content->anchoredPosition().x / (step > 0 ? step : 1)));
    return std::clamp(page, 0, n - 1);
}

void ScrollSnap::ChangePage(int page) {
    const int n = pageCount();
    if (n == 0 || !content) return;
    page = std::clamp(page, 0, n - 1);
    StopMovement();
    Tweens::Kill(content.get());
    // Runs even for the current page, to bring back content dragged part of the way.
    DOAnchorPosX(content.get(), -PageStep() * static_cast<float>(page), transitionDuration).SetUpdate(true);
    if (page != currentPage_) {
        currentPage_ = page;
        onPageChange.Invoke(page);
    }
}

void ScrollSnap::OnBeginDrag(PointerEventData& e) {
    Tweens::Kill(content.get());
    ScrollRect::OnBeginDrag(e);
    onBeginDrag.Invoke();
}

void ScrollSnap::OnEndDrag(PointerEventData& e) {
    const float speed = velocity().x;
    ScrollRect::OnEndDrag(e);
    int target = NearestPage();
    // A fast drag that stayed nearest its page still turns one: leftward to the next, rightward to
    // the previous. ChangePage clamps the result at the ends.
    if (target == currentPage_ && std::fabs(speed) > swipeVelocityThreshold) target += speed < 0 ? 1 : -1;
    ChangePage(target);
    onEndDrag.Invoke();
}

}  // namespace engine
