#include <string>

#include "engine/io/prefs.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/home/rewards/collection_manager.h"
#include "game/home/rewards/state_unlock_collection.h"
#include "game/level/screens/state_compliment.h"
#include "home_fixture.h"

namespace game::test {
namespace {

class CollectionScreensTest : public HomeFixture {
  protected:
    void SetUp() override {
        HomeFixture::SetUp();
        CollectionManager::SetConfig(
            {{"garden", 10}, {"kitchen", 15}, {"nameless", 20}},
            {{"garden", "Garden", "Icon_Star", "Icon_Lock"}, {"kitchen", "Kitchen", "Icon_Star", "Icon_Lock"}});
        // The win popup that waits on the unlock popup.
        win = engine::GameObject::Create("Compliment")->AddComponent<StateCompliment>();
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
    AdvanceSeconds(1.0f);
    EXPECT_FALSE(close->gameObject()->activeSelf());
    AdvanceSeconds(0.3f);
    ASSERT_TRUE(close->gameObject()->activeSelf());
    EXPECT_TRUE(win->CanShowPopupCollection) << "the flag holds until the player closes the popup";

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
        SetDisplayLevel(c.display);
        win->CanShowPopupCollection = true;
        ASSERT_TRUE(popups->LoadPopup(PopupID::UnlockCollection)) << c.name;
        EXPECT_FALSE(win->CanShowPopupCollection) << c.name;
        Step(2);
        EXPECT_FALSE(popups->IsPopupActive(PopupID::UnlockCollection)) << c.name;
        EXPECT_TRUE(Logged("nothing to show")) << c.name;
    }
}

}  // namespace
}  // namespace game::test
