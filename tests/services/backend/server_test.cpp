// The sandlow-backend program with real clients over HTTP on 127.0.0.1: two players share a team and its chat, and
// a server killed with SIGKILL under writes keeps every write it acknowledged.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "engine/core/engine.h"
#include "server_fixture.h"
#include "services/backend/backend_client.h"
#include "services/signin/provider_credential.h"
#include "store_fixture.h"

namespace {

using namespace services::backend;
using namespace backend_test;
namespace fs = std::filesystem;

class ServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (BackendBin().empty()) GTEST_SKIP() << "sandlow-backend not found (SANDLOW_BACKEND_BIN)";
    }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(ServerTest, ProviderSignInOverHttpTakesOnlyTheProvidersSignedCredential) {
    std::string dir = TempDir("provider");
    // The provider's private key stays with the provider; the server holds its public key.
    const std::string key = services::signin::NewProviderSeed();
    std::ofstream(dir + "/provider_keys.json")
        << "{\"facebook.com\": \"" << services::signin::ProviderPublicKey(key) << "\"}";
    ServerProcess server(dir, "");
    ASSERT_GT(server.port(), 0);
    BackendClient a(MakeHttpTransport("127.0.0.1", server.port()));
    BackendClient b(MakeHttpTransport("127.0.0.1", server.port()));
    int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    services::signin::ProviderClaims claims{"facebook.com", "1001", "", "", now + 600};
    std::string token = services::signin::IssueProviderToken(key, claims);
    AuthResult first = Await(a.SignInWithProviderAsync("facebook.com", token));
    ASSERT_TRUE(first.ok) << first.error;
    // B knows A's provider user id but not the provider's key: a bare id, a self-made token, an expired one fail.
    Json bare = Await(b.RequestAsync("auth.provider", {{"providerId", "facebook.com"}, {"providerUid", "1001"}}));
    EXPECT_EQ(bare.value("code", ""), "invalid-credential");
    claims.expiresAt = now - 1;
    for (const std::string& bad : {services::signin::IssueProviderToken(services::signin::NewProviderSeed(),
                                                                        {"facebook.com", "1001", "", "", now + 600}),
                                   services::signin::IssueProviderToken(key, claims)}) {
        AuthResult refused = Await(b.SignInWithProviderAsync("facebook.com", bad));
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.code, "invalid-credential");
    }
    EXPECT_FALSE(b.CurrentUser());
    // The provider check: refused signed out; for a signed-in player only with the credential it presents.
    FunctionResult signedOut =
        Await(b.CallAsync("checkUserProvider", {{"providerId", "facebook.com"}, {"providerUid", "1001"}}));
    EXPECT_EQ(signedOut.code, "permission-denied");
    ASSERT_TRUE(Await(b.SignInAnonymouslyAsync()).ok);
    FunctionResult probe =
        Await(b.CallAsync("checkUserProvider", {{"providerId", "facebook.com"}, {"providerUid", "1001"}}));
    EXPECT_FALSE(probe.ok);
    FunctionResult proven =
        Await(a.CallAsync("checkUserProvider", {{"providerId", "facebook.com"}, {"idToken", token}}));
    ASSERT_TRUE(proven.ok) << proven.error;
    EXPECT_EQ(*proven.result.Find("exist"), engine::Value(true));
}

// The rules a probe of the server found missing, each tried by one player against another over HTTP.
TEST_F(ServerTest, PlayersCannotMintMailReadOtherTeamsChatOrAssertTheirOwnFacts) {
    std::string dir = TempDir("rules");
    ServerProcess server(dir, "", {"--min-level-seconds", "0"});
    ASSERT_GT(server.port(), 0);
    BackendClient a(MakeHttpTransport("127.0.0.1", server.port()));
    BackendClient b(MakeHttpTransport("127.0.0.1", server.port()));
    BackendClient c(MakeHttpTransport("127.0.0.1", server.port()));
    for (BackendClient* p : {&a, &b, &c}) ASSERT_TRUE(Await(p->SignInAnonymouslyAsync()).ok);
    std::string ua = a.CurrentUser()->uid, ub = b.CurrentUser()->uid, uc = c.CurrentUser()->uid;
    for (auto [p, name] : {std::pair{&a, "Ann"}, std::pair{&b, "Bob"}, std::pair{&c, "Cy"}})
        ASSERT_TRUE(Await(p->SetAsync("User/" + p->CurrentUser()->uid,
                                      {{"displayName", name}, {"profile", engine::Value::Map{{"level", 12}}}}, true))
                        .ok);
    // B won eleven levels as the game reports them: his level is 12 on the server.
    for (int i = 0; i < 11; ++i) {
        std::string ticket;
        ASSERT_TRUE(Await(b.CallAsync("startLevel", {})).result.Find("ticketId")->TryGet(ticket));
        ASSERT_TRUE(Await(b.CallAsync("reportWin", {{"ticketId", ticket}})).ok);
    }
    std::string guild;
    ASSERT_TRUE(Await(a.CallAsync("createGuild", {{"name", "Holes"}, {"isPublic", true}}))
                    .result.Find("guildId")
                    ->TryGet(guild));
    ASSERT_TRUE(Await(b.CallAsync("sendGuildApplication", {{"guildId", guild}})).ok);

    // Mail: no client makes one, neither to itself nor to another.
    engine::Value::List coins = {engine::Value::Map{{"nameGift", "coin"}, {"countGift", 1000000}}};
    EXPECT_EQ(Await(a.SetAsync("UserMail/m_self", {{"uid", ua}, {"GiftMails", coins}})).code, "permission-denied");
    EXPECT_EQ(Await(a.SetAsync("UserMail/m_b", {{"uid", ub}, {"GiftMails", coins}})).code, "permission-denied");
    // A help request and a donation: the server mails B, who may only mark it read.
    WriteResult ask = Await(b.AddAsync(
        "UserChat",
        {{"channel", guild}, {"typeChat", "donate_live"}, {"help", engine::Value::Map{{"max", 5}, {"count", 99}}}}));
    ASSERT_TRUE(ask.ok) << ask.error;
    FunctionResult donated = Await(a.CallAsync("donateHelpRequest", {{"requestId", ask.id}}));
    ASSERT_TRUE(donated.ok) << donated.error;
    BackendQuery inbox;
    inbox.collection = "UserMail";
    inbox.Where("uid", "whereEqualTo", ub);
    QueryResult mails = Await(b.QueryAsync(inbox));
    ASSERT_EQ(mails.docs.size(), 1u);
    std::string mailPath = "UserMail/" + mails.docs[0].id;
    engine::Value::List more = {engine::Value::Map{{"nameGift", "coin"}, {"countGift", 5000000}}};
    ASSERT_TRUE(
        Await(b.SetAsync(mailPath, {{"GiftMails", more}, {"info", engine::Value::Map{{"isRead", true}}}}, true)).ok);
    DocumentResult mail = Await(b.GetAsync(mailPath));
    const engine::Value::List* gifts = mail.doc.data["GiftMails"].AsList();
    ASSERT_TRUE(gifts && gifts->size() == 1);
    EXPECT_EQ(*(*gifts)[0].Find("countGift"), engine::Value(1));
    EXPECT_EQ(*mail.doc.data["info"].Find("isRead"), engine::Value(true));
    EXPECT_EQ(Await(a.SetAsync(mailPath, {{"info", engine::Value::Map{{"isRead", false}}}}, true)).code,
              "permission-denied");

    // Chat: only the caller's own team channel, for writing, reading and listening.
    EXPECT_EQ(Await(a.AddAsync("UserChat", {{"channel", "someoneElsesTeam"}, {"message", "x"}})).code,
              "permission-denied");
    BackendQuery teamChat;
    teamChat.collection = "UserChat";
    teamChat.Where("channel", "whereEqualTo", guild);
    EXPECT_EQ(Await(c.QueryAsync(teamChat)).code, "permission-denied");
    EXPECT_EQ(Await(c.GetAsync("UserChat/" + ask.id)).code, "permission-denied");
    std::vector<QueryResult> seenByC;
    c.Listen(teamChat, [&](const QueryResult& r) { seenByC.push_back(r); });
    ASSERT_TRUE(PumpUntil([&] { return !seenByC.empty(); }));
    EXPECT_FALSE(seenByC[0].ok);
    EXPECT_EQ(Await(a.AddAsync("UserChat", {{"channel", guild}, {"typeChat", "teamOffer_x"}})).code,
              "permission-denied");
    // The donation counters are the server's.
    DocumentResult request = Await(b.GetAsync("UserChat/" + ask.id));
    EXPECT_EQ(request.doc.data["idMemberDonate"], engine::Value(engine::Value::List{ua}));
    EXPECT_EQ(request.doc.data.count("help"), 0u);

    // Member facts: "help" counted by donations, "level" from the member's own progress.
    ASSERT_TRUE(Await(b.CallAsync("updateGuildMemberInfo", {{"help", 9999}, {"level", 100000}, {"name", "Bob"}})).ok);
    DocumentResult team = Await(b.GetAsync("UserGuild/" + guild));
    for (const auto& m : *team.doc.data["members"].AsList()) {
        std::string uid;
        m.Find("uid")->TryGet(uid);
        if (uid == ub) {
            EXPECT_EQ(*m.Find("level"), engine::Value(12));
            EXPECT_EQ(m.Find("help"), nullptr);
        }
        if (uid == ua) {
            EXPECT_EQ(*m.Find("help"), engine::Value(1));
        }
    }

    // Leaderboards: the server's level whatever the profile says, only the named fields.
    ASSERT_TRUE(Await(b.CallAsync("pushLeaderboardData", {{"leaderboardId", "pqglw3JSbtzWmCyhaVSO"},
                                                          {"value", 12},
                                                          {"junk", std::string(50000, 'j')},
                                                          {"moreInfo", engine::Value::Map{{"guildName", "Fake"}}}}))
                    .ok);
    DocumentResult entry = Await(b.GetAsync("UserLeaderboard/pqglw3JSbtzWmCyhaVSO_" + ub));
    EXPECT_FALSE(entry.doc.data.count("junk"));
    EXPECT_EQ(*entry.doc.data["moreInfo"].Find("guildName"), engine::Value("Holes"));
    EXPECT_EQ(entry.doc.data["value"], engine::Value(12));
    ASSERT_TRUE(Await(b.SetAsync("User/" + ub, {{"profile", engine::Value::Map{{"level", 999999}}}}, true)).ok);
    ASSERT_TRUE(Await(b.CallAsync("pushLeaderboardData", {{"leaderboardId", "pqglw3JSbtzWmCyhaVSO"}})).ok);
    FunctionResult top =
        Await(c.CallAsync("getTopRanks", {{"leaderboardId", "pqglw3JSbtzWmCyhaVSO"}, {"filterValue", "all"}}));
    ASSERT_TRUE(top.ok) << top.error;
    const engine::Value::List* rows = top.result.AsList();
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ(*(*rows)[0].Find("value"), engine::Value(12));

    // Invitations: an admin or elder invites, once per team and player; an accepted one joins.
    EXPECT_EQ(Await(b.CallAsync("sendGuildInvitation", {{"memberId", uc}})).code, "permission-denied");
    FunctionResult invited = Await(a.CallAsync("sendGuildInvitation", {{"memberId", uc}}));
    ASSERT_TRUE(invited.ok) << invited.error;
    EXPECT_EQ(Await(a.CallAsync("sendGuildInvitation", {{"memberId", uc}})).code, "already-exists");
    EXPECT_EQ(Await(b.CallAsync("replyGuildInvitation", {{"guildId", guild}, {"isAccept", true}})).code, "not-found");
    FunctionResult joined = Await(c.CallAsync("replyGuildInvitation", {{"guildId", guild}, {"isAccept", true}}));
    ASSERT_TRUE(joined.ok) << joined.error;
    EXPECT_EQ(Await(c.GetAsync("User/" + uc)).doc.data["guild"], engine::Value(guild));
    EXPECT_TRUE(Await(c.QueryAsync(teamChat)).ok);  // now C's own channel
}

TEST_F(ServerTest, TwoClientsShareATeamAndItsChat) {
    std::string dir = TempDir("share");
    ServerProcess server(dir, "");
    ASSERT_GT(server.port(), 0);
    BackendClient a(MakeHttpTransport("127.0.0.1", server.port()));
    BackendClient b(MakeHttpTransport("127.0.0.1", server.port()));
    ASSERT_TRUE(Await(a.SignInAnonymouslyAsync()).ok);
    ASSERT_TRUE(Await(b.SignInAnonymouslyAsync()).ok);
    std::string ua = a.CurrentUser()->uid, ub = b.CurrentUser()->uid;
    ASSERT_TRUE(Await(a.SetAsync("User/" + ua, {{"displayName", "Ann"}}, true)).ok);
    ASSERT_TRUE(Await(b.SetAsync("User/" + ub, {{"displayName", "Bob"}}, true)).ok);

    FunctionResult created = Await(a.CallAsync("createGuild", {{"name", "Holes"}, {"isPublic", false}}));
    ASSERT_TRUE(created.ok) << created.error;
    std::string guild;
    ASSERT_TRUE(created.result.Find("guildId")->TryGet(guild));
    ASSERT_TRUE(Await(b.CallAsync("sendGuildApplication", {{"guildId", guild}})).ok);
    FunctionResult accepted = Await(a.CallAsync("replyGuildApplication", {{"memberId", ub}, {"isAccept", true}}));
    ASSERT_TRUE(accepted.ok) << accepted.error;
    DocumentResult bobUser = Await(b.GetAsync("User/" + ub));
    ASSERT_TRUE(bobUser.ok);
    EXPECT_EQ(bobUser.doc.data["guild"], engine::Value(guild));

    BackendQuery chat;
    chat.collection = "UserChat";
    chat.Where("channel", "whereEqualTo", guild).OrderBy("updatedAt");
    std::vector<QueryResult> seenA, seenB;
    int la = a.Listen(chat, [&](const QueryResult& r) { seenA.push_back(r); });
    int lb = b.Listen(chat, [&](const QueryResult& r) { seenB.push_back(r); });
    ASSERT_TRUE(PumpUntil([&] { return !seenA.empty() && !seenB.empty(); }));
    ASSERT_TRUE(Await(a.AddAsync("UserChat", {{"channel", guild}, {"message", "hello from Ann"}})).ok);
    ASSERT_TRUE(Await(b.AddAsync("UserChat", {{"channel", guild}, {"message", "hello from Bob"}})).ok);
    auto twoMessages = [](const std::vector<QueryResult>& seen) {
        return !seen.empty() && seen.back().docs.size() == 2;
    };
    ASSERT_TRUE(PumpUntil([&] { return twoMessages(seenA) && twoMessages(seenB); }));
    EXPECT_EQ(seenA.back().docs[1].data["sender"], engine::Value(ub));
    EXPECT_EQ(seenB.back().docs[0].data["sender"], engine::Value(ua));

    // A message in the other player's name is refused and never stored.
    WriteResult forged = Await(a.SetAsync("UserChat/forged", {{"channel", guild}, {"sender", ub}, {"message", "x"}}));
    EXPECT_FALSE(forged.ok);
    EXPECT_EQ(forged.code, "permission-denied");
    EXPECT_FALSE(Await(b.GetAsync("UserChat/forged")).doc.exists);
    a.StopListening(la);

    // The server stops in time although b's stream is open; b then reads its profile from the local cache.
    server.Kill(SIGTERM);
    DocumentResult cached = Await(b.GetAsync("User/" + ub));
    EXPECT_TRUE(cached.ok);
    EXPECT_TRUE(cached.fromCache);
    EXPECT_EQ(cached.doc.data["displayName"], engine::Value("Bob"));
    EXPECT_FALSE(Await(b.GetAsync("User/never-read")).ok);
    b.StopListening(lb);
    fs::remove_all(dir);
}

// A live query through a front whose server just died: the front answers 503 until its health checks move on; the
// stream waits and comes back instead of ending as refused. A 403 still ends it.
TEST(HttpListenTest, AFrontsServerErrorIsRetriedAndARefusalEndsTheStream) {
    httplib::Server front;
    std::atomic<int> asked{0};
    front.Get("/v1/listen", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("q").find("refused") != std::string::npos) {
            res.status = 403;
            res.set_content(R"({"ok": false, "error": "no", "code": "permission-denied"})", "application/json");
            return;
        }
        // A full server first (it says when to come back), then a front without a server.
        if (asked == 0) {
            ++asked;
            res.status = 429;
            res.set_header("Retry-After", "1");
            res.set_content(R"({"ok": false, "error": "full", "code": "resource-exhausted"})", "application/json");
            return;
        }
        if (asked++ < 3) {
            res.status = 503;
            res.set_content("<html>No server is available</html>", "text/html");
            return;
        }
        res.set_content("data: {\"ok\": true, \"docs\": []}\n\n", "text/event-stream");
    });
    int port = front.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { front.listen_after_bind(); });
    auto transport = MakeHttpTransport("127.0.0.1", port);
    std::vector<Json> answers, refusals;
    int live = transport->Listen({{"collection", "UserChat"}}, "", [&](const Json& a) { answers.push_back(a); });
    int refused = transport->Listen({{"collection", "refused"}}, "", [&](const Json& a) { refusals.push_back(a); });
    // The retries wait 3.6 s at most; a machine busy with other tests stretches the requests between them.
    EXPECT_TRUE(PumpUntil([&] { return !answers.empty() && !refusals.empty(); }, 30000));
    // Checked without leaving the test early: the server's thread is joined below either way.
    EXPECT_FALSE(answers.empty());
    if (!answers.empty()) {
        EXPECT_TRUE(answers.front().value("ok", false)) << answers.front().dump();
        EXPECT_GE(asked.load(), 4);
        EXPECT_EQ(answers.size(), 1u) << "a refusal to try again reached the game";
    }
    EXPECT_FALSE(refusals.empty());
    if (!refusals.empty()) {
        EXPECT_EQ(refusals.front().value("code", ""), "permission-denied");
    }
    transport->StopListening(live);
    transport->StopListening(refused);
    front.stop();
    serving.join();
    engine::Engine::Reset();
}

// A server that took the connection and went silent holds the stream's read until its timeout: stopping the
// stream does not wait for that on the game's thread.
TEST(HttpListenTest, StoppingAStreamToASilentServerDoesNotWait) {
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    socklen_t len = sizeof at;
    getsockname(silent, reinterpret_cast<sockaddr*>(&at), &len);
    auto transport = MakeHttpTransport("127.0.0.1", ntohs(at.sin_port));
    int live = transport->Listen({{"collection", "UserChat"}}, "", [](const Json&) {});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // connected, its request unanswered
    const auto before = std::chrono::steady_clock::now();
    transport->StopListening(live);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    transport.reset();  // the end still joins the stream's thread
    close(silent);
    engine::Engine::Reset();
}

// A request that a full server or a front without a server did not run is sent again; a write that a server may
// have run is not.
TEST(HttpRequestTest, ARequestIsSentAgainOnlyWhenItCannotHaveRun) {
    httplib::Server front;
    std::mutex m;
    std::vector<int> statuses;  // answered before the 200, in order
    std::atomic<int> asked{0};
    front.Post(R"(/v1/(.+))", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(m);
        int n = asked++;
        if (n < static_cast<int>(statuses.size())) {
            res.status = statuses[static_cast<size_t>(n)];
            res.set_content("<html>busy</html>", "text/html");
            return;
        }
        res.set_content(R"({"ok": true, "nanos": 1})", "application/json");
    });
    int port = front.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { front.listen_after_bind(); });
    auto transport = MakeHttpTransport("127.0.0.1", port);
    struct Case {
        const char* op;
        std::vector<int> statuses;
        bool ok;
        int asks;
    } cases[] = {
        {"db.commit", {429, 503}, true, 3}, {"db.commit", {502}, true, 2},   {"db.commit", {500}, false, 1},
        {"db.commit", {504}, false, 1},     {"db.get", {500, 504}, true, 3}, {"db.get", {503, 503, 503, 503}, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " after " + std::to_string(c.statuses.size()) + " failures");
        {
            std::lock_guard lock(m);
            statuses = c.statuses;
            asked = 0;
        }
        Json answer = Await(transport->Send(c.op, Json::object(), ""));
        EXPECT_EQ(answer.value("ok", false), c.ok) << answer.dump();
        EXPECT_EQ(asked.load(), c.asks);
    }
    transport.reset();
    front.stop();
    serving.join();
    engine::Engine::Reset();
}

TEST_F(ServerTest, BadInputGetsAClearErrorAndWritesNothing) {
    std::string dir = TempDir("bad");
    ServerProcess server(dir, "");
    ASSERT_GT(server.port(), 0);
    BackendClient a(MakeHttpTransport("127.0.0.1", server.port()));
    ASSERT_TRUE(Await(a.SignInAnonymouslyAsync()).ok);
    auto token = Await(a.GetIdTokenAsync(false));
    ASSERT_TRUE(token);

    httplib::Client http("127.0.0.1", server.port());
    httplib::Headers auth = {{"Authorization", "Bearer " + *token}};
    std::string deep = "{\"writes\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string huge = Json{{"writes", Json::array({{{"kind", "set"},
                                                     {"path", "LevelDesign/h"},
                                                     {"data", {{"x", std::string(3 * 1024 * 1024, 'x')}}}}})}}
                           .dump();
    struct Case {
        std::string op, body;
        httplib::Headers headers;
        const char* why;
    } cases[] = {
        {"db.commit", "{not json", auth, "malformed JSON"},
        {"db.commit", deep, auth, "deep nesting"},
        {"db.commit", huge, auth, "huge document"},
        {"db.commit", R"({"writes": [{"kind": "set", "path": "LevelDesign/../x", "data": {}}]})", auth, "dot-dot path"},
        {"db.commit", R"({"writes": [{"kind": "set", "path": "LevelDesign/t", "data": 5}]})", auth,
         "data of a wrong type"},
        {"db.commit", R"({"writes": "many"})", auth, "writes of a wrong type"},
        {"fn.call", R"({"name": "formatDisk", "data": {}})", auth, "unknown function"},
        {"db.commit",
         R"({"writes": [{"kind": "set", "path": "LevelDesign/f", "data": {}}]})",
         {{"Authorization", "Bearer " + token->substr(0, token->size() - 2) + "xx"}},
         "forged token"},
    };
    for (const auto& c : cases) {
        auto res = http.Post("/v1/" + c.op, c.headers, c.body, "application/json");
        ASSERT_TRUE(res) << c.why;
        if (res->status == 413) continue;  // refused before it was read
        Json answer = Json::parse(res->body, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << c.why;
        EXPECT_FALSE(answer.value("ok", true)) << c.why;
        EXPECT_FALSE(answer.value("error", "").empty()) << c.why;
    }
    // The server is still there and nothing was written.
    for (const char* path : {"LevelDesign/h", "LevelDesign/t", "LevelDesign/f"})
        EXPECT_FALSE(Await(a.GetAsync(path)).doc.exists) << path;
    fs::remove_all(dir);
}

// Two clients write as fast as the server acknowledges; the server is killed at a random moment, restarted on the
// same store, and every acknowledged document must be there.
void KillUnderWrites(const std::string& dir, const std::string& pg) {
    std::mt19937 rng(7);
    std::vector<std::string> acknowledged;
    for (int round = 0; round < 3; ++round) {
        ServerProcess server(dir, pg);
        ASSERT_GT(server.port(), 0);
        BackendClient a(MakeHttpTransport("127.0.0.1", server.port()));
        BackendClient b(MakeHttpTransport("127.0.0.1", server.port()));
        ASSERT_TRUE(Await(a.SignInAnonymouslyAsync()).ok);
        ASSERT_TRUE(Await(b.SignInAnonymouslyAsync()).ok);
        // Everything acknowledged in earlier rounds survived the kill.
        for (const auto& path : acknowledged) EXPECT_TRUE(Await(a.GetAsync(path)).doc.exists) << path;
        // The kill comes after a random count of acknowledged writes, not a fixed time: on a busy disk a
        // PostgreSQL commit can take 100 ms, and a timed kill then left too few writes to check.
        const size_t killAfter = acknowledged.size() + 10 + rng() % 40;
        const int pauseMicros = static_cast<int>(rng() % 3000);
        std::atomic<size_t> acked{acknowledged.size()};
        std::thread killer([&] {
            auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (acked.load() < killAfter && std::chrono::steady_clock::now() < cap)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros));  // lands amid the next writes
            server.Kill(SIGKILL);
        });
        for (int i = 0; i < 2000; ++i) {
            std::string pa = "LevelDesign/r" + std::to_string(round) + "a" + std::to_string(i);
            std::string pb = "LevelDesign/r" + std::to_string(round) + "b" + std::to_string(i);
            auto ta = a.SetAsync(pa, {{"level", i}});
            auto tb = b.SetAsync(pb, {{"level", i}});
            WriteResult ra = Await(ta), rb = Await(tb);
            if (ra.ok) acknowledged.push_back(pa);
            if (rb.ok) acknowledged.push_back(pb);
            acked = acknowledged.size();
            if (!ra.ok && !rb.ok) break;
        }
        killer.join();
    }
    ServerProcess server(dir, pg);
    ASSERT_GT(server.port(), 0);
    BackendClient c(MakeHttpTransport("127.0.0.1", server.port()));
    ASSERT_TRUE(Await(c.SignInAnonymouslyAsync()).ok);
    EXPECT_GT(acknowledged.size(), 10u);
    for (const auto& path : acknowledged) EXPECT_TRUE(Await(c.GetAsync(path)).doc.exists) << path;
}

TEST_F(ServerTest, SigkillLosesNothingAcknowledgedOnSqlite) {
    std::string dir = TempDir("kill_sqlite");
    KillUnderWrites(dir, "");
    fs::remove_all(dir);
}

TEST_F(ServerTest, SigkillLosesNothingAcknowledgedOnPostgres) {
    std::string pg = backend_test::FreshPostgresConninfo();
    if (pg.empty()) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    std::string dir = TempDir("kill_pg");
    KillUnderWrites(dir, pg);
    fs::remove_all(dir);
}

}  // namespace
