/*
 * Plays the reward and coin effects on a test canvas, moving time by frames or seconds, and checks
 * what is shown, which callbacks ran and what is left behind. Components are wired by hand before
 * they are played. The coin tests share the saved total in GameData, so they set it with SetCoin
 * before making a counter. A counter displays that total but does not own it: the grant goes
 * through GameData, and the animation only brings the text up to it.
 */
#include <gtest/gtest.h>

#include "../ui_rect.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/home/coin_display_controller.h"
#include "game/ui/effects/small_ui_effects.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/rewards/floating_reward_effect.h"
#include "game/ui/rewards/home_effects.h"
#include "game/ui/rewards/small_reward_effects.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

using test::MakeRect;

using EffectsTest = test::CanvasTest;

TEST_F(EffectsTest, HomeButtonIconsFlyUpToTheirCountAndCompleteOnce) {
    struct Case {
        int amount, flown;
    };
    // There are five icons, so 2 flies two and 9 is capped at five.
    for (Case c : {Case{2, 2}, Case{9, 5}}) {
        auto* fx = MakeRect("Button", root)->gameObject()->AddComponent<HomeButtonPlusEffect>();
        fx->button = fx->gameObject()->GetComponent<RectTransform>();
        fx->posFrom = MakeRect("From", root);
        fx->posTo = MakeRect("To", root);
        fx->posTo->SetAnchoredPosition({0, 300});
        for (int i = 0; i < 5; ++i) {
            auto* img = MakeRect("Icon" + std::to_string(i), root)->gameObject()->AddComponent<engine::Image>();
            img->gameObject()->SetActive(false);
            fx->images.emplace_back(img);
        }
        int completes = 0;
        int shownMax = 0;
        fx->PlayEffect(c.amount, 1, 0, [&] { ++completes; });
        for (int f = 0; f < 150; ++f) {
            Step();
            int shown = 0;
            // Counted every frame and kept as a peak, because the icons are hidden again by the
            // end and nothing would be left to count.
            for (auto& img : fx->images) shown += img->gameObject()->activeSelf() ? 1 : 0;
            shownMax = std::max(shownMax, shown);
        }
        EXPECT_EQ(completes, 1) << c.amount;
        EXPECT_EQ(shownMax, c.flown) << c.amount;
        for (auto& img : fx->images) EXPECT_FALSE(img->gameObject()->activeSelf());
    }
}

TEST_F(EffectsTest, MultiplierTagShowsTheBaseThenTheFinalValue) {
    auto* tag = MakeRect("Tag", root)->gameObject()->AddComponent<MultiplierTagEffect>();
    tag->textValue = MakeRect("Value", root)->gameObject()->AddComponent<engine::Text>();
    tag->textMultiplier = MakeRect("Multiplier", root)->gameObject()->AddComponent<engine::Text>();
    tag->tagImage = MakeRect("Image", root)->gameObject()->AddComponent<engine::Image>();
    // Nothing else gives the tag a sprite here, so SetupAndPlay has to leave the one already on
    // the image.
    auto kept = engine::Sprite::Create("kept", 10, 10);
    tag->tagImage->sprite = kept;
    tag->SetupAndPlay(2, 10, 20, 5);
    EXPECT_EQ(tag->textValue->text(), "+10");
    EXPECT_EQ(tag->textMultiplier->text(), "x2");
    EXPECT_EQ(tag->tagImage->sprite, kept);
    tag->ShowValueFinal();
    EXPECT_EQ(tag->textValue->text(), "+20");
}

class BurstTest : public EffectsTest {
  protected:
    FloatingRewardEffectController* burst = nullptr;
    void SetUp() override {
        EffectsTest::SetUp();
        RectTransform* holder = MakeRect("Burst", root);
        // The holder stays inactive until gridLayoutGroup and itemTemplate are set, so the
        // controller first becomes active fully wired.
        holder->gameObject()->SetActive(false);
        burst = holder->gameObject()->AddComponent<FloatingRewardEffectController>();
        burst->gridLayoutGroup =
            MakeRect("Grid", holder, {400, 200})->gameObject()->AddComponent<engine::GridLayoutGroup>();
        RectTransform* item = MakeRect("Item", root, {100, 100});
        auto* prefab = item->gameObject()->AddComponent<FloatingRewardPrefab>();
        prefab->Image = item->gameObject()->AddComponent<engine::Image>();
        prefab->AmountText = MakeRect("Amount", item)->gameObject()->AddComponent<engine::Text>();
        // The template is hidden and sits outside the grid, so the grid's children are the burst's
        // own items and GetChild(1) is the second one.
        item->gameObject()->SetActive(false);
        burst->itemTemplate = item->gameObject();
        holder->gameObject()->SetActive(true);
    }
};

TEST_F(BurstTest, ItemsRiseOneAfterAnotherAndTheCallbackRunsOnce) {
    int done = 0;
    std::vector<FloatingRewardData> lines(3);
    lines[0].countGift = 5;
    lines[1].countGift = 60;
    lines[1].isMinuteItem = true;
    lines[2].countGift = 90;
    lines[2].isMinuteItem = true;
    burst->PlayAnimation(
        lines, root, true, true, [&] { ++done; }, 0, 0, 1);
    EXPECT_EQ(burst->itemCount(), 3);
    auto* second = burst->gridLayoutGroup->transform()->GetChild(1)->gameObject()->GetComponent<FloatingRewardPrefab>();
    EXPECT_EQ(second->AmountText->text(), "+60m");
    // The two waits bracket the end at about 0.66 + 1.51 = 2.17 s: not done at 2.0, done at 2.4.
    AdvanceSeconds(2.0f);
    EXPECT_EQ(done, 0);
    AdvanceSeconds(0.4f);  // the third item's rise ends about 0.66 + 1.51 s after the call
    EXPECT_EQ(done, 1);
    Step();
    EXPECT_EQ(burst->itemCount(), 0);
    // An empty list is refused.
    burst->PlayAnimation(
        {}, root, true, true, [&] { ++done; }, 0, 0, 1);
    // The refusal is logged once and the callback is not run, so a caller must not wait for it
    // after passing an empty list.
    EXPECT_EQ(log->Count("Invalid reward parameters"), 1);
    EXPECT_EQ(done, 1);
}

TEST_F(BurstTest, ASecondBurstReplacesTheFirst) {
    int first = 0, second = 0;
    std::vector<FloatingRewardData> lines(2);
    burst->PlayAnimation(
        lines, root, true, false, [&] { ++first; }, 0, 0, 1);
    AdvanceSeconds(0.5f);
    // At 0.5 s the first burst is still rising. Its items are dropped at once, so the count is 2
    // and not 4, and its callback is discarded rather than run early.
    burst->PlayAnimation(
        lines, root, true, false, [&] { ++second; }, 0, 1, 1);
    EXPECT_EQ(burst->itemCount(), 2);
    AdvanceSeconds(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(FloatingRewardTime, FormatTable) {
    struct Case {
        int minutes;
        const char* text;
    };
    // Exactly 60 stays in minutes, while 90 is split into hours and minutes. Zero parts are left
    // out: 1500 = 1440 + 60 gives 1d1h with no minutes.
    for (Case c : {Case{60, "+60m"}, Case{90, "+1h30m"}, Case{1440, "+1d"}, Case{1500, "+1d1h"}, Case{45, "+45m"}})
        EXPECT_EQ(FloatingRewardPrefab::GetFormatTime(c.minutes), c.text) << c.minutes;
}

TEST_F(EffectsTest, CoinFountainSplitsTheGainAndNeverShowsMoreThanSaved) {
    struct Case {
        int amount, perCoin, lastCoin;
    };
    // The figures fit ten coins: nine carry amount / 10, rounded down, and the last takes the
    // rest. 25 gives 2 each and 25 - 9 * 2 = 7; 7 gives 0 each and the last brings all 7.
    for (Case c : {Case{25, 2, 7}, Case{7, 0, 7}, Case{30, 3, 3}}) {
        GameData::SetCoin(1000);
        auto* coin = MakeRect("Coin", root)->gameObject()->AddComponent<CoinDisplayController>();
        coin->coinQuantity = MakeRect("Amount", coin->transform())->gameObject()->AddComponent<engine::Text>();
        // The saved total already includes the gain, so the text starts short by it, at 975 for
        // 25, and has to end on 1000.
        coin->SetCoinQuantity(1000 - c.amount);
        bool done = false;
        coin->AnimIncreaseCoinWithEfx(c.amount, [&] { done = true; });
        EXPECT_EQ(coin->amountPerCoin(), c.perCoin);
        EXPECT_EQ(coin->amountLastCoin(), c.lastCoin);
        AdvanceSeconds(1);
        EXPECT_TRUE(done);
        EXPECT_FALSE(coin->IsAnimating());
        EXPECT_EQ(coin->coinQuantity->text(), "1000") << c.amount;
        engine::DestroyImmediate(coin->gameObject());
    }
    // A gain that the saved total does not cover stays below it.
    GameData::SetCoin(100);
    auto* coin = MakeRect("Coin", root)->gameObject()->AddComponent<CoinDisplayController>();
    coin->coinQuantity = MakeRect("Amount", coin->transform())->gameObject()->AddComponent<engine::Text>();
    coin->SetCoinQuantity(90);
    // 90 + 50 would be 140, so the saved 100 has to act as the ceiling.
    coin->AnimIncreaseCoinWithEfx(50, nullptr);
    AdvanceSeconds(1);
    EXPECT_LE(std::stoi(coin->coinQuantity->text()), 100);
}

TEST_F(EffectsTest, TheCoinCounterFollowsTheTotalWithAndWithoutAFlyIn) {
    GameData::SetCoin(100);
    auto* coin = MakeRect("Coin", root)->gameObject()->AddComponent<CoinDisplayController>();
    coin->coinQuantity = MakeRect("Amount", coin->transform())->gameObject()->AddComponent<engine::Text>();
    coin->UpdateCoinQuantity();
    EXPECT_EQ(coin->coinQuantity->text(), "100");
    // No fly-in placed: a grant (a shop pack, a chest) and a spend show at once.
    GameData::IncreaseCoin(1000);
    EXPECT_EQ(coin->coinQuantity->text(), "1100");
    GameData::IncreaseCoin(-37);
    EXPECT_EQ(coin->coinQuantity->text(), "1063");

    // A change during the counter's own count-up shows once it ends.
    coin->AnimChangeCoinNumber(0, 0.5f, nullptr);
    // The saved total becomes 1063 + 7 = 1070 during the 0.5 s count-up, and the text has to catch
    // up once that ends.
    GameData::IncreaseCoin(7);
    AdvanceSeconds(1);
    EXPECT_EQ(coin->coinQuantity->text(), "1070");

    // With a fly-in placed the number waits for it and counts up as it plays.
    auto* fly = GameObject::Create("Fly")->AddComponent<ResourcesAnimationController>();
    ResourcesAnimationController::SetCoinDisplayController(coin);
    Step(1);
    // From here the text lags the saved total: 1133 is saved while 1070 is shown, until the fly-in
    // is played with the same 63.
    GameData::IncreaseCoin(63);
    EXPECT_EQ(coin->coinQuantity->text(), "1070");
    fly->AnimChangeCoinNumber(63, 1, nullptr);
    AdvanceSeconds(1.5f);
    EXPECT_EQ(coin->coinQuantity->text(), "1133");
}

TEST_F(EffectsTest, RotaterTurnsOnUnscaledTime) {
    auto* r = MakeRect("Rays", root)->gameObject()->AddComponent<Rotater>();
    r->speed = 90;
    // Scaled time would turn 90 * 1.25 = 112.5 degrees in this second, well outside the tolerance
    // of 2.
    SetTimeScale(1.25f);
    AdvanceSeconds(1);
    EXPECT_NEAR(r->transform()->localEulerAngles().z, 90, 2);
}

TEST_F(EffectsTest, TextFadeInThenFlyUpRestartsFromItsPlace) {
    auto* text = MakeRect("Plus", root)->gameObject()->AddComponent<engine::Text>();
    auto* fx = text->gameObject()->AddComponent<TextFadeInThenFlyUp>();
    fx->text = text;
    Step();
    fx->SetTextValue(25);
    fx->StartAnimation();
    EXPECT_EQ(text->text(), "+25");
    AdvanceSeconds(1);
    const float y = text->gameObject()->GetComponent<RectTransform>()->anchoredPosition().y;
    EXPECT_GT(y, 10);
    // Restarted after it has climbed, the text goes back to height 0 rather than rising on from
    // where it was; at the end the run hides its own object.
    fx->StartAnimation();
    EXPECT_FLOAT_EQ(text->gameObject()->GetComponent<RectTransform>()->anchoredPosition().y, 0);
    AdvanceSeconds(2.1f);
    EXPECT_FALSE(fx->IsAnimating());
    EXPECT_FALSE(text->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
