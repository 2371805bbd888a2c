/*
 * Spins its own transform in an endless linear loop, and on reset restores the angles that `Start`
 * saved from `targetRect`.
 */
#include "game/features/winstreak/elements/personal_win_streak_rotator.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"

namespace PersonalWinStreak {

void PersonalWinStreakRotator::Start() {
    if (targetRect) originalRotation = targetRect->localEulerAngles();
    _started = true;
}

void PersonalWinStreakRotator::StartAnimation() {
    if (!duration) return;
    transform()->SetLocalEulerAngles({0, 0, 0});
    engine::DOLocalRotate(transform(), {0, 0, 360}, duration, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void PersonalWinStreakRotator::ResetState() {
    // Until `Start` has saved them the angles are zero, so an earlier reset leaves the target
    // alone.
    if (_started && targetRect) targetRect->SetLocalEulerAngles(originalRotation);
}

}  // namespace PersonalWinStreak
