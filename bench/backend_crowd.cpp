// sandlow-backend (SQLite) with a crowd of live queries: 5,000 streams on one chat channel, then 5,000 on a whole
// collection, each receiving a write every 10 ms, while another client makes plain requests. Prints a plain
// request's p99 and a commit's p99 beside the same commit with no listener, against their budgets.
#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <string_view>
#include <thread>

#include "backend_process.h"
#include "bench_report.h"
#include "live_listeners.h"
#include "services/backend/wire_value.h"
#include "tests/support/loopback_socket.h"

namespace {

using namespace bench;
namespace fs = std::filesystem;

constexpr int kListeners = 5000;
// Stream i signs in with token i / 16, so the last one, 4,999, uses token 312 and 313 accounts are
// needed.
constexpr int kStreamsPerAccount = 16;
constexpr auto kWriteEvery = std::chrono::milliseconds(10);
// At one write every 10 ms a phase holds about 300 commits at most, so three rounds pool up to
// about 900 for each side's p99.
constexpr auto kPhase = std::chrono::seconds(3);
constexpr int kRounds = 3;

// Body of a `db.commit` request holding a single write.
Json Set(const std::string& path, const Json& data) {
    return {{"writes", Json::array({{{"kind", "set"}, {"path", path}, {"data", data}}})}};
}

// Streams on raw sockets, read and dropped by one thread (a reader that keeps up): it counts bytes and first
// answers, where the other back-end benchmarks' crowd (live_listeners.h) times marked lines.
struct Crowd {
    // Filled before the reader starts and closed after it has stopped, so the two threads need no
    // lock on it.
    std::vector<int> sockets;
    std::atomic<bool> quit{false};
    std::atomic<int64_t> bytes{0};
    std::atomic<int> answered{0};  // streams that have had their first answer
    std::thread reader;

    // Covers the early returns in `BM_Crowd`: destroying a `std::thread` that is still joinable
    // would end the program.
    ~Crowd() { Close(); }

    // The reader is joined before the sockets are closed; otherwise it could poll a descriptor
    // number the system had already given to something else. Calling it twice is harmless, as the
    // destructor does after an explicit call. `quit` stays set, so each round makes a new `Crowd`.
    void Close() {
        quit = true;
        if (reader.joinable()) reader.join();
        for (int fd : sockets) close(fd);
        sockets.clear();
    }

    // Opens the streams one by one and starts the reader last, because `Read` copies the socket
    // list once at its start. On failure the sockets opened so far stay in the list for the
    // destructor to close.
    bool Open(int port, const std::vector<std::string>& tokens, const Json& query) {
        for (int i = 0; i < kListeners; ++i) {
            int fd = OpenStream(port, query, tokens[static_cast<size_t>(i / kStreamsPerAccount)]);
            if (fd < 0) return false;
            sockets.push_back(fd);
        }
        reader = std::thread([this] { Read(); });
        return true;
    }

    bool WaitAnswered() {
        // Waits up to 600 x 50 ms = 30 seconds, so that the load is measured only once every
        // stream is live.
        for (int i = 0; i < 600 && answered < kListeners; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (answered < kListeners) std::fprintf(stderr, "only %d streams answered\n", answered.load());
        return answered == kListeners;
    }

    void Read() {
        std::vector<pollfd> fds;
        for (int fd : sockets) fds.push_back({fd, POLLIN, 0});
        std::vector<bool> first(fds.size(), false);
        std::vector<char> buf(1 << 16);
        while (!quit) {
            // The 20 ms timeout bounds how long a set `quit` goes unnoticed when nothing arrives.
            if (poll(fds.data(), fds.size(), 20) <= 0) continue;
            for (size_t i = 0; i < fds.size(); ++i) {
                auto& p = fds[i];
                if (!(p.revents & POLLIN)) continue;
                // One read of at most 64 KiB per ready socket and pass, so a busy stream cannot
                // hold up the others; what is left makes the next poll return at once.
                ssize_t n = recv(p.fd, buf.data(), buf.size(), 0);
                if (n <= 0) {
                    // `poll` ignores a negative descriptor. The entry stays in place so that its
                    // index still matches `first`.
                    p.fd = -1;
                    continue;
                }
                bytes += n;
                // Response headers alone do not count as an answer: the stream has to deliver a
                // "data: " line. `first` keeps later events from counting the same stream again.
                if (!first[i] &&
                    std::string_view(buf.data(), static_cast<size_t>(n)).find("data: ") != std::string_view::npos) {
                    first[i] = true;
                    ++answered;
                }
            }
        }
    }
};

// Latencies in milliseconds: `plain` from the probing thread, `commit` from the writing one.
struct Figures {
    std::vector<double> plain, commit;
};

void Append(Figures& to, const Figures& more) {
    to.plain.insert(to.plain.end(), more.plain.begin(), more.plain.end());
    to.commit.insert(to.commit.end(), more.commit.begin(), more.commit.end());
}

// Writes `write(i)` every 10 ms for a few seconds while another connection makes plain requests.
Figures Load(int port, const std::string& token, const std::function<Json(int)>& write) {
    Figures f;
    std::atomic<bool> done{false};
    // The prober only appends to `plain` and the writer only to `commit`, so `f` needs no lock;
    // the join comes before it is returned. The prober has its own client, so its requests do not
    // wait behind the commits.
    std::thread prober([&] {
        auto http = Client(port);
        while (!done) {
            auto t0 = Clock::now();
            Post(*http, "db.get", {{"path", "User/none"}}, token);
            f.plain.push_back(Ms(Clock::now() - t0));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    auto http = Client(port);
    auto until = Clock::now() + kPhase;
    auto next = Clock::now();
    for (int i = 0; Clock::now() < until; ++i) {
        auto t0 = Clock::now();
        Json a = Post(*http, "db.commit", write(i), token);
        f.commit.push_back(Ms(Clock::now() - t0));
        // A refused write is reported, but its time stays among the figures.
        if (!a.value("ok", false)) std::fprintf(stderr, "write failed: %s\n", a.dump().c_str());
        // Deadlines advance from the phase's start, not from the end of each commit, so a slow one
        // does not lower the write rate. If commit 0 takes 25 ms, the deadlines at 10 and 20 ms
        // have passed and commits 1 and 2 follow at once; with those quick, commit 3 waits for 30
        // ms.
        next += kWriteEvery;
        std::this_thread::sleep_until(next);
    }
    done = true;
    prober.join();
    return f;
}

// Keyed by kind plus a listener suffix. `main` builds the same strings to look the figures up, so
// both places must change together.
std::map<std::string, Figures> g_figures;
std::map<std::string, int64_t> g_bytes;
std::map<std::string, std::vector<double>> g_rounds;  // each round's commit p99 ratio

void BM_Crowd(benchmark::State& state) {
    // The crowd's streams all come from 127.0.0.1.
    auto server = bench::StartServer(
        "crowd_", {"--max-streams", "20000", "--streams-per-address", "20000", "--connections-per-address", "30000"});
    if (!server) return state.SkipWithError("no server");
    auto http = Client(server->port);
    std::vector<std::string> tokens;
    std::string uid;
    for (int i = 0; i < kListeners / kStreamsPerAccount + 1; ++i) {
        Json a = Post(*http, "auth.anonymous", Json::object());
        if (!a.value("ok", false)) {
            std::fprintf(stderr, "sign-in failed: %s\n", a.dump().c_str());
            return state.SkipWithError("sign-in failed");
        }
        tokens.push_back(a["idToken"]);
        // The first account is also the writer, so the design records carry the uid of the account
        // that commits them.
        if (uid.empty()) uid = a["user"]["uid"];
    }
    const std::string& writer = tokens.front();
    // Numbered across rounds: every chat commit is a new line, every design commit a new value.
    int written = 0;
    // The index `Load` passes restarts at 0 in each phase, so it is ignored; using it would write
    // over earlier chat lines.
    auto chatLine = [&](int) {
        const int i = written++;
        return Set("UserChat/line" + std::to_string(i),
                   {{"channel", "world"}, {"message", "line " + std::to_string(i)}});
    };
    auto design = [&](int) {
        const int i = written++;
        // Cycles through 200 documents while the value keeps rising: write 205 goes to d5 with
        // value 205. The design query sorts by value, highest first, so each new write lands at
        // the top of every listener's 50 results.
        return Set("LevelDesign/d" + std::to_string(i % 200), {{"uid", uid}, {"value", i}, {"name", "design"}});
    };
    using Write = std::function<Json(int)>;
    // Every line `chatLine` writes is in the "world" channel, so each one matches this filter.
    const Json chatQuery = {
        {"collection", "UserChat"},
        {"filters", Json::array({{{"field", "channel"}, {"op", "whereEqualTo"}, {"value", "world"}}})},
        {"orders", Json::array({{{"field", "updatedAt"}, {"descending", true}}})},
        {"limit", 50}};
    const Json designQuery = {{"collection", "LevelDesign"},
                              {"orders", Json::array({{{"field", "value"}, {"descending", true}}})},
                              {"limit", 50}};
    for (auto _ : state) {
        // Rounds of the same commits with no listener, then with the crowd: a p99 of a few hundred commits moves
        // with the machine's load, so each side pools every round's, taken turn about.
        for (const char* kind : {"chat", "design"}) {
            const bool chat = std::string(kind) == "chat";
            for (int round = 0; round < kRounds; ++round) {
                // The baseline runs just before the crowd opens, on the same server and with the
                // same writer, so both sides of a round see similar machine load.
                Figures none = Load(server->port, writer, chat ? Write(chatLine) : Write(design));
                Crowd crowd;
                if (!crowd.Open(server->port, tokens, chat ? chatQuery : designQuery))
                    return state.SkipWithError("streams failed");
                if (!crowd.WaitAnswered()) return state.SkipWithError("streams unanswered");
                // Taken once all streams have had their first answer, so the opening results are
                // not counted as traffic caused by the writes.
                int64_t before = crowd.bytes;
                Figures with = Load(server->port, writer, chat ? Write(chatLine) : Write(design));
                g_bytes[kind] += crowd.bytes - before;
                // The floor of 1e-3 ms avoids dividing by zero. A p99 of 3 ms against 2 ms gives
                // 1.5.
                g_rounds[kind].push_back(Percentile(with.commit, 0.99) / std::max(Percentile(none.commit, 0.99), 1e-3));
                Append(g_figures[std::string(kind) + ", no listener"], none);
                Append(g_figures[std::string(kind) + ", 5,000 listeners"], with);
                crowd.Close();
                // Gives the server time to drop the closed streams before the next baseline, which
                // is meant to have no listener.
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        }
    }
}

using testing_support::ConnectFrom;

// One request on a new connection from `from`; whether it was answered 200.
bool FreshRequest(const char* from, int port, const std::string& op, const std::string& body) {
    int fd = ConnectFrom(from, port);
    if (fd < 0) return false;
    int one = 1;
    // Sends the small request at once instead of letting Nagle's algorithm hold it back, which
    // would add to the measured time.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // "Connection: close" makes the server end the connection after its answer, and that is what
    // ends the read loop below.
    std::string req = "POST /v1/" + op +
                      " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
                      "\r\n\r\n" + body;
    send(fd, req.data(), req.size(), MSG_NOSIGNAL);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(fd);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // An empty answer gives false.
    return text.rfind("HTTP/1.1 200", 0) == 0;
}

std::vector<double> g_fresh, g_timeInStorm;
int g_idle = 0, g_refusedFresh = 0;
double g_signupsPerSecond = 0;

// Idle connections from one address, then a sign-in storm of 8 clients: a new client elsewhere is served.
void BM_IdleCrowdAndSigninStorm(benchmark::State& state) {
    // Started without the raised limits of `BM_Crowd`, so the server's own per-address defaults
    // apply.
    auto server = bench::StartServer("crowd_");
    if (!server) return state.SkipWithError("no server");
    for (auto _ : state) {
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        // Keeps 500 descriptors free for everything else: a soft limit of 1,024 gives 524 idle
        // connections, 65,536 gives the full 20,000, and 600 or less gives none.
        const int want = static_cast<int>(std::min<rlim_t>(20000, files.rlim_cur > 600 ? files.rlim_cur - 500 : 0));
        std::vector<int> idle;
        for (int i = 0; i < want; ++i)
            if (int fd = ConnectFrom("127.0.0.2", server->port); fd >= 0) idle.push_back(fd);
        // Counts connections made on the client's side, whether or not the server keeps them.
        g_idle = static_cast<int>(idle.size());
        for (int i = 0; i < 300; ++i) {
            auto t0 = Clock::now();
            if (!FreshRequest("127.0.0.3", server->port, "db.get", R"({"path": "User/none"})")) ++g_refusedFresh;
            // Unanswered requests are timed too; `g_refusedFresh` counts them separately.
            g_fresh.push_back(Ms(Clock::now() - t0));
        }
        // Released before the storm, so the second measurement does not include the idle crowd.
        for (int fd : idle) close(fd);

        std::atomic<bool> done{false};
        std::atomic<int> signups{0};
        std::vector<std::thread> storm;
        for (int c = 0; c < 8; ++c)
            storm.emplace_back([&, c] {
                // Each storm thread has its own client. `c` is captured by value because the loop
                // goes on changing it.
                auto http = Client(server->port);
                for (int i = 0; !done; ++i) {
                    // Client and loop numbers make each address new, as in storm3-17, so no
                    // sign-up repeats an earlier one.
                    Json a = Post(*http, "auth.emailCreate",
                                  {{"email", "storm" + std::to_string(c) + "-" + std::to_string(i) + "@example.com"},
                                   {"password", "secret-password"}});
                    if (a.value("ok", false)) ++signups;
                }
            });
        auto http = Client(server->port);
        auto start = Clock::now();
        while (Clock::now() - start < kPhase) {
            auto t0 = Clock::now();
            Post(*http, "time", Json::object());
            g_timeInStorm.push_back(Ms(Clock::now() - t0));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        done = true;
        for (auto& t : storm) t.join();
        // Sign-ups still in flight when `done` was set finish before the join and are counted, and
        // the clock is read after it too, so both cover the same span: 240 accounts in 3.2 s is 75
        // a second.
        g_signupsPerSecond = signups / std::chrono::duration<double>(Clock::now() - start).count();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before the benchmarks because both open thousands of sockets, and the idle crowd's
    // size follows the descriptor limit.
    PrepareForManySockets();
    // One iteration is enough: `BM_Crowd` repeats its rounds itself and collects the samples in
    // the globals printed below.
    benchmark::RegisterBenchmark("BM_Crowd", BM_Crowd)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_IdleCrowdAndSigninStorm", BM_IdleCrowdAndSigninStorm)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return bench::RunAndReport(argc, argv, [](const bench::TimesReporter&) {
        // A benchmark that was filtered out or stopped early leaves its samples empty, and its
        // section is left out.
        if (!g_fresh.empty()) {
            std::printf("--- %d idle connections from one address (the server keeps at most 4,096 of them)\n", g_idle);
            Print("a new client from another address, connection and request p99", Percentile(g_fresh, 0.99), 10, true,
                  "ms");
            std::printf("requests of the new client not answered: %d of %zu\n", g_refusedFresh, g_fresh.size());
        }
        if (!g_timeInStorm.empty()) {
            std::printf("--- a sign-up storm of 8 clients (%.0f accounts/s made)\n", g_signupsPerSecond);
            Print("\"time\" p99", Percentile(g_timeInStorm, 0.99), 5, true, "ms");
        }
        for (const char* kind : {"chat", "design"}) {
            const std::string where = std::string(kind) == "chat" ? "one channel" : "a whole collection";
            // Looking up a missing key creates an empty entry, which the check below then skips.
            auto& none = g_figures[std::string(kind) + ", no listener"];
            auto& crowd = g_figures[std::string(kind) + ", 5,000 listeners"];
            if (crowd.plain.empty() || none.commit.empty()) continue;
            std::printf("--- 5,000 listeners on %s, a write every 10 ms, %d rounds (%.1f MB sent to them)\n",
                        where.c_str(), kRounds, static_cast<double>(g_bytes[kind]) / 1e6);
            Print("plain request p99", Percentile(crowd.plain, 0.99), 5, true, "ms");
            std::printf("plain request p99 with no listener (this machine's noise): %.3f ms\n",
                        Percentile(none.plain, 0.99));
            // These percentiles are taken over the samples of all rounds pooled. The ratios
            // printed after them are per round and show how much the result moves between rounds.
            const double base = Percentile(none.commit, 0.99), with = Percentile(crowd.commit, 0.99);
            std::printf("commit p99 of %zu commits: %.3f ms, of %zu with no listener %.3f ms (each round's ratio:",
                        crowd.commit.size(), with, none.commit.size(), base);
            for (double r : g_rounds[kind]) std::printf(" %.2f", r);
            std::printf(")\n");
            Print("commit p99 with 5,000 listeners / with none", with / std::max(base, 1e-3), 1.5, true, "x");
        }
    });
}
