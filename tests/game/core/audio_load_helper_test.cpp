#include "game/core/audio_load_helper.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "game/core/audio_system.h"
#include "game/tools/dev_setting.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

// A short mono 16-bit WAV of silence.
std::string SilentWav(int frames) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t data = frames * 2;
    return "RIFF" + u32(36 + data) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) +
           u16(16) + "data" + u32(data) + std::string(data, '\0');
}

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
        go->SetActive(false);
        auto* loader = go->AddComponent<AudioLoadHelper>();
        loader->listPriority = {"first", "missing"};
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
