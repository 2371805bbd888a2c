/*
 * Gives UI and scene code three unrelated helpers: rebuilding the layout around an object, shaking
 * a transform, and asking whether the pointer is over the UI. They share no state, so they can be
 * called in any order.
 */
#include "game/core/zemrin_utils.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"

namespace game {

void ZemrinUtils::UpdateCanvas(engine::GameObject* object) {
    // The canvases are updated even when the object is null or has no parent; only the layout pass
    // below needs a parent.
    engine::Canvas::ForceUpdateCanvases();
    if (!object || !object->transform()->parent()) return;
    engine::GameObject* parent = object->transform()->parent()->gameObject();
    // Switching a layout group off and on makes it lay its children out again.
    if (auto* v = parent->GetComponent<engine::VerticalLayoutGroup>()) {
        v->SetEnabled(false);
        v->SetEnabled(true);
    }
    if (auto* h = parent->GetComponent<engine::HorizontalLayoutGroup>()) {
        h->SetEnabled(false);
        h->SetEnabled(true);
    }
}

void ZemrinUtils::ShakeObject(engine::Transform* placement, float strength, float duration, float fluctuatePercent,
                              bool shakePos, bool shakeRotate, bool shakeScale) {
    if (!placement) return;
    // A strength of 10 with a fluctuatePercent of 0.2 draws from 8 to 12, so the percentage is a
    // fraction. Each enabled shake draws its own strength.
    auto draw = [&] { return RandomFloat((1 - fluctuatePercent) * strength, (1 + fluctuatePercent) * strength); };
    const auto mode = engine::ShakeRandomnessMode::Full;
    if (shakePos) engine::DOShakePosition(placement, duration, draw(), 10, 90, false, true, mode);
    if (shakeRotate) engine::DOShakeRotation(placement, duration, draw(), 10, 90, true, mode);
    if (shakeScale) engine::DOShakeScale(placement, duration, draw(), 10, 90, true, mode);
}

bool ZemrinUtils::IsPointerOverUI() { return engine::EventSystem::IsPointerOverUI(); }

}  // namespace game
