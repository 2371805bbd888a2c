/*
 * Turns a needle step by step from a coroutine that waits, then tweens z on from its current
 * angle. `_ticking` and `_routine` cover the ticks and `spinTween` the turn in flight, so
 * `StopAnimation` lets the last turn finish while disabling kills it.
 */
#include "game/features/winstreak/elements/personal_win_streak_needle_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"

namespace PersonalWinStreak {

void PersonalWinStreakNeedleAnimation::StartAnimation() {
    const bool clockShown = clock && clock->activeInHierarchy();
    // A hidden clock still ends earlier ticking, because this comes before the test.
    StopAnimation();
    if (!clockShown || !transformNeedle) return;
    _ticking = true;
    _routine = StartRoutine(C_Tick());
}

engine::Routine PersonalWinStreakNeedleAnimation::C_Tick() {
    transformNeedle->SetLocalEulerAngles({0, 0, 0});
    for (;;) {
        co_await engine::Wait::Seconds(kTickEvery);
        // The needle may have gone during the wait.
        if (!transformNeedle) co_return;
        engine::Vector3 angles = transformNeedle->localEulerAngles();
        angles.z -= kTurn;
        spinTween =
            engine::DOLocalRotate(transformNeedle.get(), angles, kSpinSeconds, engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::OutBack);
    }
}

void PersonalWinStreakNeedleAnimation::StopAnimation() {
    if (_ticking) StopRoutine(_routine);
    _ticking = false;
}

void PersonalWinStreakNeedleAnimation::OnDisableElement() {
    StopAnimation();
    spinTween.Kill(false);
}

}  // namespace PersonalWinStreak
