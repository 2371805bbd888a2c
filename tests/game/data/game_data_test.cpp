/*
 * Checks how saved player progress is defaulted, changed and stored, by calling GameData's static
 * methods and reading the effect back through its getters or straight from the Prefs keys
 * underneath. Each test starts from an emptied in-memory store, so a getter's first answer is its
 * default. The star chest test moves to an SQLite file on disk in order to cross a restart. Where
 * a test needs a value the setters would not write, it puts it under the key directly.
 */
#include "game/data/game_data.h"

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/io/prefs.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::Prefs;

class GameDataTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        Prefs::UseMemory();
        Prefs::DeleteAll();
    }
};

TEST_F(GameDataTest, FreshInstallDefaults) {
    struct Case {
        const char* what;
        int actual;
        int expected;
    };
    // The getters run in row order while the array is built, before the first comparison, so a
    // getter that changes stored state could alter a later row.
    Case cases[] = {
        {"coins", GameData::GetCoin(), 0},
        {"compass", GameData::GetCompass(), 3},
        {"freeze", GameData::GetFreeze(), 3},
        {"magnet", GameData::GetMagnet(), 3},
        {"shield", GameData::GetShield(), 3},
        {"growth", GameData::GetGrowth(), 3},
        {"lightning", GameData::GetLightning(), 3},
        {"extra time", GameData::GetExtraTime(), 3},
        {"level index", GameData::GetCurrentLevel(), 0},
        {"display level", GameData::GetCurrentDisplayLevel(), 1},
        {"first try", GameData::GetFirstTryCurrentLevel(), 1},
        {"star multiple", GameData::GetStarMultipleCount(), 3},
        {"level chest", GameData::GetLevelChestRewardNext(), 1},
        {"team offer day", GameData::GetTodayOpenPopupTeamOffer(), -1},
        {"collect object day", GameData::GetTodayOpenPopupCollectObject(), -1},
        {"pass day", GameData::GetTodayOpenPopupMissionPass(), -1},
        {"piggy day", GameData::GetTodayOpenPopupPiggyBank(), -1},
        {"double pack day", GameData::GetTodayAutoShowPopupDoublePack(), -1},
        {"weekly pack day", GameData::GetDayShowWeeklyChallengePack(), -1},
        {"invite day", GameData::GetShowFbInviteInDay(), 0},
        {"sound on", GameData::GetIsSound(), 1},
        {"vibrate on", GameData::GetIsVibrate(), 1},
        {"first open", GameData::FirstOpen(), 1},
    };
    // EXPECT rather than ASSERT, so one wrong default does not hide the rows after it.
    for (auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST_F(GameDataTest, BoosterFloorsAndPlainModifiers) {
    GameData::SetLightningMinutePrevSelected(15);
    // 3 - 5 would be -2, but the count is held at 0, and running out also clears the remembered
    // duration of 15.
    GameData::IncreaseLightning(-5);
    EXPECT_EQ(Prefs::GetInt("lightning", -99), 0);
    EXPECT_EQ(GameData::GetLightningMinutePrevSelected(), 0);
    // The plain modifier has no floor: 3 - 5 is kept as -2.
    GameData::ModifyCompass(-5);
    EXPECT_EQ(GameData::GetCompass(), -2);
    // Writing the key directly bypasses the floor in IncreaseLightning, which leaves the getter to
    // catch the negative value.
    Prefs::SetInt("lightning", -4);
    EXPECT_EQ(GameData::GetLightning(), 0);
    EXPECT_EQ(Prefs::GetInt("lightning", -99), 0) << "the read repairs the stored value";
    GameData::SetExtraTimeMinutePrevSelected(30);
    GameData::IncreaseExtraTime(1);
    EXPECT_EQ(GameData::GetExtraTimeMinutePrevSelected(), 30) << "still at least one: the duration is kept";
    EXPECT_TRUE(log->Contains("modify compass"));
}

TEST_F(GameDataTest, StarChestSpareStarsAccumulateAndSurviveARestart) {
    // The process id in the name keeps test runs going on at the same time from sharing one file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("sandlow-gamedata-" + std::to_string(::getpid()) + ".sqlite"))
            .string();
    std::filesystem::remove(path);
    Prefs::Open(path);
    GameData::SetStarChestProgress(18);
    // The chest holds 20, so 18 + 5 = 23 fills it and puts 3 aside.
    GameData::IncreaseStarChestProgress(5);
    EXPECT_EQ(GameData::GetStarChestProgress(), 20);
    EXPECT_EQ(GameData::StarAmountSpare(), 3);
    GameData::IncreaseStarChestProgress(4);  // a second overflow before the chest is opened
    // The chest was already full, so all 4 new stars join the 3 set aside.
    EXPECT_EQ(GameData::StarAmountSpare(), 7);
    // Saving has to come before the reset, because only what is in the file can be read after
    // reopening it.
    Prefs::Save();
    engine::Engine::Reset();  // program state dropped; the store keeps the spare
    Prefs::Open(path);
    // Emptying the chest starts the next one with the 7 spare stars and clears the spare, so they
    // are counted once.
    GameData::ResetStarChestProgress();
    EXPECT_EQ(GameData::GetStarChestProgress(), 7);
    EXPECT_EQ(GameData::StarAmountSpare(), 0);
    GameData::SetStarChestProgress(18);
    // 18 + 2 fills the chest exactly, the edge at which nothing may spill over.
    GameData::IncreaseStarChestProgress(2);
    EXPECT_EQ(GameData::GetStarChestProgress(), 20);
    EXPECT_EQ(GameData::StarAmountSpare(), 0);
    // The store is moved off the file before the file and SQLite's two companion files are
    // deleted.
    Prefs::UseMemory();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

TEST_F(GameDataTest, CrownRushAndChestNumber) {
    GameData::SetCrownRushProgress(3);
    GameData::IncreaseShoppingBasketProgress();
    EXPECT_EQ(GameData::GetShoppingBasketProgress(), 3);
    EXPECT_EQ(GameData::GetShoppingBasketPrevProgress(), 3);
    // A higher crown rush value does not reach the basket by itself, while a negative one takes
    // the basket to 0.
    GameData::SetCrownRushProgress(7);
    EXPECT_EQ(GameData::GetShoppingBasketProgress(), 3);
    GameData::SetCrownRushProgress(-1);
    EXPECT_EQ(GameData::GetShoppingBasketProgress(), 0);
    // The rows sit on both sides of each step, 8 to 9 and 18 to 19. Levels 0 and 8 both give chest
    // 1, so the number follows from the level and not from how often the method is called.
    for (auto [level, chest] : {std::pair{0, 1}, {8, 1}, {9, 2}, {18, 2}, {19, 3}}) {
        GameData::ForceUpdateLevel(level);
        GameData::NextChestLevelProgress();
        EXPECT_EQ(GameData::GetLevelChestRewardNext(), chest) << "level " << level;
    }
}

TEST_F(GameDataTest, CoinEventsFlagsAndLocks) {
    int raised = 0;
    GameData::OnGemChanged().Subscribe([&] { ++raised; });
    GameData::IncreaseCoin(0);
    GameData::SetCoin(50);
    EXPECT_EQ(raised, 1);
    // The two flags read a stored 2 differently: the starter flag takes it as set, the ads flag
    // does not, so they cannot share one test for truth.
    Prefs::SetInt("shownStarter", 2);
    Prefs::SetInt("RemoveAds", 2);
    EXPECT_TRUE(GameData::IsShownStarter());
    EXPECT_FALSE(GameData::IsRemoveAds());
    GameData::SetPlayAnimationLock_MallPass();
    GameData::SetPlayAnimationLock_Piggy();
    // Clearing drops the piggy lock but leaves the mall pass lock in place.
    GameData::ClearPlayAnimationLock();
    EXPECT_TRUE(GameData::IsPlayAnimationLock_MallPass());
    EXPECT_FALSE(GameData::IsPlayAnimationLock_Piggy());
    GameData::IncreaseLoseStreak();
    Prefs::SetString("OriginalLevelStat", "x");
    GameData::UpdateLoseAndWinStreakWhenLoseGame();
    EXPECT_EQ(GameData::GetCurrentLoseStreak(), 2);
    GameData::ResetLoseStreak();
    EXPECT_EQ(Prefs::GetString("OriginalLevelStat", "?"), "");
}

TEST_F(GameDataTest, DatesAndJsonRoundTripAndReportBadText) {
    engine::DateTime d(2026, 12, 26, 10, 30, 0);
    GameData::SetNextWeeklySeasonStartDate(d);
    EXPECT_EQ(Prefs::GetString("NextSeasonStartDateTicks", ""), std::to_string(d.Ticks()));
    EXPECT_EQ(GameData::GetNextWeeklySeasonStartDate(), d);
    EXPECT_FALSE(GameData::FirstDayGetTimeServerExist());
    GameData::SetFirstDayGetTimeServer(engine::DateTime(d.Ticks(), engine::DateTimeKind::Utc));
    EXPECT_TRUE(GameData::FirstDayGetTimeServerExist());
    EXPECT_EQ(GameData::GetFirstDayGetTimeServer().Ticks(), d.Ticks());
    // Text that is not a tick count makes the getter return false, which is how a caller learns
    // that the date in out is not usable.
    Prefs::SetString("NextMissionPassSeasonStartDateTicks", "garbage");
    engine::DateTime out;
    EXPECT_FALSE(GameData::GetNextMissionPassSeasonStartDate(out));

    std::map<std::string, nlohmann::json> stats{{"wins", 3}, {"name", "x"}};
    GameData::SetProfileStats(stats);
    std::map<std::string, nlohmann::json> back;
    ASSERT_TRUE(GameData::GetProfileStats(back));
    EXPECT_EQ(back["wins"], 3);
    // This is valid JSON, but an array has no names to fill the map with, so it is refused like
    // broken text.
    Prefs::SetString("ProfileStats", "[1,2]");
    EXPECT_FALSE(GameData::GetProfileStats(back));
}

}  // namespace
}  // namespace game
