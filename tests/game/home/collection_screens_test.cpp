/*
 * Drives the collection screens as a player would: the unlock popup, the pack list with its tabs,
 * and the basket details popup. A test stores a level, opens a popup or enters a view, presses
 * buttons or lets time run, and then reads texts, states and flags back from the widgets. Pack
 * configuration and level live outside the screens, so they are set before the screen that shows
 * them is opened. The unlock popup also reaches the win popup through the state manager, which is
 * why the fixture registers one.
 */
#include <string>

#include "engine/io/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/home/rewards/collection_manager.h"
#include "game/home/rewards/collection_pack_view.h"
#include "game/home/rewards/state_unlock_collection.h"
#include "game/home/screen/crown_rush.h"
#include "game/home/state_heart_bank.h"
#include "game/level/screens/state_compliment.h"
#include "game/ui/widgets/ui_component_multi_state.h"
#include "home_fixture.h"

namespace game::test {
namespace {

class CollectionScreensTest : public HomeFixture {
  protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // The first list gives the packs in order with their level counts, the second their names
        // and icons. Unlock levels are running sums: garden ends at 10, kitchen at 10 + 15 = 25,
        // nameless at 45. The id "nameless" has no entry in the second list on purpose, so display
        // levels 26 to 45 fall in a pack that cannot be shown.
        CollectionManager::SetConfig(
            {{"garden", 10}, {"kitchen", 15}, {"nameless", 20}},
            {{"garden", "Garden", "Icon_Star", "Icon_Lock"}, {"kitchen", "Kitchen", "Icon_Star", "Icon_Lock"}});
        // The win popup that waits on the unlock popup.
        win = engine::GameObject::Create("Compliment")->AddComponent<StateCompliment>();
        // The base SetUp has to run first, because it creates the StateManager this line writes
        // to.
        StateManager::I()->StateCompliment = win;
    }
    std::string PopupText(const std::string& path) const {
        auto* popup = popups->GetPopup<StateUnlockCollection>(PopupID::UnlockCollection);
        auto* t = popup ? LayoutContext::FindIn<engine::Text>(popup->gameObject(), path) : nullptr;
        return t ? t->text() : "<none>";
    }
    StateCompliment* win = nullptr;
};

TEST_F(CollectionScreensTest, TheUnlockPopupShowsThePackAndClearsTheWinPopupsFlagOnClose) {
    SetDisplayLevel(25);  // the kitchen pack (10 + 15) is being unlocked
    win->CanShowPopupCollection = true;
    ASSERT_TRUE(popups->LoadPopup(PopupID::UnlockCollection));
    auto* popup = popups->GetPopup<StateUnlockCollection>(PopupID::UnlockCollection);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(PopupText("Panel/Title/Name"), "Kitchen Pack");
    EXPECT_EQ(PopupText("Panel/Title/NameShadow"), "Kitchen Pack");
    engine::Button* close = popup->_btnTapToClose.get();
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->gameObject()->activeSelf()) << "tap to close waits 1.2 s";
    // The waits of 1.0 s and 0.3 s bracket the 1.2 s delay: still hidden after the first, shown at
    // about 1.3 s.
    AdvanceSeconds(1.0f);
    EXPECT_FALSE(close->gameObject()->activeSelf());
    AdvanceSeconds(0.3f);
    ASSERT_TRUE(close->gameObject()->activeSelf());
    EXPECT_TRUE(win->CanShowPopupCollection) << "the flag holds until the player closes the popup";

    // Both presses land before a frame runs, so the second one meets a popup that is already
    // closing.
    close->Press();
    close->Press();  // a second press does nothing more
    Step(1);
    EXPECT_FALSE(popups->IsPopupActive(PopupID::UnlockCollection));
    EXPECT_FALSE(win->CanShowPopupCollection);
    EXPECT_FALSE(popup->_title->activeSelf());
}

TEST_F(CollectionScreensTest, WithNothingToUnlockThePopupClearsTheFlagAndClosesAtOnce) {
    struct Case {
        const char* name;
        int display;
    };
    // Past the last pack, and inside a pack without art.
    for (const Case& c : {Case{"past the last pack", 60}, Case{"pack without art", 40}}) {
        // The packs sum to 45 levels, so 60 lies past the end, while 40 lies between 26 and 45, in
        // the pack without an info entry.
        SetDisplayLevel(c.display);
        win->CanShowPopupCollection = true;
        ASSERT_TRUE(popups->LoadPopup(PopupID::UnlockCollection)) << c.name;
        // Checked before any frame runs: the flag has to drop during loading, since no close
        // button will be pressed to clear it.
        EXPECT_FALSE(win->CanShowPopupCollection) << c.name;
        Step(2);
        EXPECT_FALSE(popups->IsPopupActive(PopupID::UnlockCollection)) << c.name;
        EXPECT_TRUE(Logged("nothing to show")) << c.name;
    }
}

TEST_F(CollectionScreensTest, ThePackListShowsEachPacksStateAndIsBuiltOnce) {
    // A pack without art between the others: left out, its levels not counted in the list.
    CollectionManager::SetConfig({{"garden", 10}, {"nameless", 5}, {"kitchen", 15}, {"beach", 20}},
                                 {{"garden", "Garden", "Icon_Star", "Icon_Star"},
                                  {"kitchen", "Kitchen", "Icon_Star", "Icon_Star"},
                                  {"beach", "Beach", "Icon_Star", "Icon_Star"}});
    // Display level 12 is stored as 11. With nameless skipped the unlock levels are 10, 10 + 15 =
    // 25 and 25 + 20 = 45, so level 12 is past garden and inside kitchen.
    SetDisplayLevel(12);
    BuildHome();
    auto* bank = LayoutContext::FindIn<StateHeartBank>(views, "Views/MailView");
    ASSERT_NE(bank, nullptr);
    bank->Init();
    bank->OnEnter(true, false);
    UICollectionPackView* list = bank->_packView.get();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->packItems.size(), 3u);
    EXPECT_TRUE(Logged("collection warning: info ID nameless not found !!!"));
    // One expected entry of the list; look is the ID of the visual state the item's multi-state
    // widget shows, checked apart from the logical state so the two cannot drift.
    struct Row {
        int levelUnlock;
        ePackItemState state;
        const char* look;
    };
    const Row rows[] = {{10, ePackItemState::Unlocked, "Unlocked"},
                        {25, ePackItemState::Progress, "Progress"},
                        {45, ePackItemState::Lock, "Lock"}};
    for (size_t i = 0; i < 3; ++i) {
        UICollectionItem* item = list->packItems[i].get();
        EXPECT_EQ(item->LevelUnlock(), rows[i].levelUnlock) << i;
        EXPECT_EQ(item->State(), rows[i].state) << i;
        UIComponentState* shown = item->_uiComponentMultiState->CurrentStateShowed();
        ASSERT_NE(shown, nullptr) << i;
        EXPECT_EQ(shown->ID(), rows[i].look) << i;
    }
    // Kitchen: saved level 11 + 15 - 25 + 1 = 2 of 15.
    EXPECT_EQ(list->packItems[1]->_txtProgress->text(), "2/15");
    // The bar's fill is the same fraction as the text, 2 / 15.
    EXPECT_NEAR(list->packItems[1]->_imgProgressSlide->fillAmount(), 2.0f / 15, 1e-5);
    EXPECT_EQ(list->packItems[2]->_txtLevellock->text(), "Level 45");
    // The focus is on the first entry here, although the pack in progress is the second.
    EXPECT_EQ(list->_curPackFocus, list->packItems[0]);
    // The focus (index 0) lies h * 1.5 up, h one row of the four (three packs and the coming-soon entry).
    const float h = list->_PackContain->height() / 4;
    // Without a real height the next check would pass trivially, with 0 compared to 0.
    EXPECT_GT(h, 0);
    EXPECT_NEAR(list->_PackContain->localPosition().y, 1.5f * h, 1e-3);

    // A later entry after two more wins only moves the states on.
    UICollectionItem* first = list->packItems[0].get();
    // Display level 25 equals kitchen's unlock level, which already counts as unlocked. Beach then
    // starts from nothing: 24 + 20 - 45 + 1 = 0 of 20.
    SetDisplayLevel(25);
    bank->OnEnter(true, false);
    ASSERT_EQ(list->packItems.size(), 3u);
    // The same pointer as before shows that the second entry reuses the items rather than building
    // new ones.
    EXPECT_EQ(list->packItems[0].get(), first);
    EXPECT_EQ(list->packItems[1]->State(), ePackItemState::Unlocked) << "at D = U the pack shows unlocked";
    EXPECT_EQ(list->packItems[2]->State(), ePackItemState::Progress);
    EXPECT_EQ(list->packItems[2]->_txtProgress->text(), "0/20");
}

TEST_F(CollectionScreensTest, TheTabsSwitchBetweenThePackListAndTheCupView) {
    BuildHome();
    auto* bank = LayoutContext::FindIn<StateHeartBank>(views, "Views/MailView");
    ASSERT_NE(bank, nullptr);
    bank->Init();
    bank->OnEnter(true, false);
    auto look = [](UIComponentMultiState* m) {
        UIComponentState* s = m ? m->CurrentStateShowed() : nullptr;
        return s ? s->ID() : std::string("<none>");
    };
    EXPECT_EQ(bank->_currentView, StateHeartBank::eHeartBankView::Themes);
    EXPECT_EQ(look(bank->_btnThemesMultiState.get()), "Selected");
    EXPECT_EQ(look(bank->_btnCupMultiState.get()), "Disable");
    // The selected tab's button is switched off, so pressing it again cannot start another switch.
    EXPECT_FALSE(bank->_btnThemes->interactable());
    EXPECT_TRUE(bank->_packView->gameObject()->activeSelf());
    EXPECT_FALSE(bank->_cupView->activeSelf());

    bank->_btnCup->Press();
    EXPECT_EQ(bank->_currentView, StateHeartBank::eHeartBankView::Cup);
    EXPECT_EQ(look(bank->_btnThemesMultiState.get()), "Disable");
    EXPECT_EQ(look(bank->_btnCupMultiState.get()), "Selected");
    EXPECT_FALSE(bank->_btnCup->interactable());
    EXPECT_FALSE(bank->_packView->gameObject()->activeSelf());
    EXPECT_TRUE(bank->_cupView->activeSelf());

    bank->_btnCup->Press();  // the current tab is off
    EXPECT_EQ(bank->_currentView, StateHeartBank::eHeartBankView::Cup);
    // Entered while the cup tab is open, so the return to the themes comes from OnEnter and not
    // from a fresh view.
    bank->OnEnter(true, false);  // every entry starts on the themes
    EXPECT_EQ(bank->_currentView, StateHeartBank::eHeartBankView::Themes);
}

TEST_F(CollectionScreensTest, TheBasketDetailsPopupClosesByItsButtonAndTracksTheTutorialOnce) {
    ASSERT_TRUE(popups->LoadPopup(PopupID::CrownRushDetails));
    auto* details = popups->GetPopup<StateCrownRushDetails>(PopupID::CrownRushDetails);
    ASSERT_NE(details, nullptr);
    auto* close = LayoutContext::FindIn<engine::Button>(details->gameObject(), "Panel/buttonClose");
    ASSERT_NE(close, nullptr);
    // The flag is read before the press as well, so the later true can only come from closing the
    // popup.
    EXPECT_FALSE(GameData::DidTrackCrownRushComplete());
    close->Press();
    // No frame is stepped after the press: the popup has to be inactive as soon as the button
    // handler returns.
    EXPECT_FALSE(popups->IsPopupActive(PopupID::CrownRushDetails));
    EXPECT_TRUE(GameData::DidTrackCrownRushComplete());
}

}  // namespace
}  // namespace game::test
