/*
 * Runs small self-contained UI animations, by three means: tweens for fixed moves, routines for
 * timed or frame-by-frame sequences, and Update for values that follow the clock. Components that
 * own a routine or a sequence stop the old one before starting another, so two never drive the
 * same element. References to parts are tested before use, as a part may be unset or go away while
 * an effect waits. Animation clips call into the multiplier tag and the event helper, whose
 * completion callback is shared by all helpers and fires once.
 */
#include "game/ui/effects/small_ui_effects.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/ui/widgets/ui_button_locker_ctrl.h"

namespace game {

using engine::HapticTypes;
using engine::Vector3;

namespace {
void Haptic(HapticTypes kind) { TamselLibs::Vibrate::VibrateManager::Haptic(kind); }

void SetLocalY(engine::Transform* t, float y) {
    auto p = t->localPosition();
    t->SetLocalPosition({p.x, y, p.z});
}

// The tolerance is relative: about 0.000001 around 1, but next to nothing around 0. C_Float can
// rely on it because its clamp lands exactly on 0 and 1.
bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), 8 * FLT_TRUE_MIN);
}

// One slot for the whole program, not one per helper: whichever helper's clip completes first
// takes the callback.
std::function<void()>& CompletedCallback() {
    static std::function<void()> cb;
    return cb;
}
}  // namespace

// ---- AnimShinyIcon ----

void AnimShinyIcon::PlayAnim() {
    StopRoutine(routine_);
    routine_ = StartRoutine(C_Show());
}

// Starts hidden at height -700 with scale 0, pops up to 50, dips to -50, then bobs between the
// two, 4.4 s a round. Each wait lasts as long as the move before it, so moves on the same axis
// follow one another without overlapping.
engine::Routine AnimShinyIcon::C_Show() {
    engine::Transform* icon = _icon.get();
    if (!icon) co_return;
    icon->SetLocalScale(0);
    SetLocalY(icon, -700);
    co_await engine::Wait::Seconds(0.4);
    engine::DOScale(icon, 1.0f, 0.4f);
    engine::DOLocalMoveY(icon, 50, 0.35f);
    co_await engine::Wait::Seconds(0.35);
    engine::DOLocalMoveY(icon, -50, 0.35f);
    co_await engine::Wait::Seconds(0.35);
    while (_icon) {
        engine::DOLocalMoveY(_icon.get(), 50, 2.2f).SetEase(engine::Ease::InOutQuad);
        co_await engine::Wait::Seconds(2.2);
        // The icon may have gone during the wait, so the reference is tested again before the next
        // tween.
        if (!_icon) break;
        engine::DOLocalMoveY(_icon.get(), -50, 2.2f).SetEase(engine::Ease::InOutQuad);
        co_await engine::Wait::Seconds(2.2);
        // Without a shine the bob goes on; the waits above keep it from spinning.
        if (_shinyEffect) _shinyEffect->Play();
    }
}

engine::Routine AnimShinyIcon::C_Bob() { co_return; }

// The order matters: the routine stops first so it starts no more tweens, then the running ones
// are killed, and only then is the pose set, or a live tween would overwrite it. The pose is the
// one C_Show begins from.
void AnimShinyIcon::HideAnim() {
    StopRoutine(routine_);
    routine_ = {};
    if (!_icon) return;
    engine::Tweens::Kill(_icon.get());
    _icon->SetLocalScale(0);
    SetLocalY(_icon.get(), -700);
}

// ---- shines ----

void UIShiningEffect::OnEnable() {
    if (!uiShining) return;
    // The tween's lambda keeps its own reference to the shine rather than to this component, and
    // tests it on each step. The shine is also the tween's target, so the tween belongs to it.
    engine::Ref<engine::ShineEffect> shine = uiShining;
    engine::Tweens::Float(shine->rotation, 180, 1.5f,
                          [shine](float v) {
                              if (shine) shine->rotation = v;
                          })
        .SetDelay(1)
        .SetLoops(-1)
        .SetTarget(shine.get());
}

// The shine is put on the parent, or on this object if there is no parent. It does not loop by
// itself because Update moves its location, and it stays off until OnEnable.
void GemButtonEffect::Awake() {
    engine::Transform* parent = transform()->parent();
    engine::GameObject* host = parent ? parent->gameObject() : gameObject();
    _shinyEffect = host->AddComponent<engine::ShineEffect>();
    _shinyEffect->location = 0;
    _shinyEffect->width = 0.346f;
    _shinyEffect->softness = 1;
    _shinyEffect->brightness = 1;
    _shinyEffect->rotation = 142;
    _shinyEffect->highlight = 1;
    _shinyEffect->effectMaterial = shinyMat;
    _shinyEffect->looping = false;
    _shinyEffect->SetEnabled(false);
}

void GemButtonEffect::OnEnable() {
    if (_shinyEffect) _shinyEffect->SetEnabled(true);
}

void GemButtonEffect::OnDisable() {
    if (_shinyEffect) _shinyEffect->SetEnabled(false);
}

// The shine usually sits on another object and would outlive this component unless removed here.
void GemButtonEffect::OnDestroy() {
    if (_shinyEffect) engine::Destroy(_shinyEffect.get());
}

void GemButtonEffect::Update() {
    // The clock runs to 3 s but the location stops at 1: at 0.4 s it is 0.4, at 2.5 s it is 1. The
    // shine thus sweeps for one second and rests for two.
    _time += engine::Time::deltaTime;
    if (_time > 3) _time = 0;
    if (_shinyEffect) _shinyEffect->location = std::min(_time, 1.0f);
}

// ---- motions ----

void RotateYoYo::OnEnable() {
    engine::Transform* t = transform();
    // Disabling kills the swing at whatever tilt it has reached, so each start returns the label
    // to rest first.
    t->SetLocalScale(1);
    t->SetLocalRotation(engine::Quaternion::identity());
    _labelSequence.Kill();
    _labelSequence = engine::Sequence::Create();
    // The first swing covers half the arc of the next one, 28 degrees against 56, so it gets half
    // the time and the speed matches. The swings then die down to 0, which lets the loop begin
    // again without a jump. One round takes 0.125 + 7 * 0.25 + 1 = 2.875 s.
    _labelSequence.Append(engine::DORotate(t, {0, 0, -28}, 0.125f).SetEase(engine::Ease::InOutSine));
    for (float a : {28.0f, -24.0f, 20.0f, -15.0f, 10.0f, -5.0f, 0.0f})
        _labelSequence.Append(engine::DORotate(t, {0, 0, a}, 0.25f).SetEase(engine::Ease::InOutSine));
    _labelSequence.AppendInterval(1);
    _labelSequence.SetDelay(0.5f).SetLoops(-1).SetTarget(this);
}

void RotateYoYo::OnDisable() { _labelSequence.Kill(); }

void BouncingObject::Start() {
    // Size and time are drawn once per object, so neighbours drift out of step; the yoyo then runs
    // between the starting scale and this target.
    const float target = engine::Random::Range(_sizeA, _sizeB);
    const float duration = engine::Random::Range(_timeA, _timeB);
    engine::DOScale(transform(), target, duration).SetLoops(-1, engine::LoopType::Yoyo);
}

void FloatingObject::OnEnable() {
    // The resting place is taken only on the first enable. Stopping the routine leaves the body
    // wherever it floated, and reading the position again would make it creep away.
    if (!_hasOrigin) {
        _hasOrigin = true;
        _objectBody = gameObject()->GetComponent<engine::RectTransform>();
        if (_objectBody) _orgPos = _objectBody->anchoredPosition();
    }
    _float = StartRoutine(C_Float());
}

void FloatingObject::OnDisable() {
    StopRoutine(_float);
    _float = {};
}

engine::Routine FloatingObject::C_Float() {
    float d = 1, t = 0;
    engine::Vector2 way{0, 1};
    const float speed = engine::Random::Range(_speedA, _speedB);
    _realDistanceMove = engine::Random::Range(_distanceA, _distanceB) * (_objectBody ? _objectBody->height() : 0);
    if (_randomDirection && engine::Random::Range(0, 2) == 0) way = {0, -1};
    bool first = true;
    while (_objectBody) {
        // `t` starts at 0, which counts as an end; without `first` the direction would flip at
        // once and a frame would be lost at rest.
        if (!first && (Approximately(t, 1) || Approximately(t, 0))) d = -d;
        first = false;
        t = std::clamp(t + speed * d, 0.0f, 1.0f);
        _objectBody->SetAnchoredPosition(_orgPos + way * (_realDistanceMove * t));
        co_await engine::Wait::NextFrame();
    }
}

void FadeInFadeOut::Start() {
    if (maxAlpha < minAlpha) std::swap(maxAlpha, minAlpha);
    if (!_canvas) _canvas = gameObject()->GetComponentInParent<engine::Canvas>();
}

void FadeInFadeOut::Update() {
    if (_canvas && !_canvas->enabled()) return;
    // The direction is chosen before the step, at one unit of alpha a second, so a fade from 1 to
    // 0 takes about a second. While the canvas is disabled the fade holds its value.
    if (_alpha >= maxAlpha)
        sign = -1;
    else if (_alpha <= minAlpha)
        sign = 1;
    _alpha += sign * engine::Time::deltaTime;
    if (image) {
        auto c = image->color;
        c.a = _alpha;
        image->color = c;
    }
}

// Restarts the ticking from upright; if the clock is unset or inactive, the call only stops the
// needle.
void ClockAnimation::PlayAnimationNeedle() {
    const bool active = clock && clock->activeSelf();
    StopRoutine(needle_);
    needle_ = {};
    if (active) needle_ = StartRoutine(C_Needle());
}

void ClockAnimation::StopAnimationNeedle() {
    StopRoutine(needle_);
    needle_ = {};
}

engine::Routine ClockAnimation::C_Needle() {
    if (!transformNeedle) co_return;
    transformNeedle->SetLocalRotation(engine::Quaternion::identity());
    while (transformNeedle) {
        co_await engine::Wait::Seconds(1);
        if (!transformNeedle) break;
        // LocalAxisAdd turns the needle from where it stands, so four ticks make a full circle. A
        // tick takes 0.3 s and is over before the next one, a second later.
        engine::DORotate(transformNeedle.get(), {0, 0, -90}, 0.3f, engine::RotateMode::LocalAxisAdd)
            .SetEase(engine::Ease::OutBack);
    }
}

void UVscroll::Start() { started_ = engine::Time::time; }

void UVscroll::Update() {
    auto* rend = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!rend) return;
    const auto& materials = rend->materials();
    if (materialId < 0 || materialId >= static_cast<int>(materials.size()) ||
        !materials[static_cast<size_t>(materialId)])
        return;
    // Counted from Start, so the offset begins at 0 whenever the object appears; at speed 0.5 it
    // reaches 2 after 4 s.
    const float t = engine::Time::time - started_;
    materials[static_cast<size_t>(materialId)]->SetTextureOffset("_MainTex", {t * scrollSpeedX, t * scrollSpeedY});
}

// ---- MultiplierTagEffect ----

void MultiplierTagEffect::SetupAndPlay(int multiplier, int valueFrom, int valueTo, int tagDifficulty) {
    if (textValue) textValue->SetText("+" + std::to_string(valueFrom));
    if (textMultiplier) textMultiplier->SetText("x" + std::to_string(multiplier));
    if (tagImage) {
        // Any other difficulty keeps the sprite the tag already has.
        if (tagDifficulty == 0 || tagDifficulty == 1)
            tagImage->sprite = hardModeSprite;
        else if (tagDifficulty == 2)
            tagImage->sprite = superHardModeSprite;
        else if (tagDifficulty == 3)
            tagImage->sprite = failHardModeSprite;
    }
    // Stored before the clip plays, because the clip calls ShowValueFinal, which reads it. The
    // value is taken as given, not multiplied here: (2, 20, 40, 0) shows "+20" and "x2", later
    // "+40".
    valueFinalCached = valueTo;
    if (animator) {
        animator->Stop();
        animator->Play();
    }
    AudioSystem::playEffectGlobal("ZVNX_CollectCoin_1", 1);
    Haptic(HapticTypes::LightImpact);
}

void MultiplierTagEffect::ShowValueFinal() {
    if (textValue) textValue->SetText("+" + std::to_string(valueFinalCached));
    AudioSystem::playEffectGlobal("Star Pickup Pop", 1);
    Haptic(HapticTypes::MediumImpact);
}

// ---- AnimationEventHelper ----

void AnimationEventHelper::SetCallBack_OnAnimationCompleted(std::function<void()> callback) {
    CompletedCallback() = std::move(callback);
}

void AnimationEventHelper::OnAnimationCompleted() {
    // The slot is emptied before the call, so the callback runs once and may register a successor
    // without losing it. The explicit nullptr is needed because a moved-from std::function has no
    // specified content.
    auto cb = std::move(CompletedCallback());
    CompletedCallback() = nullptr;
    if (cb) cb();
}

void AnimationEventHelper::_PlayEffect_1() {
    AudioSystem::playEffectGlobal("Grab Coins", 1);
    Haptic(HapticTypes::MediumImpact);
}

void AnimationEventHelper::Play_Lock_Drop() {
    auto lockers = gameObject()->GetComponentsInChildren<UIButtonLockerCtrl>(true);
    // Only the first locker found is animated; the sound and the haptic play even when there is
    // none.
    if (!lockers.empty())
        if (auto* anim = lockers.front()->gameObject()->GetComponent<engine::ClipAnimation>()) anim->Play();
    AudioSystem::playEffectGlobal("Decide", 1);
    Haptic(HapticTypes::LightImpact);
}

void AnimationEventHelper::Play_Lock_Revert() {
    auto lockers = gameObject()->GetComponentsInChildren<UIButtonLockerCtrl>(true);
    if (lockers.empty()) return;
    if (auto* anim = lockers.front()->gameObject()->GetComponent<engine::ClipAnimation>()) anim->Play("unlock_revert");
}

void AnimationEventHelper::Play_ButtonPunch() {
    AudioSystem::playEffectGlobal("Booster_Appear", 1);
    Haptic(HapticTypes::MediumImpact);
}

void AnimationEventHelper::PlayKey(const std::string& name, bool loop) {
    // Looked up on first use and kept; while none is found, each call searches again.
    if (!keyAnim) keyAnim = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>();
    if (keyAnim) keyAnim->SetAnimation(0, name, loop);
}

// ---- particle keepers ----

void AutoDestroyUIParticle::Update() {
    // The delay gives the particles time to begin; without it, an effect not yet playing would
    // count as finished and be destroyed on its first update.
    if (delayCur > 0) {
        delayCur -= engine::Time::deltaTime;
        return;
    }
    if (!uiParticle || !uiParticle->isPlaying()) engine::Destroy(gameObject());
}

void ParticleHelper::Start() {
    // Runs the particles ahead by `playAheadTime`, so the effect is already under way when first
    // seen.
    if (particle) particle->Simulate(playAheadTime);
}

}  // namespace game
