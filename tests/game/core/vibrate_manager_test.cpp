/*
 * Checks that vibration follows one stored switch, that light impacts are limited in rate, and
 * that reward animation events bring their sounds and impacts. An instance service and a static
 * one both end in the same haptics recorder, whose entries the tests count. The reward test raises
 * the events by hand and reads the audio recorder as well.
 */
#include "game/audio/vibrate_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/io/prefs.h"
#include "game/audio/audio_system.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/rewards/audio_and_vibrate_subscriber.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::Haptics;
using engine::HapticTypes;

class VibrateManagerTest : public engine::TestEngine {};

TEST_F(VibrateManagerTest, OneStoredSettingGatesBothServices) {
    VibrateManager::instance()->Haptic(HapticTypes::MediumImpact);
    TamselLibs::Vibrate::VibrateManager::Haptic(HapticTypes::HeavyImpact);
    EXPECT_EQ(Haptics::Count(HapticTypes::MediumImpact), 1);
    EXPECT_EQ(Haptics::Count(HapticTypes::HeavyImpact), 1);
    EXPECT_TRUE(TamselLibs::Vibrate::VibrateManager::GetIsVibrate());

    TamselLibs::Vibrate::VibrateManager::SetIsViBrate(false);
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(engine::Prefs::GetInt("vibrate", -1), 0);
    VibrateManager::instance()->Haptic(HapticTypes::MediumImpact);
    TamselLibs::Vibrate::VibrateManager::Haptic(HapticTypes::HeavyImpact);
    // Lets enough game time pass that the throttle cannot be what stops the light impact below.
    AdvanceSeconds(1);
    VibrateManager::instance()->Haptic_LightImpact();
    EXPECT_EQ(Haptics::Recorded().size(), 2u);
}

TEST_F(VibrateManagerTest, LightImpactsAreThrottledByGameTime) {
    auto* vm = VibrateManager::instance();
    // Short frames make the 0.05 s gap testable: three of them give 0.03 s, six give 0.06 s.
    frameDelta = 0.01f;
    AdvanceSeconds(1.0f);
    vm->Haptic_LightImpact();  // accepted
    Step(3);                   // +0.03
    vm->Haptic_LightImpact();  // dropped
    Step(3);                   // +0.06 since the first
    // Accepted only because the dropped call did not restart the gap; measured from that call,
    // just 0.03 s would have passed.
    vm->Haptic_LightImpact();  // accepted
    EXPECT_EQ(Haptics::Count(HapticTypes::LightImpact), 2);
    vm->_lastTime = engine::Time::time - 0.05f;  // exactly 0.05 s apart is dropped
    vm->Haptic_LightImpact();
    EXPECT_EQ(Haptics::Count(HapticTypes::LightImpact), 2);

    SetTimeScale(0);
    AdvanceSeconds(1.0f);
    // Frozen game time cannot open the gap by itself, so the last time is moved back by hand to
    // let one impact through.
    vm->_lastTime = engine::Time::time - 1.0f;
    vm->Haptic_LightImpact();  // accepted once
    AdvanceSeconds(1.0f);
    vm->Haptic_LightImpact();  // game time stands still
    EXPECT_EQ(Haptics::Count(HapticTypes::LightImpact), 3);
}

TEST_F(VibrateManagerTest, RewardFlyInGetsItsSoundsAndImpacts) {
    AudioSystem::Init();
    for (const char* name : {"Booster_Appear", "Hit_Button_Play", "Heart_Appear", "ZVNX_CollectCoin_3"})
        AudioSystem::allMusic[name] = engine::AudioClip::Silence(name, 0.1f);
    auto* go = engine::GameObject::Create("Subscriber");
    go->AddComponent<AudioAndVibrateSubscriber>();
    ::ResourcesAnimationController::OnBoosterAppear().Raise();  // not subscribed before its first frame
    EXPECT_EQ(engine::AudioRecorder::PlayCount("Booster_Appear"), 0);
    Step();
    ::ResourcesAnimationController::OnBoosterAppear().Raise();
    ::ResourcesAnimationController::OnBoosterHitAnimTarget().Raise();
    ::ResourcesAnimationController::OnHeartAppear().Raise();
    ::ResourcesAnimationController::OnHeartHitAnimTarget().Raise();
    EXPECT_EQ(engine::AudioRecorder::PlayCount("Booster_Appear"), 1);
    EXPECT_EQ(engine::AudioRecorder::PlayCount("Hit_Button_Play"), 1);
    EXPECT_EQ(engine::AudioRecorder::PlayCount("Heart_Appear"), 1);
    EXPECT_EQ(engine::AudioRecorder::PlayCount("ZVNX_CollectCoin_3"), 1);
    // Each of the four events plays a sound, but only two impacts come with them.
    EXPECT_EQ(Haptics::Count(HapticTypes::LightImpact), 2);
    const auto played = engine::AudioRecorder::Played();
    // Entry 1 is Hit_Button_Play, since plays are recorded in order and the early raise left no
    // entry.
    EXPECT_FLOAT_EQ(played[1].volume, 0.45f);
    // Destroyed at once and not at the end of the frame, so the subscriber must already be
    // unhooked when the next event is raised.
    engine::DestroyImmediate(go);
    ::ResourcesAnimationController::OnHeartAppear().Raise();
    EXPECT_EQ(engine::AudioRecorder::PlayCount("Heart_Appear"), 1);
}

}  // namespace
}  // namespace game
