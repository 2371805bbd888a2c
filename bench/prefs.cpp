// Preference store against raw SQLite: cached reads and batched writes, with the speed-up printed at the end.
#include "engine/io/prefs.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/scratch.h"
#include "engine/core/log.h"

namespace {

// Both read loops walk the keys with i++ % kKeys, so read 1001 starts again at key_0. The write
// loops index the same list up to kBatch, which therefore must not exceed kKeys.
constexpr int kKeys = 1000;
constexpr int kBatch = 100;

std::string Key(int i) { return "key_" + std::to_string(i); }

// The same table and settings the store uses, driven statement by statement.
struct RawDb {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    explicit RawDb(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        // In WAL mode with synchronous=FULL, SQLite syncs the log at each commit, so the number of
        // commits governs the cost of writing. The table has to exist before the two statements
        // below are prepared, because preparing resolves its name.
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1 AND kind = 0", -1, &get, nullptr);
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, 0, ?2)", -1, &put, nullptr);
    }
    ~RawDb() {
        // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while a
        // prepared statement is still open.
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        sqlite3_close(db);
    }
    void Put(const std::string& key, int v) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must stay alive
        // and unchanged through the step. Both callers pass strings from a vector that outlives
        // the loop.
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(put, 2, v);
        sqlite3_step(put);
        // A stepped statement must be reset before it can be bound again for the next call.
        sqlite3_reset(put);
    }
    int Get(const std::string& key, int def) {
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // The column is read before the reset, which ends access to the row. A missing key gives
        // def.
        int v = sqlite3_step(get) == SQLITE_ROW ? sqlite3_column_int(get, 0) : def;
        sqlite3_reset(get);
        return v;
    }
};

// Built before the timed loops, so formatting the names is not measured.
std::vector<std::string> Keys() {
    std::vector<std::string> k;
    for (int i = 0; i < kKeys; ++i) k.push_back(Key(i));
    return k;
}

void PrefsRead(benchmark::State& state) {
    engine::Prefs::Open(bench::ScratchFolder() + "/prefs_read.sqlite");
    auto keys = Keys();
    for (int i = 0; i < kKeys; ++i) engine::Prefs::SetInt(keys[i], i);
    engine::Prefs::Save();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::GetInt(keys[i++ % kKeys], -1));
    engine::Prefs::Close();
}

void RawRead(benchmark::State& state) {
    RawDb raw(bench::ScratchFolder() + "/raw_read.sqlite");
    auto keys = Keys();
    // One transaction turns the 1000 inserts of the fill into a single commit. Without it each Put
    // would commit by itself.
    sqlite3_exec(raw.db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kKeys; ++i) raw.Put(keys[i], i);
    sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(raw.Get(keys[i++ % kKeys], -1));
}

void PrefsBatchedWrite(benchmark::State& state) {
    engine::Prefs::Open(bench::ScratchFolder() + "/prefs_write.sqlite");
    auto keys = Keys();
    int v = 0;
    for (auto _ : state) {
        // Since v keeps rising, the first pass writes 1 to 100 and the second 101 to 200, so no
        // pass repeats the value a key got in the one before.
        for (int i = 0; i < kBatch; ++i) engine::Prefs::SetInt(keys[i], ++v);
        engine::Prefs::Save();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    engine::Prefs::Close();
}

void RawWrite(benchmark::State& state) {
    RawDb raw(bench::ScratchFolder() + "/raw_write.sqlite");
    auto keys = Keys();
    int v = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) raw.Put(keys[i], ++v);  // each write its own commit
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

BENCHMARK(PrefsRead);
BENCHMARK(RawRead);
BENCHMARK(PrefsBatchedWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(RawWrite)->Unit(benchmark::kMillisecond);

// Console output plus the time per iteration of each run, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        // The adjusted time is in the run's own unit, so it is scaled to nanoseconds: 2.5 ms is
        // stored as 2500000. A repeated name keeps its latest run.
        for (const Run& r : runs) ns[r.benchmark_name()] = r.GetAdjustedRealTime() * Multiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    static double Multiplier(benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kSecond:
                return 1e9;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kMicrosecond:
                return 1e3;
            default:
                return 1;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderr(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* raw, const char* prefs) {
        // A benchmark left out by the filter has no entry, and its ratio is skipped. Raw time is
        // divided by store time: 500 ns against 50 ns prints 10.0x.
        if (reporter.ns.count(raw) && reporter.ns.count(prefs) && reporter.ns[prefs] > 0)
            std::printf("%s / %s = %.1fx\n", raw, prefs, reporter.ns[raw] / reporter.ns[prefs]);
    };
    ratio("RawRead", "PrefsRead");
    ratio("RawWrite", "PrefsBatchedWrite");
    benchmark::Shutdown();
    return 0;
}
