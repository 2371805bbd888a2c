// The developer's switch panel: only in a developer run, its toggles in the store with their colours, the clock
// steps on the label, one sub-panel at a time.
#include "game/tools/cheat_panel.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/template/ads_facade.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/config/cheat_keys.h"
#include "game/core/config/dev_setting.h"
#include "game/social/profile/state_leaderboard.h"
#include "game/tools/fps_display.h"
#include "test_engine.h"

namespace game {
namespace {

// Builds a CheatPanel by hand instead of loading a scene, so a test wires just the buttons it
// needs. Sub-panels start hidden, as the one-at-a-time test expects.
class CheatPanelTest : public engine::TestEngine {
  protected:
    // A panel with a no-ads button, a clock label and two sub-panels.
    CheatPanel* Make() {
        go = engine::GameObject::Create("CheatPanel");
        // The object stays inactive while its fields are filled. Activating it at the end lets the
        // panel start with its button, label and sub-panels already in place.
        go->SetActive(false);
        auto* panel = go->AddComponent<CheatPanel>();
        engine::GameObject* noAds = engine::GameObject::Create("NoAds", go->transform());
        noAds->AddComponent<engine::Image>();
        panel->buttonNoAds = noAds->AddComponent<engine::Button>();
        panel->textCheatDay = engine::GameObject::Create("Day", go->transform())->AddComponent<engine::Text>();
        for (const char* name : {"Sub0", "Sub1"}) {
            engine::GameObject* sub = engine::GameObject::Create(name, go->transform());
            sub->SetActive(false);
            panel->cheatPanels.emplace_back(sub);
        }
        go->SetActive(true);
        return panel;
    }
    // Reads the Image on the button's own object, which the panel tints to show the switch: red
    // for off, white for on.
    engine::Color NoAdsColour(CheatPanel* panel) {
        return panel->buttonNoAds->gameObject()->GetComponent<engine::Image>()->color;
    }
    // Null until Make runs. Tests that hang further buttons under the panel, or hide and show it,
    // must call Make first.
    engine::GameObject* go = nullptr;
};

TEST_F(CheatPanelTest, OutsideADeveloperRunThePanelRemovesItself) {
    CheatKeys::SetDeveloperRun(false);
    // SetDeveloperRun(false) does not turn the flag off in a developer build, so there the panel
    // rightly stays and the test has nothing to check.
    if (CheatKeys::IsDeveloperRun()) GTEST_SKIP() << "a developer build keeps it";
    Make();
    // The Ref tests false once its object is destroyed, which the raw go pointer cannot show. It
    // has to be taken before the frame in which the panel goes.
    engine::Ref<engine::GameObject> ref(go);
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(CheatPanelTest, NoAdsTogglesTheStoreTheColourAndTheForcedAds) {
    CheatKeys::SetDeveloperRun(true);
    CheatPanel* panel = Make();
    EXPECT_EQ(panel->textCheatDay->text(), "00:00:00");
    EXPECT_EQ(NoAdsColour(panel), (engine::Color{1, 0, 0, 1}));
    panel->OnClick_NoAds();
    // The fallback is chosen to differ from the expected value, here 0 against 1 and below 1
    // against 0. A key that was not written fails the check instead of passing by default.
    EXPECT_EQ(engine::Prefs::GetInt("CheatNoAds", 0), 1);
    // The switch and the ads flag are opposites: no-ads on means forced ads off. The second press
    // must restore both, along with the red tint.
    EXPECT_FALSE(engine::AdsFacade::IsForcedAdsEnabled());
    EXPECT_EQ(NoAdsColour(panel), (engine::Color{1, 1, 1, 1}));
    panel->OnClick_NoAds();
    EXPECT_EQ(engine::Prefs::GetInt("CheatNoAds", 1), 0);
    EXPECT_TRUE(engine::AdsFacade::IsForcedAdsEnabled());
}

TEST_F(CheatPanelTest, TheSuperCheatButtonIsHookedOnlyWhileThePanelShowsAndNeedsTheHomeView) {
    CheatKeys::SetDeveloperRun(true);
    CheatPanel* panel = Make();
    engine::GameObject* super = engine::GameObject::Create("Super", go->transform());
    super->AddComponent<engine::Image>();
    panel->buttonSuperCheat = super->AddComponent<engine::Button>();
    // Make has already activated the panel without this button, so it is hidden and shown once
    // more to make it hook the press.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(panel->buttonSuperCheat->onClick.listenerCount(), 1u);
    // Hidden and shown again: still one hook, so one press makes one panel.
    go->SetActive(false);
    EXPECT_EQ(panel->buttonSuperCheat->onClick.listenerCount(), 0u);
    go->SetActive(true);
    EXPECT_EQ(panel->buttonSuperCheat->onClick.listenerCount(), 1u);
    // Without a home view to hold it nothing is made, and a later press may still make it.
    panel->buttonSuperCheat->onClick.Invoke();
    EXPECT_FALSE(panel->superCheatPanel);
}

TEST_F(CheatPanelTest, TheFpsLabelComesAndGoesWithItsButton) {
    CheatKeys::SetDeveloperRun(true);
    CheatPanel* panel = Make();
    panel->OnClick_FpsLabel();
    ASSERT_TRUE(CheatPanel::IsFpsLabelShown());
    // Held as a Ref so that the last check can see the label itself destroyed, not just the
    // panel's own answer about it.
    engine::Ref<FPSDisplay> label(engine::FindObjectOfType<FPSDisplay>());
    ASSERT_TRUE(label);
    Step(3);
    EXPECT_NE(label->text(), "");
    panel->OnClick_FpsLabel();
    // The destroyed label is looked at only after a frame has passed, since removal need not be
    // complete when the press returns.
    Step();
    EXPECT_FALSE(CheatPanel::IsFpsLabelShown());
    EXPECT_FALSE(label);
}

TEST_F(CheatPanelTest, ClockStepsRewriteTheLabelAndSubPanelsOpenOneAtATime) {
    CheatKeys::SetDeveloperRun(true);
    CheatPanel* panel = Make();
    panel->OnClick_CheatMinute_Backward();
    // The label reads days:hours:minutes, and a negative time borrows a whole day: one minute back
    // is day -1 plus 23:59. A day forward then gives 00:23:59, and a minute forward carries over
    // to 01:00:00.
    EXPECT_EQ(panel->textCheatDay->text(), "-01:23:59");
    panel->OnClick_CheatDay_Forward();
    panel->OnClick_CheatMinute_Forward();
    EXPECT_EQ(panel->textCheatDay->text(), "01:00:00");
    panel->ResetLocalTimeCheat();
    EXPECT_EQ(panel->textCheatDay->text(), "00:00:00");

    panel->OnClickCheatButton(0);
    EXPECT_TRUE(panel->cheatPanels[0]->activeSelf());
    // Opening another index closes the one that is open, while pressing the index already open
    // closes it and leaves none showing.
    panel->OnClickCheatButton(1);
    EXPECT_FALSE(panel->cheatPanels[0]->activeSelf());
    EXPECT_TRUE(panel->cheatPanels[1]->activeSelf());
    panel->OnClickCheatButton(1);
    EXPECT_FALSE(panel->cheatPanels[1]->activeSelf());
}

// Each developer switch of the main scene's component goes on and off from the panel's "Dev" buttons; the component
// takes the stored switches when it wakes (the next start), and a player's run ignores them.
TEST_F(CheatPanelTest, EveryDevSwitchTurnsOnAndOffFromThePanelForTheNextStart) {
    CheatKeys::SetDeveloperRun(true);
    CheatPanel* panel = Make();
    // Buttons are added in index order because one index selects the button, the stored key and
    // the flag of a switch.
    for (size_t i = 0; i < DevSetting::kSwitchCount; ++i) {
        engine::GameObject* b = engine::GameObject::Create("Dev" + std::to_string(i), go->transform());
        b->AddComponent<engine::Image>();
        panel->buttonDevSwitches.emplace_back(b->AddComponent<engine::Button>());
    }
    // The order must match DevSetting::StoreKeys(), and there must be an entry for each index
    // below kSwitchCount. A switch added or moved there has to be added or moved here too.
    const bool* flags[] = {&DevSetting::isUse_Stop_At_Loading,     &DevSetting::isUse_Faster_Loading,
                           &DevSetting::isUse_No_Load_Sound,       &DevSetting::isUse_Shorter_AutoShow,
                           &DevSetting::isUse_CloudQuest_AutoShow, &DevSetting::isUse_Tournament_AutoShow};
    auto colour = [&](size_t i) {
        return panel->buttonDevSwitches[i]->gameObject()->GetComponent<engine::Image>()->color;
    };
    for (size_t i = 0; i < DevSetting::kSwitchCount; ++i) {
        panel->OnClick_DevSwitch(static_cast<int>(i));
        EXPECT_EQ(engine::Prefs::GetInt(DevSetting::StoreKeys()[i], 0), 1);
        EXPECT_EQ(colour(i), (engine::Color{1, 1, 1, 1})) << i;
        // A press changes the store and the colour only. The running flag keeps its value until
        // Place reads the store again, as it would at the next start.
        EXPECT_FALSE(*flags[i]) << i << ": counted before the next start";
        DevSetting::Place();
        // Looks at the whole set rather than flag i alone, so a key wired to the wrong flag is
        // caught. This works because each round switches its own entry off again before the next
        // begins.
        for (size_t k = 0; k < DevSetting::kSwitchCount; ++k) EXPECT_EQ(*flags[k], k == i) << i << " " << k;
        panel->OnClick_DevSwitch(static_cast<int>(i));
        EXPECT_EQ(colour(i), (engine::Color{1, 0, 0, 1})) << i;
        DevSetting::Place();
        EXPECT_FALSE(*flags[i]) << i;
    }
    panel->OnClick_DevSwitch(6);  // no such switch: nothing stored
    // Writes the keys straight to the store, past the panel, the way an edited store would look.
    // In a developer run they all count.
    for (const char* key : DevSetting::StoreKeys()) engine::Prefs::SetInt(key, 1);
    DevSetting::Place();
    for (const bool* flag : flags) EXPECT_TRUE(*flag);
    CheatKeys::SetDeveloperRun(false);
    if (CheatKeys::IsDeveloperRun()) return;  // a developer build honours them
    // The flags are still true from the developer run, so Place must actively clear them here;
    // merely skipping the store would leave them on.
    DevSetting::Place();
    for (const bool* flag : flags) EXPECT_FALSE(*flag) << "a player's edited store switched one on";
}

// The test-board switch has its reader: the leaderboard view picks its seasonal board by it, in a developer run only.
TEST_F(CheatPanelTest, TheTestBoardSwitchPicksTheSeasonalBoardInADeveloperRun) {
    engine::GameObject* holder = engine::GameObject::Create("Leaderboard");
    // Kept inactive so the view does not start by itself; the test calls UpdateLeaderboardSSL
    // directly for each case.
    holder->SetActive(false);
    auto* view = holder->AddComponent<Plexa::StateLeaderboard>();
    // Copied before the first case, because UpdateLeaderboardSSL overwrites this field with the
    // chosen board.
    const std::string normal = view->leaderboardSeasonalID;
    struct Case {
        bool developer;
        int stored;
        // The order matters, since the cases share one view. The first moves it to the test board,
        // the second must bring the normal one back, and the third shows that a stored 1 is not
        // enough outside a developer run.
        std::string board;
    } cases[] = {{true, 1, view->leaderboardSSLTestID}, {true, 0, normal}, {false, 1, normal}};
    for (const Case& c : cases) {
        CheatKeys::SetDeveloperRun(c.developer);
        if (!c.developer && CheatKeys::IsDeveloperRun()) continue;  // a developer build honours it
        engine::Prefs::SetInt("CheatTestSSL", c.stored);
        EXPECT_EQ(CheatPanel::IsCheatTestSSL(), c.board != normal);
        view->UpdateLeaderboardSSL();
        EXPECT_EQ(view->leaderboardSeasonalID, c.board) << c.developer << c.stored;
        // The static copy has to follow the view's own field, so both are compared after each
        // update.
        EXPECT_EQ(Plexa::StateLeaderboard::LeaderboardSeasonalID, c.board);
    }
}

}  // namespace
}  // namespace game
