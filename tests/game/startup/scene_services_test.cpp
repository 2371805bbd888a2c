// The run's service objects as the gameplay scene's boot places them: once, kept across scene loads, with the clip
// lists loaded and the remote configuration's dependent tables ready for a level.
#include "game/startup/scene_services.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/io/prefs.h"
#include "game/audio/audio_load_helper.h"
#include "game/audio/audio_system.h"
#include "game/core/config/remote_config_utils.h"
#include "game/core/services/asset_bundle_manager.h"
#include "game/core/services/connectivity_manager.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/heart.h"
#include "game/data/remote_json_configs.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

class SceneServicesTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        engine::Prefs::Open(engine::Prefs::DefaultPath());
    }
    // Runs until the clips and the remote fetch are done (a start-up left half way leaks its pending tasks).
    void Settle() {
        for (int i = 0; i < 300 && !(AudioLoadHelper::isLoadedAll && FirebaseRemoteConfigMgr::fetchComplete); ++i)
            Step();
    }
    testing_support::TempDataFolder data;
};

TEST_F(SceneServicesTest, PlacedOnceAndKeptAcrossSceneLoads) {
    SceneServices::Place();
    FirebaseRemoteConfigMgr* remote = engine::FindObjectOfType<FirebaseRemoteConfigMgr>();
    ASSERT_NE(remote, nullptr);
    ASSERT_NE(AssetBundleManager::Ins(), nullptr);
    ASSERT_NE(ConnectivityManager::Instance(), nullptr);
    ASSERT_NE(WeeklyChallenge::RealTimeManager::instance(), nullptr);
    ASSERT_NE(Heart::instance(), nullptr);
    ASSERT_NE(AudioLoadHelper::instance, nullptr);

    engine::SceneManager::Register(1, "Next", [] {});
    engine::SceneManager::LoadScene("Next");
    Step(2);
    SceneServices::Place();  // a reloaded gameplay scene
    EXPECT_EQ(engine::FindObjectOfType<FirebaseRemoteConfigMgr>(), remote);
    EXPECT_EQ(engine::FindObjectsOfType<AudioLoadHelper>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<AssetBundleManager>().size(), 1u);
    Settle();
}

TEST_F(SceneServicesTest, ClipsLoadPriorityFirstAndTheRemoteTablesAreReadyForALevel) {
    SceneServices::Place();
    Settle();
    ASSERT_TRUE(AudioLoadHelper::isLoadedPriority);
    ASSERT_TRUE(AudioLoadHelper::isLoadedAll);
    for (const char* clip : {"gameplay4", "homescreen1", "Hole_Eat_Goal", "Grab Coins", "Game jump"})
        EXPECT_TRUE(AudioSystem::allMusic.count(clip)) << clip;
    EXPECT_FALSE(log->Contains(engine::LogLevel::Error, "SceneServices:"));

    ASSERT_TRUE(FirebaseRemoteConfigMgr::fetchComplete);
    EXPECT_NE(ContinueCondition::instance, nullptr) << "continue offers need their configuration";
    DifficultConfig difficulty = Yondo::RemoteConfigUtils::GetLevelDifficulty<DifficultConfig>();
    EXPECT_EQ(difficulty.DifficultLevelStart, 30);
    EXPECT_EQ(difficulty.TimePerLevelHard, 90);
}

// The network clock listens to the probe from the moment it is enabled, so the probe must exist before it.
TEST_F(SceneServicesTest, TheClockHearsTheProbe) {
    SceneServices::Place();
    ConnectivityManager* probe = ConnectivityManager::Instance();
    WeeklyChallenge::RealTimeManager* clock = WeeklyChallenge::RealTimeManager::instance();
    ASSERT_TRUE(probe && clock);
    const size_t listeners = probe->OnConnectivityChange.Count();
    clock->gameObject()->SetActive(false);
    EXPECT_EQ(probe->OnConnectivityChange.Count(), listeners - 1) << "the clock was not listening";
    clock->gameObject()->SetActive(true);
    EXPECT_EQ(probe->OnConnectivityChange.Count(), listeners);
    Settle();
}

// Lives promised by a reward screen before the last run ended land once the lives widget is placed.
TEST_F(SceneServicesTest, PendingLivesOfAPastRunLand) {
    Heart::IncreaseHeart(-Heart::GetHeart() + 1);
    Heart::IncreaseHeartTemp(2);
    const int before = Heart::GetHeart();
    SceneServices::Place();
    Step(2);
    EXPECT_EQ(Heart::GetHeart(), before + 2);
    EXPECT_EQ(engine::Prefs::GetInt("HeartTemp", -1), 0);
    Settle();
}

}  // namespace
}  // namespace game
