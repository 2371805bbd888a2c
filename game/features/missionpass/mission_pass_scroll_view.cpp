/*
 * Turns a target item into one of three outcomes and applies it to the scroll rect. ScrollToItem
 * reads the live sizes, Decide picks the outcome, and only Focus goes on to
 * CalculateFocusedScrollPosition and possibly a tween. The two static functions hold no state, so
 * their arithmetic can be checked without a scene.
 */
#include "game/features/missionpass/mission_pass_scroll_view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/missionpass/mission_pass_facades.h"

namespace MissionPass {

// With a viewport of 600 and content of 2000, y -200 gives Stay, -900 gives Focus and -1800 gives
// Bottom, being below -1700.
MissionPassScrollView::Scroll MissionPassScrollView::Decide(float itemY, float viewportHeight, float contentHeight) {
    const float half = viewportHeight * 0.5f;
    if (itemY > -half) return Scroll::Stay;
    if (itemY < -contentHeight + half) return Scroll::Bottom;
    return Scroll::Focus;
}

float MissionPassScrollView::CalculateFocusedScrollPosition(float contentHeight, float viewportHeight,
                                                            float focusFromTop, float current) {
    if (contentHeight <= viewportHeight) return current;
    // Normalised 0 is the bottom: measure the focus from the content's bottom.
    const float focus = contentHeight - focusFromTop;
    // The check above keeps the divisor positive. Content 2000, viewport 600 and a focus 900 from
    // the top give (1100 - 300) / 1400, about 0.57.
    return std::clamp((focus - viewportHeight * 0.5f) / (contentHeight - viewportHeight), 0.0f, 1.0f);
}

void MissionPassScrollView::ScrollToItem(engine::RectTransform* target, float duration, float delay) {
    engine::ScrollRect* scroll = scrollView.get();
    engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    engine::RectTransform* view = scroll ? scroll->viewRect() : nullptr;
    if (!target || !content || !view) return;
    const float contentHeight = content->height();
    const float itemY = target->anchoredPosition().y;
    switch (Decide(itemY, view->height(), contentHeight)) {
        case Scroll::Stay:
            engine::Log::Warning("the rect is in the first half of the scroll view: no need to scroll");
            return;
        case Scroll::Bottom:
            engine::Log::Info("the rect is at the very bottom of the content, so just scroll there");
            engine::Tweens::Kill(scroll);
            scroll->SetVerticalNormalizedPosition(0);
            return;
        case Scroll::Focus:
            break;
    }
    // The item's centre, measured from the content's top.
    const float centre = -itemY + (target->pivot().y - 0.5f) * target->height();
    float end =
        CalculateFocusedScrollPosition(contentHeight, view->height(), centre, scroll->verticalNormalizedPosition());
    // Applies only on the Focus path, since Stay and Bottom have already returned.
    if (target == MissionPassPopupMainManager::GetTransformBonusBank()) end = 0;
    // A tween still running from an earlier call would overwrite the position set below.
    engine::Tweens::Kill(scroll);
    if (duration <= 0) {
        scroll->SetVerticalNormalizedPosition(end);
        return;
    }
    engine::DOVerticalNormalizedPos(scroll, end, duration).SetEase(engine::Ease::Linear).SetDelay(delay);
}

}  // namespace MissionPass
