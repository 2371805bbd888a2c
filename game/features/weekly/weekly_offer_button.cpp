/*
 * Runs the weekly offer's button on the home screen. `Awake` finds its parts by child path, and
 * `InitData` then dresses them with the season's sprites and an optional light effect. The lock
 * picture and the choice between countdown and level text are separate states, so a caller sets
 * both. While the button's outermost canvas is enabled, `Update` rewrites the countdown at a fixed
 * interval. A click reports to analytics first and then asks the manager to open the popup.
 */
#include "game/features/weekly/weekly_offer_button.h"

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

void WeeklyOfferButton::Awake() {
    using game::LayoutContext;
    engine::GameObject* go = gameObject();
    button = go->GetComponent<engine::Button>();
    background = go->GetComponent<engine::Image>();
    itemIcon = LayoutContext::FindIn<engine::Image>(go, "Icon");
    timeBackground = LayoutContext::FindIn<engine::Image>(go, "Time");
    textTimeLeft = LayoutContext::FindIn<engine::Text>(go, "Time/Text");
    textLvlUnlock = LayoutContext::FindIn<engine::Text>(go, "LevelText");
    lockOverlay = LayoutContext::FindIn<engine::GameObject>(go, "Lock");
    effectTemplate = LayoutContext::FindIn<engine::GameObject>(go, "Effect");
    if (button) {
        engine::Ref<WeeklyOfferButton> self(this);
        // The listener may outlive the component, so it holds a reference and tests it instead of
        // using a bare `this`.
        button->onClick.AddListener([self] {
            if (self) self->OnClicked();
        });
    }
}

void WeeklyOfferButton::InitData(engine::SpritePtr icon, engine::SpritePtr back, engine::SpritePtr timeBack,
                                 engine::GameObject* effect) {
    // Last sibling, so the light is drawn above the icon and the texts. A second call while an
    // effect is held makes no other one.
    if (effect && !_buttonEffect) {
        _buttonEffect = engine::Instantiate(effect, transform());
        _buttonEffect->SetActive(true);
        _buttonEffect->transform()->SetAsLastSibling();
    }
    // A null background keeps the present sprite; the icon below is written even when null.
    if (back && background) background->sprite = std::move(back);
    if (timeBack && timeBackground) timeBackground->sprite = std::move(timeBack);
    if (itemIcon) itemIcon->sprite = std::move(icon);
}

void WeeklyOfferButton::SwitchTextMode(bool isUnlock) {
    SetShown(timeBackground ? timeBackground->gameObject() : nullptr, isUnlock);
    SetShown(textLvlUnlock ? textLvlUnlock->gameObject() : nullptr, !isUnlock);
}

// Level 25 gives "Lvl 25". The call also hides the countdown, but leaves the lock overlay to
// `SetLocked`.
void WeeklyOfferButton::SetLockLabel(int displayLevel) {
    if (textLvlUnlock) textLvlUnlock->SetText("Lvl " + std::to_string(displayLevel));
    SwitchTextMode(false);
}

void WeeklyOfferButton::SetLocked(bool locked) { SetShown(lockOverlay.get(), locked); }

void WeeklyOfferButton::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
}

void WeeklyOfferButton::Show() { SetShown(gameObject(), true); }
void WeeklyOfferButton::Hide() { SetShown(gameObject(), false); }

// Written at once, or the old text would stay until the timer in `Update` runs out.
void WeeklyOfferButton::OnEnable() { UpdateTimeLeft(); }

// The effect is made again by the next `InitData`.
void WeeklyOfferButton::OnDisable() {
    if (_buttonEffect) engine::Destroy(_buttonEffect.get());
    _buttonEffect = nullptr;
}

void WeeklyOfferButton::Update() {
    // The walk doesn't stop at the first match, so the outermost canvas wins.
    if (!_topCanvas)
        for (engine::Transform* t = transform(); t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<engine::Canvas>()) _topCanvas = c;
    // Returning before the tick also holds the timer still while the home is hidden.
    if (_topCanvas && !_topCanvas->enabled()) return;
    // With frames of 0.2 s the timer goes 0.5, 0.3, 0.1, -0.1: the third frame writes the text and
    // sets it back to 0.5.
    TickCountdown(_timer, UpdateInterval, textTimeLeft.get());
}

void WeeklyOfferButton::UpdateTimeLeft() { WriteCountdown(textTimeLeft.get()); }

void WeeklyOfferButton::OnClicked() {
    game::TrackingManager::IAPSource = "manual";
    game::GameEventLog::TrackIAPShow("buzzing", "Weekly", "");
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    if (!m) return;
    // The sound and the click event are handed over as a callback, so the manager decides if and
    // when they happen.
    m->OnOpenPopupWeeklyOffer([] {
        game::AudioSystem::PlaySFX("Achievement 2", 1);
        WeeklyChallengeActionImplement::OnClickOnButtonWeeklyOffer().Raise();
    });
}

}  // namespace WeeklyChallenge
