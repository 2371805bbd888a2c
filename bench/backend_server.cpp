// sandlow-backend under load on loopback, on SQLite and (with SANDLOW_PG_CONNINFO) PostgreSQL: a get/set round
// trip on a kept-alive connection, one, eight and sixteen connections' requests per second (on PostgreSQL against
// the same statements run straight on libpq from sixteen connections), and, with 2,000 open live queries (1,000
// players listening to a chat channel and to their mail), a plain request's latency and a chat line's way to its
// channel's listeners. With SANDLOW_BENCH_SERVER naming another sandlow-backend (an older build), three rounds of
// this build's, that one's and raw libpq's rates on 16 connections, side by side. The last lines print each figure
// against its budget.
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "backend_process.h"
#include "bench_report.h"
#include "live_listeners.h"
#include "services/backend/wire_value.h"

namespace {

using namespace bench;
namespace fs = std::filesystem;

constexpr int kPlayers = 1000;
constexpr int kChannels = 50;

// The PostgreSQL connection string for a fresh schema `schema`, or "" without a cluster.
std::string PgConninfo(const std::string& schema) {
    const char* base = std::getenv("SANDLOW_PG_CONNINFO");
    if (!base || !*base) return "";
    PGconn* c = PQconnectdb(base);
    if (PQstatus(c) != CONNECTION_OK) {
        PQfinish(c);
        return "";
    }
    PQclear(PQexec(
        c, ("SET client_min_messages = warning; DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema)
               .c_str()));
    PQfinish(c);
    return std::string(base) + " options='-csearch_path=" + schema + "'";
}

// "postgres-before": the server SANDLOW_BENCH_SERVER names, on a schema of its own, measured beside this build's.
constexpr char kBefore[] = "postgres-before";

// The PostgreSQL server's connection string (the raw libpq runs use its table).
std::string g_pg;

// The server on `engine`; none on PostgreSQL without a cluster.
std::unique_ptr<Server> StartEngine(const std::string& engine) {
    if (engine == "sqlite") return StartServer("server_" + engine);
    const bool before = engine == kBefore;
    if (before && OtherServerBin().empty()) return nullptr;
    std::string pg = PgConninfo(before ? "bench_server_before" : "bench_server");
    if (pg.empty()) return nullptr;
    if (!before) g_pg = pg;
    return StartServer("server_" + engine, {"--store", "postgres", "--pg", pg},
                       before ? OtherServerBin() : ServerBin());
}

Json SetRequest(const std::string& path, int value) {
    return {{"writes", Json::array({{{"kind", "set"}, {"path", path}, {"data", {{"value", value}}}}})}};
}

// A crowd of live queries; its reader notes when each chat line reaches each socket.
struct Crowd {
    Listeners listeners{"fan-"};
    std::vector<std::string> tokens;

    bool Open(int port, httplib::Client& http) {
        for (int i = 0; i < kPlayers; ++i) {
            Json a = Post(http, "auth.anonymous", Json::object());
            if (!a.is_object() || !a.value("ok", false)) return false;
            std::string token = a["idToken"], uid = a["user"]["uid"];
            tokens.push_back(token);
            for (const Json& q : ChatAndMailQueries(i % kChannels, uid))
                if (!listeners.Add(port, q, token)) return false;
        }
        listeners.StartReading();
        return true;
    }
};

struct Engine {
    std::string name;
    std::unique_ptr<Server> server;
    std::unique_ptr<Crowd> crowd;
    std::string token;
};

std::map<std::string, Engine>& Engines() {
    static std::map<std::string, Engine> engines;
    return engines;
}

Engine* Get(const std::string& name) {
    auto& engines = Engines();
    auto it = engines.find(name);
    if (it != engines.end()) return it->second.server ? &it->second : nullptr;
    Engine& e = engines[name];
    e.name = name;
    e.server = StartEngine(name);
    if (!e.server) return nullptr;
    auto http = Client(e.server->port);
    Json a = Post(*http, "auth.anonymous", Json::object());
    e.token = a.value("idToken", "");
    return &e;
}

// Figures kept for the lines after the table.
std::map<std::string, std::vector<double>> g_latencies;
std::map<std::string, double> g_rates;
// Requests/s on 16 connections of each round of the side-by-side run (this build, the other one, raw libpq).
std::map<std::string, std::vector<double>> g_rounds;

void BM_RoundTrip(benchmark::State& state, std::string engine) {
    Engine* e = Get(engine);
    if (!e) return state.SkipWithError("engine unavailable");
    auto http = Client(e->server->port);
    std::string path = "LevelDesign/rt";
    auto& lat = g_latencies["round trip " + engine];
    int i = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Json set = Post(*http, "db.commit", SetRequest(path, i++), e->token);
        auto t1 = Clock::now();
        Json got = Post(*http, "db.get", {{"path", path}}, e->token);
        auto t2 = Clock::now();
        if (!set.value("ok", false) || !got.value("ok", false)) return state.SkipWithError("request failed");
        lat.push_back(Ms(t1 - t0));
        lat.push_back(Ms(t2 - t1));
    }
}

void BM_Throughput(benchmark::State& state, std::string engine) {
    Engine* e = Get(engine);
    if (!e) return state.SkipWithError("engine unavailable");
    int connections = static_cast<int>(state.range(0));
    std::atomic<int64_t> done{0}, refused{0};
    // One player per connection, as the raw run keeps one quota record per connection; each run's documents are
    // its own (another player's design would be refused, not written).
    static int run = 0;
    ++run;
    std::vector<std::string> tokens;
    auto signup = Client(e->server->port);
    for (int c = 0; c < connections; ++c)
        tokens.push_back(Post(*signup, "auth.anonymous", Json::object()).value("idToken", ""));
    for (auto _ : state) {
        // Each connection gets and sets its own document for half a second.
        auto until = Clock::now() + std::chrono::milliseconds(500);
        std::vector<std::thread> threads;
        done = 0;
        auto start = Clock::now();
        for (int c = 0; c < connections; ++c) {
            threads.emplace_back([&, c] {
                auto http = Client(e->server->port);
                std::string path = "LevelDesign/tp" + std::to_string(run) + "-" + std::to_string(c);
                int64_t n = 0;
                while (Clock::now() < until) {
                    Json a = Post(*http, n % 2 ? "db.get" : "db.commit",
                                  n % 2 ? Json{{"path", path}} : SetRequest(path, static_cast<int>(n)),
                                  tokens[static_cast<size_t>(c)]);
                    if (!a.value("ok", false)) ++refused;
                    ++n;
                }
                done += n;
            });
        }
        for (auto& t : threads) t.join();
        // A refused request costs the server less than one it serves: the rate counts only served ones.
        if (refused > 0) return state.SkipWithError("requests failed");
        double rate = static_cast<double>(done.load()) / std::chrono::duration<double>(Clock::now() - start).count();
        g_rates[engine + " " + std::to_string(connections)] = rate;
        if (connections == 16) g_rounds[engine].push_back(rate);
        state.counters["requests/s"] = rate;
    }
}

// The statements the server runs for the same requests, straight on libpq from `connections` threads: a get is one
// read; a set of a level design reads it and its account's quota record, then locks and writes both in one
// transaction.
void BM_RawLibpq(benchmark::State& state) {
    if (!Get("postgres") || g_pg.empty()) return state.SkipWithError("no PostgreSQL");
    int connections = static_cast<int>(state.range(0));
    std::atomic<int64_t> done{0};
    std::atomic<bool> failed{false};
    for (auto _ : state) {
        auto until = Clock::now() + std::chrono::milliseconds(500);
        std::vector<std::thread> threads;
        done = 0;
        auto start = Clock::now();
        for (int c = 0; c < connections; ++c) {
            threads.emplace_back([&, c] {
                PGconn* db = PQconnectdb(g_pg.c_str());
                auto prepare = [&](const char* name, const char* sql) {
                    PQclear(PQprepare(db, name, sql, 0, nullptr));
                };
                prepare("get", "SELECT data::text, version FROM documents WHERE collection = $1 AND id = $2");
                prepare("lock",
                        "SELECT data::text, version FROM documents WHERE collection = $1 AND id = $2 FOR UPDATE");
                prepare("put",
                        "INSERT INTO documents(collection, id, data, version, expires)"
                        " VALUES($1, $2, $3::jsonb, $4::bigint, $5::bigint) ON CONFLICT(collection, id) DO UPDATE"
                        " SET data = excluded.data, version = excluded.version, expires = excluded.expires");
                const std::string id = "raw" + std::to_string(c), quota = "rawquota" + std::to_string(c);
                auto run = [&](const char* name, const std::vector<std::string>& params) {
                    std::vector<const char*> values;
                    for (const auto& p : params) values.push_back(p.c_str());
                    values.resize(name[0] == 'p' ? 5 : values.size(), nullptr);
                    PGresult* r =
                        PQexecPrepared(db, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
                    ExecStatusType st = PQresultStatus(r);
                    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) failed = true;
                    PQclear(r);
                };
                int64_t n = 0;
                while (Clock::now() < until && !failed) {
                    if (n % 2) {
                        run("get", {"LevelDesign", id});
                    } else {
                        const std::string v = std::to_string(n + 1);
                        run("get", {"LevelDesign", id});
                        run("get", {"_quota", quota});
                        PQclear(PQexec(db, "BEGIN"));
                        run("lock", {"LevelDesign", id});
                        run("lock", {"_quota", quota});
                        run("put", {"LevelDesign", id, "{\"value\": " + v + ", \"uid\": \"raw\"}", v});
                        run("put", {"_quota", quota, "{\"documents\": 1, \"bytes\": 30}", v});
                        PQclear(PQexec(db, "COMMIT"));
                    }
                    ++n;
                }
                PQfinish(db);
                done += n;
            });
        }
        for (auto& t : threads) t.join();
        if (failed) return state.SkipWithError("a raw statement failed");
        double rate = static_cast<double>(done.load()) / std::chrono::duration<double>(Clock::now() - start).count();
        g_rates["raw libpq " + std::to_string(connections)] = rate;
        g_rounds["raw"].push_back(rate);
        state.counters["requests/s"] = rate;
    }
}

void BM_BesideListeners(benchmark::State& state, std::string engine) {
    Engine* e = Get(engine);
    if (!e) return state.SkipWithError("engine unavailable");
    auto http = Client(e->server->port);
    if (!e->crowd) {
        e->crowd = std::make_unique<Crowd>();
        if (!e->crowd->Open(e->server->port, *http)) return state.SkipWithError("the crowd could not listen");
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    auto& plain = g_latencies["plain beside 2,000 listeners " + engine];
    auto& fan = g_latencies["chat to listeners " + engine];
    int line = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Json a = Post(*http, "db.get", {{"path", "User/none"}}, e->token);
        plain.push_back(Ms(Clock::now() - t0));
        if (!a.value("ok", false)) return state.SkipWithError("request failed");
        // A chat line to one channel (20 listeners), every few requests.
        if (line++ % 5) continue;
        int channel = line % kChannels;
        std::string marker = "fan-" + engine + "-" + std::to_string(line);
        auto w0 = Clock::now();
        if (!Post(*http, "db.commit", ChatLine(marker, channel), e->crowd->tokens[static_cast<size_t>(channel)])
                 .value("ok", false))
            return state.SkipWithError("chat write failed");
        if (auto ms = e->crowd->listeners.WaitFor(marker, kPlayers / kChannels, w0, 2000)) fan.push_back(*ms);
    }
}

}  // namespace

int main(int argc, char** argv) {
    PrepareForManySockets();
    for (std::string engine : {"sqlite", "postgres"}) {
        benchmark::RegisterBenchmark(("BM_RoundTrip/" + engine).c_str(), BM_RoundTrip, engine)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Throughput/" + engine).c_str(), BM_Throughput, engine)
            ->Arg(1)
            ->Arg(8)
            ->Arg(16)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BesideListeners/" + engine).c_str(), BM_BesideListeners, engine)
            ->Iterations(1000)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_RawLibpq", BM_RawLibpq)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);
    // With another server named: three rounds of this build, that one and raw libpq, one after the other, so a
    // change of the machine's load meets all three alike.
    if (!OtherServerBin().empty())
        for (int round = 1; round <= 3; ++round) {
            const std::string r = "/round" + std::to_string(round);
            for (std::string engine : {"postgres", kBefore})
                benchmark::RegisterBenchmark(("BM_SideBySide/" + engine + r).c_str(), BM_Throughput, engine)
                    ->Arg(16)
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_SideBySide/raw" + r).c_str(), BM_RawLibpq)
                ->Arg(16)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    int rc = bench::RunAndReport(argc, argv, [](const bench::TimesReporter&) {
        for (std::string engine : {"sqlite", "postgres"}) {
            auto& rt = g_latencies["round trip " + engine];
            std::printf("--- %s\n", engine.c_str());
            if (!rt.empty())
                Print("get/set round trip p50, kept-alive connection", Percentile(rt, 0.5), 0.5, true, "ms");
            double one = g_rates[engine + " 1"], eight = g_rates[engine + " 8"];
            if (one > 0) Print("one connection", one, 2000, false, "requests/s");
            if (one > 0 && eight > 0) Print("eight connections / one", eight / one, 4, false, "x");
            auto& plain = g_latencies["plain beside 2,000 listeners " + engine];
            auto& fan = g_latencies["chat to listeners " + engine];
            if (!plain.empty())
                Print("plain request p99 beside 2,000 listeners", Percentile(plain, 0.99), 5, true, "ms");
            if (!fan.empty()) Print("chat line to its 20 listeners p99", Percentile(fan, 0.99), 20, true, "ms");
        }
        const double server16 = g_rates["postgres 16"], raw16 = g_rates["raw libpq 16"];
        if (server16 > 0 && raw16 > 0)
            Print("PostgreSQL requests/s on 16 connections, server / raw libpq (" + std::to_string(int(server16)) +
                      " / " + std::to_string(int(raw16)) + ")",
                  server16 / raw16, 0.6, false, "x");
        // Side by side: each round's server / raw, this build and the other one.
        const auto& raw = g_rounds["raw"];
        for (std::string engine : {"postgres", kBefore}) {
            const auto& mine = g_rounds[engine];
            if (OtherServerBin().empty() || mine.empty() || mine.size() > raw.size()) continue;
            std::vector<double> ratios;
            std::string text;
            // The first rate of each list is the plain run's (before the rounds) for this build and raw libpq.
            const size_t skip = raw.size() - mine.size();
            for (size_t i = 0; i < mine.size(); ++i) {
                ratios.push_back(mine[i] / raw[i + skip]);
                text += (i ? ", " : "") + std::to_string(ratios.back()).substr(0, 5);
            }
            Print("side by side, " + engine + " / raw libpq on 16 connections, median of " + text,
                  Percentile(ratios, 0.5), 0.6, false, "x");
        }
    });
    Engines().clear();
    return rc;
}
