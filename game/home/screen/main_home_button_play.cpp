/*
 * Animates the play button: each booster hit event squashes its rectangle and brings it back, and
 * the shine is switched on and off from outside. The bounce works from the rest scale captured by
 * `Setup`. The hit subscription and the running tween last no longer than the enabled state.
 */
#include "game/home/screen/main_home_button_play.h"

#include "engine/tween/transform_tweens.h"
#include "engine/ui/effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/resources_animation_controller.h"

namespace game {

bool MainHomeButtonPlay::IsInteractable() const { return buttonReference && buttonReference->interactable(); }

void MainHomeButtonPlay::SetButtonInteractable(bool interactable) {
    if (buttonReference) buttonReference->SetInteractable(interactable);
}

void MainHomeButtonPlay::Setup() {
    if (rect) _orgScale = rect->localScale();
    _init = true;
}

void MainHomeButtonPlay::BounceOnHit() {
    if (!rect) return;
    if (!_init) Setup();
    // The old sequence stops before the scale is read, so two sequences never write it at once.
    _sequence.Kill(false);
    // The distance from rest is the squash's duration: 0 at rest, 0.08 s when caught at 1.08 of a
    // rest 1.0.
    const float d = rect->localScale().x - _orgScale.x;
    _sequence = engine::Sequence::Create();
    _sequence.Append(
        engine::DOScale(rect.get(), {1.1f * _orgScale.x, 0.85f * _orgScale.y, _orgScale.z}, d > 0 ? d : 0));
    _sequence.Append(engine::DOScale(rect.get(), _orgScale, kBounceBack));
}

void MainHomeButtonPlay::SetShine(bool on) {
    if (!shine) return;
    if (on) {
        shine->duration = 1;
        shine->interval = 2;
        shine->looping = true;
        shine->Play(true);
    } else {
        shine->Stop();
    }
}

void MainHomeButtonPlay::OnEnable() {
    engine::Ref<MainHomeButtonPlay> self(this);
    hit_ = ResourcesAnimationController::OnBoosterHitAnimTarget().Subscribe([self] {
        if (self) self->BounceOnHit();
    });
}

void MainHomeButtonPlay::OnDisable() {
    ResourcesAnimationController::OnBoosterHitAnimTarget().Unsubscribe(hit_);
    _sequence.Kill(false);
}

}  // namespace game
