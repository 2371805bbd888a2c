// The team functions take from a client only what a team may hold: a checked name and required level, changes by
// the right role, and the removed member's notice written by the server.
#include <gtest/gtest.h>

#include "services/backend/backend_core.h"

namespace {

using namespace services::backend;

// Every test gets its own BackendCore over an in-memory SQLite store, so no team, player or mail
// carries over from one test to the next. Requests go through Handle as a client's would, while
// results are read straight from the store, so a test checks what was written and not just the
// answer. Players are known by their token when they call and by their uid when they are named in
// data; uids links the two.
class TeamFunctionsTest : public ::testing::Test {
  protected:
    // The clock lambda reads now through this on each call, so a test that changes now moves the
    // core's time.
    TeamFunctionsTest() {
        AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        auth.hashMemory = 8192 * 1024;
        auth.hashOps = 1;
        core = std::make_unique<BackendCore>(OpenSqliteStore(":memory:"), auth, [this] { return now; });
    }
    // A signed-in player with a name and a level the server holds (the profile's own level is no proof).
    std::string Player(const std::string& name, int level) {
        // Signing in returns the token that identifies the caller from here on; the uid needed for
        // document paths is then asked for with it.
        std::string token = core->Handle("auth.anonymous", Json::object(), "")["idToken"];
        std::string uid = core->Handle("auth.user", Json::object(), token)["user"]["uid"];
        // This write goes through db.commit as the player's own, and claims level 99 for everyone.
        // A level check that trusted the profile would therefore let every player pass.
        Json w = {{"kind", "merge"},
                  {"path", "User/" + uid},
                  {"data", {{"displayName", name}, {"profile", {{"level", 99}}}}}};
        EXPECT_TRUE(core->Handle("db.commit", {{"writes", Json::array({w})}}, token)["ok"]);
        // The real level is committed directly to the store, past the request handling.
        EXPECT_TRUE(core->store().Commit({}, {{WriteKind::Set, "_Progress", uid, {{"level", level}}}}, now).ok());
        uids[token] = uid;
        return token;
    }
    Json Call(const std::string& name, const Json& data, const std::string& token) {
        return core->Handle("fn.call", {{"name", name}, {"data", data}}, token);
    }
    // Reduces an answer to one comparable word: "ok", the error code, or "?" when a failed answer
    // carries no code.
    std::string Code(const std::string& name, const Json& data, const std::string& token) {
        Json a = Call(name, data, token);
        return a.value("ok", false) ? "ok" : a.value("code", "?");
    }

    // In nanoseconds, and fixed so that runs do not depend on the real time. It is declared before
    // core, so it outlives the core whose clock reads it.
    int64_t now = 1'800'000'000'000'000'000LL;
    std::unique_ptr<BackendCore> core;
    // Token to uid, filled by Player. Looking up a token that Player did not return would silently
    // add an empty uid.
    std::map<std::string, std::string> uids;
};

TEST_F(TeamFunctionsTest, CreateChecksTheNameAndTheRequiredLevel) {
    std::string a = Player("Ann", 30);
    struct Case {
        Json data;
        const char* code;
    };
    // The first six cases break the name alone. The last three keep a good name, so only
    // levelRequire can be the cause: not a number, below the range, and just above it at 51.
    const Case cases[] = {
        {{{"name", ""}}, "invalid-argument"},
        {{{"name", "    "}}, "invalid-argument"},
        {{{"name", std::string(200, 'x')}}, "invalid-argument"},
        {{{"name", "<b>Bold</b>"}}, "invalid-argument"},
        {{{"name", "Tab\tin"}}, "invalid-argument"},
        {{{"name", 42}}, "invalid-argument"},
        {{{"name", "Holes"}, {"levelRequire", "abc"}}, "invalid-argument"},
        {{{"name", "Holes"}, {"levelRequire", "-1"}}, "invalid-argument"},
        {{{"name", "Holes"}, {"levelRequire", "51"}}, "invalid-argument"},
    };
    for (const auto& c : cases) EXPECT_EQ(Code("createGuild", c.data, a), c.code) << c.data.dump();
    // Nothing was created by the refused calls: the player is still free to create.
    Json ok = Call("createGuild", {{"name", "  Sand Pit  "}, {"levelRequire", "25"}}, a);
    ASSERT_TRUE(ok["ok"]) << ok.dump();
    auto team = core->store().Get("UserGuild", ok["result"]["guildId"].get<std::string>());
    ASSERT_TRUE(team);
    // The outer spaces are trimmed and the inner one stays.
    EXPECT_EQ(team->data["name"], "Sand Pit");
    // The level is stored as the string it was sent as, not as a number.
    EXPECT_EQ(team->data["levelRequire"], "25");
}

TEST_F(TeamFunctionsTest, JoinNeedsTheRequiredLevelAndEditNeedsTheLeader) {
    // Low and High stand on either side of the required 25, at 24 and 25, so the test also shows
    // that the bound itself is enough.
    std::string a = Player("Ann", 30), low = Player("Low", 24), high = Player("High", 25);
    std::string guild = Call("createGuild", {{"name", "Holes"}, {"levelRequire", "25"}}, a)["result"]["guildId"];
    EXPECT_EQ(Code("sendGuildApplication", {{"guildId", guild}}, low), "failed-precondition");
    EXPECT_EQ(Code("sendGuildApplication", {{"guildId", guild}}, high), "ok");

    // High has just been let in by the application, so this refusal is about the role and not
    // about being a stranger to the team.
    EXPECT_EQ(Code("updateGuildInfo", {{"description", "mine now"}}, high), "permission-denied");
    EXPECT_EQ(Code("updateGuildInfo", {{"levelRequire", "99"}}, a), "invalid-argument");
    EXPECT_EQ(Code("updateGuildInfo", {{"name", "<i>x</i>"}}, a), "invalid-argument");
    EXPECT_EQ(Code("updateGuildInfo", {{"description", "<b>Welcome</b>"}, {"levelRequire", "21"}}, a), "ok");
    auto team = core->store().Get("UserGuild", guild);
    // Still the name from creation: the refused edit left no trace, and the accepted one did not
    // send a name.
    EXPECT_EQ(team->data["name"], "Holes");
    EXPECT_EQ(team->data["levelRequire"], "21");
    EXPECT_EQ(team->data["description"], "<b>Welcome</b>");  // kept as typed; the screens show it escaped
}

TEST_F(TeamFunctionsTest, KickWritesTheRemovedMembersNoticeOnce) {
    std::string a = Player("Ann", 30), b = Player("Bob", 30);
    std::string guild = Call("createGuild", {{"name", "Holes"}}, a)["result"]["guildId"];
    ASSERT_EQ(Code("sendGuildApplication", {{"guildId", guild}}, b), "ok");
    // Bob is in the team by now, yet may not remove its leader.
    EXPECT_EQ(Code("kickGuildMember", {{"memberId", uids[a]}}, b), "permission-denied");
    Json kicked = Call("kickGuildMember", {{"memberId", uids[b]}}, a);
    ASSERT_TRUE(kicked["ok"]) << kicked.dump();
    EXPECT_EQ(kicked["result"]["memberId"], uids[b]);

    auto mails = core->store().Query({"UserMail", {{"uid", FilterOp::Equal, uids[b]}}});
    // Fatal on a mismatch, because the next line indexes the first mail.
    ASSERT_EQ(mails.size(), 1u);
    const Json& mail = mails[0].data;
    EXPECT_EQ(mail["sender"], uids[a]);
    EXPECT_EQ(mail["GiftMails"], Json::array());
    EXPECT_EQ(mail["info"]["mailType"], "kick_member");
    // The name comes from Ann's displayName; the kick request carried only the member's uid.
    EXPECT_EQ(mail["info"]["senderName"], "Ann");
    EXPECT_EQ(mail["info"]["moreInfo"]["guildName"], "Holes");
    // A second kick of the same player finds no member and writes nothing more.
    EXPECT_EQ(Code("kickGuildMember", {{"memberId", uids[b]}}, a), "not-found");
    EXPECT_EQ(core->store().Query({"UserMail", {{"uid", FilterOp::Equal, uids[b]}}}).size(), 1u);

    // With the team setting off the removal sends no notice.
    std::string c = Player("Cat", 30);
    ASSERT_EQ(Code("sendGuildApplication", {{"guildId", guild}}, c), "ok");
    Json quiet = Call("kickGuildMember", {{"memberId", uids[c]}, {"sendMail", false}}, a);
    ASSERT_TRUE(quiet["ok"]) << quiet.dump();
    EXPECT_EQ(quiet["result"]["mailed"], false);
    EXPECT_EQ(core->store().Query({"UserMail", {{"uid", FilterOp::Equal, uids[c]}}}).size(), 0u);
    // Ann alone is left: Bob and Cat both joined and were both removed, so the quiet kick still
    // took effect.
    EXPECT_EQ(core->store().Get("UserGuild", guild)->data["members"].size(), 1u);
}

}  // namespace
