/*
 * Loops a sideways drift from a recorded local position; stopping or resetting kills the tweens
 * keyed on this transform.
 */
#include "game/features/winstreak/elements/personal_win_streak_cloud_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/features/winstreak/popup/personal_win_streak_overlay.h"

namespace PersonalWinStreak {

void PersonalWinStreakCloudAnimation::Start() {
    localPosition = transform()->localPosition();
    _started = true;
    if (overlay) overlay->AddAnimationElementToList(this);
}

void PersonalWinStreakCloudAnimation::StartAnimation() {
    // The panel may start the cloud before its own `Start` has run, so the position is recorded
    // here too.
    if (!_started) {
        localPosition = transform()->localPosition();
        _started = true;
    }
    StopAnimation();
    transform()->SetLocalPosition(localPosition);
    engine::DOLocalMoveX(transform(), localPosition.x + distanceMove, duration)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void PersonalWinStreakCloudAnimation::StopAnimation() { engine::Tweens::Kill(transform()); }

void PersonalWinStreakCloudAnimation::ResetState() {
    StopAnimation();
    // Until a position is recorded the field is zero, and restoring it would move the cloud to its
    // parent's origin.
    if (_started) transform()->SetLocalPosition(localPosition);
}

}  // namespace PersonalWinStreak
