/*
 * Plays the opening animations of the two offer popups. The deal's body pops up while its title
 * pulses; the pick's runs as a chain in which the ribbon starts the chest and the chest starts the
 * light and the packs. Each opening begins with a reset, so it can be replayed, and the pulsing
 * and turning loops go on until the next reset. The tweens ignore the game's time scale.
 */
#include "game/offers/offer_effects.h"

#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"

namespace OfferPlugins {

using engine::Ease;
using engine::LoopType;

void DealPopupEffect::InitEffect() {
    ResetEffect();
    if (!body) return;
    body->SetLocalScale(0.0f);
    _seq = engine::Sequence::Create()
               .Append(engine::DOScale(body.get(), 1.0f, 0.3f).SetEase(Ease::OutBack))
               .SetUpdate(true);
    // The delay equals the body's 0.3 s pop, so the title starts to pulse once the body has
    // reached full size.
    if (title)
        _titleLoop = engine::DOScale(title.get(), 1.05f, 0.8f)
                         .SetDelay(0.3f)
                         .SetLoops(-1, LoopType::Yoyo)
                         .SetEase(Ease::Linear)
                         .SetUpdate(true);
}

void DealPopupEffect::ResetEffect() {
    // The tweens are stopped before the scales are set, or a running one would overwrite them.
    _seq.Kill();
    _titleLoop.Kill();
    if (body) body->SetLocalScale(1.0f);
    if (title) title->SetLocalScale(1.0f);
}

void PickPopupEffect::PlayRibbonEffect() {
    ResetEffect();
    // Without a ribbon the chain goes straight to the chest; stopping here would leave the packs
    // at the zero alpha set by the reset.
    if (!ribbonRect) {
        PlayChestEffect();
        return;
    }
    engine::Transform* r = ribbonRect.get();
    // The chest starts after 0.1 + 0.15 = 0.25 s, while the ribbon still has 0.3 s of bounce to
    // go.
    _ribbonSeq =
        engine::Sequence::Create()
            .AppendInterval(0.1f)
            .Append(engine::DOScaleX(r, 1.1f, 0.15f))
            .AppendCallback([this] { PlayChestEffect(); })
            .Append(engine::DOScaleX(r, 1.25f, 0.1f))
            .Append(engine::DOScaleX(r, 0.9f, 0.1f))
            .Append(engine::DOScaleX(r, 1.0f, 0.1f))
            .AppendCallback([this, r] {
                // Started from the sequence's last step, so the slow pulse begins from the settled
                // scale of 1.
                _ribbonLoop =
                    engine::DOScaleX(r, 1.01f, 1.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear).SetUpdate(true);
            })
            .SetUpdate(true);
}

void PickPopupEffect::PlayChestEffect() {
    // The same fallback as for the ribbon: the packs must still fade in.
    if (!chestRect) {
        FadeInPacks();
        return;
    }
    engine::Transform* c = chestRect.get();
    // The packs start to fade 0.2 s into this sequence, at the top of the chest's stretch.
    _chestSeq =
        engine::Sequence::Create()
            .Append(engine::DOScale(c, 1.0f, 0.1f))
            .Append(engine::DOScaleY(c, 1.25f, 0.1f))
            .AppendCallback([this] { FadeInPacks(); })
            .Append(engine::DOScaleY(c, 0.9f, 0.1f))
            .Append(engine::DOScaleY(c, 1.0f, 0.1f))
            .AppendCallback([this, c] {
                _chestLoop =
                    engine::DOScaleY(c, 1.01f, 1.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear).SetUpdate(true);
            })
            .SetUpdate(true);
}

void PickPopupEffect::FadeInPacks() {
    if (lightRect) {
        _lightScale = engine::DOScale(lightRect.get(), 1.0f, 0.1f).SetUpdate(true);
        // One full turn takes 20 s at constant speed, and each loop carries on from where the last
        // one ended.
        _lightRotationTween = engine::DORotate(lightRect.get(), {0, 0, -360}, 20, engine::RotateMode::FastBeyond360)
                                  .SetLoops(-1, LoopType::Incremental)
                                  .SetEase(Ease::Linear)
                                  .SetUpdate(true);
    }
    _packFadeSeq = engine::Sequence::Create().SetUpdate(true);
    // Fades are appended, so the packs appear one after another, each with a 0.05 s delay and a
    // 0.15 s fade, and each gives a short punch when its own fade is done.
    for (const engine::Ref<engine::CanvasGroup>& g : packEffects) {
        if (!g) continue;
        engine::Transform* t = g->transform();
        _packFadeSeq.Append(engine::DOFade(g.get(), 1.0f, 0.15f).SetDelay(0.05f).OnComplete([t] {
            engine::DOPunchScale(t, {0.1f, 0.1f, 0.1f}, 0.3f, 5, 1).SetUpdate(true);
        }));
    }
}

void PickPopupEffect::ResetEffect() {
    _packFadeSeq.Kill();
    _lightRotationTween.Kill();
    _lightScale.Kill();
    _ribbonSeq.Kill(true);
    _chestSeq.Kill(true);
    _ribbonLoop.Kill(true);
    _chestLoop.Kill(true);
    if (ribbonRect) ribbonRect->SetLocalScale(engine::Vector3{0, 1, 1});
    if (chestRect) chestRect->SetLocalScale(0.0f);
    if (lightRect) lightRect->SetLocalScale(0.0f);
    for (const engine::Ref<engine::CanvasGroup>& g : packEffects) {
        if (!g) continue;
        engine::Tweens::Kill(g.get());
        // The punch started in FadeInPacks is held in no field, so it is stopped through its
        // target.
        engine::Tweens::Kill(g->transform(), true);
        g->alpha = 0;
        g->transform()->SetLocalScale(1.0f);
    }
}

}  // namespace OfferPlugins
