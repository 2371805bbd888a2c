/*
 * Builds the space and pirate dressing of the chain offer from layout JSON and plays its effects.
 * RegisterFerrowSkinLayouts ties component names to their ReadLayout functions, which add the
 * component and bind its parts through callbacks. The two slot controllers also subscribe to the
 * EndlessPackSlot on the same object, and its events then drive them: a purchase runs the claim
 * tweens, a reset restores the parts, and a finished claim asks the current slider to move. Titles
 * and home buttons follow OnEnable and OnDisable instead. Running tweens are killed before a
 * resting state is written, or they would overwrite it.
 */
#include "game/offers/ferrow/ferrow_skins.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/services/local_resource_manager.h"
#include "game/offers/ferrow/ferrow_manager.h"
#include "game/offers/sync_to_main.h"
#include "game/ui/screens/layout_builder.h"

namespace OfferPlugins {

using FerrowPlugin::EndlessPackSlot;
using FerrowPlugin::FerrowManager;
using FerrowPlugin::PackSlider;

namespace {

// Looks the manager up afresh on every call and keeps no pointer, since callers run from delayed
// callbacks when the popup may have closed. Null when there is no manager, so callers test the
// result.
PackSlider* CurrentSlider() {
    FerrowManager* m = engine::FindObjectOfType<FerrowManager>();
    return m ? m->CurrentSlider() : nullptr;
}

// Last step of both themes' claims. Without a current slider it quietly does nothing.
void Slide(bool isSixSlotMoveStyle) {
    if (PackSlider* s = CurrentSlider()) s->OnMoveUISlotAfterOpenItem(0, isSixSlotMoveStyle);
}

// A resting mark at the part's place, from which it bobs.
game::JumpLoopYFx* MakeJump(engine::Component* owner, engine::RectTransform* part, float distance, float duration) {
    // The mark becomes a sibling of the part so that both measure positions in the same space; a
    // part without a parent carries the mark itself.
    engine::GameObject* mark =
        engine::GameObject::Create(part->gameObject()->name + "Rest", part->parent() ? part->parent() : part);
    auto* rest = mark->AddComponent<engine::RectTransform>();
    // Anchors go first, because an anchored position has meaning only relative to them. With both
    // copied, the mark keeps the resting place while the part moves.
    rest->SetAnchors(part->anchorMin(), part->anchorMax());
    rest->SetAnchoredPosition(part->anchoredPosition());
    // The effect sits on the owner, not on the moving part, so one owner can carry several of
    // them, as the space home button does for its astronaut and title.
    auto* fx = owner->gameObject()->AddComponent<game::JumpLoopYFx>();
    fx->mainRect = part;
    fx->originPosRect = rest;
    fx->distance = distance;
    fx->duration = duration;
    return fx;
}

// {"path", "distance", "duration"} of one bobbing part.
void ReadJump(const nlohmann::json& fields, const char* key, engine::Component* owner, game::LayoutContext& ctx,
              const std::function<void(game::JumpLoopYFx*)>& set) {
    // The entry is optional. Without it the setter never runs and the owner's reference stays
    // null, which its enable and disable methods check for.
    if (!fields.contains(key) || !fields[key].is_object()) return;
    const nlohmann::json& f = fields[key];
    float distance = 6, duration = 0.6f;
    ctx.Read(f, "distance", distance);
    ctx.Read(f, "duration", duration);
    // Everything is captured by value, including the setter, so the callback does not depend on
    // this function's locals still existing when it runs.
    ctx.Part<engine::RectTransform>(f, "path", owner, [owner, distance, duration, set](engine::RectTransform* part) {
        game::JumpLoopYFx* fx = MakeJump(owner, part, distance, duration);
        set(fx);
        // The owner's OnEnable can start only effects it already holds. A part bound while the
        // owner is active is therefore started here; otherwise the next OnEnable does it.
        if (owner->gameObject()->activeInHierarchy()) fx->InitAnim();
    });
}

// {"path", "seconds", "rotateToRight"} of one turning light or wheel.
void ReadTurn(const nlohmann::json& fields, const char* key, engine::Component* owner, game::LayoutContext& ctx,
              const std::function<void(FerrowPlugin::BgBackLightRotate*)>& set) {
    if (!fields.contains(key) || !fields[key].is_object()) return;
    const nlohmann::json& f = fields[key];
    // Unlike ReadJump, this adds the effect and hands it to the setter without waiting for the
    // part. The owner's reference can thus be set while the effect's rect is still empty.
    auto* fx = owner->gameObject()->AddComponent<FerrowPlugin::BgBackLightRotate>();
    ctx.Read(f, "seconds", fx->rotateDurationTimePerRound);
    ctx.Read(f, "rotateToRight", fx->rotateToRight);
    ctx.Part<engine::Transform>(f, "path", owner, [fx, owner](engine::Transform* t) {
        fx->rect = t;
        // Same late start as in ReadJump: rect has to be assigned before InitAnim is called.
        if (owner->gameObject()->activeInHierarchy()) fx->InitAnim();
    });
    set(fx);
}

}  // namespace

// ---------------------------------------------------------------- space slot

void SixSlotSpaceFXController::Awake() { ResetAnim(); }

void SixSlotSpaceFXController::OnDestroy() {
    // The slot is unset when ReadLayout found none, and then there is nothing to unsubscribe.
    // Otherwise each event subscribed there needs its matching line here, or the slot would keep
    // calling a destroyed controller.
    if (!_slot) return;
    _slot->OnStartBoughtSuccessAnim.UnsubscribeAll(this);
    _slot->OnUpdateRewardAmount.UnsubscribeAll(this);
    _slot->OnButtonClick.UnsubscribeAll(this);
    _slot->OnResetSlotAnim.UnsubscribeAll(this);
    _slot->OnBeginSetSlotAnim.UnsubscribeAll(this);
}

// Returns the slot to its unclaimed look. It runs from Awake, from each OnEnable and from the
// slot's reset event, so it must work at any point of a claim and with parts not yet bound.
void SixSlotSpaceFXController::ResetAnim() {
    if (particleEffect) particleEffect->SetActive(false);
    if (checkIconRect) {
        engine::Tweens::Kill(checkIconRect.get());
        checkIconRect->SetLocalScale(engine::Vector3::zero());
    }
    if (ctaBtnCanvasGroup) {
        // Two kills are needed because the tweens have different targets: the scale tween runs on
        // the transform, the fade on the canvas group.
        engine::Tweens::Kill(ctaBtnCanvasGroup->transform());
        engine::Tweens::Kill(ctaBtnCanvasGroup.get());
        ctaBtnCanvasGroup->interactable = true;
        // The button rests at 1.15, not 1. DoAnimationScaleOut shrinks it to 0, so this line is
        // what makes it visible again.
        ctaBtnCanvasGroup->transform()->SetLocalScale(1.15f);
        ctaBtnCanvasGroup->alpha = 1;
    }
}

void SixSlotSpaceFXController::OnSixPackClick(bool isUnlocked) {
    // An unlocked pack needs no hint; the lock shakes only when a locked one is tapped.
    if (isUnlocked || !lockIcon) return;
    // Killing the old shake and standing the lock upright first keeps quick repeated taps from
    // adding up to a lasting tilt, as the punch returns to the rotation it started from.
    engine::Tweens::Kill(lockIcon.get());
    lockIcon->SetLocalRotation(engine::Quaternion::identity());
    engine::DOPunchRotation(lockIcon.get(), {0, 0, 15}, 0.3f, 10, 1);
}

void SixSlotSpaceFXController::OnBoughtSuccessFx() {
    if (!gameObject()->activeInHierarchy()) return;
    // Blocks further taps on the button during the claim; ResetAnim enables it again.
    if (ctaBtnCanvasGroup) ctaBtnCanvasGroup->interactable = false;
    DoAnimationScaleOut(0.2f);
}

// Chains the claim by start delays rather than in one sequence. With d = 0.2 the button shrinks
// from 0.2 to 0.4 s, the particles start at 0.4 s and the tick grows from 0.4 to 0.6 s. A missing
// part drops its own step, and the slide is still requested.
void SixSlotSpaceFXController::DoAnimationScaleOut(float d) {
    if (ctaBtnCanvasGroup) engine::DOScale(ctaBtnCanvasGroup->transform(), 0.0f, 0.2f).SetDelay(d);
    // The delayed call can fire after the controller is gone, so it holds a Ref and tests it
    // together with the particle object.
    engine::Ref<SixSlotSpaceFXController> self(this);
    engine::Tweens::DelayedCall(d + 0.2f, [self] {
        if (self && self->particleEffect) self->particleEffect->SetActive(true);
    });
    if (checkIconRect)
        engine::DOScale(checkIconRect.get(), 1.0f, 0.2f).SetDelay(d + 0.2f).SetEase(engine::Ease::OutBack);
    // The count is read once here and copied into the calls below, so a later OnUpdateRewardCount
    // does not shift a claim already under way.
    const float n = static_cast<float>(rewardCount);
    if (isSixSlotMoveStyle) {
        // The wait grows with the rewards: three of them give 0.2 + 0.2 + 3 * 0.4 = 1.6 s. The
        // lambda captures no component, so the request does not hang on this slot still being
        // there.
        engine::Tweens::DelayedCall(d + 0.2f + n * 0.4f, [] { Slide(true); });
        return;
    }
    // The second slot unlocks first, and the slide is timed from that moment. With d = 0.2 and
    // three rewards the unlock comes at 0.6 s and the slide 3 * 0.3 + 0.2 = 1.1 s later, at 1.7 s.
    engine::Tweens::DelayedCall(d + 0.4f, [n] {
        if (PackSlider* s = CurrentSlider()) s->PlayUnlockSecondSlot();
        engine::Tweens::DelayedCall(n * 0.3f + 0.2f, [] { Slide(false); });
    });
}

// Fades the button instead of shrinking it, and starts the tick only once the fade is done.
// timeToHide is used twice, for the swell to 1.2 and for the return to 1: with 0.2 the slide is
// requested after 0.3 + 0.1 + 0.2 + 0.2 = 0.8 s. Both parts are required; without either one
// nothing plays and no slide is requested.
void SixSlotSpaceFXController::DoAnimationFadeOut(float timeToHide) {
    if (!ctaBtnCanvasGroup || !checkIconRect) return;
    engine::Ref<engine::RectTransform> tick = checkIconRect;
    engine::DOFade(ctaBtnCanvasGroup.get(), 0, 0.3f).OnComplete([tick, timeToHide] {
        if (!tick) return;
        engine::Sequence seq = engine::Sequence::Create();
        seq.Append(engine::DOScale(tick.get(), 1.0f, 0.1f))
            .Append(engine::DOScale(tick.get(), 1.2f, timeToHide))
            .Append(engine::DOScale(tick.get(), 1.0f, timeToHide))
            .AppendCallback([] { Slide(true); });
    });
}

void SixSlotSpaceFXController::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                          game::LayoutContext& ctx) {
    auto* c = go->AddComponent<SixSlotSpaceFXController>();
    ctx.Read(fields, "isSixSlotMoveStyle", c->isSixSlotMoveStyle);
    ctx.Part<engine::CanvasGroup>(fields, "ctaBtnCanvasGroup", c,
                                  [c](engine::CanvasGroup* p) { c->ctaBtnCanvasGroup = p; });
    ctx.Part<engine::RectTransform>(fields, "checkIconRect", c, [c](engine::RectTransform* p) {
        c->checkIconRect = p;
        // ResetAnim skips parts that are not bound yet, so the tick is hidden as it arrives and
        // does not show before the first claim.
        p->SetLocalScale(engine::Vector3::zero());
    });
    ctx.Part<engine::RectTransform>(fields, "lockIcon", c, [c](engine::RectTransform* p) { c->lockIcon = p; });
    ctx.Part<engine::GameObject>(fields, "particleEffect", c, [c](engine::GameObject* p) {
        c->particleEffect = p;
        // Switched off on arrival for the same reason as the tick.
        p->SetActive(false);
    });
    // The slot's events, as the template binds them.
    EndlessPackSlot* slot = go->GetComponent<EndlessPackSlot>();
    // The slot component has to be on the object before this one is read. Without it the parts
    // stay bound, but no event reaches the controller.
    if (!slot) {
        engine::Log::Error("SixSlotSpaceFXController: no slot on '" + go->name + "'");
        return;
    }
    c->_slot = slot;
    // The component is passed as the subscriber, which is the key OnDestroy uses to unsubscribe.
    slot->OnStartBoughtSuccessAnim.Subscribe(c, &SixSlotSpaceFXController::OnBoughtSuccessFx);
    slot->OnUpdateRewardAmount.Subscribe(c, &SixSlotSpaceFXController::OnUpdateRewardCount);
    slot->OnButtonClick.Subscribe(c, &SixSlotSpaceFXController::OnSixPackClick);
    slot->OnResetSlotAnim.Subscribe(c, &SixSlotSpaceFXController::ResetAnim);
    slot->OnBeginSetSlotAnim.Subscribe(c, &SixSlotSpaceFXController::InitAnim);
}

// ---------------------------------------------------------------- pirate slot

void ShakeMoveXDecorThreeSlotFx::InitAnim(engine::Vector3 originPos, bool isRotate, bool isLeft) {
    if (!rect) return;
    // The sign mirrors the two sides: the left decoration sets off towards positive x or a
    // positive angle, the right one towards negative.
    const float direction = isLeft ? 1.0f : -1.0f;
    // A random start of up to 0.35 s keeps the pair from moving in step.
    const float delay = engine::Random::Range(0.0f, 0.35f);
    // Remembered for ResetAnim, which has to undo the shifted position set below.
    _originLocalPos = originPos;
    if (isRotate) {
        // Swings about its foot; the picture stays where it stood.
        const float h = rect->rect().height * rect->localScale().y;
        // Moving the pivot from the centre to the bottom edge would lift the picture by half its
        // height, so the position drops by the same amount. A rect 120 high at scale 0.5 has h =
        // 60 and goes down by 30. This counts on a centred pivot beforehand, which ResetAnim
        // restores.
        rect->SetPivot({0.5f, 0.0f});
        rect->SetLocalPosition({originPos.x, originPos.y - h * 0.5f, originPos.z});
        // The angle is added to the current rotation, so the part must start upright. The yoyo
        // then swings it between 0 and 5 degrees to its own side.
        engine::DORotate(rect.get(), {0, 0, direction * 5}, 2.0f, engine::RotateMode::LocalAxisAdd)
            .SetDelay(delay)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        // Half the distance in half the duration makes one leg: 16 and 2.4 give 8 units in 1.2 s,
        // and the yoyo brings it back. The movement stays on one side of originPos.
        engine::DOLocalMoveX(rect.get(), originPos.x + direction * distance / 2, duration / 2)
            .SetDelay(delay)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void ShakeMoveXDecorThreeSlotFx::ResetAnim() {
    if (!rect) return;
    // Kill first, then pivot, then position: the stored position belongs to a centred pivot and
    // would be half a height off with the foot pivot still set.
    engine::Tweens::Kill(rect.get());
    rect->SetPivot({0.5f, 0.5f});
    rect->SetLocalPosition(_originLocalPos);
    rect->SetLocalRotation(engine::Quaternion::identity());
}

void CustomImageSlot::MoveObj(engine::Vector3 localPosition, const std::function<void()>& callback) const {
    if (!RectTran) return;
    // A tween of zero length, so the callback arrives through OnComplete. Without a RectTran
    // nothing moves and the callback is not called.
    engine::DOLocalMove(RectTran.get(), localPosition, 0).OnComplete([callback] {
        if (callback) callback();
    });
}

void ThreeSlotPirateFXController::Awake() { ResetAnim(); }

void ThreeSlotPirateFXController::OnDestroy() {
    // Set by ReadLayout only when the object has a slot. The four events below mirror the four
    // subscriptions made there.
    if (!endlessPackSlot) return;
    endlessPackSlot->OnStartBoughtSuccessAnim.UnsubscribeAll(this);
    endlessPackSlot->OnResetSlotAnim.UnsubscribeAll(this);
    endlessPackSlot->OnBeginSetSlotAnim.UnsubscribeAll(this);
    endlessPackSlot->OnTriggerCustomSlotUI.UnsubscribeAll(this);
}

// Resets the claim parts only; the decorations are reset by SetCustomSpriteToSlot. One kill on the
// group is enough, because this controller fades its button and never scales it.
void ThreeSlotPirateFXController::ResetAnim() {
    if (checkIconRect) {
        engine::Tweens::Kill(checkIconRect.get());
        checkIconRect->SetLocalScale(engine::Vector3::zero());
    }
    if (ctaBtnCanvasGroup) {
        engine::Tweens::Kill(ctaBtnCanvasGroup.get());
        ctaBtnCanvasGroup->interactable = true;
        ctaBtnCanvasGroup->alpha = 1;
    }
}

void ThreeSlotPirateFXController::OnBoughtSuccessFx() {
    if (!gameObject()->activeInHierarchy()) return;
    // With no button or tick to animate, the slide is requested at once so that the chain still
    // moves on.
    if (!ctaBtnCanvasGroup || !checkIconRect) return Slide(true);
    ctaBtnCanvasGroup->interactable = false;
    engine::Ref<engine::RectTransform> tick = checkIconRect;
    engine::DOFade(ctaBtnCanvasGroup.get(), 0, 0.3f).OnComplete([tick] {
        // The tick may be destroyed during the fade; then neither the sequence nor the slide
        // follows.
        if (!tick) return;
        engine::Sequence seq = engine::Sequence::Create();
        seq.Append(engine::DOScale(tick.get(), 1.0f, 0.1f))
            .Append(engine::DOScale(tick.get(), 1.2f, 0.2f))
            .Append(engine::DOScale(tick.get(), 1.0f, 0.2f))
            .AppendCallback([] { Slide(true); });
    });
}

engine::SpritePtr ThreeSlotPirateFXController::LoadSpriteFromAtlas(const std::string& name) const {
    // The caller passes picture number and side: "3a" with the default prefix looks up
    // "Ferrow_Pirate3a".
    return game::LocalResourceManager::GetSprite(customSlotUiAtlas, customSlotUiPrefix + name);
}

// Redresses the slot for a new picture. The old sway must end first, since it may still be running
// and may have left a foot pivot that would spoil the new placement.
void ThreeSlotPirateFXController::SetCustomSpriteToSlot(int bgId) {
    for (auto& fx : shakeMoveXFx)
        if (fx) fx->ResetAnim();
    for (const CustomImageSlot* img : {&leftCustomImg, &rightCustomImg})
        if (img->Img) img->Img->gameObject()->SetActive(false);
    SetDecorIconForSlot(bgId);
    // Sizes come last because they are taken from the sprites just assigned; otherwise the new
    // picture would be stretched to the old one's size.
    for (const CustomImageSlot* img : {&leftCustomImg, &rightCustomImg})
        if (img->Img && img->Img->sprite && img->RectTran)
            img->RectTran->SetSizeDelta({img->Img->sprite->width, img->Img->sprite->height});
}

// Picks marks, sprites and kind of sway by bgId. For bgId 4 the table gives marks 5 and 6 with
// rotation, and the sprites end in "4a" and "4b".
void ThreeSlotPirateFXController::SetDecorIconForSlot(int bgId) {
    struct Choice {
        int left, right;
        bool rotate;
    };
    // Row number is bgId. The first two columns index customSlotUIPosition, so they must stay
    // within 0 to 8, and a new row also needs the bound check below raised.
    static const Choice kChoices[] = {{0, 0, false}, {1, 0, false}, {0, 2, false},
                                      {3, 4, true},  {5, 6, true},  {7, 8, false}};
    Choice c{0, 0, false};
    if (bgId >= 0 && bgId < 6) {
        c = kChoices[bgId];
    } else {
        engine::Log::Error("Cannot choose bg due to wrong bgId input: " + std::to_string(bgId));
        for (const CustomImageSlot* img : {&leftCustomImg, &rightCustomImg})
            if (img->Img) img->Img->gameObject()->SetActive(false);
    }
    auto dress = [this, bgId](const CustomImageSlot& img, const char* side) {
        if (!img.Img) return;
        engine::SpritePtr s = LoadSpriteFromAtlas(std::to_string(bgId) + side);
        img.Img->sprite = s;
        // A side without a sprite is hidden, so a picture may have a decoration on one side only.
        img.Img->gameObject()->SetActive(s != nullptr);
    };
    dress(leftCustomImg, "a");
    dress(rightCustomImg, "b");
    engine::RectTransform* leftMark = customSlotUIPosition[static_cast<size_t>(c.left)].get();
    engine::RectTransform* rightMark = customSlotUIPosition[static_cast<size_t>(c.right)].get();
    // Both marks are needed: with either one unbound the sprites are set, but nothing is moved and
    // no sway starts.
    if (!leftMark || !rightMark) return;
    // Local positions are copied straight from mark to decoration, so the two have to share a
    // parent space.
    const engine::Vector3 leftAt = leftMark->localPosition(), rightAt = rightMark->localPosition();
    leftCustomImg.MoveObj(leftAt, nullptr);
    engine::Ref<ThreeSlotPirateFXController> self(this);
    const bool rotate = c.rotate;
    // Both sways start from the right-hand move's completion. The left move was created before it
    // and also has zero length, so the parts are placed before InitAnim adds its own motion.
    rightCustomImg.MoveObj(rightAt, [self, leftAt, rightAt, rotate] {
        if (!self) return;
        if (self->shakeMoveXFx[0]) self->shakeMoveXFx[0]->InitAnim(leftAt, rotate, true);
        if (self->shakeMoveXFx[1]) self->shakeMoveXFx[1]->InitAnim(rightAt, rotate, false);
    });
}

void ThreeSlotPirateFXController::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                             game::LayoutContext& ctx) {
    auto* c = go->AddComponent<ThreeSlotPirateFXController>();
    ctx.Part<engine::CanvasGroup>(fields, "ctaBtnCanvasGroup", c,
                                  [c](engine::CanvasGroup* p) { c->ctaBtnCanvasGroup = p; });
    ctx.Part<engine::RectTransform>(fields, "checkIconRect", c, [c](engine::RectTransform* p) {
        c->checkIconRect = p;
        p->SetLocalScale(engine::Vector3::zero());
    });
    float distance = 16, duration = 2.4f;
    ctx.Read(fields, "distance", distance);
    ctx.Read(fields, "duration", duration);
    ctx.Read(fields, "customSlotUiAtlas", c->customSlotUiAtlas);
    ctx.Read(fields, "customSlotUiPrefix", c->customSlotUiPrefix);
    auto decor = [&](const char* key, CustomImageSlot& img, size_t side) {
        // img is captured by reference, which holds because it is a member of the component c and
        // not a local of this function.
        ctx.Part<engine::Image>(fields, key, c, [c, &img, side, distance, duration](engine::Image* p) {
            img.Img = p;
            img.RectTran = dynamic_cast<engine::RectTransform*>(p->transform());
            auto* sway = p->gameObject()->AddComponent<ShakeMoveXDecorThreeSlotFx>();
            sway->rect = img.RectTran;
            sway->distance = distance;
            sway->duration = duration;
            // Records the layout's own place, so a ResetAnim that comes before the first InitAnim
            // leaves the decoration where it was.
            if (img.RectTran) sway->_originLocalPos = img.RectTran->localPosition();
            c->shakeMoveXFx[side] = sway;
        });
    };
    decor("leftCustomImg", c->leftCustomImg, 0);
    decor("rightCustomImg", c->rightCustomImg, 1);
    // Each array entry is wrapped in a small object because Part looks its path up by key. Entries
    // beyond the ninth are ignored, and missing ones leave their mark null.
    if (fields.contains("customSlotUIPosition") && fields["customSlotUIPosition"].is_array())
        for (size_t i = 0; i < fields["customSlotUIPosition"].size() && i < c->customSlotUIPosition.size(); ++i)
            ctx.Part<engine::RectTransform>(nlohmann::json{{"p", fields["customSlotUIPosition"][i]}}, "p", c,
                                            [c, i](engine::RectTransform* p) { c->customSlotUIPosition[i] = p; });
    EndlessPackSlot* slot = go->GetComponent<EndlessPackSlot>();
    if (!slot) {
        engine::Log::Error("ThreeSlotPirateFXController: no slot on '" + go->name + "'");
        return;
    }
    c->endlessPackSlot = slot;
    slot->OnStartBoughtSuccessAnim.Subscribe(c, &ThreeSlotPirateFXController::OnBoughtSuccessFx);
    slot->OnResetSlotAnim.Subscribe(c, &ThreeSlotPirateFXController::ResetAnim);
    slot->OnBeginSetSlotAnim.Subscribe(c, &ThreeSlotPirateFXController::InitAnim);
    slot->OnTriggerCustomSlotUI.Subscribe(c, &ThreeSlotPirateFXController::SetCustomSpriteToSlot);
}

// ---------------------------------------------------------------- popup titles

void SixSlotBgFx::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<SixSlotBgFx>();
    ctx.Part<engine::RectTransform>(fields, "titleComponentsRect", c,
                                    [c](engine::RectTransform* p) { c->titleComponentsRect = p; });
}

// Grows the title from its present scale to 1 in 0.2 s. OnDisable leaves it at zero, so each
// showing plays the growth again.
void ThreeSlotBgFx::OnEnable() {
    if (!titleComponentsRect) return;
    engine::Tweens::Kill(titleComponentsRect.get());
    engine::Ref<game::JumpLoopYFx> bob = foreTopCompJumpFx;
    FerrowPlugin::FerrowSyncToMain::PlayTitleOutSound(1, 0.1f);
    // The bob waits for the growth to end, and its Ref is tested then because the effect may be
    // absent or gone.
    engine::DOScale(titleComponentsRect.get(), 1.0f, 0.2f).SetEase(engine::Ease::Linear).OnComplete([bob] {
        FerrowPlugin::FerrowSyncToMain::PlayTitleLeafSound(1, 0);
        if (bob) bob->InitAnim();
    });
}

void ThreeSlotBgFx::OnDisable() {
    // Done before the title check, so the bob stops even when no title is bound.
    if (foreTopCompJumpFx) foreTopCompJumpFx->ResetAnim();
    if (!titleComponentsRect) return;
    engine::Tweens::Kill(titleComponentsRect.get());
    titleComponentsRect->SetLocalScale(engine::Vector3::zero());
}

void ThreeSlotBgFx::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<ThreeSlotBgFx>();
    ctx.Part<engine::RectTransform>(fields, "titleComponentsRect", c,
                                    [c](engine::RectTransform* p) { c->titleComponentsRect = p; });
    ReadJump(fields, "foreTop", c, ctx, [c](game::JumpLoopYFx* fx) { c->foreTopCompJumpFx = fx; });
}

// ---------------------------------------------------------------- home buttons

void SixSlotHomeBtnTriggerFx::OnEnable() {
    // Each effect is tested on its own, so a button with only some of these parts still animates
    // them.
    if (backLightRotateFx) backLightRotateFx->InitAnim();
    if (planetRotateFx) planetRotateFx->InitAnim();
    if (astronautLoopYFx) astronautLoopYFx->InitAnim();
    if (titleJumpFx) titleJumpFx->InitAnim();
}

void SixSlotHomeBtnTriggerFx::OnDisable() {
    if (backLightRotateFx) backLightRotateFx->ResetAnim();
    if (planetRotateFx) planetRotateFx->ResetAnim();
    if (astronautLoopYFx) astronautLoopYFx->ResetAnim();
    if (titleJumpFx) titleJumpFx->ResetAnim();
}

void SixSlotHomeBtnTriggerFx::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                         game::LayoutContext& ctx) {
    auto* c = go->AddComponent<SixSlotHomeBtnTriggerFx>();
    ReadTurn(fields, "backLight", c, ctx, [c](FerrowPlugin::BgBackLightRotate* fx) { c->backLightRotateFx = fx; });
    if (fields.contains("planet") && fields["planet"].is_object()) {
        const nlohmann::json& f = fields["planet"];
        // Filled in place of a helper call, but with ReadTurn's pattern: the effect exists at
        // once, its rect comes with the part, and it starts there if the button is already
        // showing.
        auto* fx = go->AddComponent<game::RotateLoopByAngleFx>();
        ctx.Read(f, "angle", fx->angle);
        ctx.Read(f, "duration", fx->duration);
        ctx.Part<engine::RectTransform>(f, "path", c, [fx, c](engine::RectTransform* p) {
            fx->rect = p;
            if (c->gameObject()->activeInHierarchy()) fx->InitAnim();
        });
        c->planetRotateFx = fx;
    }
    ReadJump(fields, "astronaut", c, ctx, [c](game::JumpLoopYFx* fx) { c->astronautLoopYFx = fx; });
    ReadJump(fields, "title", c, ctx, [c](game::JumpLoopYFx* fx) { c->titleJumpFx = fx; });
}

void ThreeSlotHomeBtnTriggerFx::OnEnable() {
    // All or nothing, unlike the space button: one missing effect keeps the other two from
    // starting here. OnDisable uses the same test.
    if (!rudderRotateFx || !backLightRotateFx || !jumpLoopYFx) return;
    backLightRotateFx->InitAnim();
    rudderRotateFx->InitAnim();
    jumpLoopYFx->InitAnim();
}

void ThreeSlotHomeBtnTriggerFx::OnDisable() {
    if (!rudderRotateFx || !backLightRotateFx || !jumpLoopYFx) return;
    backLightRotateFx->ResetAnim();
    rudderRotateFx->ResetAnim();
    jumpLoopYFx->ResetAnim();
}

void ThreeSlotHomeBtnTriggerFx::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                           game::LayoutContext& ctx) {
    auto* c = go->AddComponent<ThreeSlotHomeBtnTriggerFx>();
    ReadTurn(fields, "rudder", c, ctx, [c](FerrowPlugin::BgBackLightRotate* fx) { c->rudderRotateFx = fx; });
    ReadTurn(fields, "backLight", c, ctx, [c](FerrowPlugin::BgBackLightRotate* fx) { c->backLightRotateFx = fx; });
    // The bob's reference is set only once its part is bound, so it can be the last of the three
    // that OnEnable waits for. Until then the helpers start each effect themselves on an active
    // button.
    ReadJump(fields, "bob", c, ctx, [c](game::JumpLoopYFx* fx) { c->jumpLoopYFx = fx; });
}

void RegisterFerrowSkinLayouts() {
    // One name stands for the whole group, making repeated calls harmless.
    // ShakeMoveXDecorThreeSlotFx is not registered because the pirate ReadLayout adds it directly.
    if (game::LayoutBuilder::HasComponent("SixSlotSpaceFXController")) return;
    game::RegisterLayoutComponent<SixSlotSpaceFXController>("SixSlotSpaceFXController");
    game::RegisterLayoutComponent<ThreeSlotPirateFXController>("ThreeSlotPirateFXController");
    game::RegisterLayoutComponent<SixSlotBgFx>("SixSlotBgFx");
    game::RegisterLayoutComponent<ThreeSlotBgFx>("ThreeSlotBgFx");
    game::RegisterLayoutComponent<SixSlotHomeBtnTriggerFx>("SixSlotHomeBtnTriggerFx");
    game::RegisterLayoutComponent<ThreeSlotHomeBtnTriggerFx>("ThreeSlotHomeBtnTriggerFx");
}

}  // namespace OfferPlugins
