/*
 * Adds a kind-specific effect to an ordinary prop's life: activation, being eaten, pausing and
 * resuming each combine the base behaviour with a step of their own.
 */
#include "game/gameplay/props/triggerable_prop.h"

#include "engine/core/game_object.h"
#include "game/gameplay/props/prop_type_extensions.h"

namespace game {

void TriggerableProp::CheckPropActivationRule() {
    if (autoActivate) ActivateProp();
}

engine::Routine TriggerableProp::EatenCoroutine() {
    PropTypeExtensions::InvokeSPropBehavior(propType, this);
    // The base routine runs as a separate one, so this routine ends without waiting for it.
    StartRoutine(PropBehavior::EatenCoroutine());
    co_return;
}

void TriggerableProp::TriggerSProp() { PropTypeExtensions::InvokeSPropBehavior(propType, this); }

void TriggerableProp::AdjustPropSize(float scaleValue, bool needReset) {
    if (transform()->childCount() == 0) return;
    engine::Transform* child = transform()->GetChild(0);
    // Without the reset, calls compound: 1.5 twice gives 2.25 times the size.
    if (needReset) child->SetLocalScale({1, 1, 1});
    child->SetLocalScale(child->localScale() * scaleValue);
}

void TriggerableProp::OnPause() {
    PropBehavior::OnPause();
    if (particleSystem) particleSystem->SetEnabled(false);
}

void TriggerableProp::OnResume() {
    PropBehavior::OnResume();
    if (particleSystem) particleSystem->SetEnabled(true);
}

}  // namespace game
