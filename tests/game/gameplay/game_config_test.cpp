// The downloaded level-design bundle as the level flow reads it: parsed once per bundle, and the level the flow points
// into stays readable after later reads and after a newer bundle replaced it (CI runs this under the sanitizers).
#include "game/gameplay/level/game_config.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/net/http.h"
#include "game/core/services/asset_bundle_manager.h"
#include "game/level/game_ref_manager.h"
#include "http_test_server.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

// A level-design bundle whose levels have the given clocks (one placement each, so the database is valid).
std::string LevelDesignBundle(std::initializer_list<int> timers) {
    std::string levels;
    for (int t : timers) {
        if (!levels.empty()) levels += ",";
        levels +=
            R"({"themeName":"Fruits","timer":)" + std::to_string(t) +
            R"(,"goalsUniqueIDs":["Fruits_Grapes"],"goalMechanicTypes":[0],"props":[{"propUniqueID":"Fruits_Grapes"}]})";
    }
    return R"({"format":"sandlow-bundle","assets":[{"name":"Levels","type":"LevelDatabase","data":{"levels":[)" +
           levels + "]}}]}";
}

class GameConfigTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        engine::Prefs::Open(engine::Prefs::DefaultPath());
        bundles = engine::GameObject::Create("Bundles")->AddComponent<AssetBundleManager>();
    }
    // Brings the "LevelDesign" bundle to a version served at `path`, as the remote configuration does.
    bool Download(const std::string& path, int version, const std::string& body) {
        server.Respond(path, 200, body);
        const int before = server.Hits(path);
        bundles->UpdateData(BundleData{"LevelDesign", server.Url(path), version});
        bool ok = testing_support::RunFramesUntil(
            [&] { return server.Hits(path) > before && engine::Http::ActiveCount() == 0; });
        Step(2);
        return ok && bundles->GetAssetBundle("LevelDesign") != nullptr;
    }

    testing_support::TempDataFolder data;
    testing_support::HttpTestServer server;
    AssetBundleManager* bundles = nullptr;
};

TEST_F(GameConfigTest, OneParsePerBundleAndTheFlowsLevelOutlivesRepeatedReads) {
    ASSERT_TRUE(Download("/ld1", 1, LevelDesignBundle({41, 42})));
    GameRefManager* flow = GameRefManager::I();
    flow->PrepareLevel(true);  // points CurrentLevelData into the downloaded database
    ASSERT_NE(flow->CurrentLevelData, nullptr);
    // A level start reads the database again (the controller, the difficulty rules): each read must not free it.
    LevelDatabase* first = flow->GetLevelDatabase();
    EXPECT_EQ(flow->GetLevelDatabase(), first);
    EXPECT_EQ(GameConfig::GetLevelDatabase().get(), first);
    EXPECT_EQ(GameConfig::LevelDatabaseParseCount(), 1);
    EXPECT_EQ(flow->CurrentLevelData->timer, 41.0f);
}

TEST_F(GameConfigTest, ANewerBundleIsParsedOnceAndTheOldLevelStaysReadable) {
    ASSERT_TRUE(Download("/ld1", 1, LevelDesignBundle({41})));
    GameRefManager* flow = GameRefManager::I();
    flow->PrepareLevel(true);
    Level* playing = flow->CurrentLevelData;
    ASSERT_NE(playing, nullptr);

    // The next version arrives mid-level: the old bundle is unloaded while downloading, then replaced.
    ASSERT_TRUE(Download("/ld2", 2, LevelDesignBundle({77})));
    LevelDatabase* next = flow->GetLevelDatabase();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetLevel(0)->timer, 77.0f);
    EXPECT_EQ(flow->GetLevelDatabase(), next);
    EXPECT_EQ(GameConfig::LevelDatabaseParseCount(), 2);
    EXPECT_EQ(playing->timer, 41.0f);  // the level in play still points into the first database
}

TEST_F(GameConfigTest, NoBundleOrALocalMarkAnswersNull) {
    EXPECT_EQ(GameConfig::GetLevelDatabase(), nullptr);
    ASSERT_TRUE(Download("/ld1", 1, LevelDesignBundle({41})));
    ASSERT_NE(GameConfig::GetLevelDatabase(), nullptr);
    bundles->UpdateData(BundleData{"LevelDesign", "", 2});  // remote data: use the built-in levels from now on
    EXPECT_EQ(GameConfig::GetLevelDatabase(), nullptr);
    EXPECT_EQ(GameConfig::LevelDatabaseParseCount(), 1);
}

}  // namespace
}  // namespace game
