/*
 * Fetches a timed effect's particles once, keeps them in the subclass's own slot, and pauses or
 * resumes them together with the sound.
 */
#include "game/gameplay/props/timed_prop_effect.h"

#include "game/gameplay/hole/player_fx_component.h"

namespace game {

ParticleSystem* TimedPropEffect::TakeHoleParticles() {
    // Held by reference, so the assignment below fills the subclass's field and later calls skip
    // the lookup.
    engine::Ref<ParticleSystem>& fx = EffectFx();
    if (!fx) {
        if (auto* holeFx = HoleFx()) fx = holeFx->GetPlayerParticleRef(_propType);
    }
    return fx.get();
}

void TimedPropEffect::DestroySound() {
    if (!soundFx) return;
    engine::Destroy(soundFx.get());
    soundFx = {};
}

void TimedPropEffect::PauseEffect() {
    ParticleFx::PauseIfPlaying(EffectFx().get());
    PauseSound(soundFx.get());
}

void TimedPropEffect::ResumeEffect() {
    ParticleFx::PlayIfPaused(EffectFx().get());
    ResumeSound(soundFx.get());
}

}  // namespace game
