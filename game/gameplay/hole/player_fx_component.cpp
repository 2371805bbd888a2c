/*
 * Maps booster and prop kinds to the particle systems assigned on the hole. The lookups only
 * return a system, which lets a power-up control it itself, while the two play methods start
 * effects directly.
 */
#include "game/gameplay/hole/player_fx_component.h"

#include "engine/core/game_object.h"
#include "game/gameplay/level/level_flow_port.h"

namespace game {

ParticleSystem* PlayerFxComponent::GetPlayerParticleRef(BoosterType type) const {
    switch (type) {
        case BoosterType::None:
            return levelUpFx.get();
        case BoosterType::Growth:
            return growthFx.get();
        case BoosterType::Magnet:
            return magnetFx.get();
        case BoosterType::Freeze:
            return freezeFx.get();
        // Null makes `PlayerBoosterFx` do nothing for kinds without an effect.
        default:
            return nullptr;
    }
}

ParticleSystem* PlayerFxComponent::GetPlayerParticleRef(PropType type) const {
    switch (type) {
        case PropType::SpeedBoost:
            return speedBoostFx.get();
        case PropType::MagnifyingGlass:
            return magnifyingFx.get();
        case PropType::BlindMushroom:
            return blindFx.get();
        case PropType::ReverseMushroom:
            return dizzyFX.get();
        default:
            return nullptr;
    }
}

void PlayerFxComponent::PlayerBoosterFx(BoosterType type) {
    if (auto* ps = GetPlayerParticleRef(type)) ps->Play();
}

void PlayerFxComponent::PlayerSPropFx(PropType type) {
    // Coin and Bomb are handled here and not in the prop lookup; other kinds, SpeedBoost included,
    // play nothing through this method.
    if (type == PropType::Coin) {
        if (bonusCoinFx) bonusCoinFx->Play();
    } else if (type == PropType::Bomb) {
        if (bombFx) bombFx->Play();
        if (engine::GameObject* particle = LevelFlowPort::Get().RottenFruitParticle()) {
            // Activated before `Play`, since a particle system on an inactive object would not
            // run.
            particle->SetActive(true);
            if (auto* ps = particle->GetComponentInChildren<ParticleSystem>(true)) ps->Play();
        }
    }
}

}  // namespace game
