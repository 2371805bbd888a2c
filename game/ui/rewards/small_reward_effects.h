#pragma once
// Small reward effects placed in screen templates: the rising "+N" text, a counting number, the stars of the last
// win, the looping jumps of offer buttons and decorative icons, a rotating icon, a rising number, a check-point
// pulse and a clean-up on a stopped particle system.
//
// Contract:
// - `NumberCounter::UpdateText` shows the start in plain digits, then counts `CountFPS` steps a second; the step is
//   (new - start) / (Duration x CountFPS) taken away from zero (ceiling up, floor down, never 0), and the count stops
//   exactly on the target; the steps show with `NumberFormat` ("N0": digit grouping).
// - `TextFadeInThenFlyUp::StartAnimation`: 0.3 s wait, fade in and grow to 1 in 0.2 s, an optional mid-way change of
//   the number, then 150 up while fading out in 1.5 s; a new start restarts from the recorded place.
// - `Rotater` turns on unscaled time, so it keeps its speed while the home screen speeds up.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/ui/rewards/animation_queue_controller.h"

namespace game {

class TextFadeInThenFlyUp : public engine::Cloneable<TextFadeInThenFlyUp>, public Quorrel::IAnimator {
  public:
    engine::Ref<engine::Text> text;
    void SetTextValue(int value);
    void SetSuddenChangeTextMidway(int newValue);
    void StartAnimation() override;
    void StopAnimation() override;
    void SkipAnimation() override {}
    bool IsAnimating() const { return _animationStatus.IsAnimating; }
    void Start() override;

  private:
    void Record();
    engine::Vector3 _orgPos;
    bool recorded_ = false;
    AnimationStatus _animationStatus;
    engine::Sequence _sequence;
    int _newValue = 0;
    bool _changeMidway = false;
};

class NumberCounter : public engine::Cloneable<NumberCounter> {
  public:
    int CountFPS = 30;
    float Duration = 1;
    std::string NumberFormat = "N0";
    void Awake() override;
    void UpdateText(int previousValue, int newValue, const std::string& prefix, const std::string& suffix,
                    bool isHaveScaleEffect);
    // The step of a count from `from` to `to` (never 0 unless they are equal).
    int StepFor(int from, int to) const;
    engine::Text* Text() const { return text_.get(); }
    bool isCounting() const { return counting_.IsRunning(); }

  private:
    engine::Routine CountText(int newValue, std::string prefix, std::string suffix, bool scale);
    engine::Ref<engine::Text> text_;
    int _value = 0;
    engine::Routine counting_;
};

class StarAnimator : public engine::Cloneable<StarAnimator>, public IuIForceUpdatable, public Quorrel::IAnimator {
  public:
    std::vector<engine::Ref<engine::RectTransform>> stars;  // 3
    std::vector<engine::Ref<engine::RectTransform>> ends;   // 3
    engine::Ref<engine::RectTransform> destination;
    std::vector<engine::Ref<engine::RectTransform>> wayPoints;  // 2
    engine::Ref<engine::UIParticleSystem> starFountain;
    float flyDuration = 0.8f, fadeIn = 0.5f, hold = 0.6f, fadeOut = 0.02f, downScale = 0.3f, interval = 0.08f;

    void SetStarAmount(int amount) { _amount = amount; }
    int GetStarAmount() const { return _amount; }
    void Init();
    void ForceUpdate() override { Animate(); }
    void Animate();
    void StartAnimation() override;
    void StopAnimation() override {}
    void SkipAnimation() override {}
    void OnAppearStarSound();
    void OnStarHitTargetSound();
    void OnDoneAnimation();
    void ResetAllStarsAttribute();
    void DoStarAnimate();
    bool initialized() const { return _initialized; }

  private:
    std::vector<engine::Ref<engine::Image>> _images;
    std::vector<engine::Vector3> _starts, _orgScale, _orgEnds, _wps;
    engine::Sequence _mainSeq;
    int _amount = 0;
    bool _initialized = false;
};

// The looping jump of the starter-pack button.
class GiftBoxJumpAnimation : public engine::Cloneable<GiftBoxJumpAnimation>,
                             public Quorrel::IAnimator,
                             public IAnimationStatus {
  public:
    float jumpDistance = 30;
    void Start() override;
    void StartAnimation() override;
    void StopAnimation() override;
    void SkipAnimation() override {}
    bool IsAnimating() const override { return _animationStatus.IsAnimating; }

  private:
    void Init();
    engine::Sequence _sequence;
    float _landingPos = 0;
    bool _init = false;
    AnimationStatus _animationStatus;
};

// The looping jump of the special-offer button: the box squashes, its parts jump.
class AdBoxJumpAnimation : public engine::Cloneable<AdBoxJumpAnimation>,
                           public Quorrel::IAnimator,
                           public IAnimationStatus {
  public:
    engine::Ref<engine::RectTransform> giftBox, adIcon, head, backCoin, frontCoin;
    void Start() override;
    void StartAnimation() override;
    void StopAnimation() override;
    void SkipAnimation() override {}
    bool IsAnimating() const override { return _animationStatus.IsAnimating; }

  private:
    void Init();
    engine::Sequence _sequence;
    engine::Vector3 _orgFrontCoinPos, _orgBackCoinPos, _orgHeadPos, _orgAdIconPos;
    float _moveDownDistance = 0, _moveSideWayDistance = 0;
    bool _init = false;
    AnimationStatus _animationStatus;
};

// A decorative icon that jumps while shown.
class JumpAndDropEffect : public engine::Cloneable<JumpAndDropEffect> {
  public:
    float jumpDistance = 30;
    float scaleOffset = 1;
    float landingPos = 0;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Sequence _sequence;
};

class Rotater : public engine::Cloneable<Rotater> {
  public:
    float speed = 50;  // degrees a second
    bool IsEnabled = true;
    void Awake() override;
    void Update() override;
    void UpdateCanvas(engine::Canvas* canvas) { _canvas = canvas; }

  private:
    engine::Ref<engine::Canvas> _canvas;
};

class NumberAppearEffect : public engine::Cloneable<NumberAppearEffect> {
  public:
    float moveUpDistance = 50;
    void Awake() override;
    void PlayAnimation(const std::string& textContent);

  private:
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::Text> _text;
    engine::Vector2 originalPos;
};

class LevelCheckPointCompleteFx : public engine::Cloneable<LevelCheckPointCompleteFx> {
  public:
    engine::Ref<engine::RectTransform> levelRect;
    engine::Ref<engine::RectTransform> progressText;
    std::vector<engine::Ref<engine::UIParticleSystem>> particleList;
    void OnPlayFx();
    void OnResetFx();

  private:
    engine::Sequence _seq;
};

// Destroys `target` when the particle system on its object stops.
class DestroyTargetOnParticleStopped : public engine::Cloneable<DestroyTargetOnParticleStopped> {
  public:
    engine::Ref<engine::GameObject> target;
    void Start() override;

  private:
    bool subscribed_ = false;
};

}  // namespace game
