/*
 * Turns four static events of ResourcesAnimationController into sounds, adding a light haptic when
 * a booster or heart reaches its target. Start connects the handlers and OnDestroy disconnects the
 * same ones, with subscribed_ recording whether there is anything to undo.
 */
#include "game/ui/rewards/audio_and_vibrate_subscriber.h"

#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/ui/resources_animation_controller.h"

namespace game {

using RAC = ::ResourcesAnimationController;

void AudioAndVibrateSubscriber::Start() {
    // The events are reached through static accessors and not owned by this object, so a handler
    // added here needs a matching Unsubscribe in OnDestroy; otherwise the event would keep a
    // subscription to a destroyed component.
    RAC::OnBoosterAppear().Subscribe(this, &AudioAndVibrateSubscriber::PlayOnBoosterAppearEffect);
    RAC::OnBoosterHitAnimTarget().Subscribe(this, &AudioAndVibrateSubscriber::PlayOnBoosterHitTargetEffect);
    RAC::OnHeartAppear().Subscribe(this, &AudioAndVibrateSubscriber::PlayOnHeartAppearEffect);
    RAC::OnHeartHitAnimTarget().Subscribe(this, &AudioAndVibrateSubscriber::PlayOnHeartHitTargetEffect);
    subscribed_ = true;
}

void AudioAndVibrateSubscriber::OnDestroy() {
    // If Start never ran, there is nothing to disconnect.
    if (!subscribed_) return;
    RAC::OnBoosterAppear().Unsubscribe(this, &AudioAndVibrateSubscriber::PlayOnBoosterAppearEffect);
    RAC::OnBoosterHitAnimTarget().Unsubscribe(this, &AudioAndVibrateSubscriber::PlayOnBoosterHitTargetEffect);
    RAC::OnHeartAppear().Unsubscribe(this, &AudioAndVibrateSubscriber::PlayOnHeartAppearEffect);
    RAC::OnHeartHitAnimTarget().Unsubscribe(this, &AudioAndVibrateSubscriber::PlayOnHeartHitTargetEffect);
    subscribed_ = false;
}

void AudioAndVibrateSubscriber::PlayOnBoosterAppearEffect() { AudioSystem::PlaySFX("Booster_Appear", 0.7f); }

void AudioAndVibrateSubscriber::PlayOnBoosterHitTargetEffect() {
    VibrateManager::instance()->Haptic(engine::HapticTypes::LightImpact);
    AudioSystem::PlaySFX("Hit_Button_Play", 0.45f);
}

void AudioAndVibrateSubscriber::PlayOnHeartAppearEffect() { AudioSystem::PlaySFX("Heart_Appear", 0.7f); }

void AudioAndVibrateSubscriber::PlayOnHeartHitTargetEffect() {
    VibrateManager::instance()->Haptic(engine::HapticTypes::LightImpact);
    AudioSystem::PlaySFX("ZVNX_CollectCoin_3", 1.0f);
}

}  // namespace game
