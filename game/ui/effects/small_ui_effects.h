#pragma once
// Small components that give one UI element a life of its own: pop-in-and-bob icons, shines, a wobbling label,
// bouncing and floating decorations, a pulsing image, a ticking clock needle, the multiplier tag, a scrolling
// texture, animation-clip hooks, and two keepers of UI particle effects. Each runs by itself while its element is
// enabled; looping ones restart from zero each time.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/scene/material.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace game {

class AnimShinyIcon : public engine::Cloneable<AnimShinyIcon> {
  public:
    engine::Ref<engine::ShineEffect> _shinyEffect;
    engine::Ref<engine::Transform> _icon;
    void PlayAnim();
    void HideAnim();

  private:
    engine::Routine C_Show();
    engine::Routine C_Bob();
    engine::Routine routine_;
};

// An endless turn of a shine from its angle to 180 degrees.
class UIShiningEffect : public engine::Cloneable<UIShiningEffect> {
  public:
    engine::Ref<engine::ShineEffect> uiShining;
    void OnEnable() override;
};

// A one-second sweep of a shine over the parent every 3 s.
class GemButtonEffect : public engine::Cloneable<GemButtonEffect> {
  public:
    std::string shinyMat;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    engine::ShineEffect* shine() const { return _shinyEffect.get(); }

  private:
    engine::Ref<engine::ShineEffect> _shinyEffect;
    float _time = 0;
};

class RotateYoYo : public engine::Cloneable<RotateYoYo> {
  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Sequence _labelSequence;
};

class BouncingObject : public engine::Cloneable<BouncingObject> {
  public:
    float _sizeA = 0.95f, _sizeB = 1.05f, _timeA = 0.8f, _timeB = 1.2f;
    void Start() override;
};

class FloatingObject : public engine::Cloneable<FloatingObject> {
  public:
    bool _randomDirection = false;
    float _distanceA = 0.05f, _distanceB = 0.1f, _speedA = 0.01f, _speedB = 0.02f;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine C_Float();
    engine::Ref<engine::RectTransform> _objectBody;
    engine::Vector2 _orgPos;
    bool _hasOrigin = false;
    float _realDistanceMove = 0;
    engine::Routine _float;
};

class FadeInFadeOut : public engine::Cloneable<FadeInFadeOut> {
  public:
    engine::Ref<engine::Graphic> image;
    float maxAlpha = 1, minAlpha = 0;
    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::Canvas> _canvas;
    float _alpha = 1;
    float sign = 1;
};

class ClockAnimation : public engine::Cloneable<ClockAnimation> {
  public:
    engine::Ref<engine::Transform> transformNeedle;
    engine::Ref<engine::GameObject> clock;
    bool IsNeedleRunning() const { return needle_.IsRunning(); }
    void OnEnable() override { PlayAnimationNeedle(); }
    void OnDisable() override { StopAnimationNeedle(); }
    void PlayAnimationNeedle();
    void StopAnimationNeedle();

  private:
    engine::Routine C_Needle();
    engine::Routine needle_;
};

class UVscroll : public engine::Cloneable<UVscroll> {
  public:
    int materialId = 0;
    float scrollSpeedX = 0.5f, scrollSpeedY = 0.5f;
    void Start() override;
    void Update() override;

  private:
    float started_ = 0;
};

// The tag that shows "+base" and "xM" for a hard level's reward, then the final value.
class MultiplierTagEffect : public engine::Cloneable<MultiplierTagEffect> {
  public:
    engine::Ref<engine::ClipAnimation> animator;
    engine::Ref<engine::Text> textValue, textMultiplier;
    engine::Ref<engine::Image> tagImage;
    engine::SpritePtr hardModeSprite, superHardModeSprite, failHardModeSprite;
    int valueFinalCached = 0;
    void SetupAndPlay(int multiplier, int valueFrom, int valueTo, int tagDifficulty);
    // Called by the tag's clip.
    void ShowValueFinal();
};

// Hooks that animation clips call at marked moments.
class AnimationEventHelper : public engine::Cloneable<AnimationEventHelper> {
  public:
    static void SetCallBack_OnAnimationCompleted(std::function<void()> callback);
    void OnAnimationCompleted();
    void _PlayEffect_1();
    void Play_Lock_Drop();
    void Play_Lock_Revert();
    void Play_ButtonPunch();
    void KeyAnim_IDLE() { PlayKey("IDLE", true); }
    void KeyAnim_IDLE_Shine() { PlayKey("IDLE_Shine", true); }
    void KeyAnim_JUMP() { PlayKey("JUMP", false); }
    void KeyAnim_Rotate() { PlayKey("Rotate", false); }

  private:
    void PlayKey(const std::string& name, bool loop);
    engine::Ref<engine::SkeletonAnimation> keyAnim;
};

class AutoDestroyUIParticle : public engine::Cloneable<AutoDestroyUIParticle> {
  public:
    engine::Ref<engine::UIParticleSystem> uiParticle;
    float delay = 0;
    void Start() override { delayCur = delay; }
    void Update() override;

  private:
    float delayCur = 0;
};

class ParticleHelper : public engine::Cloneable<ParticleHelper> {
  public:
    engine::Ref<engine::UIParticleSystem> particle;
    float playAheadTime = 0.5f;
    void Start() override;
};

}  // namespace game
