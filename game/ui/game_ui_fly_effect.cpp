/*
 * Sends pooled icons across the canvas from a projected level position to a widget. PlayEffect
 * takes an icon from the pool or builds one from the template, resets its position and scale, and
 * runs one tween sequence on it. The sequence's completion puts the icon back in the pool before
 * the caller is told. Awake has to run first, since it finds the canvas and registers the default
 * template that GetEffectInstance instantiates.
 */
#include "game/ui/game_ui_fly_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/scene/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/level/game_controller.h"

namespace game {
namespace {

constexpr float kSideJump = 200;  // pixels the icon jumps out sideways before it flies

engine::GameObject* BuildDefaultIcon() {
    engine::GameObject* go = engine::GameObject::Create("GameUIFlyPrefabOne");
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({90, 90});
    auto* icon = go->AddComponent<GameUIFlyPrefabOne>();
    icon->imageRef = go->AddComponent<engine::Image>();
    icon->imageRef->preserveAspect = true;
    // The icon passes over live widgets, so it must not catch their touches.
    icon->imageRef->raycastTarget = false;
    return go;
}

}  // namespace

void GameUIFlyPrefabOne::SetImageSprite(engine::SpritePtr sprite) {
    if (imageRef) imageRef->sprite = std::move(sprite);
}

void GameUIFlyEffect::Awake() {
    if (!canvas) canvas = engine::FindObjectOfType<engine::Canvas>();
    if (!canvas) engine::Log::Error("Canvas not found in the scene.");
    // A prefab already registered under the default path is kept, so the built icon is only a
    // fallback and a second component does not register it again.
    if (effectPrefab == kDefaultPrefab && !engine::Prefabs::Has(kDefaultPrefab))
        engine::Prefabs::Register(kDefaultPrefab, &BuildDefaultIcon);
}

GameUIFlyPrefabOne* GameUIFlyEffect::GetEffectInstance() {
    // Dead entries are dropped for good on the way: with two dead icons ahead of a live one, three
    // are popped and the third is returned.
    while (!effectPool.empty()) {
        engine::Ref<GameUIFlyPrefabOne> icon = effectPool.front();
        effectPool.pop_front();
        if (!icon) continue;  // destroyed with its canvas meanwhile
        icon->gameObject()->SetActive(true);
        return icon.get();
    }
    engine::GameObject* go = engine::InstantiatePrefab(effectPrefab);
    GameUIFlyPrefabOne* icon = go ? go->GetComponent<GameUIFlyPrefabOne>() : nullptr;
    if (!icon) {
        engine::Log::Error("GameUIFlyEffect: template " + effectPrefab + " has no GameUIFlyPrefabOne");
        if (go) engine::Destroy(go);
        return nullptr;
    }
    go->SetActive(true);
    return icon;
}

// Call it once per flight: the pool does not look for duplicates, and an icon queued twice would
// be handed to two flights.
void GameUIFlyEffect::ReturnEffectInstance(GameUIFlyPrefabOne* icon) {
    if (!icon) return;
    icon->gameObject()->SetActive(false);
    effectPool.push_back(icon);
}

void GameUIFlyEffect::PlayEffect(engine::Vector3 worldStartPosition, engine::SpritePtr sprite,
                                 engine::RectTransform* uiDestinationRectTransform, bool needRotation,
                                 std::function<void()> callback) {
    if (!_renderCamera)
        if (GameController* gc = GameController::instance()) _renderCamera = gc->GameCam;
    const engine::Vector2 s = engine::ui::WorldToScreenPoint(_renderCamera.get(), worldStartPosition);
    // The target is read once, so a widget that moves later is not followed; without a widget the
    // icon flies to the origin.
    const engine::Vector3 t = uiDestinationRectTransform ? uiDestinationRectTransform->position() : engine::Vector3{};
    GameUIFlyPrefabOne* icon = GetEffectInstance();
    if (!icon) {
        // With no icon to fly the completion still runs, at once, so a caller waiting for it
        // carries on.
        if (callback) callback();
        return;
    }
    engine::Transform* tr = icon->transform();
    const engine::Vector3 p{s.x, s.y, 0};
    tr->SetPosition(p);
    tr->SetParent(canvas ? canvas->transform() : nullptr, true);
    icon->SetImageSprite(std::move(sprite));

    // A pooled icon still has the small scale its last flight ended with, so it starts again from
    // zero.
    tr->SetLocalScale(engine::Vector3::zero());
    const engine::Vector3 side{p.x + (engine::Random::Range(0, 100) <= 50 ? kSideJump : -kSideJump), p.y, p.z};
    const std::vector<engine::Vector3> path{p, side, {t.x, t.y, 0}};
    engine::Sequence flight = engine::Sequence::Create();
    if (needRotation) {
        // A full turn either way ends at the starting angle, so the icon goes back to the pool
        // unrotated. This branch lasts 0.3 + 0.8 + 0.3 = 1.4 s.
        const float spin = engine::Random::Range(0.0f, 1.0f) > 0.5f ? -360.0f : 360.0f;
        flight.Append(engine::DOScale(tr, 1.2f, 0.3f).SetEase(engine::Ease::OutBack))
            .Join(engine::DOLocalRotate(tr, {0, 0, spin}, 0.3f, engine::RotateMode::LocalAxisAdd)
                      .SetEase(engine::Ease::Linear))
            .Append(engine::DOPath(tr, path, 0.8f, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10)
                        .SetEase(engine::Ease::InSine))
            .Append(engine::DOScale(tr, 0.1f, 0.3f).SetEase(engine::Ease::InSine));
    } else {
        // The shorter variant lasts 0.1 + 0.75 = 0.85 s; the joined shrink to half size is over
        // 0.2 s into the flight.
        flight.Append(engine::DOScale(tr, 1.0f, 0.1f).SetEase(engine::Ease::OutBack))
            .Append(engine::DOPath(tr, path, 0.75f, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10)
                        .SetEase(engine::Ease::InOutCubic))
            .Join(engine::DOScale(tr, 0.5f, 0.2f).SetEase(engine::Ease::InSine));
    }
    engine::Ref<GameUIFlyEffect> self = this;
    engine::Ref<GameUIFlyPrefabOne> flying = icon;
    // The icon is returned first, so a callback that starts another flight can already reuse it.
    // The callback does not depend on this component still being alive.
    flight.SetTarget(icon).OnComplete([self, flying, callback = std::move(callback)] {
        if (self && flying) self->ReturnEffectInstance(flying.get());
        if (callback) callback();
    });
}

}  // namespace game
