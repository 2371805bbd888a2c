/*
 * Tests how asset bundles are downloaded, stored and loaded again at the next start, using a local
 * HTTP server and a temporary data folder. Start builds the manager, Seed plants what an earlier
 * run would have left, and Restart replaces the engine while files and prefs stay. The level tests
 * show that a new bundle takes over only after a good download. The cup test follows one model
 * from its request to a cached file, a template and a copy.
 */
#include "game/core/services/asset_bundle_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/net/http.h"
#include "http_test_server.h"
#include "temp_folder.h"
#include "test_engine.h"

using game::AssetBundleManager;
using game::BundleData;

namespace {

struct LevelList {
    std::vector<int> levels;
    // The field table is built once, on first use, and links the "levels" key to the member so
    // that the bundle's data can be read into it.
    static const engine::RecordFields<LevelList>& Fields() {
        static const engine::RecordFields<LevelList> f{engine::Field("levels", &LevelList::levels)};
        return f;
    }
};

// The argument is pasted in as raw JSON and must therefore be a complete array such as "[1,2,3]".
std::string BundleText(const std::string& levels) {
    return R"({"format":"sandlow-bundle","assets":[{"name":"Levels","type":"LevelDatabase","data":{"levels":)" +
           levels + "}}]}";
}

// The thumbnail's asset name differs from its sprite name, so the test can tell which of them the
// loaded sprite takes: it is "gold_cup_thumb".
const char* kCupBundle =
    R"({"format":"sandlow-bundle","assets":[{"name":"Gold Cup","type":"Model","data":{"mesh":"cup"}},)"
    R"({"name":"thumb here","type":"Sprite","data":{"sprite":"gold_cup_thumb","width":64,"height":64}}]})";

class AssetBundleManagerTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        engine::Prefs::Open(engine::Prefs::DefaultPath());
    }
    AssetBundleManager* Start() {
        engine::GameObject* go = engine::GameObject::Create("Bundles");
        // The object stays inactive until the URL is set, because the manager would otherwise
        // start without the test server's address. Activating it is what sets it going.
        go->SetActive(false);
        AssetBundleManager* m = go->AddComponent<AssetBundleManager>();
        m->DOWNLOAD_CUP_MAIN_URL = server.Url("/cups");
        go->SetActive(true);
        return m;
    }
    // Simulates the next start: a fresh engine over the same data folder and store.
    AssetBundleManager* Restart() {
        // Saved first, as the reset engine reads the prefs back from disk. Pointers from before
        // the reset are no longer valid, so tests take the manager again from the return value.
        engine::Prefs::Save();
        engine::Engine::Reset();
        engine::Prefs::Open(engine::Prefs::DefaultPath());
        return Start();
    }
    // Writes the bundle file and the matching entry in the saved list; the manager needs both to
    // reload. Call it before Start or Restart, since the manager reads them as it starts.
    void Seed(int version, const std::string& levels) {
        engine::DataFolder::WriteText("LevelDesign", BundleText(levels));
        engine::Prefs::SetString("YDSavedBundle", R"({"BundleDatas":[{"Name":"LevelDesign","Url":")" +
                                                      server.Url("/ld") + R"(","Version":)" + std::to_string(version) +
                                                      "}]}");
    }
    std::vector<int> Levels(AssetBundleManager* m) {
        auto db = m->GetDataAsset<LevelList>("LevelDesign", 0);
        // A missing asset and an empty level list look the same here, so tests that expect nothing
        // loaded ask GetDataAsset directly.
        return db ? db->levels : std::vector<int>{};
    }
    bool Settle(const std::string& path, int hits) {
        // The server counts a hit before the client has finished, so the wait also needs the
        // client to have no request running. The hit count covers the whole test and does not
        // start again with each call.
        bool ok = testing_support::RunFramesUntil(
            [&] { return server.Hits(path) >= hits && engine::Http::ActiveCount() == 0; });
        // Two more frames let the manager deal with the finished download before the test looks at
        // the result.
        Step(2);
        return ok;
    }

    // Both members exist before SetUp runs, so the prefs are opened with the temporary folder
    // already in place.
    testing_support::TempDataFolder data;
    testing_support::HttpTestServer server;
};

TEST_F(AssetBundleManagerTest, FirstStartInitsEmptyListAndSecondStartReloadsFile) {
    AssetBundleManager* m = Start();
    EXPECT_EQ(AssetBundleManager::Ins(), m);
    EXPECT_TRUE(log->Contains("[asset] init save"));
    EXPECT_EQ(m->GetDataAsset<LevelList>("LevelDesign", 0), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "AssetBundle 'LevelDesign' not found."));

    // Planted while the first manager is running, and picked up by the one that Restart creates.
    Seed(2, "[1,2,3]");
    m = Restart();
    EXPECT_TRUE(log->Contains("[asset] reload file:LevelDesign"));
    EXPECT_EQ(Levels(m), (std::vector<int>{1, 2, 3}));
    // The seeded bundle holds a single asset, so index 1 is already past the end: a warning and
    // null, not a failure.
    EXPECT_EQ(m->GetDataAsset<LevelList>("LevelDesign", 1), nullptr);
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Warning, "Index 1 is out of range for assets in bundle 'LevelDesign'."));
    EXPECT_EQ(m->GetTextAsset("LevelDesign", 0)->text, R"({"levels":[1,2,3]})");
}

TEST_F(AssetBundleManagerTest, SameUrlAndVersionOrEmptyUrlDownloadsNothing) {
    Seed(2, "[1]");
    AssetBundleManager* m = Start();
    m->UpdateData(BundleData{"LevelDesign", server.Url("/ld"), 2});
    EXPECT_TRUE(log->Contains("[asset] same url and version so ignore to download"));
    EXPECT_EQ(Levels(m), std::vector<int>{1});

    // An empty URL unloads the current levels even though there is nothing to fetch in their
    // place.
    m->UpdateData(BundleData{"LevelDesign", "", 3});
    EXPECT_TRUE(log->Contains("[asset] url empty nothing to download"));
    EXPECT_EQ(m->GetDataAsset<LevelList>("LevelDesign", 0), nullptr);  // built-in levels for the rest of the run
    // Matches the saved entry again, so it is ignored; it does not bring back the levels just
    // unloaded.
    m->UpdateData(BundleData{"LevelDesign", server.Url("/ld"), 2});
    EXPECT_EQ(m->GetDataAsset<LevelList>("LevelDesign", 0), nullptr);
    // Frames are run first, so that a request started late would still be counted.
    Step(10);
    EXPECT_EQ(server.Hits("/ld"), 0);
}

TEST_F(AssetBundleManagerTest, NewVersionReplacesFileAndListOnlyAfterSuccess) {
    Seed(1, "[1]");
    AssetBundleManager* m = Start();
    server.Respond("/ld2", 200, BundleText("[7,8]"));
    m->UpdateData(BundleData{"LevelDesign", server.Url("/ld2"), 2});
    EXPECT_EQ(m->GetDataAsset<LevelList>("LevelDesign", 0), nullptr);  // old one unloaded while downloading
    ASSERT_TRUE(Settle("/ld2", 1));
    EXPECT_TRUE(log->Contains("[asset] download new data success"));
    EXPECT_EQ(Levels(m), (std::vector<int>{7, 8}));
    // The new entry replaces the old one of the same name; an appended one would make two.
    EXPECT_EQ(m->savedBundles().BundleDatas.size(), 1u);
    EXPECT_EQ(m->savedBundles().BundleDatas[0].Version, 2);
    EXPECT_NE(engine::Prefs::GetString("YDSavedBundle").find(R"("Version":2)"), std::string::npos);
    // The temporary download file must be gone once its content has taken over.
    EXPECT_FALSE(engine::DataFolder::Exists("LevelDesign.download"));
    m = Restart();
    EXPECT_EQ(Levels(m), (std::vector<int>{7, 8}));
}

TEST_F(AssetBundleManagerTest, FailedOrBrokenDownloadKeepsOldFileForNextStart) {
    Seed(1, "[1]");
    AssetBundleManager* m = Start();
    // The server answers 200, so only opening the content as a bundle can reveal the failure.
    server.Respond("/broken", 200, "not a bundle");
    m->UpdateData(BundleData{"LevelDesign", server.Url("/broken"), 2});
    ASSERT_TRUE(Settle("/broken", 1));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Bundle is null"));
    EXPECT_TRUE(log->Contains("[asset] download new data failed"));
    // No answer was set up for this path, so the server returns 404 and the download fails at the
    // HTTP level.
    m->UpdateData(BundleData{"LevelDesign", server.Url("/gone"), 3});
    ASSERT_TRUE(Settle("/gone", 1));
    EXPECT_EQ(log->Count("Webreg error=HTTP 404"), 1);
    EXPECT_EQ(m->GetDataAsset<LevelList>("LevelDesign", 0), nullptr);  // until the next start
    // The saved entry still describes the old file, which is why the restart below can load [1]
    // again.
    EXPECT_EQ(m->savedBundles().BundleDatas[0].Version, 1);
    EXPECT_FALSE(engine::DataFolder::Exists("LevelDesign.download"));
    m = Restart();
    EXPECT_EQ(Levels(m), std::vector<int>{1});
}

TEST_F(AssetBundleManagerTest, UnsafeBundleNameIsRefused) {
    AssetBundleManager* m = Start();
    server.Respond("/evil", 200, BundleText("[1]"));
    // The name would lead out of the data folder if used as a path. It must be refused before any
    // request is made, hence zero hits, and nothing may enter the saved list.
    m->UpdateData(BundleData{"../escape", server.Url("/evil"), 1});
    Step(5);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[asset] refused bundle name \"../escape\""));
    EXPECT_TRUE(log->Contains("[asset] download new data failed"));
    EXPECT_EQ(server.Hits("/evil"), 0);
    EXPECT_TRUE(m->savedBundles().BundleDatas.empty());
}

TEST_F(AssetBundleManagerTest, CupDownloadsOnceAndReloadsFromFileAfterRestart) {
    AssetBundleManager* m = Start();
    server.Respond("/cups/gold cup", 200, kCupBundle);
    int successes = 0, failures = 0;
    EXPECT_FALSE(m->IsCupDownloaded("Gold Cup"));
    // The counters are captured by reference, so the download has to settle before they are read
    // or go out of scope.
    m->DownloadCup(
        "Gold Cup", [&](AssetBundleManager::BundlePtr) { ++successes; }, [&] { ++failures; });
    ASSERT_TRUE(Settle("/cups/gold cup", 1));
    // The cup name is put in lower case for both URL and file, and the space is encoded only in
    // the request: "Gold Cup" is asked for as gold%20cup and stored as "gold cup".
    EXPECT_EQ(server.LastTarget("/cups/gold cup"), "/cups/gold%20cup");
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(m->IsCupDownloaded("Gold Cup"));
    EXPECT_TRUE(engine::Files::Exists(data / "cups/gold cup"));
    engine::GameObject* model = m->GetCup("Gold Cup");
    ASSERT_NE(model, nullptr);
    // The cached model is kept inactive as a template; InstatiateCup returns a separate, active
    // copy with "(Clone)" added to its name.
    EXPECT_FALSE(model->activeSelf());
    engine::GameObject* copy = m->InstatiateCup("Gold Cup");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->name, "Gold Cup(Clone)");
    ASSERT_NE(m->GetCupThumbnail("Gold Cup"), nullptr);
    EXPECT_EQ(m->GetCupThumbnail("Gold Cup")->name, "gold_cup_thumb");

    m = Restart();
    EXPECT_TRUE(m->IsCupDownloaded("Gold Cup"));
    ASSERT_NE(m->GetCup("Gold Cup"), nullptr);
    EXPECT_TRUE(log->Contains("[asset] reload file:Gold Cup"));
    EXPECT_EQ(m->GetCup("Silver Cup"), nullptr);

    // A refused name still reports to the caller through the failure callback, exactly once. The
    // success callback is null here and must not be needed.
    m->DownloadCup("../x", nullptr, [&] { ++failures; });
    Step(3);
    EXPECT_EQ(failures, 1);
}

}  // namespace
