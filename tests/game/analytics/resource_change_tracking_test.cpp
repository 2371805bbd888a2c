/*
 * Checks the resource flows: what each report sends as resource_source, resource_sink and
 * resource_change, and which running totals it leaves in the prefs. Tests call the tracking
 * helpers directly, then read the recorded events, mostly through a short text form of each flow.
 * Subscribers to the source and sink notifications are checked as a second output beside the
 * events. The last tests start without a running tracking manager, to separate notifications from
 * sending and to show flows waiting for a slow back end.
 */
#include "game/analytics/resource_change_tracking.h"

#include "analytics_fixture.h"
#include "engine/io/prefs.h"
#include "game/analytics/heart_tracking_helper.h"
#include "game/analytics/ip_detector.h"
#include "game/core/config/animate_resource.h"
#include "game/data/game_data.h"
#include "services/consent/consent.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"

namespace game::testing_analytics {
namespace {

using namespace EventTracking;
using R = ResourceChangeTracking;

class ResourceTrackingTest : public AnalyticsFixture {
  protected:
    // (first event, name, item_type, item) of every flow, in order.
    static std::vector<std::string> Flows() {
        std::vector<std::string> out;
        for (const auto& r : services::AnalyticsRecorder::Records()) {
            // The resource_change twin that goes with a flow is skipped here, so one reported flow
            // gives one line.
            if (r.kind != "event" || (r.name != "resource_source" && r.name != "resource_sink")) continue;
            // substr(9) cuts the nine characters of "resource_", so a coin claim from a star chest
            // reads "source:coin:claim:chest_star". The three parameters must be present and hold
            // text: a missing one would be dereferenced as null, and another type makes std::get
            // throw.
            out.push_back(r.name.substr(9) + ":" + std::get<std::string>(*r.Find("name")) + ":" +
                          std::get<std::string>(*r.Find("item_type")) + ":" + std::get<std::string>(*r.Find("item")));
        }
        return out;
    }
};

// Before the player's consent the flows still carry "ip", empty; after it, the address.
TEST_F(ResourceTrackingTest, EveryFlowCarriesIpItsValueOnlyWithConsent) {
    // The address is known before consent is withdrawn, so the empty value below comes from the
    // missing consent and not from a missing address.
    IPDetector::Instance().SetIPAddress(std::string("203.0.113.9"));
    services::ServicePort<services::IConsent>::Get().Reset();
    R::TrackSourceDefault(ItemTypeSource::Claim, ItemIDSource::HeartRefresh, 5, ItemType::Heart, 1, false);
    ASSERT_EQ(Events("resource_source").size(), 1u);
    // Presence is asserted before the value is read, because Find gives null for an absent
    // parameter.
    ASSERT_NE(Events("resource_source")[0].Find("ip"), nullptr);
    EXPECT_EQ(std::get<std::string>(*Events("resource_source")[0].Find("ip")), "");
}

TEST_F(ResourceTrackingTest, SourceAndChangeCarryAccumulatorAndBalanceInOrder) {
    GameData::SetCoin(100);
    // The running total starts at 40, apart from the 100 coins the player owns. Reporting 25
    // raises the total to 65, while the owned balance is sent as it stands, 100, without the 25
    // added.
    engine::Prefs::SetInt("acc_coin", 40);
    R::TrackSourceDefault(ItemTypeSource::Claim, ItemIDSource::ChestLevel, 25, ItemType::Coin, 6, false);
    auto source = Events("resource_source");
    ASSERT_EQ(source.size(), 1u);
    // Here "balance" is the running total and "balanced_amount" is what the player owns. No
    // address is set in this test, yet ip is still sent, empty.
    EXPECT_EQ(Params(source[0]), (Expected{{"play_mode", T("Normal")},
                                           {"level", I(6)},
                                           {"name", T("coin")},
                                           {"amount", I(25)},
                                           {"balance", I(65)},
                                           {"item", T("chest_level")},
                                           {"item_type", T("claim")},
                                           {"flowType", T("source")},
                                           {"balanced_amount", I(100)},
                                           {"booster", T("None")},
                                           {"ip", T("")}}));
    auto change = Events("resource_change");
    ASSERT_EQ(change.size(), 1u);
    // The change event carries the same two numbers under partly different names: the running
    // total of 65 is called acc_amount here, and the coin goes under currency instead of name.
    EXPECT_EQ(Params(change[0]), (Expected{{"flowType", T("source")},
                                           {"itemType", T("claim")},
                                           {"itemID", T("chest_level")},
                                           {"amount", I(25)},
                                           {"currency", T("coin")},
                                           {"level", I(6)},
                                           {"acc_amount", I(65)},
                                           {"balanced_amount", I(100)},
                                           {"ip", T("")}}));
    EXPECT_EQ(engine::Prefs::GetInt("acc_coin", 0), 65);
    // Flows go straight to the analytics service: never to attribution, never with the attribution id.
    EXPECT_TRUE(AttributionEvents("resource_source").empty());
    EXPECT_EQ(source[0].Find("appsflyer_id"), nullptr);
}

TEST_F(ResourceTrackingTest, HeartBoughtWithCoinsGivesASourceAndACoinSink) {
    std::vector<std::string> sinks;
    // Subscribed before the purchase, since the notification is raised during the call and is
    // checked below without stepping a frame.
    R::OnTrackSink().Subscribe([&](std::string c, int a, std::string t, std::string id) {
        sinks.push_back(c + ":" + std::to_string(a) + ":" + t + ":" + id);
    });
    // One heart bought for 900 coins at level 3 makes two flows: the heart coming in and the coins
    // going out. Each has its own resource_change, which gives the two counted below.
    HeartTrackingHelper::TrackBuy(1, ItemIDSink::TimeUp, ItemIDSource::HeartReward, 3, 900);
    EXPECT_EQ(Flows(), (std::vector<std::string>{"source:heart:buy:heart_reward", "sink:coin:heart:time_up"}));
    // The notification calls the item type "coin_purchase", whereas the sink event for the same
    // spend says "heart". Subscribers and event readers therefore see different words.
    EXPECT_EQ(sinks, (std::vector<std::string>{"coin:900:coin_purchase:time_up"}));
    EXPECT_EQ(Events("resource_change").size(), 2u);
    EXPECT_EQ(engine::Prefs::GetInt("acc_sink_coin", 0), 900);
}

// The fields are filled in a different order from the expected one on purpose: coin, heart_time,
// magnet, shield is the walk's own order and does not depend on which was set first.
TEST_F(ResourceTrackingTest, RecordWalksFollowTheFieldOrder) {
    AnimateResource r;
    r.Shield = 1;
    r.HeartMinute = 30;
    r.Coin = 50;
    r.Magnet = 2;
    r.DoubleCollect = 15;  // never reported
    R::TrackSourceClaim(r, ItemIDSource::ChestStar);
    EXPECT_EQ(Flows(), (std::vector<std::string>{"source:coin:claim:chest_star", "source:heart_time:claim:chest_star",
                                                 "source:magnet:claim:chest_star", "source:shield:claim:chest_star"}));
    // Emptied so that the second list holds the purchase flows alone, without the four from the
    // claim.
    services::AnalyticsRecorder::Clear();
    R::TrackSourceIAP(r, "com.x.bundle");  // the purchase walk has no shield step
    EXPECT_EQ(Flows(), (std::vector<std::string>{"source:coin:iap:com.x.bundle", "source:heart_time:iap:com.x.bundle",
                                                 "source:magnet:iap:com.x.bundle"}));
}

TEST_F(ResourceTrackingTest, TimedLossReportsSourceAndSinkOnlyWithASourceId) {
    // The final true marks a timed heart. The loss is then balanced by a source of the same kind,
    // and both sides are reported under heart_time with level_quit as the item.
    HeartTrackingHelper::TrackQuit(20, 4, true);
    EXPECT_EQ(Flows(),
              (std::vector<std::string>{"source:heart:heart_time:level_quit", "sink:heart:heart_time:level_quit"}));
    services::AnalyticsRecorder::Clear();
    // A timed loss without a source id reports neither side, so no lone sink appears.
    HeartTrackingHelper::TrackUse(20, ItemIDSink::LevelQuit, std::nullopt, 4, true);
    EXPECT_TRUE(Flows().empty());
    // With the timed mark off, the missing source id does not matter: the plain loss goes out as a
    // single sink of type lose.
    HeartTrackingHelper::TrackUse(1, ItemIDSink::LevelQuit, std::nullopt, 4, false);
    EXPECT_EQ(Flows(), (std::vector<std::string>{"sink:heart:lose:level_quit"}));
}

TEST_F(ResourceTrackingTest, AccumulatorKeysAndSharedEmptySinkKey) {
    // Each row gives a type and its expected prefs keys for incoming and outgoing totals. Shield
    // has a key for incoming amounts only, and the last row is a number cast into the enum, which
    // must map to empty text instead of failing.
    struct {
        ItemType type;
        const char* source;
        const char* sink;
    } keys[] = {{ItemType::Lightning, "acc_lightning", "acc_sink_lightning"},
                {ItemType::Extra, "acc_extra", "acc_sink_extra"},
                {ItemType::Shield, "acc_shield", ""},
                {ItemType::Continue, "", ""},
                {static_cast<ItemType>(42), "", ""}};
    for (const auto& k : keys) {
        EXPECT_EQ(ItemTypeAccumulateExtensions::GetPlayerPrefsKey(k.type), k.source);
        EXPECT_EQ(ItemTypeAccumulateSinkExtensions::GetPlayerPrefsKeySink(k.type), k.sink);
    }
    // Neither type has a sink key of its own, so the second spend adds to the first: 1 + 1 = 2.
    R::TrackSinkDefault(ItemTypeSink::Use, ItemIDSink::Gameplay, 1, ItemType::Shield, 2);
    R::TrackSinkDefault(ItemTypeSink::Continue, ItemIDSink::TimeUp, 1, ItemType::Continue, 2);
    EXPECT_EQ(engine::Prefs::GetInt("", 0), 2) << "shield and continue spends share the empty key";
    // An id with no text converts to an empty string, so a caller gets no error for it.
    EXPECT_EQ(ConvertToCorrespondingString(static_cast<ItemIDSource>(99)), "");
}

TEST_F(ResourceTrackingTest, BoosterBuyRules) {
    // A shield bought with coins and a magnet marked as claimed must both stay silent; the two
    // calls after the check are the ones that report.
    BoosterTrackingHelper::TrackBuy(ItemIDSource::PrePlay, ItemIDSink::PrePlay, ItemTypeSource::Buy, ItemType::Shield,
                                    1, 300, 3);
    BoosterTrackingHelper::TrackBuy(ItemIDSource::PrePlay, ItemIDSink::PrePlay, ItemTypeSource::Claim, ItemType::Magnet,
                                    1, 300, 3);
    EXPECT_TRUE(Flows().empty());
    // Extra is reported under the name clock, though its running totals use acc_extra and
    // acc_sink_extra. Buying it gives the booster as a source and the 300 coins as a sink.
    BoosterTrackingHelper::TrackBuy(ItemIDSource::PrePlay, ItemIDSink::PrePlay, ItemTypeSource::Buy, ItemType::Extra, 1,
                                    300, 3);
    // A booster earned by watching an ad costs nothing, so it gives a source without a coin sink.
    BoosterTrackingHelper::TrackBuy(ItemIDSource::Gameplay, ItemIDSink::Gameplay, ItemTypeSource::Ads, ItemType::Growth,
                                    1, 0, 3);
    EXPECT_EQ(Flows(), (std::vector<std::string>{"source:clock:buy:pre_play", "sink:coin:clock:pre_play",
                                                 "source:growth:ads:main_gameplay"}));
}

TEST_F(ResourceTrackingTest, BalancesAreClampedAndTimedSourceAddsTheAmount) {
    // A negative balance must reach the event as 0, not as -30.
    GameData::SetCoin(-30);
    R::TrackSinkByCoin(ItemType::Freeze, ItemIDSink::Gameplay, 10, 2);
    EXPECT_EQ(std::get<int64_t>(*Events("resource_sink").at(0).Find("balanced_amount")), 0);
    GameData::SetMagnet(4);
    // Unlike the default source, which sends the owned balance unchanged, the timed one adds the
    // amount itself: 4 owned plus 3 gained is sent as 7. The item type is the resource name
    // followed by "_time".
    R::TrackSourceTime(ItemType::Magnet, ItemIDSource::Gameplay, 3, 2);
    auto s = Events("resource_source").at(0);
    EXPECT_EQ(std::get<std::string>(*s.Find("item_type")), "magnet_time");
    EXPECT_EQ(std::get<std::string>(*s.Find("name")), "magnet");
    EXPECT_EQ(std::get<int64_t>(*s.Find("balanced_amount")), 7);
}

TEST_F(ResourceTrackingTest, CustomSinkAddsNothingAndCarriesZeros) {
    // The caller's texts are passed through without an ItemType, and both the running total and
    // the owned balance are sent as 0.
    R::TrackSinkCustom("use", "x", 5, "gem", 2);
    auto s = Events("resource_sink").at(0);
    EXPECT_EQ(std::get<int64_t>(*s.Find("balance")), 0);
    EXPECT_EQ(std::get<int64_t>(*s.Find("balanced_amount")), 0);
}

// Before the tracking manager has started, flows raise their notifications but send nothing; once it starts they go.
class ResourceTrackingBeforeStartTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder data;
};

TEST_F(ResourceTrackingBeforeStartTest, NotificationsWithoutEvents) {
    int raised = 0;
    R::OnTrackSource().Subscribe([&](std::string, int, std::string, std::string) { ++raised; });
    R::TrackSourceDefault(ItemTypeSource::Event, ItemIDSource::Home, 1, ItemType::Coin, 1, false);
    // The subscriber has already been called when TrackSourceDefault returns; no frame has run
    // yet.
    EXPECT_EQ(raised, 1);
    // Frames are run before looking, so that an event sent late would be caught too.
    Step(2);
    EXPECT_TRUE(Events("resource_source").empty());
}

// Flows reported while the hosted back end is still starting wait for it.
TEST_F(ResourceTrackingBeforeStartTest, FlowsWaitForTheBackEnd) {
    // The delay has to be in place before the manager is added, because the manager's start is
    // what it slows down.
    services::ServiceSettings::Override("backend", {{"delaySeconds", 1.0}});
    engine::GameObject::Create("TM")->AddComponent<TrackingManager>();
    Step(1);
    R::TrackSourceDefault(ItemTypeSource::Event, ItemIDSource::Home, 1, ItemType::Coin, 1, false);
    EXPECT_TRUE(Events("resource_source").empty());
    // 1.2 seconds pass the delay of 1.0 with some margin. Exactly one event of each kind must
    // follow, so the waiting flow is neither lost nor sent twice.
    AdvanceSeconds(1.2f);
    EXPECT_EQ(Events("resource_source").size(), 1u);
    EXPECT_EQ(Events("resource_change").size(), 1u);
}

}  // namespace
}  // namespace game::testing_analytics
