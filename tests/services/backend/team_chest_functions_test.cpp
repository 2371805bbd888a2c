/*
 * Drives the team chest functions through BackendCore as a client does: anonymous players call
 * them by name with their token, and the checks read the JSON answers and then the stored
 * documents. The core reads its time from the fixture's `now`, so adding to that field moves a
 * season along without waiting. Registering needs both a guild and a running season, and points
 * are reported after wins. Season data goes straight into the store instead of through a client's
 * commit.
 */
#include <gtest/gtest.h>

#include "services/backend/backend_core.h"

namespace {

using namespace services::backend;

constexpr int64_t kSec = 1'000'000'000LL;

class TeamChestFunctionsTest : public ::testing::Test {
  protected:
    TeamChestFunctionsTest() {
        AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        // The lambda reads `now` through `this` on every call, so a test's later change to the
        // field is seen by the core at once.
        core = std::make_unique<BackendCore>(OpenSqliteStore(":memory:"), auth, [this] { return now; });
    }
    std::string Player() {
        std::string token = core->Handle("auth.anonymous", Json::object(), "")["idToken"];
        std::string uid = core->Handle("auth.user", Json::object(), token)["user"]["uid"];
        // The player's own token writes the User document, so this commit passes the same access
        // rules as a real client's.
        core->Handle(
            "db.commit",
            {{"writes", Json::array({{{"kind", "merge"}, {"path", "User/" + uid}, {"data", {{"displayName", "p"}}}}})}},
            token);
        return token;
    }
    Json Call(const std::string& name, const std::string& token, const Json& data = Json::object()) {
        return core->Handle("fn.call", {{"name", name}, {"data", data}}, token);
    }
    // Levels the server saw won: a chest's points follow them.
    void Win(const std::string& token, int count) {
        // Each win moves the shared clock 60 seconds between ticket and report. Win(a, 2)
        // therefore uses up 120 seconds of the season too. A failed ASSERT here leaves only this
        // helper, not the test that called it.
        for (int i = 0; i < count; ++i) {
            std::string ticket = Call("startLevel", token)["result"].value("ticketId", "");
            ASSERT_FALSE(ticket.empty());
            now += 60 * kSec;
            ASSERT_TRUE(Call("reportWin", token, {{"ticketId", ticket}})["ok"]);
        }
    }
    void Seed(int64_t start, int64_t end) {
        Json events = {{"events", Json::array({{{"seasonId", "s1"},
                                                {"type", "teamchest"},
                                                {"seasonOrder", 1},
                                                {"startDate", TimestampWire(start)},
                                                {"endDate", TimestampWire(end)}}})}};
        // Two checkpoints, at 3 and 10 points. The second has an empty gift list, so only index 0
        // pays anything.
        Json settings = {
            {"checkpoints",
             Json::array({{{"value", 3}, {"gifts", Json::array({{{"nameGift", "coin"}, {"countGift", 40}}})}},
                          {{"value", 10}, {"gifts", Json::array()}}})},
            {"topGifts", Json::array()}};
        ASSERT_TRUE(core->store()
                        .Commit({},
                                {{WriteKind::Set, "GameEvent", "Events", events},
                                 {WriteKind::Set, "Setting", "teamchest", settings}},
                                now)
                        .ok());
    }
    int64_t now = 1'800'000'000LL * kSec;
    std::unique_ptr<BackendCore> core;
};

TEST_F(TeamChestFunctionsTest, RegisterReportClaimOnceEach) {
    std::string a = Player(), b = Player();
    EXPECT_EQ(Call("teamChestRegister", a)["code"], "failed-precondition");  // no team
    ASSERT_TRUE(Call("createGuild", a, {{"name", "Holes"}})["ok"]);
    EXPECT_EQ(Call("teamChestRegister", a)["code"], "failed-precondition");  // no season
    Seed(now - 60 * kSec, now + 1800 * kSec);

    Json reg = Call("teamChestRegister", a);
    ASSERT_TRUE(reg["ok"]) << reg.dump();
    EXPECT_EQ(reg["result"]["doc"]["members"].size(), 1u);
    EXPECT_EQ(Call("teamChestRegister", a)["code"], "already-exists");
    EXPECT_EQ(Call("teamChestReport", b, {{"points", 2}})["code"], "failed-precondition");  // not in the team

    // These are refused before any win: points must be a number, not text, and a season id other
    // than the running one is out of range.
    EXPECT_EQ(Call("teamChestReport", a, {{"points", "2"}})["code"], "invalid-argument");
    EXPECT_EQ(Call("teamChestReport", a, {{"points", 2}, {"seasonId", "s0"}})["code"], "out-of-range");
    EXPECT_EQ(Call("teamChestClaimCheckpoint", a, {{"index", 0}})["code"], "failed-precondition");
    Win(a, 2);
    // Four points pass the checkpoint at 3 but not the one at 10, so index 0 becomes claimable
    // while the chest stays open.
    Json rep = Call("teamChestReport", a, {{"points", 4}, {"seasonId", "s1"}});
    ASSERT_TRUE(rep["ok"]) << rep.dump();
    EXPECT_EQ(rep["result"]["accepted"], 4);
    EXPECT_EQ(rep["result"]["doc"]["info"]["totalScore"], 4);

    Json claim = Call("teamChestClaimCheckpoint", a, {{"index", 0}});
    ASSERT_TRUE(claim["ok"]) << claim.dump();
    EXPECT_EQ(claim["result"]["gifts"][0]["countGift"], 40);
    EXPECT_EQ(Call("teamChestClaimCheckpoint", a, {{"index", 0}})["code"], "already-exists");

    // The saved claims are the server's: a client write of them, or of a chest, is refused or ignored.
    std::string ua = core->Handle("auth.user", Json::object(), a)["user"]["uid"];
    core->Handle(
        "db.commit",
        {{"writes", Json::array({{{"kind", "merge"},
                                  {"path", "User/" + ua},
                                  {"data", {{"eventSaved", {{"teamchest", {{"claimedLeaderboard", 2}}}}}}}}})}},
        a);
    // The client's merge asked for claimedLeaderboard 2. The saved value is still 0, and the
    // checkpoints read 2 for the claimed one and 0 for the one not reached.
    Json saved = core->store().Get("User", ua)->data["eventSaved"]["teamchest"];
    EXPECT_EQ(saved["receivedCheckpoints"], Json::array({2, 0}));
    EXPECT_EQ(saved["claimedLeaderboard"], 0);
    Json forged = core->Handle(
        "db.commit",
        {{"writes",
          Json::array(
              {{{"kind", "set"}, {"path", "UserEvent/" + ua}, {"data", {{"uid", ua}, {"type", "teamchest"}}}}})}},
        a);
    EXPECT_EQ(forged["code"], "permission-denied");

    // After the season's end: no report, claims for a day more.
    now += 2400 * kSec;
    // The season ended 1,800 seconds after Seed. The two wins took 120 and this step 2,400, so the
    // clock is 720 seconds past the end: too late to report, early enough to read.
    EXPECT_EQ(Call("teamChestReport", a, {{"points", 1}})["code"], "failed-precondition");
    EXPECT_TRUE(Call("teamChestGet", a)["ok"]);
}

TEST_F(TeamChestFunctionsTest, ASeasonDocumentOfAnotherShapeIsRefusedAndKept) {
    std::string a = Player();
    Json team = Call("createGuild", a, {{"name", "Holes"}});
    ASSERT_TRUE(team["ok"]);
    std::string teamId = team["result"]["guildId"];
    Seed(now - 60 * kSec, now + 1800 * kSec);
    // `members` is text where a list belongs, while the id and the team are right, so the
    // functions find this document and must judge its shape.
    Json odd = {{"uid", teamId}, {"type", "teamchest"}, {"info", {{"totalScore", 7}}}, {"members", "x"}};
    ASSERT_TRUE(core->store().Commit({}, {{WriteKind::Set, "UserEvent", "teamchest_s1_" + teamId, odd}}, now).ok());
    // One argument object carries both `points` and `index`, so the same call suits every function
    // in the list and none is refused for a missing argument first.
    for (const char* fn : {"teamChestRegister", "teamChestGet", "teamChestReport", "teamChestClaimCheckpoint"})
        EXPECT_EQ(Call(fn, a, {{"points", 1}, {"index", 0}})["code"], "data-loss") << fn;
    // Comparing the whole document shows that no function repaired or replaced it on the way to
    // its refusal.
    EXPECT_EQ(core->store().Get("UserEvent", "teamchest_s1_" + teamId)->data, odd);
}

}  // namespace
