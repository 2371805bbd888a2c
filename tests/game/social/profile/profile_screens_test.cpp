// The profile's game screens: the community-group invitation's once-a-day rule and the home profile tutorial.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/data/game_data.h"
#include "game/social/profile/fb_group_invite.h"
#include "game/social/profile/profile_tutorial.h"
#include "game/social/profile/profile_view_widgets.h"
#include "support/test_engine.h"

namespace Plexa {
namespace {

class ProfileScreensTest : public engine::TestEngine {};

TEST_F(ProfileScreensTest, TheInvitationComesOncePerDayOfTheMonthUntilJoined) {
    StateFbGroupInvite::OnResetData();
    EXPECT_TRUE(StateFbGroupInvite::CheckConditionToShow(5));
    EXPECT_FALSE(StateFbGroupInvite::CheckConditionToShow(5));  // the check used the day up
    EXPECT_TRUE(StateFbGroupInvite::CheckConditionToShow(6));
    EXPECT_FALSE(StateFbGroupInvite::CheckConditionToShow(6));
    game::GameData::SetHasClickJoinFacebookGroupInvite(true);
    EXPECT_FALSE(StateFbGroupInvite::CheckConditionToShow(7));
    // A wipe of the device data allows it again.
    StateFbGroupInvite::OnResetData();
    EXPECT_TRUE(StateFbGroupInvite::CheckConditionToShow(6));
    // No group configured: never.
    StateFbGroupInvite::OnResetData();
    EXPECT_FALSE(StateFbGroupInvite::CheckConditionToShow());
}

TEST_F(ProfileScreensTest, TheTutorialLiftsTheAvatarOnceAndPutsItBackFirstInItsBar) {
    game::GameData::SetFinishProfileTutorial(false);
    auto* bar = engine::GameObject::Create("Bar");
    bar->AddComponent<engine::RectTransform>();
    auto* layout = bar->AddComponent<engine::HorizontalLayoutGroup>();
    engine::GameObject::Create("Coins", bar->transform())->AddComponent<engine::RectTransform>();
    auto* avatar = engine::GameObject::Create("Avatar", bar->transform());
    avatar->AddComponent<engine::RectTransform>();
    GPX_ProfileTutorialCtrl* tutorial = GPX_ProfileTutorialCtrl::Place(avatar);
    ASSERT_NE(tutorial, nullptr);
    int done = 0;
    ASSERT_TRUE(tutorial->OnShowTutorial([&] { ++done; }));
    EXPECT_NE(avatar->transform()->parent(), bar->transform());
    EXPECT_FALSE(layout->enabled());
    tutorial->OnDoneTutorial();
    EXPECT_EQ(done, 0);  // the queue waits for the pop-up the tap opened
    Step(3);
    EXPECT_EQ(avatar->transform()->parent(), bar->transform());
    EXPECT_EQ(bar->transform()->GetChild(0), avatar->transform());
    EXPECT_TRUE(layout->enabled());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(game::GameData::IsFinishProfileTutorial());
    tutorial->OnDoneTutorial();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tutorial->OnShowTutorial(nullptr));
    engine::DestroyImmediate(tutorial->gameObject());
}

TEST_F(ProfileScreensTest, TheViewPanelPopsUpAtThePointAndTheNextPressAnywhereHidesIt) {
    auto* go = engine::GameObject::Create("ViewProfile");
    auto* view = go->AddComponent<PlxViewProfile>();
    auto* panel = engine::GameObject::Create("Panel", go->transform())->AddComponent<engine::RectTransform>();
    panel->gameObject()->SetActive(false);
    view->Panel = panel;
    view->Show("u42", {120, 340, 9});
    EXPECT_EQ(view->ID, "u42");
    EXPECT_TRUE(view->IsShown());
    EXPECT_FLOAT_EQ(panel->position().x, 120);
    EXPECT_FLOAT_EQ(panel->position().y, 340);
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.8f);
    Step(10);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    EXPECT_TRUE(view->IsShown());
    engine::Input::PointerDown({10, 10});
    Step(1);
    EXPECT_FALSE(view->IsShown());
}

}  // namespace
}  // namespace Plexa
