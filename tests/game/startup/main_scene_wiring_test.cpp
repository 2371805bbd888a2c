// What the main shell wires after its layouts are built: the reward fly-in with its targets, the bars' parts of the
// view manager, the settings button and the tooltip (hidden until asked).
#include "game/startup/main_scene_wiring.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "game/home/state_home.h"
#include "game/startup/startup_scenes.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/view_manager.h"
#include "game/ui/widgets/tool_tip_control.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game::test {
namespace {

class MainShellTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder data;
};

TEST_F(MainShellTest, TheShellCarriesTheFlyInTheBarsPartsSettingsAndAHiddenTooltip) {
    MainShell shell = BuildMainShell();
    shell.viewManager->gameSceneBuildIndex = -1;
    shell.popups->openLoadingOnStart = false;
    Step(3);

    ResourcesAnimationController* fly = ResourcesAnimationController::Instance();
    ASSERT_NE(fly, nullptr);
    EXPECT_TRUE(fly->iconRewardPrefab);
    EXPECT_TRUE(fly->heartRect);
    EXPECT_TRUE(fly->boosterAnimationDestination);
    EXPECT_EQ(fly->anchorList.size(), 6u);
    EXPECT_EQ(ResourcesAnimationController::CoinDisplayController(), shell.viewManager->coinPart.get());

    ViewManager* views = shell.viewManager;
    EXPECT_TRUE(views->horizontalLayoutGroupTopHome);
    EXPECT_TRUE(views->avatarPartIcon);
    EXPECT_TRUE(views->mailPart);
    ASSERT_TRUE(views->taskbarInGame);
    EXPECT_TRUE(views->taskbarInGame->coinPart);
    auto* home = dynamic_cast<StateHome*>(views->homeView.get());
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->uiFlyingAnimController);

    ToolTipControl* tip = ToolTipControl::instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->IsShowed());
    ASSERT_TRUE(tip->_rectTransformArrow);
    EXPECT_FALSE(tip->_rectTransformArrow->gameObject()->activeSelf()) << "the tooltip shows nothing at start";

    // The settings button opens the settings popup through the home view.
    auto* settings = LayoutContext::FindIn<engine::Button>(shell.top, "Bar/Settings");
    ASSERT_NE(settings, nullptr);
    AdvanceSeconds(1.0f);  // the home view's entry settles
    settings->onClick.Invoke();
    AdvanceSeconds(1.0f);
    EXPECT_TRUE(shell.popups->IsPopupActive(PopupID::Settings));
    EXPECT_EQ(log->Count("Main scene:"), 0) << "every part the wiring looks for is in the layouts";
}

}  // namespace
}  // namespace game::test
