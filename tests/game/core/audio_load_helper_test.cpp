/*
 * Loads clips through the component under test from real wav files and checks the two flags it
 * raises and the entries it leaves in AudioSystem::allMusic. The fixture writes three short files
 * into a temporary Sounds folder and points the resource root at it before a test builds its
 * loader. Loading is spread over frames, so the tests step the engine before they look at the
 * result.
 */
#include "game/audio/audio_load_helper.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "game/audio/audio_system.h"
#include "game/core/config/dev_setting.h"
#include "temp_folder.h"
#include "test_engine.h"
#include "wav_fixture.h"

namespace game {
namespace {

using testing::SilentWav;

class AudioLoadHelperTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        engine::Files::CreateDirectories(folder / "Sounds");
        for (const char* name : {"first", "second", "third"})
            engine::Files::WriteAtomic(folder / (std::string("Sounds/") + name + ".wav"), SilentWav(80));
        engine::Resources::SetRoot(folder.path());
    }
    void TearDown() override {
        engine::Resources::SetRoot("");
        TestEngine::TearDown();
    }
    AudioLoadHelper* MakeLoader() {
        auto* go = engine::GameObject::Create("Loader");
        // The lists are filled while the object is inactive, so they are in place before
        // activation sets the component to work.
        go->SetActive(false);
        auto* loader = go->AddComponent<AudioLoadHelper>();
        loader->listPriority = {"first", "missing"};
        // "first" stands in both lists and "missing" has no file, so five entries come down to
        // three clips in allMusic.
        loader->list = {"second", "first", "third"};
        go->SetActive(true);
        return loader;
    }
    testing_support::TempFolder folder;
};

TEST_F(AudioLoadHelperTest, LoadsBothListsAndSkipsMissingClips) {
    AudioLoadHelper* loader = MakeLoader();
    EXPECT_EQ(AudioLoadHelper::instance, loader);
    EXPECT_FALSE(AudioLoadHelper::isLoadedPriority);
    EXPECT_FALSE(AudioLoadHelper::isLoadedAll);
    Step(10);
    EXPECT_TRUE(AudioLoadHelper::isLoadedPriority);
    EXPECT_TRUE(AudioLoadHelper::isLoadedAll);
    EXPECT_EQ(AudioSystem::allMusic.count("missing"), 0u);
    EXPECT_EQ(AudioSystem::allMusic.size(), 3u);
    EXPECT_TRUE(log->Contains("---- LoadPriority"));
    EXPECT_TRUE(log->Contains("---- LoadAll"));
}

TEST_F(AudioLoadHelperTest, DeveloperSwitchLoadsNothingAndMarksBothFlags) {
    DevSetting::isUse_No_Load_Sound = true;
    MakeLoader();
    Step();
    EXPECT_TRUE(AudioLoadHelper::isLoadedPriority);
    EXPECT_TRUE(AudioLoadHelper::isLoadedAll);
    EXPECT_TRUE(AudioSystem::allMusic.empty());
}

}  // namespace
}  // namespace game
