/*
 * Builds the decoration components from layout data and drives them with tweens.
 * `RegisterOfferFxLayouts` ties component names to the `ReadLayout` functions, and each of these
 * adds its component to the object and asks the layout context for the parts to animate. From then
 * on activation starts the tweens, and deactivation kills them before it writes the rest pose,
 * because a tween still running would overwrite that pose. Work that starts from a delayed
 * callback checks that its targets still exist or belongs to a tween whose handle is kept for
 * killing.
 */
#include "game/offers/offer_fx.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/screens/layout_builder.h"

namespace OfferPlugins {

using engine::Ease;
using engine::LoopType;
using engine::RotateMode;

namespace {

// The setter keeps a reference to `out`, so `out` has to live until the context calls it. The
// callers pass a field of the component they have just added.
void ReadRect(const nlohmann::json& fields, engine::Component* owner, game::LayoutContext& ctx,
              engine::Ref<engine::Transform>& out) {
    ctx.Part<engine::Transform>(fields, "rect", owner, [&out](engine::Transform* t) { out = t; });
}

}  // namespace

// ---- banner light ----

void BannerLightRotator::Init() {
    // `DoRotate` overwrites both tween handles, so the tweens of an earlier start are killed first
    // while the handles still reach them.
    ResetEffect();
    DoRotate();
}

// Two tweens in a chain: the growth runs first and its completion starts the endless turn, so the
// light does not turn while it is still growing.
void BannerLightRotator::DoRotate() {
    // An unset `isAvailable` counts as yes. The question is asked once per start, at this point.
    if (!lightEffect || (isAvailable && !isAvailable())) return;
    engine::Transform* light = lightEffect.get();
    const float turn = rotateSpeedDelay;
    _scale = engine::DOScale(light, scale, 0.2f).SetDelay(0.5f).SetUpdate(true).OnComplete([this, light, turn] {
        // Each round adds 360 degrees to where the last one ended, and the linear easing keeps the
        // speed even across the joint. With the default of 8 s that is 45 degrees a second.
        _turn = engine::DORotate(light, {0, 0, 360}, turn, RotateMode::FastBeyond360)
                    .SetLoops(-1, LoopType::Incremental)
                    .SetEase(Ease::Linear)
                    .SetUpdate(true);
    });
}

// Scale 0 hides the light until the next `Init` lets it grow again.
void BannerLightRotator::ResetEffect() {
    _scale.Kill();
    _turn.Kill();
    if (!lightEffect) return;
    lightEffect->SetLocalScale(0.0f);
    lightEffect->SetLocalRotation(engine::Quaternion::identity());
}

void BannerLightRotator::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<BannerLightRotator>();
    ctx.Part<engine::Transform>(fields, "lightEffect", c, [c](engine::Transform* t) { c->lightEffect = t; });
    ctx.Read(fields, "scale", c->scale);
    ctx.Read(fields, "rotateSpeedDelay", c->rotateSpeedDelay);
}

// ---- the turning light ----

void RotateClockWiseAnimation::OnEnable() {
    if (!rect) return;
    // One cycle lasts 0.5 + 2 = 2.5 s. A restart jumps back to the starting angle, which is not
    // visible because a full turn ends in the same pose.
    _seq =
        engine::Sequence::Create()
            .Append(engine::DORotate(rect.get(), {0, 0, -360}, 0.5f, RotateMode::FastBeyond360).SetEase(Ease::Linear))
            .AppendInterval(2.0f)
            .SetLoops(-1, LoopType::Restart)
            .SetUpdate(true);
}

// An object switched off in mid-turn would otherwise keep its tilt and show it at the next
// activation.
void RotateClockWiseAnimation::OnDisable() {
    _seq.Kill();
    if (rect) {
        engine::Tweens::Kill(rect.get());
        rect->SetLocalRotation(engine::Quaternion::identity());
    }
}

void RotateClockWiseAnimation::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                          game::LayoutContext& ctx) {
    auto* c = go->AddComponent<RotateClockWiseAnimation>();
    ReadRect(fields, c, ctx, c->rect);
}

// ---- shake ----

void ShakeObject::OnEnable() {
    // Without a part to animate the component stays idle.
    if (!rect) return;
    // A punch swings back to the rotation it began with, so the loop restarts without a jump.
    _shake =
        engine::DOPunchRotation(rect.get(), {0, 0, 15}, 2.0f, 5, 1).SetLoops(-1, LoopType::Restart).SetUpdate(true);
}

// The rotation goes back to identity because the next punch swings around whatever rotation it
// finds.
void ShakeObject::OnDisable() {
    _shake.Kill();
    if (!rect) return;
    engine::Tweens::Kill(rect.get());
    rect->SetLocalRotation(engine::Quaternion::identity());
}

void ShakeObject::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<ShakeObject>();
    ReadRect(fields, c, ctx, c->rect);
}

// ---- sparkles ----

void SparkleShineEffect::OnEnable() {
    // A second activation without a deactivation between must not start a second chain of flashes
    // for each sparkle.
    if (_isStarted) return;
    _isStarted = true;
    // The number of this activation, carried by each callback. Example: the first activation is 1,
    // switching off makes it 2 and the next activation is 3, so a delayed call left from the first
    // one still carries 1 and `Flash` ignores it.
    const int generation = ++_generation;
    for (size_t i = 0; i < sparkles.size(); ++i) {
        if (!sparkles[i]) continue;
        sparkles[i]->SetLocalScale(0.0f);
        engine::Ref<SparkleShineEffect> self(this);
        // The handle of this call is not kept and `OnDisable` does not cancel it; the generation
        // makes a late one harmless. Separate random delays keep the sparkles out of step.
        engine::Tweens::DelayedCall(
            engine::Random::Range(1.0f, 3.0f),
            [self, i, generation] {
                if (self) self->Flash(i, generation);
            },
            true);
    }
}

// Plays one flash and, through the callback at the end of its sequence, asks for the next. Each
// round draws a new peak size and a new pause.
void SparkleShineEffect::Flash(size_t i, int generation) {
    if (!_isStarted || generation != _generation || i >= sparkles.size() || !sparkles[i]) return;
    engine::Transform* s = sparkles[i].get();
    engine::Ref<SparkleShineEffect> self(this);
    // The growth ends at 0.4 s, the shrinking at 0.7 s and the turn joined to it at 1.4 s. The
    // pause of 1 to 3 s follows, so the next flash begins 2.4 to 4.4 s after this one.
    engine::Sequence::Create()
        .Append(engine::DOScale(s, engine::Random::Range(0.0f, 1.5f), 0.4f))
        .Append(engine::DOScale(s, 0.0f, 0.3f))
        .Join(engine::DORotate(s, {0, 0, -360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear))
        .AppendInterval(engine::Random::Range(1.0f, 3.0f))
        .AppendCallback([self, i, generation] {
            if (self) self->Flash(i, generation);
        })
        .SetUpdate(true);
}

void SparkleShineEffect::OnDisable() {
    _isStarted = false;
    // The flag alone would not stop old callbacks, since a quick reactivation sets it to true
    // again.
    ++_generation;
    for (auto& s : sparkles)
        if (s) {
            engine::Tweens::Kill(s.get());
            s->SetLocalScale(0.0f);
        }
}

void SparkleShineEffect::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<SparkleShineEffect>();
    // Without a list the component stays on the object and has nothing to flash.
    if (!fields.contains("sparkles") || !fields["sparkles"].is_array()) return;
    for (const auto& path : fields["sparkles"]) {
        if (!path.is_string()) continue;
        // `Part` looks a path up by field name, so each path of the list is wrapped in an object
        // of its own: "Star" becomes {"p": "Star"}.
        nlohmann::json one{{"p", path}};
        ctx.Part<engine::Transform>(one, "p", c, [c](engine::Transform* t) { c->sparkles.emplace_back(t); });
    }
}

// ---- zooms ----

void ZoomScaleObject::OnEnable() {
    if (!rect) return;
    // No handle is kept; `OnDisable` finds this tween through its target. Up and back take 1.6 s
    // together.
    engine::DOScale(rect.get(), 1.1f, 0.8f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear).SetUpdate(true);
}

void ZoomScaleObject::OnDisable() {
    if (!rect) return;
    engine::Tweens::Kill(rect.get());
    rect->SetLocalScale(1.0f);
}

void ZoomScaleObject::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<ZoomScaleObject>();
    ReadRect(fields, c, ctx, c->rect);
}

void ZoomScaleYEffect::OnEnable() {
    if (!rect) return;
    // Sets the lower end of the swing and kills a tween left from an earlier start, so that two
    // never pull at the same height.
    ResetEffect();
    // With the default duration of 1 s the height needs 2 s for one full swing from 0.9 to 1.05
    // and back.
    engine::DOScaleY(rect.get(), 1.05f, initDuration)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
}

void ZoomScaleYEffect::ResetEffect() {
    if (!rect) return;
    engine::Tweens::Kill(rect.get());
    // Only the height is reset; width and depth keep the values they have.
    engine::Vector3 s = rect->localScale();
    s.y = 0.9f;
    rect->SetLocalScale(s);
}

void ZoomScaleYEffect::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<ZoomScaleYEffect>();
    ReadRect(fields, c, ctx, c->rect);
    ctx.Read(fields, "initDuration", c->initDuration);
}

// ---- an item in the pick's chest ----

void ItemInChestEffect::OnEnable() {
    if (!itemRect) return;
    itemRect->SetLocalScale(0.0f);
    engine::Ref<ItemInChestEffect> self(this);
    // The pop-in has to finish before the rest starts, since the kick below works on the same
    // scale.
    engine::DOScale(itemRect.get(), 1.0f, 0.15f).SetUpdate(true).OnComplete([self] {
        // The item may be gone by the time the pop-in completes.
        if (!self || !self->itemRect) return;
        if (self->itemImgRect)
            self->_shakeTween = engine::DOPunchRotation(self->itemImgRect.get(), {0, 0, 10}, 3.0f, 3, 1)
                                    .SetLoops(-1, LoopType::Restart)
                                    .SetUpdate(true);
        // A single kick of 0.2 around full size, not looped and ended after 0.2 s.
        engine::DOPunchScale(self->itemRect.get(), {0.2f, 0.2f, 0.2f}, 0.2f, 5, 2).SetUpdate(true);
        if (self->lightRect)
            self->_rotationTween = engine::DORotate(self->lightRect.get(), {0, 0, -360}, self->_rotationTimePerRound,
                                                    RotateMode::FastBeyond360)
                                       .SetLoops(-1, LoopType::Incremental)
                                       .SetEase(Ease::Linear)
                                       .SetUpdate(true);
    });
}

void ItemInChestEffect::OnDisable() {
    // These two run on the light and the picture, which the kill by `itemRect` below does not
    // reach, so their handles are needed.
    _rotationTween.Kill();
    _shakeTween.Kill();
    if (itemRect) {
        engine::Tweens::Kill(itemRect.get());
        itemRect->SetLocalScale(0.0f);
    }
}

void ItemInChestEffect::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<ItemInChestEffect>();
    ctx.Part<engine::Transform>(fields, "itemRect", c, [c](engine::Transform* t) { c->itemRect = t; });
    ctx.Part<engine::Transform>(fields, "lightRect", c, [c](engine::Transform* t) { c->lightRect = t; });
    ctx.Part<engine::Transform>(fields, "itemImgRect", c, [c](engine::Transform* t) { c->itemImgRect = t; });
}

void RegisterOfferFxLayouts() {
    // One name stands for the whole set: once it is registered, later calls return at once.
    if (game::LayoutBuilder::HasComponent("ZantorPlugin.BannerLightRotator")) return;
    // Layouts of both modules share the readers: five names under each of two prefixes, and the
    // two single names below make twelve.
    for (const char* module : {"ZantorPlugin.", "GlimmetPlugin."}) {
        const std::string m = module;
        game::LayoutBuilder::RegisterComponent(m + "BannerLightRotator", &BannerLightRotator::ReadLayout);
        game::LayoutBuilder::RegisterComponent(m + "ShakeObject", &ShakeObject::ReadLayout);
        game::LayoutBuilder::RegisterComponent(m + "ShineEffect", &SparkleShineEffect::ReadLayout);
        game::LayoutBuilder::RegisterComponent(m + "ZoomScaleObject", &ZoomScaleObject::ReadLayout);
        game::LayoutBuilder::RegisterComponent(m + "ZoomScaleYEffect", &ZoomScaleYEffect::ReadLayout);
    }
    game::LayoutBuilder::RegisterComponent("RotateClockWiseAnimation", &RotateClockWiseAnimation::ReadLayout);
    game::LayoutBuilder::RegisterComponent("GlimmetPlugin.ItemInChestEffect", &ItemInChestEffect::ReadLayout);
}

}  // namespace OfferPlugins
