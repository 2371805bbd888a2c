/*
 * Tween and particle helpers for the pass's views, built on the engine's tween sequences. The
 * pop-in and shrink functions work on any transform and drive the object's active flag along with
 * its scale. The sweeping light keeps a single looping sequence: starting it first stops the one
 * before, and stopping it leaves the light transparent. The particle component ties playback to
 * its object being enabled. Both components are attached and filled from layout data through their
 * ReadLayout functions.
 */
#include "game/features/missionpass/mission_pass_effects.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/missionpass/mall_pass_glue.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_delegates.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_ledger.h"
#include "game/features/missionpass/mission_pass_model.h"
#include "game/features/missionpass/mission_pass_panels.h"
#include "game/features/missionpass/mission_pass_purchase.h"
#include "game/features/missionpass/mission_pass_support.h"
#include "game/features/missionpass/mission_pass_user_progress.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

using DM = MissionPassGameEventDataManager;

// The old tweens go first, because a pending HideObject would otherwise switch the object off
// after it was shown. The object is active at scale zero for the whole delay, so its components
// are already enabled before it becomes visible.
void ShowObject(engine::Transform* t, float delay) {
    if (!t) return;
    engine::Tweens::Kill(t);
    t->SetLocalScale({0, 0, 0});
    t->gameObject()->SetActive(true);
    engine::DOScale(t, 1, 0.2f).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

void HideObject(engine::Transform* t, float delay) {
    if (!t) return;
    engine::Tweens::Kill(t);
    engine::Ref<engine::GameObject> go(t->gameObject());
    // The object goes inactive on completion, after the delay plus 0.2 s, and the captured
    // reference is tested because it may be gone by then.
    engine::DOScale(t, 0, 0.2f).SetEase(engine::Ease::InBack).SetDelay(delay).OnComplete([go] {
        if (go) go->SetActive(false);
    });
}

// ---- blink ----

void BlinkEffect::PlayAnimation() {
    StopAnimation();
    if (!_imageLight) return;
    auto* light = dynamic_cast<engine::RectTransform*>(_imageLight->transform());
    if (!light) return;
    _imageLight->gameObject()->SetActive(true);
    ResetPosition();
    _imageLight->SetAlpha(0);
    engine::Ref<BlinkEffect> self(this);
    // One loop lasts 4.5 s: the light moves from 0 to 1.5 s, fades in to 0.4 over the first 0.3 s,
    // fades out from 1.2 to 1.5 s, then rests for 3 s. The jump back to the start falls after the
    // fade-out, so it is not seen.
    _sequence = engine::Sequence::Create()
                    .Append(engine::DOAnchorPosX(light, _endXPosition, 1.5f).SetEase(engine::Ease::Linear))
                    .Insert(0, engine::DOFade(_imageLight.get(), 0.4f, 0.3f).SetEase(engine::Ease::Linear))
                    .Insert(1.2f, engine::DOFade(_imageLight.get(), 0, 0.3f).SetEase(engine::Ease::Linear))
                    .AppendInterval(3)
                    .AppendCallback([self] {
                        if (self) self->ResetPosition();
                    })
                    .SetLoops(-1, engine::LoopType::Restart);
}

void BlinkEffect::StopAnimation() {
    // The sequence is killed before the null check, so it ends even when the light is already
    // gone.
    _sequence.Kill();
    if (!_imageLight) return;
    engine::Tweens::Kill(_imageLight.get());
    engine::Tweens::Kill(_imageLight->transform());
    _imageLight->SetAlpha(0);
}

void BlinkEffect::ResetPosition() {
    auto* light = _imageLight ? dynamic_cast<engine::RectTransform*>(_imageLight->transform()) : nullptr;
    if (light) light->SetAnchoredPosition({_startXPosition, light->anchoredPosition().y});
}

bool BlinkEffect::IsPlaying() const { return _sequence.IsActive(); }

void BlinkEffect::OnDestroy() { _sequence.Kill(); }

void BlinkEffect::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<BlinkEffect>();
    ctx.Read(fields, "startX", b->_startXPosition);
    ctx.Read(fields, "endX", b->_endXPosition);
    // The light is handed over through a callback, so PlayAnimation and StopAnimation both check
    // that it is set.
    ctx.Part<engine::Image>(fields, "light", b, [b](engine::Image* i) { b->_imageLight = i; });
}

void UIParticleManager::OnEnable() {
    if (_particle) _particle->Play();
}

void UIParticleManager::OnDisable() {
    if (_particle) _particle->Stop();
}

void UIParticleManager::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    // A particle system already on the object is reused, and its duration is set equal to the
    // lifetime just read.
    auto* ps = go->GetComponent<engine::UIParticleSystem>();
    if (!ps) ps = go->AddComponent<engine::UIParticleSystem>();
    ctx.Read(fields, "burst", ps->burstCount);
    ctx.Read(fields, "lifetime", ps->startLifetime);
    ps->duration = ps->startLifetime;
    auto* m = go->AddComponent<UIParticleManager>();
    m->_particle = ps;
}

}  // namespace MissionPass
