// The holes an outside probe found, one row each, over HTTP against a real sandlow-backend: each is refused or
// answered as it must be.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "server_fixture.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_rules.h"

namespace {

using namespace services::backend;
using namespace backend_test;

// The store's private key (its receipt check's); the server is given only its public key.
constexpr char kStoreKey[] = "5a0b1c2d3e4f5061728394a5b6c7d8e9f00112233445566778899aabbccdde0f";

// Each test gets a server process of its own on an empty folder, so accounts, teams and boards
// never carry over from one test to the next. The helpers build on each other: Post sends one
// request and returns its JSON answer, Code shortens that to "ok" or the refusal's code, and
// Write, Call, CallCode and Query shape the bodies for commits, server functions and queries. Most
// tests set a scene with SignIn and Team and then compare codes.
class ServerRulesTest : public ::testing::Test {
  protected:
    // GTEST_SKIP keeps the test body from running, but TearDown still runs, with `server` and
    // `http` null.
    void SetUp() override {
        if (BackendBin().empty()) GTEST_SKIP() << "sandlow-backend not found (SANDLOW_BACKEND_BIN)";
        dir = TempDir("rules");
        Start("3600");
    }
    // A test may call this again for other token lifetimes: the new server then works on the same
    // `dir`, and `http` is rebuilt because --port 0 gives each process a port of its own.
    void Start(const std::string& tokenSeconds) {
        // The old process must end first. Assigning the new pointer alone would construct the
        // second server while the first still ran on the same folder, and the two would share one
        // port file and log.
        server.reset();
        // The empty second argument leaves out the postgres options. --min-level-seconds 0 lets
        // Win report a win right after starting a level.
        server = std::make_unique<ServerProcess>(
            dir, "", std::vector<std::string>{"--token-seconds", tokenSeconds, "--min-level-seconds", "0"},
            std::vector<std::string>{std::string("SANDLOW_BACKEND_STORE_KEY=") + StorePublicKey(kStoreKey)});
        // The port stays 0 when the process wrote no port file within the constructor's wait of
        // about 30 seconds (3000 sleeps of 10 ms).
        ASSERT_GT(server->port(), 0);
        http = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        // A server that hangs makes the request fail after ten seconds, which Post turns into
        // "no-answer" instead of blocking the run.
        http->set_read_timeout(10, 0);
        http->set_tcp_nodelay(true);
    }
    // The server is stopped before its folder is deleted, so it is not still writing there. The
    // engine is reset because the stream test ticks it through Await and PumpUntil.
    void TearDown() override {
        server.reset();
        engine::Engine::Reset();
        std::filesystem::remove_all(dir);
    }

    // Returns an object in every case: a failed connection becomes "no-answer" and a body that is
    // not a JSON object "bad-answer", so callers can read `ok` and `code` without checking the
    // transport. The HTTP status is not looked at. An empty token sends no Authorization header,
    // which makes the request an anonymous one.
    Json Post(const std::string& op, const Json& body, const std::string& token = "", const std::string& address = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        if (!address.empty()) headers.emplace("X-Test", address);
        auto res = http->Post("/v1/" + op, headers, body.dump(), "application/json");
        if (!res) return {{"ok", false}, {"code", "no-answer"}};
        // With exceptions turned off, bad JSON gives a discarded value, which is not an object and
        // so falls into "bad-answer".
        Json j = Json::parse(res->body, nullptr, false);
        return j.is_object() ? j : Json{{"ok", false}, {"code", "bad-answer"}};
    }
    // An answer without `ok` counts as refused, and one without a code gives "", which matches no
    // expected code.
    std::string Code(const std::string& op, const Json& body, const std::string& token = "") {
        Json a = Post(op, body, token);
        return a.value("ok", false) ? "ok" : a.value("code", "");
    }
    // SignIn fills this by position, so the order of the fields matters.
    struct Player {
        std::string token, refresh, uid;
    };
    // Each call makes a new account, even for a name used before. The name is written to the
    // player's User document, from where it can show up elsewhere: the donation test finds it as
    // the mail's senderName. The checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    Player SignIn(const std::string& name) {
        Json a = Post("auth.anonymous", Json::object());
        Player p{a.value("idToken", ""), a.value("refreshToken", ""), a["user"].value("uid", "")};
        EXPECT_FALSE(p.token.empty());
        EXPECT_EQ(Write(p, "merge", "User/" + p.uid, {{"displayName", name}}), "ok");
        return p;
    }
    // Commits a single write as the player and returns its code. Json::array keeps the one write a
    // list; plain nested braces could be read as an object or another shape. "ok" means only that
    // the commit was accepted: the server may still keep its own values for some fields.
    std::string Write(const Player& p, const std::string& kind, const std::string& path, const Json& data) {
        return Code("db.commit", {{"writes", Json::array({{{"kind", kind}, {"path", path}, {"data", data}}})}},
                    p.token);
    }
    // Runs a server function as the player; what the function returns is under "result" in the
    // answer.
    Json Call(const Player& p, const std::string& name, const Json& data) {
        return Post("fn.call", {{"name", name}, {"data", data}}, p.token);
    }
    // This really runs the function, like Call, so a successful check also changes the server's
    // state and the same call may be refused the next time.
    std::string CallCode(const Player& p, const std::string& name, const Json& data) {
        Json a = Call(p, name, data);
        return a.value("ok", false) ? "ok" : a.value("code", "");
    }
    // A null player queries without a token.
    Json Query(const Player* p, const Json& q) { return Post("db.query", q, p ? p->token : ""); }
    // `count` levels started and won as the game plays them (this server takes a win at once).
    void Win(const Player& p, int count) {
        // Each win needs a ticket of its own from startLevel. The ASSERT leaves only this helper,
        // not the test that called it, though the test is still marked as failed.
        for (int i = 0; i < count; ++i) {
            std::string ticket = Call(p, "startLevel", Json::object())["result"].value("ticketId", "");
            ASSERT_EQ(CallCode(p, "reportWin", {{"ticketId", ticket}}), "ok");
        }
    }
    // A team of `admin` that `members` joined.
    std::string Team(const Player& admin, const std::vector<Player>& members) {
        // The team is public, so an application makes the player a member at once, with no
        // approval step. The fixed name "Holes" matters to the team search test, which expects it
        // in its results.
        Json created = Call(admin, "createGuild", {{"name", "Holes"}, {"isPublic", true}});
        std::string team = created["result"].value("guildId", "");
        for (const auto& m : members) EXPECT_EQ(CallCode(m, "sendGuildApplication", {{"guildId", team}}), "ok");
        return team;
    }

    // Kept across a second Start, and removed in TearDown.
    std::string dir;
    // A pointer so that Start can end one process and begin another within a test.
    std::unique_ptr<ServerProcess> server;
    // Bound to the current server's port, so it is valid only until the next Start.
    std::unique_ptr<httplib::Client> http;
};

// One purchase is followed from its signed record to the offer in team chat, the claims and the
// gift mails. The refused attempts come before the accepted one on purpose: they must not use up
// the purchase.
TEST_F(ServerRulesTest, TeamOffersNeedASignedPurchaseAndEachTeammateClaimsOnce) {
    Player buyer = SignIn("Buyer"), mate = SignIn("Mate"), other = SignIn("Other");
    std::string team = Team(buyer, {mate, other});
    // The offer id is a real one, so the refusal comes from the purchase, which no record backs.
    EXPECT_EQ(CallCode(buyer, "sendTeamOfferReward", {{"purchaseId", "made-up-123"}, {"offerId", "Gold"}}),
              "permission-denied");
    // A record needs the store's signature; a forged one is refused.
    Json record = {{"uid", buyer.uid}, {"transactionId", "txn-1"}, {"storeId", "team_offer"}};
    Json forged = record;
    forged["signature"] = std::string(128, '0');
    EXPECT_EQ(Code("store.record", forged), "permission-denied");
    // The public key the server holds signs nothing: a signature made with it (as a key) is refused too.
    forged["signature"] = StorePurchaseSignature(StorePublicKey(kStoreKey), buyer.uid, "txn-1", "team_offer");
    EXPECT_EQ(Code("store.record", forged), "permission-denied");
    // The signature is made from the same uid, transaction and store id that the record carries;
    // the four must agree.
    record["signature"] = StorePurchaseSignature(kStoreKey, buyer.uid, "txn-1", "team_offer");
    // No token is sent: the signature alone lets the record in.
    EXPECT_EQ(Code("store.record", record), "ok");
    // Another player cannot be paid for the buyer's purchase; an offer the store does not sell is refused.
    EXPECT_EQ(CallCode(mate, "sendTeamOfferReward", {{"purchaseId", "txn-1"}, {"offerId", "Gold"}}),
              "permission-denied");
    EXPECT_EQ(CallCode(buyer, "sendTeamOfferReward", {{"purchaseId", "txn-1"}, {"offerId", "Diamond"}}),
              "invalid-argument");
    // The purchase still pays after the two refusals above, so a refused attempt does not spend
    // it.
    Json posted = Call(buyer, "sendTeamOfferReward", {{"purchaseId", "txn-1"}, {"offerId", "Gold"}});
    ASSERT_TRUE(posted.value("ok", false)) << posted.dump();
    // One purchase posts one offer.
    EXPECT_EQ(CallCode(buyer, "sendTeamOfferReward", {{"purchaseId", "txn-1"}, {"offerId", "Gold"}}), "already-exists");
    // The returned id is also the name of the chat document, which is how the test reads it back
    // and how teammates claim it.
    std::string offer = posted["result"].value("messageId", "");
    Json msg = Post("db.get", {{"path", "UserChat/" + offer}}, mate.token)["doc"]["data"];
    EXPECT_EQ(msg["typeChat"], "teamOffer_Gold");
    EXPECT_EQ(msg["channel"], team);
    EXPECT_EQ(msg["sender"], buyer.uid);
    // Claims go through the server only: a teammate may not write the claimers himself.
    EXPECT_EQ(Write(mate, "merge", "UserChat/" + offer, {{"idMemberDonate", Json::array({mate.uid})}}),
              "permission-denied");
    // The buyer belongs to the team but may not claim his own offer.
    EXPECT_EQ(CallCode(buyer, "claimTeamOffer", {{"messageId", offer}}), "permission-denied");
    EXPECT_EQ(CallCode(mate, "claimTeamOffer", {{"messageId", offer}}), "ok");
    EXPECT_EQ(CallCode(mate, "claimTeamOffer", {{"messageId", offer}}), "already-exists");
    // One teammate's claim does not use up the offer for the others.
    EXPECT_EQ(CallCode(other, "claimTeamOffer", {{"messageId", offer}}), "ok");
    EXPECT_EQ(CallCode(other, "claimTeamOffer", {{"messageId", "no-such"}}), "not-found");
    msg = Post("db.get", {{"path", "UserChat/" + offer}}, mate.token)["doc"]["data"];
    // Claimers are listed in the order they claimed, and the mate's refused second claim added no
    // second entry.
    EXPECT_EQ(msg["idMemberDonate"], Json::array({mate.uid, other.uid}));
    for (const Player* p : {&mate, &other}) {
        Json mail =
            Query(p, {{"collection", "UserMail"},
                      {"filters", Json::array({{{"field", "uid"}, {"op", "whereEqualTo"}, {"value", p->uid}}})}});
        // Exactly one mail each, although the mate tried to claim twice. ASSERT stops the test
        // before docs[0] is read from an empty list.
        ASSERT_EQ(mail["docs"].size(), 1u);
        EXPECT_EQ(mail["docs"][0]["data"]["info"]["mailType"], "team_offer");
        // The Gold offer's gift: an hour of unlimited lives.
        EXPECT_EQ(mail["docs"][0]["data"]["GiftMails"][0]["nameGift"], "HeartMinutes");
        EXPECT_EQ(mail["docs"][0]["data"]["GiftMails"][0]["countGift"], 60);
    }
}

// The pass's team gift "M_P" needs a pass purchase, and a pass pays for no shop offer; teammates get 50 coins.
TEST_F(ServerRulesTest, ThePassTeamGiftNeedsAPassPurchase) {
    Player buyer = SignIn("Buyer"), mate = SignIn("Mate");
    Team(buyer, {mate});
    // Two purchases that differ in their store id are recorded, so that each can be tried below on
    // the offer the other one pays for.
    for (auto [txn, storeId] :
         {std::pair<const char*, const char*>{"txn-offer", "team_offer"}, {"txn-pass", "MissionPass"}})
        ASSERT_EQ(Code("store.record", {{"uid", buyer.uid},
                                        {"transactionId", txn},
                                        {"storeId", storeId},
                                        {"signature", StorePurchaseSignature(kStoreKey, buyer.uid, txn, storeId)}}),
                  "ok");
    EXPECT_EQ(CallCode(buyer, "sendTeamOfferReward", {{"purchaseId", "txn-offer"}, {"offerId", "M_P"}}),
              "permission-denied");
    EXPECT_EQ(CallCode(buyer, "sendTeamOfferReward", {{"purchaseId", "txn-pass"}, {"offerId", "Gold"}}),
              "permission-denied");
    // The failed try for "Gold" has left the pass purchase unspent, so it still pays for its own
    // gift.
    Json posted = Call(buyer, "sendTeamOfferReward", {{"purchaseId", "txn-pass"}, {"offerId", "M_P"}});
    ASSERT_TRUE(posted.value("ok", false)) << posted.dump();
    EXPECT_EQ(CallCode(buyer, "sendTeamOfferReward", {{"purchaseId", "txn-pass"}, {"offerId", "M_P"}}),
              "already-exists");
    std::string offer = posted["result"].value("messageId", "");
    Json claimed = Call(mate, "claimTeamOffer", {{"messageId", offer}});
    ASSERT_TRUE(claimed.value("ok", false)) << claimed.dump();
    // The claim's answer itself lists the gifts, so the mailbox is not read here.
    EXPECT_EQ(claimed["result"]["gifts"], Json::array({{{"nameGift", "coin"}, {"countGift", 50}}}));
}

// The request allows one giver and the team has two, so the first donation fills it. If the
// asker's rewrite had any effect, the second teammate could give as well.
TEST_F(ServerRulesTest, DonationsFollowTheServersRecordNotTheRequestersMessage) {
    Player asker = SignIn("Asker"), a = SignIn("A"), b = SignIn("B");
    std::string team = Team(asker, {a, b});
    ASSERT_EQ(Write(asker, "set", "UserChat/help1",
                    {{"channel", team},
                     {"typeChat", "donate_live"},
                     {"message", "asked for lives"},
                     {"moreInfo", {{"maxDonate", 1}, {"displayName", "Asker"}}}}),
              "ok");
    EXPECT_EQ(CallCode(a, "donateHelpRequest", {{"requestId", "help1"}}), "ok");
    // The asker rewrites his message: gems, a maximum of 1000, no donors. The server keeps its own record.
    ASSERT_EQ(
        Write(asker, "merge", "UserChat/help1",
              {{"typeChat", "donate_gem"}, {"moreInfo", {{"maxDonate", 1000}}}, {"idMemberDonate", Json::array()}}),
        "ok");
    // The merge was answered "ok", so only reading the document back shows that type, maximum and
    // givers were kept.
    Json msg = Post("db.get", {{"path", "UserChat/help1"}}, asker.token)["doc"]["data"];
    EXPECT_EQ(msg["typeChat"], "donate_live");
    EXPECT_EQ(msg["moreInfo"]["maxDonate"], 1);
    EXPECT_EQ(msg["idMemberDonate"], Json::array({a.uid}));
    // The request is also full by now, but a repeated giver is told "already-exists": that check
    // wins over the one for fullness.
    EXPECT_EQ(CallCode(a, "donateHelpRequest", {{"requestId", "help1"}}), "already-exists");
    // One of one donations is given, so a new giver is turned away for the state of the request.
    EXPECT_EQ(CallCode(b, "donateHelpRequest", {{"requestId", "help1"}}), "failed-precondition");
    Json mail =
        Query(&asker, {{"collection", "UserMail"},
                       {"filters", Json::array({{{"field", "uid"}, {"op", "whereEqualTo"}, {"value", asker.uid}}})}});
    // The two refused donations sent no mail.
    ASSERT_EQ(mail["docs"].size(), 1u);
    EXPECT_EQ(mail["docs"][0]["data"]["GiftMails"][0]["nameGift"], "live");
    // The mail is the mailbox's record shape; the maximum is the server's (5 givers without a pass).
    EXPECT_EQ(mail["docs"][0]["data"]["info"]["mailType"], "donate_live");
    EXPECT_EQ(mail["docs"][0]["data"]["info"]["senderName"], "A");
    EXPECT_FALSE(mail["docs"][0]["data"]["info"]["isRead"].get<bool>());
    ASSERT_EQ(Write(asker, "set", "UserChat/help2",
                    {{"channel", team}, {"typeChat", "donate_coin"}, {"moreInfo", {{"maxDonate", 1000}}}}),
              "ok");
    // The 1000 asked for is cut to 5, while the 1 asked for in help1 was kept: the server's number
    // is a ceiling, not a fixed value.
    EXPECT_EQ(Post("db.get", {{"path", "UserChat/help2"}}, a.token)["doc"]["data"]["moreInfo"]["maxDonate"], 5);
    // A teammate may not rewrite another player's message, its givers included.
    EXPECT_EQ(Write(b, "merge", "UserChat/help2", {{"idMemberDonate", Json::array({b.uid})}}), "permission-denied");
    EXPECT_EQ(Write(b, "merge", "UserChat/help2", {{"message", "rewritten"}}), "permission-denied");
    // A chat text is bounded.
    EXPECT_EQ(Write(a, "set", "UserChat/long",
                    {{"channel", team}, {"typeChat", "normal"}, {"message", std::string(10000, 'x')}}),
              "invalid-argument");
}

// A player claims high levels in three ways (his own profile, saveProgress, the pushed value), and
// the board must show none of them.
TEST_F(ServerRulesTest, LeaderboardScoresComeFromTheServersProgressRecord) {
    const std::string board = kGameLevelBoard;
    Player p = SignIn("P");
    // Players may write what they like in their own profile; the push that follows shows that it
    // earns no place on the board.
    ASSERT_EQ(Write(p, "merge", "User/" + p.uid, {{"profile", {{"level", 999999}}}}), "ok");
    EXPECT_EQ(CallCode(p, "pushLeaderboardData", {{"leaderboardId", board}, {"value", 999999}}), "failed-precondition");
    // A negative number, a number sent as text and a fraction.
    for (Json bad : {Json(-1), Json("12"), Json(2.5)})
        EXPECT_EQ(CallCode(p, "saveProgress", {{"level", bad}}), "invalid-argument") << bad;
    // The claim of 42 is accepted as saved progress, yet it does not count for the board either.
    ASSERT_EQ(CallCode(p, "saveProgress", {{"level", 42}}), "ok");
    Win(p, 3);
    Json pushed = Call(p, "pushLeaderboardData",
                       {{"leaderboardId", board},
                        {"value", 999999},
                        {"ttl", {{"$ts", 1}}},
                        {"displayName", std::string(500, 'x')},
                        {"avatar", "a1"},
                        {"custom", "anything"}});
    ASSERT_TRUE(pushed.value("ok", false)) << pushed.dump();
    Json top = Call(p, "getTopRanks", {{"leaderboardId", board}})["result"];
    ASSERT_EQ(top.size(), 1u);
    // Three reported wins give 4, which fits a start at level 1; neither 42 nor 999999 shows.
    EXPECT_EQ(top[0]["value"], 4);
    EXPECT_EQ(top[0]["avatar"], "a1");
    // Unwanted fields are left out without failing the push, the 500-character name among them.
    for (const char* dropped : {"ttl", "custom", "displayName"}) EXPECT_FALSE(top[0].contains(dropped)) << dropped;
}

TEST_F(ServerRulesTest, PrivateFieldsAndCollectionsStayPrivate) {
    // The two levels, 500 and 3, are chosen so that a threshold of 100 matches only the rich
    // player and a threshold of 1 matches both.
    Player rich = SignIn("Rich"), probe = SignIn("Probe");
    ASSERT_EQ(Write(rich, "merge", "User/" + rich.uid, {{"gameData", {{"level", 500}}}}), "ok");
    ASSERT_EQ(Write(probe, "merge", "User/" + probe.uid, {{"gameData", {{"level", 3}}}}), "ok");
    // Builds the same filter for db.query and db.count, since a count could give away a private
    // value just as a result list could.
    auto filter = [](const char* op, Json value) {
        return Json{{"collection", "User"},
                    {"filters", Json::array({{{"field", "gameData.level"}, {"op", op}, {"value", value}}})}};
    };
    // Filters and counts on another player's private field run on what the probe may see: his own document.
    Json found = Query(&probe, filter("WhereGreaterThan", 100));
    EXPECT_TRUE(found["docs"].empty()) << found.dump();
    EXPECT_EQ(Post("db.count", filter("WhereGreaterThanOrEqualTo", 100), probe.token)["count"], 0);
    // Both 500 and 3 pass the filter, so a count of 1 means that only the probe's own document was
    // considered.
    EXPECT_EQ(Post("db.count", filter("WhereGreaterThanOrEqualTo", 1), probe.token)["count"], 1);
    // The control case: the same query does find the document for its owner, so the empty result
    // above is not due to a broken filter.
    EXPECT_EQ(Query(&rich, filter("WhereGreaterThan", 100))["docs"].size(), 1u);
    // Preconditions on private collections tell nothing.
    for (const char* path : {"_Auth/", "_Guest/", "_AuthEmail/"}) {
        // The commit writes nothing, so its answer could tell only whether the precondition held,
        // and that would reveal something about the private document.
        Json commit = {{"preconditions", Json::array({{{"path", path + rich.uid}, {"version", 0}}})},
                       {"writes", Json::array()}};
        EXPECT_EQ(Code("db.commit", commit, probe.token), "permission-denied") << path;
    }
    // A query on a field outside the indexed list is refused, not indexed.
    Json invented = {{"collection", "User"},
                     {"filters", Json::array({{{"field", "invented7"}, {"op", "whereEqualTo"}, {"value", 1}}})}};
    EXPECT_EQ(Code("db.query", invented, probe.token), "invalid-argument");
    // Limits are whole numbers in range.
    for (Json limit : {Json(1e300), Json(2147483648LL), Json(true), Json(3.5)}) {
        Json q = {{"collection", "User"}, {"limit", limit}};
        EXPECT_EQ(Code("db.query", q, probe.token), "invalid-argument") << limit;
    }
}

TEST_F(ServerRulesTest, TeamChatAndPrivateDataAreForMembers) {
    Player admin = SignIn("Admin"), member = SignIn("Member"), outsider = SignIn("Out");
    std::string team = Team(admin, {member});
    ASSERT_EQ(Write(member, "set", "UserChat/m1", {{"channel", team}, {"message", "team only"}}), "ok");
    Json chat = {{"collection", "UserChat"},
                 {"filters", Json::array({{{"field", "channel"}, {"op", "whereEqualTo"}, {"value", team}}})}};
    // The control case: a member other than the author can read the message with this query.
    EXPECT_EQ(Query(&admin, chat)["docs"].size(), 1u);
    EXPECT_EQ(Code("db.query", chat, outsider.token), "permission-denied");
    // The same query without a token.
    EXPECT_EQ(Code("db.query", chat), "permission-denied");
    EXPECT_EQ(Code("db.get", {{"path", "UserChat/m1"}}, outsider.token), "permission-denied");
    EXPECT_EQ(Write(outsider, "set", "UserChat/m2", {{"channel", team}, {"message", "intruder"}}), "permission-denied");
    Json seen = Post("db.get", {{"path", "UserGuild/" + team}}, outsider.token)["doc"]["data"];
    // The whole object is compared, so any further private field shown to an outsider would fail
    // here. The two members are the admin and the one who joined. The parentheses keep the macro
    // from splitting the braces at a comma.
    EXPECT_EQ(seen["privateData"], (Json{{"memberCount", 2}}));
    EXPECT_TRUE(Post("db.get", {{"path", "UserGuild/" + team}}, member.token)["doc"]["data"]["privateData"].contains(
        "blackList"));
    // An inequality without an order comes ordered by its field.
    for (const char* name : {"Zed", "Bee", "Cat"})
        Call(SignIn(name), "createGuild", {{"name", std::string(name) + " team"}, {"isPublic", true}});
    // All four team names sort at or after "B". They were created in the order Holes, Zed, Bee,
    // Cat, so results in creation order would not pass.
    Json search = {
        {"collection", "UserGuild"},
        {"filters", Json::array({{{"field", "name"}, {"op", "WhereGreaterThanOrEqualTo"}, {"value", "B"}}})}};
    std::vector<std::string> names;
    Json teams = Query(&outsider, search);
    for (const auto& d : teams["docs"]) names.push_back(d["data"]["name"]);
    EXPECT_TRUE(teams.value("ok", false)) << teams.dump();
    EXPECT_EQ(names, (std::vector<std::string>{"Bee team", "Cat team", "Holes", "Zed team"}));
}

TEST_F(ServerRulesTest, PasswordGuessesAreLimitedAndNeverLogged) {
    ASSERT_EQ(Code("auth.emailCreate", {{"email", "victim@example.com"}, {"password", "right-one"}}), "ok");
    std::vector<std::string> codes;
    // Only the first and the last code are checked below, so the test requires the limit to set in
    // by the seventh guess without fixing the exact number.
    for (int i = 0; i < 7; ++i)
        codes.push_back(
            Code("auth.emailSignIn", {{"email", "victim@example.com"}, {"password", "guess" + std::to_string(i)}}));
    EXPECT_EQ(codes.front(), "wrong-password");
    EXPECT_EQ(codes.back(), "too-many-requests");
    // Even the right password waits out the delay.
    EXPECT_EQ(Code("auth.emailSignIn", {{"email", "victim@example.com"}, {"password", "right-one"}}),
              "too-many-requests");
    std::string log = server->Log();
    // Finding this line shows that the log does record the attempts, which gives the two absence
    // checks after it their meaning.
    EXPECT_NE(log.find("too many failed attempts"), std::string::npos);
    EXPECT_EQ(log.find("victim@example.com"), std::string::npos);
    // This one word covers all the guesses, "guess0" to "guess6".
    EXPECT_EQ(log.find("guess"), std::string::npos);
    // Other accounts are not held up by them.
    EXPECT_EQ(Code("auth.emailCreate", {{"email", "other@example.com"}, {"password", "another1"}}), "ok");
    // All these requests come from the same address, so the delay belongs to the account and not
    // to the client's address.
    EXPECT_EQ(Code("auth.emailSignIn", {{"email", "other@example.com"}, {"password", "another1"}}), "ok");
}

// This test uses the real BackendClient instead of the HTTP helpers, because renewing the token
// and reopening the stream are the client's work.
TEST_F(ServerRulesTest, StreamsEndAtTokenExpiryAndReconnectWithAFreshToken) {
    // The server signs tokens for 3 s here.
    Start("3");
    BackendClient a(MakeHttpTransport("127.0.0.1", server->port()));
    ASSERT_TRUE(Await(a.SignInAnonymouslyAsync()).ok);
    std::string ua = a.CurrentUser()->uid;
    BackendQuery own;
    own.collection = "UserEvent";
    own.Where("uid", "whereEqualTo", ua);
    std::vector<QueryResult> seen;
    // The callback keeps a reference to `seen`, which collects every result, errors included, in
    // order of arrival.
    int id = a.Listen(own, [&](const QueryResult& r) { seen.push_back(r); });
    ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }));
    // The token lives 3 seconds and PumpUntil waits about ten, which leaves time for the expiry to
    // reach the listener as an "unauthenticated" result.
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& r : seen)
            if (!r.ok && r.code == "unauthenticated") return true;
        return false;
    }));
    // The client refreshed its token; the stream came back and sees a write made after the expiry.
    ASSERT_TRUE(Await(a.SetAsync("UserEvent/" + ua, {{"uid", ua}, {"score", 5}})).ok);
    // Only the latest result counts, since the older ones include the expiry error. back() is
    // valid because the first wait has already required a result.
    EXPECT_TRUE(PumpUntil([&] { return seen.back().ok && seen.back().docs.size() == 1; }));
    // `seen` is declared after the client and so destroyed before it; the listener must be gone by
    // then.
    a.StopListening(id);
}

// The leaving player first gets one of each kind of trace: mail received, mail sent, a chat
// message, an event document and a leaderboard entry. Another player, and later a new account,
// look at what is left.
TEST_F(ServerRulesTest, DeleteAccountRemovesThePlayersDocuments) {
    Player gone = SignIn("Gone"), friendP = SignIn("Friend");
    // Mail is made by the server: one donation each way.
    std::string team = Team(friendP, {gone});
    ASSERT_EQ(Write(gone, "set", "UserChat/ask-gone", {{"channel", team}, {"typeChat", "donate_live"}}), "ok");
    ASSERT_EQ(Write(friendP, "set", "UserChat/ask-friend", {{"channel", team}, {"typeChat", "donate_live"}}), "ok");
    ASSERT_EQ(CallCode(friendP, "donateHelpRequest", {{"requestId", "ask-gone"}}), "ok");
    ASSERT_EQ(CallCode(gone, "donateHelpRequest", {{"requestId", "ask-friend"}}), "ok");
    // Gives the path of the player's only mail, or "" when there is none or more than one, so the
    // asserts below also check that each donation sent exactly one mail.
    auto inbox = [&](const Player& p) {
        Json docs = Query(
            &p, {{"collection", "UserMail"},
                 {"filters", Json::array({{{"field", "uid"}, {"op", "whereEqualTo"}, {"value", p.uid}}})}})["docs"];
        return docs.size() == 1 ? "UserMail/" + docs[0].value("id", "") : std::string();
    };
    // `toGone` lies in the leaving player's mailbox and must disappear; `fromGone` lies in the
    // friend's and must stay.
    std::string toGone = inbox(gone), fromGone = inbox(friendP);
    ASSERT_FALSE(toGone.empty());
    ASSERT_FALSE(fromGone.empty());
    ASSERT_EQ(Write(gone, "set", "UserChat/said", {{"channel", "world"}, {"message", "bye"}}), "ok");
    ASSERT_EQ(Write(gone, "set", "UserEvent/" + gone.uid, {{"uid", gone.uid}}), "ok");
    Win(gone, 2);
    ASSERT_EQ(CallCode(gone, "pushLeaderboardData", {{"leaderboardId", kGameLevelBoard}}), "ok");
    ASSERT_EQ(CallCode(gone, "deleteAccount", Json::object()), "ok");
    EXPECT_FALSE(Post("db.get", {{"path", "UserChat/said"}}, friendP.token)["doc"]["exists"]);
    // The mail belongs to the friend, so it is kept, but the sender's id and name are blanked.
    Json kept = Post("db.get", {{"path", fromGone}}, friendP.token)["doc"];
    EXPECT_TRUE(kept["exists"]);
    EXPECT_EQ(kept["data"]["sender"], "");
    EXPECT_EQ(kept["data"]["info"]["senderName"], "");
    // The friend never pushed a score, so an empty board means that the deleted player's entry is
    // gone.
    EXPECT_TRUE(Call(friendP, "getTopRanks", {{"leaderboardId", kGameLevelBoard}})["result"].empty());
    Player again = SignIn("Again");
    // The read must be allowed first: only then does `exists` being false mean that the mail is
    // gone, and not that the reader was refused.
    EXPECT_EQ(Code("db.get", {{"path", toGone}}, again.token), "ok");
    EXPECT_FALSE(Post("db.get", {{"path", toGone}}, again.token)["doc"]["exists"]);
}

// Uses `http` directly, because Post returns only the body and drops the headers.
TEST_F(ServerRulesTest, EveryAnswerCarriesADateHeader) {
    auto res = http->Post("/v1/time", "{}", "application/json");
    ASSERT_TRUE(res);
    std::string date = res->get_header_value("Date");
    // IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT".
    ASSERT_EQ(date.size(), 29u) << date;
    // The size is asserted first, since substr(25) throws on a string shorter than 25. Of the 29
    // characters, the last four start at index 25.
    EXPECT_EQ(date.substr(25), " GMT");
    EXPECT_EQ(date[3], ',');
    // An unknown operation is refused, and that answer must carry the header too.
    auto refused = http->Post("/v1/nothing.here", "{}", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->get_header_value("Date").empty());
}

}  // namespace
