/*
 * Swaps a character between two one-shot animations: `LateUpdate` polls for the end of the current
 * one and starts the other, with `isPlayingIdle` at 1 while `animation_2` runs.
 */
#include "game/features/winstreak/elements/character_animation_helper.h"

#include "engine/core/time.h"
#include "engine/ui/effects.h"

namespace PersonalWinStreak {

void CharacterAnimationHelper::PlayIdleAnimation() {
    if (skeletonGraphic && skeletonGraphic->HasAnimation(animation_1))
        skeletonGraphic->SetAnimation(0, animation_1, false);
    isPlayingIdle = 0;
    timePlayAnim1 = engine::Time::realtimeSinceStartup;
}

void CharacterAnimationHelper::LateUpdate() {
    if (!skeletonGraphic) return;
    // Only the first animation has a time cap: 5.2 s after its start it is cut even if incomplete.
    const bool firstTooLong = engine::Time::realtimeSinceStartup - timePlayAnim1 > kFirstAtMost && !isPlayingIdle;
    if (!firstTooLong && !skeletonGraphic->isComplete()) return;
    if (isPlayingIdle) {
        PlayIdleAnimation();
        return;
    }
    if (skeletonGraphic->HasAnimation(animation_2)) skeletonGraphic->SetAnimation(0, animation_2, false);
    isPlayingIdle = 1;
}

}  // namespace PersonalWinStreak
