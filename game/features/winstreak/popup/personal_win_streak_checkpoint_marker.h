#pragma once
// `PersonalWinStreakCheckpointMarker`: a check point's marker on the win-streak progress bar: the wins needed to
// reach it, the reached or not-reached mark, and a second claim button for the check point's chest that slides out
// once the check point is passed and its chest is still closed.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace PersonalWinStreak {

class PersonalWinStreakCheckpoint;

class PersonalWinStreakCheckpointMarker : public engine::Component {
  public:
    // Anchored x of the claim button shown and tucked away.
    static constexpr float kClaimShownX = -12, kClaimHiddenX = -215;

    engine::Ref<engine::Text> numberText;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> _btnClaim;
    bool isHaveSwitch = false;
    engine::Ref<PersonalWinStreakCheckpoint> checkpoint;

    void InitMarker(int number, PersonalWinStreakCheckpoint* cp);
    // The passed look or not; the claim button shows only when passed and not claimed.
    void ToggleState(bool isNotPass, bool isClaimed);
    // The same with the pop (scale 1.1 then 1); nothing when the marker already shows `stateToSwitch`.
    void SwitchStateAnimation(bool stateToSwitch, bool isClaimed);
    void ShowClaimButton();
    void HideClaimButton();
    // The claim button was pressed: it hides and stops taking presses.
    void OnClickClaim();
    bool IsClaimButtonShown() const;
};

}  // namespace PersonalWinStreak
