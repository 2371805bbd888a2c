// The sandlow-backend program with real clients over HTTP on 127.0.0.1: two players share a team and its chat, and
// a server killed with SIGKILL under writes keeps every write it acknowledged.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/engine.h"
#include "server_fixture.h"
#include "services/backend/backend_client.h"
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
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100 + rng() % 300);
        std::thread killer([&] {
            std::this_thread::sleep_until(deadline);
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
