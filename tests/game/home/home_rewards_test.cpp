/*
 * Tests what the home screen gives the player: chests, lives, boosters, the welcome-back gift, and
 * the props that rain down after a win. A test writes saved data, builds the home views or opens
 * one popup, presses buttons or lets time run, and then compares saved data, popup state and logs.
 * The saved level and chest flags have to be in place before the views are built, since the chests
 * read them on waking. Several popups take their input from static fields, which are set or
 * cleared before opening. Many checks guard money and rewards: a claim grants once, is saved at
 * once, and survives a restart.
 */
#include <map>
#include <set>

#include "engine/core/random.h"
#include "engine/scene/camera.h"
#include "engine/scene/renderer.h"
#include "engine/time/clock.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/heart.h"
#include "game/data/minute_booster_data.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/home/rewards/chest_button.h"
#include "game/home/rewards/state_more_lives.h"
#include "game/home/rewards/state_open_chest.h"
#include "game/home/rewards/state_welcome_back_gift.h"
#include "game/home/screen/main_home_button_play.h"
#include "game/home/screen/spawn_home_dropping_obj.h"
#include "game/level/boosters/state_booster_popups.h"
#include "game/startup/notification_controller.h"
#include "game/ui/rewards/small_reward_effects.h"
#include "game/ui/screens/shop_open_context.h"
#include "home_fixture.h"

namespace game::test {
namespace {

class HomeRewardsTest : public HomeFixture {
  protected:
    // Loads the popup and runs 30 frames so its opening can finish. A failed load is reported with
    // EXPECT, because gtest's ASSERT macros need a function that returns void; callers check the
    // result for null themselves.
    template <typename T>
    T* Open(PopupID id) {
        EXPECT_TRUE(popups->LoadPopup(id));
        Step(30);
        return popups->GetPopup<T>(id);
    }
};

// ---- chests ----

TEST_F(HomeRewardsTest, TheLevelChestIsReadyAtCreationOnlyOnItsLevelAndElseThroughItsUpdate) {
    // Exactly the chest's level of 10, so waking the views is enough to make it ready.
    SetDisplayLevel(10);
    BuildHome();
    EXPECT_TRUE(GameData::GetLevelChestAvailability());
    EXPECT_EQ(TextAt("LeftButtons/LevelChest/Bar/Text"), "10/10");

    // The flag from the first part is cleared, or the second build would find the chest ready
    // already. BuildHome also points home at the new views, so later checks use the second chest.
    GameData::SetLevelChestAvailable(false);
    SetDisplayLevel(11);
    BuildHome();
    EXPECT_FALSE(GameData::GetLevelChestAvailability()) << "created past its level: not ready at creation";
    // One level past the goal, only this update makes the chest ready; it also starts the plus
    // animation, which has to end by itself.
    home->levelChest->UpdateChest();
    EXPECT_TRUE(GameData::GetLevelChestAvailability());
    EXPECT_TRUE(home->levelChest->isPlusAnim);
    AdvanceSeconds(3);
    EXPECT_FALSE(home->levelChest->isPlusAnim);
}

TEST_F(HomeRewardsTest, StarsBeyondTwentyAreSpareAndMoreStarsThanImagesStillEndAtTheStoredCount) {
    // 19 + 3 = 22: the stored progress stops at 20 and the other 2 go to the spare count.
    GameData::SetStarChestProgress(19);
    GameData::IncreaseStarChestProgress(3);
    EXPECT_EQ(GameData::GetStarChestProgress(), 20);
    EXPECT_EQ(GameData::StarAmountSpare(), 2);

    GameData::SetStarChestProgress(0);
    // The spare stars of the first part are stored apart from the progress, so they are cleared
    // separately.
    engine::Prefs::SetInt("StarAmountSpare", 0);
    BuildHome();
    ASSERT_EQ(home->starChest->starImage.size(), 3u);
    ASSERT_NE(home->starAnimator, nullptr) << "the last win's stars are placed on the home view";
    EXPECT_EQ(home->starAnimator->stars.size(), 3u);
    EXPECT_EQ(home->starAnimator->destination.get(),
              home->starChest->gameObject()->GetComponent<engine::RectTransform>());
    home->OnSetStarForHome(2);
    EXPECT_EQ(home->starAnimator->GetStarAmount(), 2);
    // Raised after the views woke with 0, so there is a gain to animate. Five stars against three
    // images is the case where counting one star per image would stop at 3.
    GameData::IncreaseStarChestProgress(5);
    home->starChest->Animate();
    AdvanceSeconds(4);
    EXPECT_EQ(TextAt("RightButtons/StarChest/Bar/Text"), "5/20") << "three stars flew, the text shows all five";
    EXPECT_FALSE(home->starChest->isPlusAnim);
    EXPECT_NEAR(home->starChest->progressFill->fillAmount(), StarChest::GetStarChestProgress(5), 1e-4);
}

TEST_F(HomeRewardsTest, AChestThatIsNotReadyOpensItsDetails) {
    // Below level 10 and not available, so the press has to lead to the explanation rather than to
    // the opening.
    SetDisplayLevel(4);
    BuildHome();
    home->levelChest->PressBtn();
    Step(30);
    EXPECT_EQ(Front(), PopupID::ChestDetails);
    EXPECT_NE(TextAt("LeftButtons/LevelChest/Bar/Text"), "<none>");
    auto* details = popups->GetPopup<StateChestDetails>(PopupID::ChestDetails);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->levelDes->text(), "Reach <color=#FF6B6B>Level 10</color>\nto open!");
}

// ---- chest opening ----

TEST_F(HomeRewardsTest, TheRollKeepsItsCoinRangesDrawsAndUnlockGates) {
    auto all = [](BoosterType) { return true; };
    auto none = [](BoosterType) { return false; };
    std::map<bool, std::set<int>> coins;
    int seconds = 0, thirds = 0, secondsWithNone = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        // Seeding with the loop index makes the draws the same on each run, so the share checks
        // below cannot fail by chance on one run and pass on another.
        engine::Random::InitState(static_cast<uint32_t>(i));
        const bool star = i % 2 == 0;
        // Level 29 is the stored level, so it means display level 30, the first at which a third
        // reward can come; 28 below is display level 29.
        ChestReward r = StateOpenChest::Roll(star, 29, all);
        // Kept apart by chest kind, because the two kinds have different coin ranges.
        coins[star].insert(r.coins);
        seconds += r.second != ChestReward::Second::None;
        thirds += r.third != ChestReward::Third::None;
        EXPECT_EQ(StateOpenChest::Roll(star, 28, all).third, ChestReward::Third::None) << "below display level 30";
        ChestReward locked = StateOpenChest::Roll(star, 29, none);
        secondsWithNone += locked.second != ChestReward::Second::None;
        // Nothing unlocked: the second reward is skipped, and only unlimited lives can be the third.
        if (locked.third != ChestReward::Third::None) {
            EXPECT_EQ(locked.third, ChestReward::Third::UnlimitedHeart);
        }
    }
    // Tells whether each coin amount lies in one of the ranges, which run from a base to base + 13
    // inclusive. For the level chest these are 60 to 73, 93 to 106 and 126 to 139, with gaps
    // between them that a wrong roll would hit.
    auto inRanges = [](const std::set<int>& s, std::initializer_list<int> bases) {
        for (int c : s) {
            bool ok = false;
            for (int b : bases) ok |= c >= b && c <= b + 13;
            if (!ok) return false;
        }
        return true;
    };
    EXPECT_TRUE(inRanges(coins[false], {60, 93, 126}));
    EXPECT_TRUE(inRanges(coins[true], {60, 73, 86}));
    // The largest amount is 126 + 13 = 139, so the top of the range has to be reachable; an
    // exclusive upper bound would stop at 138.
    EXPECT_EQ(*coins[false].rbegin(), 139);
    // Over 4000 rolls the standard error of a share of one half is about 0.008, so 0.04 leaves
    // about five times that.
    EXPECT_NEAR(static_cast<double>(seconds) / n, 0.5, 0.04);
    EXPECT_NEAR(static_cast<double>(thirds) / n, 0.25, 0.04);
    EXPECT_EQ(secondsWithNone, 0);
}

TEST_F(HomeRewardsTest, TheQueueOpensAReadyLevelChestAndAClaimGrantsClearsAndLetsPlayGoOn) {
    SetDisplayLevel(12);
    GameData::SetLevelChestAvailable(true);
    engine::Prefs::SetInt("LevelChestReward", 1);
    BuildHome();
    // Entering the view starts the animation queue, which finds the ready chest and opens it
    // without a press.
    home->OnEnter(true, false);
    EXPECT_TRUE(home->isPlaying_LevelChestOpenReward);
    AdvanceSeconds(4);
    ASSERT_EQ(Front(), PopupID::OpenChest);
    auto* chest = popups->GetPopup<StateOpenChest>(PopupID::OpenChest);
    ASSERT_NE(chest, nullptr);
    // The claim button has to be showing by now; pressing it earlier would test nothing.
    ASSERT_TRUE(chest->buttonClaim->gameObject()->activeInHierarchy());
    home->RunPlayClicked();
    EXPECT_EQ(Front(), PopupID::OpenChest) << "Play is inert while the opening is pending";

    // Compared as a difference, because the coins in the chest are rolled and not fixed by the
    // test.
    const int coinsBefore = GameData::GetCoin();
    chest->buttonClaim->Press();
    chest->buttonClaim->Press();  // a second press takes nothing
    EXPECT_EQ(GameData::GetCoin(), coinsBefore + chest->reward.coins);
    EXPECT_FALSE(GameData::GetLevelChestAvailability());
    // The claim moves the reward counter from 1 to 2 along with clearing the availability; if only
    // one were written, the same chest could be offered again.
    EXPECT_EQ(GameData::GetLevelChestRewardNext(), 2);
    AdvanceSeconds(2);
    EXPECT_FALSE(popups->IsPopupActive(PopupID::OpenChest));
    EXPECT_FALSE(home->isPlaying_LevelChestOpenReward);
    EXPECT_FALSE(StateOpenChest::isAnimOpenChest);
    // The same call that did nothing while the chest was open now opens the pre-level popup, so
    // the block has been lifted.
    home->RunPlayClicked();
    Step(2);
    EXPECT_EQ(Front(), PopupID::PreBooster);
}

TEST_F(HomeRewardsTest, AQueuedPopupLeftOpenHoldsItsEntryPastTheWatchdog) {
    SetDisplayLevel(12);
    GameData::SetLevelChestAvailable(true);
    engine::Prefs::SetInt("LevelChestReward", 1);
    BuildHome();
    home->OnEnter(true, false);
    AdvanceSeconds(4);
    ASSERT_EQ(Front(), PopupID::OpenChest);
    // With the 4 s before it, the popup has been open well past the 30 s limit. An open popup must
    // not be taken for a hung entry, or the next one would appear on top of it.
    AdvanceSeconds(45);  // the player reads on, past the queue's 30 s watchdog
    EXPECT_EQ(Front(), PopupID::OpenChest) << "nothing queued after it opened on top";
    EXPECT_EQ(popups->StackIds().size(), 1u);
    EXPECT_FALSE(Logged("stuck"));
}

TEST_F(HomeRewardsTest, TheVideoClaimGrantsEveryRewardTwice) {
    BuildHome();
    // This static tells the popup which chest it opens for, so it is set before loading.
    StateOpenChest::IsStarChest = true;
    auto* chest = Open<StateOpenChest>(PopupID::OpenChest);
    ASSERT_NE(chest, nullptr);
    // Replaces the rolled contents, so the expected amounts are exact.
    chest->reward = {.coins = 70, .second = ChestReward::Second::Growth, .third = ChestReward::Third::Freeze};
    const int growth = GameData::GetGrowth(), freeze = GameData::GetFreeze();
    // The first argument multiplies the whole reward: 70 coins become 140, and the one Growth and
    // one Freeze become two each. The coin check expects an empty balance before the claim.
    chest->RewardUser(2, true);
    EXPECT_EQ(GameData::GetCoin(), 140);
    EXPECT_EQ(GameData::GetGrowth(), growth + 2);
    EXPECT_EQ(GameData::GetFreeze(), freeze + 2);
    EXPECT_FALSE(GameData::GetStarChestAvailability());
}

TEST_F(HomeRewardsTest, TheChestsUnlimitedLivesAreGrantedAndSavedWithTheClaimNotAfterItsAnimation) {
    BuildHome();
    StateOpenChest::IsStarChest = false;
    auto* chest = Open<StateOpenChest>(PopupID::OpenChest);
    ASSERT_NE(chest, nullptr);
    chest->reward = {.coins = 40, .second = ChestReward::Second::None, .third = ChestReward::Third::UnlimitedHeart};
    chest->RewardUser(1, false);
    // No frame has run: a kill now keeps what the claim's save holds, and that holds the 15 minutes.
    EXPECT_EQ(engine::Prefs::PendingCount(), 0u) << "the claim's writes are one commit";
    EXPECT_TRUE(Heart::isUnlimitHeartTime());
    EXPECT_NEAR(Heart::GetUnLimitHeartTimeRemaining(), 15.0, 0.01);
    // Lets the reward animation play. The time left may differ by 0.05 minutes, or 3 s, which
    // covers the second that passed but not another grant.
    AdvanceSeconds(1.0f);
    EXPECT_NEAR(Heart::GetUnLimitHeartTimeRemaining(), 15.0, 0.05) << "granted once, not again by the animation";
}

TEST_F(HomeRewardsTest, AChestOpenedAgainBeforeItsClaimShowsTheStoredRollAndTheClaimSpendsIt) {
    BuildHome();
    StateOpenChest::IsStarChest = false;
    auto* chest = Open<StateOpenChest>(PopupID::OpenChest);
    ASSERT_NE(chest, nullptr);
    AdvanceSeconds(3);
    // Copied, because the popup's own reward is written again when it is opened the second time.
    const ChestReward first = chest->reward;
    ASSERT_TRUE(StateOpenChest::StoredRoll(false).has_value()) << "the roll is stored before Collect";
    EXPECT_EQ(engine::Prefs::PendingCount(), 0u) << "and saved, so a kill keeps it";
    EXPECT_FALSE(StateOpenChest::StoredRoll(true).has_value()) << "each chest keeps its own roll";
    // As after a restart before Collect: the opening runs again and shows the same contents.
    popups->ClosePopup(PopupID::OpenChest, false);
    Step(30);
    // The stored roll has to be used here. A fresh roll would let a player restart the game until
    // the contents suit them.
    chest = Open<StateOpenChest>(PopupID::OpenChest);
    AdvanceSeconds(3);
    EXPECT_EQ(chest->reward.coins, first.coins);
    EXPECT_EQ(chest->reward.second, first.second);
    EXPECT_EQ(chest->reward.third, first.third);
    chest->buttonClaim->Press();
    EXPECT_FALSE(StateOpenChest::StoredRoll(false).has_value()) << "the claim spends the roll in its commit";
    EXPECT_EQ(engine::Prefs::PendingCount(), 0u);

    // Each text breaks the form of a roll in some way, such as too few fields, letters, values out
    // of range, negative coins or a trailing character. Such a text has to read as no roll instead
    // of as a reward.
    for (const char* bad : {"", "12", "abc", "50,9,0", "50,1,99", "-5,0,0", "50,1,1x"}) {
        engine::Prefs::SetString("LevelChestRoll", bad);
        EXPECT_FALSE(StateOpenChest::StoredRoll(false).has_value()) << "'" << bad << "' is not a roll";
    }
}

// ---- lives ----

TEST_F(HomeRewardsTest, LivesPopupPriceAndSizeFollowTheLives) {
    BuildHome();
    struct Case {
        int lives;
        const char* title;
        const char* price;
        const char* quantity;
    };
    for (const Case& c : {Case{0, "No More Lives", "1000", "0"}, Case{3, "Get More Lives", "250", "3"}}) {
        SCOPED_TRACE(c.lives);
        // The popup from the previous case is closed first, and the lives are set before the next
        // opening, so each case reads texts filled for its own number of lives.
        popups->CloseAllPopups();
        Step(30);
        Heart::SetLive(c.lives);
        auto* lives = Open<StateMoreLives>(PopupID::Lives);
        ASSERT_NE(lives, nullptr);
        EXPECT_EQ(lives->title->text(), c.title);
        EXPECT_EQ(lives->refillCoins->text(), c.price);
        EXPECT_EQ(lives->refillQuantity->text(), c.quantity);
    }
}

TEST_F(HomeRewardsTest, TheRefillTakesItsPriceOrSendsThePlayerToTheShop) {
    BuildHome();
    Heart::SetLive(0);
    // One coin short of the 1000 that a refill from zero lives costs.
    GameData::SetCoin(999);
    auto* lives = Open<StateMoreLives>(PopupID::Lives);
    ASSERT_NE(lives, nullptr);
    // The motive is a static that an earlier opening may have set; clearing it makes the check
    // below mean something.
    ShopOpenContext::RewardCoinMotive.clear();
    lives->OnCoinGetMoreLives();
    Step(30);
    EXPECT_EQ(Front(), PopupID::Shop);
    // A refill that cannot be paid takes no coins and gives no lives.
    EXPECT_EQ(GameData::GetCoin(), 999);
    EXPECT_EQ(Heart::GetHeart(), 0);
    // The shop knows it was opened from the lives popup for lack of coins (no level to play on).
    EXPECT_TRUE(ShopOpenContext::IsOutOfCoin);
    EXPECT_EQ(ShopOpenContext::OpenFromPopup, PopupID::Lives);
    EXPECT_EQ(ShopOpenContext::RewardCoinMotive, "");

    // The lives popup is still there beneath the shop, so the same instance can be asked again,
    // now with the exact price.
    popups->ClosePopup(PopupID::Shop);
    GameData::SetCoin(1000);
    lives->OnCoinGetMoreLives();
    EXPECT_EQ(GameData::GetCoin(), 0);
    EXPECT_EQ(Heart::GetHeart(), Heart::GetMaxHeartBaseOnMissionPassActivated());
    // Called by hand so the popup notices the full lives now; closing it then takes some frames.
    lives->_Update();
    Step(30);
    EXPECT_FALSE(popups->IsPopupActive(PopupID::Lives)) << "full lives on the home screen close the popup";
}

// ---- boosters ----

TEST_F(HomeRewardsTest, TheBoosterPopupTakesThePriceOnceAndGrantsThree) {
    BuildHome();
    GameData::SetCoin(500);
    auto* buy = Open<StateBuyBooster>(PopupID::BuyBooster);
    ASSERT_NE(buy, nullptr);
    int grants = 0, amount = 0;
    BoosterInfo info;
    info.title = "Magnet";
    // A price of 100 for 3 boosters. The callback only counts its calls and keeps the amount, so a
    // grant that ran twice shows up as grants == 2.
    buy->SetUpData(
        100, 3, info, [&](float, int a, EventTracking::ItemTypeSource) { ++grants, amount = a; }, nullptr,
        BoosterType::Magnet);
    buy->OnBuyClicked();
    // The second click comes with 400 coins left, enough to pay again, so only the popup's own
    // guard can stop it.
    buy->OnBuyClicked();
    EXPECT_EQ(GameData::GetCoin(), 400);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(amount, 3);
    EXPECT_EQ(buy->panelBoosterRT->sizeDelta().y, StateBuyBooster::kPanelWithoutVideo);

    // Without the price the shop opens instead, knowing it was for a booster to play with.
    GameData::SetCoin(50);
    // The guard from the first purchase is lifted; otherwise the click would be ignored and the
    // path without enough coins not reached.
    buy->didBuyBooster = false;
    // Emptied so that the value checked below has to come from this opening.
    ShopOpenContext::OpenFromPopup.reset();
    buy->OnBuyClicked();
    Step(30);
    EXPECT_EQ(Front(), PopupID::Shop);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(ShopOpenContext::OpenFromPopup, PopupID::BuyBooster);
    EXPECT_EQ(ShopOpenContext::RewardCoinMotive, "reward_coin_play");
}

TEST_F(HomeRewardsTest, AnUnlockedBoosterIsAnnouncedOnceAndMarkedOnCollect) {
    BuildHome();
    const BoosterInfo& first = BoosterCatalogue::Get().front();
    // Run before the popup is opened; it reports that this level has a booster to announce, and
    // the popup then shows that one.
    EXPECT_TRUE(StateUnlockBooster::CheckUnlockBooster(first.unlockLvl));
    auto* unlock = Open<StateUnlockBooster>(PopupID::UnlockBooster);
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->title->text(), first.title);
    ASSERT_NE(unlock->icon, nullptr);
    EXPECT_EQ(unlock->icon->sprite, SpriteManager::GetUICommon(BoosterInfoExtensions::IconSprite(first)));
    unlock->OnCollectClicked();
    EXPECT_TRUE(GameData::IsUnlockBooster(first.name));
    // The same level asked again: collecting has marked the booster, so there is nothing left to
    // announce.
    EXPECT_FALSE(StateUnlockBooster::CheckUnlockBooster(first.unlockLvl));
}

TEST_F(HomeRewardsTest, EveryBoosterHasItsPictureInTheInterfaceAtlas) {
    // Goes through the built-in list, so a booster added there without a matching sprite fails
    // here under its own name.
    for (const BoosterInfo& info : BoosterCatalogue::BuiltIn()) {
        SCOPED_TRACE(info.name);
        EXPECT_NE(SpriteManager::GetUICommon(BoosterInfoExtensions::IconSprite(info)), nullptr);
    }
}

// ---- welcome-back gift ----

TEST_F(HomeRewardsTest, WelcomeBackMinutesByHoursAway) {
    // The steps start at 2, 7, 14 and 30 days (48, 168, 336 and 720 hours), and the start belongs
    // to the higher step: 167 hours still give 15 minutes, 168 give 30.
    for (auto [hours, minutes] : {std::pair{47, 0}, {48, 15}, {167, 15}, {168, 30}, {336, 60}, {719, 60}, {720, 120}})
        EXPECT_EQ(StateWelcomeBackGift::MinutesForHours(hours), minutes) << hours;
    EXPECT_EQ(StateWelcomeBackGift::MinutesForHours(-5), 0) << "a last time in the future";
}

TEST_F(HomeRewardsTest, WelcomeBackGatesOnTheStoredSwitchTheNetworkTimeAndAReadableLastTime) {
    BuildHome();
    // A fixed time makes the hours away and the stamp written later exact.
    engine::Clock::Set(engine::DateTime(2026, 12, 27, 12, 0, 0));
    WeeklyChallenge::RealTimeManager::_available = true;
    WeeklyChallenge::RealTimeManager::_allowTimeCheat = true;
    // 15 days are 360 hours, between 336 and 720, which gives the 60 minutes expected below.
    const engine::DateTime away = engine::Clock::Now() - engine::TimeSpan::FromHours(15 * 24);
    GameData::SetLastTimeOpenGame(away.ToString("G"));
    // Shown starts as true, so a callback that reports false can be told from one that did not
    // run.
    bool answered = false, shown = true;
    // Clears the answer before each check, so an earlier callback cannot pass for a new one.
    auto check = [&] {
        answered = false;
        return StateWelcomeBackGift::CheckForWelcomeBackGift([&](bool s) { answered = true, shown = s; });
    };
    EXPECT_FALSE(check()) << "the stored switch is off";
    EXPECT_TRUE(answered && !shown);
    engine::Prefs::SetInt("WelcomeBackRemote", 1);
    // The switch is on now, so only the unreadable time can stop the gift.
    GameData::SetLastTimeOpenGame("not a time");
    EXPECT_FALSE(check());
    EXPECT_TRUE(Logged("unreadable LastTimeOpenGame"));

    engine::Prefs::SetInt("level", 20);
    GameData::SetLastTimeOpenGame(NotificationController::WriteLastTimeOpenGame(away));  // the invariant form
    ASSERT_TRUE(check());
    Step(30);
    EXPECT_EQ(Front(), PopupID::WelcomeBackGift);
    // The callback lets the home queue go on, so it has to wait until the gift is claimed and not
    // fire on opening.
    EXPECT_FALSE(answered) << "the home queue waits for the claim";
    auto* gift = popups->GetPopup<StateWelcomeBackGift>(PopupID::WelcomeBackGift);
    EXPECT_EQ(gift->heartText->text(), "60m");
    EXPECT_EQ(gift->lightningText->text(), "60m");
    EXPECT_EQ(gift->extraTimeText->text(), "60m");
    // The grant and its stamp are saved together: a run killed with the popup open gives no second gift.
    EXPECT_EQ(GameData::GetLastTimeOpenGame(), NotificationController::WriteLastTimeOpenGame(engine::Clock::Now()));
    EXPECT_EQ(engine::Prefs::PendingCount(), 0u);
    // The stored last time is now the present, so zero hours have passed. This also shows that the
    // check accepts a null callback.
    EXPECT_FALSE(StateWelcomeBackGift::CheckForWelcomeBackGift(nullptr));
    gift->OnClickClaim();
    AdvanceSeconds(5);
    EXPECT_TRUE(answered && shown);
}

// ---- dropping props ----

TEST_F(HomeRewardsTest, DroppedPropsAreSharedAmongTheGoalsAboveTheMaximum) {
    // Builds one list of props per goal, with ids that run on across the lists, so an id belongs
    // to exactly one goal.
    auto lists = [](std::initializer_list<int> sizes) {
        std::vector<std::vector<int>> out;
        int id = 0;
        for (int n : sizes) {
            out.emplace_back();
            for (int i = 0; i < n; ++i) out.back().push_back(id++);
        }
        return out;
    };
    // Counts how many of the picked ids came from each goal's list.
    auto perGoal = [](const std::vector<int>& picked, const std::vector<std::vector<int>>& ls) {
        std::vector<int> counts;
        for (const auto& l : ls) {
            int c = 0;
            for (int p : picked) c += std::find(l.begin(), l.end(), p) != l.end();
            counts.push_back(c);
        }
        return counts;
    };
    auto three = lists({30, 30, 30});
    // 90 props exceed the maximum of 40, so each goal gets 40 / 3 = 13 and the remaining one goes
    // to the first.
    EXPECT_EQ(perGoal(SpawnHomeDroppingObj::GetDistributedPropList(three, 40), three), (std::vector<int>{14, 13, 13}));
    auto four = lists({25, 25, 25, 25});
    EXPECT_EQ(perGoal(SpawnHomeDroppingObj::GetDistributedPropList(four, 40), four),
              (std::vector<int>{10, 10, 10, 10}));
    auto small = lists({20, 5});
    // 25 props stay below the maximum, so all are taken and no shares are worked out.
    EXPECT_EQ(SpawnHomeDroppingObj::GetDistributedPropList(small, 40).size(), 25u);
    auto uneven = lists({2, 60});
    // Each goal's share is 40 / 2 = 20. The first has only 2 to give, so 22 props drop in all, not
    // 40.
    EXPECT_EQ(perGoal(SpawnHomeDroppingObj::GetDistributedPropList(uneven, 40), uneven), (std::vector<int>{2, 20}))
        << "a short goal's unused share goes to no other goal";
    EXPECT_FLOAT_EQ(SpawnHomeDroppingObj::ScaleForCost(4), 0);
    EXPECT_FLOAT_EQ(SpawnHomeDroppingObj::ScaleForCost(8), 0.12f);
    EXPECT_FLOAT_EQ(SpawnHomeDroppingObj::ScaleForCost(11), 0.06f);
}

TEST_F(HomeRewardsTest, TheDropPointsBecomeTheWorldPointsTheHomeCameraShowsThere) {
    BuildHome();
    PlaceHomeCamera(nullptr);
    auto* camera = engine::GameObject::Find("HomeCamera")->GetComponent<engine::Camera>();
    const SpawnHomeDroppingObj* drop = home->spawnHomeDroppingObj.get();
    ASSERT_NE(drop, nullptr);
    ASSERT_FALSE(drop->targetPoints.empty());
    for (const auto& point : drop->targetPoints) {
        // With a null camera the position of an interface element is already in screen pixels.
        const engine::Vector2 screen = engine::ui::WorldToScreenPoint(nullptr, point->position());
        // The check goes round in a circle: screen point to world point at the drop depth, then
        // back through the camera. It has to land within half a pixel of where it began.
        const engine::Vector3 world = SpawnHomeDroppingObj::WorldPointOf(point.get(), camera);
        const engine::Vector3 seen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(seen.x, screen.x, 0.5f);
        EXPECT_NEAR(seen.y, screen.y, 0.5f);
        EXPECT_NEAR(seen.z, SpawnHomeDroppingObj::kDropDepth, 1e-3);
        EXPECT_GT(screen.y, 0) << "the landing points lie on the screen";
    }
    const engine::Vector3 own = drop->targetPoints[0]->position();
    // Without a camera there is nothing to project through, so the point's own x and y come back.
    const engine::Vector3 without = SpawnHomeDroppingObj::WorldPointOf(drop->targetPoints[0].get(), nullptr);
    EXPECT_FLOAT_EQ(without.x, own.x);
    EXPECT_FLOAT_EQ(without.y, own.y);
}

TEST_F(HomeRewardsTest, TheHomeCameraShowsThePaintedWorldBehindTheRainingProps) {
    PlaceHomeCamera(nullptr);
    engine::GameObject* cameraGo = engine::GameObject::Find("HomeCamera");
    auto* camera = cameraGo->GetComponent<engine::Camera>();
    auto* world = cameraGo->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->sprite, "Home_Backdrop");
    // It covers the whole view, and lies farther than the props fly, so they pass in front of it.
    const engine::Vector3 centre = world->transform()->position();
    // The lower left and upper right corners of the backdrop, half its size from the centre, are
    // projected to the screen. If the first is at or below 0 and the second at or beyond the
    // screen size, no edge shows.
    const engine::Vector3 low =
        camera->WorldToScreenPoint(centre - engine::Vector3{world->size.x, world->size.y, 0} * 0.5f);
    const engine::Vector3 high =
        camera->WorldToScreenPoint(centre + engine::Vector3{world->size.x, world->size.y, 0} * 0.5f);
    EXPECT_LE(low.x, 0);
    EXPECT_LE(low.y, 0);
    EXPECT_GE(high.x, static_cast<float>(engine::Screen::width()));
    EXPECT_GE(high.y, static_cast<float>(engine::Screen::height()));
    // Farther from the camera than the falling props, or the backdrop would hide them.
    EXPECT_GT(low.z, SpawnHomeDroppingObj::kDropDepth);

    // A window made much wider than a phone grows the world by 1.33 / (height / width); back to a phone, it shrinks.
    const int w = engine::Screen::width(), h = engine::Screen::height();
    Step();
    engine::Screen::SetResolution(1200, 800);
    AdvanceSeconds(0.3f);
    // 800 / 1200 is 0.667, so the scale is 1.33 / 0.667, about 2. At 1080 by 1920 the ratio is
    // 1.78, above 1.33, and the scale stays at 1.
    EXPECT_NEAR(world->transform()->localScale().x, 1.33f / (800.0f / 1200.0f), 1e-3);
    EXPECT_NEAR(world->transform()->localPosition().z, 80, 1e-3);  // it stays at its depth
    engine::Screen::SetResolution(1080, 1920);
    AdvanceSeconds(0.3f);
    EXPECT_NEAR(world->transform()->localScale().x, 1, 1e-3);
    // The screen size is shared static state, so the old one is put back.
    engine::Screen::SetResolution(w, h);
}

TEST_F(HomeRewardsTest, AWinWithoutGoalPropsDoesNotHoldTheQueue) {
    SetDisplayLevel(3);
    BuildHome();
    // Asks for the rain of props as after a win, although this test supplies no goal props. The
    // queued step has to finish anyway, or the queue would wait on it and Play would stay off.
    home->isNeedDoSpawnHomeObj = true;
    home->NeedAnimate = true;
    home->OnEnter(true, false);
    AdvanceSeconds(6);
    EXPECT_FALSE(home->isNeedDoSpawnHomeObj);
    EXPECT_FALSE(home->animationQueueController->IsAnimating());
    EXPECT_TRUE(home->playButton->IsInteractable());
    EXPECT_FALSE(home->NeedAnimate);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(HomeRewardsTest, AReadyLevelChestPressedByHandLeavesNoTouchBlockWithAReadyStarChest) {
    SetDisplayLevel(12);
    GameData::SetLevelChestAvailable(true);
    GameData::SetStarChestProgress(20);
    GameData::SetStarChestAvailable(true);
    BuildHome();
    // Pressed directly instead of through the queue, while the star chest is ready as well. Both
    // paths block touches, so each has to release just what it requested.
    home->levelChest->PressBtn();
    AdvanceSeconds(3);
    auto* chest = popups->GetPopup<StateOpenChest>(PopupID::OpenChest);
    ASSERT_NE(chest, nullptr);
    chest->OnClaimClick();
    AdvanceSeconds(3);
    EXPECT_FALSE(popups->IsPopupActive(PopupID::OpenChest));
    auto* shield = ScreenShield::I();
    ASSERT_NE(shield, nullptr);
    // Requests and releases have to balance: a count above 0 would leave the screen blocked, and a
    // release without a request is caught by the log check below.
    EXPECT_EQ(shield->openRequestCount(), 0);
    EXPECT_TRUE(GameData::GetStarChestAvailability()) << "the star chest still waits for its own opening";
    EXPECT_FALSE(Logged("There isn't any open request")) << "every release had its request";
}

TEST_F(HomeRewardsTest, AWinFillsBothChestsAndTheQueuedOpeningsReleaseOnlyTheBlocksTheyHold) {
    SetDisplayLevel(12);
    GameData::SetLevelChestAvailable(true);
    engine::Prefs::SetInt("LevelChestReward", 1);
    BuildHome();
    home->OnEnter(true, false);
    // Here the queue opens the chest, so the block belongs to the queued entry and not to a press.
    AdvanceSeconds(4);
    auto* chest = popups->GetPopup<StateOpenChest>(PopupID::OpenChest);
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(popups->IsPopupActive(PopupID::OpenChest));
    chest->OnClaimClick();
    AdvanceSeconds(6);
    // Two separate records are checked: the popup's own note that it holds a block, and the
    // shield's count of open requests. If they disagreed, a later opening could release a block it
    // does not hold.
    EXPECT_FALSE(StateOpenChest::HoldsBlock());
    EXPECT_EQ(ScreenShield::I()->openRequestCount(), 0);
    EXPECT_FALSE(Logged("There isn't any open request"));
}

}  // namespace
}  // namespace game::test
