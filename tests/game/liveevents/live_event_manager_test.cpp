/*
 * Tests the live event layer, from the remote list of events to the rewards, popups, pooled
 * objects and tooltips it shows. The manager tests put recording events under a GameEventManager,
 * feed it a list through the remote config port, call FetchConfig and read back which hooks ran
 * and in what order. Grants are checked at a recording host, which is set through a static call
 * and unset before the fixture goes away. The tooltip box test builds a real layout, while the
 * checks of column counts, time texts and ids run without the engine fixture.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "game/data/default_event_config.h"
#include "game/data/reward_ledger.h"
#include "game/liveevents/game_event_claim_all_reward.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_floating_reward.h"
#include "game/liveevents/game_event_grid_layout.h"
#include "game/liveevents/game_event_manager.h"
#include "game/liveevents/game_event_object_pool.h"
#include "game/liveevents/game_event_popup.h"
#include "game/liveevents/game_event_ports.h"
#include "game/liveevents/game_event_tooltip.h"
#include "game/ui/screens/layout_builder.h"
#include "services/core/service_port.h"
#include "services/remote_config/remote_config.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

// An event that records the hooks it hears.
class RecordingEvent : public GameEvent {
  public:
    // Not const, so that a test can give an event another identity after it has been added to the
    // manager.
    GameEventInfo info{"recording", "Recording"};
    std::vector<std::string> calls;
    // What GetData answers. Empty text becomes nullopt, which leaves the event out of
    // GetAllGameEventData.
    std::string data = "saved";
    bool rewardsOnButton = false;
    std::string ownItem;
    int ownItemAmount = 0;

    const GameEventInfo& GameEventType() const override { return info; }
    void FetchConfig() override { calls.push_back("FetchConfig"); }
    // Only records the text and leaves `data` as it was, so a deletion shows up as the call
    // "SetData:" with nothing after the colon.
    void SetData(const std::string& d) override { calls.push_back("SetData:" + d); }
    std::optional<std::string> GetData() override { return data.empty() ? std::nullopt : std::optional(data); }
    bool IsEnableInHomeUI() override { return true; }
    bool CheckAutoShow(int) override { return false; }
    void EnterHome(int count) override { calls.push_back("EnterHome:" + std::to_string(count)); }
    void RefreshInHomeButton() override { calls.push_back("Refresh"); }
    void LevelFail() override { calls.push_back("LevelFail"); }
    // One-shot: reading the flag clears it, so when the reward chain asks the same event again it
    // answers false and the chain can end.
    bool CheckRewardsOnButtonAtHome() override {
        const bool r = rewardsOnButton;
        rewardsOnButton = false;
        return r;
    }
    // Gives a sprite for this event's own item and null for other ids.
    engine::SpritePtr GetInternalItemSprite(const std::string& id) override {
        return id == ownItem ? engine::Sprite::Create(id, 8, 8) : nullptr;
    }
    // Adds up over calls and ignores ids that belong to someone else, so one grant list can be
    // offered to an event as it is.
    void IncreaseInternalItem(const std::string& id, int amount) override {
        if (id == ownItem) ownItemAmount += amount;
    }
};

// A popup the manager keeps after use, copyable like the layout-free popups of a scene.
class KeptPopup : public engine::Cloneable<KeptPopup, GameEventPopup> {
  public:
    // The instance survives being hidden, which is what lets a second Show of the same template
    // return the same pointer.
    bool AutoDestroyAfterUse() override { return false; }
};

// The game's side of the event layer. It keeps one entry for each grant call, in order, so tests
// can tell how often rewards were paid as well as how much. The fixed level 12 differs from the 0
// that is answered when no host is set.
class RecordingHost : public IGameEventManager {
  public:
    std::vector<GameEventRewardList> grants;
    int GetCurrentLevel() override { return 12; }
    void TrackEvent(const std::string&, const GameEventParameters&) override {}
    void OnGetRewards(const GameEventRewardList& rewards, GameEvent*) override { grants.push_back(rewards); }
    void SetEnableBannerAds(bool) override {}
    void ShowLoadingPanel(const std::string&) override {}
    void HideLoadingPanel() override {}
};

class LiveEventManagerTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder data;
    // Handed to the manager by address through a static call, so the tests that set it put the
    // delegate back to null before this fixture is destroyed.
    RecordingHost host;

    // Only puts the values in place. The manager takes notice at the next FetchConfig, which is
    // why the tests call the two in pairs.
    void SetRemote(const engine::OrderedJson& values) {
        services::ServicePort<services::IRemoteConfig>::Get().SetDefaultsAsync(values);
    }
    // Builds a manager with `count` recording events as children and, if a vector is passed,
    // appends the events to it in the order they were added. A fetch that was left pending is
    // handled inside this call.
    GameEventManager* MakeManager(std::vector<RecordingEvent*>* events = nullptr, int count = 1) {
        auto* go = engine::GameObject::Create("GameEventManager");
        // Inactive while the events are added, so that they are already in place when the manager
        // is activated. Otherwise a pending fetch could be handled with no event there to hear it.
        go->SetActive(false);
        auto* m = go->AddComponent<GameEventManager>();
        for (int i = 0; i < count; ++i) {
            auto* e = engine::GameObject::Create("Event", go->transform())->AddComponent<RecordingEvent>();
            m->AddEvent(e);
            if (events) events->push_back(e);
        }
        go->SetActive(true);
        return m;
    }
    // "A" has the type id a RecordingEvent starts with, while "B" matches no event in these tests
    // and still counts as an entry of the list.
    static constexpr const char* kList = R"({"events":[{"key":"A","type":"recording"},{"key":"B","type":"other"}]})";
};

// Until a readable list arrives, a home entry only refreshes the button and its count is stored.
// The first good list then configures the event and replays the stored entry.
TEST_F(LiveEventManagerTest, AHomeEntryBeforeTheListIsRememberedAndReplayed) {
    std::vector<RecordingEvent*> events;
    GameEventManager* m = MakeManager(&events);
    RecordingEvent* e = events[0];
    m->OnEnterHome(3);
    // The later count replaces the earlier one: after 3 and 4 only 4 is waiting.
    m->OnEnterHome(4);
    // Unlike a home entry, a level failure before the list is dropped: it reaches no event now and
    // isn't replayed later.
    GameEventManager::OnLevelFail();
    EXPECT_EQ(e->calls, (std::vector<std::string>{"Refresh", "Refresh"}));
    EXPECT_EQ(m->waitingForEnterHomeCall(), 4);

    SetRemote({{"GameEvent", ""}});
    GameEventManager::FetchConfig();  // empty: nothing changes
    EXPECT_EQ(e->calls.size(), 2u);
    SetRemote({{"GameEvent", "{not json"}});
    GameEventManager::FetchConfig();  // unreadable: nothing changes
    EXPECT_FALSE(m->Config());

    SetRemote({{"GameEvent", kList}});
    GameEventManager::FetchConfig();
    // The order is part of the check: the event must have its configuration before it hears about
    // the home entry. Only 4 is replayed, not 3.
    EXPECT_EQ(e->calls, (std::vector<std::string>{"Refresh", "Refresh", "FetchConfig", "EnterHome:4"}));
    // -1 means that no entry is waiting, so a later fetch has nothing to replay.
    EXPECT_EQ(m->waitingForEnterHomeCall(), -1);
    m->OnEnterHome(5);
    GameEventManager::OnLevelFail();
    EXPECT_EQ(e->calls.back(), "LevelFail");
    // Looks at the last two calls only, so other calls made before EnterHome:5 don't matter here.
    EXPECT_EQ(e->calls[e->calls.size() - 2], "EnterHome:5");
    // A later unreadable list keeps the one in force.
    SetRemote({{"GameEvent", "[1]"}});
    // "[1]" does parse as JSON, but it is an array and not an object with events, so it is refused
    // just like broken text.
    GameEventManager::FetchConfig();
    ASSERT_TRUE(m->Config());
    EXPECT_EQ(m->Config()->events.size(), 2u);
}

// FetchConfig is static and can run with no manager alive. It then leaves a pending mark, which
// the next manager uses up when it is activated. No home entry came before, so FetchConfig is the
// event's only call.
TEST_F(LiveEventManagerTest, AFetchBeforeTheManagerIsHandledWhenItIsCreated) {
    SetRemote({{"GameEvent", kList}});
    GameEventManager::FetchConfig();
    EXPECT_TRUE(GameEventManager::IsFetchPending());
    std::vector<RecordingEvent*> events;
    GameEventManager* m = MakeManager(&events);
    EXPECT_FALSE(GameEventManager::IsFetchPending());
    ASSERT_TRUE(m->Config());
    EXPECT_EQ(events[0]->calls, (std::vector<std::string>{"FetchConfig"}));
}

// Adds no fields: it is just a distinct configuration type with which to instantiate FetchEvents.
struct ListedConfig : DefaultEventConfig {};

// Each listed key names another remote value that holds the configuration itself. Of the four keys
// of type "recording", "Missing" has no value and "Bad" has a number where a date text belongs, so
// both are skipped, leaving A and C in list order.
TEST_F(LiveEventManagerTest, FetchEventsReadsEveryListedConfigurationOfTheType) {
    GameEventManager* m = MakeManager();
    // Before a list is in force the answer is an empty vector, not an error.
    EXPECT_TRUE(GameEventExtensions::FetchEvents<ListedConfig>(nullptr, "recording").empty());
    SetRemote({{"GameEvent",
                R"({"events":[{"key":"A","type":"recording"},{"key":"Missing","type":"recording"},
                              {"key":"Bad","type":"recording"},{"key":"C","type":"recording"},{"key":"D","type":""}]})"},
               {"A", R"({"enable":true,"startDate":"2024-01-01","loop":{"type":"none"},"endDate":"2024-02-01"})"},
               {"Bad", R"({"startDate":7})"},
               {"C", "{}"},
               {"D", "{}"}});
    GameEventManager::FetchConfig();
    ASSERT_TRUE(m->Config());
    auto configs = GameEventExtensions::FetchEvents<ListedConfig>(nullptr, "recording");
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0].Key(), "A");
    EXPECT_TRUE(configs[0].IsValid());
    EXPECT_EQ(configs[1].Key(), "C");
    // An empty object can be read, so it is returned although it isn't valid. FetchEvents doesn't
    // filter on validity, and callers have to ask IsValid themselves.
    EXPECT_FALSE(configs[1].IsValid());
    EXPECT_EQ(GameEventExtensions::FetchEvents<ListedConfig>(nullptr).size(), 2u);  // "D" has no type
}

// Covers lookup by id, collecting and deleting saved data, and the chain that lets events show
// rewards on their home buttons one after another before a final callback runs.
TEST_F(LiveEventManagerTest, LookupsDataAndTheHomeRewardChain) {
    std::vector<RecordingEvent*> events;
    GameEventManager* m = MakeManager(&events, 2);
    events[1]->info = GameEventConstant::TOURNAMENT;
    events[1]->data = "";
    auto found = m->GetGameEvents({&GameEventConstant::MISSION_PASS, &GameEventConstant::TOURNAMENT});
    // No registered event has the mission pass id, so that id is passed over and leaves no null
    // entry in the result.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], events[1]);
    EXPECT_EQ(m->GetGameEvent(GameEventInfo{"tournamentv2", ""}), nullptr);  // ids are case-sensitive

    auto all = m->GetAllGameEventData();
    // The second event has empty data and is left out, so only "recording" is listed.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].first, "recording");
    m->DeteteAllGameEventData();
    EXPECT_EQ(events[0]->calls.back(), "SetData:");
    // Deletion also reaches the event that had nothing saved.
    EXPECT_EQ(events[1]->calls.back(), "SetData:");

    int done = 0;
    m->CheckRewardsOnButtonAtHome([&] { ++done; });
    EXPECT_EQ(done, 1);  // nothing to show: at once
    events[1]->rewardsOnButton = true;
    // The first event has nothing to show, the second says yes, and the chain stops there. The
    // callback is held until that event reports that it has finished.
    m->CheckRewardsOnButtonAtHome([&] { ++done; });
    EXPECT_EQ(done, 1);
    m->CompletedShowRewardsOnButtonAtHome(events[0]);  // not the waiting event
    EXPECT_EQ(done, 1);
    GameEventExtensions::CompletedShowRewardsOnButtonAtHome(events[1]);
    // The report resumes the chain. The second event's flag was cleared when it was read, so
    // nothing else is waiting and the callback runs for the second time.
    EXPECT_EQ(done, 2);
}

// A grant takes two steps: the events are credited with the items they own, then the list goes to
// the host if there is one.
TEST_F(LiveEventManagerTest, GrantsCreditOwnItemsThenReachTheHost) {
    std::vector<RecordingEvent*> events;
    MakeManager(&events);
    events[0]->ownItem = "Key";
    GameEventExtensions::OnGetRewards({{"Key", 2}, {"Coin", 100}});
    EXPECT_EQ(events[0]->ownItemAmount, 2);  // no host: own items still credited
    GameEventManager::SetDelegate(&host);
    EXPECT_EQ(GameEventExtensions::GetCurrentLevel(nullptr), 12);
    GameEventExtensions::OnGetRewards({{"Key", 1}, {"Coin", 100}});
    // 2 from the grant without a host plus 1 from this one.
    EXPECT_EQ(events[0]->ownItemAmount, 3);
    ASSERT_EQ(host.grants.size(), 1u);
    // The host gets both lines, including the "Key" line that an event has already credited to
    // itself.
    EXPECT_EQ(host.grants[0].size(), 2u);
    GameEventManager::SetDelegate(nullptr);
    EXPECT_EQ(GameEventExtensions::GetCurrentLevel(nullptr), 0);
}

// Merging adds up lines of the same name and drops names that aren't in the reward table. The wait
// depends on which kinds of reward fly in.
TEST_F(LiveEventManagerTest, ClaimAllMergesLinesAndWaitsForTheFlyIns) {
    GameEventRewardTypeList table;
    for (const char* n : {"Coin", "Heart", "Freeze"}) table.DynamicRewards.push_back({n, nullptr, "+"});
    auto merged = GameEventClaimAllReward::MergeLines(
        {{"Coin", 100, false, ""}, {"Heart", 1, false, ""}, {"Coin", 50, false, ""}, {"Unknown", 5, false, ""}}, table);
    // Four lines become two: Coin is 100 + 50 = 150, Heart stays at 1, and "Unknown" is dropped
    // because the table has no such row.
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].RewardName, "Coin");
    EXPECT_EQ(merged[0].Quantity, 150);
    EXPECT_EQ(merged[1].RewardName, "Heart");
    struct Case {
        std::vector<RewardData> lines;
        float wait;
    };
    // Coin alone waits 2.5 s and the other rewards 1.1 s together, whether there are two or three
    // of them. With both kinds the waits add up: 2.5 + 1.1 = 3.6. No lines means no wait.
    for (const Case& c : {Case{{{"Coin", 1}, {"Heart", 1}, {"Freeze", 1}}, 3.6f}, Case{{{"Coin", 1}}, 2.5f},
                          Case{{{"Heart", 1}, {"Freeze", 1}, {"Growth", 1}}, 1.1f}, Case{{}, 0.0f}})
        EXPECT_NEAR(GameEventClaimAllReward::CompletionWait(c.lines), c.wait, 1e-4) << c.wait;
}

// With no claim screen in the scene the call falls back to a plain grant, and the completion
// callback runs before the call returns.
TEST_F(LiveEventManagerTest, WithoutAClaimScreenTheLinesAreGrantedAndTheCallerCompletes) {
    MakeManager();
    GameEventManager::SetDelegate(&host);
    bool completed = false;
    GameEventExtensions::ShowClaimAllReward(nullptr, {{"Coin", 100}, {"Coin", 50}}, "", [&] { completed = true; });
    EXPECT_TRUE(completed);
    ASSERT_EQ(host.grants.size(), 1u);
    // The lines arrive as they were passed, 100 and 50, not merged into 150 as they are when a
    // claim screen grants them.
    EXPECT_EQ(host.grants[0], (GameEventRewardList{{"Coin", 100}, {"Coin", 50}}));
    GameEventManager::SetDelegate(nullptr);
}

// A burst must end even when no item can fly, or RunningBursts would never get back to zero.
TEST_F(LiveEventManagerTest, ABurstWithNothingToFlyClosesAtOnceAndStillGrants) {
    MakeManager();
    GameEventManager::SetDelegate(&host);
    auto* screen = engine::GameObject::Create("Floating")->AddComponent<GameEventFloatingReward>();
    screen->PlayAnimation(nullptr, {}, {}, true, 1, true, true);
    Step(2);
    EXPECT_EQ(screen->RunningBursts(), 0);
    // No item template is registered here: nothing flies, the lines are granted, the burst closes.
    screen->PlayAnimation(nullptr, {{"Coin", 10}, {"Heart", 1}}, {}, true, 2, true, true);
    AdvanceSeconds(0.5f);
    EXPECT_EQ(screen->RunningBursts(), 0);
    // The empty burst made a grant call too, so entry 0 is its own and entry 1 belongs to the
    // second burst.
    ASSERT_EQ(host.grants.size(), 2u);
    // The multiplier 2 applies to each line: Coin 10 becomes 20 and Heart 1 becomes 2.
    EXPECT_EQ(host.grants[1], (GameEventRewardList{{"Coin", 20}, {"Heart", 2}}));
    GameEventManager::SetDelegate(nullptr);
}

// Rewards are paid when a screen starts, so leaving during the animation can't lose them. The key
// passed with a claim is noted in the RewardLedger, and a later claim with that key pays nothing.
TEST_F(LiveEventManagerTest, TheRewardScreensGrantBeforeTheyAnimateAndAKeyedClaimPaysOnce) {
    MakeManager();
    GameEventManager::SetDelegate(&host);
    auto* floating = engine::GameObject::Create("Floating")->AddComponent<GameEventFloatingReward>();
    GameEventExtensions::PlayAnimationClaim(nullptr, {{"Coin", 10}, {"Heart", 1}, {"Freeze", 1}}, {}, true, 1, true,
                                            true, "test/s1/cell.0");
    ASSERT_EQ(host.grants.size(), 1u) << "granted when the burst starts, not after n x 0.15 s of flight";
    EXPECT_TRUE(RewardLedger::Has("test/s1/cell.0"));
    GameEventExtensions::PlayAnimationClaim(nullptr, {{"Coin", 10}}, {}, true, 1, true, true, "test/s1/cell.0");
    EXPECT_EQ(host.grants.size(), 1u) << "the same key pays nothing";
    AdvanceSeconds(1.0f);
    EXPECT_EQ(floating->RunningBursts(), 0);

    auto* claimAll = engine::GameObject::Create("ClaimAll")->AddComponent<GameEventClaimAllReward>();
    // The table needs a Coin row, since merging drops names it doesn't know.
    claimAll->RewardTypeList.DynamicRewards = {{"Coin", nullptr, "+"}};
    GameEventExtensions::ShowClaimAllReward(nullptr, {{"Coin", 100}, {"Coin", 50}}, "", nullptr, "test/s1/end");
    ASSERT_EQ(host.grants.size(), 2u) << "granted when the screen opens, before its tap";
    EXPECT_EQ(host.grants[1], (GameEventRewardList{{"Coin", 150}}));
    EXPECT_TRUE(claimAll->Granted());
    claimAll->OnClick();
    // Longer than the 2.5 s that CompletionWait gives for Coin alone, so a grant made late, at the
    // end of the closing, would be seen.
    AdvanceSeconds(3.0f);
    EXPECT_EQ(host.grants.size(), 2u) << "the tap only closes it";
    // The lines are written differently from the first claim, 150 instead of 100 and 50, but the
    // key alone decides. Granted() then tells that this opening paid nothing.
    GameEventExtensions::ShowClaimAllReward(nullptr, {{"Coin", 150}}, "", nullptr, "test/s1/end");
    EXPECT_EQ(host.grants.size(), 2u);
    EXPECT_FALSE(claimAll->Granted());
    GameEventManager::SetDelegate(nullptr);
}

// A single item sits 100 above the point: 20 + 100 = 120. Several items share a circle of radius
// 108 around that spot, starting at its top, so the first of three is at y = 208 and the next ones
// follow counterclockwise.
TEST_F(LiveEventManagerTest, FlyingItemsSitOnACircleAboveThePoint) {
    auto* screen = engine::GameObject::Create("Floating")->AddComponent<GameEventFloatingReward>();
    auto one = screen->ItemPositions(1, {10, 20, 0}, false);
    EXPECT_FLOAT_EQ(one[0].y, 120);
    auto three = screen->ItemPositions(3, {0, 0, 0}, false);
    EXPECT_NEAR(three[0].x, 0, 1e-3);
    EXPECT_NEAR(three[0].y, 100 + 108, 1e-3);
    EXPECT_LT(three[1].x, 0);  // 120 degrees: lower left
    EXPECT_GT(three[2].x, 0);
}

// The made-up players are drawn from fixed lists of names and countries, with no name repeated
// while there are enough to go round.
TEST_F(LiveEventManagerTest, FakeUsersDrawDistinctNamesAndKnownCountries) {
    const auto& names = GESocial_Adapter::FakeNames();
    ASSERT_EQ(names.size(), 4945u);
    EXPECT_EQ(names.back().back() == ' ', false);
    // The names are kept untrimmed: the first ends in a space and the last doesn't. Comparisons
    // therefore have to use the exact text.
    EXPECT_EQ(names.front().back(), ' ');
    ASSERT_EQ(GESocial_Adapter::FakeCountries().size(), 180u);
    EXPECT_EQ(GESocial_Adapter::FakeCountries().back(), "OTH");
    const std::set<std::string> codes(GESocial_Adapter::FakeCountries().begin(),
                                      GESocial_Adapter::FakeCountries().end());
    auto three = GESocial_Adapter::GetFakeUsers(3);
    ASSERT_EQ(three.size(), 3u);
    std::set<std::string> seen;
    for (auto& u : three) {
        seen.insert(u["displayName"]);
        EXPECT_TRUE(codes.count(u["country"]));
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(GESocial_Adapter::GetFakeUsers(0).empty());
    // A negative count is treated like zero.
    EXPECT_TRUE(GESocial_Adapter::GetFakeUsers(-2).empty());
    auto all = GESocial_Adapter::GetFakeUsers(6000);
    std::set<std::string> every;
    for (auto& u : all) every.insert(u["displayName"]);
    // 6000 is more than the 4945 names, so the whole list has to turn up. How many records come
    // back isn't checked.
    EXPECT_EQ(every.size(), 4945u);
    EXPECT_EQ(GESocial_Adapter::GetFakeCurrentUser()["displayName"], "You");
    bool called = false;
    // The callback captures a local by reference, which works because it runs during the call.
    GameEventSocialManager::GetAroundUsers("board", 5, [&](std::vector<GameEventUserRecord> u) {
        called = true;
        EXPECT_EQ(u.size(), 5u);
    });
    EXPECT_TRUE(called);  // before it returns, without a social port
}

// Show clones the template, puts the clone under the popup manager and activates it. The template
// itself stays inactive and can be shown again.
TEST_F(LiveEventManagerTest, APopupShownFromATemplateIsAnInstanceTheTemplateStaysUntouched) {
    auto* popups = engine::GameObject::Create("Popups")->AddComponent<GameEventPopupManager>();
    engine::GameObject* templateObject = engine::GameObject::Create("DemoPopup");
    templateObject->SetActive(false);
    auto* demo = templateObject->AddComponent<KeptPopup>();
    GameEventPopup* first = GameEventExtensions::Show(nullptr, demo);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, demo);
    EXPECT_FALSE(templateObject->activeSelf());
    EXPECT_EQ(first->transform()->parent(), popups->transform());
    EXPECT_TRUE(first->gameObject()->activeSelf());
    GameEventExtensions::HidePopup(nullptr, first);
    // Gives the hiding two frames before the popup is asked for again.
    Step(2);
    // A popup kept after use is reused for the same template.
    EXPECT_EQ(GameEventExtensions::Show(nullptr, demo), first);
}

TEST_F(LiveEventManagerTest, TheLocalConfigurationIsLoadedOnceAndTakesLines) {
    GameEventManager* m = MakeManager();
    ASSERT_NE(m->GetLocalRemoteConfig(), nullptr);
    EXPECT_FALSE(m->IsUseLocalRemoteConfig());  // the shipped asset leaves the remote list in charge
    m->GetLocalRemoteConfig()->AddConfigToList("A", "{}");
    // A second load would replace the held object and lose the line just added, so the count of 1
    // below proves that nothing was reloaded.
    m->InitLocalRemoteConfig();  // held: not loaded again
    ASSERT_EQ(m->GetLocalRemoteConfig()->LocalConfigList.size(), 1u);
    EXPECT_EQ(m->GetLocalRemoteConfig()->LocalConfigList[0].Key, "A");
}

// The pool hands out a returned instance before it creates a new one, and it only takes back
// objects that it spawned itself.
TEST_F(LiveEventManagerTest, ThePoolReusesReturnedInstances) {
    engine::Prefabs::Register("Test/Row", [] { return engine::GameObject::Create("Row"); });
    GameEventObjectPool* pool = GameEventObjectPool::Instance();
    engine::GameObject* a = pool->Spawn("Test/Row");
    engine::GameObject* b = pool->Spawn("Test/Row");
    ASSERT_TRUE(a && b);
    // Nothing has been returned yet, so the second Spawn has to create another instance.
    EXPECT_NE(a, b);
    pool->Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(pool->IsSpawned(a));
    engine::GameObject* c = pool->Spawn("Test/Row");
    EXPECT_EQ(c, a);
    EXPECT_TRUE(c->activeSelf());
    // A reused instance comes back active and without a parent, so the caller has to place it
    // again.
    EXPECT_EQ(c->transform()->parent(), nullptr);
    auto* stranger = engine::GameObject::Create("Stranger");
    // Cleared so that the message found below can only come from the Despawn that follows.
    log->Clear();
    pool->Despawn(stranger);
    EXPECT_TRUE(log->Contains("Unknown Despawn Object"));
    // An object the pool doesn't know is reported and otherwise left alone, not switched off.
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(pool->Spawn(""), nullptr);
    pool->DespawnAll("Test/Row");
    // DespawnAll works by path and also reaches instances that were never passed to Despawn.
    EXPECT_FALSE(b->activeSelf());
}

// Up to the limit of 4, the lines stay in one row. Beyond it the expected values fit half the
// count rounded up and capped at 4: 5 and 6 give 3, 7 gives 4, and 9 would give 5 but stays at 4.
TEST(LiveEventToolTip, ColumnsByNumberOfLines) {
    struct Case {
        int n;
        bool separator;
        int columns;
    };
    // Separators take up columns of their own: 3 lines with 2 separators between them need 5,
    // while 5 lines wrap to 3 a row and need 6.
    for (Case c : {Case{1, false, 1}, Case{4, false, 4}, Case{5, false, 3}, Case{6, false, 3}, Case{7, false, 4},
                   Case{9, false, 4}, Case{3, true, 5}, Case{5, true, 6}})
        EXPECT_EQ(GameEventToolTip::ColumnCount(c.n, 4, c.separator), c.columns) << c.n << " " << c.separator;
}

class LiveEventToolTipTest : public engine::TestEngine {
  protected:
    GameEventToolTip* tip = nullptr;
    void SetUp() override {
        engine::TestEngine::SetUp();
        // The registry outlives a single test, so the names are registered once. This has to
        // happen before Build, which looks up the layout's components by name.
        if (!LayoutBuilder::HasComponent("GameEventToolTip")) {
            RegisterLayoutComponent<GameEventToolTip>("GameEventToolTip");
            RegisterLayoutComponent<GameEventGridLayoutGroup>("GameEventGridLayoutGroup");
        }
        engine::GameObject* go = LayoutBuilder::Build("Layouts/GE_ToolTip");
        ASSERT_NE(go, nullptr);
        tip = go->GetComponent<GameEventToolTip>();
        ASSERT_NE(tip, nullptr);
        // Top and bottom differ on purpose, since swapping equal values couldn't be seen.
        tip->grid->padding.top = 30;
        tip->grid->padding.bottom = 10;
        tip->Awake();  // takes the authored values again, with the padding above
    }
    // Makes n Coin lines of 10, 20, 30 and so on.
    std::vector<RewardData> Lines(int n) {
        std::vector<RewardData> lines;
        for (int i = 0; i < n; ++i) lines.push_back(RewardData{"Coin", 10 * (i + 1)});
        return lines;
    }
};

TEST_F(LiveEventToolTipTest, TheRewardBoxGrowsWithItsLinesAndHangingBoxesSwapTheirPadding) {
    const engine::Vector2 authored = tip->rewardBox->sizeDelta();
    tip->Show(GameEventToolTipPosition::UpLeft, {0, 0, 0}, Lines(3), 1, false, nullptr);
    Step(2);
    EXPECT_EQ(tip->rewardBox->sizeDelta().y, authored.y);  // one grid row fits the authored box
    // UpLeft turns the padding round: the 30 at the top and the 10 at the bottom change places.
    EXPECT_EQ(tip->grid->padding.top, 10);
    EXPECT_EQ(tip->grid->padding.bottom, 30);

    tip->Show(GameEventToolTipPosition::DownLeft, {0, 0, 0}, Lines(6), 1, false, nullptr);
    Step(2);
    const auto& g = *tip->grid;
    // 40 is the padding of 30 + 10. Two rows of cells and the one gap between them come on top of
    // it.
    EXPECT_GE(tip->rewardBox->sizeDelta().y, 40 + 2 * g.cellSize.y + g.spacing.y);  // two rows of three inside
    // The same tooltip was swapped by the Show before, so the padding has to be worked out from
    // the authored values and not from the current ones.
    EXPECT_EQ(tip->grid->padding.top, 30);
    EXPECT_EQ(tip->grid->padding.bottom, 10);
}

TEST(LiveEventRewardLines, TimedLinesAndDurations) {
    struct Case {
        int minutes;
        const char* text;
    };
    // Parts that are zero are left out: 1440 minutes is "1d", and 1501 is 1440 + 60 + 1, so
    // "1d1h1m". Zero and negative durations give empty text.
    for (Case c :
         {Case{30, "30m"}, Case{90, "1h30m"}, Case{1440, "1d"}, Case{1501, "1d1h1m"}, Case{0, ""}, Case{-5, ""}})
        EXPECT_EQ(DynamicReward::GetFormatTime(c.minutes), c.text) << c.minutes;
    EXPECT_TRUE(DynamicReward::IsTimedReward("HeartTime"));
    EXPECT_TRUE(DynamicReward::IsTimedReward("ExtraTimeMinute"));
    // The name's ending decides: "Time" and "Minute" count as timed, the plural "Minutes" doesn't.
    EXPECT_FALSE(DynamicReward::IsTimedReward("HeartMinutes"));
    EXPECT_EQ((RewardData{"Coin", 100, false, ""}).ToString(), "Coin,100, False");
    GameEventClaimingRewardPosition pos{true, {{{{1, 1}}}, {{{2, 2}, {3, 3}}}}};
    // There are layouts for one and for two positions. Three lines have none of their own and get
    // the largest, so a caller may receive fewer positions than it has lines.
    EXPECT_EQ(pos.GetCases(3).size(), 2u);
    EXPECT_TRUE(pos.GetCases(0).empty());
    // Switched off, it answers empty even for a count that has a layout.
    pos.IsEnable = false;
    EXPECT_TRUE(pos.GetCases(1).empty());
}

TEST(LiveEventIdentities, IdsAndEnumTexts) {
    EXPECT_EQ(GameEventConstant::TOURNAMENT.Id, "tournamentV2");
    EXPECT_EQ(GameEventConstant::MISSION_PASS.Id, "missionpass");
    GameEventInfo copy{"tournamentV2", "x"};
    // Only the id is compared: the copy has another name and still matches. Null is accepted and
    // never matches.
    EXPECT_TRUE(GameEventConstant::TOURNAMENT.IsSameId(&copy));
    EXPECT_FALSE(GameEventConstant::TOURNAMENT.IsSameId(nullptr));
    using W = GameEventFunction::WeeklyChallenge;
    EXPECT_EQ(EnumStringExtension::GetStringValue(W::GetLevelData), "GetLevelData");
    EXPECT_EQ(EnumString<W>::GetEnumValue(std::string("GetLevelData")), W::GetLevelData);
    // Text that matches no value, here because of its case, falls back to OnMatch, so the caller
    // can't tell it from a real OnMatch.
    EXPECT_EQ(EnumString<W>::GetEnumValue(std::string("getleveldata")), W::OnMatch);
    // A number outside the enum has no text, and the result tests as false.
    EXPECT_FALSE(EnumStringExtension::GetStringValue(static_cast<W>(7)));
    EXPECT_EQ(GameEventConstant::GameEvents().size(), 5u);
}

}  // namespace
}  // namespace game
