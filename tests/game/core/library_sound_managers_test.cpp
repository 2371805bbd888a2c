/*
 * Checks two sound managers against silent clips in a temporary resource folder. One keeps a pool
 * of audio sources for each clip, and the other maps names to loaded sound ids and plays them as
 * streams. Both read the same stored mute flag, and a recorder shows what was really played. Time
 * is advanced by hand, so delays and the end of a clip can be checked exactly.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "game/audio/sound_manager.h"
#include "game/audio/tamsel_libs_audio_manager.h"
#include "temp_folder.h"
#include "test_engine.h"
#include "wav_fixture.h"

namespace game {
namespace {

class LibrarySoundTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        // The folders and clips must exist before the root is switched to them and before a
        // manager wakes and loads its sounds.
        engine::Files::CreateDirectories(folder / "Sounds");
        engine::Files::CreateDirectories(folder / "Musics");
        engine::Files::WriteAtomic(folder / "Sounds/tick.wav", testing::SilentWav(800));  // 0.1 s
        engine::Files::WriteAtomic(folder / "Sounds/tock.wav", testing::SilentWav(800));
        engine::Files::WriteAtomic(folder / "Musics/pop.mp3", testing::SilentWav(800));
        engine::Resources::SetRoot(folder.path());
    }
    void TearDown() override {
        // The static root is reset here so that later tests do not look in this folder.
        engine::Resources::SetRoot("");
        TestEngine::TearDown();
    }
    SoundManager* MakeSoundManager() {
        auto* templ = engine::GameObject::Create("SourceTemplate");
        auto* source = templ->AddComponent<engine::AudioSource>();
        auto* go = engine::GameObject::Create("SoundManager");
        // The manager needs its source template when it wakes, so the object stays inactive until
        // the field is set.
        go->SetActive(false);
        auto* manager = go->AddComponent<SoundManager>();
        manager->audioSource = source;
        go->SetActive(true);
        return manager;
    }
    testing_support::TempFolder folder;
};

TEST_F(LibrarySoundTest, SoundManagerPoolsSourcesPerClipAndReusesFinishedOnes) {
    SoundManager* manager = MakeSoundManager();
    EXPECT_EQ(manager->sounds, (std::vector<std::string>{"tick", "tock"}));
    EXPECT_TRUE(log->Contains("Added: tick"));
    EXPECT_TRUE(log->Contains("Finish load audio"));
    Step();
    // No time passes between the plays, so none has finished and each needs a source of its own.
    for (int i = 0; i < 3; ++i) SoundManager::PlayEffect("tick", 0, 0.5f);
    EXPECT_EQ(engine::AudioRecorder::PlayCount("tick"), 3);
    EXPECT_EQ(SoundManager::allMusic().at("tick")->InUseCount(), 3u);
    // The message joins False and the name without a space, then adds delay 0 and volume 0.5.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Play Effect: Falsetick 0 0.5"));
    // 0.3 s is longer than the 0.1 s clip, so all three sources have finished. The next play takes
    // one back, leaving one in use and two free without creating a fourth.
    AdvanceSeconds(0.3f);
    SoundManager::PlayEffect("tick", 0, 1);
    EXPECT_EQ(SoundManager::allMusic().at("tick")->InUseCount(), 1u);
    EXPECT_EQ(SoundManager::allMusic().at("tick")->FreeCount(), 2u);

    SoundManager::PlayEffect("nothing", 0, 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "SoundManager.PlayEffect: no sound nothing"));
    SoundManager::RemoveEffect("tick");
    Step();
    EXPECT_EQ(engine::Audio::ActiveSources().size(), 0u);
}

TEST_F(LibrarySoundTest, StoredMuteSilencesBothManagersWhateverTheGameSetting) {
    MakeSoundManager();
    auto* host = engine::GameObject::Create("AudioManager");
    host->AddComponent<TamselLibs::AudioManager>();
    TamselLibs::AudioManager::Init({"pop.mp3"});
    engine::Prefs::SetInt("sound", 1);
    // The "sound" setting is on, yet the "mute" key alone decides for both managers.
    engine::Prefs::SetInt("mute", 1);
    EXPECT_TRUE(SoundManager::GetIsMute());
    EXPECT_TRUE(TamselLibs::AudioManager::GetIsMute());
    SoundManager::PlayEffect("tick", 0, 1);
    TamselLibs::AudioManager::PlayEffect("pop", 0, 1, 1);
    EXPECT_TRUE(engine::AudioRecorder::Played().empty());
    SoundManager::SetIsMute(false);
    // The setter writes through to the stored preference; the default of -1 would show a key that
    // was never written.
    EXPECT_EQ(engine::Prefs::GetInt("mute", -1), 0);
    TamselLibs::AudioManager::PlayEffect("pop", 0, 0.4f, 1.5f);
    // The clip may be recorded with or without its ending, so both counts are added.
    ASSERT_EQ(engine::AudioRecorder::PlayCount("pop.mp3") + engine::AudioRecorder::PlayCount("pop"), 1);
}

TEST_F(LibrarySoundTest, AudioManagerRegistersNamesWithoutTheMp3Ending) {
    TamselLibs::AudioManager::PlayEffect("pop", 0, 1, 1);  // no Init, no instance: nothing
    TamselLibs::AudioManager::Init({"pop.mp3", "absent.mp3"});
    EXPECT_TRUE(log->Contains("AudioManager Initialized!"));
    // Ids start at 0, so 0 is a loaded sound and -1 marks one that failed to load. The failed name
    // stays registered.
    EXPECT_EQ(TamselLibs::AudioManager::allMusic().at("pop"), 0);
    EXPECT_EQ(TamselLibs::AudioManager::allMusic().at("absent"), -1);
    TamselLibs::AudioManager::PlayEffect("pop", 0, 1, 1);
    EXPECT_TRUE(engine::AudioRecorder::Played().empty());  // no manager in the scene

    engine::GameObject::Create("AudioManager")->AddComponent<TamselLibs::AudioManager>();
    TamselLibs::AudioManager::PlayEffect("pop", 0.2f, 0.6f, 2);
    // The play is delayed by 0.2 s, so nothing is recorded until time has moved past that.
    EXPECT_TRUE(engine::AudioRecorder::Played().empty());
    AdvanceSeconds(0.3f);
    ASSERT_EQ(engine::AudioRecorder::Played().size(), 1u);
    const int first = TamselLibs::AudioManager::streamingMusics().at("pop");
    // A fatal check, since the next lines read through this pointer.
    ASSERT_NE(TamselLibs::AudioManager::Pool()->Stream(first), nullptr);
    EXPECT_FLOAT_EQ(TamselLibs::AudioManager::Pool()->Stream(first)->pitch, 2);
    EXPECT_FLOAT_EQ(TamselLibs::AudioManager::Pool()->Stream(first)->volume, 0.6f);
    TamselLibs::AudioManager::PlayEffect("pop", 0, 1, 1);
    EXPECT_EQ(TamselLibs::AudioManager::streamingMusics().at("pop"), first);  // the first stream stays recorded
    TamselLibs::AudioManager::PlayEffect("unknown", 0, 1, 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "AudioManager.PlayEffect: no sound unknown"));
}

}  // namespace
}  // namespace game

#include "game/audio/sound_data.h"

namespace game {
namespace {

TEST(SoundData, ReadsItsNameList) {
    // The member name in the JSON must match the field name "list".
    auto data = engine::Json::FromJson<SoundData>(R"({"list":["tick","tock"]})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->list, (std::vector<std::string>{"tick", "tock"}));
}

}  // namespace
}  // namespace game
