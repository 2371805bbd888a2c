#pragma once
// `PersonalWinStreakCloudAnimation`: a cloud that drifts `distanceMove` to the right over `duration` and jumps
// back, forever, while its panel is open. It registers itself with its panel when it starts.
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "game/features/winstreak/elements/personal_win_streak_animation_element.h"

namespace PersonalWinStreak {

class PersonalWinStreakOverlay;

class PersonalWinStreakCloudAnimation : public PersonalWinStreakAnimationElement {
  public:
    engine::Vector3 localPosition{};
    engine::Ref<PersonalWinStreakOverlay> overlay;
    float distanceMove = 300;
    float duration = 40;

    void Start() override;
    void StopAnimation() override;
    void StartAnimation() override;
    void ResetState() override;

  private:
    bool _started = false;
};

}  // namespace PersonalWinStreak
