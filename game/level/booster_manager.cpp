#include "game/level/booster_manager.h"

#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/template/camera_controller.h"
#include "engine/template/floating_text.h"
#include "engine/template/upgrades_controller.h"
#include "game/core/audio/audio_system.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/score_controller.h"
#include "game/level/game_ref_manager.h"

namespace game {
namespace {
engine::StaticReset g_reset([] {
    BoosterManager::CanUseBooster = true;
    BoosterManager::clocksEaten = 0;
    BoosterManager::ResetAnimTrigger();
    BoosterManager::SetDuringPreBoosterAnim(false);
});
}  // namespace

void BoosterManager::ActivatePowerUp(BoosterType type) {
    PlayerBehavior* hole = PlayerBehavior::Player();
    if (!hole) return;
    switch (type) {
        case BoosterType::Growth:
            hole->ActivateGrowthPowerUp();
            break;
        case BoosterType::Magnet:
            hole->ActivateMagnetPowerUp();
            break;
        case BoosterType::Compass:
            hole->ActivateHintPowerUp();
            break;
        case BoosterType::Shield:
            hole->ActivateShield();
            break;
        default:
            break;
    }
}

void BoosterManager::OnClocks(TriggerableProp*) {
    ++clocksEaten;
    // The clock icon's flight belongs to the in-level view; without it the time is added at once.
    GameRefManager* flow = GameRefManager::I();
    flow->DisableGameplayInteraction(false, false);
    flow->clockController.AddTime(kClockSeconds);
    flow->EnableGameplayInteraction(false, false);
}

void BoosterManager::OnFreeze() {
    AudioSystem::PlaySFX("Game Efx Freeze", 0.7f);
    GameRefManager::I()->clockController.StartFreezeWithEfx();
}

void BoosterManager::OnUseLightning(int levelIncrease) {
    AudioSystem::PlaySFX("Hole_Prebooster_LevelUp", 1.0f);
    PlayerBehavior* hole = PlayerBehavior::Player();
    engine::UpgradesController* upgrades = engine::UpgradesController::instance();
    engine::BaseUpgrade* ladder = upgrades ? upgrades->GetUpgrade(engine::UpgradeType::HoleSize) : nullptr;
    for (int i = 0; hole && ladder && i < levelIncrease; ++i) {
        // Each repetition reads the stage the previous one reached.
        const engine::UpgradeStageBase* next =
            hole->CanExpand() ? ladder->StageAt(hole->ShowingEnergyLevel()) : nullptr;
        if (!next) break;
        ScoreController::ForceAdd(next->price);
    }
}

void BoosterManager::OnExtraTime() {
    ClockController& clock = GameRefManager::I()->clockController;
    clock.PrepareAddTime();
    clock.AddTime(kExtraTimeSeconds);
}

void BoosterManager::OnEnergyUsed() {
    PlayerBehavior* hole = PlayerBehavior::Player();
    if (hole && hole->CanExpand()) {
        ScoreController::Add(kEnergyScore);
        if (engine::FloatingTextController* texts = engine::FloatingTextController::instance()) {
            engine::Vector3 p = PlayerBehavior::Position();
            texts->Show(engine::FloatingTextController::GetHash("Income"), "+" + std::to_string(kEnergyScore),
                        {p.x, 1, p.z}, engine::CameraController::Rotation(),
                        engine::CameraController::OffsetMultiplier());
        }
    }
    AudioSystem::PlaySFX("Game Efx Hint", 0.7f);
}

}  // namespace game
