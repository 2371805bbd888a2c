// The team offer's widgets outside its popup (home button, shop bundles, countdowns) through the offer's states,
// the event-deal block that holds the bundles, and the weekly element's countdown.
#include "game/shop/team_offer_widgets.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/shop/event_deal_offer_controller.h"
#include "game/shop/iap_manager.h"
#include "game/shop/shop_content_controller.h"
#include "game/shop/shop_screens.h"
#include "game/shop/state_team_offer.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/widgets/text_behaviours.h"
#include "temp_folder.h"
#include "test_engine.h"
#include "tests/support/weekly_season.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Walks the team offer's widgets through their states by changing the config, the player's level
// and the clock, then reading active flags and texts. The offer lives in StateTeamOffer's static
// state, so a test loads a configuration, builds the shop layout, which also starts the offer, and
// then calls StartEventWidgets() or lets time pass to see the widgets react. The clock is pinned
// in SetUp(), and the dates in the tests are chosen around that moment. The last two tests use the
// same fixture for the shop's weekly element and for the offer's popup.
class TeamOfferWidgetsTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        ShopStartup::RegisterScreens();
        engine::Clock::Set(DateTime(2026, 12, 27, 3, 0, 0, 0, DateTimeKind::Utc));
    }
    // The JSON is swapped in just for the fetch and put back afterwards, so a later
    // FetchRemoteConfig() reads the built-in text again. The tests of the default configuration
    // depend on that, whatever ran before them.
    static void Configure(const std::string& endDate) {
        const std::string defaults = FirebaseRemoteConfigMgr::TeamOfferJson;
        FirebaseRemoteConfigMgr::TeamOfferJson =
            R"({"enable":true,"startDate":"2026-12-01","endDate":")" + endDate +
            R"(","loop":{"type":"hour","delay":0,"value":12},"levelRequired":25,"purchaseLimit":2})";
        StateTeamOffer::FetchRemoteConfig();
        FirebaseRemoteConfigMgr::TeamOfferJson = defaults;
    }
    ShopContentController* BuildShop() {
        engine::GameObject* go = LayoutBuilder::Build("Layouts/ShopContent");
        // The ASSERT macros need a function returning void, so a failed build is recorded here and
        // null goes back to the caller, which asserts on it.
        EXPECT_TRUE(go);
        auto* shop = go ? go->GetComponent<ShopContentController>() : nullptr;
        if (shop) {
            // The callback captures the fixture to count presses of the home button. Two frames
            // then pass, because callers read HomeBtn() as soon as the shop is returned.
            StateTeamOffer::DelayStart(shop->scrollView.get(), [this] { ++homeClicks; });
            Step(2);
        }
        return shop;
    }
    // Looks a bundle up by its place in the layout. Callers use the result without a check, so the
    // name must be that of a child of "Deals".
    engine::GameObject* Bundle(ShopContentController* shop, const char* name) {
        return LayoutContext::FindIn<engine::GameObject>(shop->gameObject(),
                                                         std::string("Scroll/Content/eventDeal/Deals/") + name);
    }
    std::string TimerText(ShopContentController* shop) {
        auto* t = LayoutContext::FindIn<engine::Text>(shop->gameObject(), "Scroll/Content/eventDeal/Deals/Gold/Timer");
        return t ? t->text() : "<none>";
    }
    // As a member it exists before SetUp() runs and lasts until after TearDown().
    testing_support::TempDataFolder data;
    int homeClicks = 0;
};

TEST_F(TeamOfferWidgetsTest, WidgetsFollowTheOfferLockedOpenAndOver) {
    Configure("2026-12-28");
    auto* shop = BuildShop();
    ASSERT_TRUE(shop && shop->eventDealOffer);
    TeamOfferHomeBtn* home = StateTeamOffer::HomeBtn();
    ASSERT_TRUE(home && home->blurBlock && home->btn);
    GameData::ForceUpdateLevel(10);  // display 11: below level 25

    // Locked: the button shows blurred and untappable, the shop has no team bundles and hides the empty block.
    StateTeamOffer::StartEventWidgets(engine::Clock::Now());
    EXPECT_TRUE(home->IsEnabled());
    EXPECT_TRUE(home->blurBlock->activeSelf());
    EXPECT_FALSE(home->btn->IsInteractable());
    EXPECT_FALSE(Bundle(shop, "Gold")->activeSelf());
    EXPECT_FALSE(shop->eventDealOffer->gameObject()->activeSelf());
    // Slightly more than a second, so that at least one per-second refresh falls inside the step.
    AdvanceSeconds(1.1f);
    EXPECT_EQ(TimerText(shop), "Lvl 25");

    // Open: bundles in the block, countdowns of the season's time left, the button opens the popup.
    GameData::ForceUpdateLevel(30);
    StateTeamOffer::StartEventWidgets(engine::Clock::Now());
    EXPECT_FALSE(home->blurBlock->activeSelf());
    EXPECT_TRUE(Bundle(shop, "Gold")->activeSelf());
    EXPECT_FALSE(Bundle(shop, "Zantor")->activeSelf());  // the plug-ins offer nothing
    EXPECT_TRUE(shop->eventDealOffer->gameObject()->activeSelf());
    AdvanceSeconds(1.1f);
    // The expected text is worked out from the offer's own end date with the same formatter, so
    // the check follows the running season instead of a fixed string.
    EXPECT_EQ(TimerText(shop), TimerUpdater().UpdateTime(*StateTeamOffer::endDate - engine::Clock::Now()));
    EXPECT_TRUE(home->btn->IsInteractable());
    home->btn->Press();
    EXPECT_EQ(homeClicks, 1);

    // A new season restarts the counts; past the schedule's end the offer hides everywhere.
    engine::Prefs::SetInt(StateTeamOffer::kCountKeys[0], 2);
    // Ten hours later the schedule still runs, but a later 12-hour loop has begun.
    engine::Clock::Set(DateTime(2026, 12, 27, 13, 0, 0, 0, DateTimeKind::Utc));
    AdvanceSeconds(1.1f);
    EXPECT_EQ(StateTeamOffer::GetCountBoughtBundle(0), 0);
    EXPECT_TRUE(home->IsEnabled());
    // One hour into the 29th is past the end date of the 28th, even if that day is counted in
    // full.
    engine::Clock::Set(DateTime(2026, 12, 29, 1, 0, 0, 0, DateTimeKind::Utc));
    AdvanceSeconds(1.1f);
    EXPECT_FALSE(home->IsEnabled());
    EXPECT_FALSE(Bundle(shop, "Gold")->activeSelf());
    EXPECT_EQ(TimerText(shop), "Time End");
}

TEST_F(TeamOfferWidgetsTest, AnAccountDeletionHidesAnOpenOfferUntilTheHomeStartsItAgain) {
    Configure("2026-12-28");
    auto* shop = BuildShop();
    ASSERT_TRUE(shop);
    TeamOfferHomeBtn* home = StateTeamOffer::HomeBtn();
    ASSERT_TRUE(home);
    GameData::ForceUpdateLevel(30);
    // The level changed after the shop was built, so the widgets are started again by hand to take
    // it in.
    StateTeamOffer::StartEventWidgets(engine::Clock::Now());
    ASSERT_TRUE(home->IsEnabled());
    StateTeamOffer::OnDeleteAccount();
    EXPECT_FALSE(home->IsEnabled());
    EXPECT_FALSE(Bundle(shop, "Gold")->activeSelf());
    // The per-second step does not bring it back; the home's next start does.
    AdvanceSeconds(3.1f);
    // Three refreshes have gone by with the level and the schedule still fitting, so the offer
    // stays hidden because of the deletion alone.
    EXPECT_FALSE(home->IsEnabled());
    // No scroll view or click handler is passed, as this check needs just the restart.
    StateTeamOffer::DelayStart(nullptr, nullptr);
    AdvanceSeconds(1.1f);
    EXPECT_TRUE(home->IsEnabled());
}

TEST_F(TeamOfferWidgetsTest, DefaultConfigurationNeverShowsAndBundlesSellOut) {
    StateTeamOffer::FetchRemoteConfig();  // the built-in "TeamOffer": off
    GameData::ForceUpdateLevel(30);
    auto* shop = BuildShop();
    ASSERT_TRUE(shop && StateTeamOffer::HomeBtn());
    EXPECT_FALSE(StateTeamOffer::HomeBtn()->IsEnabled());
    EXPECT_FALSE(Bundle(shop, "Gold")->activeSelf());

    // The shop already stands with the offer off. Fetching alone is not relied on to change it,
    // hence the start call that follows.
    Configure("2029-12-30");
    StateTeamOffer::StartEventWidgets(engine::Clock::Now());
    StateTeamOffer::limitBuyBundle = 2;
    auto* count = Bundle(shop, "Silver")->GetComponent<TeamOfferBundleBoughtCount>();
    ASSERT_TRUE(count && count->btnIAP && count->btnLimit && count->txtLimit);
    // Index 1 is Silver's count. It is written straight to the preferences, so Refresh() has to be
    // called for the widget to read it: 2 bought of 2 leaves "0/2".
    engine::Prefs::SetInt(StateTeamOffer::kCountKeys[1], 2);
    count->Refresh();
    EXPECT_EQ(count->txtLimit->text(), "0/2 Available");
    EXPECT_FALSE(count->btnIAP->gameObject()->activeSelf());
    EXPECT_TRUE(count->btnLimit->activeSelf());
    StateTeamOffer::limitBuyBundle = 0;  // no limit: no text, never the limit button
    // The stored count is still 2. A plain "bought >= limit" test would take 2 >= 0 as sold out,
    // so zero needs its own case.
    count->Refresh();
    EXPECT_EQ(count->txtLimit->text(), "");
    EXPECT_TRUE(count->btnIAP->gameObject()->activeSelf());
    EXPECT_FALSE(count->btnLimit->activeSelf());
}

TEST_F(TeamOfferWidgetsTest, WeeklyElementCountsDownAndLeavesAtTheSeasonEnd) {
    // The 30 seconds on top are slack for the time that setting up takes. The countdown is
    // compared with the text for five hours flat.
    auto* manager = testsupport::StartWeeklySeason(engine::TimeSpan::FromHours(5) + engine::TimeSpan::FromSeconds(30));
    ASSERT_TRUE(manager->IsInWeeklyChallenge());
    GameData::ForceUpdateLevel(30);
    auto* shop = BuildShop();
    ASSERT_TRUE(shop && shop->weekly);
    shop->SetupOnOpenShop(ShopContentController::ShopLocation::Home);
    engine::GameObject* weekly = shop->Element("weekly");
    ASSERT_TRUE(weekly && weekly->activeSelf());
    shop->UpdateFunction();
    auto* timer = LayoutContext::FindIn<engine::Text>(weekly, "Timer");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->text(), TimerUpdater().UpdateTime(engine::TimeSpan::FromHours(5)));
    testsupport::StopWeeklySeason(manager);
    shop->UpdateFunction();
    EXPECT_FALSE(weekly->activeSelf());
}

TEST_F(TeamOfferWidgetsTest, ThePopupOfAnOfferThatDoesNotRunClosesItself) {
    StateTeamOffer::FetchRemoteConfig();  // the built-in "TeamOffer": off
    GameData::ForceUpdateLevel(30);
    auto* popups = engine::GameObject::Create("Managers")->AddComponent<PopupManager>();
    // Switched off before the first frame runs, so the manager opens nothing of its own during the
    // test.
    popups->openLoadingOnStart = false;
    engine::GameObject* built = LayoutBuilder::Build("Layouts/PopupTeamOffer");
    ASSERT_TRUE(built && built->GetComponent<StateTeamOffer>());
    popups->AddPopup(PopupID::TeamOffer, built->GetComponent<StateTeamOffer>());
    Step();
    // Loading succeeds and the popup is active at first; it closes itself within the next two
    // frames.
    ASSERT_TRUE(popups->LoadPopup(PopupID::TeamOffer));
    EXPECT_TRUE(popups->IsPopupActive(PopupID::TeamOffer));
    Step(2);
    EXPECT_FALSE(popups->IsPopupActive(PopupID::TeamOffer));
    EXPECT_EQ(GameData::GetTodayOpenPopupTeamOffer(), engine::Clock::Now().Day());  // still counts as today's show
}

}  // namespace
}  // namespace game
