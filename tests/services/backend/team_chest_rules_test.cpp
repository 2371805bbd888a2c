/*
 * Checks the team chest rules as plain functions on JSON, with no store, server or clock: each
 * call takes a season document and a time and returns an Outcome holding the resulting document or
 * a refusal. Tests chain these documents through Join and Add, and pass one document to several
 * calls to compare results from the same start. In a member's receivedCheckpoints, 0 is not
 * reached, 1 claimable, 2 claimed and -1 missed. claimedLeaderboard uses 0, 1 and 2 alike, with -1
 * for a member without points when the chest fills and -2 for one who registered too late.
 */
#include "services/backend/team_chest_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace services::backend;
using namespace services::backend::teamchest;

constexpr int64_t kSec = 1'000'000'000LL;
constexpr int64_t kStart = 1'800'000'000LL * kSec;
constexpr int64_t kEnd = kStart + 7 * 86400 * kSec;

Json Gifts(const char* name, int count) { return Json::array({{{"nameGift", name}, {"countGift", count}}}); }

// Thresholds are running totals, so the chest is full at 60, not at 10 + 30 + 60. Ranks count from
// 0: the first member gets 500 coins, the next two 200, and rank 3 falls outside every range.
Json Settings() {
    return {{"checkpoints", Json::array({{{"value", 10}, {"gifts", Gifts("coin", 50)}},
                                         {{"value", 30}, {"gifts", Gifts("coin", 100)}},
                                         {{"value", 60}, {"gifts", Gifts("bomb", 1)}}})},
            {"topGifts", Json::array({{{"minRank", 0}, {"maxRank", 0}, {"gifts", Gifts("coin", 500)}},
                                      {{"minRank", 1}, {"maxRank", 2}, {"gifts", Gifts("coin", 200)}}})}};
}

Json Season(const char* id = "s1", int64_t start = kStart, int64_t end = kEnd) {
    return {{"seasonId", id},
            {"type", "teamchest"},
            {"startDate", TimestampWire(start)},
            {"endDate", TimestampWire(end)},
            {"seasonOrder", 3}};
}

Json Doc() { return NewSeasonDocument("team1", Season(), Settings(), kStart); }

Json Join(Json doc, const std::string& uid, int64_t at = kStart) {
    // The null pointer and empty string mean no earlier claims and no earlier team; the test of a
    // member who changes teams fills them in.
    Outcome o = Register(std::move(doc), {uid, uid + "name", "US", nullptr, ""}, at);
    EXPECT_TRUE(o.ok());
    return o.doc;
}

// Reports far enough apart that the rate bound never applies.
Json Add(Json doc, const std::string& uid, int64_t points, int64_t at = kStart + 86400 * kSec) {
    // The 0 is the time the member joined the team; a value later than their earlier scores would
    // open a new stint.
    Outcome o = Report(std::move(doc), uid, points, "", "", 0, at);
    EXPECT_TRUE(o.ok()) << (o.refused ? o.refused->error : "");
    return o.doc;
}

// Returns a reference into `doc`, so the document must outlive its use. An unknown uid gives a
// shared null value instead of a dangling reference.
const Json& Entry(const Json& doc, const std::string& uid) {
    for (const auto& m : doc["members"])
        if (m["uid"] == uid) return m;
    static Json none;
    return none;
}

TEST(TeamChestRules, ScheduleAndSettingsFaults) {
    struct Case {
        const char* name;
        Json schedule;
        bool found;
    };
    // Starts a day after kStart, so at the checked time, one minute in, it is not running yet.
    // Listed first below, it must be passed over for s1, which in turn wins over s2 by its place
    // in the list.
    Json late = Season("late", kStart + 86400 * kSec, kEnd);
    Json race = Season("s1");
    // Keeps the id s1, so only the type can be the reason it is not found.
    race["type"] = "race";
    Case cases[] = {
        {"no events", Json::object(), false},
        {"events not a list", {{"events", "x"}}, false},
        {"end before start", {{"events", Json::array({Season("bad", kEnd, kStart)})}}, false},
        {"other type", {{"events", Json::array({race})}}, false},
        {"first running wins", {{"events", Json::array({late, Season("s1"), Season("s2")})}}, true},
    };
    for (const auto& c : cases) {
        std::string fault;
        auto s = RunningSeason(c.schedule, kStart + 60 * kSec, &fault);
        EXPECT_EQ(s.has_value(), c.found) << c.name;
        if (s) {
            EXPECT_EQ((*s)["seasonId"], "s1") << c.name;
        } else {
            EXPECT_FALSE(fault.empty()) << c.name;
        }
    }
    // Claims still find the season a day after its end.
    EXPECT_FALSE(RunningSeason({{"events", Json::array({Season()})}}, kEnd + kSec, nullptr));
    // One second past the end, the same schedule yields a season only when the caller passes the
    // grace period. The fault pointer may be null.
    EXPECT_TRUE(RunningSeason({{"events", Json::array({Season()})}}, kEnd + kSec, nullptr, kCloseGraceNanos));

    EXPECT_EQ(CheckSettings(Settings()), "");
    Json missingGift = Settings(), unknownGift = Settings(), falling = Settings();
    // Each copy breaks one rule: a gift without a name, a negative gift count (the name `coin` is
    // fine there), and a second threshold of 5 below the first one's 10.
    missingGift["checkpoints"][0]["gifts"] = Json::array({{{"countGift", 3}}});
    unknownGift["topGifts"][0]["gifts"] = Json::array({{{"nameGift", "coin"}, {"countGift", -5}}});
    falling["checkpoints"][1]["value"] = 5;
    for (const Json& bad : {Json::object(), missingGift, unknownGift, falling}) EXPECT_NE(CheckSettings(bad), "");
}

TEST(TeamChestRules, NewDocumentAndShapeCheck) {
    Json d = Doc();
    EXPECT_EQ(d["info"]["totalScore"], 0);
    EXPECT_EQ(d["info"]["levelCanJoin"], 25);
    EXPECT_TRUE(d["members"].empty());
    EXPECT_TRUE(d["info"]["checkpointTimes"].empty());
    EXPECT_EQ(Nanos(d["info"]["countDownOpenDate"]), 0);
    EXPECT_EQ(CheckSeasonDocument(d, "team1"), "");
    EXPECT_NE(CheckSeasonDocument(d, "team2"), "");
    Json broken = Join(Doc(), "a");
    // One claim state against three checkpoints: the lengths must match, as claims are looked up
    // by index.
    broken["members"][0]["receivedCheckpoints"] = Json::array({0});
    EXPECT_NE(CheckSeasonDocument(broken, "team1"), "");
    EXPECT_NE(CheckSeasonDocument(Json::array(), "team1"), "");
}

TEST(TeamChestRules, RegisterDeclinesTwiceAndMarksMissedCheckpoints) {
    Json d = Join(Doc(), "a");
    Outcome again = Register(d, {"a", "", "", nullptr, ""}, kStart);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.refused->code, "already-exists");
    EXPECT_EQ(again.doc["members"].size(), 1u);

    d = Add(d, "a", 12);  // first chest reached
    d = Join(d, "b");
    // The team had 12 points before b came, so the checkpoint at 10 is missed for b, while those
    // at 30 and 60 can still be earned.
    EXPECT_EQ(Entry(d, "b")["receivedCheckpoints"], Json::array({-1, 0, 0}));
    EXPECT_EQ(Entry(d, "b")["claimedLeaderboard"], 0);
    // After the end: the leaderboard reward is missed.
    Json late = Join(d, "c", kEnd + kSec);
    EXPECT_EQ(Entry(late, "c")["claimedLeaderboard"], -2);

    // From another team this season: claimed chests stay claimed, the leaderboard is out of reach.
    Json earlier = {{"claimedLeaderboard", 2}, {"receivedCheckpoints", Json::array({2, 1})}};
    // Only the claimed 2 is carried over. The 1, reached but unclaimed in the other team, falls
    // back to 0, and the third checkpoint, absent from the old list, starts at 0.
    Outcome moved = Register(Doc(), {"m", "", "", &earlier, "team0"}, kStart);
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(Entry(moved.doc, "m")["receivedCheckpoints"], Json::array({2, 0, 0}));
    EXPECT_EQ(Entry(moved.doc, "m")["claimedLeaderboard"], 2);
    EXPECT_EQ(Entry(moved.doc, "m")["fromGuildId"], "team0");
    EXPECT_FALSE(Report(moved.doc, "m", 5, "", "", 0, kStart + 86400 * kSec).ok());
}

TEST(TeamChestRules, ReportBounds) {
    Json d = Join(Join(Doc(), "a"), "b");
    int64_t day = kStart + 86400 * kSec;
    struct Case {
        const char* name;
        int64_t points;
        int64_t at;
        const char* code;  // "" = accepted
    };
    // Each case starts from the same `d`, so an accepted report does not use up the allowance of
    // the next one.
    Case cases[] = {
        {"negative", -5, day, "invalid-argument"},
        {"zero", 0, day, "invalid-argument"},
        {"huge", 1'000'000'000, day, "invalid-argument"},
        {"after the end", 5, kEnd + kSec, "failed-precondition"},
        {"burst right after registering", kRateBurstPoints, kStart, ""},
        {"in range", 5, day, ""},
    };
    for (const auto& c : cases) {
        Outcome o = Report(d, "a", c.points, "", "", 0, c.at);
        EXPECT_EQ(o.ok() ? "" : o.refused->code, std::string(c.code)) << c.name;
        if (!o.ok()) {
            EXPECT_EQ(o.doc, d) << c.name << ": a refusal changes nothing";
        }
    }
    EXPECT_FALSE(Report(d, "stranger", 5, "", "", 0, day).ok());

    // The rate bound: right after registering, more than the burst is cut to it, and then refused.
    Outcome fast = Report(d, "a", 50, "", "", 0, kStart + kSec);
    // Of 50 points only the burst is taken, although the empty chest has room for 60, so the rate
    // made the cut. The next refusal has `full` unset, which tells a caller that reports came too
    // fast and not that the chest is closed.
    ASSERT_TRUE(fast.ok());
    EXPECT_EQ(fast.accepted, kRateBurstPoints);
    Outcome again = Report(fast.doc, "a", 5, "", "", 0, kStart + 2 * kSec);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.refused->code, "resource-exhausted");
    EXPECT_FALSE(again.full);
}

TEST(TeamChestRules, ReportFillsCheckpointsOrdersMembersAndStopsAtFull) {
    Json d = Join(Join(Join(Doc(), "a"), "b"), "c");
    d = Add(d, "a", 5);
    d = Add(d, "b", 8);  // total 13: the first chest
    EXPECT_EQ(d["info"]["checkpointTimes"].size(), 1u);
    // A checkpoint opens for every registered member, including c, who has reported nothing.
    for (const char* u : {"a", "b", "c"}) EXPECT_EQ(Entry(d, u)["receivedCheckpoints"][0], 1) << u;
    EXPECT_EQ(d["members"][0]["uid"], "b");
    EXPECT_EQ(d["members"][1]["uid"], "a");
    EXPECT_EQ(d["members"][2]["uid"], "c");

    // Ties keep their order; a report over the room takes only the room and fills the chest.
    d = Add(d, "a", 3);  // a 8, b 8: a stays behind b
    EXPECT_EQ(d["members"][0]["uid"], "b");
    Outcome last = Report(d, "a", 100, "", "", 0, kStart + 3 * 86400 * kSec);
    ASSERT_TRUE(last.ok());
    // The total stood at 16, so 44 of the 100 points fit. That one report passes both 30 and 60,
    // which is why checkpointTimes goes from one entry to three.
    EXPECT_EQ(last.accepted, 60 - 16);
    EXPECT_TRUE(last.full);
    d = last.doc;
    EXPECT_EQ(d["info"]["totalScore"], 60);
    EXPECT_EQ(d["info"]["checkpointTimes"].size(), 3u);
    EXPECT_EQ(Entry(d, "a")["claimedLeaderboard"], 1);
    EXPECT_EQ(Entry(d, "b")["claimedLeaderboard"], 1);
    EXPECT_EQ(Entry(d, "c")["claimedLeaderboard"], -1);
    Outcome over = Report(d, "b", 1, "", "", 0, kStart + 4 * 86400 * kSec);
    ASSERT_FALSE(over.ok());
    EXPECT_TRUE(over.full);
    EXPECT_EQ(Join(d, "late")["members"].back()["claimedLeaderboard"], -2);
}

TEST(TeamChestRules, ARepeatedReportCountsOnce) {
    Json d = Join(Doc(), "a");
    int64_t day = kStart + 86400 * kSec;
    Outcome first = Report(d, "a", 4, "", "", 0, day, "r1");
    ASSERT_TRUE(first.ok());
    Outcome again = Report(first.doc, "a", 4, "", "", 0, day + kSec, "r1");
    // A repeated report id is a success, not a refusal, so a client that resends after a lost
    // answer gets no error and the document stays the same. A new id with the same points does
    // count: 4 + 4 = 8.
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again.duplicate);
    EXPECT_EQ(again.doc, first.doc);
    Outcome next = Report(first.doc, "a", 4, "", "", 0, day + kSec, "r2");
    EXPECT_EQ(next.doc["info"]["totalScore"], 8);
}

TEST(TeamChestRules, RejoiningOpensANewStint) {
    Json d = Add(Join(Doc(), "a"), "a", 5);
    int64_t rejoined = kStart + 2 * 86400 * kSec;
    // The join time is later than a's first report, so the 2 points start a second score entry.
    // The team's total keeps both stints, 5 + 2 = 7, while LastStintScore sees only the 2.
    Outcome o = Report(d, "a", 2, "", "", rejoined, rejoined + 86400 * kSec);
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(Entry(o.doc, "a")["scores"].size(), 2u);
    EXPECT_EQ(LastStintScore(Entry(o.doc, "a")), 2);
    EXPECT_EQ(o.doc["info"]["totalScore"], 7);
}

TEST(TeamChestRules, ClaimStates) {
    Json d = Join(Doc(), "a");
    d = Add(d, "a", 12);
    d = Join(d, "late");
    struct Case {
        const char* uid;
        int64_t index;
        const char* code;
    };
    // With 12 points, index 1 (threshold 30) is not reached, and 7 and -1 lie outside the three
    // checkpoints. `late` registered after index 0 was passed and so missed it.
    Case cases[] = {{"a", 1, "failed-precondition"},
                    {"a", 7, "invalid-argument"},
                    {"a", -1, "invalid-argument"},
                    {"late", 0, "failed-precondition"},
                    {"nobody", 0, "failed-precondition"}};
    for (const auto& c : cases) {
        Outcome o = ClaimCheckpoint(d, c.uid, c.index, kStart);
        ASSERT_FALSE(o.ok()) << c.uid << c.index;
        EXPECT_EQ(o.refused->code, c.code) << c.uid << c.index;
    }
    Outcome first = ClaimCheckpoint(d, "a", 0, kStart);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.gifts, Gifts("coin", 50));
    EXPECT_EQ(Entry(first.doc, "a")["receivedCheckpoints"][0], 2);
    Outcome twice = ClaimCheckpoint(first.doc, "a", 0, kStart);
    ASSERT_FALSE(twice.ok());
    EXPECT_EQ(twice.refused->code, "already-exists");
    EXPECT_TRUE(twice.gifts.empty());
}

TEST(TeamChestRules, LeaderboardClaimPaysByRankOnce) {
    Json d = Join(Join(Join(Join(Doc(), "a"), "b"), "c"), "d");
    EXPECT_EQ(ClaimLeaderboard(d, "a", kStart).refused->code, "failed-precondition");  // not earned yet
    d = Add(d, "a", 20);
    d = Add(d, "b", 15);
    d = Add(d, "c", 10);
    // 20 + 15 + 10 + 15 fills the chest exactly. d ties with b but got there later, so it ranks
    // behind b and ahead of c.
    d = Add(d, "d", 15);  // full; ranks a, b, d, c
    Outcome a = ClaimLeaderboard(d, "a", kEnd);
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a.gifts, Gifts("coin", 500));
    EXPECT_EQ(ClaimLeaderboard(a.doc, "a", kEnd).refused->code, "already-exists");
    Outcome dd = ClaimLeaderboard(d, "d", kEnd);
    ASSERT_TRUE(dd.ok());
    // d is at rank 2, the last one inside the 1 to 2 range.
    EXPECT_EQ(dd.gifts, Gifts("coin", 200));
    // Outside every range: refused and left claimable, so nothing is marked paid without a reward.
    Outcome c = ClaimLeaderboard(d, "c", kEnd);
    ASSERT_FALSE(c.ok());
    EXPECT_EQ(Entry(c.doc, "c")["claimedLeaderboard"], 1);
}

}  // namespace
