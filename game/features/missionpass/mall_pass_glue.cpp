/*
 * Ties the mission pass panels to the rest of the game: it reports buy clicks for the screen on
 * show, writes the season countdown, animates check point rows and passes the info panel's exit on
 * to the event host. The ReadLayout functions add a component to a layout object and receive its
 * named parts through callbacks, so the other methods test a part before using it. The countdown
 * is written in OnEnable and then refreshed from Update; the row effects start in OnEnable or from
 * a tap on the premium button.
 */
#include "game/features/missionpass/mall_pass_glue.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/time/clock.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/level/screens/state_out_of_box.h"
#include "game/liveevents/game_event_popup.h"
#include "game/shop/iap_manager.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/view_manager.h"

namespace MissionPass {

namespace {
void TrackClick() {
    game::GameEventLog::TrackIAPClick("rizi_zezi", "Mission Pass", game::TrackingManager::IAPPlacement);
}
}  // namespace

void BuyMallPassButton::OnClickButtonBuyVipPass() {
    game::ViewManager* views = game::ViewManager::I();
    if (views && views->IsHome() && !views->IsInGameView()) TrackClick();
}

void BuyMallPassButton::OnClickButtonBuyVipPassInContinue() {
    game::StateOutOfBox* box = game::StateOutOfBox::instance();
    // The screen object can exist while hidden, so its active state is tested as well.
    if (box && box->gameObject()->activeInHierarchy()) TrackClick();
}

std::string MallPassUltility::TimeLeftText(long long secondsLeft) {
    if (secondsLeft <= 0) return "Finished";
    constexpr long long day = 86400;
    // Whole days are rounded down: 200000 seconds read "2 DAYS" and 90000 read "1 DAY".
    if (secondsLeft > day) {
        const long long days = secondsLeft / day;
        return std::to_string(days) + (secondsLeft > 2 * day ? " DAYS" : " DAY");
    }
    // Total hours, so exactly one day left reads 24:00:00 rather than 00:00:00.
    char text[32];
    // 5025 seconds give 1 hour, 83 % 60 = 23 minutes and 45 seconds, so "01:23:45".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", secondsLeft / 3600, secondsLeft / 60 % 60,
                  secondsLeft % 60);
    return text;
}

void MallPassUltility::WriteTimeLeft() {
    if (!textTimeLeft) return;
    // Stays 0 without a config or an end date, which shows as "Finished".
    long long left = 0;
    if (const MissionPassEventConfig* config = MissionPassGameEventDataManager::EventConfig())
        if (auto end = config->GetSeasonEndDate(config->GetSeason()))
            left = (end->Ticks() - engine::Clock::Now().Ticks()) / 10000000;
    textTimeLeft->SetText(TimeLeftText(left));
}

void MallPassUltility::OnEnable() {
    WriteTimeLeft();
    // The timer starts full, so the first Update writes the text again at once.
    _timer = UpdateEverySeconds;
    TamselLibs::IAPManager::UpdateListPriceText();
    TamselLibs::IAPManager::UpdateLocalizePrice();
}

void MallPassUltility::Update() {
    _timer += engine::Time::deltaTime;
    if (_timer < UpdateEverySeconds) return;
    WriteTimeLeft();
    // Dropping the overshoot does no harm, because each write computes the time left anew from the
    // clock.
    _timer = 0;
}

void MallPassUltility::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* u = go->AddComponent<MallPassUltility>();
    ctx.Part<engine::Text>(fields, "timeLeft", u, [u](engine::Text* t) { u->textTimeLeft = t; });
}

void MallPassPanelInfoCustom::OnExit() {
    if (game::StateGameEventSystem* host = game::StateGameEventSystem::instance()) host->BounceAnim();
}

void CustomCheckpoint::OnEnable() {
    if (bgLight) {
        // Stops a sweep still running from an earlier showing, so that two do not move the band at
        // once. The band is then switched on again, as a finished sweep leaves it inactive.
        engine::Tweens::Kill(this);
        // The band's own colour is its full strength (a plain image stands in for the gradient).
        bgLight->gameObject()->SetActive(true);
        SetBgLightOffset(1);
        engine::Ref<CustomCheckpoint> self(this);
        engine::Ref<engine::GameObject> band(bgLight->gameObject());
        // Sweeps the offset from 1 to -1 in one second. The callbacks hold Refs and test them,
        // since the row may be destroyed before the tween ends.
        engine::Tweens::Float(1, -1, 1,
                              [self](float v) {
                                  if (self) self->SetBgLightOffset(v);
                              })
            .SetTarget(this)
            .OnComplete([band] {
                // Off the row: nothing of it may show at the edge.
                if (band) band->SetActive(false);
            });
    }
    if (!lockCheckpoint) return;
    engine::Tweens::Kill(lockCheckpoint.get());
    engine::Ref<engine::RectTransform> lock(lockCheckpoint.get());
    // The lock grows to 1.15 in 0.2 seconds; the return to 1 starts only on completion, so the two
    // scale tweens never compete.
    engine::DOScale(lockCheckpoint.get(), 1.15f, 0.2f).OnComplete([lock] {
        if (lock) engine::DOScale(lock.get(), 1, 0.4f).SetEase(engine::Ease::OutElastic);
    });
}

void CustomCheckpoint::SetBgLightOffset(float offset) {
    bgLightOffset = offset;
    if (!bgLight) return;
    auto* band = bgLight->gameObject()->GetComponent<engine::RectTransform>();
    auto* row = band && band->parent() ? dynamic_cast<engine::RectTransform*>(band->parent()) : nullptr;
    // Half the row plus half the band is the distance at which the band just clears the row. With
    // a centred 600-wide row and a 200-wide band it is 400: at offset 1 the band spans 300 to 500,
    // starting at the row's right edge.
    const float half = (row ? row->width() : 0) * 0.5f + (band ? band->width() * 0.5f : 0);
    if (band) band->SetAnchoredPositionX(offset * half);
}

void CustomCheckpoint::OnDestroy() { engine::Tweens::Kill(this); }

void CustomCheckpoint::ShakeLockReward() {
    if (!lockReward) return;
    // Completes a running shake first, so quick taps each start from the rest rotation instead of
    // adding up a tilt.
    engine::Tweens::Kill(lockReward.get(), true);
    engine::DOPunchRotation(lockReward.get(), {0, 0, 15}, 0.3f, 10, 1);
}

void CustomCheckpoint::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<CustomCheckpoint>();
    ctx.Part<engine::Image>(fields, "bgLight", c, [c](engine::Image* i) {
        c->bgLight = i;
        // Parks the band beyond the row's left end until OnEnable starts the sweep.
        c->SetBgLightOffset(-1);
    });
    ctx.Part<engine::RectTransform>(fields, "lockCheckpoint", c,
                                    [c](engine::RectTransform* t) { c->lockCheckpoint = t; });
    ctx.Part<engine::RectTransform>(fields, "lockReward", c, [c](engine::RectTransform* t) { c->lockReward = t; });
    ctx.Part<engine::Button>(fields, "buttonRewardVip", c, [c](engine::Button* b) {
        c->buttonRewardVip = b;
        // The button keeps this listener, so it holds a Ref and does nothing once the component is
        // gone.
        engine::Ref<CustomCheckpoint> self(c);
        b->onClick.AddListener([self] {
            if (self) self->ShakeLockReward();
        });
    });
}

void MallPassPanelInfoCustom::ReadLayout(engine::GameObject* go, const nlohmann::json&, game::LayoutContext&) {
    go->AddComponent<MallPassPanelInfoCustom>();
}

}  // namespace MissionPass
