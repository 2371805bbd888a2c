/*
 * Pins the analytics events that GameEventLog sends: their names, parameter order, value types and
 * the saved state they draw on. A test sets up level, coins, reachability or purchase context,
 * calls a tracking method or raises an ads notification, then reads the result from the recorder
 * through Events and Params. Much of that context is static and outlives a Clear of the recorder,
 * so later calls in a test can depend on earlier ones. The ad tests drive the log through
 * AdsManager notifications, and the last test reaches it through offer popups and a subscriber
 * component.
 */
#include "game/analytics/game_event_log.h"

#include <functional>

#include "analytics_fixture.h"
#include "engine/io/prefs.h"
#include "engine/net/reachability.h"
#include "game/data/game_data.h"

namespace game::testing_analytics {
namespace {

using LSP = LevelStartPlacement;
using LD = LevelDifficulty;

class GameEventLogTest : public AnalyticsFixture {};

// One row of the catalogue. The call is stored rather than run while the table is built, so the
// recorder can be cleared just before it. The label only identifies a row in a failure message,
// and params is compared as an ordered list, so swapping two parameters fails the row.
struct CatalogueCase {
    const char* label;
    std::function<void()> call;
    const char* event;
    Expected params;
};

// Every direct event with its parameters in order, at saved level index 4 (level 5), online.
TEST_F(GameEventLogTest, EveryEventCarriesItsParametersInOrder) {
    GameData::ForceUpdateLevel(4);
    // No row expects this balance, so a coin parameter added to one of these events would make its
    // list differ.
    GameData::SetCoin(77);
    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Times lose their fraction: 90.7 is sent as 90 and 9.5 as 9. The start from Home reports
    // home_screen, while the rows with Next, Fail and Tutorial report main_gameplay. Difficulty
    // has its own wording, Hard becoming challenge and Super master, with an empty label for
    // Bonus. Level fail, continue and end send the same text as both fail_reason and reason. A
    // lost bonus level reports 0 coins although 40 were passed in, and boosters go out under other
    // names, such as battery for Energy.
    const CatalogueCase cases[] = {
        {"level start",
         [] { GameEventLog::TrackEventLevelStart(90.7f, 3, LSP::Home, LD::Hard); },
         "level_start",
         {{"level", I(5)},
          {"time_limit", I(90)},
          {"goal_count", I(3)},
          {"placement", T("home_screen")},
          {"internet_connection", T("online")},
          {"hard_label", T("challenge")}}},
        {"level fail",
         [] { GameEventLog::TrackEventLevelFail(30.9f, 9.5f, 2, "time_up", 4, LSP::Next, LD::Super); },
         "level_fail",
         {{"level", I(5)},
          {"playing_time", I(30)},
          {"remaining_time", I(9)},
          {"total_goals_achieved", I(2)},
          {"fail_reason", T("time_up")},
          {"reason", T("time_up")},
          {"internet_connection", T("online")},
          {"hole_size", I(4)},
          {"placement", T("main_gameplay")},
          {"hard_label", T("master")}}},
        {"level continue",
         [] { GameEventLog::TrackEventLevelContinue(10, 0, 1, "obstacle", 2, "coin", LSP::Fail, LD::Normal); },
         "level_continue",
         {{"level", I(5)},
          {"playing_time", I(10)},
          {"remaining_time", I(0)},
          {"total_goals_achieved", I(1)},
          {"fail_reason", T("obstacle")},
          {"reason", T("obstacle")},
          {"continue_type", T("coin")},
          {"internet_connection", T("online")},
          {"hole_size", I(2)},
          {"placement", T("main_gameplay")},
          {"hard_label", T("normal")},
          {"level_mode", T("main")}}},
        {"level end",
         [] { GameEventLog::TrackEventLevelEnd(true, 41.2f, 18.8f, 3, "null", 5, 2, 1, LSP::Tutorial, LD::Bonus); },
         "level_end",
         {{"level", I(5)},
          {"playing_time", I(41)},
          {"remaining_time", I(18)},
          {"total_goals_achieved", I(3)},
          {"fail_reason", T("null")},
          {"reason", T("null")},
          {"success", T("True")},
          {"star_earn", I(2)},
          {"jar_earn", I(1)},
          {"internet_connection", T("online")},
          {"hole_size", I(5)},
          {"placement", T("main_gameplay")},
          {"hard_label", T("")}}},
        {"bonus show",
         [] { GameEventLog::TrackEventBonusLevelShow(7); },
         "bonus_level_show",
         {{"previous_level", I(7)}, {"internet_connection", T("online")}}},
        {"bonus start",
         [] { GameEventLog::TrackEventBonusLevelStart(7, 45.9f); },
         "bonus_level_start",
         {{"previous_level", I(7)}, {"time_limit", I(45)}, {"internet_connection", T("online")}}},
        {"bonus quit",
         [] { GameEventLog::TrackEventBonusLevelQuit(7, 12.5f, 30.1f, 40, 3); },
         "bonus_level_quit",
         {{"previous_level", I(7)},
          {"playing_time", I(12)},
          {"remaining_time", I(30)},
          {"coin_earn", I(40)},
          {"hole_size", I(3)}}},
        {"bonus end lost",
         [] { GameEventLog::TrackEventBonusLevelEnd(7, 45, 45, 0, 40, 3, false); },
         "bonus_level_end",
         {{"previous_level", I(7)},
          {"time_limit", I(45)},
          {"playing_time", I(45)},
          {"remaining_time", I(0)},
          {"coin_earn", I(0)},
          {"hole_size", I(3)},
          {"internet_connection", T("online")},
          {"success", T("False")}}},
        {"remove ads double pack",
         [] { GameEventLog::TrackRemoveAdsDoublePack("iap_show"); },
         "iap_show",
         {{"param_bundle", T("double_pack")}}},
        {"tutorial gameplay",
         [] { GameEventLog::TrackTutorialGamePlay("complete"); },
         "tutorial_gameplay",
         {{"step", T("complete")}}},
        {"tutorial harvest",
         [] { GameEventLog::TrackTutorialBasketHarvest("1"); },
         "tutorial_harvest",
         {{"step", T("1")}}},
        {"tutorial booster start",
         [] { GameEventLog::TrackStartTutorialBooster(BoosterType::Energy); },
         "tutorial_booster",
         {{"step", T("start")}, {"booster", T("battery")}}},
        {"tutorial booster complete",
         [] { GameEventLog::TrackCompleteTutorialBooster(BoosterType::ExtraTime); },
         "tutorial_booster",
         {{"step", T("complete")}, {"booster", T("clock")}}},
        {"pass",
         [] { GameEventLog::TrackLiveOpsPass("mall", 3, "mp1"); },
         "pass",
         {{"checkpoint", I(3)}, {"level", I(5)}, {"id", T("mp1")}, {"name", T("mall")}}},
        {"pass view",
         [] { GameEventLog::TrackLiveOpsPassView("mall", "mp1"); },
         "pass_view",
         {{"level", I(5)}, {"id", T("mp1")}, {"name", T("mall")}}},
        {"pass activation",
         [] { GameEventLog::TrackLiveOpsPassActivationView("mall", "mp1"); },
         "pass_activation_view",
         {{"level", I(5)}, {"id", T("mp1")}, {"name", T("mall")}}},
        {"pass claim",
         [] { GameEventLog::TrackLiveOpsPassClaim("mall", "free", 2, "mp1"); },
         "pass_claim",
         {{"type", T("free")}, {"checkpoint", I(2)}, {"level", I(5)}, {"id", T("mp1")}, {"name", T("mall")}}},
        {"pass bonus",
         [] { GameEventLog::TrackLiveOpsPassBonus("mall", "mp1", "open"); },
         "pass_bonus",
         {{"level", I(5)}, {"id", T("mp1")}, {"name", T("mall")}, {"status", T("open")}}},
        {"weekly",
         [] { GameEventLog::TrackLiveOpsWeeklyChallenge(4, "wc", 2); },
         "buzzing_treasure",
         {{"checkpoint", I(4)}, {"level", I(5)}, {"mission", I(2)}, {"id", T("wc")}}},
        {"weekly view",
         [] { GameEventLog::TrackLiveOpsWeeklyChallengeView("wc"); },
         "buzzing_treasure_view",
         {{"level", I(5)}, {"id", T("wc")}}},
        {"ferrow claim",
         [] { GameEventLog::TrackFerrowClaim("fw", 6, ""); },
         "ferrow_claim",
         {{"id", T("fw")}, {"checkpoint", I(6)}, {"type", T("")}}},
        {"fb popup", [] { GameEventLog::TrackShowFbInvitePopup(); }, "facebook_popup_show", {{"level", I(5)}}},
        {"fb click later",
         [] { GameEventLog::TrackClickFbInvitePopup(false); },
         "facebook_button_click",
         {{"level", I(5)}, {"type", T("ask_later")}}},
        {"contest show",
         [] { GameEventLog::TrackLiveOpsTournamentStartPopup("t"); },
         "contest_show",
         {{"level", I(5)}, {"id", T("t")}}},
        {"contest join",
         [] { GameEventLog::TrackLiveOpsTournamentJoinClick("t"); },
         "contest_join",
         {{"level", I(5)}, {"id", T("t")}}},
        {"contest view",
         [] { GameEventLog::TrackLiveOpsTournamentMainPopup("t", 3); },
         "contest_view",
         {{"level", I(5)}, {"rank", I(3)}, {"id", T("t")}}},
        {"contest complete",
         [] { GameEventLog::TrackLiveOpsTournamentComplete("t", 3, 120); },
         "contest_complete",
         {{"level", I(5)}, {"rank", I(3)}, {"score", I(120)}, {"id", T("t")}}},
    };
    for (const auto& c : cases) {
        // Two rows share the tutorial_booster event, so without clearing, the second would find
        // two records and fail the count.
        services::AnalyticsRecorder::Clear();
        c.call();
        auto events = Events(c.event);
        // This must stop the test on a mismatch, because the next line reads the first element.
        ASSERT_EQ(events.size(), 1u) << c.label;
        EXPECT_EQ(Params(events[0]), c.params) << c.label;
    }
}

// With saved index 0 the level goes out as 1, and its time limit as 0 although 60 is passed in.
// The catalogue above, at level 5, does send the limit it is given.
TEST_F(GameEventLogTest, FirstLevelStartHasNoTimeLimitAndOfflineIsReported) {
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    GameEventLog::TrackEventLevelStart(60, 2, LSP::Home, LD::Normal);
    auto e = Events("level_start");
    ASSERT_EQ(e.size(), 1u);
    // Reading the variant as int64_t checks the type too: a value stored as text or double would
    // throw instead of comparing.
    EXPECT_EQ(std::get<int64_t>(*e[0].Find("level")), 1);
    EXPECT_EQ(std::get<int64_t>(*e[0].Find("time_limit")), 0);
    EXPECT_EQ(std::get<std::string>(*e[0].Find("internet_connection")), "offline");
}

TEST_F(GameEventLogTest, TextFormsOfPlacementDifficultyAndBoosters) {
    // Values outside the named enumerators are cast in on purpose; they must give an empty text.
    EXPECT_EQ(GameEventLog::GetParamValueForPlacement(static_cast<LSP>(7)), "");
    EXPECT_EQ(GameEventLog::GetParamValueForLevelDifficulty(static_cast<LD>(9)), "");
    EXPECT_EQ(GameEventLog::BoosterName(BoosterType::None), "");
    // The shield's tutorial completes but never starts; the completion marks it shown.
    GameEventLog::TrackStartTutorialBooster(BoosterType::Shield);
    // None has no booster name, and starting its tutorial sends no event either.
    GameEventLog::TrackStartTutorialBooster(BoosterType::None);
    EXPECT_TRUE(Events("tutorial_booster").empty());
    GameEventLog::TrackCompleteTutorialBooster(BoosterType::Shield);
    EXPECT_EQ(Events("tutorial_booster").size(), 1u);
    EXPECT_EQ(engine::Prefs::GetInt("Shield_tutorial", 0), 1);
}

TEST_F(GameEventLogTest, LevelOperationsRaiseProgressionAfterSending) {
    // The saved index 6 becomes Level_7 in the names passed to the subscribers.
    GameData::ForceUpdateLevel(6);
    std::vector<std::string> seen;
    // Adds the number of level_start events recorded at the moment of notification. The expected 1
    // at the end of the first entry proves the event is sent before subscribers are told; a
    // reversed order would give 0.
    GameEventLog::OnLevelStart().Subscribe([&](std::string m, std::string l, std::string k) {
        seen.push_back(m + "|" + l + "|" + k + "|" + std::to_string(Events("level_start").size()));
    });
    GameEventLog::OnLevelFailed().Subscribe(
        [&](std::string, std::string l, std::string k, std::string r) { seen.push_back(l + "|" + k + "|" + r); });
    // The last argument is the playing time without its fraction, so 20.9 arrives as 20.
    GameEventLog::OnLevelCompleted().Subscribe(
        [&](std::string, std::string l, std::string, int s) { seen.push_back(l + "|" + std::to_string(s)); });
    GameEventLog::TrackEventLevelStart(60, 2, LSP::Home, LD::Normal);
    // Four calls are made but three entries are expected, because a continue notifies none of
    // these subscribers.
    GameEventLog::TrackEventLevelContinue(1, 1, 1, "time_up", 1, "coin", LSP::Home, LD::Normal);
    GameEventLog::TrackEventLevelFail(20, 0, 1, "time_up", 1, LSP::Home, LD::Normal);
    // The level end is passed as not successful and still raises the completed notification, so
    // subscribers cannot take that notification as proof of a win.
    GameEventLog::TrackEventLevelEnd(false, 20.9f, 0, 1, "time_up", 1, 0, 0, LSP::Home, LD::Normal);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Classic|Level_7|Progression|1", "Level_7|Progression|time_up", "Level_7|20"}));
}

// The time goes to the nearest multiple of twenty: 31 becomes 40, 29.5 becomes 20 and 9 becomes 0.
// The midpoint 30 goes down to 20, so a rounding that sends halves up would break that case.
TEST_F(GameEventLogTest, FanOutLevelEndRoundsTheClockToTwentySeconds) {
    GameData::SetCoin(12);
    struct {
        float seconds;
        const char* component;
    } cases[] = {{31, "Level7Time40"}, {30, "Level7Time20"}, {29.5f, "Level7Time20"}, {9, "Level7Time0"}};
    for (const auto& c : cases) {
        services::AnalyticsRecorder::Clear();
        // This overload takes no time argument; it reads this static field, which must therefore
        // be set before the call.
        GameEventLog::TimeToComplete = c.seconds;
        GameEventLog::TrackEventLevelEnd(true, 7, "");
        auto e = Events("level_end");
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(std::get<std::string>(*e[0].Find("component")), c.component) << c.seconds;
        // With an empty text passed in, the reason parameter is left out altogether, not sent as
        // an empty string.
        EXPECT_EQ(e[0].Find("reason"), nullptr);
        EXPECT_EQ(std::get<int64_t>(*e[0].Find("param_coin")), 12);
    }
}

// Show, click and failure events are dropped while no purchase source is set, but the purchase
// event itself still goes out. Once a source exists, showing a pack also saves its placement,
// bundle and store id in TrackingManager, and later failure events are filled from there.
TEST_F(GameEventLogTest, StoreEventsNeedASourceAndKeepThePurchaseContext) {
    GameEventLog::TrackIAPShow("starter", "pack1", "");
    GameEventLog::TrackIAPClick("starter", "pack1", "");
    GameEventLog::TrackPurchaseFailure(services::PurchaseFailureReason::UserCancelled);
    EXPECT_TRUE(Events("iap_show").empty());
    EXPECT_TRUE(Events("iap_cta_click").empty());
    EXPECT_TRUE(Events("iap_purchase_unsuccesful").empty());
    GameEventLog::InAppPurchaseEvent("Pack", "com.x.pack1", 1.99f, "USD", 1.99f);
    ASSERT_EQ(Events("iap_sdk").size(), 1u);

    TrackingManager::IAPSource = "manual";
    // Turns a pack key into the store's product id, so pack1 is reported with the prefix in front.
    GameEventLog::StoreIdOf = [](const std::string& key) { return "com.sandlow." + key; };
    // The placement passed in is empty, so the current one, home_screen, is sent and saved in its
    // place.
    GameEventLog::TrackIAPShow("starter", "pack1", "");
    // A placement passed in is used as it stands for this event. The failures below still report
    // home_screen, so the click does not replace the placement saved by the show.
    GameEventLog::TrackIAPClick("starter", "pack1", "shop");
    auto show = Events("iap_show");
    ASSERT_EQ(show.size(), 1u);
    EXPECT_EQ(Params(show[0]), (Expected{{"placement", T("home_screen")},
                                         {"param_sources", T("manual")},
                                         {"param_bundle", T("starter")},
                                         {"product_id", T("com.sandlow.pack1")},
                                         {"level", I(1)}}));
    EXPECT_EQ(TrackingManager::IAPPlacement, "home_screen");
    EXPECT_EQ(TrackingManager::IAPStoreId, "com.sandlow.pack1");
    EXPECT_EQ(std::get<std::string>(*Events("iap_cta_click")[0].Find("placement")), "shop");

    // Being offline changes only the Unknown reason, which becomes NoInternetConnection. A
    // specific reason such as PaymentDeclined is kept even without a connection, and Unknown stays
    // Unknown when online.
    struct {
        bool online;
        services::PurchaseFailureReason reason;
        const char* text;
    } failures[] = {{false, services::PurchaseFailureReason::Unknown, "NoInternetConnection"},
                    {true, services::PurchaseFailureReason::Unknown, "Unknown"},
                    {false, services::PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"}};
    for (const auto& f : failures) {
        // Clears the recorded events only; the purchase context lives in static fields and must
        // survive for the expected bundle and product id to appear.
        services::AnalyticsRecorder::Clear();
        engine::Reachability::SetOverride(f.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                   : engine::NetworkReachability::NotReachable);
        GameEventLog::TrackPurchaseFailure(f.reason);
        auto e = Events("iap_purchase_unsuccesful");
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(Params(e[0]), (Expected{{"placement", T("home_screen")},
                                          {"param_sources", T("manual")},
                                          {"param_bundle", T("starter")},
                                          {"product_id", T("com.sandlow.pack1")},
                                          {"product_name", T("")},
                                          {"reason", T(f.text)},
                                          {"level", I(1)}}));
    }
}

TEST_F(GameEventLogTest, InAppPurchaseEventWidensFloats) {
    TrackingManager::IAPSource = "auto";
    // The value 1.5 is exact in both float and double, so the widened price can be compared for
    // equality; 1.99f widened to double would not equal 1.99. The product id comes from the
    // argument here, while placement and bundle come from the saved context and are empty because
    // no pack was shown.
    GameEventLog::InAppPurchaseEvent("Pack", "com.x.pack1", 1.5f, "EUR", 1.5f);
    auto e = Events("iap_sdk");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(Params(e[0]), (Expected{{"placement", T("")},
                                      {"param_sources", T("auto")},
                                      {"param_bundle", T("")},
                                      {"product_id", T("com.x.pack1")},
                                      {"product_name", T("Pack")},
                                      {"price", D(1.5)},
                                      {"currency", T("EUR")},
                                      {"value", D(1.5)},
                                      {"level", I(1)},
                                      {"quantity", I(1)}}));
}

TEST_F(GameEventLogTest, FanOutStoreEventsReachTheAnalyticsService) {
    GameEventLog::TrackingGlimmet("chest_2");
    GameEventLog::TrackingPurchaseFailure("com.x.p");
    // Using at() makes a missing event throw, which fails the test, where a plain index would read
    // past the end.
    EXPECT_EQ(Params(Events("magicalchest_selection").at(0)), (Expected{{"item", T("chest_2")}}));
    EXPECT_EQ(Params(Events("Purchase failed").at(0)), (Expected{{"productStoreId", T("com.x.p")}}));
}

// ---- ad funnel ----

class AdFunnelTest : public AnalyticsFixture {
  protected:
    // The base set-up runs first, then the log is initialised and its view hooks are replaced. The
    // in-game hook reads the fixture field at each call, so a test can switch views between
    // notifications without setting the hook again.
    void SetUp() override {
        AnalyticsFixture::SetUp();
        GameEventLog::Init();
        GameEventLog::ViewManagerExists = [] { return true; };
        GameEventLog::IsInGameView = [this] { return inGame; };
    }
    bool inGame = false;
    using M = services::AdsManager;
    using K = services::AdKind;
};

// Interstitials report main_gameplay whatever the view, and banners report nothing. For rewarded
// videos some keys fix the place: the continue and booster keys mean gameplay even outside a
// level, and the two chest keys mean the home screen even inside one. The key rv_coins follows the
// view. Matching is case-sensitive, so the upper-case key gives an empty placement.
TEST_F(AdFunnelTest, PlacementRuleByKindAndKey) {
    struct {
        K kind;
        const char* key;
        bool inGame;
        const char* placement;
    } cases[] = {
        {K::Interstitial, "anything", false, "main_gameplay"},
        {K::Banner, "rv_coins", true, ""},
        {K::RewardedVideo, "rv_continue_time_up", false, "main_gameplay"},
        {K::RewardedVideo, "rv_booster_reward", false, "main_gameplay"},
        {K::RewardedVideo, "rv_continue_obstacle", false, "main_gameplay"},
        {K::RewardedVideo, "rv_double_level_chest_reward", true, "home_screen"},
        {K::RewardedVideo, "rv_double_star_chest_reward", true, "home_screen"},
        {K::RewardedVideo, "rv_heart_reward", true, "main_gameplay"},
        {K::RewardedVideo, "rv_coins", false, "home_screen"},
        {K::RewardedVideo, "RV_COINS", true, ""},
    };
    for (const auto& c : cases) {
        inGame = c.inGame;
        EXPECT_EQ(GameEventLog::GetPlacementShowState(c.kind, c.key), c.placement) << c.key;
    }
}

TEST_F(AdFunnelTest, RequestFamilyAndGuards) {
    // The request reports home_screen because inGame is false, unlike the show rule above, which
    // gives main_gameplay for an interstitial in either view.
    M::OnAdLoadRequested().Raise(4, K::Interstitial, std::nullopt);
    M::OnAdLoadRequested().Raise(4, K::RewardedVideo, std::nullopt);
    M::OnAdLoaded().Raise(4, K::Interstitial, std::nullopt);  // no info: nothing
    M::OnAdLoaded().Raise(4, K::Interstitial, std::string("x"));
    M::OnAdLoaded().Raise(5, K::Interstitial, std::string("x"));
    // A failed load is reported without an info string, whereas a successful one without it is
    // ignored.
    M::OnAdLoadFailed().Raise(5, K::Interstitial, std::nullopt);
    M::OnAdLoaded().Raise(4, K::Banner, std::string("x"));
    EXPECT_EQ(Params(Events("interads_request").at(0)),
              (Expected{{"placement", T("home_screen")}, {"mediation_type", T("is")}}));
    EXPECT_EQ(Events("interads_request").size(), 1u);
    // Four loads were raised but two count: the one without info and the banner are left out. The
    // mediation text also depends on the event, since the value 4 gives "is" on a request but an
    // empty text on a load, while 5 gives "max".
    auto ok = Events("interads_request_success");
    ASSERT_EQ(ok.size(), 2u);
    EXPECT_EQ(std::get<std::string>(*ok[0].Find("mediation_type")), "");
    EXPECT_EQ(std::get<std::string>(*ok[1].Find("mediation_type")), "max");
    EXPECT_EQ(std::get<std::string>(*Events("interads_request_failed").at(0).Find("mediation_type")), "max");

    // Without a view manager nothing of the funnel is sent.
    services::AnalyticsRecorder::Clear();
    GameEventLog::ViewManagerExists = [] { return false; };
    M::OnAdLoadRequested().Raise(4, K::Interstitial, std::nullopt);
    M::OnAdShowCalledReady().Raise(4, K::RewardedVideo, std::string("rv_coins"));
    EXPECT_TRUE(services::AnalyticsRecorder::Records().empty());
}

TEST_F(AdFunnelTest, ShowFamilyNamesInfoAndDuration) {
    inGame = true;
    M::OnAdShowCalledReady().Raise(4, K::RewardedVideo, std::string("rv_coins"));
    EXPECT_EQ(Params(Events("videoads_show_ready").at(0)),
              (Expected{{"placement", T("main_gameplay")}, {"mediation_type", T("is")}, {"reason", T("rv_coins")}}));
    M::OnAdShowCalledNotReady().Raise(4, K::Interstitial, std::string("iv_complete_level"));
    EXPECT_EQ(
        Params(Events("interads_show_notready").at(0)),
        (Expected{{"placement", T("main_gameplay")}, {"mediation_type", T("is")}, {"reason", T("iv_complete_level")}}));

    // Displayed, failed, clicked and closed need an info object and read the facade's last shown location.
    M::ShowRewardedVideo("rv_heart_reward");  // no handler: only remembers the location
    // The ready and not-ready events above are already recorded, so they must go before the check
    // that nothing is sent.
    services::AnalyticsRecorder::Clear();
    M::OnAdDisplayed().Raise(4, K::RewardedVideo, std::nullopt);
    M::OnAdClosed().Raise(4, K::RewardedVideo, std::nullopt);
    // This one does carry info and is still ignored, because it is for a banner.
    M::OnAdDisplayFailed().Raise(4, K::Banner, std::string("i"));
    EXPECT_TRUE(services::AnalyticsRecorder::Records().empty());

    // A close after ready without a displayed notification measures 0.
    M::OnAdShowCalledReady().Raise(4, K::RewardedVideo, std::string("rv_coins"));
    // Time passes between ready and close, yet the duration stays 0: the measurement starts at the
    // displayed notification, not at ready.
    AdvanceSeconds(2.0f);
    M::OnAdClosed().Raise(4, K::RewardedVideo, std::string("i"));
    EXPECT_EQ(std::get<int64_t>(*Events("videoads_show_completed").at(0).Find("duration")), 0);

    M::OnAdShowCalledReady().Raise(4, K::RewardedVideo, std::string("rv_coins"));
    M::OnAdDisplayed().Raise(4, K::RewardedVideo, std::string("i"));
    // The 3.1 seconds between displayed and closed are reported as 3, without the fraction.
    AdvanceSeconds(3.1f);
    M::OnAdClicked().Raise(4, K::RewardedVideo, std::string("i"));
    M::OnAdClosed().Raise(4, K::RewardedVideo, std::string("i"));
    // The reason is rv_heart_reward, remembered from ShowRewardedVideo, and not the rv_coins given
    // to the ready notification just before.
    EXPECT_EQ(
        Params(Events("videoads_show").at(0)),
        (Expected{{"placement", T("main_gameplay")}, {"mediation_type", T("is")}, {"reason", T("rv_heart_reward")}}));
    EXPECT_EQ(Events("videoads_show_click").size(), 1u);
    auto closed = Events("videoads_show_completed");
    // The close that measured 0 is still recorded, so the one under test is the second element.
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(std::get<int64_t>(*closed[1].Find("duration")), 3);
}

}  // namespace
}  // namespace game::testing_analytics

#include "game/offers/offer_plugins.h"
#include "game/offers/tracking_subscriber.h"

namespace game::testing_analytics {
namespace {

// Raising a popup notification passes no arguments, so the pack ids must be stored on the managers
// beforehand. The subscriber turns each notification into an iap_show with its own bundle name and
// supplies the manual source itself; the test never sets one, and without a source the event would
// be dropped.
TEST_F(GameEventLogTest, OfferPopupsReportOneManualStoreViewWhileTheSubscriberIsActive) {
    auto* go = engine::GameObject::Create("TS");
    go->AddComponent<TrackingSubscriber>();
    ZantorManager::I()->trackingCurrentPackShow = "12";
    GlimmetManager::I()->trackingCurrentPackShow = "1_2_3";
    ZantorManager::OnTrackingPopupShow().Raise();
    GlimmetManager::OnTrackingPopupShow().Raise();
    auto shows = Events("iap_show");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(std::get<std::string>(*shows[0].Find("param_sources")), "manual");
    EXPECT_EQ(std::get<std::string>(*shows[0].Find("param_bundle")), "zantor");
    EXPECT_EQ(std::get<std::string>(*shows[0].Find("product_id")), "12");
    EXPECT_EQ(std::get<std::string>(*shows[1].Find("param_bundle")), "magical");
    // Deactivating the object must end its reporting: the third notification adds nothing and the
    // count stays at 2.
    go->SetActive(false);
    ZantorManager::OnTrackingPopupShow().Raise();
    EXPECT_EQ(Events("iap_show").size(), 2u);
}

}  // namespace
}  // namespace game::testing_analytics
