// Commits on PostgreSQL run on a pool of writer connections: a commit waits only for the rows it touches, and row
// locks with version checks keep parallel writers of one document apart.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "services/backend/backend_core.h"
#include "store_fixture.h"

namespace {

using namespace services::backend;

struct PooledCore {
    std::string conninfo = backend_test::FreshPostgresConninfo();
    std::unique_ptr<BackendCore> core;
    bool Open() {
        if (conninfo.empty()) return false;
        AuthSettings auth;
        auth.secretKey = std::string(32, 's');
        core = std::make_unique<BackendCore>(OpenPostgresStore(conninfo), auth);
        core->EnableWriters(4);
        return true;
    }
    std::pair<std::string, std::string> SignIn() {
        Json s = core->Handle("auth.anonymous", Json::object(), "");
        return {s["idToken"], s["user"]["uid"]};
    }
    Json Commit(const std::string& token, const std::string& path, const Json& data, int64_t version = -1) {
        Json req = {{"writes", Json::array({{{"kind", "set"}, {"path", path}, {"data", data}}})}};
        if (version >= 0) req["preconditions"] = Json::array({{{"path", path}, {"version", version}}});
        return core->Handle("db.commit", req, token);
    }
    Json Get(const std::string& token, const std::string& path) {
        return core->Handle("db.get", {{"path", path}}, token)["doc"];
    }
};

bool Exec(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    return ok;
}

TEST(WriterPoolTest, ACommitWaitsOnlyForTheRowsItTouches) {
    PooledCore p;
    if (!p.Open()) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    auto [ta, a] = p.SignIn();
    auto [tb, b] = p.SignIn();
    ASSERT_TRUE(p.Commit(ta, "UserEvent/" + a, {{"uid", a}, {"n", 0}})["ok"]);

    // Another session holds a's row, as a long commit of another server would.
    PGconn* holder = PQconnectdb(p.conninfo.c_str());
    ASSERT_EQ(PQstatus(holder), CONNECTION_OK);
    ASSERT_TRUE(Exec(holder, "BEGIN"));
    ASSERT_TRUE(
        Exec(holder, "SELECT version FROM documents WHERE collection = 'UserEvent' AND id = '" + a + "' FOR UPDATE"));
    auto blocked = std::async(std::launch::async, [&, ta = ta, a = a] {
        return p.Commit(ta, "UserEvent/" + a, {{"n", 1}});
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto other = std::async(std::launch::async, [&, tb = tb, b = b] {
        return p.Commit(tb, "UserEvent/" + b, {{"uid", b}});
    });
    bool otherDone = other.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    bool blockedDone = blocked.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
    Exec(holder, "COMMIT");
    PQfinish(holder);
    EXPECT_TRUE(otherDone) << "a commit of another document waited for the held row";
    EXPECT_FALSE(blockedDone);
    EXPECT_TRUE(other.get()["ok"]);
    EXPECT_TRUE(blocked.get()["ok"]);
    EXPECT_EQ(p.Get(ta, "UserEvent/" + a)["data"]["n"], 1);
}

TEST(WriterPoolTest, ParallelWritersOfOneDocumentKeepEveryCheckedWrite) {
    PooledCore p;
    if (!p.Open()) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    auto [token, uid] = p.SignIn();
    std::string path = "UserEvent/" + uid;
    constexpr int kThreads = 8;

    // Creators of a document that must not exist yet: one wins, the others hear "aborted".
    std::atomic<int> ready{0}, won{0}, aborted{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i, token = token, uid = uid] {
            ++ready;
            while (ready < kThreads) std::this_thread::yield();
            Json r = p.Commit(token, path, {{"uid", uid}, {"n", 0}, {"by", i}}, 0);
            if (r.value("ok", false))
                ++won;
            else if (r.value("code", "") == "aborted")
                ++aborted;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(won, 1);
    EXPECT_EQ(aborted, kThreads - 1);

    // Read, add one, commit with the version read, again on "aborted": no increment is lost.
    threads.clear();
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, token = token, uid = uid] {
            for (int done = 0; done < 10;) {
                Json doc = p.Get(token, path);
                int64_t n = doc["data"].value("n", int64_t{0});
                Json r = p.Commit(token, path, {{"uid", uid}, {"n", n + 1}}, doc.value("version", int64_t{0}));
                if (r.value("ok", false)) ++done;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(p.Get(token, path)["data"]["n"], kThreads * 10);
}

// A commit sends its writes and COMMIT together: one of them failing (a document another session made meanwhile)
// leaves none of the batch written, and the connection commits again at once.
TEST(WriterPoolTest, AWriteLostInTheBatchRollsBackTheWholeCommit) {
    std::string conninfo = backend_test::FreshPostgresConninfo();
    if (conninfo.empty()) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    auto store = OpenPostgresStore(conninfo);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Commit({}, {{WriteKind::Set, "A", "kept", {{"v", 1}}}}, 1).ok());

    // Another session inserts A/race and holds it uncommitted: the store's insert waits for it, then fails.
    PGconn* holder = PQconnectdb(conninfo.c_str());
    ASSERT_EQ(PQstatus(holder), CONNECTION_OK);
    ASSERT_TRUE(Exec(holder, "BEGIN"));
    ASSERT_TRUE(
        Exec(holder, "INSERT INTO documents(collection, id, data, version) VALUES('A', 'race', '{\"v\": 9}', 1)"));
    auto commit = std::async(std::launch::async, [&] {
        // "Must not exist yet" for A/race; A/kept and A/new beside it.
        return store->Commit({{"A", "race", 0}},
                             {{WriteKind::Update, "A", "kept", {{"v", 2}}},
                              {WriteKind::Set, "A", "new", {{"v", 1}}},
                              {WriteKind::Set, "A", "race", {{"v", 1}}}},
                             1);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(Exec(holder, "COMMIT"));
    PQfinish(holder);
    auto result = commit.get();
    EXPECT_EQ(result.status, CommitStatus::Conflict) << result.error;
    EXPECT_EQ(store->Get("A", "kept")->data, (Json{{"v", 1}}));
    EXPECT_FALSE(store->Get("A", "new"));
    EXPECT_EQ(store->Get("A", "race")->data, (Json{{"v", 9}}));

    // The same connection goes on: a batch of a new document, a change and a delete lands whole.
    ASSERT_TRUE(store
                    ->Commit({{"A", "race", 1}},
                             {{WriteKind::Merge, "A", "kept", {{"w", 1}}},
                              {WriteKind::Set, "A", "new", {{"v", 2}}},
                              {WriteKind::Delete, "A", "race", Json::object()}},
                             1)
                    .ok());
    EXPECT_EQ(store->Get("A", "kept")->data, (Json{{"v", 1}, {"w", 1}}));
    EXPECT_EQ(store->Get("A", "new")->version, 1);
    EXPECT_FALSE(store->Get("A", "race"));
}

// A function whose reads another commit changed runs again: parallel level starts of one player all succeed.
TEST(WriterPoolTest, AFunctionLosingARaceRunsAgain) {
    PooledCore p;
    if (!p.Open()) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    auto [token, uid] = p.SignIn();
    constexpr int kThreads = 8;
    std::atomic<int> ready{0}, ok{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i, token = token] {
            ++ready;
            while (ready < kThreads) std::this_thread::yield();
            Json r = p.core->Handle("fn.call", {{"name", "startLevel"}, {"data", {{"level", 10 + i}}}}, token);
            if (r.value("ok", false)) ++ok;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(ok, kThreads);
    auto progress = p.core->store().Get("_Progress", uid);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->version, kThreads);
}

}  // namespace
