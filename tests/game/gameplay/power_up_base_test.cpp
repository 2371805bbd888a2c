/*
 * Checks the life cycle that power-ups inherit from PowerUpBase, through a probe that records the
 * hooks it receives. Activation arms a timer; stepped frames run it down and call the effect while
 * play is active and the power-up is not paused; running out or a change to the Null state
 * deactivates it. State changes and the clear-data event are heard only while the component is
 * enabled, so the fixture leaves it disabled and its Start helper enables it before activating.
 */
#include "game/gameplay/powerups/power_up_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_controller.h"
#include "game/level/game_ref_manager.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;

// Records every hook it hears.
class ProbePowerUp : public PowerUpBase {
  public:
    std::vector<std::string> calls;
    // Counted apart from calls, because the effect runs frame after frame and would swamp the
    // ordered list the tests compare.
    int effects = 0;

  protected:
    void OnActivate() override { calls.push_back("activate"); }
    void PowerUpEffect() override { ++effects; }
    void OnDeactivate() override { calls.push_back("deactivate"); }
    void PauseEffect() override { calls.push_back("pause"); }
    void ResumeEffect() override { calls.push_back("resume"); }
    void ClearEffect() override { calls.push_back("clear"); }
};

class PowerUpBaseTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Play);
        LevelController::IsGamePlayActive = true;
        GameObject* hole = GameObject::Create("Hole");
        probe = hole->AddComponent<ProbePowerUp>();
        probe->duration = 3;
        probe->SetEnabled(false);
    }
    void Start(float d) {
        probe->SetEnabled(true);
        probe->Activate(d);
    }
    ProbePowerUp* probe = nullptr;
};

TEST_F(PowerUpBaseTest, CountsDownOnlyWhileActivePlayingAndUnpaused) {
    Start(1);
    Step(10);  // 0.2 s
    EXPECT_NEAR(probe->remainingDuration, 0.8f, 1e-4f);
    EXPECT_EQ(probe->effects, 10);

    LevelController::IsGamePlayActive = false;
    Step(10);
    EXPECT_NEAR(probe->remainingDuration, 0.8f, 1e-4f);
    LevelController::IsGamePlayActive = true;

    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Pause);
    Step(10);
    EXPECT_NEAR(probe->remainingDuration, 0.8f, 1e-4f);
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Play);
    EXPECT_NEAR(probe->remainingDuration, 0.8f, 1e-4f);  // the time at the pause

    int frames = 0;
    while (probe->isActive && frames < 100) Step(), ++frames;
    EXPECT_NEAR(frames, 40, 1);  // 0.8 s of 0.02 s frames
    EXPECT_FALSE(probe->enabled());
    // The count stood at 10 after the first 0.2 s, and the inactive and paused stretches added
    // none.
    EXPECT_EQ(probe->effects, 10 + frames - 1);  // no effect on the frame that ends it
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"activate", "pause", "resume", "deactivate"}));
}

TEST_F(PowerUpBaseTest, ZeroDurationKeepsTheLastNonZeroOneAndReactivationRestartsWithoutEnding) {
    Start(10);
    Step(5);
    probe->Activate(0);
    // Activate(10) had already replaced the fixture's 3, so 10 is what zero falls back to. The
    // remaining time goes from 9.9 back to 10, with a second activate and no deactivate between
    // them.
    EXPECT_FLOAT_EQ(probe->duration, 10);
    EXPECT_FLOAT_EQ(probe->remainingDuration, 10);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"activate", "activate"}));
    probe->Deactivate();
    Start(0);
    EXPECT_FLOAT_EQ(probe->remainingDuration, 10);
}

struct StateCase {
    GamePlayState prev, curr;
    std::vector<std::string> calls;  // heard after the activation
    bool active, paused;
};

TEST_F(PowerUpBaseTest, ReactsToEachGameplayStateChangeAsTheTableSays) {
    using S = GamePlayState;
    // In these rows only Play to Pause pauses and only Pause to Play resumes; Null to Pause is
    // ignored. A change to Null deactivates and then clears, in that order, even from Null itself.
    const std::vector<StateCase> table = {
        {S::Play, S::Pause, {"pause"}, true, true},
        {S::Pause, S::Play, {"resume"}, true, false},
        {S::Play, S::Null, {"deactivate", "clear"}, false, false},
        {S::Pause, S::Null, {"deactivate", "clear"}, false, false},
        {S::Null, S::Null, {"deactivate", "clear"}, false, false},
        {S::Play, S::Play, {}, true, false},
        {S::Null, S::Play, {}, true, false},
        {S::Null, S::Pause, {}, true, false},
        {S::Pause, S::Pause, {}, true, true},
    };
    for (const StateCase& c : table) {
        SCOPED_TRACE(static_cast<int>(c.prev) * 10 + static_cast<int>(c.curr));
        Start(5);
        // Set by hand because the previous state is put in place without notifying, so the probe
        // never hears the pause that would have set the flag.
        probe->isPaused = c.prev == S::Pause;
        probe->calls.clear();
        GamePlayStateManager::ChangeGamePlayStateWithoutNotify(c.prev);
        GamePlayStateManager::ChangeGamePlayState(c.curr);
        EXPECT_EQ(probe->calls, c.calls);
        EXPECT_EQ(probe->isActive, c.active);
        EXPECT_EQ(probe->isPaused, c.paused);
        if (probe->isActive) probe->Deactivate();
    }
}

TEST_F(PowerUpBaseTest, HearsStateChangesAndClearDataOnlyWhileEnabled) {
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Pause);
    GameRefManager::OnClearGameplayData().Raise();
    EXPECT_TRUE(probe->calls.empty());

    Start(2);
    GameRefManager::OnClearGameplayData().Raise();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"activate", "clear"}));
    EXPECT_TRUE(probe->isActive);  // the clear-data event leaves the timer running
    // The game state is still Pause from the start of the test, yet the timer runs out: the probe
    // was disabled when that change was raised, and the countdown goes by its own paused flag.
    AdvanceSeconds(2.1f);
    EXPECT_FALSE(probe->isActive);
    probe->calls.clear();
    GameRefManager::OnClearGameplayData().Raise();
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Null);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(PowerUpBaseTest, NullOnTheLastFrameStillDeactivatesOnceAndClearsAfter) {
    Start(0.02f);
    // One frame's worth of time is left, but Null ends it at once; the two frames after that must
    // not end it a second time.
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Null);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"activate", "deactivate", "clear"}));
    Step(2);
    EXPECT_EQ(probe->calls.size(), 3u);
}

}  // namespace
}  // namespace game
