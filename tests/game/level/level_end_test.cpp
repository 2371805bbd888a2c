// What a won level reports beyond the player data: leaderboards, the profile, and the start hook of the cost
// attribution.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/data/game_data.h"
#include "game/home/state_home.h"
#include "game/level/game_ref_manager.h"
#include "game/social/profile/gpx_profile_manager.h"
#include "game/social/profile/social_leaderboard_manager.h"
#include "game/ui/resources_animation_controller.h"
#include "services/analytics/cost_attribution.h"
#include "test_engine.h"

namespace game {
namespace {

using Plexa::SocialLeaderboardManager;

constexpr const char* kLevelBoard = "pqglw3JSbtzWmCyhaVSO";

class LevelEndTest : public engine::TestEngine {};

// A board that records the score each push would send.
class RecordingBoard : public Plexa::SocialLeaderboardLayer {
  public:
    // The manager takes ownership of the board, so the scores go into a vector that the test keeps
    // and can read afterwards.
    RecordingBoard(const std::string& id, std::vector<int>& pushes)
        : SocialLeaderboardLayer(Plexa::LeaderboardType::PlayerLeaderboard, id, "maximum"), pushes_(pushes) {}
    // Nothing is sent. The score is noted and success reported at once, so the caller goes on as
    // if the push had been accepted. The callback may be empty.
    void PushScore(bool, std::function<void(bool)> callback) override {
        pushes_.push_back(ScoreToPush());
        if (callback) callback(true);
    }

  private:
    std::vector<int>& pushes_;
};

TEST_F(LevelEndTest, WinsPushTheLeaderboardsOnTheFirstWinThenEveryFifthLevelAndCountSeasonPoints) {
    GameRefManager* flow = GameRefManager::I();
    std::vector<int> levelPushes, seasonPushes;
    SocialLeaderboardManager::Add(std::make_unique<RecordingBoard>(kLevelBoard, levelPushes));
    auto* season = SocialLeaderboardManager::Add(std::make_unique<RecordingBoard>("season-7", seasonPushes));
    // Gives the season a known start: 40 plus one point for each of the six wins is the 46
    // expected below.
    season->SetLastPush(40);
    Plexa::StateLeaderboard::LeaderboardSeasonalID = "season-7";
    GameData::ForceUpdateLevel(11);         // display level 12: the first win raises the score to 13
    std::vector<int> streakAtProfileEvent;  // the profile hears each win after the streak has risen
    // The callback writes to a local vector, so it has to be unsubscribed before the test returns.
    engine::EventToken profile = GPX_ProfileManager::OnWinLevelTrigger().Subscribe(
        [&] { streakAtProfileEvent.push_back(GameData::GetCurrentWinStreak()); });
    for (int win = 0; win < 6; ++win) {
        // The flag is lowered before each call so that the same flow can win six times in a row.
        flow->isComplete = false;
        flow->OnClearLevel();
    }
    GPX_ProfileManager::OnWinLevelTrigger().Unsubscribe(profile);
    EXPECT_EQ(streakAtProfileEvent, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(GameData::GetCurrentDisplayLevel(), 18);
    // The first win pushes 13. The next push needs a distance of five, 13 + 5 = 18, which the
    // sixth win reaches.
    EXPECT_EQ(levelPushes, (std::vector<int>{13, 18})) << "14 to 17 are within four of the last push";
    EXPECT_EQ(flow->_levelHasPushed, 18);
    EXPECT_EQ(season->GetLastPush(), 46) << "one point a win, counted on the device";
    EXPECT_EQ(seasonPushes.size(), 2u) << "the season goes out with the pushes of every board, not on each win";
}

TEST_F(LevelEndTest, TheControllersStartRunsTheCostAttributionHookOnceTheBackEndIsReady) {
    std::vector<std::function<void(const std::string&)>> asked;
    // The fake partner only stores the callback, so the test decides when the id arrives. It must
    // exist before the flow is made, since the flow's start runs the hook.
    services::CostAttribution::Create([&](std::function<void(const std::string&)> done) { asked.push_back(done); });
    GameRefManager::I();
    // The hook does not run inside I() but some frames later, so the test steps until it has, for
    // at most 30 frames.
    for (int i = 0; i < 30 && !services::CostAttribution::Instance()->IsInitialized(); ++i) Step();
    ASSERT_TRUE(services::CostAttribution::Instance()->IsInitialized());
    ASSERT_EQ(asked.size(), 1u) << "the partner is asked for the id once";
    asked[0]("");
    asked[0]("install-42");
    asked[0]("install-43");
    // The partner may answer more than once: install-42 is kept, and the later install-43 does not
    // replace it.
    EXPECT_EQ(services::CostAttribution::Instance()->AttributionId(), "install-42");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(LevelEndTest, TheLevelsCoinsFlyInOnceAtHomeAndNotAgain) {
    GameRefManager* flow = GameRefManager::I();
    auto* fly = engine::GameObject::Create("Fly")->AddComponent<ResourcesAnimationController>();
    // Without this frame the controller would not be listening yet, and the first home entry would
    // pass unseen.
    Step();  // the controller starts: it follows the home screen's entry from now on
    flow->CurrentLevelCoinCollected = 7;
    StateHome::OnHomeEnter().Raise();
    // The 7 coins are moved, not copied: the flow's counter falls to 0 as the controller takes
    // them as pending.
    EXPECT_EQ(flow->CurrentLevelCoinCollected, 0);
    EXPECT_TRUE(ResourcesAnimationController::IsPlaying());
    EXPECT_EQ(fly->pendingResource().Coin, 7);
    // Empties the pending amount by hand, so anything found after the second entry could only have
    // come from the flow again.
    fly->SetResourceToDefault();
    StateHome::OnHomeEnter().Raise();
    EXPECT_TRUE(fly->CheckResourceIsDefault()) << "nothing left to show";
}

}  // namespace
}  // namespace game
