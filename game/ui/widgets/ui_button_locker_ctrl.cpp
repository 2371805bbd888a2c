/*
 * Wires the overlay's button to a wobble of the lock icon. The locked state is not stored:
 * `IsLocked` reads it back from the overlay object's own active flag, so without an overlay the
 * answer is unlocked.
 */
#include "game/ui/widgets/ui_button_locker_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace game {

void UIButtonLockerCtrl::Start() {
    if (bound_ || !blockRaycastBtn) return;
    bound_ = true;
    engine::Ref<UIButtonLockerCtrl> self(this);
    blockRaycastBtn->onClick.AddListener([self] {
        if (self) self->OnLock();
    });
}

void UIButtonLockerCtrl::CheckCondition(bool isLock) {
    if (lockPartParent) lockPartParent->gameObject()->SetActive(isLock);
}

bool UIButtonLockerCtrl::IsLocked() const { return lockPartParent && lockPartParent->gameObject()->activeSelf(); }

void UIButtonLockerCtrl::OnLock() {
    lockEffecf.Kill(false);
    if (!lockRT) return;
    // A punch cut short can leave the icon tilted, so it is straightened before the next one
    // starts.
    lockRT->SetLocalRotation(engine::Quaternion::identity());
    lockEffecf = engine::DOPunchRotation(lockRT.get(), {0, 0, kPunchDegrees}, kPunchSeconds, 10, 1);
}

}  // namespace game
