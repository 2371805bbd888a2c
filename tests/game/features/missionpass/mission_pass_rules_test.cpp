/*
 * Runs the pass's rules on small ladder texts, without any popup: mission and reward parsing, the
 * check point model, the saved progress record, the change of season and the choice of
 * configuration. A text travels from the event configuration into a check point model held by the
 * data manager, whose season load then creates, keeps or drops the progress record. The data
 * manager, the reward catalogue and the clock are process-wide state, so the fixture sets them
 * before each test and clears them afterwards. The later tests put a real game event on top,
 * feeding it cloud copies and won levels.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_support.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "temp_folder.h"
#include "test_engine.h"
#include "tests/support/game/mission_pass_doubles.h"

namespace MissionPass {
namespace {

using DM = MissionPassGameEventDataManager;
using nlohmann::json;
// The built-in catalogue behind the reward-type port.
using Catalogue = testing_support::PassRewardCatalogue;

// The clock is held at noon on 10 March 2025. A ladder that starts on 2025-03-01 and loops monthly
// is thus in its first month, and a test reaches the next season by moving the clock to April.
class MissionPassRulesTest : public engine::TestEngine {
  protected:
    // Being a member, it is constructed before SetUp runs and destroyed after TearDown, so the
    // whole test body works inside it.
    testing_support::TempDataFolder data;
    Catalogue catalogue;
    MissionPassConfigData configData;

    void SetUp() override {
        engine::TestEngine::SetUp();
        // The data manager is static: progress or a model left in it would be taken for this
        // test's own season.
        DM::Reset();
        // Also a static setting, and LadderAcceptanceAndModel switches it to FreeOnly, so it is
        // set again for each test.
        MissionPassConfig::RewardListType = MissionPassEnums::RewardListType::Both;
        // Registered by address; TearDown therefore passes null before the catalogue member is
        // destroyed.
        MissionPassRewardTypeManager::Init(&catalogue);
        engine::Clock::Set(engine::DateTime(2025, 3, 10, 12, 0, 0));
    }
    void TearDown() override {
        MissionPassRewardTypeManager::Init(nullptr);
        engine::Clock::UseSystem();
        DM::Reset();
        engine::TestEngine::TearDown();
    }

    // A ladder text from (missions, free) rows; every row gets a premium cell of coins.
    static std::string Ladder(const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>& rows,
                              const std::string& start = "2025-03-01") {
        // Starts as an explicit array so that a ladder with no rows would be written as [] and not
        // as null.
        json cps = json::array();
        for (const auto& [m, f] : rows)
            cps.push_back({{"checkpoint", {{"missions", m}, {"free", f}, {"vip", {"C,9"}}}}});
        return json{{"enable", true},
                    {"startDate", start},
                    {"loop", {{"type", "month"}, {"value", 1}, {"delay", 0}}},
                    {"levelRequired", 5},
                    {"checkpoints", cps}}
            .dump();
    }

    // Installs `text` as the running configuration and loads its season as the game event does.
    MissionPassCheckPointManager* Load(const std::string& text) {
        // Steps run in a fixed order: the configuration, then the model, then the season load,
        // which goes through the data manager and needs both in place. A test may call this
        // repeatedly; progress left by the earlier call is what the new text meets, which is how
        // edits and season changes are played out.
        MissionPassEventConfig config;
        EXPECT_TRUE(config.FromJson(json::parse(text)));
        config.configData = text;
        config.remoteConfigKey = "MissionPass";
        DM::SetEventConfig(config);
        // Progress kept from an earlier load may lack its storage key; it is filled in before the
        // season load runs. On a first load there is no progress and the step is skipped.
        if (auto* p = DM::UserProgress(); p && p->playerPrefsKey.empty())
            p->playerPrefsKey = configData.PlayerPrefsKeyUserProgress;
        DM::SetCheckPointManager(std::make_unique<MissionPassCheckPointManager>(json::parse(text), configData));
        DM::CheckPointManager()->InitDataCheckPoint(text);
        // The data manager owns the model, so the pointer is good until the next Load or Reset.
        return DM::CheckPointManager();
    }
};

// A mission text is a kind letter, a target and, for collecting, an item name. Each row goes
// through the text check and the mission set, which must agree on whether it is acceptable.
TEST_F(MissionPassRulesTest, MissionTextsFollowTheirKindAndPattern) {
    struct Case {
        const char* text;
        bool accepted;
        MissionType kind;
        int target;
    } cases[] = {
        {"L,5", true, MissionType::Level, 5},
        {"C,3,star", true, MissionType::Collect, 3},
        {"X,5", false, MissionType::None, 0},       // Level pattern, but no kind
        {"L,5,star", false, MissionType::None, 0},  // not the Level pattern
        {"C,5", false, MissionType::None, 0},       // not the Collect pattern
        {"", false, MissionType::None, 0},
        {"L,99999999999", true, MissionType::Level, 0},  // fits the pattern, not 32 bits
        {"L,-1", false, MissionType::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MissionPassConfig::VerifyMission(c.text), c.accepted);
        // A set of one mission, so the target of the set, which is a sum over its missions, equals
        // that of the text.
        MissionPassMission set(json::array({c.text}));
        EXPECT_EQ(set.IsInitialized, c.accepted);
        // A refused text gives no mission to look at; the kind and target in those rows are
        // fillers.
        if (!c.accepted) continue;
        EXPECT_EQ(set.GetMissionList()[0]->GetMissionType(), c.kind);
        EXPECT_EQ(set.GetTarget(), c.target);
    }
}

// The checker and the model are separate judges and do not always agree, hence two expected
// answers per text. A reward without a quantity fails the check yet the model initialises; an
// entry without a "checkpoint" key passes the check yet leaves the model uninitialised.
TEST_F(MissionPassRulesTest, LadderAcceptanceAndModel) {
    const auto row = [](json missions, json free) {
        json cp{{"missions", std::move(missions)}};
        // A null argument leaves the "free" key out altogether, which is a different case from a
        // key holding an empty list.
        if (!free.is_null()) cp["free"] = std::move(free);
        // The innermost braces make a key and value pair, the next an object, and the outer ones
        // the one-element list that "checkpoints" has to be.
        return json{{"checkpoints", {{{"checkpoint", cp}}}}}.dump();
    };
    struct Case {
        std::string text;
        bool accepted;
        bool modelInitialised;
    } cases[] = {
        {"", false, false},
        {"not json", false, false},
        {R"({"checkpoints":[]})", false, false},
        {R"({"other":1})", false, false},
        {row({"L,2"}, {"C,100"}), true, true},
        {row({"L,2"}, nullptr), true, true},          // no free cell is no failure
        {row({"L,2"}, json::array()), false, false},  // an empty cell is
        {row({"L,2"}, "C,100"), false, false},        // a cell that is not a list
        {row({"L,2"}, {"C"}), false, true},           // reward text without a quantity
        {row({"L,2"}, {"Nope,3"}), true, true},       // unknown abbreviation: a reward without a type
        {row(json::array(), {"C,1"}), false, false},
        {R"({"checkpoints":[{"nocheckpoint":{}}]})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MissionPassConfig::VerifyConfig(c.text), c.accepted);
        // With exceptions switched off, an unreadable text gives a discarded value instead of
        // throwing, so the model's constructor meets bad input too.
        const json root = json::parse(c.text, nullptr, false);
        MissionPassCheckPointManager model(root, configData);
        EXPECT_EQ(model.IsInitialized, c.modelInitialised);
        EXPECT_EQ(model.GetCheckPoints() != nullptr, c.modelInitialised);
    }

    const std::string text = Ladder({{{"L,2", "C,3,star"}, {"C,100", "F,2"}}, {{"L,4"}, {"C,50"}}});
    MissionPassCheckPointManager model(json::parse(text), configData);
    ASSERT_TRUE(model.IsInitialized);
    // The target adds up the missions of the check point: 2 levels and 3 stars make 5.
    EXPECT_EQ(model.GetCheckPointByIndex(0)->GetMission()->GetTarget(), 5);
    // Two free rewards in one cell make it a chest; the single reward of the next check point does
    // not.
    EXPECT_TRUE(model.GetCheckPointByIndex(0)->GetRewardFree()->IsChest());
    EXPECT_FALSE(model.GetCheckPointByIndex(1)->GetRewardFree()->IsChest());
    EXPECT_EQ(model.GetCheckPointByIndex(0)->GetRewardFree()->GetRewards()[1].RewardType.RewardName,
              "SRTX_MPass_BoosterFreeze");
    EXPECT_EQ(model.GetCheckPointByIndex(-1), nullptr);
    // Two rows give indices 0 and 1, so 2 is the first index past the end; it yields null, as a
    // negative one does.
    EXPECT_EQ(model.GetCheckPointByIndex(2), nullptr);

    // Premium cells are neither read nor checked while only the free list exists.
    MissionPassConfig::RewardListType = MissionPassEnums::RewardListType::FreeOnly;
    const std::string brokenVip = R"({"checkpoints":[{"checkpoint":{"missions":["L,1"],"vip":[]}}]})";
    EXPECT_TRUE(MissionPassConfig::VerifyConfig(brokenVip));
    // The model is a temporary that lives until the end of this statement, long enough for the
    // pointer to be compared.
    EXPECT_EQ(MissionPassCheckPointManager(json::parse(brokenVip), configData).GetCheckPointByIndex(0)->GetRewardVip(),
              nullptr);
}

// Ladders name rewards by abbreviation. Several abbreviations may lead to one reward name, and an
// unknown one gives an empty result.
TEST_F(MissionPassRulesTest, RewardCatalogue) {
    RewardTypeManager builtIn(RewardTypeManager::BuiltInList());
    EXPECT_EQ(builtIn.GetRewardTypeString("E"), "SRTX_MPass_BoosterExtraTime");
    EXPECT_EQ(builtIn.GetRewardTypeString("ETime"), "SRTX_MPass_BoosterExtraTime");
    EXPECT_EQ(builtIn.GetSign("C"), "+");
    EXPECT_EQ(builtIn.GetSign("Chest1"), "");
    EXPECT_FALSE(builtIn.GetRewardType("nope"));
    // Written back, a reward has the same form as in a ladder, abbreviation and quantity.
    EXPECT_EQ(RewardData(builtIn.GetRewardType("C"), 100).ToString(), "C,100");

    RewardTypeManager repeated(R"({"RewardTypes":[{"RewardName":"Coin","AbbreviationName":"C","Sign":"+"},
        {"RewardName":"X","AbbreviationName":"X"},{"RewardName":"Coin2","AbbreviationName":"C"}]})");
    // Two entries share the abbreviation C; the first one listed wins.
    EXPECT_EQ(repeated.GetRewardTypeString("C"), "Coin");
    EXPECT_EQ(repeated.GetRewardTypeString("X"), "X");
    // Stays empty even though the first entry carries a sign of its own.
    EXPECT_TRUE(repeated.RewardSigns.empty());
    // An unreadable list gives an empty catalogue instead of an exception.
    EXPECT_TRUE(RewardTypeManager("not json").RewardTypes.empty());
}

// The saved text is compared character by character, so renaming, reordering or adding a field in
// the record breaks this test. The order is not alphabetical, rawData comes first, so a JSON
// object that sorts its keys would not reproduce it.
TEST_F(MissionPassRulesTest, ProgressTextKeepsItsFieldOrderAndRoundTrips) {
    // The second argument comes out as levelNeedPassToClaimBonusBank.
    MissionPassUserProgress p("{}", 15);
    p.checkPoints.emplace_back(Data::RewardData(true, false), Data::RewardData(false, false), std::vector<int>{2, 0},
                               true);
    p.tempData.push_back({MissionType::Level, 3, ""});
    p.eventKey = "MissionPass";
    const std::string text = p.ToText();
    EXPECT_EQ(
        text,
        R"({"rawData":"{}","currentSeason":0,"openCount":0,"checkPoints":[{"rewardDataFree":{"isUnlocked":true,)"
        R"("isClaimed":false},"rewardDataVip":{"isUnlocked":false,"isClaimed":false},"progresses":[2,0],)"
        R"("isTracked":true}],"tempData":[{"missionType":1,"quantity":3,"customItemName":""}],"bonusBankLevel":0,)"
        R"("bonusBankTempData":0,"isActivePass":false,"currentCheckPoint":0,"isCompleteAllCheckPoint":false,)"
        R"("levelNeedPassToClaimBonusBank":15,"playerPrefsKey":"","eventKey":"MissionPass",)"
        R"("didTrackBonusBankUnlock":false,"didTrackBonusBankFull":false})");
    // Text and JSON forms have to stay in step: a field added to one must be added to the other at
    // the same place.
    EXPECT_EQ(text, p.ToJson().dump());
    auto back = MissionPassUserProgress::Parse(text);
    ASSERT_TRUE(back);
    // Comparing texts covers all the written fields at once.
    EXPECT_EQ(back->ToText(), text);
    // Any order, missing fields keep their starting values; a text that is no record is none.
    auto partial = MissionPassUserProgress::Parse(R"({"isActivePass":true,"rawData":"x"})");
    ASSERT_TRUE(partial);
    EXPECT_TRUE(partial->isActivePass);
    EXPECT_EQ(partial->rawData, "x");
    // Valid JSON, but a list and not an object, so it is refused just like unreadable text.
    EXPECT_FALSE(MissionPassUserProgress::Parse("[1]"));
    EXPECT_FALSE(MissionPassUserProgress::Parse("not json"));
}

// Pending counts are kept per mission kind and item name. Counting the same pair again adds to its
// entry, so four calls here leave two entries: 3 levels and 2 stars.
TEST_F(MissionPassRulesTest, PendingCountsAndBonusBank) {
    MissionPassUserProgress p("{}", 15);
    p.playerPrefsKey = "k";
    for (int i = 0; i < 3; ++i) p.CountTempData(MissionType::Level, 1, "");
    p.CountTempData(MissionType::Collect, 2, "star");
    ASSERT_EQ(p.tempData.size(), 2u);
    EXPECT_EQ(p.GetTempMissionData(MissionType::Level, ""), 3);
    // The result is what was pending minus what was asked, 3 - 5 = -2; a negative value is the
    // shortfall. The stored count stops at 0, so asking for 5 again gives -5.
    EXPECT_EQ(p.SubtractMissionData(MissionType::Level, 5, ""), -2);
    EXPECT_EQ(p.SubtractMissionData(MissionType::Level, 5, ""), -5);
    EXPECT_EQ(p.GetTempMissionData(MissionType::Level, ""), 0);
    // A pair never counted answers kNotFound, unlike the spent level entry above, which still
    // answers with a number.
    EXPECT_EQ(p.SubtractMissionData(MissionType::Collect, 1, "moon"), MissionPassUserProgress::kNotFound);
    // The 2 stars are still pending; once they are taken, counts that have dropped to 0 no longer
    // matter to the answer.
    EXPECT_TRUE(p.AnyTempMissionData());
    p.SubtractMissionData(MissionType::Collect, 2, "star");
    EXPECT_FALSE(p.AnyTempMissionData());

    p.bonusBankLevel = 14;
    p.IncreaseBonusBankLevel(3);
    EXPECT_EQ(p.bonusBankLevel, 14);  // without the pass nothing is banked
    p.isActivePass = true;
    p.IncreaseBonusBankLevel(3);
    // 14 + 3 would be 17, but the bank stops at 15, the number the record was built with.
    EXPECT_EQ(p.bonusBankLevel, 15);

    // A record without check points counts as complete, so code that relies on this answer must
    // expect true for an empty list.
    EXPECT_TRUE(MissionPassUserProgress("{}", 15).IsCompleteAllCheckPoint());
    // The first free cell is still locked; the open second one does not make up for it.
    p.checkPoints = {Data::CheckPoint({false, false}, {}, {}, false), Data::CheckPoint({true, false}, {}, {}, false)};
    EXPECT_FALSE(p.IsCompleteAllCheckPoint());
}

// Follows one record through four loads: created in March, extended when the ladder grows, kept in
// April while a cell is owed, and dropped once that cell is paid. Each stage builds on the state
// left by the one before, so their order matters.
TEST_F(MissionPassRulesTest, SeasonLoadCreatesKeepsExtendsAndDrops) {
    const std::string text = Ladder({{{"L,0"}, {"C,50"}}, {{"L,2"}, {"C,100"}}});
    Load(text);
    MissionPassUserProgress* p = DM::UserProgress();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->checkPoints.size(), 2u);
    EXPECT_TRUE(p->checkPoints[0].rewardDataFree->isUnlocked);  // a target of 0 is open from the start
    EXPECT_FALSE(p->checkPoints[1].rewardDataFree->isUnlocked);
    EXPECT_FALSE(p->checkPoints[0].rewardDataVip->isUnlocked);
    const int season = p->currentSeason;
    p->checkPoints[0].rewardDataFree->isClaimed = true;
    // The claim is saved before the next load, which must carry it over.
    p->SaveData();

    // Same season, edited text with two more check points: old records kept, two fresh ones added.
    const std::string longer =
        Ladder({{{"L,0"}, {"C,50"}}, {{"L,2"}, {"C,100"}}, {{"L,3"}, {"M,1"}}, {{"L,4"}, {"C,9"}}});
    Load(longer);
    // Fetched again after the load, since the record may have been replaced and the old pointer
    // could be stale.
    p = DM::UserProgress();
    ASSERT_EQ(p->checkPoints.size(), 4u);
    EXPECT_TRUE(p->checkPoints[0].rewardDataFree->isClaimed);
    EXPECT_EQ(p->currentSeason, season);

    // A later season with an owed cell keeps the old progress for collection.
    p->checkPoints[1].rewardDataFree->isUnlocked = true;
    p->SaveData();
    engine::Clock::Set(engine::DateTime(2025, 4, 10, 12, 0, 0));
    Load(longer);
    ASSERT_TRUE(DM::UserProgress());
    EXPECT_EQ(DM::UserProgress()->currentSeason, season);
    EXPECT_TRUE(MissionPassCheckPointManager::AnyClaimableReward(DM::UserProgress(), configData));
    // Never opened: nothing is paid, though something is owed.
    EXPECT_FALSE(MissionPassCheckPointManager::GetRewardAfterEnd(DM::UserProgress(), configData));
    // The refused call above left the cell unclaimed, so one opening is enough for the same cell
    // to be paid now.
    DM::UserProgress()->openCount = 1;
    auto paid = MissionPassCheckPointManager::GetRewardAfterEnd(DM::UserProgress(), configData);
    ASSERT_TRUE(paid);
    // Of the four free cells, the first was claimed in March and the last two never unlocked,
    // which leaves the second with its 100 coins. The premium cells were not unlocked either.
    ASSERT_EQ(paid->size(), 1u);
    EXPECT_EQ((*paid)[0].ToString(), "C,100");
    // Collecting also marks the cell as claimed, so a second collection finds nothing owed.
    EXPECT_TRUE(DM::UserProgress()->checkPoints[1].rewardDataFree->isClaimed);
    EXPECT_FALSE(MissionPassCheckPointManager::AnyClaimableReward(DM::UserProgress(), configData));

    // Nothing left: the progress is dropped (no event port here, so nothing is recreated).
    Load(longer);
    EXPECT_FALSE(DM::UserProgress());
}

// Follows 5 pending levels along the ladder. Check point 1 takes 2 and leaves 3, but waits for its
// star; when that arrives, the remaining 3 fill check point 2 exactly.
TEST_F(MissionPassRulesTest, PendingLevelsMoveOnlyThroughCompleteCheckPoints) {
    // Check point 1 has two missions: a pending count that completes only the level one keeps it current.
    const std::string text = Ladder({{{"L,0"}, {"C,1"}}, {{"L,2", "C,1,star"}, {"C,2"}}, {{"L,3"}, {"C,3"}}});
    MissionPassCheckPointManager* model = Load(text);
    MissionPassUserProgress* p = DM::UserProgress();
    model->GetCurrentCheckPoint();
    EXPECT_EQ(p->currentCheckPoint, 1);  // an untouched first check point moves on
    p->CountTempData(MissionType::Level, 5, "");
    int current = p->currentCheckPoint;
    EXPECT_EQ(model->GetTargetIndex(current), 1);
    EXPECT_EQ(p->currentCheckPoint, 1);
    // The 2 levels used are taken off the pending count at once, even though the check point is
    // not complete, so they cannot be spent a second time.
    EXPECT_EQ(p->GetTempMissionData(MissionType::Level, ""), 3);
    // The item arrives: check point 1 completes, the rest goes to check point 2.
    p->CountTempData(MissionType::Collect, 1, "star");
    EXPECT_EQ(model->GetTargetIndex(current), 2);
    EXPECT_EQ(model->GetCheckPointByIndex(2)->GetMission()->GetProgress(), 3);
    // Walking the ladder moves the model's counts; this step brings the outcome into the record as
    // unlocked and tracked flags.
    model->CheckAndSaveCheckPointsList();
    EXPECT_TRUE(p->checkPoints[1].rewardDataFree->isUnlocked);
    EXPECT_TRUE(p->checkPoints[2].rewardDataFree->isUnlocked);
    EXPECT_TRUE(p->checkPoints[2].isTracked);
    EXPECT_EQ(p->currentCheckPoint, 2);  // the last index, not past it
}

// A record saved with fewer numbers than the check point now has missions is padded with zeros in
// place. Here {2} becomes {2, 0}, and the progress is 2 out of a target of 5.
TEST_F(MissionPassRulesTest, ShortSavedRecordIsExtended) {
    MissionPassCheckPoint cp(json::parse(R"({"missions":["L,2","L,3"],"free":["C,1"]})"));
    std::vector<int> saved{2};
    MissionPassCheckPointManager::CopyProgressIntoModel(cp, saved);
    EXPECT_EQ(saved, (std::vector<int>{2, 0}));
    EXPECT_EQ(cp.GetMission()->GetProgress(), 2);
}

// The walk adds the pending count to the saved one and carries any surplus to the next target.
// With targets 5 and 10, 3 saved and 4 pending make 7: 5 fill the first and 2 show on the second.
// An empty ladder gives index 0 and progress 0.
TEST_F(MissionPassRulesTest, ButtonWalk) {
    using MallPassProgressHelper::WalkLadder;
    struct Case {
        std::vector<int> targets;
        int current, saved, pending, index, progress;
    } cases[] = {
        {{5, 10}, 0, 3, 0, 0, 3},   {{5, 10}, 0, 3, 4, 1, 2},  // across a boundary
        {{5, 10}, 0, 5, 0, 0, 5},                              // exactly full stays on it
        {{5, 10}, 1, 0, 30, 1, 10},                            // past the last: the last, full
        {{0, 2}, 0, 0, 2, 1, 2},                               // a target of 0 is passed at once
        {{}, 0, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        const auto w = WalkLadder(c.targets, c.current, c.saved, c.pending);
        EXPECT_EQ(w.index, c.index);
        EXPECT_EQ(w.progress, c.progress);
    }
}

TEST_F(MissionPassRulesTest, CountdownAndOnceADay) {
    // A timer shows two units and drops the rest: a day, an hour and a second read "1d 1h". After
    // whole days a zero hour gives way to the minutes if there are some, so 86400 + 60 reads "1d
    // 1m", while two days and 30 seconds read "2d 0h".
    const std::pair<long long, const char*> timers[] = {
        {59, "0m 59s"}, {3600, "1h 0m"}, {86400 + 3600 + 1, "1d 1h"}, {86400 + 60, "1d 1m"}, {2 * 86400 + 30, "2d 0h"},
    };
    for (const auto& [seconds, text] : timers) EXPECT_EQ(MissionPassUtilities::ConvertTimer(seconds), text);

    using engine::DateTime;
    // Calendar days count, not hours: 22 hours within one date are no new day. The callback
    // reports that at least one whole day was passed over, so 31 December to 1 January is a plain
    // next day, while 30 December to 1 January skips one. A clock set back gives no new day.
    struct Day {
        DateTime stamp, now;
        bool answer, skipped;
    } days[] = {
        {DateTime(2025, 3, 10), DateTime(2025, 3, 11), true, false},
        {DateTime(2025, 3, 10), DateTime(2025, 3, 13), true, true},
        {DateTime(2025, 3, 10, 1, 0, 0), DateTime(2025, 3, 10, 23, 0, 0), false, false},
        {DateTime(2025, 12, 31), DateTime(2026, 1, 1), true, false},
        {DateTime(2025, 12, 31), DateTime(2026, 1, 2), true, true},
        {DateTime(2025, 12, 30), DateTime(2026, 1, 1), true, true},
        {DateTime(2026, 1, 1), DateTime(2025, 12, 31), false, false},
    };
    for (const Day& d : days) {
        // Fresh for each row, because the callback can set it but nothing clears it.
        bool skipped = false;
        EXPECT_EQ(TimeFromEventHelper::MeetNextDay(d.stamp, d.now, [&] { skipped = true; }), d.answer);
        EXPECT_EQ(skipped, d.skipped);
    }
}

TEST_F(MissionPassRulesTest, ConfigurationChoice) {
    const std::string text = Ladder({{{"L,1"}, {"C,1"}}});
    auto make = [&](const std::string& key, bool enable, const std::string& start) {
        MissionPassEventConfig c;
        c.FromJson(json::parse(Ladder({{{"L,1"}, {"C,1"}}}, start)));
        // Overrides the flag read from the ladder text, which is written as enabled.
        c.enable = enable;
        c.remoteConfigKey = key;
        c.configData = text;
        return c;
    };
    MissionPassEventConfigList list("ClassicMissionPass", {});
    list.missionPassEventConfigs = {make("A", true, "2025-01-01"), make("B", true, "2025-02-01")};
    list.UpdateCurrentEvent(configData);
    EXPECT_EQ(list.EventToJoin(), "B");  // the later entry wins without a progress
    // Changing the flag does not change the choice by itself; UpdateCurrentEvent has to run again
    // before the list is asked.
    list.missionPassEventConfigs[1].enable = false;
    list.UpdateCurrentEvent(configData);
    EXPECT_EQ(list.EventToJoin(), "A");
    // While an event is chosen its configuration may not be replaced; once none is enabled, an
    // update is allowed.
    EXPECT_FALSE(list.AbleToUpdateConfig(configData));
    list.missionPassEventConfigs[0].enable = false;
    list.UpdateCurrentEvent(configData);
    EXPECT_EQ(list.GetEventConfig(), nullptr);
    EXPECT_TRUE(list.AbleToUpdateConfig(configData));

    MissionPassEventConfig themed = make("T", true, "2025-01-01");
    themed.themes = {4, 7};
    // Seasons are counted monthly from January, and the third one comes back to the first of the
    // two themes.
    EXPECT_EQ(themed.GetThemeIndex(), 4);  // March: season 3
    themed.themes = {-1};
    EXPECT_FALSE(themed.IsValid());  // no "Theme-1"
}

// The host as far as the pass asks it: the current (display) level.
class LevelHost : public game::IGameEventManager {
  public:
    // Left public so that a test can change the player's level while the host stays registered.
    int level = 1;
    int GetCurrentLevel() override { return level; }
    void TrackEvent(const std::string&, const game::GameEventParameters&) override {}
    void OnGetRewards(const game::GameEventRewardList&, game::GameEvent*) override {}
    void SetEnableBannerAds(bool) override {}
    void ShowLoadingPanel(const std::string&) override {}
    void HideLoadingPanel() override {}
};

// The game event on its own (no scene objects beyond it): cloud copies and won levels.
class MissionPassEventTest : public MissionPassRulesTest {
  protected:
    engine::GameObject* go = nullptr;
    MissionPassGameEvent* event = nullptr;
    std::string text;

    void SetUp() override {
        MissionPassRulesTest::SetUp();
        go = engine::GameObject::Create("pass");
        // The event is attached but not initialised here: the tests call InitData themselves,
        // because one of them needs a cloud copy to arrive first.
        event = go->AddComponent<MissionPassGameEvent>();
        text = Ladder({{{"L,0"}, {"C,50"}}, {{"L,2"}, {"C,100"}}});
        MissionPassEventConfig c;
        c.FromJson(json::parse(text));
        c.configData = text;
        c.remoteConfigKey = "MissionPass";
        DM::SetEventConfig(c);
    }
    void TearDown() override {
        // The event goes before the base class clears the data manager, which holds the
        // configuration and progress it works on.
        engine::DestroyImmediate(go);
        MissionPassRulesTest::TearDown();
    }
};

TEST_F(MissionPassEventTest, CloudCopyIsCheckedBeforeItReplacesTheProgress) {
    event->InitData(text);
    ASSERT_TRUE(event->Initialized());
    MissionPassUserProgress* p = DM::UserProgress();
    ASSERT_TRUE(p);
    p->checkPoints[0].rewardDataFree->isClaimed = true;
    p->SaveData();
    // A text snapshot, so the comparison below covers the whole record and not a few chosen
    // fields.
    const std::string before = p->GetData();

    event->SetData("{broken");
    EXPECT_EQ(DM::UserProgress()->GetData(), before);  // unreadable: the stored progress stays

    // Starts from the current record, so the copy belongs to the same season and differs just in
    // the fields changed below.
    MissionPassUserProgress cloud = *p;
    cloud.isActivePass = true;                               // no purchase record here
    cloud.checkPoints[0].rewardDataFree->isClaimed = false;  // would pay the claimed cell again
    cloud.checkPoints[1].rewardDataFree = Data::RewardData(true, false);
    event->SetData(cloud.ToText());
    p = DM::UserProgress();
    EXPECT_FALSE(p->isActivePass);
    // A claim made here outlasts a copy that lacks it; taking the copy's word would let the 50
    // coins be paid twice.
    EXPECT_TRUE(p->checkPoints[0].rewardDataFree->isClaimed);
    EXPECT_TRUE(p->checkPoints[1].rewardDataFree->isUnlocked);  // the rest of the copy applies

    // With the pass's purchase record the premium flag is taken.
    engine::Prefs::SetInt("IAPGranted_t1", 1);
    PremiumRecord::Record(*p, "t1");
    event->SetData(cloud.ToText());
    EXPECT_TRUE(DM::UserProgress()->isActivePass);
}

// One level below the requirement the pass opens but a won level gains nothing and the pass is not sold.
TEST_F(MissionPassEventTest, OneLevelBelowTheRequirementOpensThePassButGainsNothing) {
    LevelHost host;
    // The host is a local variable registered by address, so it is taken out again at the end of
    // the test, before it goes out of scope.
    game::GameEventManager::SetDelegate(&host);
    event->InitData(text);
    ASSERT_TRUE(event->Initialized() && DM::UserProgress());
    const struct {
        int level;
        bool opens, gains, sells;
    } cases[] = {{3, false, false, false}, {4, true, false, false}, {5, true, true, true}, {6, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        host.level = c.level;
        // Read anew for each level, since gains add up in one record: level 5 leaves 1 pending and
        // level 6 makes it 2, while each row checks its own difference.
        const int before = DM::UserProgress()->GetTempMissionData(MissionType::Level, "");
        event->IncreaseProgress(1);
        EXPECT_EQ(!event->IsNotEnoughLevel(), c.opens);
        EXPECT_EQ(DM::UserProgress()->GetTempMissionData(MissionType::Level, "") - before, c.gains ? 1 : 0);
        EXPECT_EQ(event->AbleToBuyVip(), c.sells);
    }
    game::GameEventManager::SetDelegate(nullptr);
}

// The cloud may answer before the event has started. SetData then creates no progress, and the
// copy waits until InitData takes it up in place of a fresh record.
TEST_F(MissionPassEventTest, CloudCopyBeforeTheProgressIsKeptForIt) {
    MissionPassUserProgress cloud(text, 15);
    cloud.playerPrefsKey = configData.PlayerPrefsKeyUserProgress;
    cloud.eventKey = "MissionPass";
    // Set to the running season, so the copy is not one left over from another month.
    cloud.currentSeason = DM::EventConfig()->GetSeason();
    cloud.openCount = 4;
    cloud.checkPoints = {Data::CheckPoint({true, true}, {false, false}, {0}, false),
                         Data::CheckPoint({false, false}, {false, false}, {1}, false)};
    event->SetData(cloud.ToText());
    EXPECT_FALSE(DM::UserProgress());
    event->InitData(text);
    ASSERT_TRUE(DM::UserProgress());
    // A fresh record would start at 0 openings with nothing claimed, so these two values show that
    // the copy was used.
    EXPECT_EQ(DM::UserProgress()->openCount, 4);
    EXPECT_TRUE(DM::UserProgress()->checkPoints[0].rewardDataFree->isClaimed);
}

}  // namespace
}  // namespace MissionPass
