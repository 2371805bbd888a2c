// The team chest's window and status, timer texts, records, and what the screens derive from a season document.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "game/data/game_data.h"
#include "game/social/teamchest/team_chest_manager.h"
#include "game/social/teamchest/team_chest_screens.h"
#include "game/social/teamchest/team_chest_setting.h"
#include "support/test_engine.h"

namespace {

using namespace Plexa;
using Json = nlohmann::json;
using engine::DateTime;
using engine::DateTimeKind;

// Ticks are 100 ns, ten million to the second. An hour is 36,000,000,000 of them, too many for 32
// bits, hence the LL.
constexpr int64_t kHour = 3600LL * 10'000'000;
const int64_t kS = DateTime(2030, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc).Ticks();
const int64_t kE = kS + 7 * 24 * kHour;

class TeamChestTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        // Caching writes the season to the preferences, where the tests below read and overwrite
        // single keys. It comes after the base SetUp so that the engine is ready for it.
        TeamChestManager::CacheSeason({"s1", kS, kE, "teamchest", 2});
    }
};

// Two units are expected, starting at the largest that isn't zero. 90061 s is 1 d 1 h 1 m 1 s and
// shows "1d 1h"; 86460 s has no full hour, so the minutes take that place: "1d 1m". With hours and
// minutes both zero it stays "1d 0h", and a negative time reads as zero.
TEST(TeamChestTimer, Texts) {
    struct Case {
        int64_t seconds;
        const char* text;
    } cases[] = {{90061, "1d 1h"}, {86460, "1d 1m"}, {3661, "1h 1m"}, {59, "0m 59s"},
                 {0, "0m 0s"},     {86400, "1d 0h"}, {-5, "0m 0s"}};
    for (const auto& c : cases) EXPECT_EQ(TeamChestManager::ConvertTimer(c.seconds), c.text) << c.seconds;
}

// The open span runs a day behind the cached window: it starts at kS + 24 h and still holds at kE
// + 23 h, but is over by kE + 25 h. Between kS and the opening the status counts down.
TEST_F(TeamChestTest, StatusOverTheSeasonWindow) {
    struct Case {
        int64_t at;
        EventStatus status;
        const char* text;
        bool acceptsPoints;
    } cases[] = {
        {kS - kHour, EventStatus::None, "", false},
        {kS + kHour, EventStatus::CountDown, "Open in", false},
        {kS + 24 * kHour, EventStatus::Open, "End in", false},  // the open edge is not inside yet
        {kS + 25 * kHour, EventStatus::Open, "End in", true},
        {kE + 23 * kHour, EventStatus::Open, "End in", true},
        {kE + 25 * kHour, EventStatus::Close, "Closed", false},
    };
    for (const auto& c : cases) {
        TeamChestStatus s = TeamChestManager::GetTimeAndStatusEvent(c.at);
        EXPECT_EQ(s.status, c.status) << c.at;
        EXPECT_EQ(s.statusText, c.text) << c.at;
        EXPECT_EQ(TeamChestManager::IsInEventTime(c.at), c.acceptsPoints) << c.at;
    }
    // The countdown runs to the opening, not to kS: 24 h less the 2 h already gone.
    EXPECT_EQ(TeamChestManager::GetTimeAndStatusEvent(kS + 2 * kHour).countdown, "22h 0m");
    // The window keys hold decimal ticks; an unreadable close time means no season.
    EXPECT_EQ(engine::Prefs::GetString("TeamChestStartDate"), std::to_string(kS));
    engine::Prefs::SetString("TeamChestCloseTime", "soon");
    // 30 h after the start is inside the open span, so None can come only from the unreadable
    // close time.
    EXPECT_EQ(TeamChestManager::GetTimeAndStatusEvent(kS + 30 * kHour).status, EventStatus::None);
}

TEST_F(TeamChestTest, ARegistrationOfAnotherSeasonIsForgotten) {
    engine::Prefs::SetString("TeamChestRegisterTime", std::to_string(kS + 30 * kHour));
    EXPECT_TRUE(TeamChestManager::IsRegisterEvent(kS + 31 * kHour));
    // 30 h before the season starts, so this registration must belong to an earlier one.
    engine::Prefs::SetString("TeamChestRegisterTime", std::to_string(kS - 30 * kHour));
    // The question has a side effect: a stale registration is erased as it is answered, which the
    // next line checks.
    EXPECT_FALSE(TeamChestManager::IsRegisterEvent(kS + 31 * kHour));
    EXPECT_FALSE(engine::Prefs::HasKey("TeamChestRegisterTime"));
}

TEST_F(TeamChestTest, HeldPointsAreKeptAcrossRegistrationAndDroppedForAnotherSeason) {
    // 30 h in, points are accepted, so the refusal below is due to the level and not to the time.
    engine::Clock::Set(DateTime(kS + 30 * kHour, DateTimeKind::Utc));
    engine::GameObject* go = engine::GameObject::Create("Managers");
    auto* manager = go->AddComponent<TeamChestManager>();
    // Below the joining level won levels bring no points.
    game::GameData::ForceUpdateLevel(10);
    TeamChestAnswer refused;
    // `refused` is read right after the call, so the refusal has to reach the callback before
    // ReportScoreInSilent returns.
    manager->ReportScoreInSilent(2, false, [&refused](const TeamChestAnswer& a) { refused = a; });
    EXPECT_EQ(refused.code, "level");
    EXPECT_EQ(TeamChestManager::GetScoreOffline(), 0);
    game::GameData::ForceUpdateLevel(30);
    // Five points held for another season. They must go when the first report for s1 comes in: 2 +
    // 1 gives 3, where keeping them would give 8.
    engine::Prefs::SetString("TeamChestScoreSeason", "s0");
    engine::Prefs::SetInt("TeamChestScoreOffline", 5);
    // Not signed in: nothing can be sent, so the points wait (only this season's).
    manager->ReportScoreInSilent(2, false);
    manager->ReportScoreInSilent(1, false);
    EXPECT_EQ(TeamChestManager::GetScoreOffline(), 3);
    EXPECT_EQ(engine::Prefs::GetString("TeamChestScoreSeason"), "s1");
    // Destroyed at once, so the manager does not outlive the test that made it.
    engine::DestroyImmediate(go);
}

TEST(TeamChestSettings, TheShippedAssetIsReadOverTheDefaults) {
    Plexa::PlxEventSetting::Reload();
    EXPECT_TRUE(Plexa::PlxEventSetting::HasSetting());
    // Held by reference because the last check compares addresses: Texts() must hand out this very
    // object, not an equal copy.
    const Plexa::PlxTeamChestSetting& t = Plexa::PlxEventSetting::I().TeamChest;
    // The built-in default differs from the asset's word, so reading "team" below proves that the
    // asset was loaded over it.
    EXPECT_EQ(Plexa::PlxTeamChestSetting{}.guild_team_name, "guild");
    EXPECT_EQ(t.guild_team_name, "team");  // the asset's word for a team
    EXPECT_EQ(t.levelCanJoin, 25);
    EXPECT_EQ(&Plexa::TeamChestManager::Texts(), &t);
}

TEST(TeamChestRecords, SavedClaimsReadAnyNumberForm) {
    TeamChestEventUserSaved s =
        TeamChestEventUserSaved::FromJson({{"type", "teamchest"},
                                           {"uid", "s1"},
                                           {"claimedLeaderboard", int64_t{2}},
                                           {"receivedCheckpoints", Json::array({"2", 1, 2.0, "x"})},
                                           {"lastUpdateDate", {{"$ts", 0}}}});
    EXPECT_EQ(s.claimedLeaderboard, 2);
    // Text and floating-point numbers become ints, and the unreadable "x" becomes 0 instead of
    // being dropped, so the other entries keep their places.
    EXPECT_EQ(s.receivedCheckpoints, (std::vector<int>{2, 1, 2, 0}));
    // The stored time counts from the Unix epoch, so 0 becomes the epoch's tick value and not tick
    // 0.
    EXPECT_EQ(s.lastUpdateDate, DateTime::UnixEpochTicks);
}

// Builds a season document with chests at 10, 30 and 60 points. `total` is set apart from the
// members' scores, which need not add up to it. `mine` and `from` go into both "me" entries, so
// these differ only in score and update time.
UserEventData Doc(int total, std::vector<int> mine, const std::string& from = "") {
    Json members = Json::array();
    auto member = [](const char* uid, int score, int64_t updated, std::vector<int> rc, const std::string& from) {
        return Json{{"uid", uid},
                    {"name", uid},
                    {"scores", Json::array({{{"score", score}}})},
                    {"lastUpdateDate", {{"$ts", updated}}},
                    {"receivedCheckpoints", rc},
                    {"fromGuildId", from}};
    };
    // Has the highest score but is missing from the member list the board test passes, so a board
    // that failed to filter would show this entry first.
    members.push_back(member("gone", 9, 0, {0, 0, 0}, ""));
    members.push_back(member("me", 3, 5000, mine, from));
    members.push_back(member("b", 0, 0, {0, 0, 0}, ""));
    members.push_back(member("c", 6, 0, {0, 0, 0}, ""));
    members.push_back(member("me", 1, 9000, mine, from));  // registered twice: the later entry counts
    Json cps = Json::array({{{"value", 10}}, {{"value", 30}}, {{"value", 60}}});
    // Ranks count from zero: one gift for the leader, another for the next four.
    Json tops = Json::array({{{"minRank", 0}, {"maxRank", 0}}, {{"minRank", 1}, {"maxRank", 4}}});
    return UserEventData::FromJson(
        {{"info", {{"checkpoints", cps}, {"topGifts", tops}, {"totalScore", total}}}, {"members", members}});
}

TEST(TeamChestScreens, ChestRowStatesAndFill) {
    // One stretch of the bar for each chest. 20 points are halfway from 10 to 30, so the fill is
    // 0.2 + 0.5 * (0.6 - 0.2) = 0.4.
    std::vector<ProgressInfo> segments = {{0, 0.2f}, {0.2f, 0.6f}, {0.6f, 1}};
    ChestRowView v = ChestRow(Doc(20, {2, 1, 0}), "me", segments);
    EXPECT_EQ(v.states, (std::vector<int>{2, 1, 0}));
    EXPECT_NEAR(v.fill, 0.4f, 1e-5);  // halfway between the first and second chest
    EXPECT_EQ(ChestRow(Doc(60, {1, 1, 1}), "me", segments).fill, 1);
    // From another team: blocked, nothing claimable even where the entry holds claimable states.
    ChestRowView blocked = ChestRow(Doc(20, {1, 1, 0}, "team0"), "me", segments);
    EXPECT_TRUE(blocked.blocked);
    EXPECT_EQ(blocked.states, (std::vector<int>{0, 0, 0}));
    // A user without an entry gets -1 for each chest, which keeps "not taking part" apart from 0,
    // the state of a blocked member.
    EXPECT_EQ(ChestRow(Doc(20, {1, 1, 0}), "stranger", segments).states, (std::vector<int>{-1, -1, -1}));
}

TEST(TeamChestScreens, BoardListsCurrentMembersOnce) {
    // The members score c 6, me 1 and b 0, so c leads with rank 0 and takes the first gift.
    std::vector<BoardRow> rows = BoardRows(Doc(20, {0, 0, 0}), {"me", "b", "c"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].uid, "c");
    EXPECT_EQ(rows[0].chestIndex, 0);
    EXPECT_EQ(rows[1].uid, "me");
    EXPECT_EQ(rows[1].points, 1);  // the later of the two entries
    EXPECT_EQ(rows[1].rank, 1);
    EXPECT_EQ(rows[2].uid, "b");
    EXPECT_EQ(rows[2].rank, -1);  // no points: after the divider, no chest
    EXPECT_EQ(rows[2].chestIndex, -1);
}

TEST(TeamChestScreens, TagNamesTheFirstClaimableChest) {
    UserEventData d = Doc(20, {2, 1, 0});
    // State 2 is claimed and 1 is ready to claim, so the text passes over the first chest and
    // names the second.
    EXPECT_EQ(ChestTagText(d, d.Find("me")), "Congrats! Your team has reached second chest!");
    EXPECT_EQ(TeamChestManager::ChestName(0), "first chest");
    // Chest indexes count from zero; by index 3 the ordinal words have given way to the index plus
    // one.
    EXPECT_EQ(TeamChestManager::ChestName(3), "4 chest");
    EXPECT_EQ(ChestTagText(d, nullptr), "");
}

TEST(TeamChestScreens, ChatTagShowsTheChestToClaimElseTheOneFilling) {
    UserEventData claimable = Doc(20, {2, 1, 0});
    ChestTagView v = ChestTag(claimable, claimable.Find("me"));
    EXPECT_TRUE(v.full);
    EXPECT_EQ(v.chest, 1);
    // The team's total over the points this chest needs.
    EXPECT_EQ(v.score, "20/30");
    EXPECT_EQ(v.fullText, "Congrats! Your team has reached second chest!");

    UserEventData filling = Doc(20, {2, 0, 0});
    // Doc sets no checkpoint times, so they are added by hand: one here, where 20 points pass only
    // the chest at 10, and three below, where 60 points pass them all.
    filling.info.checkpointTimes.resize(1);
    v = ChestTag(filling, filling.Find("me"));
    EXPECT_FALSE(v.full);
    EXPECT_EQ(v.chest, 1);
    // Measured from zero, unlike the chest row, which measures from the chest before and would be
    // half full here.
    EXPECT_NEAR(v.fill, 20.0f / 30.0f, 1e-5);

    // No chest is in state 1, so there is nothing to claim, but not all are 2 either, so the tag
    // stays visible.
    UserEventData done = Doc(60, {2, -1, 0});
    done.info.checkpointTimes.resize(3);
    v = ChestTag(done, done.Find("me"));
    EXPECT_FALSE(v.full);
    EXPECT_TRUE(v.opened) << "the full chest with nothing to claim shows the opened last chest";
    EXPECT_EQ(v.chest, 2);

    UserEventData all = Doc(60, {2, 2, 2});
    EXPECT_TRUE(ChestTag(all, all.Find("me")).hidden) << "every chest claimed";
}

// Joining takes a high enough level and a season past its countdown; level 25 itself is enough. In
// the countdown row neither the join button nor the level condition shows, yet the label still
// reads "Join". The timer is 286 wide when the countdown has days and 232 otherwise.
TEST(TeamChestScreens, EventPopupButtonsFollowTheStatusAndTheJoiningLevel) {
    struct Case {
        bool enough;
        EventStatus status;
        int level;
        const char* countdown;
        bool join, condition;
        const char* label;
        float width;
    } cases[] = {
        {true, EventStatus::Open, 30, "2d 3h", true, false, "Join", 286},
        {true, EventStatus::End, 25, "0m 0s", true, false, "Join", 232},
        {true, EventStatus::CountDown, 30, "5h 2m", false, false, "Join", 232},
        {false, EventStatus::Open, 10, "5h 2m", false, true, "Continue", 232},
        {false, EventStatus::Open, 24, "1d 0h", false, true, "Continue", 286},
    };
    for (const Case& c : cases) {
        // The joining level is passed in as 25, so these rows do not depend on the shipped asset.
        TeamChestPopupView v = PopupView(c.enough, c.status, c.level, 25, c.countdown);
        EXPECT_EQ(v.join, c.join) << c.level << " " << static_cast<int>(c.status);
        // Just one of the two buttons shows at a time.
        EXPECT_EQ(v.cont, !c.join);
        EXPECT_EQ(v.condition, c.condition);
        EXPECT_EQ(v.content, !c.condition);
        EXPECT_EQ(v.continueLabel, c.label);
        EXPECT_EQ(v.timerWidth, c.width);
    }
}

}  // namespace
