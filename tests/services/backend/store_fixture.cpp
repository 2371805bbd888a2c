/*
 * Keeps PostgreSQL tests apart by creating a schema over a short-lived connection and returning a
 * connection string whose search path names it, so tables created under unqualified names land
 * there.
 */
#include "store_fixture.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace backend_test {

std::string FreshPostgresConninfo() {
    const char* base = std::getenv("SANDLOW_PG_CONNINFO");
    if (!base || !*base) return "";
    static std::atomic<int> counter{0};
    // The process id separates test programs sharing one cluster and the counter separates stores
    // within one process: t4711_0, then t4711_1.
    std::string schema = "t" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    PGconn* c = PQconnectdb(base);
    if (PQstatus(c) != CONNECTION_OK) {
        // libpq needs PQfinish even after a failed connect.
        PQfinish(c);
        return "";
    }
    PGresult* r = PQexec(c, ("CREATE SCHEMA " + schema).c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    PQfinish(c);
    if (!ok) return "";
    return std::string(base) + " options='-csearch_path=" + schema + "'";
}

std::unique_ptr<services::backend::IDocumentStore> OpenFreshStore(const std::string& engine) {
    if (engine == "sqlite") return services::backend::OpenSqliteStore(":memory:");
    std::string conninfo = FreshPostgresConninfo();
    if (conninfo.empty()) return nullptr;
    return services::backend::OpenPostgresStore(conninfo);
}

}  // namespace backend_test
