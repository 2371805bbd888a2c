/*
 * Drives the static sound calls through simulated frames and compares their bookkeeping with what
 * the audio recorder says was played. An effect goes from a clip in allMusic to an object in
 * soundSFXs and is counted by name in activeSoundCount; a finished one-shot moves to sfxPool for
 * reuse. Music lives apart in musicSFX, with _isWaitingForCutOutMusic set while an old track fades
 * out. All of this is shared static state, so SetUp calls Init and fills the clips before each
 * test. Clip lengths matter: they decide whether a given AdvanceSeconds outlasts a sound.
 */
#include "game/audio/audio_system.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/io/prefs.h"
#include "engine/tween/tweens.h"
#include "game/audio/sfx_ctrl.h"
#include "game/core/config/dev_setting.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;

class AudioSystemTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        AudioSystem::Init();
        for (const char* name : {"pop", "loop", "fade", "homescreen1", "gameplay4", "other"})
            AudioSystem::allMusic[name] = engine::AudioClip::Silence(name, 0.1f);
        // Long enough to be still playing after every wait in the tests that use it, so such an
        // object goes idle there only through an explicit stop.
        AudioSystem::allMusic["long"] = engine::AudioClip::Silence("long", 5.0f);
        // These two replace the 0.1 s clips from the loop above. At 2 s a track is longer than the
        // 1.1 s that the fade test advances.
        AudioSystem::allMusic["homescreen1"] = engine::AudioClip::Silence("homescreen1", 2.0f);
        AudioSystem::allMusic["gameplay4"] = engine::AudioClip::Silence("gameplay4", 2.0f);
    }
    // Looks up with find because operator[] would insert a zero entry and so change the very state
    // being checked.
    static int Count(const std::string& name) {
        auto it = AudioSystem::activeSoundCount.find(name);
        return it == AudioSystem::activeSoundCount.end() ? 0 : it->second;
    }
    // Number of finished objects waiting for reuse under this name; 0 also when the name has no
    // pool yet.
    static size_t Idle(const std::string& name) {
        auto it = AudioSystem::sfxPool.find(name);
        return it == AudioSystem::sfxPool.end() ? 0 : it->second.size();
    }
    static GameObject* Music() { return AudioSystem::instance().musicSFX.get(); }
    static engine::AudioSource* SourceOf(GameObject* go) { return go->GetComponent<engine::AudioSource>(); }
};

TEST_F(AudioSystemTest, FiveCopiesAtMostThenTheFinishedObjectIsReused) {
    // The sixth request in the same frame is dropped: the count, the recorder and the active list
    // all stay at 5.
    for (int i = 0; i < 6; ++i) AudioSystem::PlaySFX("pop", 1);
    EXPECT_EQ(Count("pop"), 5);
    EXPECT_EQ(engine::AudioRecorder::PlayCount("pop"), 5);
    EXPECT_EQ(AudioSystem::instance().soundSFXs.size(), 5u);
    GameObject* first = AudioSystem::instance().soundSFXs.front().get();
    EXPECT_EQ(first->name, "pop");
    EXPECT_EQ(first->transform()->parent(), AudioSystem::instance().sfxGo->transform());
    // 0.2 s outlasts the 0.1 s clip, so all five copies end. They are switched off and pooled, not
    // destroyed, which is why the raw pointer in first can still be read.
    AdvanceSeconds(0.2f);
    EXPECT_EQ(Count("pop"), 0);
    EXPECT_EQ(Idle("pop"), 5u);
    EXPECT_FALSE(first->activeSelf());
    // Takes one of the five idle objects instead of making a new one: idle goes from 5 to 4, the
    // count from 0 to 1, and the total of plays from 5 to 6.
    AudioSystem::PlaySFX("pop", 0.5f);
    EXPECT_EQ(Idle("pop"), 4u);
    EXPECT_EQ(Count("pop"), 1);
    EXPECT_EQ(engine::AudioRecorder::PlayCount("pop"), 6);  // the reused object plays once, not twice
    // Two more frames give a delayed second start the chance to show up in the recorder.
    Step(2);
    EXPECT_EQ(engine::AudioRecorder::PlayCount("pop"), 6);
}

TEST_F(AudioSystemTest, NothingPlaysWithSoundOffUnknownNamesOrBeforeInit) {
    // With the stored sound switch at 0 a known clip is refused as well, and the calls that return
    // an object return null.
    engine::Prefs::SetInt("sound", 0);
    AudioSystem::PlaySFX("pop", 1);
    AudioSystem::PlayOneShotEffect("pop");
    EXPECT_EQ(AudioSystem::playEffectLoop("loop", 1), nullptr);
    EXPECT_EQ(AudioSystem::playEffectGlobal("pop", 1), nullptr);
    // Sound is on again from here, so the unknown name is the one reason left for the calls below
    // to play nothing.
    engine::Prefs::SetInt("sound", 1);
    AudioSystem::PlaySFX("missing", 1);
    EXPECT_EQ(AudioSystem::playEffectLoop("missing", 1), nullptr);
    EXPECT_EQ(AudioSystem::playEffectGlobal("missing", 1), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "Error in playEffectGlobal: The given key 'missing' was not present in the dictionary."));
    EXPECT_EQ(engine::AudioRecorder::Played().size(), 0u);
    EXPECT_TRUE(AudioSystem::instance().soundSFXs.empty());
    DevSetting::isUse_No_Load_Sound = true;
    // The log already holds this error from the call above, so it is cleared before counting. With
    // the developer switch on, a clip that is not loaded is no longer reported.
    log->Clear();
    AudioSystem::playEffectGlobal("missing", 1);
    EXPECT_EQ(log->Count("Error in playEffectGlobal"), 0);
}

TEST_F(AudioSystemTest, StopEffectRecyclesEveryCopyAndTheNextPlaysReuseThem) {
    AudioSystem::PlaySFX("long", 1);
    AudioSystem::PlaySFX("long", 1);
    // Raw pointers are enough here because StopEffect moves the objects to the pool and does not
    // destroy them.
    std::vector<GameObject*> playing;
    for (auto& r : AudioSystem::instance().soundSFXs) playing.push_back(r.get());
    AudioSystem::StopEffect("long");
    EXPECT_EQ(Idle("long"), 2u);
    EXPECT_EQ(Count("long"), 0);
    AudioSystem::PlaySFX("long", 1);
    AudioSystem::PlaySFX("long", 1);
    EXPECT_EQ(Idle("long"), 0u);
    std::vector<GameObject*> again;
    for (auto& r : AudioSystem::instance().soundSFXs) again.push_back(r.get());
    // Reuse comes in reverse order: if A and B were playing, the new list is B, A. Equal pointers
    // also prove that no new object was made.
    EXPECT_EQ(again, (std::vector<GameObject*>{playing[1], playing[0]}));
    for (GameObject* go : again) EXPECT_TRUE(SourceOf(go)->isPlaying());
    // The clip lasts 5 s, so it cannot end within three frames. An object that stopped here would
    // have been recycled by an end check left over from its first use.
    Step(3);
    for (GameObject* go : again) EXPECT_TRUE(SourceOf(go)->isPlaying());  // the reused end checks wait again
}

TEST_F(AudioSystemTest, LoopsGlobalsAndRemoval) {
    GameObject* loop = AudioSystem::playEffectLoop("loop", 0.8f);
    ASSERT_NE(loop, nullptr);
    // Five times the length of the clip, so a source that still plays must be looping.
    AdvanceSeconds(0.5f);
    EXPECT_TRUE(SourceOf(loop)->isPlaying());
    EXPECT_TRUE(SourceOf(loop)->loop);
    // One loop from above and four more reach the cap of 5; the next request returns null and logs
    // a warning.
    for (int i = 0; i < 4; ++i) AudioSystem::playEffectLoop("loop", 1);
    EXPECT_EQ(AudioSystem::playEffectLoop("loop", 1), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "[AudioSystem] Already 5 'loop' playing, skip new instance."));
    // Removal by name takes all five loops off the active list and lowers their count, but does
    // not stop their sources.
    AudioSystem::RemoveEffect("loop");
    EXPECT_TRUE(AudioSystem::instance().soundSFXs.empty());
    EXPECT_TRUE(SourceOf(loop)->isPlaying());                    // left to the caller
    EXPECT_NE(AudioSystem::playEffectLoop("loop", 1), nullptr);  // the count went down with the removal

    GameObject* global = AudioSystem::playEffectGlobal("pop", 0.7f);
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->name, "pop");
    EXPECT_EQ(engine::AudioRecorder::PlayCount("pop"), 0);  // starts in its first frame
    Step();
    EXPECT_EQ(engine::AudioRecorder::PlayCount("pop"), 1);
    // The Ref turns false once the object is destroyed, whereas the raw pointer would dangle and
    // could not be tested.
    engine::Ref<GameObject> ref = global;
    // The 0.1 s clip has ended by now. Unlike a PlaySFX object, a global one is destroyed at its
    // end and not kept for reuse.
    AdvanceSeconds(0.3f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "[AudioSystem] Noname so we destroy! pop"));

    // An object that was never on the active list gives false here, and a warning when it is
    // passed to RecycleEffect.
    EXPECT_FALSE(AudioSystem::RemoveEffect(GameObject::Create("Stranger")));
    AudioSystem::RecycleEffect(GameObject::Create("Stranger2"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "[AudioSystem] RecycleEffect can't remove from active list (likely it wasn't an SFX)."));
}

TEST_F(AudioSystemTest, PausedSoundsStayBusyUntilResumed) {
    AudioSystem::PlaySFX("long", 1);
    GameObject* oneShot = AudioSystem::instance().soundSFXs.back().get();
    GameObject* loop = AudioSystem::playEffectLoop("loop", 1);
    Step();
    AudioSystem::PauseSound();
    // A paused source is not playing, so an end check that looked at isPlaying alone would take it
    // for finished and recycle it during this second.
    AdvanceSeconds(1);
    EXPECT_TRUE(oneShot->activeSelf());  // not recycled while paused
    EXPECT_TRUE(SourceOf(oneShot)->isPaused());
    EXPECT_TRUE(SourceOf(loop)->isPaused());
    // Saved so that the check after resuming can tell that playback went on from this position.
    const float at = SourceOf(oneShot)->time();
    AudioSystem::ResumeSound();
    Step();
    EXPECT_TRUE(SourceOf(oneShot)->isPlaying());
    EXPECT_GT(SourceOf(oneShot)->time(), at);
    EXPECT_TRUE(SourceOf(loop)->isPlaying());
}

TEST_F(AudioSystemTest, VolumeChangeStepsByTheRateAndStopsAtTheTarget) {
    // Replaces the 0.1 s clip, which would end before the volume has reached its target.
    AudioSystem::allMusic["fade"] = engine::AudioClip::Silence("fade", 10.0f);
    // Starts at volume 1 and goes down by 0.25 per 0.1 s towards 0.3: 0.75, 0.5, then 0.3, because
    // a full step to 0.25 would pass the target.
    AudioSystem::PlayEffectWithChangingVolumeEffect("fade", 0, 0.25f, 0.3f, 1);
    engine::AudioSource* src = SourceOf(AudioSystem::instance().soundSFXs.back().get());
    EXPECT_FLOAT_EQ(src->volume, 0.75f);  // the first step runs at once
    AdvanceSeconds(0.1f);
    EXPECT_FLOAT_EQ(src->volume, 0.5f);
    AdvanceSeconds(0.1f);
    EXPECT_FLOAT_EQ(src->volume, 0.3f);
    AdvanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(src->volume, 0.3f);

    // The start of 0.5 already lies below the target of 0.9, so the volume lands on 0.9 at once
    // and does not climb there in steps.
    AudioSystem::PlayEffectWithChangingVolumeEffect("fade", 0, 0.25f, 0.9f, 0.5f);  // target on the other side
    engine::AudioSource* other = SourceOf(AudioSystem::instance().soundSFXs.back().get());
    EXPECT_FLOAT_EQ(other->volume, 0.9f);
}

TEST_F(AudioSystemTest, SameMusicResumesAndAnotherFadesOutFirst) {
    AudioSystem::playMusicAtHome();
    GameObject* home = Music();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->name, "MusicObj");
    Step();
    EXPECT_EQ(engine::AudioRecorder::PlayCount("homescreen1"), 1);
    EXPECT_FLOAT_EQ(SourceOf(home)->volume, 0.5f);
    // Asking for the track that is already current continues the paused source, so the play count
    // stays at 1.
    AudioSystem::PauseMusic();
    AudioSystem::playMusic("homescreen1", 0.5f);
    EXPECT_TRUE(SourceOf(home)->isPlaying());
    EXPECT_EQ(engine::AudioRecorder::PlayCount("homescreen1"), 1);  // resumed, not restarted

    engine::Ref<GameObject> homeRef = home;
    // A different track is current, so it has to fade out first. musicSFX lets go of the old
    // object at once, which makes Music() null although that object is still alive and getting
    // quieter.
    AudioSystem::playMusicAtGame();
    EXPECT_EQ(Music(), nullptr);
    EXPECT_TRUE(AudioSystem::_isWaitingForCutOutMusic);
    // Requests made during the fade are not queued. Each replaces the one before, so "other" is
    // never played and gameplay4 starts with the volume of its last request, 0.35.
    AudioSystem::playMusic("other", 1);
    AudioSystem::playMusic("gameplay4", 0.35f);  // the last request wins
    AdvanceSeconds(0.5f);
    EXPECT_LT(SourceOf(home)->volume, 0.5f);
    // 1.1 s since the request: the fade is over, the old object is destroyed and the waiting track
    // has its own object.
    AdvanceSeconds(0.6f);
    EXPECT_FALSE(homeRef);
    EXPECT_FALSE(AudioSystem::_isWaitingForCutOutMusic);
    ASSERT_NE(Music(), nullptr);
    Step();
    EXPECT_EQ(engine::AudioRecorder::PlayCount("gameplay4"), 1);
    EXPECT_EQ(engine::AudioRecorder::PlayCount("other"), 0);
    EXPECT_FLOAT_EQ(SourceOf(Music())->volume, 0.35f);
}

TEST_F(AudioSystemTest, EveryRemoteMusicChoiceSelectsTheOneBuiltInEntry) {
    FirebaseRemoteConfigMgr::_musicOpt = 2;
    AudioSystem::playMusicAtGame();
    Step();
    EXPECT_EQ(engine::AudioRecorder::PlayCount("gameplay4"), 1);
    // The option is static and outlives this test, so it is put back for the tests that follow.
    FirebaseRemoteConfigMgr::_musicOpt = 0;
}

TEST_F(AudioSystemTest, MutedMusicIsRememberedAndStartedByResume) {
    AudioSystem::playMusic("homescreen1", 0.5f);
    Step();
    GameObject* paused = Music();
    AudioSystem::PauseMusic();
    engine::Prefs::SetInt("music", 0);
    // With music off the request is stored and logged but not started, and the paused track stays
    // current.
    AudioSystem::playMusic("gameplay4", 0.35f);
    EXPECT_TRUE(log->Contains("playMusic _musicCatched: gameplay4 - Music is Muted"));
    AudioSystem::ResumeMusic();  // music still off: nothing
    EXPECT_EQ(Music(), paused);
    engine::Prefs::SetInt("music", 1);
    engine::Ref<GameObject> ref = paused;
    // Now the stored request takes precedence over the paused track: the old object is destroyed
    // and gameplay4 starts in its place.
    AudioSystem::ResumeMusic();
    Step();
    EXPECT_FALSE(ref);
    ASSERT_NE(Music(), nullptr);
    EXPECT_EQ(engine::AudioRecorder::PlayCount("gameplay4"), 1);
}

TEST_F(AudioSystemTest, StopMusicWithAndWithoutFade) {
    AudioSystem::StopMusic(0);
    EXPECT_TRUE(log->Contains("StopMusic => no current musicSFX, do nothing."));

    AudioSystem::playMusic("homescreen1", 0.5f);
    engine::Ref<GameObject> fresh = Music();
    AudioSystem::StopMusic(1);  // created this frame: no audio source yet
    EXPECT_TRUE(AudioSystem::_isWaitingForCutOutMusic);
    // The object survives the first 0.1 s, so a stop with a fade does not drop it at once, even
    // without a source to turn down. After 1.4 s in all it is gone.
    AdvanceSeconds(0.1f);
    EXPECT_TRUE(fresh);
    AdvanceSeconds(1.3f);
    EXPECT_FALSE(fresh);
    EXPECT_FALSE(AudioSystem::_isWaitingForCutOutMusic);
    // Starts at once because the wait flag is clear; with the flag still set the request would be
    // held back.
    AudioSystem::playMusic("gameplay4", 0.35f);
    EXPECT_NE(Music(), nullptr);

    engine::Ref<GameObject> now = Music();
    AudioSystem::StopMusic(0);
    Step();
    EXPECT_FALSE(now);
    EXPECT_EQ(Music(), nullptr);
}

// The music object, or the whole sound root, dies during a fade (a scene load): the fade still ends, so the next
// music plays; killing every tween (a reset of the tween system) ends it too.
TEST_F(AudioSystemTest, AFadeWhoseMusicDiesOrIsKilledStillClearsTheWait) {
    for (bool killTweens : {false, true}) {
        SCOPED_TRACE(killTweens ? "tweens killed" : "root destroyed");
        AudioSystem::playMusic("homescreen1", 0.5f);
        Step();
        AudioSystem::playMusic("gameplay4", 0.35f);  // fades the home music out first
        ASSERT_TRUE(AudioSystem::_isWaitingForCutOutMusic);
        if (killTweens) {
            // The flag is checked with no frame in between, so killing the tweens must itself end
            // the wait.
            engine::Tweens::KillAll();
        } else {
            engine::DestroyImmediate(AudioSystem::instance().sfxGo.get());
            // Runs past the fade's length with its target gone, before a new root is made.
            AdvanceSeconds(1.2f);
            AudioSystem::Init();  // the next level's controller wakes
        }
        EXPECT_FALSE(AudioSystem::_isWaitingForCutOutMusic);
        // The waiting track may or may not have started by itself, depending on how the fade
        // ended, so it is requested only when no music is current.
        if (!Music()) AudioSystem::playMusic("gameplay4", 0.35f);
        ASSERT_NE(Music(), nullptr);
        Step();
        EXPECT_GE(engine::AudioRecorder::PlayCount("gameplay4"), 1);
        AudioSystem::StopMusic(0);
        Step();
        // Without this, plays of the first pass would satisfy the PlayCount check of the second.
        engine::AudioRecorder::Clear();
    }
}

// A reload makes a new sound root: the old root's loops are gone, so their name must not stay at the cap.
TEST_F(AudioSystemTest, ANewRootStartsWithNoCountsOrIdleObjects) {
    for (int i = 0; i < 5; ++i) ASSERT_NE(AudioSystem::playEffectLoop("loop", 1), nullptr);
    EXPECT_EQ(AudioSystem::playEffectLoop("loop", 1), nullptr);
    AudioSystem::PlaySFX("pop", 1);
    // Lets the one-shot end, so that the old root leaves behind an idle object as well as five
    // counted loops.
    AdvanceSeconds(0.2f);
    ASSERT_EQ(Idle("pop"), 1u);
    engine::DestroyImmediate(AudioSystem::instance().sfxGo.get());
    AudioSystem::Init();
    EXPECT_EQ(Count("loop"), 0);
    EXPECT_EQ(Idle("pop"), 0u);
    GameObject* again = AudioSystem::playEffectLoop("loop", 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->transform()->parent(), AudioSystem::instance().sfxGo->transform());
}

TEST_F(AudioSystemTest, DeveloperSwitchSilencesMusicCalls) {
    DevSetting::isUse_No_Load_Sound = true;
    AudioSystem::playMusic("homescreen1", 0.5f);
    EXPECT_EQ(Music(), nullptr);
    // Without the switch, StopMusic logs a line when there is no music; with it the call ends
    // before that message.
    AudioSystem::StopMusic(0);
    EXPECT_EQ(log->Count("StopMusic =>"), 0);
}

}  // namespace
}  // namespace game
