/*
 * Fades and scales a shadow by the height gap between it and its target. `StartCheckingDistance`
 * runs a coroutine that samples the gap once a frame and ends after starting one appear or
 * disappear tween, or once the gap stops changing. `ToggleShadow` sets the same two end states at
 * once, without tweens.
 */
#include "game/features/winstreak/elements/personal_win_streak_avatar_shadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/winstreak/elements/inverse_transform_helper.h"

namespace PersonalWinStreak {

float PersonalWinStreakAvatarShadow::CalculateDistance() const {
    const engine::Transform* parent = transform()->parent();
    // With no parent or target the gap reads 0, which counts as near: `UpdateShadowState` then
    // shows the shadow for a positive `distanceToAppear`.
    if (!parent || !targetPosition) return 0;
    return std::abs(transform()->localPosition().y -
                    InverseTransformHelper::InverseTransform(parent, targetPosition.get()).y);
}

void PersonalWinStreakAvatarShadow::ToggleShadow(bool isOn) {
    if (shadowImage) shadowImage->color.a = isOn ? 1.0f : 0.0f;
    transform()->SetLocalScale(isOn ? 1.0f : kHiddenScale);
}

bool PersonalWinStreakAvatarShadow::IsShown() const { return shadowImage && shadowImage->color.a > 0.5f; }

void PersonalWinStreakAvatarShadow::AppearAnimation() {
    if (shadowImage) engine::DOFade(shadowImage.get(), 1, kAppearSeconds);
    engine::DOScale(transform(), 1.0f, kAppearSeconds);
}

void PersonalWinStreakAvatarShadow::DisappearAnimation() {
    if (shadowImage) engine::DOFade(shadowImage.get(), 0, kDisappearSeconds);
    engine::DOScale(transform(), kHiddenScale, kDisappearSeconds);
}

void PersonalWinStreakAvatarShadow::StartCheckingDistance(bool isGoingDown) {
    // The earlier watch is stopped first, so a rising and a falling watch can't both drive the
    // shadow.
    StopRoutine(_checking);
    _checking = StartRoutine(C_StartChecking(isGoingDown));
}

engine::Routine PersonalWinStreakAvatarShadow::C_StartChecking(bool isGoingDown) {
    float distance = CalculateDistance();
    for (;;) {
        if (isGoingDown && distance < distanceToAppear) {
            AppearAnimation();
            co_return;
        }
        if (!isGoingDown && distance >= distanceToAppear) {
            DisappearAnimation();
            co_return;
        }
        // The tolerance below is relative: at a gap of 200, a frame must change it by more than
        // about 0.0002 for the watch to go on.
        const float last = distance;
        co_await engine::Wait::NextFrame();
        distance = CalculateDistance();
        // The avatar stopped short: the shadow stays as it is.
        if (std::abs(distance - last) <= 1e-6f * std::max(std::abs(distance), std::abs(last))) co_return;
    }
}

}  // namespace PersonalWinStreak
