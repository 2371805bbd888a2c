/*
 * Carries out the effect of each swallowed special prop by passing it on to the level flow, the
 * hole, the sound and the haptics. Coins and weekly objects take effect at once, while a bomb acts
 * in two stages: steering stops now and a routine calls the level flow later. Pick-ups and hazards
 * go through one switch on their kind. The functions keep no state of their own.
 */
#include "game/gameplay/props/sprop_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/tools/game_trace.h"
#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/core/config/constant.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/hole/player_component.h"
#include "game/gameplay/hole/player_fx_component.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_flow_port.h"
#include "game/gameplay/props/triggerable_prop.h"

namespace game {
namespace {

// The hole's particle effects, when the hole has a visual.
PlayerFxComponent* HoleFx() {
    // Either the hole or its visual may be absent, so callers must handle a null result.
    PlayerBehavior* hole = PlayerBehavior::Player();
    PlayerComponent* visual = hole ? hole->CurrentPlayerComponent() : nullptr;
    return visual ? visual->PlayerFxComponent() : nullptr;
}

}  // namespace

void SpecialPropController::OnCoinObjectEaten(TriggerableProp* prop) {
    // The null test has to come before the prop's cost is read for the payout.
    if (!LevelController::IsGamePlayActive || !prop) return;
    int amount = Constant::GetInGameCoinReceiveValue(prop->prop.cost);
    LevelFlowPort::Get().CoinsEaten(amount);
    AudioSystem::PlaySFX("Grab Coins", 0.7f);
    VibrateManager::I()->Haptic(engine::HapticTypes::MediumImpact);
    if (PlayerFxComponent* fx = HoleFx()) fx->PlayerSPropFx(PropType::Coin);
}

void SpecialPropController::OnWeeklyObjectEaten(TriggerableProp* prop) {
    LevelFlowPort& flow = LevelFlowPort::Get();
    flow.IncreaseWeeklyProgress();
    AudioSystem::PlaySFX("Grab Coins", 1.0f);
    VibrateManager::I()->Haptic(engine::HapticTypes::MediumImpact);
    // The object's icon flies to the weekly box; the counter redraws when it lands (at once without a fly effect).
    if (!prop) {
        // Without a prop there is no position to fly from, so the counter is redrawn here; the
        // progress itself was already counted above.
        flow.RefreshWeeklyCounter();
        return;
    }
    flow.FlyWeeklyObject(prop->transform()->position());
}

namespace {
engine::Routine C_BombAftermath() {
    co_await engine::Wait::RealSeconds(SpecialPropController::kBombDelay);
    // The particle is looked up again after the wait instead of being held across it, and is
    // hidden whether the hole's effects or the fallback showed it.
    if (engine::GameObject* particle = LevelFlowPort::Get().RottenFruitParticle()) particle->SetActive(false);
    LevelFlowPort::Get().OnBombTriggering();
}
}  // namespace

void SpecialPropController::OnBombEaten(TriggerableProp*) {
    // Tested before any side effect, so a bomb that is shrugged off leaves steering, particles and
    // sound untouched.
    if (PlayerBehavior::State().isImmune || PlayerBehavior::State().isShieldActive) return;
    if (LevelFlowPort::Get().IsLevelComplete()) return;
    LevelController::DisablePlayerController();
    if (PlayerFxComponent* fx = HoleFx()) {
        fx->PlayerSPropFx(PropType::Bomb);  // the bomb's particles and the view's rotten fruit
    } else if (engine::GameObject* particle = LevelFlowPort::Get().RottenFruitParticle()) {
        particle->SetActive(true);
    }
    AudioSystem::PlaySFX("Hole_Eat_Bomb", 1.0f);
    // The routine is started on the level flow's object and not on the swallowed prop, so the
    // delayed step does not hang on the prop.
    engine::StartRoutine(C_BombAftermath(), LevelFlowPort::Get().LevelFlowObject());
}

void SpecialPropController::OnTriggerPropBoosterBehavior(PropType propType, TriggerableProp* propData) {
    PlayerBehavior* hole = PlayerBehavior::Player();
    switch (propType) {
        case PropType::Clock:
            LevelFlowPort::Get().OnClockEaten(propData);
            break;
        case PropType::Energy:
            LevelFlowPort::Get().OnEnergyEaten();
            break;
        case PropType::SpeedBoost:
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
        default:
            // Returning instead of breaking keeps kinds without an effect here out of the trace.
            // For the handled kinds the trace is written even when there is no hole, and its
            // "hole" field tells the two cases apart.
            return;
    }
    engine::GameTrace::Emit("special_prop_effect", {{"kind", ToString(propType)}, {"hole", hole != nullptr}});
}

}  // namespace game
