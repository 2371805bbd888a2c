// Several servers on one PostgreSQL: a commit through one reaches the live queries of another, a gap in the change
// channel is made up for, and every server of a deployment verifies the others' tokens across a key rotation.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "services/backend/auth_service.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_core.h"
#include "store_fixture.h"

namespace {

using namespace services::backend;

AuthSettings DeploymentKeys(const std::string& active) {
    AuthSettings auth;
    auth.secretKey = std::string(32, 's');
    auth.signingKeys = {{"k1", std::string(32, '1')}, {"k2", std::string(32, '2')}};
    auth.activeKeyId = active;
    return auth;
}

struct ServerPair {
    std::unique_ptr<BackendCore> a, b;
};

// Two servers on one database, none if either cannot open it (`extraB` is added to B's connection string); with
// `follow` each hears the other's announcements, as deployed servers do.
ServerPair TwoServers(const std::string& conninfo, const std::string& key, bool follow,
                      const std::string& extraB = "") {
    ServerPair p;
    auto storeA = OpenPostgresStore(conninfo);
    auto storeB = OpenPostgresStore(conninfo + extraB);
    if (!storeA || !storeB) return p;
    p.a = std::make_unique<BackendCore>(std::move(storeA), DeploymentKeys(key));
    p.b = std::make_unique<BackendCore>(std::move(storeB), DeploymentKeys(key));
    if (follow) {
        p.a->SetNotifyOffThread(true);
        p.b->SetNotifyOffThread(true);
        p.a->WatchOtherServers();
        p.b->WatchOtherServers();
    }
    return p;
}

// Ends the change channel's session of one server, as a network cut would.
bool DropChannel(const std::string& application) {
    PGconn* c = PQconnectdb(std::getenv("SANDLOW_PG_CONNINFO"));
    if (PQstatus(c) != CONNECTION_OK) {
        PQfinish(c);
        return false;
    }
    const char* values[] = {application.c_str()};
    PGresult* r = PQexecParams(c,
                               "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1 "
                               "AND query LIKE 'LISTEN%'",
                               1, nullptr, values, nullptr, nullptr, 0);
    bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0;
    PQclear(r);
    PQfinish(c);
    return ok;
}

template <typename Pred>
bool WaitFor(Pred pred, int ms = 5000) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return pred();
}

// Servers of a new deployment started at once all open the empty database: one makes the table, the others wait.
TEST(TwoServersTest, StoresOpeningTogetherOnAnEmptyDatabaseAllOpen) {
    std::string conninfo = backend_test::FreshPostgresConninfo();
    if (conninfo.empty()) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    std::vector<std::unique_ptr<IDocumentStore>> stores(6);
    std::vector<std::thread> threads;
    for (auto& store : stores) threads.emplace_back([&store, &conninfo] { store = OpenPostgresStore(conninfo); });
    for (auto& t : threads) t.join();
    for (const auto& store : stores) EXPECT_TRUE(store);
}

TEST(TwoServersTest, ACommitOnOneServerReachesTheListenersOfTheOther) {
    std::string conninfo = backend_test::FreshPostgresConninfo();
    if (conninfo.empty()) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    std::string appB = "sandlow_b_" + std::to_string(getpid());
    ServerPair servers = TwoServers(conninfo, "k2", true, " application_name=" + appB);
    ASSERT_TRUE(servers.a && servers.b);
    BackendCore& a = *servers.a;
    BackendCore& b = *servers.b;

    // Signed in on A, the token works on B.
    Json session = a.Handle("auth.anonymous", Json::object(), "");
    ASSERT_TRUE(session.value("ok", false));
    std::string token = session["idToken"];
    std::string uid = session["user"]["uid"];
    EXPECT_EQ(b.CallerOf(token), std::optional<std::string>(uid));

    std::mutex m;
    std::vector<size_t> answers;
    LiveAnswer whole;
    std::string error;
    Json query = {{"collection", "UserEvent"},
                  {"filters", Json::array({{{"field", "uid"}, {"op", "whereEqualTo"}, {"value", uid}}})}};
    int id = b.Listen(
        query, token,
        [&](const Json& answer) {
            std::lock_guard lock(m);
            answers.push_back(whole.Apply(answer)->value("docs", Json::array()).size());
        },
        error);
    ASSERT_NE(id, 0) << error;
    auto count = [&] {
        std::lock_guard lock(m);
        return answers.empty() ? size_t{99} : answers.back();
    };
    ASSERT_TRUE(WaitFor([&] { return count() == 0; }));
    Json write = {{"writes", Json::array({{{"kind", "set"}, {"path", "UserEvent/" + uid}, {"data", {{"uid", uid}}}}})}};
    ASSERT_TRUE(a.Handle("db.commit", write, token).value("ok", false));
    EXPECT_TRUE(WaitFor([&] { return count() == 1; })) << "B's listener never saw A's commit";

    // B's change channel is cut; a commit meanwhile is made up for when it is back.
    ASSERT_TRUE(DropChannel(appB));
    Json gone = {{"writes", Json::array({{{"kind", "delete"}, {"path", "UserEvent/" + uid}}})}};
    ASSERT_TRUE(a.Handle("db.commit", gone, token).value("ok", false));
    EXPECT_TRUE(WaitFor([&] { return count() == 0; }, 10000)) << "the gap was not made up for";
    b.StopListening(id);
}

// A server remembers a while which accounts tokens were checked against; an account deleted through another server
// ends its tokens here too, as soon as that server's announcement arrives.
TEST(TwoServersTest, AnAccountDeletedOnOneServerEndsItsTokensOnTheOther) {
    std::string conninfo = backend_test::FreshPostgresConninfo();
    if (conninfo.empty()) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    ServerPair servers = TwoServers(conninfo, "k1", true);
    ASSERT_TRUE(servers.a && servers.b);
    BackendCore& a = *servers.a;
    BackendCore& b = *servers.b;
    Json session = a.Handle("auth.anonymous", Json::object(), "");
    ASSERT_TRUE(session.value("ok", false));
    const std::string token = session["idToken"];
    ASSERT_TRUE(b.Handle("db.get", {{"path", "User/none"}}, token).value("ok", false));  // checked, remembered
    ASSERT_TRUE(a.Handle("fn.call", {{"name", "deleteAccount"}, {"data", Json::object()}}, token).value("ok", false));
    EXPECT_TRUE(WaitFor([&] {
        return b.Handle("db.get", {{"path", "User/none"}}, token)["code"] == "unauthenticated";
    })) << "the deleted account's token still served";
    EXPECT_FALSE(b.CallerOf(token).has_value());
}

// Plain writes to one document through both servers at once (a mail marked read on one while it is claimed on the
// other): a write landing between another's rule check and its commit is no fault of that caller's, so none of them
// is answered "aborted".
TEST(TwoServersTest, WritesRacingOnOneDocumentThroughBothServersAllLand) {
    std::string conninfo = backend_test::FreshPostgresConninfo();
    if (conninfo.empty()) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    ServerPair servers = TwoServers(conninfo, "k2", false);
    ASSERT_TRUE(servers.a && servers.b);
    BackendCore& a = *servers.a;
    BackendCore& b = *servers.b;
    Json session = a.Handle("auth.anonymous", Json::object(), "");
    ASSERT_TRUE(session.value("ok", false));
    const std::string token = session["idToken"], uid = session["user"]["uid"];
    constexpr int kWrites = 40;
    std::atomic<int> failed{0};
    std::string firstError;
    std::mutex m;
    auto writer = [&](BackendCore& core, int from) {
        for (int n = from; n < from + kWrites; ++n) {
            Json write = {{"writes", Json::array({{{"kind", n % 2 ? "merge" : "set"},
                                                   {"path", "UserEvent/" + uid},
                                                   {"data", {{"uid", uid}, {"n", n}}}}})}};
            Json r = core.Handle("db.commit", write, token);
            if (!r.value("ok", false)) {
                std::lock_guard lock(m);
                if (!failed++) firstError = r.dump();
            }
            std::this_thread::sleep_for(std::chrono::microseconds((n * 7919) % 2000));  // players, not a tight loop
        }
    };
    std::thread onA(writer, std::ref(a), 0);
    std::thread onB(writer, std::ref(b), 1000);
    onA.join();
    onB.join();
    EXPECT_EQ(failed.load(), 0) << firstError;
    // A version the caller names that no longer holds is still refused.
    Json stale = {{"preconditions", Json::array({{{"path", "UserEvent/" + uid}, {"version", 1}}})},
                  {"writes", Json::array({{{"kind", "set"}, {"path", "UserEvent/" + uid}, {"data", {{"uid", uid}}}}})}};
    EXPECT_EQ(a.Handle("db.commit", stale, token).value("code", ""), "aborted");
}

TEST(TwoServersTest, TokensCarryTheirKeyIdAndSurviveARotation) {
    auto store = OpenSqliteStore(":memory:");
    ASSERT_TRUE(store);
    auto old = DeploymentKeys("k1");
    old.signingKeys.erase("k2");
    AuthService before(*store, old, SystemNowNanos);
    AuthService after(*store, DeploymentKeys("k2"), SystemNowNanos);
    AuthSettings retired = DeploymentKeys("k2");
    retired.signingKeys.erase("k1");
    AuthService later(*store, retired, SystemNowNanos);

    // All three share one store, as one deployment's servers share one database.
    std::string issuedBefore = before.SignInAnonymously().idToken;
    std::string issuedAfter = after.SignInAnonymously().idToken;
    // A server that added k2 and made it active still takes k1's tokens; one that retired k1 does not.
    EXPECT_TRUE(after.VerifyIdToken(issuedBefore));
    EXPECT_TRUE(later.VerifyIdToken(issuedAfter));
    EXPECT_FALSE(later.VerifyIdToken(issuedBefore));
    EXPECT_FALSE(before.VerifyIdToken(issuedAfter));  // it does not know k2
    // A token of the server's own key, without a key id, still verifies on a server that has that key.
    AuthSettings plain;
    plain.secretKey = std::string(32, 's');
    AuthService single(*store, plain, SystemNowNanos);
    EXPECT_TRUE(after.VerifyIdToken(single.SignInAnonymously().idToken));
    EXPECT_THROW(AuthService(
                     *store,
                     [] {
                         AuthSettings bad = DeploymentKeys("k3");
                         return bad;
                     }(),
                     SystemNowNanos),
                 std::runtime_error);
}

// One account's streams are bounded across both servers; a server that dies without releasing its share loses it
// once its lease lapses.
TEST(TwoServersTest, AnAccountsStreamBoundHoldsAcrossServersAndADeadServersShareLapses) {
    std::string conninfo = backend_test::FreshPostgresConninfo();
    if (conninfo.empty()) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    std::atomic<int64_t> offset{0};
    auto clock = [&offset] { return SystemNowNanos() + offset.load(); };
    auto a = std::make_unique<BackendCore>(OpenPostgresStore(conninfo), DeploymentKeys("k1"), clock);
    BackendCore b(OpenPostgresStore(conninfo), DeploymentKeys("k1"), clock);
    // Off, nothing is counted in the database.
    EXPECT_TRUE(b.ReserveSharedStream("uid:x", 0));
    a->ShareStreamBounds(true);
    b.ShareStreamBounds(true);

    EXPECT_TRUE(a->ReserveSharedStream("uid:x", 3));
    EXPECT_TRUE(a->ReserveSharedStream("uid:x", 3));
    EXPECT_TRUE(b.ReserveSharedStream("uid:x", 3));
    EXPECT_FALSE(b.ReserveSharedStream("uid:x", 3));
    EXPECT_FALSE(a->ReserveSharedStream("uid:x", 3));
    // Another account has its own bound.
    EXPECT_TRUE(b.ReserveSharedStream("uid:y", 3));
    a->ReleaseSharedStream("uid:x");
    EXPECT_TRUE(b.ReserveSharedStream("uid:x", 3));
    EXPECT_FALSE(a->ReserveSharedStream("uid:x", 3));
    // A's end without a release (a SIGKILL): its share holds until the lease lapses, then B may take it.
    a.reset();
    EXPECT_FALSE(b.ReserveSharedStream("uid:x", 3));
    offset = 61LL * 1'000'000'000;
    EXPECT_TRUE(b.ReserveSharedStream("uid:x", 3));
    EXPECT_FALSE(b.ReserveSharedStream("uid:x", 3));
    // A clean stop gives its share back at once.
    BackendCore c(OpenPostgresStore(conninfo), DeploymentKeys("k1"), clock);
    c.ShareStreamBounds(true);
    EXPECT_TRUE(c.ReserveSharedStream("uid:z", 2));
    EXPECT_TRUE(c.ReserveSharedStream("uid:z", 2));
    EXPECT_FALSE(b.ReserveSharedStream("uid:z", 2));
    c.ReleaseAllSharedStreams();
    EXPECT_TRUE(b.ReserveSharedStream("uid:z", 2));
    EXPECT_TRUE(b.ReserveSharedStream("uid:z", 2));
    // No private lease document is readable by a client.
    Json session = b.Handle("auth.anonymous", Json::object(), "");
    Json read = b.Handle("db.query", {{"collection", "_streamLeases"}}, session.value("idToken", ""));
    EXPECT_FALSE(read.value("ok", true));
}

// A living server's shares are renewed (all its accounts in one go), so they outlast the first lease; once it stops
// renewing they lapse.
TEST(TwoServersTest, ALivingServersSharesAreRenewed) {
    std::string conninfo = backend_test::FreshPostgresConninfo();
    if (conninfo.empty()) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    std::atomic<int64_t> offset{0};
    auto clock = [&offset] { return SystemNowNanos() + offset.load(); };
    BackendCore a(OpenPostgresStore(conninfo), DeploymentKeys("k1"), clock);
    BackendCore b(OpenPostgresStore(conninfo), DeploymentKeys("k1"), clock);
    a.ShareStreamBounds(true);
    b.ShareStreamBounds(true);
    for (const char* key : {"uid:r1", "uid:r2", "uid:r3"}) {
        EXPECT_TRUE(a.ReserveSharedStream(key, 1));
        EXPECT_FALSE(b.ReserveSharedStream(key, 1));
    }
    offset = 40LL * 1'000'000'000;
    a.RenewSharedStreams();
    offset = 90LL * 1'000'000'000;  // past the first lease, within the renewed one
    for (const char* key : {"uid:r1", "uid:r2", "uid:r3"}) EXPECT_FALSE(b.ReserveSharedStream(key, 1)) << key;
    offset = 101LL * 1'000'000'000;
    for (const char* key : {"uid:r1", "uid:r2", "uid:r3"}) EXPECT_TRUE(b.ReserveSharedStream(key, 1)) << key;
}

}  // namespace
