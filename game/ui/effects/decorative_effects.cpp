/*
 * Drives small looping decorations of the UI: flashes of light, blinking shines, and jumping,
 * sliding, swinging and pulsing elements. The flashes count time in `Update` and start short
 * tweens when their period is over, most other loops hand an endless tween to the tween engine,
 * and the two trigonometric effects compute their pose from the scene time each frame. Tweens are
 * stopped by the transform they act on, so the code that resets or restarts an effect kills that
 * transform's tweens before it writes a position, size, scale or rotation.
 */
#include "game/ui/effects/decorative_effects.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/screens/home_view_events.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
// Draws points in the square from -1 to 1 and rejects those outside the circle, which keeps the
// spread even over the area. About 79% of draws are accepted, so the loop seldom runs more than a
// few times.
Vector2 InsideUnitCircle() {
    while (true) {
        Vector2 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1) return p;
    }
}

// Seconds since the active scene was loaded.
float SceneTime() { return engine::Time::timeSinceLevelLoad; }

// A flash's period, drawn once at start (between it and 1.5x) with a random start, so copies do not flash together.
void DrawFlashPeriod(float& loopTime, float& timeCounter) {
    loopTime = engine::Random::Range(loopTime, 1.5f * loopTime);
    timeCounter = engine::Random::Range(0.0f, loopTime);
}

// Counts unscaled time; true, and the count restarts, once the period is over.
bool FlashDue(float& timeCounter, float loopTime) {
    timeCounter += engine::Time::unscaledDeltaTime;
    if (timeCounter <= loopTime) return false;
    timeCounter = 0;
    return true;
}
}  // namespace

// ---- light flashes ----

void LightEffect::Awake() {
    if (!_canvas) _canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    _rect = gameObject()->GetComponent<engine::RectTransform>();
}

// The designed position and size must be saved before the size is set to zero, since each later
// flash is scaled from them.
void LightEffect::Start() {
    transform()->SetLocalScale(1);
    DrawFlashPeriod(loopTime, timeCounter);
    if (_rect) {
        originalPos = _rect->anchoredPosition();
        originalDeltaSize = _rect->sizeDelta();
        _rect->SetSizeDelta({0, 0});
    }
}

void LightEffect::Update() {
    // While the canvas is disabled the counter stands still too, so no flash is waiting at the
    // moment it comes back.
    if (_canvas && !_canvas->enabled()) return;
    if (FlashDue(timeCounter, loopTime)) Flash();
}

// Kills the previous flash first, because its delayed shrink could otherwise run into this one.
// The two tweens start together and are spaced only by the delay: with a duration of 0.5 the light
// grows until 0.5, holds until 1.0 and is gone at 1.5. Both run on unscaled time, like the
// counter, so a paused game still flashes.
void LightEffect::Flash() {
    if (!_rect) return;
    engine::Tweens::Kill(_rect.get());
    _rect->SetAnchoredPosition(originalPos + InsideUnitCircle() * randomRange);
    _rect->SetSizeDelta({0, 0});
    const float k = engine::Random::Range(minSize, maxSize);
    engine::DOSizeDelta(_rect.get(), originalDeltaSize * k, duration).SetUpdate(true);
    engine::DOSizeDelta(_rect.get(), {0, 0}, duration).SetDelay(2 * duration).SetUpdate(true);
}

void LightEffectNoLoop::Awake() {
    _rect = gameObject()->GetComponent<engine::RectTransform>();
    if (_rect) {
        originalPos = _rect->anchoredPosition();
        originalDeltaSize = _rect->sizeDelta();
    }
}

void LightEffectNoLoop::DoAnim() {
    // Activation comes before the `_rect` test because `Awake` is what fills `_rect`.
    gameObject()->SetActive(true);
    if (!_rect) return;
    engine::Tweens::Kill(_rect.get());
    transform()->SetLocalScale(1);
    loopTime = engine::Random::Range(loopTime, 1.5f * loopTime);
    _rect->SetSizeDelta({0, 0});
    _rect->SetAnchoredPosition(originalPos + InsideUnitCircle() * randomRange);
    // One random share sets both the growth and the hold, while the shrink takes the full
    // duration. With a duration of 1 and v = 0.4 that is 0.4 + 0.4 + 1, or 1.8 in all.
    const float v = engine::Random::Range(0.0f, 1.0f);
    const float k = engine::Random::Range(minSize, maxSize);
    engine::Ref<engine::GameObject> go(gameObject());
    auto seq = engine::Sequence::Create();
    seq.Append(engine::DOSizeDelta(_rect.get(), originalDeltaSize * k, v * duration));
    seq.AppendInterval(v * duration);
    seq.Append(engine::DOSizeDelta(_rect.get(), {0, 0}, duration));
    seq.AppendCallback([go] {
        if (go) go->SetActive(false);
    });
    // With the rect as its target, the whole sequence is stopped by the `Kill` at the top of the
    // next call, so the old callback can't hide a flash that has just been restarted.
    seq.SetUpdate(true).SetTarget(_rect.get());
}

// ---- blinking shines ----

void ShineBlinkEffect::OnEnable() {
    if (_isStarted) return;
    _isStarted = true;
    ++generation_;
    for (auto& r : rect) {
        if (!r) continue;
        r->SetLocalScale(0);
        StartRoutine(C_Blink(r, generation_));
    }
}

engine::Routine ShineBlinkEffect::C_Blink(engine::Ref<engine::RectTransform> r, int generation) {
    co_await engine::Wait::Seconds(engine::Random::Range(1.0f, 3.0f));
    while (_isStarted && generation == generation_ && r) {
        auto seq = engine::Sequence::Create();
        seq.Append(engine::DOScale(r.get(), engine::Random::Range(minSize, maxSize), scaleTime));
        seq.Append(engine::DOScale(r.get(), 0.0f, scaleTime));
        seq.SetTarget(r.get());
        // The wait begins together with the sequence, so it measures from one blink's start to the
        // next and includes the growing and shrinking.
        co_await engine::Wait::Seconds(engine::Random::Range(1.0f, timeDelay));
    }
}

// ---- loops ----

void JumpLoopYFx::InitAnim() {
    if (!mainRect || !originPosRect) return;
    mainRect->SetAnchoredPosition(originPosRect->anchoredPosition());
    engine::DOAnchorPosY(mainRect.get(), originPosRect->anchoredPosition().y + distance, duration)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void JumpLoopYFx::ResetAnim() {
    if (!mainRect || !originPosRect) return;
    engine::Tweens::Kill(mainRect.get());
    mainRect->SetAnchoredPositionY(originPosRect->anchoredPosition().y);
}

// Moves from the current place to half the distance right of the origin, in half the duration: 40
// and 2 give 20 units in 1 second, then back. `OnDisable` restores the origin, so the next enable
// starts from there again.
void MoveLoopXPosFx::OnEnable() {
    if (!mainRect || !originRectPos) return;
    engine::DOLocalMoveX(mainRect.get(), originRectPos->localPosition().x + distance / 2, duration / 2)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void MoveLoopXPosFx::OnDisable() {
    if (!mainRect || !originRectPos) return;
    engine::Tweens::Kill(mainRect.get());
    mainRect->SetLocalPosition(originRectPos->localPosition());
}

void RotateLoopByAngleFx::InitAnim() {
    if (!rect) return;
    engine::DORotate(rect.get(), {0, 0, angle}, duration, engine::RotateMode::LocalAxisAdd)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// The turn is added to the current rotation, so the reset to identity keeps a stopped swing from
// becoming the base of the next one.
void RotateLoopByAngleFx::ResetAnim() {
    if (!rect) return;
    engine::Tweens::Kill(rect.get());
    rect->SetLocalRotation(engine::Quaternion::identity());
}

void TrignometricRotation::Update() {
    // Each angle is computed from the scene time and not added up, so it can't drift. The
    // frequency is in radians per second: with a limit of 10 and a frequency of 2, the swing
    // reaches 10 after about 0.79 seconds. A missing or non-interactable button holds the start
    // rotation.
    if (btn && btn->interactable()) {
        const float t = SceneTime();
        FinalRotation = {StartRotation.x + AngleLimit.x * std::sin(t * RotationFrequency.x),
                         StartRotation.y + AngleLimit.y * std::sin(t * RotationFrequency.y),
                         StartRotation.z + AngleLimit.z * std::sin(t * RotationFrequency.z)};
        transform()->SetLocalEulerAngles(FinalRotation);
    } else {
        transform()->SetLocalEulerAngles(StartRotation);
    }
}

void TrignometricScaling::Update() {
    const float t = SceneTime();
    finalScale = {startScale.x + scaleLimit.x * std::sin(t * scaleFrequency.x),
                  startScale.y + scaleLimit.y * std::sin(t * scaleFrequency.y),
                  startScale.z + scaleLimit.z * std::sin(t * scaleFrequency.z)};
    transform()->SetLocalScale(finalScale);
}

// ---- the deal button's rays ----

void RotateZantorLightHomeBtn::Start() {
    enter_ = HomeViewEvents::OnHomeEnter().Subscribe([this] { StartStep(); });
    exit_ = HomeViewEvents::OnHomeExit().Subscribe([this] { ResetStep(); });
    // Also tried directly, so the rays don't depend on a home-enter event arriving after the
    // subscription. The handlers capture `this`, which is why `OnDestroy` must unsubscribe them.
    StartStep();
}

void RotateZantorLightHomeBtn::OnDestroy() {
    HomeViewEvents::OnHomeEnter().Unsubscribe(enter_);
    HomeViewEvents::OnHomeExit().Unsubscribe(exit_);
}

void RotateZantorLightHomeBtn::StartStep() {
    // The flag keeps repeated enter events from stacking tweens. It is set only once a deal
    // exists, so without one a later enter tries again.
    if (_isPlayingAnim || !hasDeal || !hasDeal()) return;
    _isPlayingAnim = true;
    if (titleImgRect && titleImgRectPos)
        engine::DOLocalMoveY(titleImgRect.get(), titleImgRectPos->localPosition().y + 10, 0.8f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    if (!lightEffect) return;
    engine::RectTransform* rays = lightEffect.get();
    const float turn = rotateSpeedDelay;
    // The spin starts only when the rays have reached full size. Each loop is a whole turn of 360
    // degrees, so the jump back to its start can't be seen.
    engine::DOScale(rays, scale, 0.2f).OnComplete([rays = lightEffect, turn] {
        if (!rays) return;
        engine::DORotate(rays.get(), {0, 0, -360}, turn, engine::RotateMode::LocalAxisAdd)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    });
}

// Works whether or not the animation is running. The title gets back only its y, the one
// coordinate its tween changes, and clearing the flag lets the next enter start afresh.
void RotateZantorLightHomeBtn::ResetStep() {
    if (titleImgRect) {
        engine::Tweens::Kill(titleImgRect.get());
        if (titleImgRectPos) {
            Vector3 p = titleImgRect->localPosition();
            titleImgRect->SetLocalPosition({p.x, titleImgRectPos->localPosition().y, p.z});
        }
    }
    if (lightEffect) {
        engine::Tweens::Kill(lightEffect.get());
        lightEffect->SetLocalScale(0);
        lightEffect->SetLocalRotation(engine::Quaternion::identity());
    }
    _isPlayingAnim = false;
}

}  // namespace game

namespace TamselLibs {

// This variant flashes by scale instead of size, so hiding it means scale 0 and only the position
// needs saving.
void LightEffect::Start() {
    _rect = gameObject()->GetComponent<engine::RectTransform>();
    transform()->SetLocalScale(0);
    game::DrawFlashPeriod(loopTime, timeCounter);
    if (_rect) originalPos = _rect->anchoredPosition();
}

void LightEffect::Update() {
    if (game::FlashDue(timeCounter, loopTime)) Flash();
}

void LightEffect::Flash() {
    if (!_rect) return;
    engine::Tweens::Kill(_rect.get());
    _rect->SetLocalScale(0);
    // Both parts run from 0 to 1, so the light appears in a square that extends from the original
    // position toward positive x and y, not in a circle around it.
    temp = {engine::Random::Range(0.0f, 1.0f), engine::Random::Range(0.0f, 1.0f)};
    _rect->SetAnchoredPosition(originalPos + temp * randomRange);
    // Two yoyo loops grow to the random size and return to 0, so a flash lasts twice `duration`.
    engine::DOScale(_rect.get(), engine::Random::Range(minSize, maxSize), duration)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

}  // namespace TamselLibs
