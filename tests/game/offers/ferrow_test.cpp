// The chain offer's rules: the configuration check, the walk of the endless slot sequence, the saved status, the
// season window and its texts, and what a claimed slot grants.
#include <gtest/gtest.h>

#include "engine/io/prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/data/reward_ledger.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/offers/ferrow/ferrow_chain.h"
#include "game/offers/ferrow/ferrow_clock.h"
#include "game/offers/ferrow/ferrow_config.h"
#include "game/offers/ferrow/ferrow_manager.h"
#include "game/offers/ferrow/ferrow_popup_services.h"
#include "game/offers/sync_to_main.h"
#include "game/shop/iap_manager.h"
#include "kill_point.h"
#include "services/core/service_port.h"
#include "services/store/local_store.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace FerrowPlugin {
namespace {

using nlohmann::json;

// Each pair becomes an object with "name" and "amount"; a test that needs another reward field,
// such as an event name, adds it itself. The list starts as an explicit array, so a slot without
// pairs would hold [] and not null.
json Slot(std::initializer_list<std::pair<const char*, int>> rewards) {
    json list = json::array();
    for (auto& [name, amount] : rewards) list.push_back({{"name", name}, {"amount", amount}});
    return {{"rewardList", list}};
}

// Three packs, each a buy slot and two free slots; fixed [0, 1], loop [2, 2, 2, 2].
json BaseEntry() {
    // Pack ids are positions in this list, 0 to 2. The coin amounts differ by pack (100, 200,
    // 300), so a grant tells which buy slot paid; the purchase test expects 200 from pack 1.
    json packs = json::array();
    for (int i = 0; i < 3; ++i)
        packs.push_back({{"buySlot", Slot({{"Coin", 100 * (i + 1)}})},
                         {"freeSlotList", {Slot({{"Magnet", 1}}), Slot({{"Freeze", 1}})}}});
    // The two order lists hold 2 + 4 = 6 ids and the format check refuses five, so a case that
    // shortens one list must lengthen the other to be refused for its own reason.
    return {{"enable", true},
            {"startDate", "2024-01-01"},
            {"loop", {{"type", "day"}, {"value", 7}, {"delay", 0}}},
            {"levelToShow", 6},
            {"uiStyle", 0},
            {"packOrder", {{"fixedPack", {0, 1}}, {"packLoop", {2, 2, 2, 2}}}},
            {"endlessList", packs}};
}

// The entry is written out as text and parsed again, so a test's edit passes through the real
// parser. If the parse fails, the test is marked failed and goes on with a default configuration
// instead of reading an empty optional.
FerrowEventConfig Config(const json& entry) {
    auto c = FerrowEventConfig::Parse(entry.dump(), "FerrowTest");
    EXPECT_TRUE(c.has_value());
    return c.value_or(FerrowEventConfig{});
}

// Base of the offer's tests: preferences in memory and one new manager that has prices but no
// running configuration. Tests of the check or the chain pass a configuration in directly.
class FerrowTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        // What a chain saves stays in memory here. The claim fixture leaves this mode, because
        // what it checks after a kill must come from disk.
        engine::Prefs::UseMemory();
        manager = engine::GameObject::Create("FerrowManager")->AddComponent<FerrowManager>();
        // Keyed by pack id from 1 to 4, while the base entry's packs end at id 2. This lets a case
        // tell an id without a pack from an id without a price.
        manager->PackPriceDisplay = {{1, "$1"}, {2, "$2"}, {3, "$3"}, {4, "$4"}};
    }
    // Not owned: the game object holds the component. The claim tests set the pointer again after
    // a kill, when the old manager may be gone.
    FerrowManager* manager = nullptr;
};

TEST_F(FerrowTest, FormatCheckRefusesWhatTheChainCannotWalk) {
    // The edit changes the JSON before the parse, and Config expects that parse to succeed. A row
    // is therefore an entry that can be read, and `accepted` is the answer of the format check
    // alone.
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"the base entry", [](json&) {}, true},
        {"5 ids in all",
         [](json& e) {
             // 2 fixed ids and 3 loop ids make 5, one fewer than the base entry's accepted 6.
             e["packOrder"]["packLoop"] = {2, 2, 2};
         },
         false},
        {"a fixed id past the pack list",
         [](json& e) {
             // Id 4 still has a price, and an id equal to the number of prices passes that
             // comparison, so the refusal has to come from the pack list, which ends at id 2.
             e["packOrder"]["fixedPack"] = {0, 4};
         },
         false},
        {"an empty fixed list", [](json& e) { e["packOrder"]["fixedPack"] = json::array(); }, false},
        {"an empty loop",
         [](json& e) {
             // Six fixed ids keep the total at six, so the empty loop is the one thing left to
             // refuse: the endless part would have nothing to repeat.
             e["packOrder"] = {{"fixedPack", {0, 1, 2, 0, 1, 2}}, {"packLoop", json::array()}};
         },
         false},
        {"a loop id past the pack list",
         [](json& e) {
             e["packOrder"]["packLoop"] = {2, 2, 2, 9};
         },
         false},
        {"no packOrder", [](json& e) { e.erase("packOrder"); }, false},
        {"a pack with no slot", [](json& e) { e["endlessList"][2] = json::object(); }, false},
        {"uiStyle 2", [](json& e) { e["uiStyle"] = 2; }, false},
        {"amount 0",
         [](json& e) {
             e["endlessList"][0]["buySlot"] = Slot({{"Coin", 0}});
         },
         false},
        {"a name the sprite table lacks",
         [](json& e) {
             e["endlessList"][1]["freeSlotList"][0] = Slot({{"Gem", 5}});
         },
         false},
        {"a name contained in a table entry",
         [](json& e) {
             // Names are matched by containment, not equality: "Light" passes as a part of a
             // longer table entry. An exact comparison would refuse this row.
             e["endlessList"][1]["buySlot"] = Slot({{"Light", 2}});
         },
         true},
        {"a free slot without rewards (it only moves the chain on)",
         [](json& e) { e["endlessList"][1]["freeSlotList"][0]["rewardList"] = json::array(); }, true},
        {"an event no validation names",
         [](json& e) { e["endlessList"][0]["buySlot"]["rewardList"][0]["eventName"] = "nosuchevent"; }, false},
    };
    for (const Case& c : cases) {
        // A fresh entry per row, so one row's edit cannot carry over into the next.
        json entry = BaseEntry();
        c.edit(entry);
        FerrowEventConfig config = Config(entry);
        EXPECT_EQ(manager->IsCorrectConfigFormat(&config), c.accepted) << c.name;
    }
    // A fixed id equal to the number of prices passes (prices count from pack id 1).
    json entry = BaseEntry();
    entry["packOrder"]["fixedPack"] = {0, 2};
    // Two prices leave ids 1 and 2 priced, and 2 is the highest id in both order lists. A check
    // for an id below the number of prices would refuse this entry.
    manager->PackPriceDisplay.resize(2);
    FerrowEventConfig config = Config(entry);
    EXPECT_TRUE(manager->IsCorrectConfigFormat(&config));
}

TEST_F(FerrowTest, ASlotOfTwelveRewardsPassesAndThirteenFail) {
    // Both sides of the limit. The same name is used throughout, so the check counts list entries
    // and not distinct rewards.
    for (int n : {12, 13}) {
        json entry = BaseEntry();
        json list = json::array();
        for (int i = 0; i < n; ++i) list.push_back({{"name", "Coin"}, {"amount", 1}});
        entry["endlessList"][0]["freeSlotList"][0]["rewardList"] = list;
        FerrowEventConfig config = Config(entry);
        EXPECT_EQ(manager->IsCorrectConfigFormat(&config), n == 12) << n;
    }
}

TEST_F(FerrowTest, ABadEntryIsLoggedByFieldAndRefused) {
    // Text that is not JSON gives an empty optional. The second argument names the entry in the
    // log line, which is how a bad entry is told from others.
    EXPECT_FALSE(FerrowEventConfig::Parse("{not json", "FerrowOffer"));
    EXPECT_TRUE(log->Contains("Ferrow: FerrowOffer: the entry is not JSON"));
    json entry = BaseEntry();
    // A number in quotes is refused, not converted, and one bad field is enough to refuse the
    // whole entry.
    entry["levelToShow"] = "6";
    EXPECT_FALSE(FerrowEventConfig::Parse(entry.dump(), "FerrowOffer"));
    EXPECT_EQ(log->Count("levelToShow is not a whole number"), 1);
    entry = BaseEntry();
    // The logged path carries the indexes from the root down, counted from 0, so the message
    // points at one reward among all packs and slots.
    entry["endlessList"][1]["freeSlotList"][0]["rewardList"][0]["amount"] = "lots";
    EXPECT_FALSE(FerrowEventConfig::Parse(entry.dump(), "FerrowOffer"));
    EXPECT_EQ(log->Count("endlessList[1].freeSlotList[0].rewardList[0].amount is not a whole number"), 1);
}

using Place = PackChain::Place;

TEST_F(FerrowTest, TheChainWalksFixedPacksOnceThenLoopsAndSlidesOnClaims) {
    json entry = BaseEntry();
    // A loop of one pack brings the wrap after three slots. The chain itself walks these three ids
    // in all; the minimum of six belongs to the format check, which is not called here.
    entry["packOrder"]["packLoop"] = {2};
    entry["packOrder"]["fixedPack"] = {0, 1};
    PackChain chain;
    // 18 is the count at which bgId wraps and 6 the number of places laid out. Slot 0 is a pack's
    // buy slot and slots 1 and 2 its free ones, so packs 0 and 1 fill the six places exactly.
    chain.Init(Config(entry), 18, 6);
    EXPECT_EQ(chain.Places(), (std::vector<Place>{{0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {1, 0, 3}, {1, 1, 4}, {1, 2, 5}}));
    // Next is the place waiting behind the laid-out ones. It is not part of Places until Advance
    // brings it in.
    EXPECT_EQ(chain.Next().packId, 2);
    EXPECT_EQ(chain.Next().slotId, 0);
    EXPECT_EQ(chain.Next().bgId, 6);

    // Advance drops the first place and returns the one added at the end. Here {0, 0, 0} leaves
    // and {2, 0, 6}, which Next showed above, enters.
    EXPECT_EQ(chain.Advance(), (Place{2, 0, 6}));  // the claimed buy slot comes back as the loop's buy slot
    EXPECT_EQ(chain.First(), (PackStatusInfoDto{false, 0, 0, 1, 1}));
    // Advance also writes the new first place to the store, and that is what lets a later start
    // resume from it.
    EXPECT_EQ(DataManager::LoadPackStatusInfo(SlotType::FirstPack), chain.First());
    EXPECT_EQ(chain.Advance(), (Place{2, 1, 7}));
    EXPECT_EQ(chain.Advance(), (Place{2, 2, 8}));
    EXPECT_EQ(chain.First().packId, 1);  // the last free slot of a pack brings the next pack's buy slot first
    EXPECT_EQ(chain.First().slotId, 0);
    EXPECT_EQ(chain.Advance(), (Place{2, 0, 9}));  // past the loop's last slot the loop starts again

    // A later start lays the chain out from the saved first position.
    PackChain again;
    // Four advances have dropped {0, 0, 0}, {0, 1, 1}, {0, 2, 2} and {1, 0, 3}. Init reads the
    // saved status, so the new chain opens on {1, 1, 4} and not on the first fixed pack.
    again.Init(Config(entry), 18, 6);
    EXPECT_EQ(again.Places().front(), (Place{1, 1, 4}));
}

TEST_F(FerrowTest, PacksWithoutABuySlotGiveOnlyFreeSlotsAndBgIdWraps) {
    json entry = BaseEntry();
    // Without a buy slot the free slots keep ids 1 and 2, because 0 stays reserved for buying. A
    // saved slot id therefore means the same in packs of either kind.
    entry["endlessList"][0].erase("buySlot");
    entry["endlessList"][1] = {{"buySlot", Slot({{"Coin", 5}})}};  // only a buy slot
    PackChain chain;
    chain.Init(Config(entry), 4, 5);
    // Pack 0 gives two places, pack 1 one, and pack 2 starts with its buy slot. The background
    // number runs on across packs and goes 0, 1, 2, 3, 0 with a count of 4.
    EXPECT_EQ(chain.Places(), (std::vector<Place>{{0, 1, 0}, {0, 2, 1}, {1, 0, 2}, {2, 0, 3}, {2, 1, 0}}));
    for (int i = 0; i < 4; ++i) chain.Advance();
    EXPECT_EQ(chain.First().bgId, 0);  // 4 slots on, wrapped at 4
}

TEST_F(FerrowTest, ASavedStatusThatDoesNotReadStartsTheOrderAgain) {
    DataManager::SavePackStatusInfo({false, 0, 1, 2, 3}, SlotType::FirstPack);
    // The exact text is compared because a later run has to read it back: renaming a key would
    // make positions saved earlier unreadable.
    EXPECT_EQ(engine::Prefs::GetString(ConstHandler::FirstPackStatusInfo),
              R"({"isDoneFixedLoop":false,"packIdOrderInLoop":0,"packId":1,"slotId":2,"bgId":3})");
    // Text that is not JSON, a field of the wrong type and JSON of the wrong shape. All three must
    // give the default record, not one that is partly filled.
    for (const char* bad : {"not a record", R"({"packId":"one"})", "[1,2]"}) {
        engine::Prefs::SetString(ConstHandler::FirstPackStatusInfo, bad);
        EXPECT_EQ(DataManager::LoadPackStatusInfo(SlotType::FirstPack), PackStatusInfoDto{}) << bad;
    }
    EXPECT_TRUE(log->Contains("Cannot Load data!"));
    // A saved position past this configuration's lists starts at the first fixed pack instead of indexing past it.
    DataManager::SavePackStatusInfo({false, 40, 17, 1, 2}, SlotType::FirstPack);
    PackChain chain;
    chain.Init(Config(BaseEntry()), 18, 6);
    EXPECT_EQ(chain.Places().front(), (Place{0, 0, 0}));
}

TEST_F(FerrowTest, TheSeasonWindowIncludesBothEndsAndANewSeasonWipesTheChain) {
    engine::DateTime now(2024, 1, 8, 0, 0, 0);
    // The clock is a replaceable function, and this one reads the local `now` by reference.
    DateTimeManager::GameTime() = [&now] { return now; };
    DataManager::SaveCurrentEventSeason(1);
    DataManager::SaveCurrentEventKey("FerrowOffer");
    DataManager::SavePackStatusInfo({false, 0, 1, 2, 3}, SlotType::FirstPack);
    DataManager::SetClaimedCheckPoint(4);
    // Start equals now, so the first end of the window counts as inside. Season and key match the
    // saved ones, which is why check point 4 survives the call.
    DateTimeManager::Init(now, now.AddDays(7), 1, "FerrowOffer");
    EXPECT_TRUE(DateTimeManager::IsInDuration());
    EXPECT_EQ(DataManager::GetClaimedCheckPoint(), 4);
    // Season 2 differs from the saved 1, so Init resets the claim count and the chain position,
    // then stores the new season for the next comparison.
    DateTimeManager::Init(now.AddDays(-7), now, 2, "FerrowOffer");
    EXPECT_TRUE(DateTimeManager::IsInDuration());  // an end equal to now is inside
    EXPECT_EQ(DataManager::GetClaimedCheckPoint(), 0);
    EXPECT_EQ(DataManager::LoadPackStatusInfo(SlotType::FirstPack), PackStatusInfoDto{});
    EXPECT_EQ(DataManager::LoadCurrentEventSeason(), 2);
    EXPECT_EQ(DataManager::LoadCurrentEventKey(), "FerrowOffer");
    DateTimeManager::Init(now.AddSeconds(1), now.AddDays(7), 2, "FerrowOffer");
    EXPECT_FALSE(DateTimeManager::IsInDuration());
    // The function set above refers to a local variable and must not outlive the test. The checks
    // before it are EXPECTs, which go on after a failure, so this line is still reached.
    DateTimeManager::GameTime() = nullptr;
}

TEST(FerrowTexts, RemainingTimeMinutesAndHomeCountdown) {
    using engine::TimeSpan;
    // From two full days on, whole days are shown and the rest is cut: 71 hours are 2 days and 23
    // hours. Below that the hours run past 24, as in 47:59:59.
    EXPECT_EQ(DateTimeManager::FormatRemaining(TimeSpan::FromDays(2)), "2 DAYS");
    EXPECT_EQ(DateTimeManager::FormatRemaining(TimeSpan::FromHours(71)), "2 DAYS");
    EXPECT_EQ(DateTimeManager::FormatRemaining(TimeSpan::FromSeconds(2 * 86400 - 1)), "47:59:59");
    EXPECT_EQ(DateTimeManager::FormatRemaining(TimeSpan::FromSeconds(5)), "00:00:05");
    // Units that are zero are left out, so 1440 gives "1d" and 0 gives an empty text. 1501 is 1440
    // + 60 + 1.
    for (auto [minutes, text] : std::vector<std::pair<int, const char*>>{
             {59, "59m"}, {60, "1h"}, {0, ""}, {90, "1h30m"}, {1440, "1d"}, {1501, "1d1h1m"}})
        EXPECT_EQ(DateTimeManager::GetFormatTime(minutes), text) << minutes;
    // Two units at most, the rest cut. After a day the second unit is hours once there is a full
    // hour, else minutes: 88200 leaves 1800 s, "30m", and 90000 leaves 3600 s, "1h".
    for (auto [seconds, text] : std::vector<std::pair<long long, const char*>>{{59, "0m 59s"},
                                                                               {3600, "1h 0m"},
                                                                               {86399, "23h 59m"},
                                                                               {86400, "1d 0m"},
                                                                               {86459, "1d 0m"},
                                                                               {86460, "1d 1m"},
                                                                               {88200, "1d 30m"},
                                                                               {90000, "1d 1h"}})
        EXPECT_EQ(ConvertTimer(seconds), text) << seconds;
}

TEST_F(FerrowTest, ASlotGrantsEveryRewardOnceAndShowsReplacementsOfInvalidEvents) {
    // The last three values of a reward are its event, the replacement's name and the
    // replacement's amount. The OTime reward belongs to the weekly challenge and turns into 40
    // coins when that event is not valid.
    std::vector<EndlessReward> rewards = {{false, "Coin", 100, false, "", "", 0},
                                          {false, "Coin", 50, false, "", "", 0},
                                          {false, "HeartTime", 30, false, "", "", 0},
                                          {false, "Gem", 3, false, "", "", 0},
                                          {false, "OTime", 15, false, "weeklychallenge", "Coin", 40}};
    // No weekly challenge in the scene: the double-collect reward grants nothing.
    AnimateResource r = FerrowSyncToMain::RecordOf(rewards);
    EXPECT_EQ(r.Coin, 150);  // two rewards of one name add up
    EXPECT_EQ(r.HeartMinute, 30);
    EXPECT_TRUE(log->Contains("Cannot increase reward due to invalid name: Gem"));
    // A weekly challenge without a valid configuration: the replacement is granted.
    engine::GameObject::Create("Weekly")->AddComponent<WeeklyChallenge::WeeklyChallengeManager>();
    // The 150 coins of the two plain rewards plus the replacement's 40.
    r = FerrowSyncToMain::RecordOf(rewards);
    EXPECT_EQ(r.Coin, 190);
    EXPECT_EQ(r.DoubleCollect, 0);

    EndlessSlotDto slot{
        {{false, "Coin", 0, false, "", "Magnet", 2}, {false, "OTime", 15, false, "weeklychallenge", "Coin", 40}}};
    // The validation passed in says false for this event, so the display swaps OTime for its
    // replacement just as the grant does. What the slot shows and what it pays then agree.
    const auto shown = CountRewardInSlot(slot, {{"weeklychallenge", "OTime", 1, false}});
    ASSERT_EQ(shown.size(), 1u);  // an amount of 0 is left out even with a replacement
    EXPECT_EQ(shown[0].rewardName, "Coin");
    EXPECT_EQ(shown[0].amount, 40);
}

// ---- claims across a kill ----

// The first place of the chain the store holds, as the next start lays it out.
Place SavedFirst(const FerrowEventConfig& config) {
    // A new chain reads the saved position, not what a slider holds in memory, so it shows how far
    // the store has come.
    PackChain chain;
    chain.Init(config, 18, 1);
    return chain.Places().empty() ? Place{} : chain.Places()[0];
}

class FerrowClaimTest : public FerrowTest {
  protected:
    void SetUp() override {
        FerrowTest::SetUp();
        // This must follow the base SetUp, which switches the preferences to memory.
        engine::Prefs::Close();  // the data folder's file from here on
    }
    // The manager of a fresh run on the same data, with `config` running.
    void Restart(const FerrowEventConfig& config) {
        // After a kill there may be no manager, so one is made when needed. The pointer is then
        // read again in either case, since the old one may be stale.
        if (!FerrowManager::I()) manager = engine::GameObject::Create("FerrowManager")->AddComponent<FerrowManager>();
        manager = FerrowManager::I();
        manager->UseEventConfig(config);
    }
    // Declared before the kill point, so the folder is built first and removed last.
    testing_support::TempDataFolder data;
    testing_support::KillPoint kill;
};

TEST_F(FerrowClaimTest, AFreeSlotPaysOnceWhereverTheKillFallsBeforeOrAfterTheSlide) {
    json entry = BaseEntry();
    entry["endlessList"][0].erase("buySlot");  // the chain opens on two free slots: a magnet, then a freeze
    const FerrowEventConfig config = Config(entry);
    // The kill comes right at the tap, shortly after it and well after it. The first round needs
    // payment and chain step to be committed by the tap itself, without help from a later frame.
    for (float killAfter : {0.0f, 0.3f, 3.0f}) {
        SCOPED_TRACE("killed " + std::to_string(killAfter) + " s after the tap");
        // Each round starts from empty preferences, and Save writes that out; otherwise the chain
        // would open where the last round left it.
        engine::Prefs::DeleteAll();
        engine::Prefs::Save();
        Restart(config);
        const int magnets = game::GameData::GetMagnet(), freezes = game::GameData::GetFreeze();
        ASSERT_EQ(SavedFirst(config), (Place{0, 1, 0}));
        // The arguments are the slot, its pack id and whether it is paid for; false takes the free
        // path, with no store involved.
        FerrowSyncToMain::OnBuyPack(config.endlessList[0].freeSlotList[0], 0, false);
        AdvanceSeconds(killAfter);
        kill.Kill();

        Restart(config);
        EXPECT_EQ(game::GameData::GetMagnet(), magnets + 1);
        EXPECT_EQ(SavedFirst(config), (Place{0, 2, 1})) << "the claimed slot is gone from the saved chain";
        EXPECT_EQ(DataManager::GetClaimedCheckPoint(), 1);
        // What stands first now is the freeze: claiming it pays the freeze, never the magnet again.
        FerrowSyncToMain::OnBuyPack(config.endlessList[0].freeSlotList[1], 0, false);
        // Killed again with no time passing, so the second claim too must be committed when the
        // call returns.
        kill.Kill();
        EXPECT_EQ(game::GameData::GetMagnet(), magnets + 1);
        EXPECT_EQ(game::GameData::GetFreeze(), freezes + 1);
        EXPECT_EQ(DataManager::GetClaimedCheckPoint(), 2);
        // The season is part of the ledger's key. Claim counts return to 0 in a new season, and
        // this keeps equal numbers from two seasons apart.
        EXPECT_TRUE(game::RewardLedger::Has("ferrow/." + std::to_string(DataManager::LoadCurrentEventSeason()) + "/1"));
    }
}

TEST_F(FerrowClaimTest, OnScreenTheSlideShowsTheCommittedClaimWithoutMovingTheChainTwice) {
    RegisterFerrowLayouts();
    json entry = BaseEntry();
    entry["endlessList"][0].erase("buySlot");
    const FerrowEventConfig config = Config(entry);
    Restart(config);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    engine::GameObject* go = engine::GameObject::Create("Slider", canvas->transform());
    go->AddComponent<engine::RectTransform>();
    manager->sixPackSlider = go->AddComponent<PackSlider>();
    manager->HandleShowFerrow();
    ASSERT_EQ(manager->CurrentSlider(), manager->sixPackSlider.get());
    // The same background count as in SavedFirst; with another one the places of the slider and of
    // the store could differ in bgId alone.
    manager->CurrentSlider()->Init(config, 18);
    ASSERT_FALSE(manager->CurrentSlider()->slotList.empty());
    const int magnets = game::GameData::GetMagnet();
    FerrowSyncToMain::OnBuyPack(config.endlessList[0].freeSlotList[0], 0, false);
    EXPECT_EQ(SavedFirst(config), (Place{0, 2, 1})) << "saved with the claim, before the slide";
    // Long enough for the slide to end, as the next check confirms. If the slide advanced the
    // chain as well, the saved first place would be {1, 0, 2}, pack 1's buy slot.
    AdvanceSeconds(4.0f);  // the claim's effect and the slide
    EXPECT_FALSE(manager->CurrentSlider()->IsChangingUI());
    EXPECT_EQ(SavedFirst(config), (Place{0, 2, 1})) << "the slide moved nothing more";
    EXPECT_EQ(manager->CurrentSlider()->Chain().Places().front(), (Place{0, 2, 1}));
    EXPECT_EQ(game::GameData::GetMagnet(), magnets + 1);
}

TEST_F(FerrowClaimTest, ABoughtSlotLeavesTheChainInThePurchasesCommitSoItIsNotOfferedAndChargedAgain) {
    json entry = BaseEntry();
    // Prices start at pack id 1, so opening on pack 1 gives a buy slot that has a price.
    entry["packOrder"]["fixedPack"] = {1, 2};  // the chain opens on pack 1's buy slot ("Ferrow 1")
    const FerrowEventConfig config = Config(entry);
    services::StoreSettings settings;
    settings.purchase = "success";
    auto store = std::make_shared<services::LocalStore>(settings);
    // Store, running configuration and paid grants are all in place before the buy, so the
    // purchase finds a store to answer it and a grant to pay it out.
    services::ServicePort<services::IStore>::Bind(store);
    Restart(config);
    FerrowSyncToMain::RegisterPaidGrants();
    TamselLibs::IAPManager::Install();
    AdvanceSeconds(0.3f);
    ASSERT_EQ(SavedFirst(config), (Place{1, 0, 0}));
    const int coins = game::GameData::GetCoin();
    FerrowSyncToMain::OnBuyPack(*config.endlessList[1].buySlot, 1, true);
    AdvanceSeconds(0.6f);  // paid and granted; the slide has not run
    // Pack 1's buy slot holds 100 * (1 + 1) = 200 coins.
    ASSERT_EQ(game::GameData::GetCoin(), coins + 200);
    kill.Kill();

    EXPECT_EQ(game::GameData::GetCoin(), coins + 200);
    EXPECT_EQ(SavedFirst(config), (Place{1, 1, 1})) << "the bought slot does not stand first again";
    EXPECT_EQ(DataManager::GetClaimedCheckPoint(), 1);
}

TEST_F(FerrowClaimTest, AChestSlotShowsItsContentsBesideItAndASecondTapOrATapOutsideClosesThem) {
    RegisterFerrowLayouts();
    json entry = BaseEntry();
    // The first free slot is a chest of five rewards.
    entry["endlessList"][0]["freeSlotList"][0] =
        Slot({{"Coin", 100}, {"Magnet", 1}, {"Freeze", 2}, {"Growth", 1}, {"HeartTime", 30}});
    const FerrowEventConfig config = Config(entry);
    // Removed at once, so that the manager of the placed popup is the one found by I(), which
    // Restart relies on.
    engine::DestroyImmediate(manager->gameObject());  // the placed popup's manager instead
    manager = PlaceFerrow(nullptr);
    ASSERT_TRUE(manager && manager->popupRoot);
    Restart(config);
    manager->OpenFerrowUI();
    PackSlider* slider = manager->CurrentSlider();
    ASSERT_TRUE(slider);
    slider->Init(config, 18);
    AdvanceSeconds(1);
    // The next lines index places 0 and 1: pack 0's buy slot with one reward, and its first free
    // slot, the chest.
    ASSERT_GT(slider->slotList.size(), 1u);
    EndlessPackSlot* chest = slider->slotList[1].get();
    ASSERT_TRUE(chest->infoButton);
    EXPECT_TRUE(chest->infoButton->gameObject()->activeSelf());
    EXPECT_FALSE(slider->slotList[0]->infoButton->gameObject()->activeSelf());  // one reward: no chest
    ChestInfoPopupManager* info = ChestInfoPopupManager::I();
    ASSERT_TRUE(info->popupInfoPnl);

    chest->infoButton->Press();
    ASSERT_TRUE(info->IsShowing());
    int shown = 0;
    // Cells are reused and may be empty or switched off, so the active ones are counted and not
    // the length of the list.
    for (auto& cell : info->chestInfoItemList) shown += cell && cell->gameObject()->activeSelf();
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(info->chestInfoItemList[4]->itemAmountTMP->text(), "30m");  // minutes read as time
    EXPECT_EQ(info->chestInfoItemList[1]->itemAmountTMP->text(), "x1");
    EXPECT_GT(info->popupInfoPnl->position().y, chest->transform()->position().y);  // above the slot
    chest->infoButton->Press();                                                     // the same slot again
    EXPECT_FALSE(info->IsShowing());
    chest->infoButton->Press();
    info->checkOutSideClickPnl->GetComponent<engine::Button>()->Press();  // a tap outside
    EXPECT_FALSE(info->IsShowing());
    EXPECT_FALSE(info->popupInfoPnl->gameObject()->activeSelf());

    // The grid's columns: one reward alone, two with the gap between them in three, more in rows of four.
    for (auto [rewards, columns] : std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {3, 4}, {5, 4}, {12, 4}})
        EXPECT_EQ(info->ColumnsFor(rewards), columns) << rewards;
}

}  // namespace
}  // namespace FerrowPlugin
