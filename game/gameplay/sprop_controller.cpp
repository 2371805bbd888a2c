/*
 * Applies the effects of swallowed special props straight to the game's managers and the in-game
 * view. Coins and weekly objects update the running totals, a bomb stops steering and leaves the
 * rest to a delayed routine, and the other kinds are sent to the booster manager or the hole. The
 * view may be absent, so each use of it is guarded while the totals are updated regardless.
 */
#include "game/gameplay/sprop_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/core/audio_system.h"
#include "game/core/constant.h"
#include "game/core/vibrate_manager.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/player_behavior.h"
#include "game/gameplay/triggerable_prop.h"
#include "game/level/booster_manager.h"
#include "game/level/game_ref_manager.h"
#include "game/level/state_game.h"

namespace game {

void SpecialPropController::OnCoinObjectEaten(TriggerableProp* prop) {
    if (!LevelController::IsGamePlayActive || !prop) return;
    // The payout is derived from the prop's cost, and the same amount goes to the collected total
    // and to the counter on screen, which keeps the two in step.
    int amount = Constant::GetInGameCoinReceiveValue(prop->prop.cost);
    GameRefManager::I()->IncreaseCoinCollected(amount);
    if (StateGame* view = StateGame::instance(); view && view->inGameCoinCollectedUI) {
        view->inGameCoinCollectedUI->IncreaseCollect(amount);
        view->inGameCoinCollectedUI->UpdateUI();
    }
    AudioSystem::PlaySFX("Grab Coins", 0.7f);
    VibrateManager::I()->Haptic(engine::HapticTypes::MediumImpact);
}

void SpecialPropController::OnWeeklyObjectEaten(TriggerableProp*) {
    GameRefManager::I()->IncreaseWeeklyProgress();
    AudioSystem::PlaySFX("Grab Coins", 1.0f);
    VibrateManager::I()->Haptic(engine::HapticTypes::MediumImpact);
}

namespace {
engine::Routine C_BombAftermath() {
    // Real time is used so that a slowed or stopped game clock does not hold up the bomb's second
    // stage.
    co_await engine::Wait::RealSeconds(SpecialPropController::kBombDelay);
    if (StateGame* view = StateGame::instance(); view && view->ParticleRottenFruit)
        view->ParticleRottenFruit->SetActive(false);
    GameRefManager::I()->OnBombTriggering();
}
}  // namespace

void SpecialPropController::OnBombEaten(TriggerableProp*) {
    if (PlayerBehavior::IsImmune || PlayerBehavior::IsShieldActive) return;
    // The instance is checked before it is fetched, so a missing manager counts as a level that is
    // not complete.
    if (GameRefManager::IsInstanceValid() && GameRefManager::I()->isComplete) return;
    LevelController::DisablePlayerController();
    if (StateGame* view = StateGame::instance(); view && view->ParticleRottenFruit)
        view->ParticleRottenFruit->SetActive(true);
    AudioSystem::PlaySFX("Hole_Eat_Bomb", 1.0f);
    // The manager hosts the routine, so the wait is not bound to the eaten prop.
    engine::StartRoutine(C_BombAftermath(), GameRefManager::I());
}

void SpecialPropController::OnTriggerPropBoosterBehavior(PropType propType, TriggerableProp* propData) {
    PlayerBehavior* hole = PlayerBehavior::Player();
    switch (propType) {
        case PropType::Clock: BoosterManager::OnClocks(propData); break;
        case PropType::Energy: BoosterManager::OnEnergyUsed(); break;
        case PropType::SpeedBoost:
            // Effects on the hole are skipped when there is none; clocks and energy do not need
            // it.
            if (hole) hole->ActivateSpeedBoostPowerUp();
            break;
        case PropType::MagnifyingGlass:
            if (hole) hole->ActivateMagnifyingGlassPU();
            break;
        case PropType::BlindMushroom:
            if (hole) hole->ActivateHazardBlind();
            break;
        case PropType::ReverseMushroom:
            if (hole) hole->ActivateHazardDizzy();
            break;
        default: break;
    }
}

}  // namespace game
