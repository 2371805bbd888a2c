/*
 * Drives the scale animation, the upgrade button and the skin store through their public calls and
 * checks what a player would notice: scales, labels, pressable buttons and balances. Tweens are
 * sampled by moving time with AdvanceSeconds. The upgrade and skin tests compare exact balances of
 * currency 0, so they count on it starting at zero. Steps within a test build on each other: a
 * purchase needs the Add before it.
 */
#include "game/tools/samples/template_pages.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/template/currencies.h"
#include "engine/template/skin_store.h"
#include "engine/template/upgrades_controller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace Volmara {
namespace {

class TemplatePagesTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder data;
};

TEST_F(TemplatePagesTest, TheScaleAnimationOvershootsThenSettlesAndHidesToZero) {
    auto* rt = engine::GameObject::Create("Rect")->AddComponent<engine::RectTransform>();
    UIScaleAnimation anim(rt);
    int done = 0;
    anim.Show(1.2f, 1.0f, 0, false, [&] { ++done; });
    EXPECT_FLOAT_EQ(rt->localScale().x, 0);
    AdvanceSeconds(0.64f);
    EXPECT_NEAR(rt->localScale().x, 1.2f, 0.02f);  // the overshoot after 0.64 of the time
    AdvanceSeconds(0.4f);
    EXPECT_NEAR(rt->localScale().x, 1.0f, 1e-3);
    EXPECT_EQ(done, 1);
    anim.Hide(1.2f, 1.0f, 0, false, [&] { ++done; });
    // Hide mirrors Show: the swell to 1.2 comes first and peaks at 1 - 0.64 = 0.36 of the time,
    // then the scale falls to zero.
    AdvanceSeconds(0.36f);
    EXPECT_NEAR(rt->localScale().x, 1.2f, 0.02f);
    AdvanceSeconds(0.7f);
    EXPECT_NEAR(rt->localScale().x, 0.0f, 1e-3);
    EXPECT_EQ(done, 2);
    // At once: a running tween is stopped first.
    anim.Show(1.2f, 1.0f);
    anim.Hide(1.1f, 0.5f, 0, true);
    // Longer than the 1 s Show, so a Show tween still alive would have brought the scale back up
    // to 1 by now.
    AdvanceSeconds(1.2f);
    EXPECT_FLOAT_EQ(rt->localScale().x, 0);
}

// An upgrade whose stages live in a plain vector, so a test can set its own price list;
// UpgradeLevel is the index of the current stage.
class Ladder : public engine::BaseUpgrade {
  public:
    std::vector<engine::UpgradeStageBase> stages;
    int StageCount() const override { return static_cast<int>(stages.size()); }
    const engine::UpgradeStageBase* StageAt(int i) const override {
        return i >= 0 && i < StageCount() ? &stages[static_cast<size_t>(i)] : nullptr;
    }
    void UpgradeStage() override {
        // The level stops at the last index: with three stages, level 2 fails 2 + 1 < 3 and stays.
        if (UpgradeLevel + 1 < StageCount()) ++UpgradeLevel;
    }
};

TEST_F(TemplatePagesTest, TheUpgradeButtonBuysWhenTheCurrencySufficesAndStopsAtTheLastStage) {
    auto* controller = engine::GameObject::Create("Upgrades")->AddComponent<engine::UpgradesController>();
    auto ladder = std::make_shared<Ladder>();
    ladder->upgradeType = engine::UpgradeType::Timer;
    ladder->title = "Timer";
    // A stage's price is the cost of reaching it: level 0 shows 40, the price at index 1, and the
    // leading 0 is never charged.
    for (int cost : {0, 40, 90}) {
        engine::UpgradeStageBase stage;
        stage.price = cost;
        ladder->stages.push_back(stage);
    }
    controller->upgrades.push_back(ladder);
    controller->Initialise();
    engine::GameObject* go = engine::GameObject::Create("Button");
    go->AddComponent<engine::RectTransform>();
    auto* button = go->AddComponent<engine::Button>();
    auto* title = engine::GameObject::Create("Title", go->transform())->AddComponent<engine::Text>();
    // {0} takes the title in capitals and {1} the level plus one. Filling them in overwrites the
    // placeholders, so the button has to keep the template to show LV 2 later.
    title->SetText("{0} LV {1}");
    auto* price = engine::GameObject::Create("Price", go->transform())->AddComponent<engine::Text>();
    engine::GameObject* max = engine::GameObject::Create("Max", go->transform());
    auto* upgrade = go->AddComponent<UpgradeButtonBehaviour>();
    upgrade->upgradeType = engine::UpgradeType::Timer;
    upgrade->button = button;
    upgrade->titleText = title;
    upgrade->priceText = price;
    upgrade->maxObject = max;
    // The button knows its ladder only by upgrade type, so the controller is set up first. The
    // labels are filled during this call, so the fields above must be set by then.
    upgrade->Initialise(nullptr);
    EXPECT_EQ(title->text(), "TIMER LV 1");
    EXPECT_EQ(price->text(), "40");
    EXPECT_FALSE(button->interactable());
    upgrade->OnButtonClicked();  // too dear: nothing bought
    EXPECT_EQ(ladder->UpgradeLevel, 0);
    engine::Currencies::Add(0, 100);
    EXPECT_TRUE(button->interactable());  // the wallet's change reaches the button
    EXPECT_TRUE(upgrade->CanBeUpgraded());
    upgrade->OnButtonClicked();
    EXPECT_EQ(ladder->UpgradeLevel, 1);
    EXPECT_EQ(engine::Currencies::Amount(0), 60);
    EXPECT_EQ(title->text(), "TIMER LV 2");
    EXPECT_EQ(price->text(), "90");
    engine::Currencies::Add(0, 30);
    upgrade->OnButtonClicked();
    EXPECT_EQ(ladder->UpgradeLevel, 2);
    EXPECT_TRUE(max->activeSelf());
    // At the last stage the button stays pressable, so OnButtonClicked itself has to turn the
    // press down.
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(upgrade->CanBeUpgraded());
    upgrade->OnButtonClicked();  // the last stage: nothing happens
    EXPECT_EQ(engine::Currencies::Amount(0), 0);
    EXPECT_EQ(ladder->UpgradeLevel, 2);
}

TEST_F(TemplatePagesTest, SkinsAreBoughtWithEnoughCurrencyOrEnoughVideos) {
    const engine::SkinData gold{"Gold", false, engine::SkinPurchaseType::InGameCurrency, 40, 0};
    const engine::SkinData video{"Video", false, engine::SkinPurchaseType::RewardedVideo, 2, 0};
    // Its price of 10 equals the balance left after Gold, so the refusal below comes from the
    // dummy flag and not from a lack of coins.
    const engine::SkinData dummy{"Slot", true, engine::SkinPurchaseType::InGameCurrency, 10, 0};
    EXPECT_FALSE(engine::SkinStore::Buy(gold, true));  // no coins: nothing taken, nothing unlocked
    EXPECT_FALSE(engine::SkinStore::IsUnlocked(gold));
    engine::Currencies::Add(0, 50);
    EXPECT_TRUE(engine::SkinStore::Buy(gold, true));
    EXPECT_EQ(engine::Currencies::Amount(0), 10);
    EXPECT_EQ(engine::SkinStore::Selected(), "Gold");
    EXPECT_FALSE(engine::SkinStore::Buy(gold, true));  // owned already
    EXPECT_EQ(engine::Currencies::Amount(0), 10);
    // For a rewarded skin the price counts videos: true means this one was counted, 1 of 2, while
    // the skin stays locked and unselected until the second.
    EXPECT_TRUE(engine::SkinStore::Buy(video, true));
    EXPECT_FALSE(engine::SkinStore::IsUnlocked(video));
    EXPECT_EQ(engine::SkinStore::Selected(), "Gold");
    EXPECT_TRUE(engine::SkinStore::Buy(video, true));
    EXPECT_TRUE(engine::SkinStore::IsUnlocked(video));
    EXPECT_EQ(engine::SkinStore::Selected(), "Video");
    EXPECT_FALSE(engine::SkinStore::Buy(dummy, true));

    // The item: a locked currency skin too dear is not pressable, a rewarded one is.
    engine::GameObject* go = engine::GameObject::Create("Item");
    auto* button = go->AddComponent<engine::Button>();
    auto* cost = engine::GameObject::Create("Cost", go->transform())->AddComponent<engine::Text>();
    auto* item = go->AddComponent<SkinStore::UISkinItem>();
    item->button = button;
    item->costText = cost;
    item->Init({"Ruby", false, engine::SkinPurchaseType::InGameCurrency, 500, 0}, false);
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(cost->text(), "500");
    item->Init({"Clip", false, engine::SkinPurchaseType::RewardedVideo, 3, 0}, false);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(cost->text(), "0/3");
    item->Init(video, true);  // selected: nothing to press
    EXPECT_FALSE(button->interactable());
}

}  // namespace
}  // namespace Volmara
