// The back end's document store against the same statements run directly on SQLite, on 100,000 documents: set one
// document (a transaction that reads its version and upserts it), get one (read and decode its JSON) and an indexed
// query (ten documents by an indexed field). The last lines print each ratio (goal <= 1.3).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_report.h"
#include "services/backend/document_store.h"

namespace {

using namespace services::backend;

constexpr int kDocs = 100000;
constexpr int64_t kNow = 1'800'000'000'000'000'000LL;

Json DocFor(int i) {
    return {{"name", "player" + std::to_string(i)}, {"score", i % 1000}, {"info", {{"level", i % 50}, {"country", "US"}}}};
}

std::string TempFile(const char* name) {
    auto path = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()) + ".db");
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + ext);
    return path.string();
}

IDocumentStore& Store() {
    static std::unique_ptr<IDocumentStore> store = [] {
        auto s = OpenSqliteStore(TempFile("bench_store"));
        std::vector<DocumentWrite> batch;
        for (int i = 0; i < kDocs; ++i) {
            batch.push_back({WriteKind::Set, "Bench", "d" + std::to_string(i), DocFor(i)});
            if (batch.size() == kMaxBatchWrites) {
                s->Commit({}, batch, kNow);
                batch.clear();
            }
        }
        s->Query({"Bench", {{"score", FilterOp::Equal, 1}}, {}, 1});  // builds the index
        return s;
    }();
    return *store;
}

// The raw engine: the same schema, index and statements, prepared once.
struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt *begin, *commit, *version, *upsert, *get, *query;
    Raw() {
        sqlite3_open(TempFile("bench_raw").c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE documents(collection TEXT NOT NULL, id TEXT NOT NULL, data TEXT NOT NULL,"
                     " version INTEGER NOT NULL, expires INTEGER, PRIMARY KEY(collection, id));",
                     nullptr, nullptr, nullptr);
        const char* expr = "COALESCE(json_extract(data, '$.score.\"$ts\"'), json_extract(data, '$.score'))";
        Prepare(&begin, "BEGIN IMMEDIATE");
        Prepare(&commit, "COMMIT");
        Prepare(&version, "SELECT data, version FROM documents WHERE collection = ?1 AND id = ?2");
        Prepare(&upsert, "INSERT INTO documents(collection, id, data, version, expires) VALUES(?1, ?2, ?3, ?4, NULL)"
                         " ON CONFLICT(collection, id) DO UPDATE SET data = excluded.data, version = excluded.version,"
                         " expires = excluded.expires");
        Prepare(&get, "SELECT data, version FROM documents WHERE collection = ?1 AND id = ?2");
        Prepare(&query, (std::string("SELECT id, data, version FROM documents WHERE collection = ?1 AND (") + expr +
                         " = ?2 AND json_type(data, '$.score') IN ('integer', 'real')) ORDER BY id LIMIT 10").c_str());
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kDocs; ++i) Upsert("d" + std::to_string(i), DocFor(i).dump(), 1);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(db, (std::string("CREATE INDEX ix ON documents(collection, ") + expr + ", id)").c_str(), nullptr,
                     nullptr, nullptr);
    }
    void Prepare(sqlite3_stmt** st, const char* sql) { sqlite3_prepare_v2(db, sql, -1, st, nullptr); }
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
        int n = (i++ * 7919) % kDocs;
        auto r = s.Commit({}, {{WriteKind::Set, "Bench", "d" + std::to_string(n), DocFor(n)}}, kNow);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_StoreSet)->Unit(benchmark::kMicrosecond);

void BM_RawSet(benchmark::State& state) {
    Raw& raw = RawDb();
    int i = 0;
    for (auto _ : state) {
        int n = (i++ * 7919) % kDocs;
        std::string id = "d" + std::to_string(n);
        std::string data = DocFor(n).dump();
        sqlite3_step(raw.begin);
        sqlite3_reset(raw.begin);
        sqlite3_bind_text(raw.version, 1, "Bench", -1, SQLITE_STATIC);
        sqlite3_bind_text(raw.version, 2, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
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
        auto docs = s.Query({"Bench", {{"score", FilterOp::Equal, (i++ * 31) % 1000}}, {}, 10});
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
        while (sqlite3_step(raw.query) == SQLITE_ROW)
            docs.push_back(Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(raw.query, 1))));
        sqlite3_reset(raw.query);
        benchmark::DoNotOptimize(docs);
    }
}
BENCHMARK(BM_RawQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* op : {"Set", "Get", "Query"}) {
        std::string ours = std::string("BM_Store") + op, raw = std::string("BM_Raw") + op;
        if (reporter.Has(ours) && reporter.Has(raw))
            std::printf("ratio %s %.2f (store / raw SQLite, 100,000 documents; goal <= 1.3)\n", op,
                        reporter.cpu[ours] / reporter.cpu[raw]);
    }
    benchmark::Shutdown();
    return 0;
}
