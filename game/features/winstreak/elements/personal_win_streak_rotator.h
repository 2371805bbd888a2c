#pragma once
// `PersonalWinStreakRotator`: a sun or halo turning once every `duration` seconds, linear, for ever; each enable
// starts a turn, a disable puts the target back to the rotation it started with.
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "game/features/winstreak/elements/personal_win_streak_animation_element.h"

namespace engine {
class RectTransform;
}

namespace PersonalWinStreak {

class PersonalWinStreakRotator : public PersonalWinStreakAnimationElement {
  public:
    engine::Ref<engine::RectTransform> targetRect;
    float duration = 12;
    engine::Vector3 originalRotation{};

    void Start() override;
    void OnEnable() override { StartAnimation(); }
    void StartAnimation() override;
    void ResetState() override;

  private:
    bool _started = false;
};

}  // namespace PersonalWinStreak
