// What the server decides whatever a client sends: one row per forged request an outside review made with an
// ordinary player's token, each showing the forgery changes nothing. In process, on a clock the test moves.
#include <gtest/gtest.h>

#include <functional>

#include "services/backend/backend_core.h"
#include "services/backend/backend_rules.h"
#include "services/backend/client_address.h"

namespace {

using namespace services::backend;

// The clock counts nanoseconds, so every span in seconds is multiplied by this before it is added
// to now.
constexpr int64_t kSecond = 1'000'000'000LL;

// Holds one back end, its clock and the helpers the rows are written with. The members are public
// because the rows reach them through a ServerDecidesTest reference, and a derived test class may
// not use protected members of its base that way.
class ServerDecidesTest : public ::testing::Test {
  public:
    ServerDecidesTest() { Reset(); }
    // A fresh back end whose levels take at least 20 s; the test moves the clock by days.
    void Reset() {
        AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        auth.hashMemory = 8192 * 1024;
        auth.hashOps = 1;
        // Tokens taken at sign-in must outlive the clock moves of a row, which reach five hours;
        // thirty days leaves ample room.
        auth.idTokenSeconds = 30LL * 86400;
        auth.minLevelSeconds = 20;
        // A new core on a new in-memory store forgets accounts, teams, tickets and request limits.
        // The clock is not set back, so it runs on from one row to the next, and rows take their
        // times from now instead of assuming the starting value.
        core = std::make_unique<BackendCore>(OpenSqliteStore(":memory:"), auth, [this] { return now; });
    }
    struct Player {
        std::string token, uid;
    };
    // Makes an anonymous account, asks the server for its uid, then writes name and country with
    // the player's own token. No client address is passed, so the limit on accounts per address
    // does not stop the row that signs in 51 players.
    Player SignIn(const std::string& name, const std::string& country = "FR") {
        std::string token = core->Handle("auth.anonymous", Json::object(), "")["idToken"];
        std::string uid = core->Handle("auth.user", Json::object(), token)["user"]["uid"];
        Write(token, "merge", "User/" + uid, {{"displayName", name}, {"country", country}});
        return {token, uid};
    }
    // Sends a single write through db.commit as the player would, so the server's rules judge it.
    // The answer is folded into one text, "ok" or the refusal code, with "?" for a refusal that
    // carries no code.
    std::string Write(const std::string& token, const std::string& kind, const std::string& path, const Json& data) {
        Json w = {{"kind", kind}, {"path", path}, {"data", data}};
        Json a = core->Handle("db.commit", {{"writes", Json::array({w})}}, token);
        return a.value("ok", false) ? "ok" : a.value("code", "?");
    }
    Json Call(const Player& p, const std::string& name, const Json& data) {
        return core->Handle("fn.call", {{"name", name}, {"data", data}}, p.token);
    }
    std::string Code(const Player& p, const std::string& name, const Json& data) {
        Json a = Call(p, name, data);
        return a.value("ok", false) ? "ok" : a.value("code", "?");
    }
    // Plays `count` levels as the game does: a ticket at the start, the win reported once the level can be over.
    void Win(const Player& p, int count) {
        // Each turn moves the clock 30 s, above the 20 s minimum, so the report is accepted. A
        // player starts at level 1, which puts him at count + 1 afterwards: two wins give level 3.
        for (int i = 0; i < count; ++i) {
            std::string ticket = Call(p, "startLevel", Json::object())["result"].value("ticketId", "");
            // A failed ASSERT returns from Win only; the calling row goes on and fails at its own
            // checks.
            ASSERT_FALSE(ticket.empty());
            now += 30 * kSecond;
            ASSERT_EQ(Code(p, "reportWin", {{"ticketId", ticket}}), "ok");
        }
    }
    // Commits straight to the store without a token, past the checks a player's db.commit meets.
    // Rows use it for data that only the server or its operator can put there, such as purchases,
    // events and settings.
    void Operator(const std::string& collection, const std::string& id, const Json& data) {
        ASSERT_TRUE(core->store().Commit({}, {{WriteKind::Set, collection, id, data}}, now).ok());
    }
    // The board's value for `uid`, -1 when it has no entry.
    int64_t BoardValue(const Player& reader, const std::string& board, const std::string& uid) {
        // Reads the board through the same call a player makes, so a row checks what others see
        // rather than what is stored. Team entries are found the same way, with the team's id in
        // place of the uid.
        Json top = Call(reader, "getTopRanks", {{"leaderboardId", board}})["result"];
        for (const auto& e : top)
            if (e.value("uid", "") == uid) return e.value("value", int64_t{-1});
        return -1;
    }
    // Fields in extra override the defaults. A public team takes an applicant at once, so the
    // members belong to it when this returns; rows that make a private team or set a level
    // requirement pass no members and send the applications themselves.
    std::string Team(const Player& admin, const std::vector<Player>& members, Json extra = Json::object()) {
        Json data = {{"name", "Holes"}, {"isPublic", true}};
        data.update(extra);
        std::string team = Call(admin, "createGuild", data)["result"].value("guildId", "");
        for (const auto& m : members) EXPECT_EQ(Code(m, "sendGuildApplication", {{"guildId", team}}), "ok");
        return team;
    }
    // The kind, donate_coin or donate_live, goes into typeChat; maxDonate is what the client asks
    // for, not what the server has to grant.
    Json HelpRequest(const std::string& team, const std::string& kind) {
        return {{"channel", team}, {"typeChat", kind}, {"message", "asked"}, {"moreInfo", {{"maxDonate", 5}}}};
    }
    // Counts in the store directly. The donation rows use it as the measure of what the asker
    // received, since an accepted gift leaves one mail.
    int64_t MailCount(const std::string& uid) {
        return core->store().Count({"UserMail", {{"uid", FilterOp::Equal, uid}}});
    }

    int64_t now = 1'799'236'800LL * kSecond;
    std::unique_ptr<BackendCore> core;
};

// Each row: a forged request and what a player can see after it. Every row was accepted before the server kept
// these values itself.
TEST_F(ServerDecidesTest, ForgedRequestsChangeNothingAPlayerSees) {
    // The name is printed with a failure, and run gets the fixture as its argument.
    struct Row {
        const char* name;
        std::function<void(ServerDecidesTest&)> run;
    };
    // The rows capture these by reference, which holds because they run before this test body
    // returns.
    const std::string board = kGameLevelBoard, season = kGameSeasonalBoard;
    const Row rows[] = {
        {"a saved level is not a won one",
         [&](ServerDecidesTest& t) {
             // Both forged calls answer "ok", so only the board tells the difference: two wins
             // from level 1 give 3, and 2429 appears nowhere.
             Player p = t.SignIn("P");
             t.Win(p, 2);
             EXPECT_EQ(t.Code(p, "saveProgress", {{"level", 2429}}), "ok");
             EXPECT_EQ(t.Code(p, "pushLeaderboardData", {{"leaderboardId", board}, {"value", 2429}}), "ok");
             EXPECT_EQ(t.BoardValue(p, board, p.uid), 3);
         }},
        {"the profile's own level never counts",
         [&](ServerDecidesTest& t) {
             // The merge is accepted, yet with no win on record the push has nothing to post: it
             // is refused and the board stays without an entry.
             Player p = t.SignIn("P");
             EXPECT_EQ(t.Write(p.token, "merge", "User/" + p.uid, {{"profile", {{"level", 2429}}}}), "ok");
             EXPECT_EQ(t.Code(p, "pushLeaderboardData", {{"leaderboardId", board}}), "failed-precondition");
             EXPECT_EQ(t.BoardValue(p, board, p.uid), -1);
         }},
        {"a win needs the level's ticket, once, and the time to play it",
         [&](ServerDecidesTest& t) {
             // A ticket that was never issued is refused, and so is a real one after 2 s. The
             // early report does not use the ticket up: at 32 s the same one is accepted, and a
             // second use is refused. The level of 2 at the end proves that one win counted out of
             // four reports.
             Player p = t.SignIn("P");
             EXPECT_EQ(t.Code(p, "reportWin", {{"ticketId", "guess"}}), "permission-denied");
             std::string ticket = t.Call(p, "startLevel", Json::object())["result"]["ticketId"];
             t.now += 2 * kSecond;
             EXPECT_EQ(t.Code(p, "reportWin", {{"ticketId", ticket}}), "permission-denied");
             t.now += 30 * kSecond;
             EXPECT_EQ(t.Code(p, "reportWin", {{"ticketId", ticket}}), "ok");
             EXPECT_EQ(t.Code(p, "reportWin", {{"ticketId", ticket}}), "permission-denied");
             EXPECT_EQ(t.Call(p, "pushLeaderboardData", {{"leaderboardId", board}})["result"]["value"], 2);
         }},
        {"a season counts the server's wins, not the client's total",
         [&](ServerDecidesTest& t) {
             // The season counts wins from zero while the level board starts at 1, so three wins
             // give 3 here and would give 4 there. Neither the 40 in the profile nor the 40 in the
             // push gets through.
             Player p = t.SignIn("P");
             t.Win(p, 3);
             EXPECT_EQ(t.Write(p.token, "merge", "User/" + p.uid, {{"seasonScores", {{season, 40}}}}), "ok");
             EXPECT_EQ(t.Code(p, "pushLeaderboardData", {{"leaderboardId", season}, {"value", 40}}), "ok");
             EXPECT_EQ(t.BoardValue(p, season, p.uid), 3);
         }},
        {"entries carry the account's country",
         [&](ServerDecidesTest& t) {
             // The push claims US, but the entry is looked up under VN, the country written at
             // sign-in, and has to be there.
             Player p = t.SignIn("P", "VN");
             t.Win(p, 1);
             ASSERT_EQ(t.Code(p, "pushLeaderboardData", {{"leaderboardId", board}, {"filterValue", "US"}}), "ok");
             Json top = t.Call(p, "getTopRanks", {{"leaderboardId", board}, {"filterValue", "VN"}})["result"];
             ASSERT_EQ(top.size(), 1u);
             EXPECT_EQ(top[0]["country"], "VN");
         }},
        {"a team's score is the sum of its members' won levels",
         [&](ServerDecidesTest& t) {
             // Two wins put A at level 3 and four put B at 5, so the team shows 8 instead of the
             // 999 sent.
             Player a = t.SignIn("A"), b = t.SignIn("B");
             t.Win(a, 2);
             t.Win(b, 4);
             std::string team = t.Team(a, {b});
             ASSERT_EQ(t.Code(a, "pushLeaderboardData",
                              {{"leaderboardId", kGameTeamBoard}, {"isGuild", true}, {"value", 999}}),
                       "ok");
             EXPECT_EQ(t.BoardValue(a, kGameTeamBoard, team), 3 + 5);
         }},
        {"an invented board is no board",
         [&](ServerDecidesTest& t) {
             Player p = t.SignIn("P");
             // The win rules out the other refusal: without one, a push fails with
             // failed-precondition even on a real board.
             t.Win(p, 1);
             EXPECT_EQ(t.Code(p, "pushLeaderboardData", {{"leaderboardId", "mine"}}), "not-found");
         }},
        {"a help request waits out its cool-down",
         [&](ServerDecidesTest& t) {
             // The clock stands still between the two requests, so the second falls inside the
             // cool-down. Being refused, r2 was never stored, which is why giving to it finds
             // nothing and A ends up with one mail.
             Player a = t.SignIn("A"), b = t.SignIn("B");
             std::string team = t.Team(a, {b});
             EXPECT_EQ(t.Write(a.token, "set", "UserChat/r1", t.HelpRequest(team, "donate_coin")), "ok");
             EXPECT_EQ(t.Write(a.token, "set", "UserChat/r2", t.HelpRequest(team, "donate_coin")),
                       "failed-precondition");
             EXPECT_EQ(t.Code(b, "donateHelpRequest", {{"requestId", "r1"}}), "ok");
             EXPECT_EQ(t.Code(b, "donateHelpRequest", {{"requestId", "r2"}}), "not-found");
             EXPECT_EQ(t.MailCount(a.uid), 1);
         }},
        {"a request written again under its id keeps its donors",
         [&](ServerDecidesTest& t) {
             Player a = t.SignIn("A"), b = t.SignIn("B");
             std::string team = t.Team(a, {b});
             ASSERT_EQ(t.Write(a.token, "set", "UserChat/r1", t.HelpRequest(team, "donate_live")), "ok");
             ASSERT_EQ(t.Code(b, "donateHelpRequest", {{"requestId", "r1"}}), "ok");
             // Deleting the chat document must not free its id: a fresh request under r1 would
             // start with an empty donor list and let B give a second time. With the cool-down
             // over, the refusal is permission-denied and concerns the id itself, not the waiting
             // time.
             ASSERT_EQ(t.Write(a.token, "delete", "UserChat/r1", Json::object()), "ok");
             t.now += 5 * 3600 * kSecond;  // past the cool-down
             EXPECT_EQ(t.Write(a.token, "set", "UserChat/r1", t.HelpRequest(team, "donate_live")), "permission-denied");
             EXPECT_NE(t.Code(b, "donateHelpRequest", {{"requestId", "r1"}}), "ok");
             EXPECT_EQ(t.MailCount(a.uid), 1);
         }},
        {"how many may give is the server's: more only while the asker's pass runs",
         [&](ServerDecidesTest& t) {
             // Separate teams give each player his own channel to ask in.
             Player a = t.SignIn("A"), b = t.SignIn("B");
             std::string team = t.Team(a, {}), other = t.Team(b, {});
             // Sends the request, which is accepted whatever number it asks for, then reads the
             // limit from the record the server keeps under the same id in kHelpRequests. That
             // record, not the chat document, shows how many may give.
             auto max = [&](const Player& p, const std::string& channel, const std::string& id, int asked) {
                 Json request = t.HelpRequest(channel, "donate_coin");
                 request["moreInfo"]["maxDonate"] = asked;
                 EXPECT_EQ(t.Write(p.token, "set", "UserChat/" + id, request), "ok");
                 return t.core->store().Get(kHelpRequests, id)->data.value(kMaxDonate, int64_t{0});
             };
             // Without the pass frame, 8 asked becomes 5.
             EXPECT_EQ(max(a, team, "r1", 8), 5);
             // The pass frame as the server grants it (claimGoldenName).
             t.Operator(
                 "User", b.uid,
                 {{"displayName", "B"}, {"profile", {{"unlockedFrames", {{kGoldenFrame, t.now / kSecond + 86400}}}}}});
             // The frame holds its end in seconds, here one day ahead, so the pass is running: the
             // limit rises to 8, and asking for 100 gets no more than that.
             EXPECT_EQ(max(b, other, "r2", 100), 8);
         }},
        {"no life request while ten life gifts wait",
         [&](ServerDecidesTest& t) {
             Player a = t.SignIn("A");
             std::string team = t.Team(a, {});
             // The gifts are planted in the store because ten real donations would need requests
             // spaced by the cool-down. A has made no request before, so the refusal below can
             // only come from the waiting mail.
             for (int i = 0; i < 10; ++i)
                 t.Operator("UserMail", "m" + std::to_string(i),
                            {{"uid", a.uid}, {"info", {{"mailType", "donate_live"}}}});
             EXPECT_EQ(t.Write(a.token, "set", "UserChat/r1", t.HelpRequest(team, "donate_live")),
                       "failed-precondition");
         }},
        {"a team holds fifty members, the game's number",
         [&](ServerDecidesTest& t) {
             Player a = t.SignIn("A");
             std::string team = t.Team(a, {});
             // The creator already fills one place, so the loop starts at 1 and adds 49 to reach
             // fifty; the next applicant would be the 51st.
             for (int i = 1; i < 50; ++i) {
                 Player m = t.SignIn("M");
                 ASSERT_EQ(t.Code(m, "sendGuildApplication", {{"guildId", team}}), "ok") << i;
             }
             Player late = t.SignIn("Late");
             EXPECT_EQ(t.Code(late, "sendGuildApplication", {{"guildId", team}}), "failed-precondition");
         }},
        {"a team's level requirement reads the server's progress",
         [&](ServerDecidesTest& t) {
             Player a = t.SignIn("A"), b = t.SignIn("B");
             // The requirement is sent as text, "3", and still has to be compared as a number.
             std::string team = t.Team(a, {}, {{"levelRequire", "3"}});
             // A profile level of 40 is stored without complaint but does not open the team: B has
             // won nothing and stands at level 1. Two wins bring him to exactly 3, which is
             // enough, so the requirement includes its own value.
             ASSERT_EQ(t.Write(b.token, "merge", "User/" + b.uid, {{"profile", {{"level", 40}}}}), "ok");
             EXPECT_EQ(t.Code(b, "sendGuildApplication", {{"guildId", team}}), "failed-precondition");
             t.Win(b, 2);
             EXPECT_EQ(t.Code(b, "sendGuildApplication", {{"guildId", team}}), "ok");
         }},
        {"a team's fields are bounded and of their kind",
         [&](ServerDecidesTest& t) {
             Player a = t.SignIn("A");
             t.Team(a, {});
             // Each patch breaks one field, so a refusal points at that field: a description that
             // is too long, text where a flag belongs, a list where an id belongs, an overlong
             // country. The message prints 40 characters because the first patch is 900 KB.
             for (const Json& bad : {Json{{"description", std::string(900 * 1024, 'x')}}, Json{{"isPublic", "yes"}},
                                     Json{{"badgeId", Json::array({1})}}, Json{{"country", std::string(40, 'c')}}})
                 EXPECT_EQ(t.Code(a, "updateGuildInfo", bad), "invalid-argument") << bad.dump().substr(0, 40);
             // The same call with proper values passes, which shows that the refusals above came
             // from the values and not from the caller's standing.
             EXPECT_EQ(t.Code(a, "updateGuildInfo", {{"description", "Friendly"}, {"isPublic", false}}), "ok");
         }},
        {"applications are for the team's leaders and the applicant",
         [&](ServerDecidesTest& t) {
             // In a private team an application stays pending, so there is a document to read. The
             // applicant adds a field of his own, and it must not reach the leader who opens the
             // application.
             Player a = t.SignIn("A"), b = t.SignIn("B"), outsider = t.SignIn("O");
             std::string team = t.Team(a, {}, {{"isPublic", false}});
             ASSERT_EQ(
                 t.Call(b, "sendGuildApplication", {{"guildId", team}, {"secret", "payload"}})["result"]["applied"],
                 true);
             // Runs the same query as each player. A refused query and one without results both
             // come back as an empty array, so the check holds whichever way the server hides the
             // documents.
             auto read = [&](const Player& p) {
                 Json q = {{"collection", "GuildApplication"},
                           {"filters", Json::array({{{"field", "guildId"}, {"op", "whereEqualTo"}, {"value", team}}})}};
                 return t.core->Handle("db.query", q, p.token).value("docs", Json::array());
             };
             EXPECT_TRUE(read(outsider).empty());
             ASSERT_EQ(read(a).size(), 1u);
             EXPECT_FALSE(read(a)[0]["data"].contains("secret"));
             EXPECT_EQ(read(b).size(), 1u);
         }},
        {"a team's shared data is a bounded map its members set",
         [&](ServerDecidesTest& t) {
             Player a = t.SignIn("A"), outsider = t.SignIn("O");
             std::string team = t.Team(a, {});
             EXPECT_EQ(t.Code(a, "updateGuildSharedData", {{"motto", "dig"}}), "ok");
             // Too long for a shared value, even from a member.
             EXPECT_EQ(t.Code(a, "updateGuildSharedData", {{"motto", std::string(8000, 'x')}}), "invalid-argument");
             EXPECT_EQ(t.Code(outsider, "updateGuildSharedData", {{"motto", "mine"}}), "failed-precondition");
             // Still the first motto, so neither the oversized value nor the outsider's write left
             // a trace.
             EXPECT_EQ(t.core->store().Get("UserGuild", team)->data["sharedData"]["motto"], "dig");
         }},
        {"a chat document is bounded as a whole",
         [&](ServerDecidesTest& t) {
             Player a = t.SignIn("A");
             // The message itself is two letters; the extra field of 100 KB is what takes the
             // document over its bound.
             std::string team = t.Team(a, {});
             EXPECT_EQ(t.Write(a.token, "set", "UserChat/c1",
                               {{"channel", team}, {"message", "hi"}, {"pad", std::string(100 * 1024, 'x')}}),
                       "invalid-argument");
         }},
        {"a team chest pays a player once per season, whichever team he claims it in",
         [&](ServerDecidesTest& t) {
             // The season opened a minute ago and ends in a day, so the 30 s that each win takes
             // never leaves it.
             t.Operator("GameEvent", "Events",
                        {{"events", Json::array({{{"seasonId", "s1"},
                                                  {"type", "teamchest"},
                                                  {"seasonOrder", 1},
                                                  {"startDate", TimestampWire(t.now - 60 * kSecond)},
                                                  {"endDate", TimestampWire(t.now + 86400 * kSecond)}}})}});
             Json gift = Json::array({{{"nameGift", "coin"}, {"countGift", 40}}});
             // The checkpoint stands at 3 points. Two wins back a report of 4, so a single
             // player's report is enough to reach it.
             t.Operator("Setting", "teamchest",
                        {{"checkpoints", Json::array({{{"value", 3}, {"gifts", gift}}})}, {"topGifts", Json::array()}});
             Player a = t.SignIn("A"), b = t.SignIn("B"), p = t.SignIn("P");
             std::string first = t.Team(a, {p}), second = t.Team(b, {});
             ASSERT_EQ(t.Code(p, "teamChestRegister", Json::object()), "ok");
             // P earns his 4 points in the first team, then moves. Those points went to the team
             // he left, so B has to win and report as well before the second team's chest reaches
             // the checkpoint.
             t.Win(p, 2);
             ASSERT_EQ(t.Code(p, "teamChestReport", {{"points", 4}}), "ok");
             ASSERT_EQ(t.Code(p, "leaveGuild", Json::object()), "ok");
             ASSERT_EQ(t.Code(p, "sendGuildApplication", {{"guildId", second}}), "ok");
             ASSERT_EQ(t.Code(p, "teamChestRegister", Json::object()), "ok");
             ASSERT_EQ(t.Code(b, "teamChestRegister", Json::object()), "ok");
             t.Win(b, 2);
             ASSERT_EQ(t.Code(b, "teamChestReport", {{"points", 4}}), "ok");
             // P claims in the second team, where he has registered again but reported nothing
             // himself.
             EXPECT_EQ(t.Code(p, "teamChestClaimCheckpoint", {{"index", 0}}), "ok");
             ASSERT_EQ(t.Code(p, "leaveGuild", Json::object()), "ok");
             ASSERT_EQ(t.Code(p, "sendGuildApplication", {{"guildId", first}}), "ok");
             // Back in the first team, which received his own 4 points, the claim is refused as
             // already made: it is remembered for the player and the season, not for the team.
             EXPECT_EQ(t.Code(p, "teamChestClaimCheckpoint", {{"index", 0}}), "already-exists");
         }},
        {"a team chest fills only with levels its members won after joining it",
         [&](ServerDecidesTest& t) {
             t.Operator("GameEvent", "Events",
                        {{"events", Json::array({{{"seasonId", "s1"},
                                                  {"type", "teamchest"},
                                                  {"seasonOrder", 1},
                                                  {"startDate", TimestampWire(t.now - 60 * kSecond)},
                                                  {"endDate", TimestampWire(t.now + 86400 * kSecond)}}})}});
             Json gift = Json::array({{{"nameGift", "coin"}, {"countGift", 40}}});
             t.Operator(
                 "Setting", "teamchest",
                 {{"checkpoints", Json::array({{{"value", 30}, {"gifts", gift}}})}, {"topGifts", Json::array()}});
             Player a = t.SignIn("A"), x = t.SignIn("X"), y = t.SignIn("Y");
             t.Win(a, 7);  // before registering: the last 5 back the points the game held
             std::string team = t.Team(a, {x, y});
             for (const Player* p : {&a, &x, &y}) ASSERT_EQ(t.Code(*p, "teamChestRegister", Json::object()), "ok");
             // X and Y have won nothing, so not even one point is accepted from them, although a
             // teammate has seven wins.
             EXPECT_EQ(t.Code(x, "teamChestReport", {{"points", 20}}), "resource-exhausted");
             EXPECT_EQ(t.Code(y, "teamChestReport", {{"points", 1}}), "resource-exhausted");
             // Seven wins would back 14 points at 2 each, but only the last five from before
             // registering count: 5 * 2 = 10 of the 20 sent. The call succeeds with the smaller
             // number, so accepted has to be checked and not just the code.
             Json held = t.Call(a, "teamChestReport", {{"points", 20}, {"reportId", "r1"}});
             EXPECT_EQ(held["result"]["accepted"], 10) << held.dump();
             // The ten points used up the allowance, so a new report is refused until another
             // level is won.
             EXPECT_EQ(t.Code(a, "teamChestReport", {{"points", 1}, {"reportId", "r2"}}), "resource-exhausted");
             t.Win(a, 1);
             // One more win backs 2 points out of 20, and the chest's total becomes 10 + 2 = 12.
             Json r = t.Call(a, "teamChestReport", {{"points", 20}, {"reportId", "r3"}});
             EXPECT_EQ(r["result"]["accepted"], 2) << r.dump();
             EXPECT_EQ(r["result"]["doc"]["info"]["totalScore"], 12);
         }},
        {"the golden name comes only with a pass the store recorded",
         [&](ServerDecidesTest& t) {
             Player p = t.SignIn("P");
             std::string team = t.Team(p, {});
             const int64_t nowSeconds = t.now / kSecond, forever = 4102444800;
             // Two frames go in together: FrameMP is the one the server grants, FrameGold an
             // ordinary one. Checking both shows that the server takes out the single key and
             // keeps the rest of the profile.
             Json golden = {{"unlockedFrames", {{"FrameMP", forever}, {"FrameGold", 5}}}};
             ASSERT_EQ(t.Write(p.token, "merge", "User/" + p.uid, {{"profile", golden}}), "ok");
             Json profile = t.core->store().Get("User", p.uid)->data["profile"];
             EXPECT_FALSE(profile["unlockedFrames"].contains("FrameMP"));
             EXPECT_EQ(profile["unlockedFrames"]["FrameGold"], 5);
             // The same map inside a chat message is cleaned as well, otherwise other players
             // would see the golden name there.
             ASSERT_EQ(
                 t.Write(p.token, "set", "UserChat/c1", {{"channel", team}, {"message", "hi"}, {"moreInfo", golden}}),
                 "ok");
             EXPECT_FALSE(
                 t.core->store().Get("UserChat", "c1")->data["moreInfo"]["unlockedFrames"].contains("FrameMP"));
             // Three purchase ids are tried: one the store never recorded, one recorded for
             // another product, and one for the pass. Only the last is accepted.
             EXPECT_EQ(t.Code(p, "claimGoldenName", {{"purchaseId", "made-up"}, {"until", forever}}),
                       "permission-denied");
             t.Operator("_StorePurchase", "txn-pack",
                        {{"uid", p.uid}, {"storeId", "com.sandlow.pack1"}, {"recordedAt", TimestampWire(t.now)}});
             EXPECT_EQ(t.Code(p, "claimGoldenName", {{"purchaseId", "txn-pack"}, {"until", forever}}),
                       "permission-denied");
             t.Operator(
                 "_StorePurchase", "txn-pass",
                 {{"uid", p.uid}, {"storeId", "com.sandlow.game.missionpass"}, {"recordedAt", TimestampWire(t.now)}});
             // The client asks for a far later end and gets 35 days. The purchase is recorded at
             // the current time, so nowSeconds is the start of the span.
             EXPECT_EQ(
                 t.Call(p, "claimGoldenName", {{"purchaseId", "txn-pass"}, {"until", forever}})["result"]["until"],
                 nowSeconds + 35 * 86400);
             // Sending the forged profile once more after the grant must not stretch it: the
             // stored end stays at 35 days.
             ASSERT_EQ(t.Write(p.token, "merge", "User/" + p.uid, {{"profile", golden}}), "ok");
             EXPECT_EQ(t.core->store().Get("User", p.uid)->data["profile"]["unlockedFrames"]["FrameMP"],
                       nowSeconds + 35 * 86400);
         }},
        {"accounts from one address are limited, loopback and other addresses are not",
         [&](ServerDecidesTest& t) {
             // Gives the refusal code, or "ok" when the answer carries none.
             auto create = [&](const std::string& address) {
                 return t.core->Handle("auth.anonymous", Json::object(), "", address).value("code", "ok");
             };
             // Twenty accounts pass and the 21st is refused. Creating one by e-mail draws on the
             // same count, so changing the method does not get round it, while another address
             // starts with a count of its own.
             for (int i = 0; i < 20; ++i) ASSERT_EQ(create("203.0.113.7"), "ok") << i;
             EXPECT_EQ(create("203.0.113.7"), "too-many-requests");
             EXPECT_EQ(t.core
                           ->Handle("auth.emailCreate", {{"email", "new@example.com"}, {"password", "secret1"}}, "",
                                    "203.0.113.7")
                           .value("code", "ok"),
                       "too-many-requests");
             EXPECT_EQ(create("198.51.100.2"), "ok");
             EXPECT_EQ(create("127.0.0.1"), "ok");
         }},
        {"an e-mail's case variants share its sign-in limit",
         [&](ServerDecidesTest& t) {
             ASSERT_TRUE(t.core->Handle("auth.emailCreate", {{"email", "ann@example.com"}, {"password", "right1"}}, "")
                             .value("ok", false));
             // Six different spellings with one wrong guess each. Counted apart, each would have a
             // single failure and stay under the limit; counted as one address, they add up.
             const char* variants[] = {"ann@example.com", "Ann@example.com", "ANN@example.com",
                                       "aNn@example.com", "anN@Example.com", "ann@EXAMPLE.com"};
             // Only the last answer is checked, so the row does not fix which of the six guesses
             // meets the limit.
             std::string last;
             for (const char* e : variants)
                 last = t.core->Handle("auth.emailSignIn", {{"email", e}, {"password", "guess"}}, "").value("code", "");
             EXPECT_EQ(last, "too-many-requests");
         }},
        {"another player's event document stays his",
         [&](ServerDecidesTest& t) {
             // The document's id and its uid field must both be the writer's. The first two writes
             // get one of them right and are refused; the third has both and passes.
             Player a = t.SignIn("A"), victim = t.SignIn("V");
             EXPECT_EQ(t.Write(a.token, "set", "UserEvent/" + victim.uid, {{"uid", a.uid}, {"points", 1}}),
                       "permission-denied");
             EXPECT_EQ(t.Write(a.token, "set", "UserEvent/" + a.uid, {{"uid", victim.uid}}), "permission-denied");
             EXPECT_EQ(t.Write(a.token, "set", "UserEvent/" + a.uid, {{"uid", a.uid}, {"points", 1}}), "ok");
         }},
    };
    // A failed ASSERT inside a row returns from that row's lambda only, so the rows after it still
    // run, each on its own back end.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        row.run(*this);
    }
}

// Behind the front the client's address is the one the front appended, and only a configured front is believed.
TEST(ForwardedClientTest, OnlyAConfiguredFrontNamesTheClient) {
    const std::vector<std::string> fronts = {"10.0.0.5"};
    // peer is the address that holds the connection, header the forwarded list it sent, client the
    // expected answer. From a configured front the last entry wins, and an empty or unreadable
    // header falls back to the peer. From any other peer the header is ignored.
    struct Case {
        const char *peer, *header, *client;
    } cases[] = {
        {"10.0.0.5", "198.51.100.9", "198.51.100.9"},
        {"10.0.0.5", "1.2.3.4, 198.51.100.9", "198.51.100.9"},  // the client's own entry first, the front's last
        {"10.0.0.5", "2001:db8::1", "2001:db8::1"},
        {"10.0.0.5", "", "10.0.0.5"},
        {"10.0.0.5", "not-an-address", "10.0.0.5"},
        {"203.0.113.7", "198.51.100.9", "203.0.113.7"},  // a client naming someone else
    };
    for (const auto& c : cases)
        EXPECT_EQ(ForwardedClient(c.peer, c.header, fronts), c.client) << c.peer << " " << c.header;
}

}  // namespace
