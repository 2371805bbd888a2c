// PostgreSQL drops the back end's connection: reads answer "unavailable" (never "absent" or an empty list), and the
// store reconnects by itself.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "services/backend/backend_core.h"
#include "store_fixture.h"

namespace {

using namespace services::backend;

// Ends the server sessions of one application name, as a restart or a network cut would.
bool DropSessions(const std::string& application) {
    const char* base = std::getenv("SANDLOW_PG_CONNINFO");
    PGconn* c = PQconnectdb(base);
    if (PQstatus(c) != CONNECTION_OK) {
        // libpq hands back an object even when connecting fails, and it must still be released
        // with PQfinish.
        PQfinish(c);
        return false;
    }
    // Passed as parameter $1 in text form, so the name needs no quoting in the SQL.
    const char* values[] = {application.c_str()};
    PGresult* r = PQexecParams(c, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1",
                               1, nullptr, values, nullptr, nullptr, 0);
    // The query gives one row per matching session. No rows means nothing was cut, and the
    // caller's step would then prove nothing.
    bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0;
    PQclear(r);
    PQfinish(c);
    return ok;
}

TEST(PostgresReconnectTest, DroppedConnectionAnswersUnavailableThenRecovers) {
    std::string conninfo = backend_test::FreshPostgresConninfo();
    if (conninfo.empty()) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    // The process id keeps test runs sharing a cluster from ending each other's sessions.
    std::string application = "sandlow_drop_" + std::to_string(getpid());
    // The name is appended as a key=value pair, so conninfo has to be in that form and not a URI.
    auto store = OpenPostgresStore(conninfo + " application_name=" + application);
    ASSERT_TRUE(store);
    AuthSettings auth;
    auth.secretKey = std::string(32, 'k');
    BackendCore core(std::move(store), auth);
    Json session = core.Handle("auth.anonymous", Json::object(), "");
    ASSERT_TRUE(session.value("ok", false));
    std::string token = session["idToken"];
    std::string uid = session["user"]["uid"];
    Json write = {{"writes", Json::array({{{"kind", "set"}, {"path", "UserEvent/" + uid}, {"data", {{"uid", uid}}}}})}};
    ASSERT_TRUE(core.Handle("db.commit", write, token).value("ok", false));
    Json get = {{"path", "UserEvent/" + uid}};
    Json profile = {
        {"writes", Json::array({{{"kind", "set"}, {"path", "User/" + uid}, {"data", {{"displayName", "P"}}}}})}};
    // Stored for the step that reads without a token; the UserEvent document is read with its
    // owner's token.
    ASSERT_TRUE(core.Handle("db.commit", profile, token).value("ok", false));
    Json publicGet = {{"path", "User/" + uid}};
    Json query = {{"collection", "UserEvent"},
                  {"filters", Json::array({{{"field", "uid"}, {"op", "whereEqualTo"}, {"value", uid}}})}};

    struct Step {
        const char* op;
        Json request;
        std::string token;
    };
    // The commit repeats a set of the same data, so sending it many times leaves the same document
    // content.
    std::vector<Step> steps = {{"db.get", publicGet, ""},
                               {"db.get", get, token},
                               {"db.query", query, token},
                               {"db.count", query, token},
                               {"db.commit", write, token}};
    for (const auto& step : steps) {
        // The store must hold a live session here. The setup gives the first step one, and each
        // later step relies on the one before having waited for recovery.
        ASSERT_TRUE(DropSessions(application)) << step.op;
        Json a = core.Handle(step.op, step.request, step.token);
        // The default is true, so an answer without an ok field fails too.
        EXPECT_FALSE(a.value("ok", true)) << step.op << ": " << a.dump();
        EXPECT_EQ(a.value("code", ""), "unavailable") << step.op << ": " << a.dump();
        // Back by itself within the back-off.
        bool back = false;
        // Up to 100 tries with 50 ms pauses allow about 5 s, plus the time the calls take.
        for (int i = 0; i < 100 && !back; ++i) {
            Json again = core.Handle(step.op, step.request, step.token);
            back = again.value("ok", false);
            if (!back) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(back) << step.op;
    }
    // After five cuts the document written before the first one is still found.
    Json doc = core.Handle("db.get", get, token);
    EXPECT_TRUE(doc["doc"]["exists"]);
}

}  // namespace
