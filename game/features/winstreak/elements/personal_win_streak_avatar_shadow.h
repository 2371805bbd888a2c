#pragma once
// `PersonalWinStreakAvatarShadow`: the shadow under the win-streak avatar's base. It fades in (1 s) when the avatar
// comes down within `distanceToAppear` of the base and fades out (2 s, growing to 1.3) when it flies away; an
// avatar that stops short leaves it as it was.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace PersonalWinStreak {

class PersonalWinStreakAvatarShadow : public engine::Component {
  public:
    static constexpr float kHiddenScale = 1.3f, kAppearSeconds = 1, kDisappearSeconds = 2;

    float distanceToAppear = 120;
    engine::Ref<engine::Image> shadowImage;
    // The point the shadow belongs to (the avatar).
    engine::Ref<engine::RectTransform> targetPosition;

    // |the shadow's local y - the target's y in the shadow's parent space|.
    float CalculateDistance() const;
    void ToggleShadow(bool isOn);
    void AppearAnimation();
    void DisappearAnimation();
    void UpdateShadowState() { ToggleShadow(CalculateDistance() < distanceToAppear); }
    void StartCheckingDistance(bool isGoingDown);
    bool IsShown() const;

  private:
    engine::Routine C_StartChecking(bool isGoingDown);
    engine::Routine _checking;
};

}  // namespace PersonalWinStreak
