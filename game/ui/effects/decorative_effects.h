#pragma once
// Decorations that keep the screens moving: light flashes at random spots, blinking shines, bobbing and swinging
// icons, sine-wave wobbles and the rotating rays behind an offer's home button. Light flashes count on unscaled
// time and draw their period once at start (between `loopTime` and 1.5x), so several copies do not flash together.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace game {

class LightEffect : public engine::Cloneable<LightEffect> {
  public:
    engine::Ref<engine::Canvas> _canvas;
    float randomRange = 50, minSize = 0.5f, maxSize = 1, duration = 0.7f, loopTime = 2;
    float timeCounter = 10;
    void Awake() override;
    void Start() override;
    void Update() override;
    void UpdateCanvas(engine::Canvas* canvas) { _canvas = canvas; }
    void Flash();

  private:
    engine::Ref<engine::RectTransform> _rect;
    engine::Vector2 originalPos, originalDeltaSize;
};

class LightEffectNoLoop : public engine::Cloneable<LightEffectNoLoop> {
  public:
    float randomRange = 50, minSize = 0.5f, maxSize = 1, duration = 0.7f, loopTime = 2;
    float timeCounter = 10;
    void Awake() override;
    // One flash; the object is deactivated when it ends.
    void DoAnim();

  private:
    engine::Ref<engine::RectTransform> _rect;
    engine::Vector2 originalPos, originalDeltaSize;
};

class ShineBlinkEffect : public engine::Cloneable<ShineBlinkEffect> {
  public:
    std::vector<engine::Ref<engine::RectTransform>> rect;
    float timeDelay = 3, scaleTime = 0.7f, minSize = 0.5f, maxSize = 1;
    void OnEnable() override;
    void OnDisable() override { _isStarted = false; }
    bool isStarted() const { return _isStarted; }

  private:
    engine::Routine C_Blink(engine::Ref<engine::RectTransform> r, int generation);
    bool _isStarted = false;
    int generation_ = 0;
};

class JumpLoopYFx : public engine::Cloneable<JumpLoopYFx> {
  public:
    engine::Ref<engine::RectTransform> mainRect, originPosRect;
    float duration = 0.3f, distance = 5;
    void InitAnim();
    void ResetAnim();
};

class MoveLoopXPosFx : public engine::Cloneable<MoveLoopXPosFx> {
  public:
    engine::Ref<engine::RectTransform> mainRect, originRectPos;
    float distance = 10, duration = 1;
    void OnEnable() override;
    void OnDisable() override;
};

class RotateLoopByAngleFx : public engine::Cloneable<RotateLoopByAngleFx> {
  public:
    engine::Ref<engine::RectTransform> rect;
    float angle = 10, duration = 1;
    void InitAnim();
    void ResetAnim();
};

class TrignometricRotation : public engine::Cloneable<TrignometricRotation> {
  public:
    engine::Vector3 AngleLimit, RotationFrequency;
    engine::Ref<engine::Button> btn;
    engine::Vector3 FinalRotation, StartRotation;
    void Awake() override { StartRotation = transform()->localEulerAngles(); }
    void Update() override;
    void OnDisable() override { transform()->SetLocalEulerAngles(StartRotation); }
};

class TrignometricScaling : public engine::Cloneable<TrignometricScaling> {
  public:
    engine::Vector3 scaleLimit, scaleFrequency, startScale, finalScale;
    void Start() override { startScale = transform()->localScale(); }
    void Update() override;
};

// The rays turning behind the deal offer's home button and its bobbing title, while the offer has a deal: started on
// every home entry (and when enabled), reset when the home is left.
class RotateZantorLightHomeBtn : public engine::Cloneable<RotateZantorLightHomeBtn> {
  public:
    engine::Ref<engine::RectTransform> lightEffect;      // the rays
    engine::Ref<engine::RectTransform> titleImgRect;     // the title
    engine::Ref<engine::RectTransform> titleImgRectPos;  // the title's resting height
    float scale = 1;
    float rotateSpeedDelay = 8;  // seconds a turn
    // Whether the deal offer has a deal; the offers fill it where they place the button (unset: never).
    std::function<bool()> hasDeal;

    void Start() override;
    void OnEnable() override { StartStep(); }
    void OnDestroy() override;
    void StartStep();
    void ResetStep();
    bool isPlayingAnim() const { return _isPlayingAnim; }

  private:
    bool _isPlayingAnim = false;
    engine::EventToken enter_{}, exit_{};
};

}  // namespace game

namespace TamselLibs {

// A flash of light that pops up to the upper right of its resting place at random times, on any screen.
class LightEffect : public engine::Cloneable<LightEffect> {
  public:
    float randomRange = 15, minSize = 0.5f, maxSize = 1, duration = 0.7f, loopTime = 2;
    float timeCounter = 10;
    void Start() override;
    void Update() override;
    void Flash();

  private:
    engine::Ref<engine::RectTransform> _rect;
    engine::Vector2 originalPos, temp;
};

}  // namespace TamselLibs

namespace game {}  // namespace game
