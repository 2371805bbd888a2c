/*
 * Runs the life cycle of a timed effect: Activate sets the timer, Update counts it down and calls
 * PowerUpEffect, and Deactivate undoes the effect. Game state changes pause, resume or end it from
 * outside, for which the component is subscribed while enabled. Subclasses supply the hooks and
 * reach the hole through helpers that do nothing, or return null, when there is no hole.
 */
#include "game/gameplay/powerups/power_up_base.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/audio/sfx_ctrl.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/hole/player_component.h"
#include "game/gameplay/hole/player_fx_component.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_session_events.h"

namespace game {

void PowerUpBase::Start() { MainCamera = engine::Camera::main(); }

void PowerUpBase::OnEnable() {
    // Prevents a second registration, which would overwrite the token needed to remove the first.
    if (subscribed_) return;
    GamePlayStateManager::Subscribe(this);
    // The callback holds a plain this pointer, so OnDisable has to remove it before the component
    // goes away.
    clearToken_ = LevelSessionEvents::OnClearGameplayData().Subscribe([this] { OnClearGameplayData(); });
    subscribed_ = true;
}

void PowerUpBase::OnDisable() {
    if (!subscribed_) return;
    GamePlayStateManager::Unsubscribe(this);
    LevelSessionEvents::OnClearGameplayData().Unsubscribe(clearToken_);
    subscribed_ = false;
}

void PowerUpBase::Activate(float powerUpDuration) {
    if (powerUpDuration != 0) duration = powerUpDuration;
    remainingDuration = duration;
    isActive = true;
    OnActivate();
}

void PowerUpBase::Deactivate() {
    isActive = false;
    OnDeactivate();
    // Comes last, after the hook has undone the effect. Activate does not reverse it, so enabling
    // the component again is left to the caller.
    SetEnabled(false);
}

void PowerUpBase::Update() {
    if (!isActive || !LevelController::IsGamePlayActive || isPaused) return;
    remainingDuration -= engine::Time::deltaTime;
    // The frame that uses up the time ends the effect without a last PowerUpEffect: 0.01 s left
    // minus a 0.02 s frame gives -0.01.
    if (remainingDuration <= 0)
        Deactivate();
    else
        PowerUpEffect();
}

void PowerUpBase::ReactOnState(GamePlayState prev, GamePlayState curr) {
    // Deactivate runs here even if the effect was never activated, so each OnDeactivate must cope
    // with that. The pause flag is cleared because Activate does not do it, and a leftover true
    // would stop the next countdown.
    if (curr == GamePlayState::Null) {
        isPaused = false;
        Deactivate();
        ClearEffect();
    } else if (prev == GamePlayState::Play && curr == GamePlayState::Pause) {
        // Update returns early while this is set, so the remaining time is kept for the resume.
        isPaused = true;
        PauseEffect();
    } else if (prev == GamePlayState::Pause && curr == GamePlayState::Play) {
        isPaused = false;
        ResumeEffect();
    }
}

PlayerBehavior* PowerUpBase::Hole() { return PlayerBehavior::Player(); }

PlayerComponent* PowerUpBase::HoleVisual() {
    // The visual is searched for on each call, with inactive children included, so no reference
    // can go stale.
    PlayerBehavior* hole = Hole();
    return hole ? hole->gameObject()->GetComponentInChildren<PlayerComponent>(true) : nullptr;
}

PlayerFxComponent* PowerUpBase::HoleFx() {
    PlayerComponent* visual = HoleVisual();
    return visual ? visual->PlayerFxComponent() : nullptr;
}

void PowerUpBase::SetHoleFactors(const PowerUpKey& key, const PowerUpFactors& factors) {
    if (PlayerBehavior* hole = Hole()) hole->SetPowerUpValue(key, factors);
}

void PowerUpBase::ResetHoleFactors(const PowerUpKey& key) {
    if (PlayerBehavior* hole = Hole()) hole->ResetPowerUpValue(key);
}

void PowerUpBase::PauseSound(engine::GameObject* sound) {
    if (!sound) return;
    if (auto* ctrl = sound->GetComponent<sfxCtrl>()) ctrl->PauseSfx();
}

void PowerUpBase::ResumeSound(engine::GameObject* sound) {
    if (!sound) return;
    if (auto* ctrl = sound->GetComponent<sfxCtrl>()) ctrl->ResumeSfx();
}

}  // namespace game
