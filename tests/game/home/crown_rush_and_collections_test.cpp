#include "engine/io/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/home/rewards/collection_manager.h"
#include "game/home/screen/crown_rush.h"
#include "test_engine.h"

namespace game::test {
namespace {

class CrownRushTest : public engine::TestEngine {
  protected:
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
    for (const Case& c : {Case{20, 0, "1/3", 1.0f / 3}, Case{25, 3, "3/3", 1}, Case{25, 0, "0/3", 0}}) {
        engine::Prefs::SetInt("level", c.display - 1);
        GameData::SetCrownRushProgress(c.progress);
        tab->UpdateUI();
        EXPECT_EQ(tab->textProgress->text(), c.text);
        EXPECT_FLOAT_EQ(tab->crownProgress->fillAmount(), c.fill);
        EXPECT_EQ(tab->textTitle->text(), "Harvest Basket");
    }
    tab->UpdateLockStatus();
    EXPECT_EQ(tab->textTitle->text(), "Unlock at Level 20");
}

TEST_F(CrownRushTest, TheLoseWarningShowsTheCrownAmountsOnlyWithProgress) {
    auto* go = engine::GameObject::Create("Panel");
    auto* panel = go->AddComponent<LoseCrownRushPanel>();
    panel->TurnOnLoseCrownRushPanel();
    EXPECT_TRUE(log->Contains("Not Set warning Object in LoseCrownRushPanel"));
    panel->meritBonusObject = engine::GameObject::Create("Warning", go->transform());
    panel->meritBonusObject->SetActive(false);
    panel->boosterAmountTxt = {Add<engine::Text>(go, "A"), Add<engine::Text>(go, "B")};
    GameData::SetCrownRushProgress(0);
    panel->TurnOnLoseCrownRushPanel();
    EXPECT_TRUE(panel->meritBonusObject->activeSelf());
    EXPECT_EQ(panel->boosterAmountTxt[0]->text(), "");
    GameData::SetCrownRushProgress(2);
    panel->TurnOnLoseCrownRushPanel();
    EXPECT_EQ(panel->boosterAmountTxt[1]->text(), "x2");
}

TEST_F(CrownRushTest, CollectionPacksUnlockByTheirSummedLevels) {
    CollectionManager::SetConfig({{"a", 10}, {"b", 15}, {"c", 20}}, {{"a", "A", "", ""}, {"c", "C", "", ""}});
    int unlock = 0;
    engine::Prefs::SetInt("level", 9);  // display level 10
    EXPECT_EQ(CollectionManager::GetUnlockingCollectionPack(unlock)->id, "a");
    EXPECT_EQ(unlock, 10);
    engine::Prefs::SetInt("level", 10);
    EXPECT_EQ(CollectionManager::GetUnlockingCollectionPack(unlock)->id, "b");
    engine::Prefs::SetInt("level", 45);
    EXPECT_FALSE(CollectionManager::GetUnlockingCollectionPack(unlock));
    EXPECT_EQ(unlock, 45);

    // "b" has no art: it is left out of the list and its levels are not added to the later unlock levels.
    const auto list = CollectionManager::BuildPackList(9);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].state, ePackItemState::Unlocked);
    EXPECT_EQ(list[1].levelUnlock, 30);
    EXPECT_EQ(list[1].state, ePackItemState::Progress);
    EXPECT_EQ(list[1].progress, 9 + 20 - 30 + 1);
    EXPECT_TRUE(log->Contains("collection warning: info ID b not found !!!"));
}

TEST_F(CrownRushTest, TheShippedCollectionAssetLoads) {
    EXPECT_EQ(CollectionManager::Packs().size(), 5u);
    EXPECT_NE(CollectionManager::GetCollectionPackById("garden"), nullptr);
}

}  // namespace
}  // namespace game::test
