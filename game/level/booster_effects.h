#pragma once
// Particle and animation components of the in-level booster effects, taken from the object pool while they show:
// `HintEffect` (a burst with a second wave 0.9 s later, looping while a hint lasts), `LightningMatchEffect` (a burst
// that follows the level's pause) and `BombFanRotateController` (the fan that spins up around the bomb).
//
// Contract:
// - While active, the two particle effects follow the gameplay state: Play -> Pause pauses them, Pause -> Play goes
//   on, a change to Null ends them. An ended effect (also when its particles stop by themselves) hides what it showed
//   and returns to the pool (`GPoolManager::Despawn`).
// - A pending second wave is stopped by a pause and started again, from its beginning, by the resume.
// - `BoosterEffects::Play*` take an effect from the pool under the in-level view (nothing without one) and start it;
//   each is traced "booster_effect" with its kind.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"
#include "game/gameplay/level/i_react_on_state.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
class UIParticleSystem;
}  // namespace engine

namespace game {

class HintEffect : public engine::Cloneable<HintEffect>, public IReactOnState {
  public:
    static constexpr float kSecondWaveDelay = 0.9f;

    HintEffect() = default;
    // A pool's copy keeps the template's part references; `BoosterEffects` points them at the copy's own parts.
    HintEffect(const HintEffect& o) : Cloneable(o), partSys(o.partSys), secondWave(o.secondWave), subPart(o.subPart) {}

    engine::Ref<engine::UIParticleSystem> partSys;  // found on the object when created
    engine::Routine delaySecondWave;                // the pending second-wave routine
    std::vector<engine::Ref<engine::GameObject>> secondWave;
    std::vector<engine::Ref<engine::UIParticleSystem>> subPart;

    // Starts the effect: looping (a lasting hint) or once.
    void Setup(bool isHint);
    // Stops the particles and ends the effect.
    void EndHint();
    void TurnSecondWaveOn(bool val);
    // Empty: the effect does not move towards a target.
    void ChangeToTarget() {}
    void ReactOnState(GamePlayState prev, GamePlayState curr) override;
    bool SecondWavePending() const { return secondWavePending_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine C_SecondWave();
    void StopSecondWave();
    void Finish();
    bool secondWavePending_ = false;
};

class LightningMatchEffect : public engine::Cloneable<LightningMatchEffect>, public IReactOnState {
  public:
    LightningMatchEffect() = default;
    LightningMatchEffect(const LightningMatchEffect& o) : Cloneable(o), partSys(o.partSys) {}
    engine::Ref<engine::UIParticleSystem> partSys;

    // Plays the burst from its start.
    void Play();
    void ReactOnState(GamePlayState prev, GamePlayState curr) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Finish();
};

class BombFanRotateController : public engine::Cloneable<BombFanRotateController> {
  public:
    static constexpr float kSpinStep = 0.01f;      // seconds for each further full turn once spinning
    static constexpr float kBombScaleTime = 0.2f;  // the bomb's shrink before it is shown or hidden

    engine::Ref<engine::GameObject> threeFly, circleFly;  // the fan's two looks: blades, then a blur
    engine::Ref<engine::Transform> bone;                  // the spinning part
    engine::Ref<engine::GameObject> bombGObj;             // the bomb

    // Turns the fan once in `threeFlyDur` with `threeFlyEase`, then spins it for good as a blur.
    void DoRotateFan(float threeFlyDur, engine::Ease threeFlyEase);
    // Back to the still fan with its bomb shown.
    void ResetAnim();
    // Shrinks the bomb away, then shows or hides it.
    void SetActiveBombObj(bool isActive);
};

// Where the level's booster uses show their effects.
class BoosterEffects {
  public:
    // The hint effect over the in-level view (the compass booster), once.
    static HintEffect* PlayHint(bool isHint = false);
    // The lightning burst over the in-level view (the hole grows by a booster).
    static LightningMatchEffect* PlayLightning();
    // The pool templates (built once, inactive).
    static engine::GameObject* HintTemplate();
    static engine::GameObject* LightningTemplate();
};

}  // namespace game
