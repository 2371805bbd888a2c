#pragma once
// Base of every timed effect on the hole (power-ups and hazards): the timer and the reaction to the gameplay state.
//
// Contract:
// - `Activate(d)`: d = 0 keeps the configured `duration`, any other d replaces it; the remaining time restarts,
//   `isActive` is set and `OnActivate` runs (again, without a deactivation, when it was already active).
// - Each frame, only while active, not paused and `LevelController::IsGamePlayActive`, the remaining time falls by
//   the frame time; at or below zero the power-up deactivates (no effect call that frame), otherwise
//   `PowerUpEffect` runs.
// - `Deactivate`: `isActive` false, `OnDeactivate`, then the component disables itself.
// - While enabled it hears the gameplay state: Play -> Pause pauses (`PauseEffect`), Pause -> Play resumes
//   (`ResumeEffect`), any -> Null deactivates and then runs `ClearEffect`; other pairs do nothing. It also runs
//   `ClearEffect` when the level's gameplay data is cleared (the timer keeps running then).
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/scene/camera.h"
#include "game/data/booster_type.h"
#include "game/gameplay/level/i_react_on_state.h"
#include "game/gameplay/powerups/power_up_factors.h"
#include "game/gameplay/props/prop_type.h"

namespace game {

class PlayerBehavior;
class PlayerComponent;
class PlayerFxComponent;

class PowerUpBase : public engine::Component, public IReactOnState {
  public:
    float duration = 10;                     // configured seconds; replaced by a non-zero activation duration
    engine::Ref<engine::Camera> MainCamera;  // the game scene's camera, taken when the component starts
    float remainingDuration = 0;             // seconds left
    bool isActive = false;                   // between activation and deactivation
    bool isPaused = false;                   // the gameplay state is Pause

    void ReactOnState(GamePlayState prev, GamePlayState curr) override;
    // Start handler: takes the camera.
    void Start() override;
    // Starts (or restarts) the effect for `powerUpDuration` seconds (0: the configured duration).
    virtual void Activate(float powerUpDuration);
    // Ends the effect and disables the component.
    virtual void Deactivate();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The hooks a power-up fills in.
    virtual void OnActivate() {}
    // The effect of one running frame.
    virtual void PowerUpEffect() = 0;
    virtual void OnDeactivate() {}
    virtual void PauseEffect() {}
    virtual void ResumeEffect() {}
    virtual void ClearEffect() {}

  protected:
    // The hole, its visual and its effects (null when missing).
    static PlayerBehavior* Hole();
    static PlayerComponent* HoleVisual();
    static PlayerFxComponent* HoleFx();
    // Registers or removes this effect's factors on the hole.
    static void SetHoleFactors(const PowerUpKey& key, const PowerUpFactors& factors);
    static void ResetHoleFactors(const PowerUpKey& key);
    // Pauses or resumes the sound object's player, when there is one.
    static void PauseSound(engine::GameObject* sound);
    static void ResumeSound(engine::GameObject* sound);

  private:
    void OnClearGameplayData() { ClearEffect(); }
    engine::EventToken clearToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
