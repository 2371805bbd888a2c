// Two sandlow-backend servers on one PostgreSQL, sharing one key file: 2,000 live queries spread over both (1,000
// players, each listening to a world chat channel and to his mail on his own server), a chat line written through one
// server and its way to the channel's listeners on the other; then requests per second (half writes, and one write in
// ten) through the HAProxy front (scripts/two_servers/haproxy_pool.cfg, both servers in its pool) against one server
// alone, in alternating rounds. The last lines print each figure against its budget.
//
// Servers behind a front stand for machines of their own. On one machine each server gets cores of its own
// (SANDLOW_BENCH_SERVER_CPUS, 1 by default, from the end of the allowed set) and the front, the database and the load
// share the rest: otherwise the second server takes its cores from the load generator and the ratio measures the
// machine. The database is SANDLOW_PG_CONNINFO's (start it on the other cores, say `taskset -c 0-12`) or, without it,
// a throw-away cluster of tests/services/backend/pg_cluster.sh started on those cores. Without PostgreSQL (or HAProxy,
// for the front) the benchmarks are skipped with the reason.
#include <libpq-fe.h>
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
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

std::string CpuList(const std::vector<int>& cpus) {
    std::string out;
    for (size_t i = 0; i < cpus.size();) {
        size_t j = i;
        while (j + 1 < cpus.size() && cpus[j + 1] == cpus[j] + 1) ++j;
        out += (out.empty() ? "" : ",") + std::to_string(cpus[i]) + (j > i ? "-" + std::to_string(cpus[j]) : "");
        i = j + 1;
    }
    return out;
}

// Which cores each server may run on, and the rest for the front, the database and the load.
struct CpuLayout {
    std::vector<int> serverA, serverB, rest;
    bool pinned() const { return !serverA.empty(); }
};

CpuLayout PlanCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    CpuLayout layout;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return layout;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(i, &set)) layout.rest.push_back(i);
    const char* env = std::getenv("SANDLOW_BENCH_SERVER_CPUS");
    const size_t per = std::max(1, env ? std::atoi(env) : 1);
    // The rest carries the load of both servers: the front, the database and the load each need more than a server.
    if (layout.rest.size() < 6 * per) return layout;
    for (auto* server : {&layout.serverA, &layout.serverB})
        for (size_t k = 0; k < per; ++k) {
            server->insert(server->begin(), layout.rest.back());
            layout.rest.pop_back();
        }
    return layout;
}

const CpuLayout& Layout() {
    static const CpuLayout layout = PlanCpus();
    return layout;
}

void PinTo(const std::vector<int>& cpus) {
    if (cpus.empty()) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : cpus) CPU_SET(c, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// The cores a local PostgreSQL session may run on, or "" when it cannot be read (another machine, another user).
std::string SessionCpus(PGconn* c) {
    PGresult* r = PQexec(c, "SELECT pg_backend_pid()");
    std::string pid = PQresultStatus(r) == PGRES_TUPLES_OK ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    std::ifstream status("/proc/" + pid + "/status");
    for (std::string line; !pid.empty() && std::getline(status, line);)
        if (line.rfind("Cpus_allowed_list:", 0) == 0) return line.substr(line.find_first_not_of(" \t", 18));
    return "";
}

// A throw-away cluster when SANDLOW_PG_CONNINFO names none; started from this process, so on its cores.
struct OwnCluster {
    std::string dir;
    ~OwnCluster() {
        if (!dir.empty()) Script("stop");
    }
    bool Script(const char* what) const {
        std::string cmd = (fs::path(SANDLOW_SOURCE_DIR) / "tests" / "services" / "backend" / "pg_cluster.sh").string() +
                          " " + what + " " + dir + " > /dev/null 2>&1";
        return std::system(cmd.c_str()) == 0;
    }
};

std::string g_pgCpus;

// A fresh schema of this benchmark on the cluster, or "" without one.
std::string PgConninfo(OwnCluster& own) {
    std::string base = std::getenv("SANDLOW_PG_CONNINFO") ? std::getenv("SANDLOW_PG_CONNINFO") : "";
    if (base.empty()) {
        own.dir = (fs::temp_directory_path() / ("sandlow_bench_pg_" + std::to_string(getpid()))).string();
        if (!own.Script("start")) return (own.dir.clear(), "");
        base = "host=" + own.dir + " user=sandlow dbname=postgres";
    }
    PGconn* c = PQconnectdb(base.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        PQfinish(c);
        return "";
    }
    g_pgCpus = SessionCpus(c);
    PQclear(PQexec(c,
                   "SET client_min_messages = warning; DROP SCHEMA IF EXISTS bench_two CASCADE;"
                   " CREATE SCHEMA bench_two"));
    PQfinish(c);
    return base + " options='-csearch_path=bench_two'";
}

int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Two servers, their front, and the crowd of listeners with a reader noting when each chat line reaches the
// sockets of each server.
struct Deployment {
    OwnCluster cluster;  // first made, last gone: after the servers
    std::string dir, error;
    std::unique_ptr<Process> a, b, front;
    int portA = 0, portB = 0, portFront = 0;
    Listeners listeners{"two-"};  // counts server b's sockets only
    std::vector<std::string> tokensA;

    ~Deployment() {
        listeners.Stop();
        front.reset();
        a.reset();
        b.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    bool StartServer(const std::string& name, const std::string& pg, std::unique_ptr<Process>& p, int& port) {
        std::string folder = dir + "/" + name;
        fs::create_directories(folder);
        p = Spawn({(BuildDir() / "apps" / "sandlow-backend").string(), "--data-dir", folder, "--port", "0",
                   "--port-file", folder + "/port", "--store", "postgres", "--pg", pg, "--key-file", dir + "/keys.json",
                   "--max-seconds", "900", "--signups-per-address", "100000"},
                  folder + ".log", name == "a" ? Layout().serverA : Layout().serverB);
        port = WaitForPort(folder + "/port");
        return port > 0;
    }

    bool Start() {
        dir = (fs::temp_directory_path() / ("sandlow_bench_two_" + std::to_string(getpid()))).string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string pg = PgConninfo(cluster);
        if (pg.empty())
            return (error = "no PostgreSQL (SANDLOW_PG_CONNINFO, or pg_cluster.sh: scripts/packages.txt lists it)"),
                   false;
        {
            std::ofstream keys(dir + "/keys.json");
            keys << R"({"secret": ")" << std::string(48, 's') << R"(", "active": "k1", "keys": {"k1": ")"
                 << std::string(48, '1') << "\"}}\n";
        }
        chmod((dir + "/keys.json").c_str(), 0600);
        if (!StartServer("a", pg, a, portA) || !StartServer("b", pg, b, portB))
            return (error = "a server did not start"), false;
        StartFront();
        return true;
    }

    // HAProxy with both servers in one pool; none when it is not installed.
    void StartFront() {
        fs::path source = fs::path(SANDLOW_SOURCE_DIR) / "scripts" / "two_servers" / "haproxy_pool.cfg";
        std::ifstream in(source);
        if (!in || std::system("command -v haproxy > /dev/null 2>&1") != 0) return;
        std::stringstream text;
        text << in.rdbuf();
        portFront = FreePort();
        std::string cfg = std::regex_replace(text.str(), std::regex("@POOL@"), std::to_string(portFront));
        cfg = std::regex_replace(cfg, std::regex("@A@"), std::to_string(portA));
        cfg = std::regex_replace(cfg, std::regex("@B@"), std::to_string(portB));
        std::ofstream(dir + "/haproxy.cfg") << cfg;
        front = Spawn({"haproxy", "-db", "-f", dir + "/haproxy.cfg"}, dir + "/haproxy.log");
        for (int i = 0; i < 200; ++i) {
            httplib::Client probe("127.0.0.1", portFront);
            if (auto r = probe.Post("/v1/time", "{}", "application/json"); r && r->status == 200) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        portFront = 0;
    }

    bool OpenCrowd() {
        auto httpA = Client(portA), httpB = Client(portB);
        for (int i = 0; i < kPlayers; ++i) {
            int server = i % 2;
            Json s = Post(server ? *httpB : *httpA, "auth.anonymous", Json::object());
            if (!s.is_object() || !s.value("ok", false)) return false;
            std::string token = s["idToken"], uid = s["user"]["uid"];
            if (!server) tokensA.push_back(token);
            for (const Json& q : ChatAndMailQueries(i % kChannels, uid))
                if (!listeners.Add(server ? portB : portA, q, token, server == 1)) return false;
        }
        listeners.StartReading();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        return true;
    }
};

Deployment* Get() {
    static std::unique_ptr<Deployment> d;
    if (!d) {
        d = std::make_unique<Deployment>();
        if (d->Start() && !d->OpenCrowd() && d->error.empty()) d->error = "the crowd could not listen";
    }
    return d.get();
}

std::vector<double> g_crossing;
std::map<std::string, double> g_rates;

// A chat line through server a to a channel whose 20 listeners are all on server b: the time until all got it.
void BM_ChatAcrossServers(benchmark::State& state) {
    Deployment* d = Get();
    if (!d->error.empty()) return state.SkipWithError(d->error.c_str());
    auto http = Client(d->portA);
    int line = 0;
    for (auto _ : state) {
        // Even players are on a, odd ones on b; channel c holds players c, c + 50, ...: an odd channel is b's alone.
        int channel = (line * 2) % kChannels;
        std::string marker = "two-" + std::to_string(line++);
        Json msg = ChatLine(marker, channel + 1);
        auto w0 = Clock::now();
        if (!Post(*http, "db.commit", msg, d->tokensA[static_cast<size_t>(channel / 2)]).value("ok", false))
            return state.SkipWithError("chat write failed");
        if (auto ms = d->listeners.WaitFor(marker, kPlayers / kChannels, w0, 5000)) g_crossing.push_back(*ms);
    }
}

// Requests per second for three seconds, to server a alone or through the front, by 64 connections a server: every
// `writeEvery`-th a set (a commit), the others gets. 64 keep a server busy: with fewer, each waits on its own round
// trips and a second server has nothing to take over.
double RequestRate(Deployment& d, bool throughFront, int writeEvery, int round) {
    const int connections = throughFront ? 128 : 64;
    const int port = throughFront ? d.portFront : d.portA;
    std::atomic<int64_t> done{0};
    auto start = Clock::now();
    auto until = start + std::chrono::seconds(3);
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c) {
        threads.emplace_back([&, c] {
            auto http = Client(port);
            const std::string& token = d.tokensA[static_cast<size_t>(c)];
            std::string path =
                "LevelDesign/tp" + std::to_string(c) + (throughFront ? "f" : "a") + std::to_string(round);
            int64_t n = 0;
            while (Clock::now() < until) {
                const bool write = n % writeEvery == 0;
                Json body =
                    write ? Json{{"writes", Json::array({{{"kind", "set"}, {"path", path}, {"data", {{"value", n}}}}})}}
                          : Json{{"path", path}};
                Post(*http, write ? "db.commit" : "db.get", body, token);
                ++n;
            }
            done += n;
        });
    }
    for (auto& t : threads) t.join();
    return static_cast<double>(done.load()) / std::chrono::duration<double>(Clock::now() - start).count();
}

// One server and the front in turns, five rounds each, so that a change in the machine's load falls on both; the
// medians are compared.
void BM_Requests(benchmark::State& state, int writeEvery) {
    Deployment* d = Get();
    if (!d->error.empty()) return state.SkipWithError(d->error.c_str());
    if (!d->portFront) return state.SkipWithError("no HAProxy front (scripts/packages.txt lists it)");
    for (auto _ : state) {
        std::vector<double> one, front;
        for (int round = 0; round < 5; ++round) {
            one.push_back(RequestRate(*d, false, writeEvery, round));
            front.push_back(RequestRate(*d, true, writeEvery, round));
        }
        const double o = Percentile(one, 0.5), f = Percentile(front, 0.5);
        g_rates["one" + std::to_string(writeEvery)] = o;
        g_rates["front" + std::to_string(writeEvery)] = f;
        state.counters["one_server/s"] = o;
        state.counters["through_front/s"] = f;
        state.counters["ratio"] = f / o;
    }
}

}  // namespace

int main(int argc, char** argv) {
    PrepareForManySockets();
    benchmark::RegisterBenchmark("BM_ChatAcrossServers", BM_ChatAcrossServers)
        ->Iterations(300)
        ->Unit(benchmark::kMicrosecond);
    for (int writeEvery : {2, 10}) {
        const std::string mix = writeEvery == 2 ? "half_writes" : "read_heavy";
        benchmark::RegisterBenchmark(("BM_Requests/" + mix).c_str(), BM_Requests, writeEvery)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    // This process (the load) and what it starts but the servers (the front, an own cluster) stay off their cores.
    PinTo(Layout().rest);
    int rc = bench::RunAndReport(argc, argv, [](const bench::TimesReporter&) {
        const CpuLayout& l = Layout();
        if (l.pinned())
            std::printf("cores: server a %s, server b %s, front and load %s, PostgreSQL %s\n",
                        CpuList(l.serverA).c_str(), CpuList(l.serverB).c_str(), CpuList(l.rest).c_str(),
                        g_pgCpus.empty() ? "(not read)" : g_pgCpus.c_str());
        else
            std::printf("cores: %zu, too few to give each server its own; the throughput ratio measures the machine\n",
                        l.rest.size());
        if (!g_crossing.empty())
            Print("chat line from server a to its 20 listeners on server b p99", Percentile(g_crossing, 0.99), 50, true,
                  "ms");
        for (const auto& [every, mix] : {std::pair{2, "half writes"}, std::pair{10, "one write in ten"}}) {
            const double one = g_rates["one" + std::to_string(every)], front = g_rates["front" + std::to_string(every)];
            if (one > 0 && front > 0)
                Print((std::string("requests through the front / one server, ") + mix).c_str(), front / one, 1.8, false,
                      "x");
        }
    });
    return rc;
}
