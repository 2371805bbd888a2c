// The chain offer's slot as the player sees it: the reward panel chosen by count and what its items read, the two
// themes' claim effects and when they slide the chain, the pirate decorations by picture, the falling lock with its
// sparks, and the home button's analytics.
#include "game/offers/ferrow/ferrow_skins.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/io/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/tracking_manager.h"
#include "game/offers/ferrow/ferrow_config.h"
#include "game/offers/ferrow/ferrow_handlers.h"
#include "game/offers/ferrow/ferrow_manager.h"
#include "game/offers/ferrow/ferrow_slot_panels.h"
#include "game/ui/screens/layout_builder.h"
#include "test_engine.h"

namespace FerrowPlugin {
namespace {

using nlohmann::json;

// Builds the JSON object of one slot: a `rewardList` array of name and amount pairs, in the order
// given.
json Rewards(const std::vector<std::pair<const char*, int>>& rewards) {
    json list = json::array();
    for (auto& r : rewards) list.push_back({{"name", r.first}, {"amount", r.second}});
    return {{"rewardList", list}};
}

// One pack per test slot: its buy slot holds `rewards`; the order walks it again and again.
FerrowEventConfig ConfigWith(const std::vector<std::pair<const char*, int>>& rewards) {
    json packs = json::array();
    packs.push_back({{"buySlot", Rewards(rewards)}, {"freeSlotList", {Rewards({{"Coin", 10}})}}});
    // A seven-day loop without pause or end date, so a season is running on whatever later day the
    // tests are run.
    json entry = {{"enable", true},
                  {"startDate", "2024-01-01"},
                  {"loop", {{"type", "day"}, {"value", 7}, {"delay", 0}}},
                  {"levelToShow", 1},
                  {"uiStyle", 0},
                  {"packOrder", {{"fixedPack", {0}}, {"packLoop", {0, 0, 0, 0, 0}}}},
                  {"endlessList", packs}};
    // Goes through text and the real parser, so the tests work with a config in the state the game
    // would load.
    auto c = FerrowEventConfig::Parse(entry.dump(), "FerrowSkinsTest");
    EXPECT_TRUE(c.has_value());
    // A function that returns a value can't stop the test with ASSERT, so a failed parse is
    // reported above and an empty config is handed back.
    return c.value_or(FerrowEventConfig{});
}

// Holds a manager, a canvas to build slots on, and one config with its chain. Tests build a slot
// from a registered layout and fill it through Show, without opening the popup.
class FerrowSkinsTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        // Keeps saved progress in memory, so that runs don't affect each other through stored
        // preferences.
        engine::Prefs::UseMemory();
        // Must come before any Build call, which finds layouts by name.
        RegisterFerrowLayouts();
        manager = engine::GameObject::Create("FerrowManager")->AddComponent<FerrowManager>();
        // Every config here has a single pack with index 0, so one price is enough.
        manager->PackPriceDisplay = {{0, "$4.99"}};
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    EndlessPackSlot* BuildSlot(const char* layout) {
        engine::GameObject* go = game::LayoutBuilder::Build(layout, canvas->transform());
        // Gives null when the layout can't be built or has no slot component; callers assert on it
        // before use.
        return go ? go->GetComponent<EndlessPackSlot>() : nullptr;
    }
    // Shows the buy slot of a pack holding `rewards` on `slot`.
    void Show(EndlessPackSlot* slot, const std::vector<std::pair<const char*, int>>& rewards, int picture = 0) {
        // Config and chain are members rather than locals, so they outlive this call and stay in
        // place while the slot is shown. A second Show replaces both, which lets one slot go
        // through many reward lists.
        config = ConfigWith(rewards);
        chain.Init(config, 36, 1);
        slot->SetData(chain, PackChain::Place{0, 0, 0}, picture, false);
    }
    FerrowManager* manager = nullptr;
    engine::GameObject* canvas = nullptr;
    FerrowEventConfig config;
    PackChain chain;
};

TEST_F(FerrowSkinsTest, TheSlotShowsOnePanelByItsRewardCountAndItsItemsReadAsTheGameWrites) {
    EndlessPackSlot* slot = BuildSlot("Layouts/FerrowSlotSix");
    // All three panels must exist, because the loop below reads the active state of each one, also
    // of those that should be hidden.
    ASSERT_TRUE(slot && slot->singleItemPnl && slot->multiItemPnl && slot->chestItemPnl);
    struct Case {
        std::vector<std::pair<const char*, int>> rewards;
        const char* panel;  // "single", "multi", "chest"
    };
    // One reward takes the single panel, two or three the multi panel, and five the chest, which
    // alone shows the info button.
    const std::vector<Case> cases = {
        {{{"Coin", 500}}, "single"},
        {{{"Magnet", 2}, {"HeartTime", 90}}, "multi"},
        {{{"Magnet", 2}, {"Freeze", 1}, {"Coin", 50}}, "multi"},
        {{{"Magnet", 1}, {"Freeze", 1}, {"Coin", 50}, {"Growth", 1}, {"Compass", 1}}, "chest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rewards.size()) + " rewards");
        int told = -1;
        // Subscribed before Show, since the count is announced while the slot is being filled.
        // `told` starts at -1, so an event that never comes can't pass for a count.
        const engine::EventToken t = slot->OnUpdateRewardAmount.Subscribe([&told](int n) { told = n; });
        Show(slot, c.rewards);
        // The handler refers to `told`, which ends with this pass of the loop, so it must not stay
        // subscribed.
        slot->OnUpdateRewardAmount.Unsubscribe(t);
        EXPECT_EQ(told, static_cast<int>(c.rewards.size()));
        EXPECT_EQ(slot->singleItemPnl->gameObject()->activeSelf(), std::string(c.panel) == "single");
        EXPECT_EQ(slot->multiItemPnl->gameObject()->activeSelf(), std::string(c.panel) == "multi");
        EXPECT_EQ(slot->chestItemPnl->gameObject()->activeSelf(), std::string(c.panel) == "chest");
        EXPECT_EQ(slot->infoButton->gameObject()->activeSelf(), std::string(c.panel) == "chest");
        EXPECT_EQ(slot->slotPriceText->text(), "$4.99");
    }
    // Five rewards: the chest of five.
    ASSERT_TRUE(slot->chestItemPnl->chestImage->sprite);
    EXPECT_EQ(slot->chestItemPnl->chestImage->sprite->name, "Ferrow_Chest5");

    // The slot last showed a chest. Filling it again must bring back the single panel with the
    // coin's own text form.
    Show(slot, {{"Coin", 500}});
    ItemInChest* coin = slot->singleItemPnl->item.get();
    EXPECT_EQ(coin->itemAmountTMP->text(), "500");  // coins: centred, no prefix
    EXPECT_EQ(coin->itemAmountTMP->alignment, engine::TextAnchor::MiddleCenter);

    // Other items get an "x" before the amount, while a timed heart reads its amount as minutes:
    // 90 becomes 1h30m.
    Show(slot, {{"Magnet", 2}, {"HeartTime", 90}});
    ItemInChest* magnet = slot->multiItemPnl->item[0].get();
    ItemInChest* heart = slot->multiItemPnl->item[1].get();
    EXPECT_EQ(magnet->itemAmountTMP->text(), "x2");
    EXPECT_EQ(magnet->itemAmountTMP->alignment, engine::TextAnchor::MiddleRight);
    EXPECT_EQ(heart->itemAmountTMP->text(), "1h30m");
    EXPECT_FALSE(heart->infiniteIcon->activeSelf()) << "a timed heart never shows the infinity mark";
    // The multi panel has room for a third item, which has to be hidden when only two rewards come
    // in.
    EXPECT_FALSE(slot->multiItemPnl->item[2]->gameObject()->activeSelf());
    auto* two = dynamic_cast<engine::RectTransform*>(magnet->transform());
    EXPECT_FLOAT_EQ(two->anchoredPosition().x, -70.0f);  // two rewards at the game's places and size
    EXPECT_FLOAT_EQ(magnet->transform()->localScale().x, 1.1f);
}

TEST_F(FerrowSkinsTest, ThePanelsLogWhatTheyCannotShow) {
    EndlessPackSlot* slot = BuildSlot("Layouts/FerrowSlotSix");
    ASSERT_TRUE(slot);
    // An empty list is logged as a missing one and must not crash the panel.
    slot->multiItemPnl->SetData({});
    EXPECT_TRUE(log->Contains("Failed to load multi slot data due to null rewardList!"));
    slot->singleItemPnl->SetData({});
    EXPECT_TRUE(log->Contains("Failed to load single slot data due to null rewardList!"));
    // Three rewards belong to the multi panel, so there is no chest picture for that count and the
    // number is named in the log.
    slot->chestItemPnl->SetData(3);
    EXPECT_TRUE(log->Contains("Cannot get sprite for chestSlot. Invalid itemAmount: 3"));
    // Counts beyond the largest chest fall back to it: twelve rewards use the chest of eight.
    EXPECT_EQ(slot->chestItemPnl->ChestNameFor(12), "Ferrow_Chest8");
}

// Opens the whole popup, because claim effects and slides need the slider, the touch blocker and
// the manager working together. A style of 0 gives the space theme and 1 the pirate theme.
class FerrowThemeTest : public FerrowSkinsTest {
  protected:
    PackSlider* OpenLayout(int uiStyle, const std::vector<std::pair<const char*, int>>& rewards) {
        if (popup) engine::DestroyImmediate(popup);  // one popup's slots at a time answer the success
        engine::Prefs::DeleteAll();                  // the chain opens on the pack's buy slot again
        popup = game::LayoutBuilder::Build("Layouts/FerrowPopup");
        // The manager's fields are filled by hand from the new popup. They still point into the
        // destroyed one when a test opens a second layout, so this has to come before the manager
        // is used again.
        manager->blockTouchPnl = game::LayoutContext::FindIn<engine::GameObject>(popup, "BlockTouch");
        manager->sixPackSlider = game::LayoutContext::FindIn<PackSlider>(popup, "Frame/Background/SixSlider");
        manager->threePackSlider = game::LayoutContext::FindIn<PackSlider>(popup, "Frame/Background/ThreeSlider");
        FerrowEventConfig c = ConfigWith(rewards);
        c.uiStyle = uiStyle;
        // The order counts: the config with its style goes in first, then the show, and only then
        // is the current slider asked for and filled.
        manager->UseEventConfig(c);
        manager->HandleShowFerrow();
        PackSlider* s = manager->CurrentSlider();
        s->Init(c, manager->TotalHighestBgAmount());
        // Lets the opening settle, so that the time measured after a claim holds nothing of it.
        AdvanceSeconds(0.5f);
        return s;
    }
    engine::GameObject* popup = nullptr;
    // The slide starts when the slider turns `IsChangingUI` on: the seconds from the success.
    float SlideStartsAfter(PackSlider* slider) {
        Succeed();
        float waited = 0;
        // Counts in steps of 0.02 s and gives up after 5 s, so a slide that never starts returns
        // about 5 and fails the comparison instead of hanging the test.
        while (!slider->IsChangingUI() && waited < 5) {
            AdvanceSeconds(0.02f);
            waited += 0.02f;
        }
        return waited;
    }
    void Succeed() {
        // The purchase has to be started before its success is reported, as in a real buy.
        manager->InvokeUserStartBuyAction(EndlessSlotDto{}, 0, true);
        manager->BoughtSuccessAction(true);
    }
};

TEST_F(FerrowThemeTest, TheSpaceClaimWaitsForItsRewardsAndThePirateOneAlwaysSlidesAfterEightTenths) {
    struct Case {
        int uiStyle;
        std::vector<std::pair<const char*, int>> rewards;
        float slideAfter;
    };
    // For the space theme three rewards give 0.4 + 3 * 0.4 = 1.6 s, as the chain waits for each
    // reward to fly. The pirate theme keeps 0.8 s for one reward and for three.
    const std::vector<Case> cases = {
        {0, {{"Coin", 100}}, 0.8f},                                // 0.4 + 0.4 a reward
        {0, {{"Coin", 100}, {"Magnet", 1}, {"Freeze", 1}}, 1.6f},  // three rewards
        {1, {{"Coin", 100}}, 0.8f},                                // pirate: whatever it holds
        {1, {{"Coin", 100}, {"Magnet", 1}, {"Freeze", 1}}, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("uiStyle " + std::to_string(c.uiStyle) + ", " + std::to_string(c.rewards.size()) + " rewards");
        PackSlider* slider = OpenLayout(c.uiStyle, c.rewards);
        ASSERT_TRUE(slider);
        const float waited = SlideStartsAfter(slider);
        // The tolerance is three of the 0.02 s steps used for measuring.
        EXPECT_NEAR(waited, c.slideAfter, 0.06f);
        // Long enough for the slide to end. After it the slider must be at rest and the touch
        // blocker off, or the player could not tap the next slot.
        AdvanceSeconds(3);
        EXPECT_FALSE(slider->IsChangingUI());
        EXPECT_FALSE(manager->blockTouchPnl && manager->blockTouchPnl->activeSelf());
    }
}

TEST_F(FerrowThemeTest, ALockedSpaceSlotShakesItsLockAndAHiddenControllerPlaysNothing) {
    PackSlider* slider = OpenLayout(0, {{"Coin", 100}});
    // The chain opens on the first slot, so the second is still locked.
    EndlessPackSlot* second = slider->slotList[1].get();
    auto* fx = second->gameObject()->GetComponent<OfferPlugins::SixSlotSpaceFXController>();
    ASSERT_TRUE(fx && fx->lockIcon);
    second->OnClaimedSlot();  // locked: the notice and the lock's shake
    // Caught in the middle of the shake, when the lock is turned away from zero.
    AdvanceSeconds(0.1f);
    EXPECT_NE(fx->lockIcon->localEulerAngles().z, 0.0f);
    // Lets the shake run out before the popup is hidden for the second half.
    AdvanceSeconds(0.5f);

    // A success while the popup is hidden: no effect, no slide, touches free.
    slider->gameObject()->SetActive(false);
    // The success still reaches the manager, but the effect that would start the slide and free
    // the touches can't play on a hidden object. Neither a slide nor a blocked screen may be left
    // behind.
    Succeed();
    AdvanceSeconds(3);
    EXPECT_FALSE(slider->IsChangingUI());
    EXPECT_FALSE(manager->blockTouchPnl && manager->blockTouchPnl->activeSelf());
}

TEST_F(FerrowSkinsTest, APirateSlotDressesItsTwoDecorationsByPictureAndLogsAnUnknownOne) {
    EndlessPackSlot* slot = BuildSlot("Layouts/FerrowSlotThree");
    ASSERT_TRUE(slot);
    auto* pirate = slot->gameObject()->GetComponent<OfferPlugins::ThreeSlotPirateFXController>();
    ASSERT_TRUE(pirate && pirate->leftCustomImg.Img && pirate->rightCustomImg.Img);
    // `left` and `right` are indices into customSlotUIPosition, the places where the two
    // decorations go for that picture.
    struct Case {
        int bgId, left, right;
    };
    // Places are shared between pictures: picture 1 uses places 1 and 0, picture 2 uses 0 and 2,
    // and picture 3 uses 3 and 4. The sprites are named after the picture itself, with "a" for
    // left and "b" for right.
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {1, 1, 0}, {2, 0, 2}, {3, 3, 4}, {4, 5, 6}, {5, 7, 8}}) {
        SCOPED_TRACE("bgId " + std::to_string(c.bgId));
        Show(slot, {{"Coin", 100}}, c.bgId);  // the set-up events carry the picture index
        AdvanceSeconds(0.05f);
        const std::string id = std::to_string(c.bgId);
        ASSERT_TRUE(pirate->leftCustomImg.Img->sprite && pirate->rightCustomImg.Img->sprite);
        EXPECT_EQ(pirate->leftCustomImg.Img->sprite->name, "Ferrow_Pirate" + id + "a");
        EXPECT_EQ(pirate->rightCustomImg.Img->sprite->name, "Ferrow_Pirate" + id + "b");
        // The shake moves around a remembered origin. It has to follow the decoration to its new
        // place, or the shake would pull it back to the old one. Effect 0 belongs to the left
        // picture and effect 1 to the right.
        EXPECT_FLOAT_EQ(pirate->shakeMoveXFx[0]->_originLocalPos.x,
                        pirate->customSlotUIPosition[c.left]->localPosition().x);
        EXPECT_FLOAT_EQ(pirate->shakeMoveXFx[1]->_originLocalPos.x,
                        pirate->customSlotUIPosition[c.right]->localPosition().x);
        EXPECT_FLOAT_EQ(pirate->shakeMoveXFx[1]->_originLocalPos.y,
                        pirate->customSlotUIPosition[c.right]->localPosition().y);
    }
    // Pictures run from 0 to 5. The next number is logged, and its decoration is hidden rather
    // than left with the previous picture.
    pirate->SetCustomSpriteToSlot(6);
    EXPECT_TRUE(log->Contains("Cannot choose bg due to wrong bgId input: 6"));
    EXPECT_FALSE(pirate->leftCustomImg.Img->gameObject()->activeSelf()) << "no picture of that name";
}

TEST_F(FerrowSkinsTest, TheLockFallsOffTurningWithItsSparksAndEndsHidden) {
    engine::GameObject* popup = game::LayoutBuilder::Build("Layouts/FerrowPopup");
    auto* lock = game::LayoutContext::FindIn<GPX::Module::Ferrow::FerrowCustomLockerDropAnimation>(
        popup, "Frame/Background/SixSlider/LockerDrop");
    auto* sparks = lock ? lock->gameObject()->GetComponent<GPX::Module::Ferrow::FerrowUnlockEffect>() : nullptr;
    ASSERT_TRUE(lock && sparks && sparks->particleEffect);
    // Gives the freshly built components a few frames to start before the animation is asked for.
    AdvanceSeconds(0.05f);
    int raised = 0;
    lock->onPackUnlocked.Subscribe([&raised](engine::Vector3) { ++raised; });
    lock->Play({100, 200, 0});
    // Raised inside Play itself, as no frame has run since. The sparks have already been switched
    // on by then.
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(lock->lockerDrop->gameObject()->activeSelf());
    EXPECT_TRUE(sparks->particleEffect->gameObject()->activeSelf());
    AdvanceSeconds(0.7f);
    // Three turns of -40 add up to -120 degrees, which reads as 240 because angles are reported
    // from 0 to 360.
    EXPECT_NEAR(lock->lockerDrop->localEulerAngles().z, 240.0f, 1.0f) << "three turns of -40 degrees";
    // 1.2 s after Play the fall is over and the lock is hidden, while the sparks have their own,
    // longer time.
    AdvanceSeconds(0.5f);
    EXPECT_FALSE(lock->lockerDrop->gameObject()->activeSelf());
    // Brings the total to 3.6 s after Play, past the 3 s that the sparks stay.
    AdvanceSeconds(2.4f);
    EXPECT_FALSE(sparks->particleEffect->gameObject()->activeSelf()) << "the sparks hide 3 s later";
}

TEST_F(FerrowSkinsTest, TheHomeButtonTellsTheAnalyticsAManualShow) {
    engine::GameObject* button = game::LayoutBuilder::Build("Layouts/FerrowHomeButtonSix", canvas->transform());
    ASSERT_TRUE(button && button->GetComponent<GPX::Module::Ferrow::FerrowButtonClickObserver>());
    // The source is a static value that an earlier test may have set. Clearing it makes sure that
    // "manual" comes from this press.
    game::TrackingManager::IAPSource.clear();
    button->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(game::TrackingManager::IAPSource, "manual");
}

}  // namespace
}  // namespace FerrowPlugin
