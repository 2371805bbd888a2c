/*
 * Opens the level's popups through the popup manager, presses their buttons and checks the outcome
 * in the stored player data, the play state, the clock and the drawn widgets. The plain TEST cases
 * cover static text and arithmetic helpers; the others share a fixture that installs the screens
 * and leaves the level paused. Tests prepare the player data first and open the popup afterwards,
 * because the popups read it on entry. Closed popups are reused, so pointers stay usable over
 * several openings and counters kept inside them add up. Much of the remaining state is static,
 * which is why several tests put values back at their end.
 */
#include "game/level/screens/level_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/template/floating_message.h"
#include "engine/time/clock.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/config/cheat_keys.h"
#include "game/core/services/connectivity_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/data/level_difficulty_reward_ctrl.h"
#include "game/data/remote_json_configs.h"
#include "game/features/winstreak/ge_personal_win_streak_game_event.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/features/winstreak/win_streak_game_hooks.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_controller.h"
#include "game/home/home_screens.h"
#include "game/home/rewards/collection_manager.h"
#include "game/home/rewards/state_more_lives.h"
#include "game/home/screen/crown_rush.h"
#include "game/level/booster_manager.h"
#include "game/level/boosters/in_game_booster_button.h"
#include "game/level/boosters/pre_booster_button.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/level_meta_port.h"
#include "game/level/screens/bonus_level_popups.h"
#include "game/level/screens/continue_offer.h"
#include "game/level/screens/level_loss.h"
#include "game/level/screens/level_rating_port.h"
#include "game/level/screens/screen_parts.h"
#include "game/level/screens/state_compliment.h"
#include "game/level/screens/state_fail.h"
#include "game/level/screens/state_out_of_box.h"
#include "game/level/screens/state_pause.h"
#include "game/level/screens/state_prebooster.h"
#include "game/level/screens/state_time_up.h"
#include "game/level/shopping_basket_complete_level.h"
#include "game/liveevents/game_event_manager.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/social/profile/gpx_profile_manager.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/shop_open_context.h"
#include "tests/support/goal_row.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

TEST(LevelScreenTexts, LevelNumbersAndTimesReadAsThePlayerSeesThem) {
    struct Case {
        int level;
        const char* text;
    };
    // Numbers are padded to two digits and longer ones are left as they are.
    for (Case c : {Case{1, "Level 01"}, Case{9, "Level 09"}, Case{10, "Level 10"}, Case{120, "Level 120"}})
        EXPECT_EQ(level_screens::PaddedLevelText(c.level), c.text) << c.level;
    EXPECT_EQ(StateCompliment::MinutesSeconds(65), "1:05");
    EXPECT_EQ(StateCompliment::MinutesSeconds(0), "0:00");

    std::vector<std::string> steps = StateCompliment::TimeCounterSteps(83);
    // Sixteen multiples of 5 up to 80, then 83 itself, make 17 entries; index 15 is therefore 80
    // s, or "1:20". A time that is not a multiple of 5 still ends on its exact value.
    ASSERT_EQ(steps.size(), 17u);  // 5, 10, ... 80, then the remaining 83
    EXPECT_EQ(steps.front(), "0:05");
    EXPECT_EQ(steps[15], "1:20");
    EXPECT_EQ(steps.back(), "1:23");
    EXPECT_TRUE(StateCompliment::TimeCounterSteps(0).empty());  // the text stays "0:00"
}

TEST(LevelScreenTexts, WinReportsMultiplyStarsAndCountCollectionProgress) {
    EXPECT_EQ(StateCompliment::LiveEventStars(2, 3), 6);
    EXPECT_EQ(StateCompliment::LiveEventStars(2, 1), 2);
    // A multiplier of 0 counts as 1, so a win without a bonus set still reports its own stars.
    EXPECT_EQ(StateCompliment::LiveEventStars(2, 0), 2);
    // Two packs of 10 levels: display level 3 won (L = 3, U = 10) starts at 3/10; level 10 won (L = 10, U = 20) at
    // 0/10.
    EXPECT_EQ(StateCompliment::CollectionProgressBefore(3, 10, 10), 3);
    // The arguments are the level, the size of its pack and the level at which the pack ends. The
    // results fit level - (end - size): 9 - (10 - 10) = 9, and 10 - (20 - 10) = 0 as the second
    // pack begins.
    EXPECT_EQ(StateCompliment::CollectionProgressBefore(9, 10, 10), 9);
    EXPECT_EQ(StateCompliment::CollectionProgressBefore(10, 10, 20), 0);
}

// Shared set-up and lookup helpers for the popup tests. Widgets are found by their path below the
// popup's root object, so renaming a node in a layout breaks the tests that name it.
class LevelScreensTest : public engine::TestEngine {
  protected:
    PopupManager* popups = nullptr;
    void SetUp() override {
        TestEngine::SetUp();
        LevelScreens::Install();
        popups = PopupManager::instance();
        // Called for its effect, not its result: it brings the flow object to life before any
        // popup needs it.
        GameRefManager::I();
        Step(2);
        // Waking the flow object stores Null as the play state, so Pause has to be set after it.
        // The quiet form keeps listeners from taking this for a real pause.
        GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Pause);
    }
    // Opens a popup and returns it as T. Half a second has already run when this returns, so later
    // waits in a test count from there. Callers check the result for null before using it where a
    // missing popup would otherwise crash the run.
    template <typename T>
    T* Open(PopupID id) {
        EXPECT_TRUE(popups->LoadPopup(id));
        AdvanceSeconds(0.5f);  // past the entry shield
        return popups->GetPopup<T>(id);
    }
    engine::Button* ButtonOf(GamePopup* popup, const std::string& path) {
        return LayoutContext::FindIn<engine::Button>(popup->gameObject(), path);
    }
    // A missing path gives a marker text instead of a null pointer, so a renamed node shows up as
    // a readable mismatch.
    std::string TextOf(GamePopup* popup, const std::string& path) {
        auto* t = LayoutContext::FindIn<engine::Text>(popup->gameObject(), path);
        return t ? t->text() : "<missing>";
    }
    // The pre-level popup opened on a level with lightning unlocked, and its lightning toggle.
    LightningButton* OpenPreLevelLightning() {
        // The level is set before the popup opens, since the toggles decide on entry whether they
        // are locked.
        GameData::ForceUpdateLevel(20);
        auto* pre = Open<StatePrebooster>(PopupID::PreBooster);
        return pre ? LayoutContext::FindIn<LightningButton>(pre->gameObject(),
                                                            "Panel/cell/preBoosterPlacement/Lightning")
                   : nullptr;
    }
    // Looks at the whole chain of parents, so a widget inside a hidden panel counts as hidden. A
    // path that is not found also reads as not shown.
    bool Shown(GamePopup* popup, const std::string& path) {
        auto* go = LayoutContext::FindIn<engine::GameObject>(popup->gameObject(), path);
        return go && go->activeInHierarchy();
    }
};

// The tolerance of 0.001 absorbs float rounding but is smaller than one 8-bit colour step (1/255,
// about 0.0039), so neighbouring colours still differ.
bool SameColor(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

// The harvest-basket banner as the popups draw it: its text, bar, basket picture and light.
struct BasketLook {
    // Plain copies of what is drawn at one moment. Take a new look after time has advanced; an old
    // one does not follow the popup.
    std::string text, picture;
    float fill;
    bool bannerIn, light;
};
BasketLook LookOf(GamePopup* popup) {
    const std::string base = "Panel/ShoppingBasket/Banner/";
    auto* text = LayoutContext::FindIn<engine::Text>(popup->gameObject(), base + "Bar/Text");
    auto* fill = LayoutContext::FindIn<engine::Image>(popup->gameObject(), base + "Bar/Fill");
    auto* basket = LayoutContext::FindIn<engine::Image>(popup->gameObject(), base + "Basket");
    auto* banner = LayoutContext::FindIn<engine::RectTransform>(popup->gameObject(), "Panel/ShoppingBasket/Banner");
    auto* light = LayoutContext::FindIn<engine::GameObject>(popup->gameObject(), base + "Light");
    // The banner counts as in when it rests at x = 0 exactly, so a banner still sliding reads as
    // out. A missing bar gives -1, which no real fill can equal.
    return {text ? text->text() : "<missing>", basket ? basket->spriteName() : "<missing>",
            fill ? fill->fillAmount() : -1, banner && banner->anchoredPosition().x == 0, light && light->activeSelf()};
}

TEST_F(LevelScreensTest, ContinueOffersFallBackToTheBuiltInOnesWithoutAConfiguration) {
    // Dropping the loaded configuration forces the built-in offers; the flag then chooses between
    // the time-up offer (true) and the bomb offer (false).
    ContinueCondition::instance.reset();
    ContinueOption timeUp = ContinueOfferFor(0, true);
    EXPECT_EQ(timeUp.CoinContinue->CoinCost, 900);
    EXPECT_EQ(timeUp.CoinContinue->TimeGained, 60);
    EXPECT_FALSE(timeUp.VideoContinue->AllowVideo);
    ContinueOption bomb = ContinueOfferFor(3, false);
    EXPECT_EQ(bomb.CoinContinue->TimeGained, 30);
    EXPECT_EQ(bomb.CoinContinue->TimeStamp, 30);
    EXPECT_EQ(bomb.VideoContinue->TimeStamp, 15);

    ContinueConfigConstant::FirebaseValue =
        R"({"TimeUp":{"Values":[{"VideoContinue":{"AllowVideo":true,"TimeGained":20},"CoinContinue":{"CoinCost":300,"TimeGained":45}},)"
        R"({"VideoContinue":{"AllowVideo":false,"TimeGained":10},"CoinContinue":{"CoinCost":600,"TimeGained":30}}]},)"
        R"("BombExploded":{"Values":[{"VideoContinue":{"AllowVideo":true,"TimeGained":15,"TimeStamp":15},"CoinContinue":{"CoinCost":900,"TimeGained":30,"TimeStamp":30}}]}})";
    // The JSON has to be in place before this call, which parses it into the offers. The time-up
    // list has two entries, so index 0 costs 300, index 1 costs 600 and index 7 falls back to
    // index 1.
    ContinueCondition::LoadConfig();
    EXPECT_EQ(ContinueOfferFor(0, true).CoinContinue->CoinCost, 300);
    EXPECT_EQ(ContinueOfferFor(1, true).CoinContinue->CoinCost, 600);
    EXPECT_EQ(ContinueOfferFor(7, true).CoinContinue->CoinCost, 600);  // the last entry past the end
}

TEST_F(LevelScreensTest, GivingUpWarnsOnlyAboutWhatWouldBeLost) {
    int step = 0;
    // Advance moves the step it is given by reference and returns the warning to show next; None
    // means that giving up goes ahead. With no basket progress the sequence is Second, None.
    EXPECT_EQ(LevelLoss::Advance(step, true), LossWarning::Second);
    EXPECT_EQ(LevelLoss::Advance(step, true), LossWarning::None);  // no basket, no tournament: lost
    // Progress in the basket adds a stage: Second, Basket, None. The step has to be set back to 0
    // for each new sequence.
    GameData::SetCrownRushProgress(2);
    step = 0;
    EXPECT_EQ(LevelLoss::Advance(step, true), LossWarning::Second);
    EXPECT_EQ(LevelLoss::Advance(step, true), LossWarning::Basket);
    EXPECT_EQ(LevelLoss::Advance(step, true), LossWarning::None);
    step = 0;  // the quit popup starts at the basket warning
    // Passing false leaves out the Second warning, so the same basket progress gives Basket, None.
    EXPECT_EQ(LevelLoss::Advance(step, false), LossWarning::Basket);
    EXPECT_EQ(LevelLoss::Advance(step, false), LossWarning::None);
}

TEST_F(LevelScreensTest, TimeUpCoinContinueTakesThePriceOnceAndRevives) {
    GameData::SetCoin(1000);
    LevelController::reviveCount = 0;
    auto* popup = Open<StateTimeUp>(PopupID::TimeUp);
    ASSERT_NE(popup, nullptr);
    // Both texts come from the built-in time-up offer: 60 seconds for 900 coins.
    EXPECT_EQ(TextOf(popup, "Panel/buttonContinueCoin/Description"), "+60s");
    EXPECT_EQ(TextOf(popup, "Panel/buttonContinueCoin/Price"), "900");
    EXPECT_FALSE(Shown(popup, "Panel/buttonContinueAds"));  // the built-in offer allows no video
    EXPECT_EQ(engine::Prefs::GetInt(StateTimeUp::kTimeUpCountKey, 0), 1);
    engine::Button* coin = ButtonOf(popup, "Panel/buttonContinueCoin");
    coin->Press();
    // No time passes between the two presses, so the second arrives before the popup has closed.
    // The price is taken once: 1000 - 900 = 100, with one continue and one revive counted.
    coin->Press();  // a fast second tap
    AdvanceSeconds(0.5f);
    EXPECT_EQ(GameData::GetCoin(), 100);
    EXPECT_EQ(GameData::GetContinueCount(), 1);
    EXPECT_FALSE(popups->IsPopupActive(PopupID::TimeUp));
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Play);
    // The clock had nothing left, so the 60 seconds gained are all it shows.
    EXPECT_FLOAT_EQ(GameRefManager::I()->clockController.RemainTime(), 60);
    EXPECT_EQ(LevelController::reviveCount, 1);
}

TEST_F(LevelScreensTest, TimeUpWithoutEnoughCoinsTakesNothing) {
    GameData::SetCoin(100);
    // This context is static; clearing it first proves that the values read at the end were
    // written by this press.
    ShopOpenContext::IsOutOfCoin = false;
    ShopOpenContext::RewardCoinMotive.clear();
    ShopOpenContext::OpenFromPopup.reset();
    auto* popup = Open<StateTimeUp>(PopupID::TimeUp);
    ButtonOf(popup, "Panel/buttonContinueCoin")->Press();
    AdvanceSeconds(0.5f);
    EXPECT_EQ(GameData::GetCoin(), 100);
    EXPECT_EQ(GameData::GetContinueCount(), 0);
    EXPECT_TRUE(popups->IsPopupActive(PopupID::TimeUp));
    // The shop it opens instead knows why, so a purchase there is reported as the time-up's.
    EXPECT_TRUE(ShopOpenContext::IsOutOfCoin);
    EXPECT_EQ(ShopOpenContext::RewardCoinMotive, "reward_coin_play");
    EXPECT_EQ(ShopOpenContext::OpenFromPopup, PopupID::TimeUp);
}

TEST_F(LevelScreensTest, NoThanksTakesOneLifeAndOpensTheFailPopup) {
    Heart::SetLive(5);
    auto* popup = Open<StateTimeUp>(PopupID::TimeUp);
    engine::Button* noThanks = ButtonOf(popup, "Panel/NoThanks");
    noThanks->Press();
    // The first press only shows a warning and costs nothing; the life goes with the second press.
    EXPECT_TRUE(Shown(popup, "Panel/warningBox2"));
    EXPECT_FALSE(Shown(popup, "Panel/warningBox"));
    EXPECT_EQ(Heart::GetHeart(), 5);
    AdvanceSeconds(0.2f);
    noThanks->Press();
    EXPECT_EQ(Heart::GetHeart(), 4);
    // The loss clears the first-try flag, so a later win of this level no longer counts as one at
    // the first attempt.
    EXPECT_EQ(GameData::GetFirstTryCurrentLevel(), 0);
    AdvanceSeconds(0.5f);
    auto* fail = popups->GetPopup<StateFail>(PopupID::Fail);
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(popups->CurrentFrontPopup(), fail);
    EXPECT_EQ(TextOf(fail, "Panel/title"), "Failed!");
    EXPECT_EQ(TextOf(fail, "Panel/buttonTryAgain/Label"), "Try Again");
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Null);
    // The time-up popup's button still exists behind the fail popup, so a late press can reach it.
    // It must not take another life.
    noThanks->Press();  // the loss is declared once
    EXPECT_EQ(Heart::GetHeart(), 4);
}

// The time-up popup warns of a win streak only when giving up would cost progress.
TEST_F(LevelScreensTest, TheTimeUpWinStreakItemShowsOnlyWhenTheStreakHasProgressToLose) {
    struct Case {
        int savedLevel;
        bool finalCheckPoint, progress, shown;
    };
    // Each hidden case breaks exactly one condition: level 45 is one below the first that shows
    // the item, the second 80 has already reached the final checkpoint, and the last one has no
    // progress.
    for (Case c : {Case{46, false, true, true}, Case{45, false, true, false}, Case{80, true, true, false},
                   Case{80, false, false, false}})
        EXPECT_EQ(StateTimeUp::ShowsWinStreakItem(c.savedLevel, c.finalCheckPoint, c.progress), c.shown)
            << c.savedLevel << c.finalCheckPoint << c.progress;

    // The win streak is not running yet: it has no progress, so the item stays hidden.
    engine::GameObject::Create("WinStreak")->AddComponent<PersonalWinStreakDataManager>();
    GameData::ForceUpdateLevel(60);
    EXPECT_FALSE(Open<StateTimeUp>(PopupID::TimeUp)->IsWinStreakItemShown());
}

// The fail and quit screens warn of the win streak's loss as the time-up screen does.
TEST_F(LevelScreensTest, TheFailAndQuitScreensWarnOfTheWinStreakToo) {
    // The third day of a seven-day loop that starts on 1 January, so the event is running whatever
    // the real date is.
    engine::Clock::Set(engine::DateTime(2024, 1, 3, 12, 0, 0));
    game::CheatKeys::SetDeveloperRun(true);  // the debug clock stands in for the unknown network clock
    engine::Prefs::SetInt("CheatLocalTime", 1);
    // Progress is stored on disk and would be read back by the managers created next, so an
    // earlier climb is wiped first.
    game::GameEventPlayerPrefsManager::DeleteAll("personalwinstreak");
    auto* data = engine::GameObject::Create("WinStreak")->AddComponent<PersonalWinStreakDataManager>();
    engine::GameObject::Create("WinStreakEvent")->AddComponent<GEPersonalWinStreakGameEvent>();
    PersonalWinStreak::PersonalWinStreakEventConfig config;
    ASSERT_TRUE(config.FromJson(nlohmann::json::parse(
        R"({"enable":true,"startDate":"2024-01-01","loop":{"type":"day","value":7,"delay":0},"levelToShow":1,
            "lives":3,"resetType":"checkpoint","checkpoints":[{"winStreakCount":3,"rewards":[]},
            {"winStreakCount":5,"rewards":[]}]})")));
    // The order matters: the configuration defines the checkpoints and lives, the local data is
    // set up from it, and progress can be added after that.
    data->SetRemoteConfigData(config);
    data->InitLocalData();
    // Two wins are short of the first checkpoint at 3, so a loss has progress to take away and the
    // warning has a reason to appear.
    data->IncreaseProgress(2);
    GameData::ForceUpdateLevel(60);
    PersonalWinStreak::WinStreakStartup::RegisterScreens();  // the loss panel's component
    for (PopupID id : {PopupID::Fail, PopupID::Quit}) {
        GamePopup* popup = Open<GamePopup>(id);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(Shown(popup, "Panel/cloudQuestItem")) << static_cast<int>(id);
        EXPECT_TRUE(Shown(popup, "Panel/cloudQuestItem/Hearts/Lose1")) << "three lives: the first heart goes";
        popups->CloseAllPopups();
        AdvanceSeconds(0.5f);
    }
    // The developer switch and the fixed clock are global; left in place, they would change the
    // time seen by the tests that follow.
    game::CheatKeys::SetDeveloperRun(false);
    engine::Clock::UseSystem();
    // The event's store lives on in the data folder: the other tests start without this climb.
    game::GameEventPlayerPrefsManager::DeleteAll("personalwinstreak");
}

TEST_F(LevelScreensTest, TryAgainWithoutALifeGivesTheButtonsBack) {
    RegisterHomeScreens();  // the lives popup
    Heart::SetLive(0);
    GameData::ForceUpdateLevel(1);  // display level 2: both boosters below the line still locked
    auto* fail = Open<StateFail>(PopupID::Fail);
    EXPECT_FALSE(Shown(fail, "Panel/description"));
    engine::Button* tryAgain = ButtonOf(fail, "Panel/buttonTryAgain");
    tryAgain->Press();
    // A press locks the button at once against a second tap. As no level can start without a life,
    // it has to be given back shortly after.
    EXPECT_FALSE(tryAgain->interactable());
    AdvanceSeconds(0.2f);
    EXPECT_TRUE(tryAgain->interactable());
    EXPECT_EQ(Heart::GetHeart(), 0);  // Try Again never takes a life
    EXPECT_EQ(TextOf(fail, "Panel/buttonTryAgain/Label"), "Try Again");
    // Lives bought in the lives popup that Try Again opened turn it back into the level's own popup.
    auto* lives = popups->GetPopup<StateMoreLives>(PopupID::Lives);
    ASSERT_NE(lives, nullptr);
    GameData::SetCoin(10000);
    // Calls the handler of the lives popup directly. The fail popup below it changes its label
    // without being reopened.
    lives->OnCoinGetMoreLives();
    EXPECT_GT(Heart::GetHeart(), 0);
    EXPECT_EQ(TextOf(fail, "Panel/buttonTryAgain/Label"), "Play");
}

// The fail popup borrows the pre-level popup's tab and toggles; the tab and the taller layout only come with an
// unlocked basket, and the pre-level popup takes both back on its next entry.
TEST_F(LevelScreensTest, TheFailPopupShowsTheBasketTabAndItsLayoutOnlyOnceTheBasketIsUnlocked) {
    struct Case {
        bool enabled;
        int displayLevel;
        bool tab;
        float cellHeight, placementY;
    };
    int lossesPlayed = 0;
    // The tab needs both the remote switch and the level: display level 19 is too low, and level
    // 30 fails because the switch is off. Without the tab the cell is 520 - 360 = 160 shorter and
    // the toggles move up by 70.
    for (Case c : {Case{true, 21, true, 520, -70}, Case{true, 19, false, 360, 0}, Case{false, 30, false, 360, 0}}) {
        FirebaseRemoteConfigMgr::CRUFOEnable = c.enabled;
        // The stored level counts from 0 and the displayed one from 1, hence the minus one.
        GameData::ForceUpdateLevel(c.displayLevel - 1);
        // Setting 2 and then clearing it leaves the record of a loss from 2/3 to 0/3, which the
        // popup plays when it opens.
        GameData::SetCrownRushProgress(2);
        GameData::ClearCrownRushProgress();  // the loss empties the basket
        auto* fail = Open<StateFail>(PopupID::Fail);
        auto* pre = StatePrebooster::Get();
        ASSERT_NE(fail, nullptr);
        ASSERT_NE(pre, nullptr);
        auto* cell = LayoutContext::FindIn<engine::RectTransform>(fail->gameObject(), "Panel/cell");
        engine::Transform* tab = pre->crownRushTab()->transform();
        // The tab moves to the fail popup even when it stays hidden there, so its parent is
        // checked in all three cases and its visibility apart from that.
        EXPECT_EQ(tab->parent(), cell) << c.displayLevel;
        EXPECT_EQ(pre->preBoosterPlacement()->parent(), cell);
        EXPECT_EQ(tab->gameObject()->activeSelf(), c.tab) << c.displayLevel;
        auto* tabImage = tab->gameObject()->GetComponent<engine::Image>();
        ASSERT_NE(tabImage, nullptr);
        EXPECT_TRUE(SameColor(tabImage->color, {0x7A / 255.0f, 0x26 / 255.0f, 0x1C / 255.0f, 1}))
            << "the fail popup's own look";
        EXPECT_FLOAT_EQ(cell->sizeDelta().y, c.cellHeight) << c.displayLevel;
        EXPECT_FLOAT_EQ(pre->preBoosterPlacement()->anchoredPosition().y, c.placementY) << c.displayLevel;
        ShoppingBasketCompleteLevel* basket = fail->shoppingBasket();
        ASSERT_NE(basket, nullptr);
        // The burst counter lives in the reused basket and is not reset between openings. Only the
        // unlocked case adds to it, so the expected values are 1, 1 and 1.
        if (c.tab) ++lossesPlayed;  // the popup and its basket are reused
        AdvanceSeconds(basket->animTime + 0.5f);
        EXPECT_EQ(basket->failBursts(), lossesPlayed) << c.displayLevel;
        if (c.tab) {
            EXPECT_EQ(basket->progressText(), "0/3");
        }
        popups->CloseAllPopups();
        AdvanceSeconds(0.5f);

        Open<StatePrebooster>(PopupID::PreBooster);
        // The pre-level popup takes the borrowed widgets back when it opens. Code holding the tab
        // must not assume which popup it currently sits in.
        EXPECT_NE(tab->parent(), cell);
        EXPECT_TRUE(SameColor(tabImage->color, {0x3A / 255.0f, 0x4A / 255.0f, 0x78 / 255.0f, 1}))
            << "the pre-level popup's look again";
        EXPECT_TRUE(tab->gameObject()->activeSelf());  // the pre-level popup shows it locked or not
        popups->CloseAllPopups();
        AdvanceSeconds(0.5f);
    }
    // A static switch: left on, it would unlock the basket for later tests.
    FirebaseRemoteConfigMgr::CRUFOEnable = false;
}

TEST(LevelScreenTexts, OutOfBoxAddsTimeOnlyBelowTheOptionsStamp) {
    // The arguments are the seconds offered, the stamp and the seconds left. The comparison is
    // strict: 20 is below 30 and gains 30, while exactly 30 gains nothing.
    EXPECT_EQ(StateOutOfBox::GainedSeconds(30, 30, 20), 30);
    EXPECT_EQ(StateOutOfBox::GainedSeconds(30, 30, 30), 0);
    EXPECT_EQ(StateOutOfBox::ReviveText(30, 30, 20), "Revive + <color=orange>30s");
    EXPECT_EQ(StateOutOfBox::ReviveText(30, 30, 40), "Revive");
}

TEST(LevelScreenTexts, BonusCoinsRoundHalvesToEven) {
    struct Case {
        int coins;
        float multiplier;
        int total;
    };
    // 25 x 1.5 = 37.5 goes up to 38, but 15 x 1.5 = 22.5 goes down to 22 and 7 x 1.5 = 10.5 down
    // to 10. Rounding halves upwards would give 23 and 11.
    for (Case c : {Case{25, 1.5f, 38}, Case{15, 1.5f, 22}, Case{7, 1.5f, 10}, Case{10, 1, 10}, Case{0, 2, 0}})
        EXPECT_EQ(PopupBonusLevelComplete::MultipliedCoins(c.coins, c.multiplier), c.total) << c.coins;
}

TEST_F(LevelScreensTest, ThePauseRateUsOpensTheRatingFlow) {
    struct Counting : LevelRatingPort {
        // A pointer to the test's own counter, because the port object is handed over to Install
        // and can no longer be read through a local.
        int* rated;
        explicit Counting(int* r) : rated(r) {}
        void Rate() override { ++*rated; }
    };
    int rated = 0;
    LevelRatingPort::Install(std::make_unique<Counting>(&rated));
    auto* pause = Open<StatePause>(PopupID::Pause);
    ASSERT_NE(pause, nullptr);
    ButtonOf(pause, "Panel/Rating")->Press();
    EXPECT_EQ(rated, 1);
}

TEST_F(LevelScreensTest, QuitAndRestartTakeOneLifeAfterTheirWarnings) {
    Heart::SetLive(5);
    GameData::SetCrownRushProgress(1);
    auto* restart = Open<StateRestart>(PopupID::Restart);
    engine::Button* again = ButtonOf(restart, "Panel/buttonRestart");
    again->Press();  // the basket warning first
    EXPECT_TRUE(Shown(restart, "Panel/warningBox3"));
    EXPECT_EQ(Heart::GetHeart(), 5);
    // The second press gives up and takes the life; the third comes at the same moment and must
    // change nothing, so 5 becomes 4 and not 3.
    again->Press();
    again->Press();
    EXPECT_EQ(Heart::GetHeart(), 4);
    EXPECT_TRUE(popups->IsPopupActive(PopupID::Fail));
    popups->CloseAllPopups();

    // An empty basket removes the one warning the quit popup has, so a single press is enough.
    GameData::SetCrownRushProgress(0);
    Heart::SetLive(5);
    auto* quit = Open<StateQuit>(PopupID::Quit);
    ButtonOf(quit, "Panel/buttonQuit")->Press();  // nothing to warn about: leaves at once
    EXPECT_EQ(Heart::GetHeart(), 4);
    EXPECT_FALSE(popups->IsPopupActive(PopupID::Quit));
}

TEST_F(LevelScreensTest, ASelectedPreLevelBoosterIsPaidAndQueuedWhenTheLevelStarts) {
    GameData::SetLightning(1);
    GameData::SetLightningMinutePrevSelected(0);
    GameData::ForceUpdateLevel(20);  // lightning unlocked
    auto* pre = Open<StatePrebooster>(PopupID::PreBooster);
    ASSERT_NE(pre, nullptr);
    auto* lightning =
        LayoutContext::FindIn<LightningButton>(pre->gameObject(), "Panel/cell/preBoosterPlacement/Lightning");
    ASSERT_NE(lightning, nullptr);
    // Pressing only marks the booster as selected and ticks it. The stock goes down later, when
    // the level starts.
    lightning->PressBtn();
    EXPECT_EQ(GameData::GetLightningMinutePrevSelected(), 1);
    EXPECT_EQ(lightning->symbol(), "\u2713");
    // A level start goes from Null to Play, but the fixture left the state at Pause. Null is
    // stored quietly so that the next call is seen as a start.
    GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Null);
    GameRefManager::I()->OnChangeGameState(GamePlayState::Play);
    EXPECT_EQ(GameData::GetLightning(), 0);
    EXPECT_EQ(GameData::GetLightningMinutePrevSelected(), 0);  // cleared with the last one
    ASSERT_TRUE(BoosterManager::Queue()[0].has_value());
    EXPECT_EQ(BoosterManager::Queue()[0]->type, BoosterManager::PreBoosterType::Lightning);
    // The toggle does not follow the stock by itself here; it has to be refreshed before it shows
    // that none is left.
    lightning->UpdateUI();
    EXPECT_EQ(lightning->symbol(), "+");                          // the add-more look on the next popup
    GameRefManager::I()->OnChangeGameState(GamePlayState::Null);  // leaving empties the queue
    EXPECT_FALSE(BoosterManager::Queue()[0].has_value());
}

TEST_F(LevelScreensTest, TheTogglesReReadTheStockEachTimeAPopupShowsThem) {
    GameData::SetLightning(1);
    GameData::SetLightningMinutePrevSelected(0);
    LightningButton* lightning = OpenPreLevelLightning();
    ASSERT_NE(lightning, nullptr);
    lightning->PressBtn();
    GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Null);
    // Uses up the single booster, and the change to Null that follows ends the level, so the next
    // popup finds an empty stock.
    GameRefManager::I()->OnChangeGameState(GamePlayState::Play);  // the last one is used
    GameRefManager::I()->OnChangeGameState(GamePlayState::Null);
    popups->ClosePopup(PopupID::PreBooster);
    AdvanceSeconds(1);

    Open<StatePrebooster>(PopupID::PreBooster);
    // The pointer taken at the first opening is still good, because the popup and its toggle are
    // reused; only what they show has to be read again.
    EXPECT_EQ(lightning->symbol(), "+");
    EXPECT_EQ(lightning->quantity(), 0);
    // A press now offers the purchase instead of ticking a booster that is not there.
    lightning->PressBtn();
    EXPECT_EQ(GameData::GetLightningMinutePrevSelected(), 0);
    // The press on the empty toggle opened the purchase popup on top, so it is closed before the
    // one below it.
    popups->ClosePopup(PopupID::BuyBooster);
    popups->ClosePopup(PopupID::PreBooster);
    AdvanceSeconds(1);

    // A grant elsewhere (a chest, the shop) shows on the next popup.
    GameData::IncreaseLightning(2);
    Open<StatePrebooster>(PopupID::PreBooster);
    EXPECT_EQ(lightning->quantity(), 2);
    // With stock and no selection there is neither a tick nor a plus; the quantity is shown
    // instead.
    EXPECT_EQ(lightning->symbol(), "");
}

TEST_F(LevelScreensTest, AStaleSelectionWithNoneInStockIsNotPlayed) {
    LightningButton* lightning = OpenPreLevelLightning();
    ASSERT_NE(lightning, nullptr);
    GameData::SetLightning(0);
    // Written straight to the store, past the toggle, which would refuse to select a booster that
    // is not there. The level start has to check the stock itself and clear the selection.
    GameData::SetLightningMinutePrevSelected(1);  // stored after the count reached 0
    GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Null);
    GameRefManager::I()->OnChangeGameState(GamePlayState::Play);
    EXPECT_FALSE(BoosterManager::Queue()[0].has_value());
    EXPECT_EQ(GameData::GetLightningMinutePrevSelected(), 0);
    // The queue is static, so the level is left again to keep it empty for the next test.
    GameRefManager::I()->OnChangeGameState(GamePlayState::Null);
}

TEST_F(LevelScreensTest, TheFirstBombIsClearedForFreeAndLaterOnesCostCoins) {
    GameData::SetCoin(1000);
    // The clock has 20 of 60 seconds left, below the offer's stamp of 30, so this revive also adds
    // time.
    GameRefManager::I()->clockController.Init(20, 60, false);
    auto* box = Open<StateOutOfBox>(PopupID::OutOfBox);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Shown(box, "Panel/buttonContinueCoin/freeClearPart"));
    EXPECT_EQ(TextOf(box, "Panel/buttonContinueCoin/Description"), "Revive + <color=orange>30s");
    ButtonOf(box, "Panel/buttonContinueCoin")->Press();
    EXPECT_EQ(GameData::GetCoin(), 1000);
    // This flag is what makes the first revive free; once it is set, the same button charges the
    // price.
    EXPECT_TRUE(GameData::IsDoneFirstTutorOutOfBox());
    EXPECT_FALSE(popups->IsPopupActive(PopupID::OutOfBox));
    EXPECT_FLOAT_EQ(GameRefManager::I()->clockController.RemainTime(), 50);  // 20 s left + 30 s

    // With 40 seconds left the clock is above the stamp: the revive adds no time and the text
    // promises none, yet it costs 900, which leaves 1000 - 900 = 100.
    GameRefManager::I()->clockController.Init(40, 60, false);
    box = Open<StateOutOfBox>(PopupID::OutOfBox);
    EXPECT_EQ(TextOf(box, "Panel/buttonContinueCoin/Description"), "Revive");
    ButtonOf(box, "Panel/buttonContinueCoin")->Press();
    AdvanceSeconds(0.5f);
    EXPECT_EQ(GameData::GetCoin(), 100);
    EXPECT_EQ(GameData::GetContinueCount(), 0);  // these continues are not counted
    EXPECT_FLOAT_EQ(GameRefManager::I()->clockController.RemainTime(), 40);
}

TEST_F(LevelScreensTest, AnInLevelBoosterCoolsDownWithTheLevelAndIgnoresPressesMeanwhile) {
    testing::MakeGoalRow({{"Apple", 2}});
    // This flag blocks the in-level boosters, so it has to be off before a press can have an
    // effect.
    GameRefManager::I()->IsPreventBooster = false;
    GameData::ForceUpdateLevel(12);  // growth unlocked
    GameData::SetGrowth(3);
    engine::GameObject* view = LayoutBuilder::Build("Layouts/GameView");
    ASSERT_NE(view, nullptr);
    auto* growth = LayoutContext::FindIn<GrowthButton>(view, "boosterPlacement/Growth");
    ASSERT_NE(growth, nullptr);
    GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Play);
    growth->PressBtn();
    EXPECT_EQ(GameData::GetGrowth(), 2);
    EXPECT_TRUE(growth->isCounting());
    growth->PressBtn();  // ignored while cooling down
    EXPECT_EQ(GameData::GetGrowth(), 2);
    AdvanceSeconds(2);
    // Paused through the flow object, so that the pause event is raised and reaches the button.
    GameRefManager::I()->OnChangeGameState(GamePlayState::Pause);
    float atPause = growth->currentCooldown();
    AdvanceSeconds(3);
    EXPECT_FLOAT_EQ(growth->currentCooldown(), atPause);  // the cooldown waits with the level
    GameRefManager::I()->OnChangeGameState(GamePlayState::Play);
    // The cooldown value counts upwards to 10 seconds. With about 2 reached at the pause, about 8
    // remain, and 0.2 is added as a margin.
    AdvanceSeconds(10 - atPause + 0.2f);
    EXPECT_FALSE(growth->isCounting());
    growth->PressBtn();
    EXPECT_EQ(GameData::GetGrowth(), 1);
    // The press just before started a new cooldown, so this checks that leaving the level cuts it
    // short and fills the button again.
    GameRefManager::I()->OnChangeGameState(GamePlayState::Null);  // leaving ends the cooldown
    EXPECT_FALSE(growth->isCounting());
    EXPECT_FLOAT_EQ(growth->fill(), 1);
}

TEST_F(LevelScreensTest, TheWinShowsTheThemeBeingUnlockedAndContinueNeverWaitsWithoutAnUnlock) {
    // Two packs of 10 levels, so the themes unlock after 10 and after 20 levels.
    CollectionManager::SetConfig({{"garden", 10}, {"kitchen", 10}}, {{"garden", "Garden", "Icon_Star", "Icon_Lock"},
                                                                     {"kitchen", "Kitchen", "Icon_Star", "Icon_Lock"}});
    struct Case {
        int savedLevel;  // L after the level-end processing
        const char* before;
        const char* after;
    };
    // At 10 the first theme is done and the bar has moved on to the second one, from 0/10 to 1/10.
    // At 20 nothing is left to unlock and the text stays empty. No case completes a pack, so
    // Continue is not held back.
    for (Case c : {Case{1, "1/10", "2/10"}, Case{3, "3/10", "4/10"}, Case{10, "0/10", "1/10"}, Case{20, "", ""}}) {
        GameData::ForceUpdateLevel(c.savedLevel);
        auto* win = Open<StateCompliment>(PopupID::Compliment);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->ThemeProgressText(), c.before) << c.savedLevel;
        EXPECT_FALSE(win->CanShowPopupCollection) << c.savedLevel;
        AdvanceSeconds(3);
        EXPECT_EQ(win->ThemeProgressText(), c.after) << c.savedLevel;
        EXPECT_FALSE(popups->IsPopupActive(PopupID::UnlockCollection));
        popups->CloseAllPopups();
        AdvanceSeconds(0.5f);
    }
}

// The level's coins fly into the win popup's pill once the stars are in, and the pill ends at the level's coins
// (however many icons flew); a level without coins shows no pill; closing mid-flight leaves no icon behind.
TEST_F(LevelScreensTest, TheWinPopupsCoinPillCountsTheLevelsCoinsInAsTheyLand) {
    GameData::ForceUpdateLevel(20);
    GameRefManager::I()->NumOfStar = 3;
    // Counts the flying coins as the panel's direct children whose name starts with "Icon"; rfind
    // from position 0 is a test for the prefix. Without a panel the loop does not run and the
    // count is 0.
    auto icons = [](GamePopup* popup) {
        int n = 0;
        auto* panel = LayoutContext::FindIn<engine::Transform>(popup->gameObject(), "Panel");
        for (int i = 0; panel && i < panel->childCount(); ++i)
            if (panel->GetChild(i)->gameObject()->name.rfind("Icon", 0) == 0) ++n;
        return n;
    };
    // No coins, a few and many: the pill is hidden for 0, and for the others it starts at 0 and
    // ends on the exact amount.
    for (int coins : {0, 3, 25}) {
        GameRefManager::I()->CurrentLevelCoinCollected = coins;
        auto* win = Open<StateCompliment>(PopupID::Compliment);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(Shown(win, "Panel/TimeLeft/Coins"), coins > 0) << coins;
        EXPECT_EQ(win->coinsText()->text(), "0");
        AdvanceSeconds(3);
        EXPECT_EQ(win->coinsText()->text(), coins > 0 ? std::to_string(coins) : "0") << coins;
        EXPECT_EQ(icons(win), 0) << coins;
        popups->CloseAllPopups();
        AdvanceSeconds(0.5f);
    }
    GameRefManager::I()->CurrentLevelCoinCollected = 25;
    auto* win = Open<StateCompliment>(PopupID::Compliment);
    ASSERT_NE(win, nullptr);
    // Together with the half second inside Open this is 1.8 s after loading; changing the timing
    // of the stars or of the flight can move this moment out of the flight.
    AdvanceSeconds(1.3f);  // the stars are in, the coins in the air
    EXPECT_GT(icons(win), 0);
    popups->CloseAllPopups();
    AdvanceSeconds(0.5f);
    // The popup is reused, so an icon left in the panel would still be there at the next win.
    EXPECT_EQ(icons(win), 0);
    GameRefManager::I()->CurrentLevelCoinCollected = 0;
}

// The win popup plays the basket once its stars are in: the banner slides in, the bar and text move to the new
// step, the basket picture follows it and the light and win burst play; leaving puts the banner back.
TEST_F(LevelScreensTest, TheWinPopupPlaysTheBasketResultWithThePictureOfItsStep) {
    struct Case {
        int startStep;
        const char *before, *pictureBefore, *after, *pictureAfter;
    };
    GameRefManager::I()->NumOfStar = 3;
    // The basket counts its win bursts over all openings, so the expected number grows with each
    // case instead of starting again.
    int wins = 0;
    // The picture follows the step but never falls below the first one: steps 0 and 1 share
    // Basket_1. A full basket stays at 3/3 and still plays its burst.
    for (Case c : {Case{0, "0/3", "Basket_1", "1/3", "Basket_1"}, Case{1, "1/3", "Basket_1", "2/3", "Basket_2"},
                   Case{2, "2/3", "Basket_2", "3/3", "Basket_3"}, Case{3, "3/3", "Basket_3", "3/3", "Basket_3"}}) {
        GameData::ForceUpdateLevel(ShoppingBasketCompleteLevel::kFirstLevel + 1);
        GameData::SetCrownRushProgress(c.startStep);
        // The step is raised before the popup opens, as the level end does it. The popup then
        // shows the old step first and animates to the new one.
        GameData::IncreaseShoppingBasketProgress();
        auto* win = Open<StateCompliment>(PopupID::Compliment);
        ASSERT_NE(win, nullptr);
        auto* basket = LayoutContext::FindIn<ShoppingBasketCompleteLevel>(win->gameObject(), "Panel/ShoppingBasket");
        ASSERT_NE(basket, nullptr);
        BasketLook look = LookOf(win);
        EXPECT_EQ(look.text, c.before) << c.startStep;
        EXPECT_EQ(look.picture, c.pictureBefore) << c.startStep;
        EXPECT_FLOAT_EQ(look.fill, c.startStep / 3.0f);
        EXPECT_FALSE(look.bannerIn);  // still waiting for the stars
        EXPECT_TRUE(Shown(win, "Panel/ShoppingBasket"));
        // Leaves 1.5 s for the stars, which the basket waits for, and then the length of its own
        // animation.
        AdvanceSeconds(1.5f + basket->animTime);
        look = LookOf(win);
        EXPECT_EQ(look.text, c.after) << c.startStep;
        EXPECT_EQ(look.picture, c.pictureAfter) << c.startStep;
        // The cap matches the full basket: step 3 stays at 3/3 where step 4 would give a fill
        // above 1.
        EXPECT_FLOAT_EQ(look.fill, std::min(c.startStep + 1, 3) / 3.0f);
        EXPECT_TRUE(look.bannerIn);
        EXPECT_TRUE(look.light);
        EXPECT_EQ(basket->winBursts(), ++wins);
        popups->CloseAllPopups();
        AdvanceSeconds(0.5f);
        // The banner has to be back outside and its light off while the popup is closed, or the
        // next win would open with the result already on show.
        look = LookOf(win);
        EXPECT_FALSE(look.bannerIn);
        EXPECT_FALSE(look.light);
    }
    // Below display level 21 the banner stays out of sight and the panel closes its slot.
    auto* win = popups->GetPopup<StateCompliment>(PopupID::Compliment);
    auto* panel = LayoutContext::FindIn<engine::RectTransform>(win->gameObject(), "Panel");
    // Read while the basket still has its slot; the next opening at a lower level shrinks the same
    // panel.
    const float basketHeight = panel->sizeDelta().y;
    GameData::ForceUpdateLevel(10);
    Open<StateCompliment>(PopupID::Compliment);
    AdvanceSeconds(3);
    EXPECT_FALSE(LookOf(win).bannerIn);
    EXPECT_FALSE(Shown(win, "Panel/ShoppingBasket"));
    EXPECT_LT(panel->sizeDelta().y, basketHeight);
}

// A loss empties the basket: the fail burst plays at once, the picture changes only when the punches end.
TEST_F(LevelScreensTest, TheFailPopupEmptiesTheBasketAfterItsPunches) {
    FirebaseRemoteConfigMgr::CRUFOEnable = true;
    GameData::ForceUpdateLevel(ShoppingBasketCompleteLevel::kFirstLevel + 4);
    GameData::SetCrownRushProgress(2);
    GameData::ClearCrownRushProgress();
    // Loaded directly and not through Open, whose half second of waiting could let the reaction
    // start before the first look at "2/3".
    ASSERT_TRUE(popups->LoadPopup(PopupID::Fail));
    auto* fail = popups->GetPopup<StateFail>(PopupID::Fail);
    ASSERT_NE(fail, nullptr);
    ShoppingBasketCompleteLevel* basket = fail->shoppingBasket();
    ASSERT_NE(basket, nullptr);
    EXPECT_EQ(LookOf(fail).text, "2/3");
    AdvanceSeconds(basket->animTime * 0.4f + 0.1f);  // the reaction has started, the punches have not ended
    EXPECT_EQ(basket->failBursts(), 1);
    // The burst has already played, but the picture still shows the step before the loss.
    EXPECT_EQ(LookOf(fail).picture, "Basket_2");
    AdvanceSeconds(basket->animTime);
    BasketLook look = LookOf(fail);
    EXPECT_EQ(look.picture, "Basket_1");
    EXPECT_EQ(look.text, "0/3");
    EXPECT_FLOAT_EQ(look.fill, 0);
    EXPECT_FALSE(look.light);
    // A loss plays its own burst and leaves the win counter alone.
    EXPECT_EQ(basket->winBursts(), 0);
    FirebaseRemoteConfigMgr::CRUFOEnable = false;
}

TEST_F(LevelScreensTest, AWinThatCompletesAThemeHoldsContinueUntilTheUnlockPopupHasClosed) {
    RegisterHomeScreens();
    CollectionManager::SetConfig({{"garden", 10}}, {{"garden", "Garden", "Icon_Star", "Icon_Lock"}});
    GameData::ForceUpdateLevel(9);  // display level 9 won: 9/10 -> 10/10
    auto* win = Open<StateCompliment>(PopupID::Compliment);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->ThemeProgressText(), "9/10");
    EXPECT_TRUE(win->CanShowPopupCollection);
    // Continue does nothing while a theme unlock is still to be shown, and the button stays
    // enabled so that the player can press it again later.
    win->OnHomeClicked();  // ignored
    EXPECT_TRUE(popups->IsPopupActive(PopupID::Compliment));
    EXPECT_TRUE(win->buttonContinue()->interactable());

    AdvanceSeconds(4);  // stars, the theme bar, the unlock bounce, then the unlock popup
    EXPECT_EQ(win->ThemeProgressText(), "10/10");
    ASSERT_TRUE(popups->IsPopupActive(PopupID::UnlockCollection));
    // Opening the unlock popup does not release Continue yet; the flag falls once that popup has
    // closed.
    EXPECT_TRUE(win->CanShowPopupCollection);
    AdvanceSeconds(1.5f);  // "Tap to close" shows after 1.2 s
    auto* unlock = popups->GetPopup<GamePopup>(PopupID::UnlockCollection);
    engine::Button* close = ButtonOf(unlock, "Panel/btnTapToClose");
    ASSERT_NE(close, nullptr);
    close->Press();
    AdvanceSeconds(1);
    EXPECT_FALSE(win->CanShowPopupCollection);
    // The same call that was ignored above now goes through, which shows as the button being
    // locked.
    win->OnHomeClicked();
    EXPECT_FALSE(win->buttonContinue()->interactable());  // accepted
}

// Counts what a live event hears.
TEST_F(LevelScreensTest, AWinTellsTheProfileAboutThreeStarsAndFirstTries) {
    struct Case {
        int stars;
        int firstTry;  // the stored "FirstTry" flag when the popup opens
        // The two reports are independent: exactly 3 stars raises the first, a stored flag of 1
        // raises the second. The four cases cover both, either one and neither.
        int threeStarEvents, firstTryEvents;
    } cases[] = {{3, 1, 1, 1}, {2, 1, 0, 1}, {3, 0, 1, 0}, {1, 0, 0, 0}};
    int threeStars = 0, firstTries = 0;
    engine::EventToken a = GPX_ProfileManager::OnThreeStarsWinTrigger().Subscribe([&] { ++threeStars; });
    engine::EventToken b = GPX_ProfileManager::FirstTryWinTrigger().Subscribe([&] { ++firstTries; });
    GameData::ForceUpdateLevel(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stars << " stars, first try " << c.firstTry);
        // Set back for each case, so the expected numbers belong to one opening and do not add up.
        threeStars = firstTries = 0;
        GameRefManager::I()->NumOfStar = c.stars;
        engine::Prefs::SetInt("FirstTry", c.firstTry);
        Open<StateCompliment>(PopupID::Compliment);
        EXPECT_EQ(threeStars, c.threeStarEvents);
        EXPECT_EQ(firstTries, c.firstTryEvents);
        // The flag returns to 1 even when it was 0, so a failed try at one level does not count
        // against the next.
        EXPECT_EQ(GameData::GetFirstTryCurrentLevel(), 1);  // reset for the next level
        popups->CloseAllPopups();
        AdvanceSeconds(0.5f);
    }
    // The triggers are static and the handlers capture local counters by reference, so both have
    // to be removed before this function returns.
    GPX_ProfileManager::OnThreeStarsWinTrigger().Unsubscribe(a);
    GPX_ProfileManager::FirstTryWinTrigger().Unsubscribe(b);
}

// The level's popups without the meta features above them (nothing fills their port): a win counts its stars and
// continues, and the pre-level and fail popups open without the harvest-basket tab the home would put on them.
TEST_F(LevelScreensTest, WithNothingAboveTheLevelItsPopupsStillPlay) {
    LevelMetaPort::Fill(nullptr);
    // The remote switch is on, so the tab missing below is due to the empty port and not to the
    // switch.
    FirebaseRemoteConfigMgr::CRUFOEnable = true;
    GameData::ForceUpdateLevel(20);
    GameData::SetStarChestProgress(0);
    GameRefManager::I()->NumOfStar = 3;
    auto* win = Open<StateCompliment>(PopupID::Compliment);
    ASSERT_NE(win, nullptr);
    // The stars reach the chest on opening, before any animation has run to its end: 0 + 3 = 3.
    EXPECT_EQ(GameData::GetStarChestProgress(), 3);
    AdvanceSeconds(3);
    win->OnHomeClicked();
    EXPECT_FALSE(win->buttonContinue()->interactable());  // accepted
    popups->CloseAllPopups();
    AdvanceSeconds(0.5f);
    auto* pre = Open<StatePrebooster>(PopupID::PreBooster);
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->crownRushTab(), nullptr);
    popups->CloseAllPopups();
    AdvanceSeconds(0.5f);
    auto* fail = Open<StateFail>(PopupID::Fail);
    ASSERT_NE(fail, nullptr);
    EXPECT_TRUE(fail->IsVisible());
}

// A live event that just records what it is told: progress as pairs of type and value in the order
// received, and the number of failed levels. The other overrides do nothing or answer no, so it
// stays out of the home screen.
class RecordingEvent : public GameEvent {
  public:
    std::vector<std::pair<std::string, int>> progress;
    int fails = 0;
    const GameEventInfo& GameEventType() const override { return info; }
    void FetchConfig() override {}
    void SetData(const std::string&) override {}
    std::optional<std::string> GetData() override { return std::nullopt; }
    bool IsEnableInHomeUI() override { return false; }
    bool CheckAutoShow(int) override { return false; }
    void OnAddProgress(const std::string& type, int value) override { progress.emplace_back(type, value); }
    void LevelFail() override { ++fails; }
    // GameEventType returns a reference to this member, so it has to live as long as the event
    // itself.
    GameEventInfo info{"recording", "Recording"};
};

TEST_F(LevelScreensTest, LiveEventsHearAWinsStarsAndEachLostAttemptOnce) {
    auto* manager = engine::GameObject::Create("GameEventManager")->AddComponent<GameEventManager>();
    RecordingEvent& event = *engine::GameObject::Create("Recording")->AddComponent<RecordingEvent>();
    manager->AddEvent(&event);
    Step(1);
    // Reports made before the configuration arrives are dropped, not kept for later: the count is
    // 0 here and still only 1 after the next loss.
    LevelLoss::RecordLoss();
    LevelLoss::ReportLevelFail();
    EXPECT_EQ(event.fails, 0);  // the configuration is not loaded: nothing reaches the events
    manager->ApplyConfig({});

    // The restart popup reports the loss and the fail popup after it does not report it again.
    LevelLoss::RecordLoss();
    // RecordLoss arms one report and the first ReportLevelFail uses it up. The fail popup also
    // reports on opening, finds nothing armed and adds nothing.
    LevelLoss::ReportLevelFail();
    Open<StateFail>(PopupID::Fail);
    EXPECT_EQ(event.fails, 1);
    popups->CloseAllPopups();
    AdvanceSeconds(0.5f);
    // This time nobody reports before the popup opens, so the popup's own report is the one that
    // counts, and the total goes from 1 to 2.
    LevelLoss::RecordLoss();  // a time-up loss: the fail popup reports it
    Open<StateFail>(PopupID::Fail);
    EXPECT_EQ(event.fails, 2);
    popups->CloseAllPopups();
    AdvanceSeconds(0.5f);

    if (!ConnectivityManager::Instance())
        engine::GameObject::Create("Connectivity")->AddComponent<ConnectivityManager>();
    // One step lets a newly created manager wake up before its instance is used.
    Step(1);
    ConnectivityManager::Instance()->isConnected = true;
    GameData::ForceUpdateLevel(5);
    GameRefManager::I()->NumOfStar = 2;
    // The reward multiplies the stars, 2 x 3 = 6, but not the level progress, which stays 1. The
    // stars are reported first.
    LevelDifficultyRewardCtrl::WinHardLevelReward = 3;
    Open<StateCompliment>(PopupID::Compliment);
    ASSERT_EQ(event.progress.size(), 2u);
    EXPECT_EQ(event.progress[0], (std::pair<std::string, int>{"star", 6}));
    EXPECT_EQ(event.progress[1], (std::pair<std::string, int>{"level", 1}));
    // A static multiplier: 1 is the neutral value, so later wins report their own stars again.
    LevelDifficultyRewardCtrl::WinHardLevelReward = 1;
}

}  // namespace
}  // namespace game
