/*
 * Shows on the progress bar whether a check point is passed and offers its chest's second claim
 * button. ToggleState sets the look at once, while SwitchStateAnimation wraps the same change in a
 * scale pop. The button's click is bound by the check point, whose OnPressClaim calls back into
 * OnClickClaim, so the marker itself never pays anything.
 */
#include "game/features/winstreak/popup/personal_win_streak_checkpoint_marker.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/features/winstreak/popup/personal_win_streak_checkpoint.h"

namespace PersonalWinStreak {

void PersonalWinStreakCheckpointMarker::InitMarker(int number, PersonalWinStreakCheckpoint* cp) {
    if (numberText) numberText->SetText(std::to_string(number));
    checkpoint = cp;
}

// isHaveSwitch stores the passed state, the opposite of isNotPass, and SwitchStateAnimation
// compares against it. The state and the button are updated even when the sprite cannot be.
void PersonalWinStreakCheckpointMarker::ToggleState(bool isNotPass, bool isClaimed) {
    isHaveSwitch = !isNotPass;
    if (auto* data = PersonalWinStreakDataManager::I(); data && image) {
        image->sprite = PersonalWinStreakDataManager::Sprite(
            isNotPass ? data->configFile.checkPointUnReach : data->configFile.checkPointReach, {110, 110});
        image->color = {1, 1, 1, 1};
    }
    if (isNotPass || isClaimed)
        HideClaimButton();
    else
        ShowClaimButton();
}

void PersonalWinStreakCheckpointMarker::SwitchStateAnimation(bool on, bool isClaimed) {
    if (on == isHaveSwitch) return;
    // Set before the tween starts, so a second call with the same state during the pop is ignored
    // instead of starting another.
    isHaveSwitch = on;
    engine::Ref<PersonalWinStreakCheckpointMarker> self(this);
    engine::Sequence seq = engine::Sequence::Create();
    // The look changes at the peak, after 0.2 s at scale 1.1, and 0.1 s later the marker is back
    // at 1. ToggleState takes the opposite flag, hence !on: on true and not claimed gives the
    // reached sprite with the button shown.
    seq.Append(engine::DOScale(transform(), 1.1f, 0.2f)).AppendCallback([self, on, isClaimed] {
        if (self) self->ToggleState(!on, isClaimed);
    });
    seq.Append(engine::DOScale(transform(), 1.0f, 0.1f));
    seq.SetEase(engine::Ease::OutQuad).SetTarget(transform());
}

void PersonalWinStreakCheckpointMarker::ShowClaimButton() {
    if (!_btnClaim) return;
    _btnClaim->gameObject()->SetActive(true);
    if (auto* rt = _btnClaim->gameObject()->GetComponent<engine::RectTransform>())
        rt->SetAnchoredPositionX(kClaimShownX);
    _btnClaim->SetInteractable(true);
}

// Undoes all three things ShowClaimButton sets: position, interactable and active.
void PersonalWinStreakCheckpointMarker::HideClaimButton() {
    if (!_btnClaim) return;
    if (auto* rt = _btnClaim->gameObject()->GetComponent<engine::RectTransform>())
        rt->SetAnchoredPositionX(kClaimHiddenX);
    _btnClaim->SetInteractable(false);
    _btnClaim->gameObject()->SetActive(false);
}

void PersonalWinStreakCheckpointMarker::OnClickClaim() {
    // The trace counts check points from 1, so index 0 is sent as 1, and 0 means that no check
    // point is linked.
    engine::GameTrace::Emit("win_streak_marker_claim",
                            {{"checkpoint", checkpoint ? checkpoint->selfCheckpointIndex + 1 : 0}});
    HideClaimButton();
}

bool PersonalWinStreakCheckpointMarker::IsClaimButtonShown() const {
    return _btnClaim && _btnClaim->gameObject()->activeSelf() && _btnClaim->interactable();
}

}  // namespace PersonalWinStreak
