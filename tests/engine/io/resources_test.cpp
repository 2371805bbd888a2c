/*
 * Loads assets of several kinds through the static Resources from a temporary root that the
 * fixture fills with small files. Paths are given without extension, and the requested type
 * decides how a file is read. Returned pointers are shared with a cache, so the tests compare
 * pointers to tell a cached asset from a newly read one. The last test uses the real assets folder
 * instead.
 */
#include "engine/io/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "temp_folder.h"

using engine::Resources;

namespace {

// A record filled from JSON through Fields, which ties each member name to its place in the
// struct. The defaults matter: a member missing from the JSON keeps its value from here.
struct GameDefinesData {
    int maxLevel = 10;
    std::string theme = "Default";
    static const engine::RecordFields<GameDefinesData>& Fields() {
        static const engine::RecordFields<GameDefinesData> f{engine::Field("maxLevel", &GameDefinesData::maxLevel),
                                                             engine::Field("theme", &GameDefinesData::theme)};
        return f;
    }
};

// Has no Fields, so it can be loaded only after a loader is registered for it.
struct Widget {
    std::string builtFrom;
};

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Mixes both line endings and gives the last row an extra cell, so the CSV test can check
        // that no carriage return stays in a cell and that rows may differ in length.
        Write("Configs/ConfigProps.txt", "PackID,ID\nA,1\r\nB,2,extra\n");
        Write("GameAssets/GameDefinesData.json", R"({"maxLevel":40,"unknown":1})");
        Write("GameAssets/Broken.json", R"({"maxLevel":"forty"})");
        Write("LevelTag.json", R"({"b":1,"a":2})");
        Write("Sounds/click.wav", "RIFF");
        Write("Sounds/pop.wav", "RIFF2");
        Resources::SetRoot(assets.path());
    }
    // Drops the static state, so the root set here and the assets cached under it do not reach the
    // next test.
    void TearDown() override { engine::StaticReset::ResetAll(); }
    void Write(const std::string& rel, const std::string& text) {
        std::string path = assets / rel;
        engine::Files::CreateDirectories(engine::Files::Parent(path));
        // A failed ASSERT leaves only this helper; the calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(engine::Files::WriteAtomic(path, text));
    }
    testing_support::TempFolder assets;
};

}  // namespace

TEST_F(ResourcesTest, LoadsTextJsonAndCsvByPathWithoutExtension) {
    auto text = Resources::Load<engine::TextAsset>("Configs/ConfigProps");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->name, "ConfigProps");
    EXPECT_EQ(text->text.substr(0, 9), "PackID,ID");
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Configs/ConfigProps"), text);  // cached and shared

    // The same path was just cached as a TextAsset, so the cache has to keep types apart.
    auto csv = Resources::Load<engine::CsvRows>("Configs/ConfigProps");
    ASSERT_TRUE(csv);
    ASSERT_EQ(csv->rows.size(), 3u);  // the final line break ends the last row
    EXPECT_EQ(csv->rows[1], (std::vector<std::string>{"A", "1"}));
    EXPECT_EQ(csv->rows[2], (std::vector<std::string>{"B", "2", "extra"}));

    auto json = Resources::LoadJson("LevelTag");
    ASSERT_TRUE(json);
    // The file has "b" before "a"; a container that sorts its keys would give "a" first.
    EXPECT_EQ(json->begin().key(), "b");  // document order
}

TEST_F(ResourcesTest, MissingAssetsAreNullAndLookedUpAgain) {
    std::shared_ptr<engine::TextAsset> out;
    EXPECT_FALSE(Resources::TryLoad("HardLevelReward", out));
    EXPECT_FALSE(Resources::Exists<engine::TextAsset>("HardLevelReward"));
    // The file appears after two failed lookups, so a miss must not be remembered.
    Write("HardLevelReward.txt", "later");
    EXPECT_TRUE(Resources::TryLoad("HardLevelReward", out));
    EXPECT_EQ(out->text, "later");
    EXPECT_FALSE(Resources::LoadText("../outside"));
    EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
    EXPECT_FALSE(Resources::LoadText("Configs"));  // a folder is not a text
}

TEST_F(ResourcesTest, DataAssetsAreTypedCachedAndReloadable) {
    auto defs = Resources::Load<GameDefinesData>("GameAssets/GameDefinesData");
    ASSERT_TRUE(defs);
    EXPECT_EQ(defs->maxLevel, 40);
    EXPECT_EQ(defs->theme, "Default");  // missing member keeps its default
    Write("GameAssets/GameDefinesData.json", R"({"maxLevel":41})");
    // The file already says 41, but Load still answers from the cache. Reload reads the file and
    // puts a new object in place instead of changing the old one, which is why defs stays at 40.
    EXPECT_EQ(Resources::Load<GameDefinesData>("GameAssets/GameDefinesData")->maxLevel, 40);
    EXPECT_EQ(Resources::Reload<GameDefinesData>("GameAssets/GameDefinesData")->maxLevel, 41);
    EXPECT_EQ(defs->maxLevel, 40);  // holders of the old asset keep it

    engine::LogCapture log;
    // A member of the wrong type fails the whole asset: the result is null with an error, not a
    // record with maxLevel at its default of 10.
    EXPECT_FALSE(Resources::Load<GameDefinesData>("GameAssets/Broken"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Resources: cannot read GameAssets/Broken as GameDefinesData"));
}

TEST_F(ResourcesTest, UnloadDropsCachedAssets) {
    auto a = Resources::Load<engine::TextAsset>("Sounds/click");
    Resources::Load<engine::TextAsset>("Sounds/pop");
    // The variable a still holds "click", so only "pop" is dropped and counted.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);  // "pop" is held by nobody else
    // Unload drops an asset even while it is held. Because a keeps the old object alive, its
    // address cannot be reused, so the comparison below is reliable.
    Resources::Unload("Sounds/click");
    EXPECT_NE(Resources::Load<engine::TextAsset>("Sounds/click"), a);
}

TEST_F(ResourcesTest, ModulesRegisterLoadersForTheirKinds) {
    Resources::RegisterLoader<Widget>([](const std::string& path) -> std::shared_ptr<Widget> {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        if (path.rfind("Prefabs/", 0) != 0) return nullptr;
        return std::make_shared<Widget>(Widget{path});
    });
    auto w = Resources::Load<Widget>("Prefabs/PopupWin");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->builtFrom, "Prefabs/PopupWin");
    EXPECT_FALSE(Resources::Load<Widget>("Other/Thing"));

    auto sounds = Resources::LoadAll<engine::TextAsset>("Sounds/");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]->name, "click");
    EXPECT_EQ(Resources::ListFolder("Sounds"), (std::vector<std::string>{"Sounds/click", "Sounds/pop"}));

    engine::LogCapture log;
    // A local type with neither fields nor a loader gives null and one log line.
    struct Unknown {};
    EXPECT_FALSE(Resources::Load<Unknown>("x"));
    EXPECT_EQ(log.Count("Resources: no loader for"), 1);
}

TEST(ResourcesRootTest, FindsTheShippedAssetsFolder) {
    engine::StaticReset::ResetAll();
    // The test runner sets SANDLOW_ASSETS; without it the search beside the executable or the build's folder
    // must find the same folder.
    const char* env = std::getenv("SANDLOW_ASSETS");
    // The text is copied before unsetenv, since the pointer from getenv may not stay valid after
    // the environment changes.
    std::string saved = env ? env : "";
    unsetenv("SANDLOW_ASSETS");
    std::string found = Resources::Root();
    // The variable is restored before the first assertion, so a failure cannot leave it unset for
    // later tests. The reset below makes the final load look for the root afresh.
    if (!saved.empty()) setenv("SANDLOW_ASSETS", saved.c_str(), 1);
    engine::StaticReset::ResetAll();
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(engine::Files::Exists(found + "/Scripts"));
    EXPECT_TRUE(Resources::Load<engine::TextAsset>("Scripts/demo"));
}
