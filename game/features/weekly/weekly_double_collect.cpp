/*
 * Shows a ribbon with a countdown while the double-collect minute booster runs. Awake finds the
 * parts and hides them, the two reward notifications taken in OnEnable reveal them through
 * ShowTimer, and Update refreshes the text or hides the parts once the booster has ended. The
 * active flag of the text's parent is the shown state, so a repeated ShowTimer or HideTimer
 * returns early.
 */
#include "game/features/weekly/weekly_double_collect.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/data/game_data.h"
#include "game/data/minute_booster_data.h"
#include "game/features/weekly/weekly_challenge_action_implement.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/features/weekly/weekly_check_points.h"
#include "game/features/weekly/weekly_events.h"
#include "game/features/weekly/weekly_home.h"
#include "game/features/weekly/weekly_home_support.h"
#include "game/features/weekly/weekly_reward.h"
#include "game/level/game_ref_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace WeeklyChallenge {

using namespace HomeSupport;

namespace {
// Gives null both for a missing text and for a text without a parent, so callers need one null
// check.
engine::GameObject* TimerContainer(const engine::Ref<engine::Text>& timeLeft) {
    engine::Transform* parent = timeLeft ? timeLeft->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}
}  // namespace

void DoubleCollect::Awake() {
    timeLeft = game::LayoutContext::FindIn<engine::Text>(gameObject(), "Timer/Text");
    backRibbon = game::LayoutContext::FindIn<engine::GameObject>(gameObject(), "Back");
    // Both parts start hidden even if the booster is already running, since revealing them is left
    // to ShowTimer.
    SetShown(backRibbon.get(), false);
    SetShown(TimerContainer(timeLeft), false);
}

void DoubleCollect::OnEnable() {
    WeeklyChallengeActionImplement::NotifyGetReward().Subscribe(this, &DoubleCollect::ShowTimer);
    WeeklyChallengeActionImplement::NotifyGetWeeklyOfferReward().Subscribe(this, &DoubleCollect::ShowTimer);
}

// Mirrors OnEnable pair by pair, so switching the object off and on again does not leave a double
// subscription.
void DoubleCollect::OnDisable() {
    WeeklyChallengeActionImplement::NotifyGetReward().Unsubscribe(this, &DoubleCollect::ShowTimer);
    WeeklyChallengeActionImplement::NotifyGetWeeklyOfferReward().Unsubscribe(this, &DoubleCollect::ShowTimer);
}

void DoubleCollect::ShowTimer() {
    engine::GameObject* container = TimerContainer(timeLeft);
    if (!container || container->activeSelf()) return;
    // The notifications pass no reward along, so the booster itself is asked whether there is time
    // to count down.
    if (!MinuteBoosterData::IsBoosterMinute(BoosterName::RewardTypeDoubleCollect)) return;
    SetShown(backRibbon.get(), true);
    SetShown(container, true);
}

void DoubleCollect::HideTimer() {
    engine::GameObject* container = TimerContainer(timeLeft);
    if (!container || !container->activeSelf()) return;
    SetShown(backRibbon.get(), false);
    SetShown(container, false);
}

// Only hides: showing waits for a reward, the button or the progress bar.
void DoubleCollect::Update() {
    if (!MinuteBoosterData::IsBoosterMinute(BoosterName::RewardTypeDoubleCollect)) {
        // Cheap to repeat on later updates: HideTimer returns as soon as it finds the container
        // inactive.
        HideTimer();
        return;
    }
    if (timeLeft)
        timeLeft->SetText(MinuteBoosterData::GetBoosterMinuteTime(BoosterName::RewardTypeDoubleCollect, true));
}

}  // namespace WeeklyChallenge
