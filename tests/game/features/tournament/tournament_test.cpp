/*
 * Checks the tournament from its configuration and leaderboard file up to the board, banner and
 * tooltip on screen. The main fixture puts a data manager and a game event on one object, feeds
 * them a weekly configuration and replaces the clock with its own field, so tests move time by
 * assigning to it. Most race tests begin from a joined player with a saved one-row leaderboard,
 * then add progress, let opponents grow or damage the file. The board fixture adds the popup
 * layout on top and fills in a field of ten racers. Clock, random source, reachability and the
 * reward press action are static, and each is put back after use.
 */
#include <gtest/gtest.h>

#include <deque>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/reachability.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/features/tournament/glue/gpx_win_streak_component_custom.h"
#include "game/features/tournament/glue/tournament_glue.h"
#include "game/features/tournament/tour_element_animation.h"
#include "game/features/tournament/tour_panel_message.h"
#include "game/features/tournament/tournament_banner.h"
#include "game/features/tournament/tournament_board.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/features/tournament/tournament_game_event.h"
#include "game/features/tournament/tournament_popup_controller.h"
#include "game/features/tournament/tournament_screens.h"
#include "game/ui/screens/layout_builder.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace Tournament {
namespace {

// Draws handed out in order; `Value` and `Range` share one queue.
class ScriptedRandom : public TournamentRandom {
  public:
    // The script is moved in, so each test sets out all its draws at once, in the order the code
    // under test asks for them.
    explicit ScriptedRandom(std::deque<float> draws) : draws_(std::move(draws)) {}
    float Value() override { return Next(); }
    // The bounds are ignored, so a scripted value must already be the final one, such as 5600 for
    // a cap, not a fraction.
    float Range(float, float) override { return Next(); }

  private:
    // There is no check for an empty queue, and reading its front would be undefined. A script
    // needs at least as many draws as the code makes, so adding a draw to the opponents' growth
    // means extending the scripts.
    float Next() {
        float v = draws_.front();
        draws_.pop_front();
        return v;
    }
    std::deque<float> draws_;
};

// Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
// that returns one. After a failed parse the test goes on with whatever was filled in.
TournamentEventConfig Config(const std::string& json) {
    TournamentEventConfig c;
    EXPECT_TRUE(c.FromJson(nlohmann::json::parse(json)));
    return c;
}

// One week a season, from 2030-01-06.
const char* kWeek = R"({"enable":true,"startDate":"2030-01-06","loop":{"type":"day","value":7,"delay":0},
  "LevelUnlock":3,"MaxUsersAllow":10,"MaximumPoint":7000,"Theme":"Default","WinStreak":[1,2,3],
  "RewardsContent":{"rewardPacks":[{"placement":1,"rewardsListInEachPack":[{"amount":500,"type":"Coin"},
  {"amount":90,"type":"HeartTime"}]},{"placement":2,"rewardsListInEachPack":[{"amount":300,"type":"Coin"}]}]}})";

// Base for the tests that need stored data and a running engine. The manager and the event sit on
// one game object and are only referenced here.
class TournamentTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder data;
    // Read afresh by the clock callback at each call, so assigning to it moves the time for all
    // the code under test. The start value lies two days into the season that begins on
    // 2030-01-06.
    engine::DateTime now{2030, 1, 8, 10, 0, 0};
    TournamentDataManager* m = nullptr;
    TournamentGameEvent* event = nullptr;

    void SetUp() override {
        engine::TestEngine::SetUp();
        // Set before the components are created, so they see the test's time from their first call
        // on.
        TournamentDataManager::SetClockSource([this] { return now; });
        engine::GameObject* go = engine::GameObject::Create("Tournament");
        m = go->AddComponent<TournamentDataManager>();
        event = go->AddComponent<TournamentGameEvent>();
        m->gameEvent = event;
        UseConfig(kWeek);
    }
    // The clock callback captures this fixture, and the scripted random lives in a static. Both
    // are cleared before the engine goes down, so no later test meets them.
    void TearDown() override {
        TournamentDataManager::SetClockSource(nullptr);
        TournamentPopupController::SetRandom(nullptr);
        engine::TestEngine::TearDown();
    }
    // The reward table is built from the stored configuration, so the two calls must stay in this
    // order.
    void UseConfig(const std::string& json) {
        m->SetRemoteConfigData(Config(json));
        m->SetRewardTable();
    }
    // A joined race with a controller, as the home screen builds it.
    TournamentPopupController* Joined(engine::DateTime at) {
        // The join mark, the last opening time and a leaderboard file together make a joined race.
        // The controller is made afterwards, so it finds all three when it is handed the event.
        m->SetJoinTimeMarkPref(at);
        m->SetLastTimeOpenLeaderboard(at);
        m->SaveLeaderboard(ParticipantList{{"You", "OTH", 0, true}});
        auto* controller = engine::GameObject::Create("Controller")->AddComponent<TournamentPopupController>();
        // The event has to know its controller, and the controller its event; the link goes both
        // ways and is set by hand here.
        event->CurrentPopupController = controller;
        controller->SetGameEvent(event);
        return controller;
    }
    std::string FileText() { return engine::DataFolder::ReadText(TournamentDataManager::kFileName).value_or("<none>"); }
};

TEST(TournamentConfigTest, ValidityRulesRefuseEachBrokenPart) {
    // Stands for the game's list of reward types. The match is exact, which is why "coin" counts
    // as unknown in the table below.
    const auto known = [](const std::string& t) { return t == "Coin" || t == "HeartTime"; };
    // Each case is a JSON merge patch on the weekly record, so it names only the part it breaks
    // and the rest stays valid.
    struct Case {
        const char* what;
        const char* patch;
        bool valid;
    } cases[] = {
        {"the record as given", "{}", true},
        {"a maximum of 0", R"({"MaximumPoint":0})", false},
        {"a field of 0", R"({"MaxUsersAllow":0})", false},
        {"an unlock level of 0", R"({"LevelUnlock":0})", false},
        {"an empty win-streak list", R"({"WinStreak":[]})", false},
        {"a repeated multiplier", R"({"WinStreak":[1,1]})", false},
        {"a multiplier of 0", R"({"WinStreak":[0,1]})", false},
        {"a falling list", R"({"WinStreak":[3,2]})", false},
        {"one multiplier", R"({"WinStreak":[2]})", true},
        {"no reward packs", R"({"RewardsContent":{"rewardPacks":[]}})", false},
        {"no reward table", R"({"RewardsContent":null})", false},
        {"placement 0",
         R"({"RewardsContent":{"rewardPacks":[{"placement":0,"rewardsListInEachPack":[{"amount":1,"type":"Coin"}]}]}})",
         false},
        {"an amount of 0",
         R"({"RewardsContent":{"rewardPacks":[{"placement":1,"rewardsListInEachPack":[{"amount":0,"type":"Coin"}]}]}})",
         false},
        {"an unknown type",
         R"({"RewardsContent":{"rewardPacks":[{"placement":1,"rewardsListInEachPack":[{"amount":1,"type":"coin"}]}]}})",
         false},
        {"placements out of order",
         R"({"RewardsContent":{"rewardPacks":[{"placement":2,"rewardsListInEachPack":[{"amount":1,"type":"Coin"}]},{"placement":1,"rewardsListInEachPack":[{"amount":1,"type":"Coin"}]}]}})",
         false},
        {"two packs of one placement",
         R"({"RewardsContent":{"rewardPacks":[{"placement":1,"rewardsListInEachPack":[{"amount":1,"type":"Coin"}]},{"placement":1,"rewardsListInEachPack":[{"amount":1,"type":"Coin"}]}]}})",
         true},
        {"a pack without rewards", R"({"RewardsContent":{"rewardPacks":[{"placement":1,"rewardsListInEachPack":[]}]}})",
         false},
    };
    for (const Case& c : cases) {
        // Parsed anew for each case, so one patch does not leak into the next.
        nlohmann::json json = nlohmann::json::parse(kWeek);
        // A merge patch replaces arrays whole and removes keys whose value is null. So
        // {"WinStreak":[2]} leaves one multiplier, and the null case leaves a record with no
        // RewardsContent.
        json.merge_patch(nlohmann::json::parse(c.patch));
        TournamentEventConfig config;
        // Even the refused records must parse. Reading and judging are separate steps: FromJson
        // fails on a wrong kind of value, IsValid on a value that breaks a rule.
        ASSERT_TRUE(config.FromJson(json)) << c.what;
        EXPECT_EQ(config.IsValid(known), c.valid) << c.what;
    }
    TournamentEventConfig wrongKind;
    // Text where a list belongs is a wrong kind, so it already fails in FromJson.
    EXPECT_FALSE(wrongKind.FromJson(nlohmann::json::parse(R"({"WinStreak":"1,2"})")));
}

TEST(TournamentConfigTest, StoredFormReadsBackEqualAndTheTableFindsPacks) {
    TournamentEventConfig config = Config(kWeek);
    // The key is not part of the weekly text. Setting it here makes the round trip cover it too.
    config.ConfigKey = "Season_A";
    TournamentEventConfig back;
    ASSERT_TRUE(back.FromJson(config.ToJson()));
    EXPECT_EQ(back, config);

    RewardTable table = RewardTable::Build(*config.RewardsContent);
    ASSERT_NE(table.FindRewardPack(1), nullptr);
    // A reference into the table, so the table must stay alive and unchanged while it is used.
    // Index 1 is the HeartTime reward, whose amount counts minutes.
    const Reward& timed = table.FindRewardPack(1)->RewardsList[1];
    EXPECT_TRUE(timed.IsMinutes);
    EXPECT_FALSE(timed.IsDouble);
    // Placements 0 and 3 have no pack. The lookup answers null for them, so callers have to test
    // the pointer.
    EXPECT_EQ(table.FindRewardPack(0), nullptr);
    EXPECT_EQ(table.FindRewardPack(3), nullptr);
    // Two packs for placement 2 with amounts 1 and 9, and one for placement 0. The first of the
    // pair wins, giving 1, and the pack for 0 never becomes reachable.
    RewardTableRemoteConfig twice{{{2, {{1, "Coin"}}}, {2, {{9, "Coin"}}}, {0, {{5, "Coin"}}}}};
    RewardTable built = RewardTable::Build(twice);
    EXPECT_EQ(built.FindRewardPack(2)->RewardsList[0].Amount, 1);
    EXPECT_EQ(built.FindRewardPack(0), nullptr);
}

// The teens are the exception: 11, 12, 13 and 111 take "th", although they end in 1, 2 or 3. 21
// and 102 go by their last digit again, so the rule has to look at the last two digits.
TEST(TournamentGlueTest, OrdinalsFollowEnglish) {
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},
                                                 {11, "11th"}, {12, "12th"}, {13, "13th"},   {21, "21st"},
                                                 {22, "22nd"}, {23, "23rd"}, {111, "111th"}, {102, "102nd"}};
    for (auto [n, text] : cases) EXPECT_EQ(RankOrdinal(n), text) << n;
    EXPECT_EQ(RewardMessage(2), "The 2nd player can get these rewards!");
}

TEST(TournamentTimeTest, RemainingTimeTexts) {
    using F = TourTimeFormat;
    // xDays gives whole days, or a clock when less than a day is left. xdxm gives two parts: days
    // with hours, or with minutes when the hours are 0, as in "2d 30m"; without days, hours and
    // minutes, then minutes and seconds.
    struct Case {
        engine::TimeSpan left;
        F format;
        const char* text;
    } cases[] = {
        {engine::TimeSpan(3, 4, 0, 0), F::xDays, "3 DAYS"},
        {engine::TimeSpan(0, 5, 12, 9), F::xDays, "05:12:09"},
        {engine::TimeSpan(2, 5, 0, 0), F::xdxm, "2d 5h"},
        {engine::TimeSpan(2, 0, 30, 0), F::xdxm, "2d 30m"},
        {engine::TimeSpan(0, 5, 12, 0), F::xdxm, "5h 12m"},
        {engine::TimeSpan(0, 0, 12, 9), F::xdxm, "12m 9s"},
        // A whole number of days read "0m 30s": the day form holds while a day is left.
        {engine::TimeSpan(2, 0, 0, 30), F::xdxm, "2d 0m"},
    };
    for (const Case& c : cases) EXPECT_EQ(TourTimeController::Format(c.left, c.format), c.text) << c.text;
}

TEST_F(TournamentTest, LeaderboardFileFormatAndDamage) {
    ASSERT_TRUE(m->SaveLeaderboard(ParticipantList{{"You", "OTH", 0, true}}));
    // The exact text is compared because stored files depend on it: two-space indent, this order
    // of fields and no final newline.
    EXPECT_EQ(
        FileText(),
        "[\n  {\n    \"Name\": \"You\",\n    \"Country\": \"OTH\",\n    \"Score\": 0,\n    \"IsUser\": true\n  }\n]");
    LeaderboardLoad load = m->LoadLeaderboard();
    ASSERT_TRUE(load.Ok() && load.list);
    EXPECT_EQ((*load.list)[0].Name, "You");
    EXPECT_TRUE((*load.list)[0].IsUser);

    // An absent list is written as the JSON word null. That reads back as a load without a list,
    // which is different from a damaged file.
    m->SaveLeaderboard(std::nullopt);
    EXPECT_EQ(FileText(), "null");
    EXPECT_FALSE(m->LoadLeaderboard().list.has_value());

    // Three sorts of damage: text that is not JSON, rows with fields of the wrong type, and an
    // object where an array belongs. All must end in the same state, and after the load the file
    // no longer counts as existing.
    for (const char* bad : {"not json {", R"([{"Name":1,"Score":"x"}])", R"({"Name":"a"})"}) {
        engine::DataFolder::WriteText(TournamentDataManager::kFileName, bad);
        EXPECT_EQ(m->LoadLeaderboard().state, LeaderboardLoad::State::Damaged) << bad;
        EXPECT_FALSE(m->CheckIfExistLeaderboardData()) << "a damaged file is moved aside: " << bad;
    }
    // One error per damaged load. The earlier "null" file must not have logged any.
    EXPECT_EQ(log->Count("Error occured when trying to load data to file:"), 3);

    // A list longer than the field is cut to it, the player's row kept.
    ParticipantList many(40, ParticipantData{"Bot", "DE", 5, false});
    // The player is the last of 40 rows, where simply cutting the list to 10 would lose them. The
    // result is ten rows with the player still at the end.
    many.back() = {"You", "OTH", 1, true};
    m->SaveLeaderboard(many);
    load = m->LoadLeaderboard();
    ASSERT_EQ(load.list->size(), 10u);
    EXPECT_TRUE(load.list->back().IsUser);
}

TEST_F(TournamentTest, WinStreakStepsAndStaysInTheList) {
    EXPECT_EQ(m->GetWinStreakIndex(), 0);
    // The list has three multipliers, so the index may go 0, 1, 2 and must then stay at 2, whose
    // value is 3.
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        m->IncreaseWinStreak();
        seen.push_back(m->GetWinStreakIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(m->GetCurrentWinStreakValue(), 3);
    m->ResetWinStreak();
    // A list the validity check would refuse still never stores -1.
    TournamentEventConfig none = Config(kWeek);
    // With no multipliers there is no last index to stop at, and size - 1 would be -1. The index
    // must stay 0 and the multiplier falls back to 1, so scores still count.
    none.WinStreak.clear();
    m->SetRemoteConfigData(none);
    m->IncreaseWinStreak();
    EXPECT_EQ(m->GetWinStreakIndex(), 0);
    EXPECT_EQ(m->GetCurrentWinStreakValue(), 1);
}

TEST_F(TournamentTest, StarsScoreTimesTheMultiplierReachedBeforeTheWin) {
    Joined(now.AddHours(-1));
    // Fatal, as points count only in an active race and the sums below would all be off.
    ASSERT_EQ(m->PopupData().TournamentStatus, RaceStatus::Active);
    std::vector<int> scores;
    for (int i = 0; i < 3; ++i) {
        // The multiplier is read before the streak steps: 3 x 1 = 3, then 3 + 3 x 2 = 9, then 9 +
        // 3 x 3 = 18. Stepping first would give 6 after the first win.
        event->OnAddProgress("star", 3);
        scores.push_back(m->GetCurrentScorePrefs());
    }
    EXPECT_EQ(scores, (std::vector<int>{3, 9, 18}));
    // Only "star" progress scores; other kinds leave the total as it is.
    event->OnAddProgress("level", 1);
    EXPECT_EQ(m->GetCurrentScorePrefs(), 18);
    // A failed level sets the streak back to its first step, so the next three stars add 3 x 1 and
    // the total becomes 21.
    event->LevelFail();
    event->OnAddProgress("star", 3);
    EXPECT_EQ(m->GetCurrentScorePrefs(), 21);
    // A concluded race adds nothing, but the streak still steps.
    m->PopupData().SetRaceStatus(RaceStatus::Concluded);
    event->OnAddProgress("star", 3);
    EXPECT_EQ(m->GetCurrentScorePrefs(), 21);
    // The win after the failure moved the index from 0 to 1, and the one in the concluded race
    // moved it to 2.
    EXPECT_EQ(m->GetWinStreakIndex(), 2);
}

TEST_F(TournamentTest, OpponentsGrowByTheScaleOfTheTimeAwayUnderTheirCap) {
    // Joined and last opened one day ago, so the time away is 1440 minutes.
    TournamentPopupController* controller = Joined(now.AddDays(-1));
    // The least number of minutes between two updates; the second half of the test stays below it.
    m->configFile.minutesBeforeUpdate = 60;
    m->PopupData().SetNewLeaderBoardData(
        {{"A", "DE", 100, false}, {"B", "FR", 5700, false}, {"C", "IT", 100, false}, {"You", "OTH", 0, true}});
    // A: p 0.0, r1 0.5, r2 5600. B: the same draws. C: 0.75 rounds to 0.8 and skips.
    TournamentPopupController::SetRandom(
        std::make_unique<ScriptedRandom>(std::deque<float>{0.0f, 0.5f, 5600, 0.0f, 0.5f, 5600, 0.75f}));
    controller->UpdateScoreForNPCs();
    // Held by reference and read again after the second update, so it shows the live list, not a
    // copy.
    const ParticipantList& list = *m->PopupData().ParticipantDataList;
    // Y = 1440 x 7000 / 10080 = 1000; inc = ceil(1000 x 0.5).
    EXPECT_EQ(list[0].Score, 600);
    EXPECT_EQ(list[1].Score, 5700);
    EXPECT_EQ(list[2].Score, 100);
    EXPECT_TRUE(controller->HaveUpdatedLeaderboard());

    // Half an hour since the mark with 60 minutes needed: nothing grows.
    m->SetLastTimeOpenLeaderboard(now.AddMinutes(-30));
    // The script has no draws left at this point, so an update that tried to grow anyone would
    // read from an empty queue.
    controller->UpdateScoreForNPCs();
    EXPECT_FALSE(controller->HaveUpdatedLeaderboard());
    EXPECT_EQ(list[0].Score, 600);

    // A draw just below 0.75 rounds to 0.7 and grows.
    EXPECT_FLOAT_EQ(
        [] {
            // The random source is static, so this replaces the used-up script. Together with 0.75
            // above, which becomes 0.8, it pins the rounding to one decimal before the comparison.
            TournamentPopupController::SetRandom(std::make_unique<ScriptedRandom>(std::deque<float>{0.7499f}));
            return TournamentPopupController::GetRandomPercentage();
        }(),
        0.7f);
}

TEST_F(TournamentTest, AnUnreadableFileKeepsTheLastGoodListAndSavesNothing) {
    // A day away is enough for opponents to grow, so unchanged scores after the failed load really
    // mean that growth was skipped.
    TournamentPopupController* controller = Joined(now.AddDays(-1));
    ParticipantList field{{"A", "DE", 40, false}, {"You", "OTH", 0, true}};
    m->SaveLeaderboard(field);
    controller->UpdateLeaderboardData();
    ASSERT_EQ(m->PopupData().ParticipantDataList->size(), 2u);
    // A copy, because the next update may replace or change the list in memory.
    const ParticipantList before = *m->PopupData().ParticipantDataList;

    engine::DataFolder::WriteText(TournamentDataManager::kFileName, "{ broken");
    controller->UpdateLeaderboardData();
    EXPECT_EQ(m->PopupData().ParticipantDataList->size(), before.size());
    EXPECT_EQ((*m->PopupData().ParticipantDataList)[0].Score, before[0].Score) << "no growth on a failed load";
    EXPECT_FALSE(m->CheckIfExistLeaderboardData()) << "the absent list was not saved over the field";
    // Losing the file does not cost the player their place in the race.
    EXPECT_TRUE(m->IsHasJoinRace());

    // With no list in memory either (a fresh start on a damaged file) the field is rebuilt around the score.
    m->PopupData().ResetAllParameter();
    // The score is kept apart from the leaderboard file, which is what lets the field be rebuilt
    // around 12.
    m->SetCurrentScorePrefs(12);
    // Valid JSON and an array, but its items are not racer records. This must count as damaged
    // just like broken text.
    engine::DataFolder::WriteText(TournamentDataManager::kFileName, "[1,2]");
    controller->UpdateLeaderboardData();
    ASSERT_TRUE(m->PopupData().ParticipantDataList);
    // Filled up to the configured MaxUsersAllow of 10, the player included, and saved again as the
    // last check shows.
    EXPECT_EQ(m->PopupData().ParticipantDataList->size(), 10u);
    EXPECT_EQ(m->PopupData().GetUserCurrentScore(), 12);
    EXPECT_TRUE(m->CheckIfExistLeaderboardData());
}

TEST_F(TournamentTest, TheStatusWaitsForTheClockToKnowTheTime) {
    // The lowest date stands for a clock that does not know the time yet. The join date is
    // therefore given outright, as it cannot be worked out from now.
    now = engine::DateTime::MinValue();
    TournamentPopupController* controller = Joined(engine::DateTime(2030, 1, 7, 9, 0, 0));
    // Undecided must stay apart from Concluded, or a late clock would end a race that is still
    // running.
    EXPECT_FALSE(controller->RaceDecided());
    EXPECT_NE(m->PopupData().TournamentStatus, RaceStatus::Concluded);
    now = engine::DateTime(2030, 1, 8, 10, 0, 0);
    // The status is not set by the assignment above; the controller notices the clock on its own
    // while frames run.
    Step(2);
    EXPECT_TRUE(controller->RaceDecided());
    EXPECT_EQ(m->PopupData().TournamentStatus, RaceStatus::Active);
    // Continue on an undecided race cannot end it: joining and opening wait for the clock as well.
    EXPECT_TRUE(m->IsHasJoinRace());
}

TEST_F(TournamentTest, MoreTimeLeftThanTheSeasonResetsTheDataAndTakesTheButtonDown) {
    Joined(now.AddHours(-1));
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<TourTimeController>();
    // Marks the countdown as running. The flag going back to true is one of the results checked
    // below.
    timer->IsFinishCountDownOpenTime = false;
    // Less than the seven-day season, so this is an ordinary time and must not reset anything.
    EXPECT_EQ(timer->DisplayTime(engine::TimeSpan(1, 2, 0, 0)), "1d 2h");
    int disabled = 0;
    m->PopupData().OnDisableEvent.Subscribe([&] { ++disabled; });
    // Thirty days cannot be left in a seven-day season, so the stored race does not match the
    // clock. One call clears the join and the configuration, stops the countdown and raises the
    // disable event once.
    EXPECT_EQ(timer->DisplayTime(engine::TimeSpan::FromDays(30)), "");
    EXPECT_EQ(disabled, 1);
    EXPECT_TRUE(timer->IsFinishCountDownOpenTime);
    EXPECT_FALSE(m->IsHasJoinRace());
    EXPECT_FALSE(m->ConfigValueFromRemote().has_value());
}

TEST_F(TournamentTest, TheCountdownConcludesAJoinedRaceAtItsEnd) {
    Joined(now.AddHours(-1));
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<TourTimeController>();
    timer->IsFinishCountDownOpenTime = false;
    // Past the end of a joined race with its file: concluded.
    EXPECT_EQ(timer->DisplayTime(engine::TimeSpan(0, 0, -1, 0)), "Finished");
    EXPECT_EQ(m->PopupData().TournamentStatus, RaceStatus::Concluded);
}

TEST_F(TournamentTest, TheChoiceTakesTheLastQualifyingSeasonAndAJoinedRaceKeepsItsOwn) {
    // The same season with another unlock level. The 15 is the exact length of the replaced text
    // "LevelUnlock":3 with its quotes, so a longer number in the weekly record would need another
    // count.
    const std::string b =
        std::string(kWeek).replace(std::string(kWeek).find("\"LevelUnlock\":3"), 15, "\"LevelUnlock\":7");
    TournamentEventConfig first = Config(kWeek), second = Config(b);
    first.SetKey("A");
    second.SetKey("B");
    // SetUp already stored a configuration. It is cleared so that a value found afterwards can
    // only come from the choice.
    m->SetRemoteConfigData(std::nullopt);
    // Both seasons qualify at this time, so the later entry must win, and both go to the cache.
    event->FindValidConfig({first, second}, true);
    ASSERT_TRUE(m->ConfigValueFromRemote());
    EXPECT_EQ(m->ConfigValueFromRemote()->ConfigKey, "B");
    EXPECT_EQ(m->GetPreviousChosenConfigKey(), "B");
    ASSERT_TRUE(m->LoadCache());
    EXPECT_EQ(m->LoadCache()->size(), 2u);

    // Joined, and the finished season is the current one: the same key and start date are passed over.
    m->SetJoinTimeMarkPref(now);
    // Records the current season as finished for this player. Without it, B would be chosen again.
    m->SetSeasonRaceFinish();
    m->SetRemoteConfigData(std::nullopt);
    event->FindValidConfig({second}, false);
    EXPECT_FALSE(m->ConfigValueFromRemote());
    // The running configuration stored at the choice comes back for a joined player.
    ASSERT_TRUE(m->GetLatestConfigValuePref());
    EXPECT_EQ(m->GetLatestConfigValuePref()->LevelUnlock, 7);
}

TEST(TournamentDataTest, SortingByNameIsByteOrderAndStable) {
    // The second field numbers the rows in their first order, so the result shows whether equal
    // names kept it: B2 stays ahead of B4. In byte order capitals come before small letters, and
    // the accented name, whose first byte is 0xC3, comes last.
    ParticipantList list{{"b", "1", 0, false},
                         {"B", "2", 0, false},
                         {"a", "3", 0, false},
                         {"B", "4", 0, false},
                         {"\xc3\x89mile", "5", 0, false}};
    TournamentPopupData::SortByName(list);
    std::vector<std::string> order;
    for (auto& p : list) order.push_back(p.Name + p.Country);
    EXPECT_EQ(order, (std::vector<std::string>{"B2", "B4", "a3", "b1", "\xc3\x89mile5"}));
}

}  // namespace
}  // namespace Tournament

namespace Tournament {
namespace {

// An engine without data manager or clock, enough for the components that only move a transform.
class TournamentAnimationTest : public engine::TestEngine {};

TEST_F(TournamentAnimationTest, ThePulseReturnsToItsRestAndAnUnstartedOneIsLeftAlone) {
    auto* go = engine::GameObject::Create("Icon");
    // A resting scale other than 1, so that a stop which simply reset the scale to 1 would be
    // noticed.
    go->transform()->SetLocalScale(0.5f);
    auto* pulse = go->AddComponent<TourTrophyInButtonAnimation>();
    // Stopping before any start has no saved rest scale to go back to, so it must leave the
    // transform as it is.
    pulse->StopAnimation();
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.5f);
    pulse->StartAnimation();
    AdvanceSeconds(0.3f);
    EXPECT_GT(go->transform()->localScale().x, 0.5f);
    pulse->StopAnimation();
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.5f);
    // Time goes on after the stop, so a tween still alive would move the scale off its rest again.
    AdvanceSeconds(0.3f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.5f) << "stopped for good";
}

TEST_F(TournamentAnimationTest, TheNeedleTicksOnlyWithItsClockAndTheTrophyLandsWhereItWasPlaced) {
    auto* clock = engine::GameObject::Create("Clock");
    auto* needleObject = engine::GameObject::Create("Needle", clock->transform());
    auto* needle = clock->AddComponent<TourNeedleAnimation>();
    needle->transformNeedle = needleObject->transform();
    needle->clock = clock;
    // The start must be refused while the clock object is inactive, and it has to be called again
    // once the clock shows.
    clock->SetActive(false);
    needle->StartAnimation();
    EXPECT_FALSE(needle->IsTicking());
    clock->SetActive(true);
    needle->StartAnimation();
    // A second start must not add a second tick. In 1.5 s one ticker turns the needle back by 90
    // degrees, from 0 to 270; two would bring it to 180.
    needle->StartAnimation();
    EXPECT_TRUE(needle->IsTicking());
    AdvanceSeconds(1.5f);
    EXPECT_NEAR(needleObject->transform()->localEulerAngles().z, 270, 1);  // one quarter turn back, once
    needle->StopAnimation();
    EXPECT_FALSE(needle->IsTicking());

    auto* cup = engine::GameObject::Create("Cup");
    // Placed away from the origin, so that landing at zero would not pass for landing where it
    // was.
    cup->transform()->SetLocalPosition({12, 40, 0});
    auto* trophy = cup->AddComponent<TourTrophyAnimation>();
    trophy->StartAnimation();
    AdvanceSeconds(2.5f);  // mid-jump
    EXPECT_GT(cup->transform()->localPosition().y, 40);
    // Stopped in the air, the cup must go back to its exact starting point, compared without
    // tolerance.
    trophy->StopAnimation();
    EXPECT_EQ(cup->transform()->localPosition(), (engine::Vector3{12, 40, 0}));
}

}  // namespace
}  // namespace Tournament

namespace Tournament {
namespace {

TEST(TournamentBoardPartsTest, BadgeTextsAndScreenBands) {
    struct Case {
        int amount;
        bool minutes;
        const char* text;
    };
    // Plain amounts get the prefix only. Minutes turn into hours from 60 on, and a zero part is
    // left out: 45 gives "45m", 120 gives "2h" and 90 gives "1h30m".
    for (const Case& c : {Case{500, false, "X500"}, Case{3, false, "X3"}, Case{45, true, "X45m"},
                          Case{120, true, "X2h"}, Case{90, true, "X1h30m"}, Case{60, true, "X1h"}}) {
        Reward r;
        r.Amount = c.amount;
        r.IsMinutes = c.minutes;
        EXPECT_EQ(TourRewardItem::AmountText(r, "X", "X"), c.text);
    }
    // The larger the screen ratio, the lower the band. 20:9, about 2.22, is still band 2, while
    // 2.0 already shares band 3 with 16:9.
    for (auto [ratio, band] : std::vector<std::pair<float, int>>{
             {2.6f, 0}, {2.4f, 1}, {20.0f / 9, 2}, {16.0f / 9, 3}, {4.0f / 3, 4}, {2.0f, 3}})
        EXPECT_EQ(TournamentScaleHelper::RatioBand(ratio), band) << ratio;
}

// Adds the real popup layout to the tournament fixture, so that the board's references are filled
// in as they are in the game.
class TournamentBoardTest : public TournamentTest {
  protected:
    TourLeaderboard* board = nullptr;

    void SetUp() override {
        // The base must run first: it brings up the engine, the data manager and the configuration
        // the board reads.
        TournamentTest::SetUp();
        // Registers the screen components before the layout that names them is built.
        RegisterTournamentScreens();
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* popup = game::LayoutBuilder::Build("Layouts/TournamentPopup", canvas->transform());
        // The next line uses the popup without a check, so a missing layout has to stop the test
        // here.
        ASSERT_NE(popup, nullptr);
        board = popup->GetComponent<TournamentPopup>()->leaderboard.get();
        ASSERT_NE(board, nullptr);
        m->SetHasAutoShowTutorial(true);
    }
    // Ten racers, the player at `userIndex`, best first.
    void Field(size_t userIndex) {
        // Scores run from 100 down to 91, so the list is already in rank order and userIndex + 1
        // is the player's place.
        ParticipantList list;
        for (int i = 0; i < 10; ++i)
            list.push_back({i == static_cast<int>(userIndex) ? "Sandy" : "Racer" + std::to_string(i), "US", 100 - i,
                            i == static_cast<int>(userIndex)});
        m->PopupData().SetNewLeaderBoardData(list);
    }
    // Looks at the whole chain of parents, as a holder can be active itself and still be hidden by
    // a parent.
    bool Pinned(bool bottom) {
        return (bottom ? board->botDisplayHolder : board->topDisplayHolder)->gameObject()->activeInHierarchy();
    }
};

TEST_F(TournamentBoardTest, AllTenRacersAreReachableAndThePinnedCopyScrollsToThePlayer) {
    Field(9);
    board->ShowLeaderboardInActiveState();
    // Lets the layout and the scroll view settle for a few frames before rows and visible range
    // are read.
    Step(3);
    ASSERT_EQ(board->RowCount(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_TRUE(board->Row(i)->gameObject()->activeSelf()) << i;
    // Medals for the podium, a number from the fourth place on.
    for (size_t i = 0; i < 4; ++i) {
        TourParticipantDisplay* row = board->Row(i);
        EXPECT_EQ(row->medalImage->gameObject()->activeSelf(), i < 3) << i;
        EXPECT_EQ(row->placementBackground->activeSelf(), i >= 3) << i;
    }
    // Row indexes start at 0 and places at 1, so index 3 is fourth place, the first shown as a
    // number.
    EXPECT_EQ(board->Row(3)->placementText->text(), "4");
    EXPECT_EQ(board->Row(9)->participantName->text(), "Sandy");

    // The list opens at its top: the player's tenth row is below the view, its copy pinned at the bottom.
    EXPECT_EQ(board->VisibleRows().first, 1);
    EXPECT_LT(board->VisibleRows().second, 10);
    EXPECT_TRUE(Pinned(true));
    EXPECT_FALSE(Pinned(false));
    board->botDisplay->anchoredItemButton->Press();
    // Time for the scroll to finish. With the player's own row in view, neither pinned copy may
    // remain.
    AdvanceSeconds(1.2f);
    EXPECT_EQ(board->VisibleRows().second, 10);
    EXPECT_FALSE(Pinned(true));
    EXPECT_FALSE(Pinned(false));

    // Scrolled to the bottom with the player first: the copy pins at the top and its tap scrolls back up.
    Field(0);
    // Field changes only the data; this call carries it to the rows. The board still shows the old
    // order until then.
    board->TurnDataToUI();
    // 0 is the bottom of the scroll range, which puts the first row out of view above.
    board->Scroll()->SetVerticalNormalizedPosition(0);
    Step(2);
    EXPECT_TRUE(Pinned(false));
    EXPECT_FALSE(Pinned(true));
    board->topDisplay->anchoredItemButton->Press();
    AdvanceSeconds(1.2f);
    EXPECT_FALSE(Pinned(false));
    EXPECT_EQ(board->VisibleRows().first, 1);
}

TEST_F(TournamentBoardTest, TheConcludedBoardShowsTheFinalPlaceWithItsRewardOrTheEmptyOne) {
    struct Case {
        size_t userIndex;
        const char* rank;
        bool reward;
    };
    // The weekly record has packs for places 1 and 2 only. Index 0 is place 1 and has a reward;
    // index 6 is place 7 and gets the empty picture.
    for (const Case& c : {Case{0, "#1", true}, Case{6, "#7", false}}) {
        Field(c.userIndex);
        board->ShowLeaderboardConcludeState();
        Step(1);
        EXPECT_EQ(board->reachedRankText->text(), c.rank);
        EXPECT_EQ(board->emptyReward->activeSelf(), !c.reward) << c.rank;
        ASSERT_NE(board->concludeRewardItem, nullptr);
        // The reward and the empty picture exclude each other, and the sparkle below goes with the
        // reward.
        EXPECT_EQ(board->concludeRewardItem->gameObject()->activeSelf(), c.reward) << c.rank;
        if (c.reward) {
            EXPECT_TRUE(board->concludeRewardItem->ShowsGiftBox());  // two rewards: the closed gift box
        }
        auto* sparkle = board->rewardPanel->transform()->Find("Sparkle/Particles");
        ASSERT_NE(sparkle, nullptr);
        EXPECT_EQ(sparkle->gameObject()->activeSelf(), c.reward) << c.rank;
        // Both cases use the same board, so the panel is hidden again for the second to open it
        // afresh.
        board->rewardPanel->SetActive(false);
    }
}

TEST_F(TournamentBoardTest, TheJoinBannerShowsOnlyForAnOpenRaceNotJoined) {
    // Made by hand rather than with Joined, because this test needs a player who has not joined.
    auto* controller = engine::GameObject::Create("Controller")->AddComponent<TournamentPopupController>();
    event->CurrentPopupController = controller;
    auto* home = engine::GameObject::Create("Home");
    home->AddComponent<engine::RectTransform>();
    auto* banners = home->AddComponent<TournamentBannerManager>();
    banners->spawnPosition = home->transform();
    m->PopupData().SetRaceStatus(RaceStatus::Active);
    EXPECT_FALSE(banners->ShowBanner());
    // A refused banner is not even created, so Banner() stays null until the first one that shows.
    EXPECT_EQ(banners->Banner(), nullptr);
    m->PopupData().SetRaceStatus(RaceStatus::Open);
    ASSERT_TRUE(banners->ShowBanner());
    ASSERT_NE(banners->Banner(), nullptr);
    EXPECT_TRUE(banners->Banner()->mainPanel->activeSelf());
    // The banner object is kept when hidden; only its main panel goes off, which lets the later
    // checks still read it.
    EXPECT_TRUE(banners->HideBanner());
    EXPECT_FALSE(banners->Banner()->mainPanel->activeSelf());
    // Joined: no banner, the one made stays hidden.
    m->SetJoinTimeMarkPref(now);
    EXPECT_FALSE(banners->ShowBanner());
    EXPECT_FALSE(banners->Banner()->mainPanel->activeSelf());
}

TEST_F(TournamentBoardTest, TheDisconnectedPanelFollowsReachabilityWhileTheBoardShows) {
    Field(2);
    board->ShowLeaderboardInActiveState();
    Step(1);
    EXPECT_FALSE(board->disconnectedPanel->activeSelf());
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    // Called directly, so that the test does not depend on when the board next looks at the
    // connection.
    board->CheckInternet();
    EXPECT_TRUE(board->disconnectedPanel->activeSelf());
    EXPECT_TRUE(board->disconnectedText->activeSelf());
    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    board->CheckInternet();
    EXPECT_FALSE(board->disconnectedPanel->activeSelf());
    // The override is static. Without this, the tests that follow would go on with a forced
    // connection state.
    engine::Reachability::SetOverride(std::nullopt);
}

TEST_F(TournamentBoardTest, ARowsGiftBoxOpensTheBoardsOwnTooltipAndTheConcludeBadgeTheGamesOne) {
    int customPlacement = 0;
    // A static callback that captures a local by reference, so it must be cleared before the test
    // returns, as the last line does.
    TourParticipantDisplay::PressRewardActionTransform = [&customPlacement](int placement, engine::Transform*) {
        customPlacement = placement;
    };
    Field(3);
    board->ShowLeaderboardInActiveState();
    Step(2);
    // The argument true includes inactive objects, which is needed because the tooltip starts
    // hidden.
    std::vector<TourPanelMessage*> found = board->gameObject()->GetComponentsInChildren<TourPanelMessage>(true);
    ASSERT_EQ(found.size(), 1u);
    TourPanelMessage* message = found[0];
    EXPECT_FALSE(message->IsShowing());

    // First place's pack of two: the closed gift box; its tap lists both rewards on one line, arrow to the right.
    TourRewardItem* badge = board->Row(0)->tourRewardItem.get();
    ASSERT_TRUE(badge && badge->ShowsGiftBox());
    badge->giftBoxButton->Press();
    EXPECT_TRUE(message->IsShowing());
    EXPECT_EQ(message->ShownSlots(), 2);
    // The list holds the full stock of slots, whatever the number in use. ShownSlots, 2 here,
    // tells how many are filled.
    EXPECT_EQ(message->rewardPrefabsList.size(), static_cast<size_t>(message->amountRewardSpawn));
    // The second reward of the first pack is 90 minutes of HeartTime, written as a duration.
    EXPECT_EQ(message->rewardPrefabsList[1]->singleText->text(), "X1h30m");
    EXPECT_TRUE(message->arrowRight->activeSelf());
    EXPECT_FALSE(message->arrowUp->activeSelf());
    EXPECT_EQ(customPlacement, 0) << "rows keep the board's own tooltip";
    // The panel comes level with the badge.
    EXPECT_NEAR(message->panelRect->position().y, badge->transform()->position().y, 1.0f);
    // A press hides the tooltip, so frames run here to show that the press which opened it is not
    // taken as the closing one.
    Step(2);
    EXPECT_TRUE(message->IsShowing()) << "the opening tap does not close it";
    engine::Input::PointerDown({10, 10});
    // A frame runs between press and release, so the input is seen as two separate events.
    Step(1);
    engine::Input::PointerUp({10, 10});
    Step(1);
    EXPECT_FALSE(message->IsShowing()) << "a press anywhere hides it";

    // The concluded board's badge takes the game's tooltip.
    Field(0);
    board->ShowLeaderboardConcludeState();
    Step(1);
    board->OnPressConcludeGiftButton();
    // The player was put first, so the game's tooltip must be asked for placement 1. The value was
    // still 0 after the row's tap.
    EXPECT_EQ(customPlacement, 1);
    EXPECT_FALSE(message->IsShowing());
    TourParticipantDisplay::PressRewardActionTransform = nullptr;
}

TEST(TournamentBoardPartsTest, TheTooltipTakesASecondLineFromFiveRewards) {
    const std::pair<int, int> cases[] = {{1, 1}, {4, 1}, {5, 2}, {8, 2}};
    // Four rewards fit on a line: 4 stays on one, 5 needs a second and 8 fills both.
    for (const auto& [rewards, rows] : cases) EXPECT_EQ(TourPanelMessage::GridRows(rewards), rows) << rewards;
}

TEST_F(TournamentBoardTest, TheCurrentStepsNumberTakesTheActiveMaterialAndTheOthersTheInactiveOne) {
    m->IncreaseWinStreak();  // step 1
    Field(2);
    board->ShowLeaderboardInActiveState();
    Step(1);
    TourWinStreakPanel* strip = board->winStreakPanel.get();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->CellTexts(), (std::vector<std::string>{"X1", "X2", "X3"}));
    std::vector<GPX_WinStreakComponentCustom*> cells =
        strip->gameObject()->GetComponentsInChildren<GPX_WinStreakComponentCustom>(true);
    ASSERT_EQ(cells.size(), 3u);
    // After one win the step index is 1, so only the cell showing X2 may carry the active
    // material.
    for (size_t i = 0; i < cells.size(); ++i) {
        const std::string& expected = i == 1 ? cells[i]->ActiveTextMat : cells[i]->DeactiveTextMat;
        // If both material names were empty, the comparisons would hold without proving anything.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(cells[i]->Material(), expected) << i;
        EXPECT_EQ(cells[i]->amountTMP->text(), "<material=" + expected + ">X" + std::to_string(i + 1) + "</material>");
    }
    // A refresh after the step moved swaps the wraps without nesting them.
    m->IncreaseWinStreak();  // step 2
    // The cells already carry wrapped text. The old step must change to the inactive material and
    // show a single tag pair.
    strip->InitData();
    EXPECT_EQ(cells[1]->amountTMP->text(), "<material=" + cells[1]->DeactiveTextMat + ">X2</material>");
    EXPECT_EQ(cells[2]->Material(), cells[2]->ActiveTextMat);
}

TEST(TournamentGlueTest, MaterialWrapsReplaceEachOther) {
    using C = GPX_WinStreakComponentCustom;
    EXPECT_EQ(C::WithMaterial("X3", "Glow"), "<material=Glow>X3</material>");
    // An existing material tag is replaced, not wrapped again, so repeated refreshes keep the text
    // the same length of nesting.
    EXPECT_EQ(C::WithMaterial("<material=Glow>X3</material>", "Plain"), "<material=Plain>X3</material>");
    // An empty material name takes the wrap off and leaves the plain text.
    EXPECT_EQ(C::WithMaterial("<material=Glow>X3</material>", ""), "X3");
    // Only the material tag is removed; other rich text belongs to the label and has to stay.
    EXPECT_EQ(C::WithMaterial("<b>X3</b>", ""), "<b>X3</b>");
}

}  // namespace
}  // namespace Tournament
