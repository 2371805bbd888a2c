/*
 * Checks the crown rush widgets and the pack arithmetic without building the home screen. The
 * widgets are put together by hand from bare game objects, with the references a layout would fill
 * assigned directly. Progress and level come from saved data, so a test writes them first and then
 * asks the widget to refresh. The animator tests add three crowns on a path and let time run to
 * see where the crowns and their shine end up.
 */
#include "engine/io/prefs.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/home/rewards/collection_manager.h"
#include "game/home/screen/crown_rush.h"
#include "test_engine.h"

namespace game::test {
namespace {

class CrownRushTest : public engine::TestEngine {
  protected:
    // Creates a child object under the parent and returns its new component, so one line makes a
    // widget part that can be assigned to a reference.
    template <typename T>
    T* Add(engine::GameObject* parent, const char* name) {
        return engine::GameObject::Create(name, parent->transform())->AddComponent<T>();
    }
};

TEST_F(CrownRushTest, TheTabShowsTheProgressAndAtLevelTwentyStartsAtOne) {
    auto* go = engine::GameObject::Create("Tab");
    auto* tab = go->AddComponent<CrownRushTab>();
    tab->textProgress = Add<engine::Text>(go, "Progress");
    tab->textTitle = Add<engine::Text>(go, "Title");
    tab->crownProgress = Add<engine::Image>(go, "Bar");
    struct Case {
        int display, progress;
        const char* text;
        float fill;
    };
    // At display level 20 a stored progress of 0 shows as 1/3, while the same 0 at level 25 shows
    // as 0/3. The first case therefore fails if the special start at level 20 is lost, the last if
    // it spreads to later levels.
    for (const Case& c : {Case{20, 0, "1/3", 1.0f / 3}, Case{25, 3, "3/3", 1}, Case{25, 0, "0/3", 0}}) {
        // The saved level is one below the display level, so display level 20 is stored as 19.
        engine::Prefs::SetInt("level", c.display - 1);
        GameData::SetCrownRushProgress(c.progress);
        tab->UpdateUI();
        EXPECT_EQ(tab->textProgress->text(), c.text);
        EXPECT_FLOAT_EQ(tab->crownProgress->fillAmount(), c.fill);
        EXPECT_EQ(tab->textTitle->text(), "Harvest Basket");
    }
    // The level is still 25 here, so the call writes the lock title whatever level is stored.
    tab->UpdateLockStatus();
    EXPECT_EQ(tab->textTitle->text(), "Unlock at Level 20");
}

TEST_F(CrownRushTest, TheLoseWarningShowsTheCrownAmountsOnlyWithProgress) {
    auto* go = engine::GameObject::Create("Panel");
    auto* panel = go->AddComponent<LoseCrownRushPanel>();
    // The warning object is not assigned yet: the panel has to log that and return instead of
    // using a null reference.
    panel->TurnOnLoseCrownRushPanel();
    EXPECT_TRUE(log->Contains("Not Set warning Object in LoseCrownRushPanel"));
    panel->meritBonusObject = engine::GameObject::Create("Warning", go->transform());
    // Hidden first, so that the later activeSelf check shows the panel turned it on.
    panel->meritBonusObject->SetActive(false);
    panel->boosterAmountTxt = {Add<engine::Text>(go, "A"), Add<engine::Text>(go, "B")};
    // With no progress there is nothing to lose: the warning still appears, but the amount texts
    // stay empty.
    GameData::SetCrownRushProgress(0);
    panel->TurnOnLoseCrownRushPanel();
    EXPECT_TRUE(panel->meritBonusObject->activeSelf());
    EXPECT_EQ(panel->boosterAmountTxt[0]->text(), "");
    GameData::SetCrownRushProgress(2);
    panel->TurnOnLoseCrownRushPanel();
    EXPECT_EQ(panel->boosterAmountTxt[1]->text(), "x2");
}

TEST_F(CrownRushTest, CollectionPacksUnlockByTheirSummedLevels) {
    // Pack "b" has levels but no info entry. The unlock search still counts it, giving sums of 10,
    // 25 and 45, while the displayed list below leaves it out.
    CollectionManager::SetConfig({{"a", 10}, {"b", 15}, {"c", 20}}, {{"a", "A", "", ""}, {"c", "C", "", ""}});
    int unlock = 0;
    engine::Prefs::SetInt("level", 9);  // display level 10
    EXPECT_EQ(CollectionManager::GetUnlockingCollectionPack(unlock)->id, "a");
    EXPECT_EQ(unlock, 10);
    // Stored 10 is display level 11, the first level past "a", so the search moves on to "b" even
    // though it has no info entry.
    engine::Prefs::SetInt("level", 10);
    EXPECT_EQ(CollectionManager::GetUnlockingCollectionPack(unlock)->id, "b");
    // Display level 46 is past the total of 45: no pack is returned, and the out value holds the
    // last sum.
    engine::Prefs::SetInt("level", 45);
    EXPECT_FALSE(CollectionManager::GetUnlockingCollectionPack(unlock));
    EXPECT_EQ(unlock, 45);

    // "b" has no art: it is left out of the list and its levels are not added to the later unlock levels.
    const auto list = CollectionManager::BuildPackList(9);
    ASSERT_EQ(list.size(), 2u);
    // BuildPackList takes the stored level, so 9 means display level 10, which equals the unlock
    // level of "a" and counts as unlocked.
    EXPECT_EQ(list[0].state, ePackItemState::Unlocked);
    // Only the listed packs are summed: 10 + 20 = 30, not 45.
    EXPECT_EQ(list[1].levelUnlock, 30);
    EXPECT_EQ(list[1].state, ePackItemState::Progress);
    // This comes to 0: the pack has just become the current one and none of its 20 levels is done.
    EXPECT_EQ(list[1].progress, 9 + 20 - 30 + 1);
    EXPECT_TRUE(log->Contains("collection warning: info ID b not found !!!"));
}

// Three crowns resting at x = 100, 200, 300 and a path of three points.
class CrownAnimatorTest : public CrownRushTest {
  protected:
    void SetUp() override {
        CrownRushTest::SetUp();
        auto* go = engine::GameObject::Create("Crowns");
        go->AddComponent<engine::RectTransform>();
        // Kept inactive while the lists are filled, because the animator reads the crowns' resting
        // positions when it wakes. Added to an active object, it would wake with empty lists.
        go->SetActive(false);
        animator = go->AddComponent<CrownRushAnimator>();
        // The path points climb to y = 100, 200 and 300 at x = 0, while the crowns rest at y = 0.
        // A check on y thus tells the end of the path from the resting place.
        for (int i = 0; i < 3; ++i) {
            auto* point = Add<engine::RectTransform>(go, "Point");
            point->SetAnchoredPosition({0, 100.0f * (i + 1)});
            animator->points.emplace_back(point);
            auto* crown = Add<engine::RectTransform>(go, "Crown");
            crown->SetAnchoredPosition({100.0f * (i + 1), 0});
            crown->gameObject()->SetActive(false);
            animator->crowns.emplace_back(crown);
            animator->crownImages.emplace_back(crown->gameObject()->AddComponent<engine::Image>());
            auto* ui = crown->gameObject()->AddComponent<CrownUI>();
            ui->duration = 0.5f;
            ui->shiny = crown->gameObject()->AddComponent<engine::ShineEffect>();
            animator->crownUIs.emplace_back(ui);
        }
        go->SetActive(true);  // the resting positions are taken now
    }
    // Turns an Euler angle of 0 to 360 into -180 to 180, so a tilt of -10, read back as 350,
    // compares as -10.
    static float Z(engine::RectTransform* t) {
        float z = t->localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    CrownRushAnimator* animator = nullptr;
};

TEST_F(CrownAnimatorTest, ACrownPopsInAlongThePathAndItsShineSweepsOnce) {
    // Crown levels count from 1 and the lists from 0, so level 2 is index 1.
    engine::RectTransform* crown = animator->crowns[1].get();
    CrownUI* shine = animator->crownUIs[1].get();
    // Starts away from 0, so the check below shows that the animation reset it.
    shine->shiny->location = 0.7f;
    animator->PlayAnimationCrown(2, false);
    Step(2);
    EXPECT_EQ(animator->LastestCrownLevel(), 2);
    EXPECT_TRUE(crown->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(shine->shiny->location, 0) << "the shine starts from 0";
    // Long enough for the crown to reach the last point, at y = 300, and settle at its resting
    // angle.
    AdvanceSeconds(0.1f + 0.55f + 0.1f);
    EXPECT_NEAR(crown->anchoredPosition().y, 300, 1e-3);
    EXPECT_NEAR(Z(crown), CrownRushAnimator::kRestAngle, 0.01);
    EXPECT_FLOAT_EQ(animator->crownImages[1]->color.a, 1);
    AdvanceSeconds(0.3f);
    EXPECT_GT(shine->shiny->location, 0.3f);
    AdvanceSeconds(0.5f);
    const float swept = shine->shiny->location;
    EXPECT_GT(swept, 0.9f);

    // The swept time is never reset: a later start only flashes.
    shine->ResetShiningLocation();
    // The location is back at 0 and has to stay there for another 0.5 s, the full duration of a
    // sweep, which shows that no second sweep runs.
    shine->StartAnimation();
    AdvanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(shine->shiny->location, 0);

    animator->ResetAll();
    EXPECT_FALSE(crown->gameObject()->activeSelf());
    // The crown returns to the x it had before the object was activated, which shows that the
    // resting position was taken at the right time.
    EXPECT_NEAR(crown->anchoredPosition().x, 200, 1e-3);
    EXPECT_NEAR(Z(crown), 0, 0.01);
    EXPECT_FLOAT_EQ(animator->crownImages[1]->color.a, CrownRushAnimator::kHiddenAlpha);
}

TEST_F(CrownAnimatorTest, AnInstantCrownSitsAtTheLastPointAndABadLevelIsLogged) {
    // No time passes before the checks: an instant crown has to be in its final pose when the call
    // returns.
    animator->PlayAnimationCrown(3, true);
    engine::RectTransform* crown = animator->crowns[2].get();
    EXPECT_TRUE(crown->gameObject()->activeSelf());
    EXPECT_NEAR(crown->anchoredPosition().y, 300, 1e-3);
    EXPECT_NEAR(Z(crown), CrownRushAnimator::kRestAngle, 0.01);
    // There are only three crowns, so level 4 would index past the list; it has to be logged
    // instead.
    animator->PlayAnimationCrown(4, true);
    EXPECT_TRUE(log->Contains("CrownRushAnimator: no crown for level 4"));
}

TEST_F(CrownRushTest, TheShippedCollectionAssetLoads) {
    // No configuration is set in this test, so the packs come from the shipped asset. Adding or
    // removing a pack there means changing this count.
    EXPECT_EQ(CollectionManager::Packs().size(), 5u);
    EXPECT_NE(CollectionManager::GetCollectionPackById("garden"), nullptr);
}

}  // namespace
}  // namespace game::test
