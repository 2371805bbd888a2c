#pragma once
// The particle effects played on the hole, looked up by booster or prop kind.
#include "engine/core/component.h"
#include "game/data/booster_type.h"
#include "game/gameplay/fx/particle_fx.h"
#include "game/gameplay/props/prop_type.h"

namespace game {

class PlayerFxComponent : public engine::Cloneable<PlayerFxComponent> {
  public:
    engine::Ref<ParticleSystem> freezeFx;
    engine::Ref<ParticleSystem> levelUpFx;
    engine::Ref<ParticleSystem> magnetFx;
    engine::Ref<ParticleSystem> growthFx;
    engine::Ref<ParticleSystem> bombFx;
    engine::Ref<ParticleSystem> speedBoostFx;
    engine::Ref<ParticleSystem> magnifyingFx;
    engine::Ref<ParticleSystem> dizzyFX;
    engine::Ref<ParticleSystem> blindFx;
    engine::Ref<ParticleSystem> bonusCoinFx;

    // Plays the effect of a booster: None -> level-up, Growth, Magnet, Freeze; other kinds nothing.
    void PlayerBoosterFx(BoosterType type);
    // The effect of a booster kind (None, Growth, Magnet, Freeze), or null.
    ParticleSystem* GetPlayerParticleRef(BoosterType type) const;
    // The effect of a special prop kind (SpeedBoost, MagnifyingGlass, BlindMushroom, ReverseMushroom), or null.
    ParticleSystem* GetPlayerParticleRef(PropType type) const;
    // Plays the effect of an eaten special prop: Coin, or Bomb (also the in-level screen's rotten-fruit effect).
    void PlayerSPropFx(PropType type);
};

}  // namespace game
