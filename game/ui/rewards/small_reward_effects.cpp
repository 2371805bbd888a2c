/*
 * A set of small reward and home screen effects that share no state: rising texts, a number that
 * counts, flying stars, hopping boxes, a spinner and a level pop. Most build a tween sequence from
 * a recorded resting pose, and those that can be stopped or restarted kill the old sequence first
 * so that two never drive the same object. Deferred callbacks that use the component hold a Ref
 * and test it, because the object may be destroyed before they run. StarAnimator also reports its
 * progress to HomeScreenPort, which carries the home screen's flow onward.
 */
#include "game/ui/rewards/small_reward_effects.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/text/format.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/audio_system.h"
#include "game/data/game_data.h"
#include "game/ui/screens/home_screen_port.h"

namespace game {

using engine::Vector3;

namespace {
constexpr float kRiseHeight = 150;
constexpr float kStartDelay = 0.3f;
constexpr float kFadeIn = 0.2f;
constexpr float kRiseDuration = 1.5f;
constexpr float kStartScale = 0.2f;
// Part of the looped sequences, so the pause comes back before every hop and not just before the
// first.
constexpr float kLoopDelay = 2;

engine::RectTransform* RectOf(engine::Component* c) { return c->gameObject()->GetComponent<engine::RectTransform>(); }
}  // namespace

// ---- TextFadeInThenFlyUp ----

void TextFadeInThenFlyUp::Start() { Record(); }

void TextFadeInThenFlyUp::Record() {
    // The position is recorded once, before the first rise moves the text; recording later could
    // take a raised position for the resting one. Without a text the flag stays unset, so a later
    // call can still record.
    if (recorded_ || !text) return;
    recorded_ = true;
    auto* rt = RectOf(text.get());
    if (rt) _orgPos = {rt->anchoredPosition().x, rt->anchoredPosition().y, 0};
}

void TextFadeInThenFlyUp::SetTextValue(int value) {
    if (text) text->SetText("+" + std::to_string(value));
}

void TextFadeInThenFlyUp::SetSuddenChangeTextMidway(int newValue) {
    _newValue = newValue;
    // Read when StartAnimation builds its sequence, so this has to be called before it. The
    // request is good for one run: finishing or stopping clears it.
    _changeMidway = true;
}

void TextFadeInThenFlyUp::StartAnimation() {
    if (!text) return;
    Record();
    _animationStatus.IsAnimating = true;
    auto* rt = RectOf(text.get());
    // A restart may interrupt a rise, so the old sequence ends before position, alpha and scale
    // are set back to their starting values.
    _sequence.Kill();
    if (rt) rt->SetAnchoredPosition({_orgPos.x, _orgPos.y});
    auto c = text->color;
    c.a = 0;
    text->color = c;
    text->transform()->SetLocalScale(kStartScale);
    text->gameObject()->SetActive(true);
    engine::Ref<TextFadeInThenFlyUp> self(this);
    _sequence = engine::Sequence::Create();
    // The text waits 0.3 s, appears by 0.5 s and then rises and fades until 2 s. With a midway
    // change the value switches at 0.62 s, at the peak of the pulse, and the whole run is 0.27 s
    // longer.
    _sequence.AppendInterval(kStartDelay);
    _sequence.Append(engine::DOFade(text.get(), 1, kFadeIn));
    _sequence.Join(engine::DOScale(text->transform(), 1.0f, kFadeIn));
    if (_changeMidway) {
        _sequence.Append(engine::DOScale(text->transform(), 1.5f, 0.12f));
        _sequence.AppendCallback([self] {
            if (self && self->text) self->text->SetText("+" + std::to_string(self->_newValue));
        });
        _sequence.AppendInterval(0.03f);
        _sequence.Append(engine::DOScale(text->transform(), 1.0f, 0.12f));
    }
    if (rt) _sequence.Append(engine::DOAnchorPosY(rt, _orgPos.y + kRiseHeight, kRiseDuration));
    _sequence.Join(engine::DOFade(text.get(), 0, kRiseDuration));
    _sequence.AppendCallback([self] {
        if (!self) return;
        if (self->text) self->text->gameObject()->SetActive(false);
        self->_animationStatus.IsAnimating = false;
        self->_changeMidway = false;
    });
    _sequence.SetTarget(this);
}

void TextFadeInThenFlyUp::StopAnimation() {
    // The closing callback of a killed sequence does not run, so both flags are cleared here by
    // hand.
    _animationStatus.IsAnimating = false;
    _changeMidway = false;
    _sequence.Kill();
    if (text)
        if (auto* rt = RectOf(text.get())) rt->SetAnchoredPosition({_orgPos.x, _orgPos.y});
}

// ---- NumberCounter ----

void NumberCounter::Awake() { text_ = gameObject()->GetComponent<engine::Text>(); }

int NumberCounter::StepFor(int from, int to) const {
    if (from == to) return 0;
    const double steps = static_cast<double>(Duration) * CountFPS;
    // The step is the distance divided by the number of updates, rounded away from zero so the
    // count doesn't overrun its duration. From 0 to 100 in 1 s at 30 updates it is 3.33, so 4, and
    // 25 updates are enough; from 100 to 0 it is -4. Without a usable duration or rate the whole
    // distance is one step.
    const double raw = steps > 0 ? (static_cast<double>(to) - from) / steps : static_cast<double>(to) - from;
    const int step = static_cast<int>(to > from ? std::ceil(raw) : std::floor(raw));
    return step != 0 ? step : (to > from ? 1 : -1);
}

void NumberCounter::UpdateText(int previousValue, int newValue, const std::string& prefix, const std::string& suffix,
                               bool isHaveScaleEffect) {
    // CountText takes its starting point from _value, so this must be set before the routine
    // starts.
    _value = previousValue;
    if (text_) text_->SetText(prefix + std::to_string(previousValue) + suffix);
    // A count still running would keep writing its own numbers into the same text.
    StopRoutine(counting_);
    counting_ = StartRoutine(CountText(newValue, prefix, suffix, isHaveScaleEffect));
}

// Prefix and suffix are taken by value so that they live in the coroutine's frame; references
// could dangle once the caller returns and the routine is still waiting.
engine::Routine NumberCounter::CountText(int newValue, std::string prefix, std::string suffix, bool scale) {
    const float stepTime = CountFPS > 0 ? 1.0f / static_cast<float>(CountFPS) : 1.0f / 30;
    const int step = StepFor(_value, newValue);
    int value = _value;
    while (value != newValue) {
        // Widened so that a step near the limits of int cannot overflow, then clamped to the
        // target. The loop ends on equality, so the clamp is essential: at 9 with a step of 4 and
        // a target of 10, 13 becomes 10.
        const long long next = static_cast<long long>(value) + step;
        value = step > 0 ? static_cast<int>(std::min<long long>(next, newValue))
                         : static_cast<int>(std::max<long long>(next, newValue));
        if (text_) text_->SetText(prefix + engine::FormatNumber(static_cast<int64_t>(value), NumberFormat) + suffix);
        if (scale) engine::DOScale(transform(), 1.1f, stepTime);
        co_await engine::Wait::Seconds(stepTime);
    }
    if (scale) engine::DOScale(transform(), 1.0f, stepTime);
}

// ---- StarAnimator ----

void StarAnimator::Init() {
    _images.clear();
    _starts.clear();
    _orgScale.clear();
    _orgEnds.clear();
    // The lists stay parallel to stars: a missing star or end gets a placeholder, so index i means
    // the same star in all of them. Each start lies 50 below its end.
    for (size_t i = 0; i < stars.size(); ++i) {
        const Vector3 end = i < ends.size() && ends[i] ? ends[i]->position() : Vector3{};
        _orgEnds.push_back(end);
        _starts.push_back(end - Vector3{0, 50, 0});
        _images.emplace_back(stars[i] ? stars[i]->gameObject()->GetComponent<engine::Image>() : nullptr);
        _orgScale.push_back(stars[i] ? stars[i]->localScale() : Vector3{1, 1, 1});
    }
    _wps.clear();
    // The destination goes in ahead of the way points because DoStarAnimate uses the list as a
    // cubic Bezier path, which names its end point before its control points. Positions are read
    // once here, so a destination that moves later needs another Init.
    _wps.push_back(destination ? destination->position() : Vector3{});
    for (auto& w : wayPoints) _wps.push_back(w ? w->position() : Vector3{});
    _initialized = true;
}

void StarAnimator::Animate() {
    HomeScreenPort& home = HomeScreenPort::Get();
    // The checks come in order of priority. An available star chest skips the stars and reports
    // the chest step as done; if no star animation is needed, nothing happens; with zero stars the
    // progress bar step is reported instead. In the remaining case the fountain starts after 0.1
    // s.
    if (GameData::GetStarChestAvailability()) {
        home.OnDoneStarChestAnimation();
        return;
    }
    if (!home.NeedsStarAnimation()) return;
    if (_amount == 0) {
        home.OnDoneProgressBarAnimation(false);
        return;
    }
    engine::Ref<StarAnimator> self(this);
    Invoke(
        [self] {
            if (!self) return;
            // One particle per star earned.
            if (self->starFountain && self->_amount > 0) self->starFountain->burstCount = self->_amount;
            self->StartAnimation();
        },
        0.1f);
}

void StarAnimator::StartAnimation() {
    AudioSystem::PlaySFX("Home Star Start", 0.7f);
    if (starFountain) starFountain->Play();
}

void StarAnimator::OnAppearStarSound() { AudioSystem::PlaySFX("Home Star Start", 0.7f); }

void StarAnimator::OnStarHitTargetSound() { AudioSystem::PlaySFX("Home Star In", 0.7f); }

void StarAnimator::OnDoneAnimation() { HomeScreenPort::Get().OnDoneStarAnimation(); }

void StarAnimator::ResetAllStarsAttribute() {
    // Before Init has run, _starts is empty and the loop does nothing. Positions and scales are
    // restored, but not the alpha.
    for (size_t i = 0; i < stars.size() && i < _starts.size(); ++i) {
        if (stars[i]) {
            stars[i]->SetPosition(_starts[i]);
            stars[i]->SetLocalScale(_orgScale[i]);
        }
        if (i < ends.size() && ends[i]) ends[i]->SetPosition(_orgEnds[i]);
    }
}

void StarAnimator::DoStarAnimate() {
    // Records the layout on the first run only, before any tween has moved or shrunk a star.
    if (!_initialized) Init();
    _mainSeq.Kill();
    _mainSeq = engine::Sequence::Create();
    _mainSeq.InsertCallback(0.7f * fadeIn, [] { AudioSystem::PlaySFX("Home Star Start", 0.7f); });
    for (size_t i = 0; i < stars.size() && i < _images.size(); ++i) {
        engine::RectTransform* star = stars[i].get();
        if (!star) continue;
        // All stars set off together at fadeIn + hold, and each later one flies longer, so they
        // arrive one after another. With a flight of 0.5 s and an interval of 0.1 s, star 0 takes
        // 0.5 s and star 2 takes 0.7 s.
        const float f = flyDuration + static_cast<float>(i) * interval;
        if (_images[i]) _mainSeq.Insert(0, engine::DOFade(_images[i].get(), 1, fadeIn));
        if (i < ends.size() && ends[i]) _mainSeq.Insert(0, engine::DOMove(star, ends[i]->position(), fadeIn));
        _mainSeq.Insert(fadeIn + hold, engine::DOScale(star, _orgScale[i] * downScale, f));
        _mainSeq.Insert(fadeIn + hold,
                        engine::DOPath(star, _wps, f, engine::PathType::CubicBezier).SetEase(engine::Ease::InQuad));
        // Placed so that the fade ends exactly when the flight does, at fadeIn + hold + f; the
        // arrival sound starts with the fade.
        if (_images[i]) _mainSeq.Insert(f + hold + fadeIn - fadeOut, engine::DOFade(_images[i].get(), 0, fadeOut));
        _mainSeq.InsertCallback(f + hold + fadeIn - fadeOut, [] { AudioSystem::PlaySFX("Home Star In", 0.7f); });
    }
    engine::Ref<StarAnimator> self(this);
    _mainSeq.OnComplete([self] {
        if (self) self->OnDoneAnimation();
    });
    _mainSeq.SetTarget(this);
}

// ---- GiftBoxJumpAnimation ----

void GiftBoxJumpAnimation::Start() { Init(); }

void GiftBoxJumpAnimation::Init() {
    // StartAnimation can come before Start, so both call Init and the first call records the
    // height, before any hop has changed it.
    if (_init) return;
    _init = true;
    _landingPos = transform()->localPosition().y;
}

void GiftBoxJumpAnimation::StartAnimation() {
    Init();
    // Puts the box back on its landing height and ends the old loop, so the new tweens start from
    // rest. It also clears IsAnimating, which is why the flag is set after it.
    StopAnimation();
    _animationStatus.IsAnimating = true;
    engine::Transform* t = transform();
    _sequence = engine::Sequence::Create();
    // One round lasts 3.3 s: the 2 s pause, a squash and recovery of 0.4 s, a 0.4 s jump to
    // jumpDistance above the landing height, a 0.1 s drop and a 0.4 s landing squash.
    _sequence.AppendInterval(kLoopDelay);
    _sequence.Append(engine::DOScale(t, Vector3{1.1f, 0.9f, 1}, 0.2f));
    _sequence.Append(engine::DOScale(t, 1.0f, 0.2f));
    // The jump targets local x 0, and stopping also sets x to 0, so the box has to rest at x 0
    // within its parent.
    _sequence.Append(engine::DOLocalJump(t, {0, _landingPos + jumpDistance, 0}, 2, 1, 0.4f));
    _sequence.Append(engine::DOLocalMoveY(t, _landingPos, 0.1f));
    _sequence.Append(engine::DOScale(t, Vector3{1.1f, 0.95f, 1}, 0.1f));
    _sequence.Append(engine::DOScale(t, 1.0f, 0.3f));
    _sequence.SetLoops(-1).SetTarget(this);
}

void GiftBoxJumpAnimation::StopAnimation() {
    _animationStatus.IsAnimating = false;
    transform()->SetLocalScale(1);
    transform()->SetLocalPosition({0, _landingPos, 0});
    _sequence.Kill();
}

// ---- AdBoxJumpAnimation ----

void AdBoxJumpAnimation::Start() { Init(); }

void AdBoxJumpAnimation::Init() {
    if (_init) return;
    _init = true;
    if (frontCoin) _orgFrontCoinPos = frontCoin->localPosition();
    if (head) _orgHeadPos = head->localPosition();
    if (backCoin) _orgBackCoinPos = backCoin->localPosition();
    if (adIcon) _orgAdIconPos = adIcon->localPosition();
    // The shifts follow the size of the box: 200 high and 200 wide gives 20 down and 10 sideways.
    // Without a box they keep their initial values.
    if (giftBox) {
        _moveDownDistance = 0.1f * giftBox->height();
        _moveSideWayDistance = 0.05f * giftBox->width();
    }
}

void AdBoxJumpAnimation::StartAnimation() {
    Init();
    StopAnimation();
    _animationStatus.IsAnimating = true;
    const float d = _moveDownDistance, w = _moveSideWayDistance;
    // One row per loose part: its rest position, its sideways shift while the box is squashed, and
    // how far above rest it is thrown.
    struct Part {
        engine::RectTransform* rect;
        Vector3 rest;
        float side, jump;
    };
    const Part parts[] = {{frontCoin.get(), _orgFrontCoinPos, 0, 20},
                          {adIcon.get(), _orgAdIconPos, w, 10},
                          {head.get(), _orgHeadPos, -w, 13},
                          {backCoin.get(), _orgBackCoinPos, -w, 13}};
    _sequence = engine::Sequence::Create();
    _sequence.AppendInterval(kLoopDelay);
    // Absolute start times within a round let the parts move in parallel: pressed down at 2 s,
    // thrown up at 2.2 s, falling back from 2.5 s to 2.6 s. With a rest height of 50 and a shift
    // of 20, the front coin goes to 30, then 70, then 50.
    const float t1 = kLoopDelay, t2 = kLoopDelay + 0.2f, t3 = kLoopDelay + 0.5f;
    if (giftBox) {
        _sequence.Insert(t1, engine::DOScale(giftBox.get(), Vector3{1.1f, 0.9f, 1}, 0.2f));
        _sequence.Insert(t2, engine::DOScale(giftBox.get(), 1.0f, 0.2f));
    }
    for (const Part& p : parts) {
        if (!p.rect) continue;
        _sequence.Insert(t1, engine::DOLocalMove(p.rect, {p.rest.x + p.side, p.rest.y - d, 0}, 0.2f));
        _sequence.Insert(t2, engine::DOLocalJump(p.rect, {p.rest.x, p.rest.y + p.jump, 0}, 2, 1, 0.3f));
        _sequence.Insert(t3, engine::DOLocalMoveY(p.rect, p.rest.y, 0.1f));
    }
    _sequence.SetLoops(-1).SetTarget(this);
}

void AdBoxJumpAnimation::StopAnimation() {
    _animationStatus.IsAnimating = false;
    // Writes back the positions recorded by Init, so Init has to come first; StartAnimation calls
    // them in that order.
    if (frontCoin) frontCoin->SetLocalPosition(_orgFrontCoinPos);
    if (head) head->SetLocalPosition(_orgHeadPos);
    if (backCoin) backCoin->SetLocalPosition(_orgBackCoinPos);
    if (adIcon) adIcon->SetLocalPosition(_orgAdIconPos);
    if (giftBox) giftBox->SetLocalScale(1);
    _sequence.Kill();
}

// ---- JumpAndDropEffect ----

void JumpAndDropEffect::Awake() {
    // Zero counts as not set and takes the current height; any other value is kept as the landing
    // height.
    if (landingPos == 0) landingPos = transform()->localPosition().y;
}

void JumpAndDropEffect::OnEnable() {
    engine::Transform* t = transform();
    // The x scale stands for all three axes, so the object must be scaled evenly. It keeps its own
    // size this way: at 0.5 the squash goes to 0.55 by 0.45.
    const float s = t->localScale().x;
    _sequence.Kill();
    _sequence = engine::Sequence::Create();
    _sequence.AppendInterval(kLoopDelay);
    _sequence.Append(engine::DOScale(t, Vector3{1.1f * s, 0.9f * s, s}, 0.2f));
    _sequence.Append(engine::DOScale(t, Vector3{s, s, s}, 0.2f));
    _sequence.Append(engine::DOLocalJump(t, {0, landingPos + jumpDistance, 0}, 2, 1, 0.4f));
    _sequence.Append(engine::DOLocalMoveY(t, landingPos, 0.1f));
    _sequence.Append(engine::DOScale(t, Vector3{1.1f * s, 0.95f * s, s}, 0.1f));
    _sequence.Append(engine::DOScale(t, Vector3{s, s, s}, 0.3f));
    _sequence.SetLoops(-1).SetTarget(this);
}

void JumpAndDropEffect::OnDisable() {
    _sequence.Kill();
    auto p = transform()->localPosition();
    // A killed hop leaves the object in mid-air, so its height is set back for the next time it is
    // enabled.
    transform()->SetLocalPosition({p.x, landingPos, 0});
}

// ---- Rotater ----

void Rotater::Awake() {
    // A canvas that is already assigned takes precedence over the nearest parent.
    if (!_canvas) _canvas = gameObject()->GetComponentInParent<engine::Canvas>();
}

void Rotater::Update() {
    // Turning is pointless while the canvas is disabled; without a canvas, IsEnabled alone
    // decides.
    if (!IsEnabled || (_canvas && !_canvas->enabled())) return;
    auto e = transform()->localEulerAngles();
    // Unscaled time keeps it turning while game time is paused. At a speed of 90, a frame of 0.02
    // s adds 1.8 degrees.
    e.z += speed * engine::Time::unscaledDeltaTime;
    transform()->SetLocalEulerAngles(e);
}

// ---- NumberAppearEffect ----

void NumberAppearEffect::Awake() {
    _rect = gameObject()->GetComponent<engine::RectTransform>();
    _text = gameObject()->GetComponentInChildren<engine::Text>();
    // The resting position is read once here, and every play starts from it. The text is then made
    // transparent so that it stays unseen until the first play.
    if (_rect) originalPos = _rect->anchoredPosition();
    if (_text) {
        auto c = _text->color;
        c.a = 0;
        _text->color = c;
    }
}

void NumberAppearEffect::PlayAnimation(const std::string& textContent) {
    if (!_rect || !_text) return;
    auto c = _text->color;
    c.a = 0;
    _text->color = c;
    _text->SetText(textContent);
    _rect->SetAnchoredPosition(originalPos);
    _rect->SetLocalScale(Vector3{0.7f, 0.7f, 0});
    auto seq = engine::Sequence::Create();
    // Rise, growth and fade-in start together, the latter two finishing at 0.5 s. The rise ends at
    // 1.3 s and the fade-out follows it, so the number is gone at 1.6 s.
    seq.Append(engine::DOAnchorPosY(_rect.get(), originalPos.y + moveUpDistance, 1.3f).SetEase(engine::Ease::OutQuad));
    seq.Join(engine::DOScale(_rect.get(), 1.0f, 0.5f));
    seq.Join(engine::DOFade(_text.get(), 1, 0.5f));
    seq.Append(engine::DOFade(_text.get(), 0, 0.3f));
    seq.SetTarget(this);
}

// ---- LevelCheckPointCompleteFx ----

void LevelCheckPointCompleteFx::OnPlayFx() {
    _seq.Kill();
    _seq = engine::Sequence::Create();
    if (levelRect) {
        _seq.Append(engine::DOScale(levelRect.get(), Vector3{0.85f, 1.15f, 1}, 0.1f));
        _seq.Append(engine::DOScale(levelRect.get(), 1.0f, 0.1f));
    }
    if (progressText) {
        // Inserted at fixed times so that the text pulses alongside the level badge, both within
        // the first 0.2 s, and not after it.
        _seq.Insert(0, engine::DOScale(progressText.get(), 1.15f, 0.1f));
        _seq.Insert(0.1f, engine::DOScale(progressText.get(), 1.0f, 0.1f));
    }
    _seq.SetTarget(this);
    for (auto& p : particleList)
        if (p) p->Play();
}

void LevelCheckPointCompleteFx::OnResetFx() {
    _seq.Kill();
    if (levelRect) levelRect->SetLocalScale(1);
    for (auto& p : particleList)
        if (p) p->Clear();
}

// ---- DestroyTargetOnParticleStopped ----

void DestroyTargetOnParticleStopped::Start() {
    // Keeps a repeated Start from adding a second listener. The flag is set only once a particle
    // system is found.
    if (subscribed_) return;
    auto* particles = gameObject()->GetComponent<engine::UIParticleSystem>();
    if (!particles) return;
    subscribed_ = true;
    engine::Ref<DestroyTargetOnParticleStopped> self(this);
    particles->onStopped.AddListener([self] {
        // The target may already have been destroyed by something else when the particles stop.
        if (self && self->target) engine::Destroy(self->target.get());
    });
}

}  // namespace game
