/*
 * Runs a level transition screen through two levels in a row and checks that the goal slot used
 * again shows the second level's label. The fixture pairs the controller with a view built from a
 * layout, and one helper resets, fills and shows the screen before it reads the text back.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/gameplay/level/level.h"
#include "game/level/level_hud.h"
#include "game/level/transition_loading_controller.h"
#include "game/ui/screens/layout_builder.h"
#include "test_engine.h"

namespace game {
namespace {

class TransitionGoalsTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        screen = engine::GameObject::Create("Transition")->AddComponent<TransitionLoadingController>();
        view = LayoutBuilder::Build("Layouts/TransitionLoading");
        // Ends the setup when the layout can't be built, since the next line dereferences the
        // view.
        ASSERT_NE(view, nullptr);
        view->AddComponent<TransitionLoadingView>();
    }
    // The transition screen of a level whose only goal is `goalId`; answers what its first goal slot reads.
    std::string Show(const std::string& goalId) {
        OrderedMap<int> goals;
        goals[goalId] = 6;
        screen->ResetTransLoading();
        screen->SetupGoalCardDataAndTime(goals, "1:00", 1, true);
        screen->OnShowTransitionLoading();
        AdvanceSeconds(0.5f);
        auto* label = LayoutContext::FindIn<engine::Text>(view, "Banner/Goals/Goal0/Label");
        return label ? label->text() : "(no label)";
    }
    TransitionLoadingController* screen = nullptr;
    engine::GameObject* view = nullptr;
};

TEST_F(TransitionGoalsTest, TheNextLevelsGoalReplacesThePreviousOneInAReusedSlot) {
    EXPECT_EQ(Show("Test_Alpha"), "Alpha");
    screen->OnCloseTransitionLoading();
    AdvanceSeconds(0.5f);
    // The same controller and view serve both levels, so a label left over from the first would
    // read "Alpha" here.
    EXPECT_EQ(Show("Test_Beta"), "Beta");
}

}  // namespace
}  // namespace game
