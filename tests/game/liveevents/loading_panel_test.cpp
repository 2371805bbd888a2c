/*
 * Checks when the waiting panel closes: when its owner hides it, or by itself after the network is
 * lost or a frame limit is reached. The fixture replaces the real network state, so the machine
 * running the tests has no influence.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/net/reachability.h"
#include "game/liveevents/game_event_loading_panel.h"
#include "test_engine.h"

namespace game {
namespace {

class LoadingPanelTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        panel = engine::GameObject::Create("Wait")->AddComponent<GameEventLoadingPanel>();
        panel->hideDelay = 0.5f;
        owner = engine::GameObject::Create("Owner");
        other = engine::GameObject::Create("Other");
    }
    void TearDown() override {
        // The override is static and would carry over into later tests if it weren't cleared.
        engine::Reachability::SetOverride(std::nullopt);
        engine::TestEngine::TearDown();
    }
    GameEventLoadingPanel* panel = nullptr;
    engine::GameObject* owner = nullptr;
    engine::GameObject* other = nullptr;
};

TEST_F(LoadingPanelTest, HidingIsForWhoeverShowedIt) {
    ASSERT_EQ(GameEventLoadingPanel::I(), panel);
    panel->Show(owner, "Waiting for opponents...");
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_EQ(panel->Message(), "Waiting for opponents...");
    // A caller that didn't show the panel can't close it for the one still waiting.
    panel->Hide(other);
    EXPECT_TRUE(panel->IsShowing());
    panel->Hide(owner);
    EXPECT_FALSE(panel->IsShowing());
}

TEST_F(LoadingPanelTest, LostReachabilityOrTheFrameLimitShowTheirTextThenHide) {
    struct Case {
        bool reachable;
        int frames;
        const char* text;
    };
    // A lost network is noticed on the first frame, while the time-out needs the full number of
    // frames.
    for (const Case& c : {Case{false, 1, GameEventLoadingPanel::kNoInternetText},
                          Case{true, GameEventLoadingPanel::kTimeOutFrames, GameEventLoadingPanel::kTimeOutText}}) {
        engine::Reachability::SetOverride(c.reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : engine::NetworkReachability::NotReachable);
        panel->Show(owner, "Waiting");
        // Stops one frame short of the limit, so the next single step is the one that must change
        // the text.
        if (c.frames > 1) Step(c.frames - 1, 1.0f / 60);
        EXPECT_EQ(panel->Message(), "Waiting") << c.text;
        Step(1, 1.0f / 60);
        EXPECT_EQ(panel->Message(), c.text);
        EXPECT_TRUE(panel->IsShowing());
        // Just past the hideDelay of 0.5 s, during which the player can read the text.
        AdvanceSeconds(0.6f);
        EXPECT_FALSE(panel->IsShowing()) << c.text;
    }
}

}  // namespace
}  // namespace game
