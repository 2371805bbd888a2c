/*
 * Moves the scrolled content so that a target stands at a chosen height in the view, either in one
 * step or frame by frame. MoveToTarget stores the offset for the direction in `offsetY`, and
 * FollowPlayer uses whatever offset is stored, so the placing call should come before the follow.
 * The follow runs as a routine in two phases, waiting for a trigger and then smoothing towards a
 * goal worked out anew each frame. The scroll rect is off during both phases. `stopFollow` is
 * static, so one signal reaches every instance.
 */
#include "game/features/winstreak/popup/personal_win_streak_scroll_view_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/features/winstreak/elements/inverse_transform_helper.h"

namespace PersonalWinStreak {

// With the content at 0, the view's bottom at -800, an offset of 350 and the target at -200, the
// goal is 0 + (-800 + 350 + 200) = -250, so the content goes down by 250. Callers must have
// checked `contentPanel` already.
float PersonalWinStreakScrollViewAnimation::GoalFor(engine::RectTransform* target) const {
    // Moving the content moves the target with it: shift it by what puts the target `offsetY` above the bottom.
    engine::RectTransform* view =
        viewPort ? viewPort.get() : transform()->gameObject()->GetComponent<engine::RectTransform>();
    // Without a view the present height is the goal, so nothing moves.
    if (!view) return contentPanel->anchoredPosition().y;
    const float targetY = InverseTransformHelper::InverseTransform(view, target).y;
    return contentPanel->anchoredPosition().y + (view->rect().yMin() + offsetY - targetY);
}

void PersonalWinStreakScrollViewAnimation::ClampNormalized() {
    if (!scrollRect) return;
    scrollRect->SetVerticalNormalizedPosition(std::clamp(scrollRect->verticalNormalizedPosition(), 0.0f, 1.0f));
}

void PersonalWinStreakScrollViewAnimation::MoveToTarget(engine::RectTransform* target, bool isIncrease) {
    if (!contentPanel || !target) return;
    offsetY = isIncrease ? offsetYForIncrease : offsetYForDecrease;
    contentPanel->SetAnchoredPositionY(GoalFor(target));
    ClampNormalized();
    // The `maxY` limit comes after the clamp so that it has the last word on the height.
    if (enableYLimit && contentPanel->anchoredPosition().y > maxY) contentPanel->SetAnchoredPositionY(maxY);
    engine::GameTrace::Emit("win_streak_scroll",
                            {{"moveTo", contentPanel->anchoredPosition().y}, {"increase", isIncrease}});
}

void PersonalWinStreakScrollViewAnimation::FollowPlayer(engine::RectTransform* target, bool isDown) {
    if (!contentPanel || !target) return;
    if (scrollRect) scrollRect->SetEnabled(false);
    // Cleared before the routine starts, or a signal left from an earlier flight would end this
    // one at once.
    stopFollow = false;
    // Two routines would both write the content's height, so the earlier one is stopped first.
    StopRoutine(_follow);
    _follow = StartRoutine(C_FollowPlayer(engine::Ref<engine::RectTransform>(target), isDown));
}

engine::Routine PersonalWinStreakScrollViewAnimation::C_FollowPlayer(engine::Ref<engine::RectTransform> target,
                                                                     bool isDown) {
    _following = true;
    // Waiting for the avatar to cross its trigger.
    float smoothing = smoothTime;
    for (;;) {
        // A signal or a lost object during the wait ends the follow without moving the content,
        // and the scroll rect has to be switched on again here because the code at the end is not
        // reached.
        if (stopFollow || !target || !contentPanel) {
            if (scrollRect) scrollRect->SetEnabled(true);
            _following = false;
            co_return;
        }
        engine::Transform* view = viewPort ? viewPort->transform() : transform();
        const float h = InverseTransformHelper::InverseTransform(view, target.get()).y;
        // A trigger that is not set counts as height 0.
        if (!isDown && h > (topTrigger ? topTrigger->anchoredPosition().y : 0)) break;
        if (isDown && h < (botTrigger ? botTrigger->anchoredPosition().y : 0)) {
            // Going down, the view catches up five times faster: a `smoothTime` of 1 becomes 0.2.
            smoothing = smoothTime * 0.2f;
            break;
        }
        co_await engine::Wait::NextFrame();
    }
    engine::GameTrace::Emit("win_streak_scroll_follow", {{"down", isDown}});
    // No goal exists yet, so this huge distance lets the first upward step pass the `tolerant`
    // test.
    float lastGoal = -std::numeric_limits<float>::max();
    float sinceStop = -1;
    for (;;) {
        if (!target || !contentPanel) break;
        const float y = contentPanel->anchoredPosition().y;
        const float normalized = scrollRect ? scrollRect->verticalNormalizedPosition() : 0.5f;
        // Downwards the follow lasts until the content reaches its bottom end. Upwards it ends
        // once the content is within `tolerant` of the last goal: at -300 with a goal of -315 the
        // gap is 15, under 20, and it stops. Without a scroll rect the 0.5 stands for a place
        // between the ends.
        const bool goOn = isDown ? normalized > 0 : (std::abs(y - lastGoal) > tolerant && normalized <= 1);
        if (!goOn) break;
        if (stopFollow) {
            // -1 means no signal seen yet. The first frame that sees one starts the count at 0,
            // and the follow goes on until it exceeds `kFollowAfterStop`.
            if (sinceStop < 0) sinceStop = 0;
            if (sinceStop > kFollowAfterStop) break;
        }
        const float goal = GoalFor(target.get());
        const engine::Vector3 at{contentPanel->anchoredPosition().x, y, 0};
        // `velocity` is a member because SmoothDamp needs its speed from the frame before.
        const engine::Vector3 next =
            engine::Vector3::SmoothDamp(at, {at.x, goal, 0}, velocity, smoothing, engine::Time::deltaTime);
        contentPanel->SetAnchoredPositionY(next.y);
        ClampNormalized();
        lastGoal = goal;
        co_await engine::Wait::NextFrame();
        if (sinceStop >= 0) sinceStop += engine::Time::deltaTime;
    }
    if (scrollRect) scrollRect->SetEnabled(true);
    _following = false;
}

void PersonalWinStreakScrollViewAnimation::OnDisable() {
    // Disabling the component during a follow must not leave the player with a scroll rect that is
    // switched off.
    if (scrollRect && !scrollRect->enabled()) scrollRect->SetEnabled(true);
}

// Holds the `maxY` limit on every frame, since drags and the follow routine move the content
// without testing it.
void PersonalWinStreakScrollViewAnimation::LateUpdate() {
    if (!enableYLimit || !scrollRect || !contentPanel) return;
    if (contentPanel->anchoredPosition().y <= maxY) return;
    contentPanel->SetAnchoredPositionY(maxY);
    if (scrollRect->velocity().y < 0) scrollRect->SetVelocity({scrollRect->velocity().x, 0});
}

}  // namespace PersonalWinStreak
