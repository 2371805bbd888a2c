/*
 * Runs the panel shown ahead of the permission prompt and keeps its state in the preferences:
 * "ShowATT" remembers the confirmation, and `ClickedATTSettingKey` marks that an answer is still
 * to be reported.
 */
#include "game/analytics/att_controller.h"

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/analytics/tracking_manager.h"
#include "services/consent/consent.h"
#include "services/core/service_port.h"

void ATTController::Awake() {
    if (AskingShowNativePart) AskingShowNativePart->SetActive(false);
}

void ATTController::OnEnable() {
    if (!moveablePanel) return;
    // A punch cut short would leave the panel at an odd scale, and the new one starts from the
    // current scale. Killing the tween and restoring 1 keeps reopening from adding up.
    engine::Tweens::Kill(moveablePanel);
    moveablePanel->SetLocalScale(1.0f);
    engine::DOPunchScale(moveablePanel, {0.03f, 0.03f, 0.03f}, bounceInDuration, 10, 1);
}

void ATTController::OnAllowClicked() {
    // Lets only the first click through, even when no `nextButton` is assigned to be disabled.
    if (onNextConfirm) return;
    if (nextButton) nextButton->SetInteractable(false);
    onNextConfirm = true;
    SaveShowNativeATT();
}

void ATTController::SaveShowNativeATT() { engine::Prefs::SetInt("ShowATT", 1); }

bool ATTController::UsedToShowATTNative() const { return engine::Prefs::GetInt("ShowATT", 0) == 1; }

void ATTController::CheckAndTrackEventReaskATT() {
    if (engine::Prefs::GetInt(ClickedATTSettingKey, 0) != 1) return;
    // Cleared before the event is sent, so further calls return above until the key is 1 again.
    engine::Prefs::SetInt(ClickedATTSettingKey, 0);
    bool allowed =
        services::ServicePort<services::ITrackingPrompt>::Get().Status() == services::TrackingStatus::Authorized;
    game::TrackingManager::TrackEvent("ShowReaskATT", "allow", allowed ? "true" : "false");
}
