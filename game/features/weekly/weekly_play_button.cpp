/*
 * Switches the home play button between its normal look and the season's. `_isPlayThemeOn` records
 * which look is on and decides whether the effect may show. The effect is made once and then only
 * shown or hidden, until the season's end event destroys it.
 */
#include "game/features/weekly/weekly_play_button.h"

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

void WeeklyPlayButton::Awake() {
    // Subscribes only if the event manager already exists; `OnDestroy` takes the handler off
    // again, so the manager doesn't call a destroyed button.
    if (WeeklyDateTimeEventManager* q = WeeklyDateTimeEventManager::instance())
        q->onEndChallenge.Subscribe(this, &WeeklyPlayButton::OnEndChallenge);
}

void WeeklyPlayButton::OnDestroy() {
    if (WeeklyDateTimeEventManager* q = WeeklyDateTimeEventManager::instance()) q->onEndChallenge.UnsubscribeAll(this);
}

void WeeklyPlayButton::FindButton() {
    if (!_playButton) _playButton = gameObject()->GetComponent<engine::Button>();
}

// Dresses the button. A held effect is kept, so repeated calls don't stack copies; a null template
// changes the sprite alone.
void WeeklyPlayButton::ChangeToEventUI(engine::SpritePtr playButtonSprite, engine::GameObject* effectTemplate) {
    FindButton();
    if (!_buttonEffect && effectTemplate) {
        _buttonEffect = engine::Instantiate(effectTemplate, transform());
        if (auto* rect = _buttonEffect->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
        // First sibling, so the button's other children are drawn over the effect.
        _buttonEffect->transform()->SetAsFirstSibling();
        _buttonEffect->SetActive(true);
    }
    // The override leaves the image's own sprite untouched, which is how `ResetToNormalUI` can
    // restore it by writing null.
    if (engine::Image* image = gameObject()->GetComponent<engine::Image>())
        image->overrideSprite = std::move(playButtonSprite);
    _isPlayThemeOn = true;
}

void WeeklyPlayButton::ResetToNormalUI() {
    FindButton();
    // Hidden, not destroyed: the same effect serves the next themed phase.
    SetShown(_buttonEffect.get(), false);
    if (engine::Image* image = gameObject()->GetComponent<engine::Image>()) image->overrideSprite = nullptr;
    _isPlayThemeOn = false;
}

// A request to show is ignored while the normal look is on; a request to hide works in both looks.
void WeeklyPlayButton::TogglePlayButtonEffect(bool value) { SetShown(_buttonEffect.get(), value && _isPlayThemeOn); }

void WeeklyPlayButton::OnEndChallenge() {
    // Clearing the reference lets a later `ChangeToEventUI` make a new effect. The sprite and the
    // theme flag are not touched here; `ResetToNormalUI` handles those.
    if (_buttonEffect) engine::Destroy(_buttonEffect.get());
    _buttonEffect = nullptr;
}

}  // namespace WeeklyChallenge
