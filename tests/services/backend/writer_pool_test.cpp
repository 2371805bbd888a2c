// Commits on PostgreSQL run on a pool of writer connections: a commit waits only for the rows it touches, and row
// locks with version checks keep parallel writers of one document apart.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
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

// A connection commits what it has just read in one round trip, checking under the row's lock that each document is
// still as read: another session's write in between (committed, or holding the row when the commit comes) is
// never overwritten or lost, and a precondition on the old read is refused.
TEST(WriterPoolTest, ACommitOverItsOwnReadsSeesWritesMadeSince) {
    std::string conninfo = backend_test::FreshPostgresConninfo();
    if (conninfo.empty()) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    auto store = OpenPostgresStore(conninfo);
    auto other = OpenPostgresStore(conninfo);
    ASSERT_TRUE(store && other);
    struct Case {
        const char* why;
        bool existed;           // the document before the read
        const char* between;    // the other session's SQL after the read ("" for none); $ID is the id
        bool holdDuringCommit;  // the other session's transaction is still open when the commit comes
        int64_t precondition;   // -1: none
        WriteKind kind;
        CommitStatus status;
        Json after;  // the document afterwards (null: absent)
    };
    const std::string changed =
        "UPDATE documents SET data = data || '{\"b\": 2}', version = version + 1"
        " WHERE collection = 'K' AND id = '$ID'";
    const std::string made = "INSERT INTO documents(collection, id, data, version) VALUES('K', '$ID', '{\"b\": 2}', 1)";
    const std::string gone = "DELETE FROM documents WHERE collection = 'K' AND id = '$ID'";
    const std::string anew = gone + "; " + made;
    const std::vector<Case> cases = {
        {"unchanged", true, "", false, 1, WriteKind::Merge, CommitStatus::Ok, {{"a", 1}, {"c", 3}}},
        {"changed since",
         true,
         changed.c_str(),
         false,
         -1,
         WriteKind::Merge,
         CommitStatus::Ok,
         {{"a", 1}, {"b", 2}, {"c", 3}}},
        {"changing as it commits",
         true,
         changed.c_str(),
         true,
         -1,
         WriteKind::Merge,
         CommitStatus::Ok,
         {{"a", 1}, {"b", 2}, {"c", 3}}},
        {"changed since, precondition",
         true,
         changed.c_str(),
         false,
         1,
         WriteKind::Merge,
         CommitStatus::Conflict,
         {{"a", 1}, {"b", 2}}},
        {"deleted since", true, gone.c_str(), false, -1, WriteKind::Update, CommitStatus::Invalid, nullptr},
        {"deleted since, merge", true, gone.c_str(), false, -1, WriteKind::Merge, CommitStatus::Ok, {{"c", 3}}},
        // Made anew at the version it was read at.
        {"deleted and made anew since",
         true,
         anew.c_str(),
         false,
         -1,
         WriteKind::Merge,
         CommitStatus::Ok,
         {{"b", 2}, {"c", 3}}},
        {"made since", false, made.c_str(), false, -1, WriteKind::Merge, CommitStatus::Ok, {{"b", 2}, {"c", 3}}},
        {"made since, must not exist",
         false,
         made.c_str(),
         false,
         0,
         WriteKind::Set,
         CommitStatus::Conflict,
         {{"b", 2}}},
        {"made as it commits", false, made.c_str(), true, -1, WriteKind::Merge, CommitStatus::Ok, {{"b", 2}, {"c", 3}}},
    };
    PGconn* session = PQconnectdb(conninfo.c_str());
    ASSERT_EQ(PQstatus(session), CONNECTION_OK);
    int n = 0;
    for (const auto& c : cases) {
        const std::string id = "d" + std::to_string(n++);
        if (c.existed) {
            ASSERT_TRUE(store->Commit({}, {{WriteKind::Set, "K", id, {{"a", 1}}}}, 1).ok()) << c.why;
        }
        // The read the commit relies on, among others (one pipeline), on the committing connection.
        auto read = store->GetMany({{"K", id}, {"K", "beside" + id}});
        ASSERT_EQ(read[0].has_value(), c.existed) << c.why;
        std::string sql = c.between;
        for (auto at = sql.find("$ID"); at != std::string::npos; at = sql.find("$ID")) sql.replace(at, 3, id);
        if (c.holdDuringCommit) {
            ASSERT_TRUE(Exec(session, "BEGIN")) << c.why;
        }
        if (!sql.empty()) {
            ASSERT_TRUE(Exec(session, sql)) << c.why;
        }
        std::vector<Precondition> pre;
        if (c.precondition >= 0) pre.push_back({"K", id, c.precondition});
        auto commit = std::async(std::launch::async, [&] {
            return store->Commit(pre, {{c.kind, "K", id, {{"c", 3}}}, {WriteKind::Set, "K", "beside" + id, {{"v", 1}}}},
                                 1);
        });
        if (c.holdDuringCommit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            ASSERT_TRUE(Exec(session, "COMMIT")) << c.why;
        }
        CommitResult result = commit.get();
        EXPECT_EQ(result.status, c.status) << c.why << ": " << result.error;
        auto doc = other->Get("K", id);
        if (c.after.is_null()) {
            EXPECT_FALSE(doc) << c.why;
        } else {
            ASSERT_TRUE(doc) << c.why;
            EXPECT_EQ(doc->data, c.after) << c.why;
        }
        // The batch landed whole or not at all.
        EXPECT_EQ(other->Get("K", "beside" + id).has_value(), result.ok()) << c.why;
    }
    PQfinish(session);
}

// Each commit is announced to the other servers once it has landed, behind the commit on its connection: the
// announcements of one connection come in the order of its commits, and reads and commits between them go on.
TEST(WriterPoolTest, AConnectionsCommitsAreAnnouncedInTheirOrder) {
    std::string conninfo = backend_test::FreshPostgresConninfo();
    if (conninfo.empty()) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    auto writer = OpenPostgresStore(conninfo);
    auto watcher = OpenPostgresStore(conninfo);
    ASSERT_TRUE(writer && watcher);
    static constexpr char kCollection[] = "AnnouncedInOrder";
    std::mutex mutex;
    std::vector<std::string> heard;
    watcher->WatchChanges(
        [&](const std::vector<std::pair<std::string, std::string>>& keys) {
            std::lock_guard lock(mutex);
            // The channel is the whole database's: other tests' commits are heard too.
            for (const auto& k : keys)
                if (k.first == kCollection) heard.push_back(k.second);
        },
        [] {});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // its LISTEN is in place
    constexpr int kCommits = 30;
    std::vector<std::string> written;
    for (int i = 0; i < kCommits; ++i) {
        const std::string id = "n" + std::to_string(i);
        ASSERT_TRUE(writer->Commit({}, {{WriteKind::Set, kCollection, id, {{"i", i}}}}, 1).ok()) << i;
        written.push_back(id);
        // Straight after the commit, while its announcement may still be out.
        ASSERT_EQ(writer->Get(kCollection, id)->data["i"], i);
        if (i % 3 == 0) {
            EXPECT_EQ(writer->Count({kCollection}), i + 1);
        }
    }
    for (int waited = 0; waited < 100; ++waited) {
        {
            std::lock_guard lock(mutex);
            if (heard.size() >= written.size()) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    watcher->StopWatching();
    std::lock_guard lock(mutex);
    EXPECT_EQ(heard, written);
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
