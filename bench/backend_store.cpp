// The back end's document store against the same statements run directly on SQLite, on 100,000 documents: set one
// document (a transaction that reads its version and upserts it), get one (read and decode its JSON) and an indexed
// query (ten documents by an indexed field). With SANDLOW_PG_CONNINFO set (a PostgreSQL database the bench may fill,
// e.g. one started by tests/services/backend/pg_cluster.sh) the same runs on PostgreSQL against raw libpq.
// The last lines print each ratio (goal <= 1.3).
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench_report.h"
#include "scratch.h"
#include "services/backend/document_store.h"

namespace {

using namespace services::backend;

// Times the store's commit, get and query against hand-written statements doing the same work on
// the same documents. Each side keeps its data in a fixture built on first use; a benchmark
// fetches it before its timed loop, so loading stays out of the figures. The fixtures live as long
// as the process and are shared, but a set writes back the content the document already had, so
// running order changes versions, not data. Without a conninfo the PostgreSQL fixtures come up
// empty and their benchmarks skip themselves. At the end main pairs the results by benchmark name
// and divides store time by raw time.
constexpr int kDocs = 100000;
constexpr int64_t kNow = 1'800'000'000'000'000'000LL;

// A pure function of i, so both sides load the same content and a later set rewrites it unchanged.
// DocFor(1234) has value 234 and level 34. With 100,000 documents each value from 0 to 999 occurs
// 100 times, so a query limited to ten always has more matches than it returns.
Json DocFor(int i) {
    return {
        {"name", "player" + std::to_string(i)}, {"value", i % 1000}, {"info", {{"level", i % 50}, {"country", "US"}}}};
}

std::string TempFile(const char* name) {
    return (std::filesystem::path(bench::ScratchFolder()) / (std::string(name) + ".db")).string();
}

// The static is filled by the first call only. The benchmark library may call a benchmark function
// several times with growing iteration counts, and the later calls find the data in place.
IDocumentStore& Store() {
    static std::unique_ptr<IDocumentStore> store = [] {
        auto s = OpenSqliteStore(TempFile("bench_store"));
        std::vector<DocumentWrite> batch;
        for (int i = 0; i < kDocs; ++i) {
            batch.push_back({WriteKind::Set, "Bench", "d" + std::to_string(i), DocFor(i)});
            // Only a full batch is committed and nothing is flushed after the loop, so kDocs has
            // to be a multiple of kMaxBatchWrites for the last documents to be stored.
            if (batch.size() == kMaxBatchWrites) {
                s->Commit({}, batch, kNow);
                batch.clear();
            }
        }
        s->Query({"Bench", {{"value", FilterOp::Equal, 1}}, {}, 1});  // builds the index
        return s;
    }();
    return *store;
}

// The raw engine: the same schema, index and statements, prepared once.
struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt *begin, *commit, *version, *upsert, *get, *query;
    // The order matters: the table must exist before statements on it can be prepared, and the
    // indexes come after the rows, so that the load doesn't have to maintain them row by row.
    Raw() {
        sqlite3_open(TempFile("bench_raw").c_str(), &db);
        // Expects a fresh database file, as the table is created without IF NOT EXISTS.
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE documents(collection TEXT NOT NULL, id TEXT NOT NULL, data TEXT NOT NULL,"
                     " version INTEGER NOT NULL, expires INTEGER, PRIMARY KEY(collection, id));",
                     nullptr, nullptr, nullptr);
        // Takes the "$ts" member if the field is an object holding one, else the field itself: for
        // {"value": 234} the first json_extract is NULL and COALESCE yields 234. It has to stay
        // the same expression as field("value") below, because SQLite uses an expression index
        // only for a query with a matching expression.
        const char* expr = "COALESCE(json_extract(data, '$.value.\"$ts\"'), json_extract(data, '$.value'))";
        Prepare(&begin, "BEGIN IMMEDIATE");
        Prepare(&commit, "COMMIT");
        Prepare(&version, "SELECT data, version FROM documents WHERE collection = ?1 AND id = ?2");
        Prepare(&upsert,
                "INSERT INTO documents(collection, id, data, version, expires) VALUES(?1, ?2, ?3, ?4, NULL)"
                " ON CONFLICT(collection, id) DO UPDATE SET data = excluded.data, version = excluded.version,"
                " expires = excluded.expires");
        Prepare(&get, "SELECT data, version FROM documents WHERE collection = ?1 AND id = ?2");
        // With collection and value fixed by equality, an index on (collection, value, id)
        // delivers rows already in id order, so LIMIT 10 can stop after ten without sorting. The
        // statement is prepared before the indexes exist; sqlite3_step recompiles it after the
        // schema change and can then choose them.
        Prepare(&query, (std::string("SELECT id, data, version FROM documents WHERE collection = ?1 AND (") + expr +
                         " = ?2 AND json_type(data, '$.value') IN ('integer', 'real')) ORDER BY id LIMIT 10")
                            .c_str());
        // One transaction around the whole load; without it each Upsert would commit on its own.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kDocs; ++i) Upsert("d" + std::to_string(i), DocFor(i).dump(), 1);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // The same indexes as the store: one per queryable field, partial; the composite ones, on their last
        // field; the expiry's.
        const auto field = [](const std::string& f) {
            return "COALESCE(json_extract(data, '$." + f + ".\"$ts\"'), json_extract(data, '$." + f + "'))";
        };
        for (const auto& f : IndexedFields()) {
            std::string e = field(f);
            // The name is a hash because a field path may hold characters, such as a dot, that a
            // bare SQL identifier can't. It only has to be unique within this database.
            std::string sql = "CREATE INDEX ix_" + std::to_string(std::hash<std::string>()(f)) +
                              " ON documents(collection, " + e + ", id) WHERE " + e + " IS NOT NULL";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        for (const auto& fields : CompositeIndexes()) {
            std::string name, columns;
            for (const auto& f : fields) {
                // The leading "+" keeps the hashed name of a one-field list apart from that
                // field's own index above.
                name += "+" + f;
                // For the fields a and b this gives "(A), (B), ", to which the statement adds id
                // as the last column. The list must not be empty, since fields.back() supplies the
                // partial condition.
                columns += "(" + field(f) + "), ";
            }
            std::string sql = "CREATE INDEX ix_" + std::to_string(std::hash<std::string>()(name)) +
                              " ON documents(collection, " + columns + "id) WHERE (" + field(fields.back()) +
                              ") IS NOT NULL";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        // Upsert writes NULL to expires, so this index holds no rows here.
        sqlite3_exec(db, "CREATE INDEX documents_expires ON documents(expires) WHERE expires IS NOT NULL", nullptr,
                     nullptr, nullptr);
    }
    // SQLite keeps its own copy of the SQL text, so a caller may pass a temporary string, as the
    // one for query does.
    void Prepare(sqlite3_stmt** st, const char* sql) { sqlite3_prepare_v2(db, sql, -1, st, nullptr); }
    // Opens no transaction itself: the load and BM_RawSet both wrap it in one. The reset readies
    // the statement for its next use, as a statement that has been stepped can't be bound again
    // before it.
    void Upsert(const std::string& id, const std::string& data, int64_t v) {
        sqlite3_bind_text(upsert, 1, "Bench", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert, 3, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(upsert, 4, v);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
};

Raw& RawDb() {
    static Raw raw;
    return raw;
}

void BM_StoreSet(benchmark::State& state) {
    IDocumentStore& s = Store();
    int i = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 100,000, so the first 100,000 steps reach each document once,
        // in scattered order: 0, 7919, 15838, and after 12 steps 95028 then 2947. The raw
        // benchmarks use the same sequence, so both sides touch the same documents.
        int n = (i++ * 7919) % kDocs;
        auto r = s.Commit({}, {{WriteKind::Set, "Bench", "d" + std::to_string(n), DocFor(n)}}, kNow);
        benchmark::DoNotOptimize(r);
    }
}
// main rebuilds this name from its parts to find the pair, so renaming a benchmark means changing
// main too.
BENCHMARK(BM_StoreSet)->Unit(benchmark::kMicrosecond);

void BM_RawSet(benchmark::State& state) {
    Raw& raw = RawDb();
    int i = 0;
    for (auto _ : state) {
        int n = (i++ * 7919) % kDocs;
        std::string id = "d" + std::to_string(n);
        // Building and serializing the document is inside the timed loop, as the store's side also
        // builds its document there.
        std::string data = DocFor(n).dump();
        // BEGIN IMMEDIATE takes the write lock at once, so no other connection can change the
        // version between the read and the upsert.
        sqlite3_step(raw.begin);
        sqlite3_reset(raw.begin);
        sqlite3_bind_text(raw.version, 1, "Bench", -1, SQLITE_STATIC);
        sqlite3_bind_text(raw.version, 2, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
        // A missing document counts as version 0 and would be written as 1; a loaded one starts at
        // 1 and becomes 2. The column must be read before the reset, which discards the row.
        int64_t v = sqlite3_step(raw.version) == SQLITE_ROW ? sqlite3_column_int64(raw.version, 1) : 0;
        sqlite3_reset(raw.version);
        raw.Upsert(id, data, v + 1);
        sqlite3_step(raw.commit);
        sqlite3_reset(raw.commit);
    }
}
BENCHMARK(BM_RawSet)->Unit(benchmark::kMicrosecond);

void BM_StoreGet(benchmark::State& state) {
    IDocumentStore& s = Store();
    int i = 0;
    for (auto _ : state) {
        auto d = s.Get("Bench", "d" + std::to_string((i++ * 7919) % kDocs));
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_StoreGet)->Unit(benchmark::kMicrosecond);

void BM_RawGet(benchmark::State& state) {
    Raw& raw = RawDb();
    int i = 0;
    for (auto _ : state) {
        std::string id = "d" + std::to_string((i++ * 7919) % kDocs);
        sqlite3_bind_text(raw.get, 1, "Bench", -1, SQLITE_STATIC);
        sqlite3_bind_text(raw.get, 2, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(raw.get) == SQLITE_ROW) {
            // The text pointer belongs to the statement and is valid only until its next step or
            // reset, so parsing comes first.
            Json j = Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(raw.get, 0)));
            benchmark::DoNotOptimize(j);
        }
        sqlite3_reset(raw.get);
    }
}
BENCHMARK(BM_RawGet)->Unit(benchmark::kMicrosecond);

void BM_StoreQuery(benchmark::State& state) {
    IDocumentStore& s = Store();
    int i = 0;
    for (auto _ : state) {
        // 31 shares no factor with 1000, so the first 1000 queries ask for each value once: 0, 31,
        // 62 and, at i = 33, 23.
        auto docs = s.Query({"Bench", {{"value", FilterOp::Equal, (i++ * 31) % 1000}}, {}, 10});
        benchmark::DoNotOptimize(docs);
    }
}
BENCHMARK(BM_StoreQuery)->Unit(benchmark::kMicrosecond);

void BM_RawQuery(benchmark::State& state) {
    Raw& raw = RawDb();
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_text(raw.query, 1, "Bench", -1, SQLITE_STATIC);
        sqlite3_bind_int64(raw.query, 2, (i++ * 31) % 1000);
        std::vector<Json> docs;
        // Column 1 is data, as id comes first in this statement. Parsing the rows is part of the
        // work compared, since the store hands back decoded documents.
        while (sqlite3_step(raw.query) == SQLITE_ROW)
            docs.push_back(Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(raw.query, 1))));
        sqlite3_reset(raw.query);
        benchmark::DoNotOptimize(docs);
    }
}
BENCHMARK(BM_RawQuery)->Unit(benchmark::kMicrosecond);

// PostgreSQL: the store in one schema, the raw statements in another, both on the cluster of SANDLOW_PG_CONNINFO.
std::string PgConninfo(const char* schema) {
    const char* base = std::getenv("SANDLOW_PG_CONNINFO");
    // The empty string tells the callers that there is no database to use.
    if (!base || !*base) return "";
    PGconn* c = PQconnectdb(base);
    // Drops whatever an earlier run left in the schema, so this may run only once per schema and
    // process; the function-local statics of the callers see to that. The raised message level
    // silences the notices of the cascade.
    std::string sql = std::string("SET client_min_messages = warning; DROP SCHEMA IF EXISTS ") + schema +
                      " CASCADE; CREATE SCHEMA " + schema;
    PQclear(PQexec(c, sql.c_str()));
    PQfinish(c);
    // The search path makes the unqualified table names land in the given schema, which keeps the
    // two sides' tables apart in one database. The option is appended as a keyword, so the base
    // must be in key=value form, not a URI.
    return std::string(base) + " options='-csearch_path=" + schema + "'";
}

// Null when no conninfo is set or the store can't be opened. The static keeps that result too, so
// later calls don't try again.
IDocumentStore* PgStore() {
    static std::unique_ptr<IDocumentStore> store = []() -> std::unique_ptr<IDocumentStore> {
        std::string conninfo = PgConninfo("bench_store");
        if (conninfo.empty()) return nullptr;
        auto s = OpenPostgresStore(conninfo);
        if (!s) return nullptr;
        std::vector<DocumentWrite> batch;
        for (int i = 0; i < kDocs; ++i) {
            batch.push_back({WriteKind::Set, "Bench", "d" + std::to_string(i), DocFor(i)});
            if (batch.size() == kMaxBatchWrites) {
                s->Commit({}, batch, kNow);
                batch.clear();
            }
        }
        s->Query({"Bench", {{"value", FilterOp::Equal, 1}}, {}, 1});
        return s;
    }();
    return store.get();
}

struct PgRaw {
    // Stays null without a conninfo; the raw benchmarks test it before their first statement.
    PGconn* c = nullptr;
    // Turns a dotted field into a jsonb path: "info.level" becomes '{info,level}', tried first
    // with ",$ts" appended. The result is jsonb, so it has to be compared with a jsonb value.
    static std::string Expr(const std::string& f) {
        std::string path;
        for (char ch : f) path += ch == '.' ? ',' : ch;
        return "COALESCE(data #> '{" + path + ",$ts}', data #> '{" + path + "}')";
    }
    PgRaw() {
        std::string conninfo = PgConninfo("bench_raw");
        if (conninfo.empty()) return;
        c = PQconnectdb(conninfo.c_str());
        Exec(
            "CREATE TABLE documents(collection TEXT COLLATE \"C\" NOT NULL, id TEXT COLLATE \"C\" NOT NULL,"
            " data JSONB NOT NULL, version BIGINT NOT NULL, expires BIGINT, PRIMARY KEY(collection, id))");
        // FOR UPDATE holds the row's lock until the transaction ends, so the version read can't be
        // overtaken before the put.
        PQclear(PQprepare(c, "lock",
                          "SELECT data::text, version FROM documents WHERE collection = $1 AND id = $2 FOR UPDATE", 0,
                          nullptr));
        PQclear(PQprepare(c, "get", "SELECT data::text, version FROM documents WHERE collection = $1 AND id = $2", 0,
                          nullptr));
        PQclear(PQprepare(c, "put",
                          "INSERT INTO documents(collection, id, data, version, expires) VALUES($1, $2, $3::jsonb,"
                          " $4::bigint, NULL) ON CONFLICT(collection, id) DO UPDATE SET data = excluded.data,"
                          " version = excluded.version, expires = excluded.expires",
                          0, nullptr));
        Exec("BEGIN");
        for (int i = 0; i < kDocs; ++i) Put("d" + std::to_string(i), DocFor(i).dump(), 1);
        Exec("COMMIT");
        for (const auto& f : IndexedFields())
            Exec("CREATE INDEX ON documents(collection, (" + Expr(f) + "), id) WHERE (" + Expr(f) + ") IS NOT NULL");
        // A freshly filled table has no planner statistics yet; gathering them now lets the
        // planner judge the indexes from the real data.
        Exec("ANALYZE documents");
    }
    void Exec(const std::string& sql) { PQclear(PQexec(c, sql.c_str())); }
    // Parameters go as text, hence the casts in the statement and no lengths or formats. The
    // version string needs a local of its own so that its pointer stays valid during the call.
    void Put(const std::string& id, const std::string& data, int64_t v) {
        std::string version = std::to_string(v);
        const char* p[] = {"Bench", id.c_str(), data.c_str(), version.c_str()};
        PQclear(PQexecPrepared(c, "put", 4, p, nullptr, nullptr, 0));
    }
};

PgRaw& PgRawDb() {
    static PgRaw raw;
    return raw;
}

void BM_PgStoreSet(benchmark::State& state) {
    IDocumentStore* s = PgStore();
    if (!s) return state.SkipWithError("SANDLOW_PG_CONNINFO not set");
    int i = 0;
    for (auto _ : state) {
        int n = (i++ * 7919) % kDocs;
        benchmark::DoNotOptimize(s->Commit({}, {{WriteKind::Set, "Bench", "d" + std::to_string(n), DocFor(n)}}, kNow));
    }
}
BENCHMARK(BM_PgStoreSet)->Unit(benchmark::kMicrosecond);

void BM_PgRawSet(benchmark::State& state) {
    PgRaw& raw = PgRawDb();
    if (!raw.c) return state.SkipWithError("SANDLOW_PG_CONNINFO not set");
    int i = 0;
    for (auto _ : state) {
        int n = (i++ * 7919) % kDocs;
        std::string id = "d" + std::to_string(n);
        std::string data = DocFor(n).dump();
        // The transaction takes four round trips to the server: BEGIN, the locking read, the put
        // and COMMIT.
        raw.Exec("BEGIN");
        const char* p[] = {"Bench", id.c_str()};
        PGresult* r = PQexecPrepared(raw.c, "lock", 2, p, nullptr, nullptr, 0);
        // The version arrives as text in column 1 and must be converted before PQclear frees the
        // result.
        int64_t v = PQntuples(r) == 1 ? std::atoll(PQgetvalue(r, 0, 1)) : 0;
        PQclear(r);
        raw.Put(id, data, v + 1);
        raw.Exec("COMMIT");
    }
}
BENCHMARK(BM_PgRawSet)->Unit(benchmark::kMicrosecond);

void BM_PgStoreGet(benchmark::State& state) {
    IDocumentStore* s = PgStore();
    if (!s) return state.SkipWithError("SANDLOW_PG_CONNINFO not set");
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s->Get("Bench", "d" + std::to_string((i++ * 7919) % kDocs)));
}
BENCHMARK(BM_PgStoreGet)->Unit(benchmark::kMicrosecond);

void BM_PgRawGet(benchmark::State& state) {
    PgRaw& raw = PgRawDb();
    if (!raw.c) return state.SkipWithError("SANDLOW_PG_CONNINFO not set");
    int i = 0;
    for (auto _ : state) {
        std::string id = "d" + std::to_string((i++ * 7919) % kDocs);
        const char* p[] = {"Bench", id.c_str()};
        PGresult* r = PQexecPrepared(raw.c, "get", 2, p, nullptr, nullptr, 0);
        if (PQntuples(r) == 1) benchmark::DoNotOptimize(Json::parse(PQgetvalue(r, 0, 0)));
        PQclear(r);
    }
}
BENCHMARK(BM_PgRawGet)->Unit(benchmark::kMicrosecond);

void BM_PgStoreQuery(benchmark::State& state) {
    IDocumentStore* s = PgStore();
    if (!s) return state.SkipWithError("SANDLOW_PG_CONNINFO not set");
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s->Query({"Bench", {{"value", FilterOp::Equal, (i++ * 31) % 1000}}, {}, 10}));
}
BENCHMARK(BM_PgStoreQuery)->Unit(benchmark::kMicrosecond);

void BM_PgRawQuery(benchmark::State& state) {
    PgRaw& raw = PgRawDb();
    if (!raw.c) return state.SkipWithError("SANDLOW_PG_CONNINFO not set");
    // Ordering by the indexed expression and then id follows the column order of the index. The
    // value is sent as text such as "31" and cast to jsonb, so that it compares as a number with
    // the stored one.
    std::string sql = std::string("SELECT id, data::text, version FROM documents WHERE collection = $1 AND (") +
                      PgRaw::Expr("value") + " = $2::jsonb AND jsonb_typeof(data #> '{value}') = 'number') ORDER BY " +
                      PgRaw::Expr("value") + " ASC, id ASC LIMIT 10";
    int i = 0;
    for (auto _ : state) {
        std::string v = std::to_string((i++ * 31) % 1000);
        const char* p[] = {"Bench", v.c_str()};
        // Unlike the prepared get, this sends the SQL text each time, so parsing and planning
        // count towards the raw time.
        PGresult* r = PQexecParams(raw.c, sql.c_str(), 2, nullptr, p, nullptr, nullptr, 0);
        std::vector<Json> docs;
        for (int k = 0; k < PQntuples(r); ++k) docs.push_back(Json::parse(PQgetvalue(r, k, 1)));
        PQclear(r);
        benchmark::DoNotOptimize(docs);
    }
}
BENCHMARK(BM_PgRawQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RealTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The empty engine name stands for SQLite and gives BM_StoreSet and BM_RawSet; "Pg" gives
    // BM_PgStoreSet and BM_PgRawSet.
    for (const char* engine : {"", "Pg"}) {
        for (const char* op : {"Set", "Get", "Query"}) {
            std::string ours = std::string("BM_") + engine + "Store" + op,
                        raw = std::string("BM_") + engine + "Raw" + op;
            // SQLite works in this process: CPU time. PostgreSQL works in its server: wall time.
            auto& times = *engine ? reporter.real : reporter.cpu;
            // A ratio needs both halves, so a filter that leaves one out prints no line for that
            // pair. The last test avoids dividing by zero. A store time of 26 against a raw time
            // of 20 prints 1.30, just within the goal.
            if (reporter.Has(ours) && reporter.Has(raw) && times[raw] > 0)
                std::printf("ratio %s %s %.2f (store / raw %s, 100,000 documents, %s time; goal <= 1.3)\n",
                            *engine ? "PostgreSQL" : "SQLite", op, times[ours] / times[raw],
                            *engine ? "libpq" : "SQLite", *engine ? "wall" : "CPU");
        }
    }
    benchmark::Shutdown();
    return 0;
}
