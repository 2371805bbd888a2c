#pragma once
// `PersonalWinStreakNeedleAnimation`: a clock's needle that ticks a quarter turn (0.3 s, out-back) once a second
// while its clock shows; a hidden clock leaves the needle still. Disabling stops the ticks and the spin.
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "game/features/winstreak/elements/personal_win_streak_animation_element.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace PersonalWinStreak {

class PersonalWinStreakNeedleAnimation : public PersonalWinStreakAnimationElement {
  public:
    static constexpr float kTickEvery = 1, kSpinSeconds = 0.3f, kTurn = 90;

    engine::Ref<engine::RectTransform> transformNeedle;
    engine::Ref<engine::GameObject> clock;
    engine::Tween spinTween;

    void StopAnimation() override;
    void StartAnimation() override;
    void OnDisableElement() override;
    bool IsTicking() const { return _ticking; }

  private:
    engine::Routine C_Tick();
    engine::Routine _routine;
    bool _ticking = false;
};

}  // namespace PersonalWinStreak
