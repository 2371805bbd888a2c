/*
 * Checks that the logger obeys the two switches of a settings asset and writes nothing when the
 * asset is absent. Tests use either the default resources or UseSettings, which fills a temporary
 * folder and makes it the resource root. What was written is read from the fixture's captured log.
 */
#include "game/core/config/social_logger.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "game/core/config/plexa_scriptable.h"
#include "temp_folder.h"
#include "test_engine.h"

using Plexa::Logger;

namespace {

class SocialLoggerTest : public engine::TestEngine {
  protected:
    // The resource root is static state and would otherwise carry over into later tests.
    void TearDown() override {
        engine::Resources::SetRoot("");
        engine::TestEngine::TearDown();
    }
    // An empty json writes no file and leaves just the folder, which gives the missing asset case.
    void UseSettings(const std::string& json) {
        engine::Files::CreateDirectories(assets / "Plexa");
        if (!json.empty()) engine::Files::WriteAtomic(assets / "Plexa/CoreSetting.json", json);
        engine::Resources::SetRoot(assets.path());
    }
    testing_support::TempFolder assets;
};

TEST_F(SocialLoggerTest, ShippedSettingsWriteErrorsOnly) {
    ASSERT_TRUE(Logger::HasSetting());
    Logger::LogError("boom");
    Logger::LogWarning("careful");
    Logger::Log("info");
    Logger::LogFormat("{0} of {1}", {"a", "b"});
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log->Lines()[0].text, "boom");
}

TEST_F(SocialLoggerTest, InfoSwitchAllowsWarningsAndMissingAssetSilencesAll) {
    UseSettings(R"({"EnableInfoLog":true,"EnableErrorLog":false})");
    Logger::LogWarning("careful");
    Logger::LogError("boom");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "careful"));
    EXPECT_FALSE(log->Contains("boom"));
    // Places filled by position; a place without its argument and a brace that opens none stay as written.
    Logger::LogFormat("{1} after {0}, {2} {x}", {"one", "two"});
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "two after one, {2} {x}"));

    // Reset comes before the file is deleted so that settings loaded for the first half do not
    // answer for the second.
    engine::Engine::Reset();
    engine::Files::Delete(assets / "Plexa/CoreSetting.json");
    UseSettings("");
    log->Clear();
    EXPECT_FALSE(Logger::HasSetting());
    Logger::LogError("boom");
    EXPECT_TRUE(log->Lines().empty());
}

}  // namespace
