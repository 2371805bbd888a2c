/*
 * Runs a pooled tile's flight to a UI target as a chain of delayed calls and tweens, and converts
 * UI positions to world points by casting a camera ray onto a horizontal plane. The two parts
 * share no state.
 */
#include "game/gameplay/fx/effect_eat_object_animator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/scene/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/core/pools/g_pool_manager.h"

namespace game {

using engine::Vector3;

void EffectEatObjectAnimator::AnimateTileToUI(ItemSampleMoveTile* tile, engine::RectTransform* targetUI,
                                              std::function<void()> callback) {
    if (!tile || !targetUI) return;
    engine::Transform* t = tile->transform();
    t->SetLocalScale(Vector3::zero());
    const Vector3 start = t->position();
    const Vector3 end = targetUI->position();
    // The bend lies under or over the target at half height and at z 0: from (2, 0, 4) to (6, 8,
    // 10) it is (6, 4, 0).
    const Vector3 middle{end.x, (start.y + end.y) / 2, 0};
    // The steps below run later, when the tile may be gone, so they hold a ref and test it. If the
    // tile is lost before the last tween starts, the chain ends without the callback.
    engine::Ref<ItemSampleMoveTile> tileRef = tile;
    engine::Tweens::DelayedCall(
        0.2f,
        [tileRef, start, middle, end, callback = std::move(callback)]() mutable {
            if (!tileRef) return;
            engine::Transform* tt = tileRef->transform();
            // Path and scaling start together and are matched in length: 0.4 + 0.05 + 0.15 = 0.6
            // s.
            engine::DOPath(tt, {start, middle, end}, 0.6f, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10)
                .SetEase(engine::Ease::InOutSine);
            engine::DOScale(tt, 0.85f, 0.4f).SetEase(engine::Ease::OutSine).OnComplete([tileRef, callback]() mutable {
                engine::Tweens::DelayedCall(
                    0.05f,
                    [tileRef, callback]() mutable {
                        if (!tileRef) return;
                        engine::DOScale(tileRef->transform(), 0.7f, 0.15f)
                            .SetEase(engine::Ease::InOutSine)
                            .OnComplete([tileRef, callback] {
                                if (tileRef) GPoolManager::Despawn(tileRef->gameObject());
                                if (callback) callback();
                            });
                    },
                    true);
            });
            tileRef->PlayEffect(0.15f);
        },
        true);
}

Vector3 EffectEatObjectAnimator::GetWorldPositionFromUI(engine::RectTransform* uiTarget, engine::Canvas* canvas,
                                                        float planeY) {
    if (!uiTarget) return Vector3::zero();
    const Vector3 own = uiTarget->position();
    engine::Camera* main = engine::Camera::main();
    if (!main) return own;
    Vector3 screen = own;
    // An overlay canvas already has its positions in screen pixels; other canvases must be
    // projected through their own camera first.
    if (canvas && canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay && canvas->worldCamera())
        screen = canvas->worldCamera()->WorldToScreenPoint(own);
    const engine::Ray ray = main->ScreenPointToRay({screen.x, screen.y, 0});
    // Plane n.p + planeY = 0 with n = up: y = -planeY.
    const float denom = ray.direction.y;
    if (std::fabs(denom) < 1e-6f) return own;
    // With the ray's origin at y 10, direction.y -0.5 and planeY 2, the plane is y = -2 and the
    // distance is (-2 - 10) / -0.5 = 24.
    const float distance = (-planeY - ray.origin.y) / denom;
    if (distance < 0) return own;
    return ray.GetPoint(distance);
}

Vector3 EffectEatObjectAnimator::GetWorldLocalPositionFromUI(engine::RectTransform* uiTarget, engine::Canvas* canvas,
                                                             float planeY) {
    Vector3 world = GetWorldPositionFromUI(uiTarget, canvas, planeY);
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    // Without that object the answer stays in world space and is not shifted.
    if (!cam) return world;
    const Vector3 camPos = cam->transform()->position();
    world = world + (camPos - world).normalized() * 0.5f;
    return cam->transform()->InverseTransformPoint(world);
}

}  // namespace game
