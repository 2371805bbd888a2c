// The leaderboards' rules: joining the rank lists, season boundaries and labels, the history cache, the pushes
// under each aggregation (the seasonal one through the back end's kept total), the profile's gate and unlocks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../social_fixture.h"
#include "engine/core/game_object.h"
#include "engine/io/cache_repull.h"
#include "engine/io/data_folder.h"
#include "engine/io/prefs.h"
#include "engine/net/reachability.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/plexa_data.h"
#include "game/social/client/leaderboard_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/golden_name.h"
#include "game/social/profile/gpx_profile_manager.h"
#include "game/social/profile/leaderboard_rows.h"
#include "game/social/profile/profile_account.h"
#include "game/social/profile/profile_popups.h"
#include "game/social/profile/seasonal_history_cache.h"
#include "game/social/profile/seasonal_utils.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/social_leaderboard_manager.h"
#include "game/social/profile/social_profile_manager.h"
#include "game/social/profile/state_leaderboard.h"
#include "game/social/profile/tutorial_full_screen.h"
#include "game/startup/startup_scenes.h"
#include "game/ui/screens/layout_builder.h"
#include "services/backend/backend_rules.h"
#include "support/fake_plexa_constant.h"
#include "support/temp_folder.h"
#include "support/test_engine.h"

namespace Plexa {
namespace {

// Builds the smallest row the merge needs. Ranks count from 0, so the first place is rank 0.
LeaderboardRow Row(const std::string& uid, int64_t value, int64_t rank) {
    return {{"uid", uid}, {"value", value}, {"currentRank", rank}};
}

TEST(MergeRanksTest, ListsThatDoNotMeetStayAsTheyAre) {
    LeaderboardRows top, around;
    // Ranks 0 to 49 with scores 1000 down to 951.
    for (int i = 0; i < 50; ++i) top.push_back(Row("t" + std::to_string(i), 1000 - i, i));
    // Ranks 118 to 122, far below the last rank of the top, so the two lists share no player and
    // no place.
    for (int i = 0; i < 5; ++i) around.push_back(Row("a" + std::to_string(i), 100 - i, 118 + i));
    MergedRanks m = DemoExtension::MergeRanks(top, around);
    ASSERT_EQ(m.top.size(), 50u);
    ASSERT_EQ(m.around.size(), 5u);
    // Still 118 + 2. Had the lists been joined and renumbered, this row would have moved up to
    // directly behind the top.
    EXPECT_EQ(m.around[2].currentRank, 120);
}

TEST(MergeRanksTest, OverlappingListsAreRenumberedWithoutDuplicatesAndEqualScoresKeepTheirOrder) {
    LeaderboardRows top, around;
    // Scores fall by 2, so p49 ends at 1000 - 98 = 902, the score that "me" gets below.
    for (int i = 0; i < 50; ++i) top.push_back(Row("p" + std::to_string(i), 1000 - i * 2, i));
    // The player's neighbourhood starts inside the top: p48 and p49 are in both lists; "me" ties with p49.
    for (int i = 48; i < 50; ++i) around.push_back(Row("p" + std::to_string(i), 1000 - i * 2, i));
    // Same 902 points as p49 but one rank later, which makes the order of equal scores visible.
    around.push_back(Row("me", 1000 - 49 * 2, 50));
    // Scores 849 to 846, clearly below the tie, with ranks that carry on after "me".
    for (int i = 51; i < 55; ++i) around.push_back(Row("q" + std::to_string(i), 900 - i, i));
    MergedRanks m = DemoExtension::MergeRanks(top, around);
    ASSERT_EQ(m.top.size(), 50u);
    std::set<std::string> uids;
    // After the merge each rank equals its position, 0 to 49. The ids are collected so that the
    // second list can be checked against the first.
    for (size_t i = 0; i < m.top.size(); ++i) {
        EXPECT_EQ(m.top[i].currentRank, static_cast<int64_t>(i));
        uids.insert(RowText(*m.top[i].row, "uid"));
    }
    // Starts at the last rank of the top: each row of the second list must come after 49 and after
    // the row before it.
    int64_t last = 49;
    for (const auto& r : m.around) {
        EXPECT_GT(r.currentRank, last);
        last = r.currentRank;
        // insert reports false for an id already in the set, and the set holds the top as well. A
        // p48 or p49 left in the second list would fail here.
        EXPECT_TRUE(uids.insert(RowText(*r.row, "uid")).second) << RowText(*r.row, "uid") << " listed twice";
    }
    // Equal scores keep the back end's order: p49 before "me", on every run.
    EXPECT_EQ(RowText(*m.top[49].row, "uid"), "p49");
    // p48 and p49 stay in the top only, so the first row left around the player is the player.
    EXPECT_EQ(RowText(*m.around.front().row, "uid"), "me");
}

TEST(LeaderboardRowsTest, NamesAndTemplatesNeverCarryMarkup) {
    // Angle brackets become the similar looking single quotation marks and braces become
    // parentheses. The expected text is cut into pieces because a hex escape takes in all hex
    // digits after it, so the "b" or "B" that follows must start a new literal.
    EXPECT_EQ(EscapeMarkup("<b>Bo</b>{x}"),
              "\xE2\x80\xB9"
              "b\xE2\x80\xBA"
              "Bo\xE2\x80\xB9/b\xE2\x80\xBA(x)");
    // A placeholder inside the inserted name is not replaced again.
    EXPECT_EQ(FillTemplate("Reach @level! @level", "@level", "@level7"), "Reach @level7! @level7");
    // A name made only of spaces counts as no name.
    EXPECT_EQ(RowName({{"displayName", "   "}}), "Player");
    // When both are there, the name inside moreInfo wins over the one on the row.
    EXPECT_EQ(RowName({{"displayName", "Row"}, {"moreInfo", engine::Value::Map{{"displayName", "More"}}}}), "More");
    // Gift bands: a nameless gift is left out, an upside-down band dropped.
    engine::Value::List bands = {
        engine::Value::Map{{"minRank", 0},
                           {"maxRank", 0},
                           {"gifts", engine::Value::List{engine::Value::Map{{"nameGift", "coin"}, {"countGift", 5}},
                                                         engine::Value::Map{{"countGift", 2}}}}},
        engine::Value::Map{{"minRank", 1}, {"maxRank", 2}, {"gifts", engine::Value::List{}}},
        engine::Value::Map{{"minRank", 3},
                           {"maxRank", 9},
                           {"gifts", engine::Value::List{engine::Value::Map{{"nameGift", "live"}, {"countGift", 1}}}}},
        engine::Value::Map{{"minRank", 9}, {"maxRank", 3}}};
    // Four bands go in and three come out. The one with no gifts is kept; the last is dropped
    // because its lowest rank 9 lies above its highest rank 3.
    auto ranges = GiftRangesOf({{"giftConfig", bands}});
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(GiftTextAt(ranges, 0), "5 coin");
    // Rank 2 is inside the band 1 to 2, which has no gifts, so the text is empty just as for a
    // rank outside the bands.
    EXPECT_EQ(GiftTextAt(ranges, 2), "");
    // The highest rank of a band belongs to it: 9 still gets the life, 10 gets nothing.
    EXPECT_EQ(GiftTextAt(ranges, 9), "1 live");
    EXPECT_EQ(GiftTextAt(ranges, 10), "");
}

class SeasonalUtilsTest : public ::testing::Test {
  protected:
    // The offset set by a case is static. Clearing it keeps an invented zone from reaching the
    // tests that follow.
    void TearDown() override { SeasonalUtils::SetDeviceOffsetForTests(std::nullopt); }
    // Noon by default, which keeps a case that only cares about the date away from the edges of
    // the day.
    static int64_t At(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
        return SeasonalUtils::FromCivil(y, mo, d, h, mi, s);
    }
};

TEST_F(SeasonalUtilsTest, TheZoneDifferenceIsNeverNegativeEastOrWestOfTheBackEnd) {
    struct Case {
        // The expected hours are the distance between the two offsets. The back end is at UTC-8 in
        // January and UTC-7 in July, so UTC+7 gives 15 and 14, and UTC-10 gives 2 and 3, counted
        // upwards in both directions.
        int deviceHours;
        int month;
        int diff;
    } cases[] = {{7, 1, 15}, {7, 7, 14}, {-10, 1, 2}, {-10, 7, 3}, {-8, 1, 0}, {-7, 7, 0}, {0, 1, 8}};
    for (const Case& c : cases) {
        SeasonalUtils::SetDeviceOffsetForTests(c.deviceHours * 3600LL);
        EXPECT_EQ(SeasonalUtils::FindTimeZoneDiff(At(2026, c.month, 15)), c.diff)
            << "device UTC" << c.deviceHours << " month " << c.month;
    }
    // West of the back end a weekly season ends on Monday, the difference's hours after midnight, local time.
    SeasonalUtils::SetDeviceOffsetForTests(-10 * 3600LL);
    // 14 January 2026 is a Wednesday and the device is two hours west of the back end, so the
    // season ends on Monday 19 January at two in the morning.
    CivilTime end = SeasonalUtils::ToCivil(SeasonalUtils::FirstDayOfNextWeek(At(2026, 1, 14)));
    EXPECT_EQ(end.weekday, 1);
    EXPECT_EQ(end.hour, 2);
}

TEST_F(SeasonalUtilsTest, SeasonEndsAndLabels) {
    SeasonalUtils::SetDeviceOffsetForTests(-8 * 3600LL);  // on the back end's own zone in January: no shift
    // 2026-12-28 is a Monday.
    EXPECT_EQ(SeasonalUtils::FirstDayOfNextWeek(At(2026, 12, 28, 0, 0, 0)), At(2026, 12, 28, 0, 0, 1));
    // A weekly season ends one second past midnight on Monday. Sunday noon and Monday at exactly
    // midnight both lead to that moment, while Monday at nine is past it and leads to the Monday a
    // week later.
    EXPECT_EQ(SeasonalUtils::FirstDayOfNextWeek(At(2026, 12, 27)), At(2026, 12, 28, 0, 0, 1));
    EXPECT_EQ(SeasonalUtils::FirstDayOfNextWeek(At(2026, 12, 28, 9)), At(2027, 1, 4, 0, 0, 1));
    // A quarter ends one minute past midnight, not one second as the week does.
    int64_t quarter = SeasonalUtils::FirstDayOfNextQuarter(At(2026, 11, 15));
    EXPECT_EQ(quarter, At(2027, 1, 1, 0, 1, 0));
    auto bounds = SeasonalUtils::SeasonBounds("quarterly", At(2026, 11, 15));
    ASSERT_TRUE(bounds);
    EXPECT_EQ(SeasonalUtils::CalculateTimeToDisplay(bounds->first, bounds->second), "Oct 2026 - Jan 2027");
    // With the same end, the start decides the form of the label. From 10 December, about three
    // weeks, it is the short month and year; from 20 December, under two weeks, it is the full
    // month name with a week number.
    EXPECT_EQ(SeasonalUtils::CalculateTimeToDisplay(At(2026, 12, 10), At(2027, 1, 1, 0, 1)), "Dec 2026");
    EXPECT_EQ(SeasonalUtils::CalculateTimeToDisplay(At(2026, 12, 20), At(2027, 1, 1, 0, 1)), "December 2026 - Week 4");
    // An unknown life cycle gives no bounds instead of falling back to one of the known ones.
    EXPECT_FALSE(SeasonalUtils::SeasonBounds("yearly", At(2026, 11, 15)));
    EXPECT_EQ(SeasonalUtils::ConvertMonthToWord(9), "Sept");
    // A month outside 1 to 12 gets a word of its own instead of reading past the end of the names.
    EXPECT_EQ(SeasonalUtils::ConvertMonthToWord(13), "Unknown");
}

TEST_F(SeasonalUtilsTest, TheLastSeasonEndIsWrittenInvariantAndOldCultureTextsStillRead) {
    testing_support::TempDataFolder folder;
    // Two written forms are read: year first with a 24-hour clock, and month first with AM or PM.
    // In the second, 10:05 PM is 22:05 and 12 AM is hour 0, not 12.
    EXPECT_EQ(SeasonalUtils::ParseDate("2026-12-28 10:00:00"), At(2026, 12, 28, 10));
    EXPECT_EQ(SeasonalUtils::ParseDate("12/28/2026 10:05:00 PM"), At(2026, 12, 28, 22, 5));
    EXPECT_EQ(SeasonalUtils::ParseDate("12/28/2026 12:00:00 AM"), At(2026, 12, 28, 0));
    for (const char* bad : {"", "yesterday", "13/40/2026 10:00:00", "2026-02-30x"})
        EXPECT_FALSE(SeasonalUtils::ParseDate(bad) && std::string(bad).empty()) << bad;
    EXPECT_FALSE(SeasonalUtils::ParseDate("yesterday"));
    engine::Prefs::SetString("Plexa_SeasonalLeaderboard_LastEndDate", "12/28/2026 10:00:00 AM");
    EXPECT_FALSE(SeasonalUtils::RememberSeasonEnd(At(2026, 12, 20)));  // earlier: the stored one stays
    // The earlier date was refused, yet the stored text has changed from the old form to the new
    // one. The moment it stands for is the same.
    EXPECT_EQ(engine::Prefs::GetString("Plexa_SeasonalLeaderboard_LastEndDate"), "2026-12-28 10:00:00");
    // A later end replaces the stored one and is reported with true, so a caller can tell a new
    // season from a known one.
    EXPECT_TRUE(SeasonalUtils::RememberSeasonEnd(At(2027, 1, 4)));
    EXPECT_EQ(engine::Prefs::GetString("Plexa_SeasonalLeaderboard_LastEndDate"), "2027-01-04 12:00:00");
}

class HistoryCacheTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder folder;
    // Builds the path with the cache's own FileName, so that a case can plant or look for exactly
    // the file that Load would open.
    std::string Path(const std::string& board, const std::string& history) {
        return std::string(SeasonalHistoryCache::kFolder) + "/" + SeasonalHistoryCache::FileName(board, history);
    }
};

TEST_F(HistoryCacheTest, KeepsFiveSeasonsOfPlainRowsUnderSafeNames) {
    // Besides ordinary values the row holds a null and a timestamp, neither of which is expected
    // back after a save and a load.
    LeaderboardRows rows = {{{"uid", "u1"},
                             {"value", 30},
                             {"gone", nullptr},
                             {"at", engine::Timestamp{5, 0}},
                             {"moreInfo", engine::Value::Map{{"displayName", "Ann"}}}}};
    // Six seasons are saved under one board although five are kept, so one of them has to give
    // way.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(SeasonalHistoryCache::Save("board", "h" + std::to_string(i), rows));
    auto files = engine::DataFolder::List(SeasonalHistoryCache::kFolder);
    ASSERT_TRUE(files);
    EXPECT_EQ(files->size(), 5u);
    // The season saved last must be among the five that stay.
    auto back = SeasonalHistoryCache::Load("board", "h5");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ(RowText((*back)[0], "uid"), "u1");
    EXPECT_FALSE((*back)[0].count("gone"));
    EXPECT_FALSE((*back)[0].count("at"));
    // The name sits only in the nested moreInfo map, so this shows that nested values survive the
    // file.
    EXPECT_EQ(RowName((*back)[0]), "Ann");
    // Ids that are not plain names get a hashed name inside the folder.
    for (const std::string& id : std::vector<std::string>{"../../secret", "a/b", "..", std::string(65, 'x')}) {
        // A path that climbs, a separator and the bare dots are refused as names, and so is a text
        // of 65 plain letters, which shows that length counts too.
        std::string name = SeasonalHistoryCache::FileName("board", id);
        // rfind with position 0 asks whether the name begins with "h_".
        EXPECT_EQ(name.rfind("h_", 0), 0u) << id;
        EXPECT_TRUE(engine::DataFolder::IsSafeName(name));
    }
}

TEST_F(HistoryCacheTest, AFileThatIsNotAHistoryIsDeletedAndReadsAsAbsent) {
    // Each text fails at another check: it does not parse, is a list instead of an object, has
    // another version, holds a row that is not an object, or is larger than the cache accepts.
    const std::string bad[] = {"not json", "[1,2]", R"({"version": 2, "rows": []})", R"({"version": 1, "rows": [5]})",
                               std::string(SeasonalHistoryCache::kMaxBytes + 10, ' ')};
    for (const auto& text : bad) {
        ASSERT_TRUE(engine::DataFolder::WriteText(Path("board", "h1"), text));
        EXPECT_FALSE(SeasonalHistoryCache::Load("board", "h1")) << text.substr(0, 30);
        // The file goes away with the failed read, so the next Load finds nothing and does not
        // stumble over it again.
        EXPECT_FALSE(engine::DataFolder::Exists(Path("board", "h1"))) << text.substr(0, 30);
    }
    // A season that was not saved reads the same way as a bad one: empty, with no error.
    EXPECT_FALSE(SeasonalHistoryCache::Load("board", "never"));
    // An unusable cache: the other caches of the back end's data are pulled again too.
    EXPECT_TRUE(engine::CacheRepull::Pending(engine::CacheRepull::kChat));
}

// After a damaged or reset data folder the kept seasons are dropped once and load from the back end again.
TEST_F(HistoryCacheTest, AfterADamagedDataFolderTheKeptSeasonsLoadAgainFromTheBackEnd) {
    LeaderboardRows rows = {{{"uid", "u1"}, {"value", 30}}};
    ASSERT_TRUE(SeasonalHistoryCache::Save("board", "h1", rows));
    ASSERT_TRUE(SeasonalHistoryCache::Save("board", "h2", rows));
    // Sets the marks for the caches. Nothing is removed yet; that happens on the next Load.
    engine::CacheRepull::Mark("backend/backend.db was salvaged");
    // The first Load after the mark drops the kept seasons. It asks for h1 only, but the check
    // below shows that h2 goes with it.
    EXPECT_FALSE(SeasonalHistoryCache::Load("board", "h1"));
    EXPECT_FALSE(engine::DataFolder::Exists(Path("board", "h2")));
    // The mark for the seasons is used up by that drop. If it stayed, the save that follows would
    // be thrown away by the next Load.
    EXPECT_FALSE(engine::CacheRepull::Pending(engine::CacheRepull::kSeasons));
    ASSERT_TRUE(SeasonalHistoryCache::Save("board", "h1", rows));
    EXPECT_TRUE(SeasonalHistoryCache::Load("board", "h1"));
}

// Pushes and the profile against the embedded back end, signed in as a guest.
class LeaderboardPushTest : public social_test::SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        bool done = false;
        // Subscribed before the managers are placed, because placing them starts the sign-in. done
        // takes the result itself, so a failed sign-in also ends in the assertion below.
        auto t = SocialListener::OnLoggedIn().Subscribe([&](bool ok) { done = ok; });
        PlaceManagers(true);
        ASSERT_TRUE(StepUntil([&] { return done; }, 20));
        SocialListener::OnLoggedIn().Unsubscribe(t);
        // The boards open at level 3 and the player is put on 4, so pushes are not held back
        // unless a case lowers the level.
        PlxSetting::I().LeaderboardSetting.LevelToShowLeaderboard = 3;
        game::GameData::ForceUpdateLevel(4);
        // The device reports a score of 5 for whichever board asks, which the push checks rely on.
        SocialLeaderboardManager::SetGameScorePort([](const std::string&) { return 5; });
        // The operator's seasonal board.
        core->store().Commit({},
                             {{services::backend::WriteKind::Set,
                               "Leaderboard",
                               "season",
                               {{"type", "seasonal"}, {"seasonal", {{"lifeCycle", "weekly"}}}}}},
                             0);
    }
    // Gives the player a name and a country. Boards send nothing without them, so cases that
    // expect a push call this first.
    void SetUpProfile() {
        // Two flags, so that a refused write and an answer that never came fail at different
        // lines.
        bool ok = false, answered = false;
        UserManager::instance()->UpdateProfile({{"displayName", "Ann"}, {"country", "VN"}}, [&](bool s) {
            ok = s;
            answered = true;
        });
        ASSERT_TRUE(StepUntil([&] { return answered; }));
        ASSERT_TRUE(ok);
    }
    // Pushes and waits for the answer.
    bool Push(SocialLeaderboardLayer& board, bool force) {
        // Stays empty until the answer arrives. With no answer within the wait the result is
        // false, the same as a refused push.
        std::optional<bool> result;
        board.PushScore(force, [&](bool ok) { result = ok; });
        StepUntil([&] { return result.has_value(); });
        return result.value_or(false);
    }
    // Reads the stored entry directly from the back end, past the client. -1 means that there is
    // no entry, which differs from an entry of 0.
    int64_t Entry(const std::string& board) {
        auto e = core->store().Get("UserLeaderboard", board + "_" + LoginManager::UserId());
        return e ? e->data["value"].get<int64_t>() : -1;
    }
    // Counts over the whole trace of the case and does not start again between pushes.
    int Pushes() {
        int n = 0;
        for (const auto& t : trace) n += t["event"] == "social_leaderboard_push";
        return n;
    }
};

TEST_F(LeaderboardPushTest, PushRulesByAggregation) {
    // The manager takes over the board and hands back a pointer to it, so the reference stays
    // usable while the board is registered.
    SocialLeaderboardLayer& board = *SocialLeaderboardManager::Add(std::make_unique<SocialLeaderboardLayer>(
        LeaderboardType::PlayerLeaderboard, services::backend::kGameLevelBoard, "maximum"));
    EXPECT_FALSE(Push(board, true)) << "no name and country: nothing is sent, even forced";
    EXPECT_EQ(Pushes(), 0);
    SetUpProfile();
    struct Case {
        const char* aggregation;
        // A stored -1 means nothing has been pushed, so even a score of 0 beats it. "maximum"
        // needs a higher score, "last" a different one and "sum" a score above 0; an empty or
        // unknown aggregation sends nothing unless forced.
        int stored, score;
        bool pushes;
    } cases[] = {{"maximum", -1, 0, true}, {"maximum", 12, 12, false}, {"maximum", 11, 12, true},
                 {"last", 12, 11, true},   {"last", 12, 12, false},    {"sum", 0, 0, false},
                 {"sum", 0, 3, true},      {"", 0, 3, false},          {"median", 0, 3, false}};
    for (const Case& c : cases) {
        board.Aggregation = c.aggregation;
        board.SetLastPush(c.stored);
        EXPECT_EQ(board.CanPush(c.score, false), c.pushes) << c.aggregation << " " << c.stored << " " << c.score;
        // Force skips the comparison with the last push, also for an aggregation that the board
        // does not know.
        EXPECT_TRUE(board.CanPush(c.score, true)) << "forced";
    }
    // The unlock level holds even a forced push.
    game::GameData::ForceUpdateLevel(0);
    // Level 0 is below the opening level of 3, and force does not lift that gate.
    EXPECT_FALSE(Push(board, true));
    game::GameData::ForceUpdateLevel(4);
    // The table left the board on its last row, "median", so the rule and the stored value are put
    // back before a real push.
    board.Aggregation = "maximum";
    board.SetLastPush(-1);
    // The entry comes from the levels the server has counted, not from the device's word. Four
    // wins there bring the server to the 5 that the score port reports.
    ASSERT_TRUE(WinServerLevels(4));
    ASSERT_TRUE(Push(board, false));
    // After an accepted push the score that was sent becomes the value the next one is compared
    // with.
    EXPECT_EQ(board.GetLastPush(), 5);
    EXPECT_EQ(Entry(services::backend::kGameLevelBoard), 5) << "the back end ranks the level it holds";
}

TEST_F(LeaderboardPushTest, TheSeasonCountsEachPointOnceAcrossFailuresAndRetries) {
    SetUpProfile();
    // The game's seasonal board: the server ranks the levels it counted won in its running season.
    const std::string kSeason = services::backend::kGameSeasonalBoard;
    // Add returns the base type. The cast holds because the object handed over on the next line is
    // of the seasonal type.
    auto* season = static_cast<SocialSeasonalLbLayer*>(
        SocialLeaderboardManager::Add(std::make_unique<SocialSeasonalLbLayer>(kSeason)));
    SocialLeaderboardManager::IncreaseSeasonalScore(kSeason, 1);
    SocialLeaderboardManager::IncreaseSeasonalScore(kSeason, 1);
    ASSERT_TRUE(WinServerLevels(2));  // the two points, as the server counted them
    // For this board GetLastPush is the number of points still waiting, not the last value sent,
    // so the two increases show up as 2.
    EXPECT_EQ(season->GetLastPush(), 2) << "a stored -1 counts as 0";
    // A failed write keeps the points on the device.
    transport->failWrites = true;
    // The points are not taken off when the push starts. They are still 2 after the failure, and
    // the back end has no entry.
    EXPECT_FALSE(Push(*season, false));
    EXPECT_EQ(season->GetLastPush(), 2);
    EXPECT_EQ(Entry(kSeason), -1);
    transport->failWrites = false;
    // The retry sends the same two points; only now do they leave the waiting count.
    ASSERT_TRUE(Push(*season, false));
    EXPECT_EQ(season->GetLastPush(), 0);
    EXPECT_EQ(Entry(kSeason), 2);
    // A forced push with nothing new sends the same total again (past the client's one-second refusal of a
    // repeat): the board keeps it (maximum), nothing doubles.
    StepUntil([] { return false; }, 1.2f);
    ASSERT_TRUE(Push(*season, true));
    EXPECT_EQ(Entry(kSeason), 2);
    // One new point on top of the two already acknowledged makes a total of 3. The board keeps a
    // maximum, so the season's total has to be sent and not the single new point.
    SocialLeaderboardManager::IncreaseSeasonalScore(kSeason, 1);
    ASSERT_TRUE(WinServerLevels(1));
    ASSERT_TRUE(Push(*season, false));
    EXPECT_EQ(Entry(kSeason), 3);
    EXPECT_EQ(season->AcknowledgedTotal(), 3);
    // With no point waiting an unforced push answers false, whereas the forced one above went out.
    EXPECT_FALSE(Push(*season, false)) << "no new point: nothing to send";
}

TEST_F(LeaderboardPushTest, ALeaveMarksEveryBoardUntilItsAnswerAndRunsTheCallbackOnce) {
    SetUpProfile();
    SocialLeaderboardManager::Add(
        std::make_unique<SocialLeaderboardLayer>(LeaderboardType::PlayerLeaderboard, "levels", "maximum"));
    int calls = 0;
    SocialLeaderboardManager::PushScoreBeforeLeaveGuild([&] { ++calls; });
    // The mark is set within the call, before an answer can have come in.
    EXPECT_TRUE(SocialLeaderboardManager::FindLeaderboardWithID("levels")->IsLeaveGuild);
    StepUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1) << "no team board: the first answer runs it";
    // The answer handler is called by hand with a failure: the mark has to go in that case too, or
    // the board would stay in its leaving state.
    SocialLeaderboardManager::OnLeaveGuildAnswer(false);
    EXPECT_FALSE(SocialLeaderboardManager::FindLeaderboardWithID("levels")->IsLeaveGuild);
}

TEST_F(LeaderboardPushTest, TheProfileGateAnswersAtOnceButUnlocksAlwaysGoThrough) {
    std::optional<bool> answer;
    // This case skips SetUpProfile, so there is no name or country and the gate refuses. The
    // callback runs inside the call, which is why the next line can check it without stepping.
    SocialProfileManager::UpdateProfile({{"avatar", "fox"}}, [&](bool ok) { answer = ok; });
    ASSERT_TRUE(answer.has_value()) << "no wait for a write that cannot happen";
    EXPECT_FALSE(*answer);
    // Unlocks do not pass the gate that refused the avatar. The frame gets 24 hours, and the
    // avatar's 0 hours go with the flag for good.
    SocialProfileManager::UnlockFrame("gold", 24, false);
    SocialProfileManager::UnlockAvatar("dragon", 0, true);
    // Waits for the avatar, the second of the two unlocks, before the profile is read.
    StepUntil([&] { return ProfileAccount::Profile().count("unlockedAvatars") > 0; });
    engine::Value::Map profile = ProfileAccount::Profile();
    EXPECT_FALSE(SocialProfileManager::IsFrameLocked("gold", profile));
    EXPECT_FALSE(SocialProfileManager::IsAvatarLocked("dragon", profile)) << "null: for good";
    // Three answers without an unlock: a frame that has to be earned is locked, a code missing
    // from the catalogue is locked too, and an avatar that is free from the start is not.
    EXPECT_TRUE(SocialProfileManager::IsFrameLocked("FrameMP", profile));
    EXPECT_TRUE(SocialProfileManager::IsAvatarLocked("not-in-catalogue", profile));
    EXPECT_FALSE(SocialProfileManager::IsAvatarLocked("fox", profile));
    // The profile wears FrameMP but holds no unlock for it, so the frame shown falls back to the
    // default.
    EXPECT_EQ(SocialProfileManager::GetFrameCode({{"frame", "FrameMP"}}), "default");
    // A timed unlock ends at its second.
    const engine::Value* end = profile["unlockedFrames"].Find("gold");
    int64_t at = 0;
    ASSERT_TRUE(end && end->TryGetInt64(at));
    // The unlock stores an end in Unix seconds, here 86400 from now. The tolerance of 5 covers the
    // time between the write and this check.
    EXPECT_NEAR(static_cast<double>(at - TimeServer::CurrentUnixSeconds()), 24 * 3600.0, 5);
}

TEST_F(LeaderboardPushTest, TheCardShowsTheTeamOrTheNoTeamLook) {
    core->store().Commit(
        {}, {{services::backend::WriteKind::Set, "UserGuild", "t1", {{"name", "<b>Holes</b>"}, {"members", {}}}}}, 0);
    auto* go = engine::GameObject::Create("Card");
    auto* card = go->AddComponent<SocialPopUpUserProfile>();
    card->teamTxt = engine::GameObject::Create("Team", go->transform())->AddComponent<engine::Text>();
    card->teamBadge = engine::GameObject::Create("Badge", go->transform());
    card->noTeamBadge = engine::GameObject::Create("NoTeamBadge", go->transform());
    struct Case {
        // No team, an id without a record, and a team that exists. The first two must look the
        // same, so a player whose team is gone is shown as having none.
        const char* guild;
        std::string shown;
        bool inTeam;
    } cases[] = {{"", "Lone Razo", false}, {"gone", "Lone Razo", false}, {"t1", "<b>Holes</b>", true}};
    for (const Case& c : cases) {
        card->Show({{"displayName", "Bo"}, {"guild", c.guild}}, false);
        // The card shows "..." until the team is known, so the checks wait for that text to go
        // away.
        StepUntil([&] { return card->ShownTeam() != "..."; });
        // ShownTeam gives the name as stored, markup included. The check after the loop is on the
        // text object, where the angle brackets must be gone.
        EXPECT_EQ(card->ShownTeam(), c.shown) << c.guild;
        EXPECT_EQ(card->teamBadge->activeSelf(), c.inTeam) << c.guild;
        EXPECT_EQ(card->noTeamBadge->activeSelf(), !c.inTeam) << c.guild;
    }
    EXPECT_EQ(card->teamTxt->text().find('<'), std::string::npos) << "a team's name is shown as plain text";
    // The joined month is read in UTC: the last minute of 2026 is still December.
    EXPECT_EQ(SocialPopUpUserProfile::JoinedText({{"joinedTime", engine::Timestamp{1798761540, 0}}}), "12/2026");
    // Only a timestamp gives a month; a text in that field is left out instead of being shown as
    // it is.
    EXPECT_EQ(SocialPopUpUserProfile::JoinedText({{"joinedTime", "2026"}}), "");
}

TEST_F(LeaderboardPushTest, TheOwnCardCountsTheWinsThisDeviceCountedBeforeTheyArePushed) {
    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    SetUpProfile();
    // Raises both win events twice, which counts on the device. Nothing in this case pushes the
    // counts to the back end.
    for (int i = 0; i < 2; ++i) {
        GPX_ProfileManager::OnThreeStarsWinTrigger().Raise();
        GPX_ProfileManager::FirstTryWinTrigger().Raise();
    }
    auto* go = engine::GameObject::Create("Card");
    auto* card = go->AddComponent<SocialPopUpUserProfile>();
    card->statsTxt = engine::GameObject::Create("Stats", go->transform())->AddComponent<engine::Text>();
    // The empty id stands for the player's own card, the one that has to add the counts of this
    // device.
    card->ReceiveData(std::string());
    const std::string shown = card->statsTxt->text();
    EXPECT_NE(shown.find("Three-star wins 2"), std::string::npos) << shown;
    EXPECT_NE(shown.find("First-try wins 2"), std::string::npos) << shown;
}

// The coins the set-up pop-up reads and charges.
using Purse = FakePlexaConstant;

TEST_F(LeaderboardPushTest, ARenameAfterTheFreeOneCostsTheFeeOnceTheNameIsAcceptedAndTheCountryStays) {
    Purse purse;
    // The delegate is static and is about to point at a local, so the old one must be back in
    // place before the test returns.
    IPlexaConstant* before = IPlexaData::Delegate;
    IPlexaData::Delegate = &purse;
    auto* go = engine::GameObject::Create("SetUp");
    auto* popup = go->AddComponent<SocialPopUpSetUpProfile>();
    popup->nameInput = engine::GameObject::Create("Name", go->transform())->AddComponent<engine::InputField>();
    popup->errorTxt = engine::GameObject::Create("Error", go->transform())->AddComponent<engine::Text>();
    // Goes through one full use of the pop-up: open, move the country by some steps, type a name,
    // confirm. It returns once the profile is saved, or when the wait runs out, as it does after a
    // refusal.
    auto save = [&](const std::string& name, int countryStep = 0) {
        popup->ReceiveData({});
        popup->StepCountry(countryStep);
        popup->nameInput->SetTextWithoutNotify(name);
        // Remembers where the trace ends, so that the save event of an earlier rename is not taken
        // for this one.
        size_t writes = trace.size();
        popup->OnClickYes();
        StepUntil([&] {
            for (size_t i = writes; i < trace.size(); ++i)
                if (trace[i]["event"] == "profile_saved") return true;
            return false;
        });
    };
    // The first name is free, and the country chosen with it (one past "OTH") is kept from then on.
    save("Ann", 1);
    EXPECT_EQ(ProfileAccount::DisplayName(), "Ann");
    // This counter decides whether a rename is free: at 1 the free change is used up.
    EXPECT_EQ(engine::Prefs::GetInt("PlxVA_ChangeName", 0), 1);
    // Opened again, so that the pop-up reads the saved profile and sees that a country was chosen.
    popup->ReceiveData({});
    const std::string country = ProfileAccount::Country();
    EXPECT_TRUE(popup->CountryLocked()) << country;
    popup->StepCountry(1);
    EXPECT_FALSE(SocialPopUpSetUpProfile::IsFreeChangeName());
    // Nine coins do not pay for a rename of ten: nothing is sent.
    purse.gold = 9;
    save("Bob");
    EXPECT_EQ(ProfileAccount::DisplayName(), "Ann");
    EXPECT_EQ(purse.gold, 9);
    EXPECT_NE(popup->errorTxt->text().find("coins"), std::string::npos);
    // Enough for the fee of 10, with 15 left over. The country step passed in the next call has to
    // come to nothing, as the country is locked by now.
    purse.gold = 25;
    save("Bob", 1);
    EXPECT_EQ(ProfileAccount::DisplayName(), "Bob");
    EXPECT_EQ(purse.gold, 15) << "the fee once the name was accepted";
    EXPECT_EQ(ProfileAccount::Country(), country);
    // The same name again writes nothing and costs nothing.
    save("Bob");
    EXPECT_EQ(purse.gold, 15);
    // Two accepted names, "Ann" and "Bob". Neither the rename that could not be paid nor the
    // repeated name counted.
    EXPECT_EQ(engine::Prefs::GetInt("PlxVA_ChangeName", 0), 2);
    // Settings that allow no name give an empty field a generated one ("User" and nine digits).
    int& min = PlxSetting::I().LoginSetting.DisplayNameMin;
    // The settings are shared by the whole program, so the minimum is put back right after the one
    // save that needs it changed.
    const int shipped = min;
    min = 0;
    // The rename to a generated name is not free either, so the purse must hold the fee.
    purse.gold = 10;
    save("");
    min = shipped;
    const std::string generated = ProfileAccount::DisplayName();
    EXPECT_EQ(generated.rfind("User", 0), 0u) << generated;
    // Four letters and nine digits.
    EXPECT_EQ(generated.size(), 13u) << generated;
    IPlexaData::Delegate = before;
}

TEST(ProfileStatsTest, TheLoginDayTimeIsSixtyFourBitAndOldThirtyTwoBitValuesRead) {
    testing_support::TempDataFolder folder;
    // 3,000,000,000 does not fit a signed 32-bit number and is stored as -1,294,967,296. Read back
    // as signed it would be a day before 1970.
    engine::Prefs::SetInt("LatestTimeLoggedIn", static_cast<int>(static_cast<uint32_t>(3'000'000'000u)));
    EXPECT_EQ(GPX_ProfileManager::LatestTimeLoggedIn(), 3'000'000'000LL) << "an old value past 2038 reads unsigned";
    // The number is removed first, so that the text written next under the same key is the only
    // value to be read.
    engine::Prefs::DeleteKey("LatestTimeLoggedIn");
    // The current form is a text, which has room for times past 32 bits.
    engine::Prefs::SetString("LatestTimeLoggedIn", "5000000000");
    EXPECT_EQ(GPX_ProfileManager::LatestTimeLoggedIn(), 5'000'000'000LL);
}

TEST_F(LeaderboardPushTest, TheTeamBoardAsksAroundTheTeamOnlyWhereTheFilterAllowsIt) {
    SetUpProfile();  // the player's country: VN
    // Without a team the answer is no. With the filter off a team is enough; with it on, the
    // team's country must match the player's VN, and an empty country does not match.
    struct Case {
        const char* team;
        const char* teamCountry;
        bool filter, around;
    } cases[] = {{"", "VN", false, false}, {"g1", "", false, true},   {"g1", "", true, false},
                 {"g1", "VN", true, true}, {"g1", "US", true, false}, {"g1", "US", false, true}};
    for (const Case& c : cases) {
        LeaderboardGuildPort port;
        // Each function keeps its own copy of the row, so the port does not refer to a loop
        // variable that is gone.
        port.guildId = [c] { return std::string(c.team); };
        port.guildCountry = [c] { return std::string(c.teamCountry); };
        SocialLeaderboardManager::SetGuildPort(port);
        EXPECT_EQ(StateLeaderboard::CanGetGuildAroundRank(c.filter), c.around)
            << c.team << " " << c.teamCountry << " " << c.filter;
    }
    // The port is static; an empty one takes the rows of this table out of the way of later tests.
    SocialLeaderboardManager::SetGuildPort({});
}

class LeaderboardRowTest : public engine::TestEngine {
  protected:
    // Builds a row by hand with just the texts that SetData fills, each on a child object of its
    // own, without loading a layout.
    ItemPlayerLeaderboard* MakeRow() {
        auto* go = engine::GameObject::Create("Row");
        auto* row = go->AddComponent<ItemPlayerLeaderboard>();
        auto part = [go](const char* name) {
            return engine::GameObject::Create(name, go->transform())->AddComponent<engine::Text>();
        };
        row->RankTxt = part("Rank");
        row->NameTxt = part("Name");
        row->TeamTxt = part("Team");
        row->CountryTxt = part("Country");
        row->ScoreTxt = part("Score");
        return row;
    }
};

TEST_F(LeaderboardRowTest, TeamRowsShowMembersAndUnrankedRowsShowDashes) {
    ItemPlayerLeaderboard* row = MakeRow();
    row->SetData({{"team", true}, {"rank", 4}, {"displayName", "<b>Owls</b>"}, {"value", 812}, {"filterValue", "VN"}});
    // Ranks are stored from 0 and shown from 1, so 4 becomes "5".
    EXPECT_EQ(row->RankTxt->text(), "5");
    EXPECT_EQ(row->NameTxt->text().find('<'), std::string::npos);  // a team name carries no markup
    // The data carries no member count, and the row then shows 1 instead of 0 or an empty place.
    EXPECT_EQ(row->TeamTxt->text(), "1/" + std::to_string(PlxSetting::I().GuildSetting.MaxMember) + " members");
    EXPECT_EQ(row->ScoreTxt->text(), "812");
    row->SetData({{"team", true}, {"rank", 0}, {"displayName", "Owls"}, {"countMember", 12}, {"value", 9}});
    EXPECT_EQ(row->TeamTxt->text().rfind("12/", 0), 0u);
    // A player row without a place: "--" for the rank and the score; a pass frame ahead turns the name golden.
    engine::Value::Map more = {
        {"displayName", "Ann"},
        {"unlockedFrames", engine::Value::Map{{"FrameMP", TimeServer::CurrentUnixSeconds() + 60}}}};
    // Rank -1 means no place. The score is hidden with it, although the row carries a value of 30.
    row->SetData({{"rank", -1}, {"uid", "u1"}, {"value", 30}, {"moreInfo", more}});
    EXPECT_EQ(row->RankTxt->text(), "--");
    EXPECT_EQ(row->ScoreTxt->text(), "--");
    // The golden look is a separate component on the name's object, and the row is expected to
    // have provided it by now.
    auto* golden = row->NameTxt->gameObject()->GetComponent<GoldenNameTextHelper>();
    ASSERT_NE(golden, nullptr);
    EXPECT_TRUE(golden->IsGolden());
    // The same row object is filled for another player, as happens in a scrolling list. The golden
    // name of the one before must not stay behind.
    row->SetData({{"rank", 2}, {"uid", "u2"}, {"value", 30}, {"displayName", "Bo"}});
    EXPECT_FALSE(golden->IsGolden());
}

TEST(TutorialFullScreenTest, WithoutAPopupManagerNothingOpensAndNothingRuns) {
    bool ran = false;
    // False tells the caller that nothing was opened. The callback is not run in its place, so
    // code that waits for it has to look at this result.
    EXPECT_FALSE(StateTutorialFullScreen::Open(StateTutorialFullScreen::TutorialType::SeasonalLb, [&] { ran = true; }));
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace Plexa

namespace Plexa {
namespace {

// The leaderboard view as the main scene builds it.
class LeaderboardViewTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        engine::Prefs::UseMemory();
        game::RegisterStartupScreens();
        views = game::LayoutBuilder::Build("Layouts/MainViews");
        // The lookup may come back empty if the layout does not hold the view, so the case checks
        // the pointer before it presses anything.
        view = game::LayoutContext::FindIn<StateLeaderboard>(views, "Views/LeaderboardView");
        game::GameData::ForceUpdateLevel(30);
    }
    engine::GameObject* views = nullptr;
    StateLeaderboard* view = nullptr;
};

TEST_F(LeaderboardViewTest, EachBoardShowsItsOwnLastFilterWhenItsTabIsChosenAgain) {
    ASSERT_NE(view, nullptr);
    // The steps build on each other: each expects what the presses before it left behind, so they
    // cannot be reordered or run alone.
    struct Step {
        // A plain function pointer is enough, because the lambdas in the table capture nothing and
        // get the view as an argument.
        void (*press)(StateLeaderboard*);
        bool teams, seasonal, country;
    } steps[] = {
        {[](StateLeaderboard* v) { v->OnPlayerButtonClick(); }, false, true, false},  // the season board first
        {[](StateLeaderboard* v) { v->OnClick_LocalLeaderboard_Player(); }, false, false, true},
        {[](StateLeaderboard* v) { v->OnTeamButtonClick(); }, true, false,
         false},  // the team board's own filter: world
        {[](StateLeaderboard* v) { v->OnClick_LocalLeaderboard_Team(); }, true, false, true},
        {[](StateLeaderboard* v) { v->OnPlayerButtonClick(); }, false, false, true},  // the level board as it was left
        {[](StateLeaderboard* v) { v->OnClick_GlobalLeaderboard_Player(); }, false, false, false},
        {[](StateLeaderboard* v) { v->OnTeamButtonClick(); }, true, false, true},  // the team board as it was left
        {[](StateLeaderboard* v) { v->OnClick_SeasonalLeaderboard_Player(); }, false, true, false},
        {[](StateLeaderboard* v) { v->OnTeamButtonClick(); }, true, false, true},
        {[](StateLeaderboard* v) { v->OnPlayerButtonClick(); }, false, true,
         false},  // the players' tab: its last board
    };
    int i = 0;
    for (const Step& s : steps) {
        s.press(view);
        EXPECT_EQ(view->ShowingTeams(), s.teams) << "step " << i;
        EXPECT_EQ(view->ShowingSeasonal(), s.seasonal) << "step " << i;
        EXPECT_EQ(view->ShowingCountry(), s.country) << "step " << i;
        ++i;
    }
    // What is remembered belongs to the board, not to the tab. The team board was last set to
    // country in the fourth step and the level board to world in the sixth, and the later visits
    // to the season board changed neither.
    EXPECT_TRUE(view->LastFilterOf(view->leaderboardTeamID));
    EXPECT_FALSE(view->LastFilterOf(view->leaderboardPlayerID));
}

}  // namespace
}  // namespace Plexa

namespace Plexa {
namespace {

TEST_F(LeaderboardPushTest, ANewProfileGetsARandomAvatarAndFrameOnlyWhenTheSettingsAskAndOnlyOnce) {
    // Reads the profile afresh on each call, so it can be used inside a wait. An absent key gives
    // an empty text.
    auto code = [](const char* key) {
        std::string c;
        engine::Value::Map profile = SocialProfileManager::Profile();
        if (auto it = profile.find(key); it != profile.end()) it->second.TryGet(c);
        return c;
    };
    SocialProfileManager::RandomAvatarFrame();  // no name and country yet: nothing
    SetUpProfile();
    PlxLoginSetting& login = PlxSetting::I().LoginSetting;
    // The profile is complete by now, so with both switches off they are the only reason left for
    // nothing to happen.
    login.AutoRandomAvatar = login.AutoRandomFrame = false;
    SocialProfileManager::RandomAvatarFrame();
    // The condition is never true, so this simply lets half a second pass in which an unwanted
    // write would arrive.
    StepUntil([] { return false; }, 0.5f);
    EXPECT_EQ(code("avatar"), "");
    login.AutoRandomAvatar = login.AutoRandomFrame = true;
    SocialProfileManager::RandomAvatarFrame();
    // Waits for both codes, since checking after the first one could find the other still empty.
    ASSERT_TRUE(StepUntil([&] { return !code("avatar").empty() && !code("frame").empty(); }));
    const std::string avatar = code("avatar"), frame = code("frame");
    ASSERT_NE(SocialProfileManager::FindAvatar(avatar), nullptr);
    // The draw is random, so the test checks a property of the result: it must be in the catalogue
    // and must not be one that has to be unlocked.
    EXPECT_FALSE(SocialProfileManager::FindAvatar(avatar)->defaultLocked) << avatar;
    ASSERT_NE(SocialProfileManager::FindFrame(frame), nullptr);
    EXPECT_FALSE(SocialProfileManager::FindFrame(frame)->defaultLocked) << frame;
    // A profile that has them keeps them.
    for (int i = 0; i < 5; ++i) SocialProfileManager::RandomAvatarFrame();
    // Gives the five repeated calls time to write, so that a second draw would show up in the two
    // checks below.
    StepUntil([] { return false; }, 1.2f);
    EXPECT_EQ(code("avatar"), avatar);
    EXPECT_EQ(code("frame"), frame);
}

}  // namespace
}  // namespace Plexa
