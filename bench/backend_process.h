#pragma once
// The back-end benchmarks' shared set-up: sandlow-backend started as a child process on a loopback port (its log
// and port file in a folder of its own, removed after), kept-alive HTTP clients, percentiles and budget lines.
#include <httplib.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "services/backend/wire_value.h"

namespace bench {

using services::backend::Json;
using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// The build folder (this benchmark runs from its bench/ folder).
inline std::filesystem::path BuildDir() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}
// This build's sandlow-backend.
inline std::string OwnServerBin() { return (BuildDir() / "apps" / "sandlow-backend").string(); }
// SANDLOW_BENCH_SERVER: another sandlow-backend to measure (an older build beside this one); empty when unset.
inline std::string OtherServerBin() {
    const char* other = std::getenv("SANDLOW_BENCH_SERVER");
    return other && *other ? other : "";
}
inline std::string ServerBin() {
    std::string other = OtherServerBin();
    return other.empty() ? OwnServerBin() : other;
}

// A child process, ended (SIGTERM) and waited for when this goes.
struct Process {
    pid_t pid = 0;
    ~Process() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Runs `args` (found on PATH) with stdout and stderr in `log`, on `cpus` when given.
inline std::unique_ptr<Process> Spawn(std::vector<std::string> args, const std::string& log,
                                      const std::vector<int>& cpus = {}) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : cpus) CPU_SET(c, &set);
    auto p = std::make_unique<Process>();
    p->pid = fork();
    if (p->pid == 0) {
        if (!cpus.empty()) sched_setaffinity(0, sizeof set, &set);
        FILE* f = std::freopen(log.c_str(), "w", stderr);
        (void)f;
        dup2(2, 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return p;
}

// The port a server wrote to `file`; 0 when none came within 10 s.
inline int WaitForPort(const std::string& file) {
    int port = 0;
    for (int i = 0; i < 1000 && port <= 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream(file) >> port;
    }
    return port;
}

// One sandlow-backend in a fresh folder named after `name`; every client of a benchmark signs up from one
// address, so the sign-up bound is lifted.
struct Server {
    std::string dir;
    std::unique_ptr<Process> process;
    int port = 0;
    ~Server() {
        process.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

inline std::unique_ptr<Server> StartServer(const std::string& name, const std::vector<std::string>& extra = {},
                                           const std::string& bin = ServerBin()) {
    auto s = std::make_unique<Server>();
    s->dir = (std::filesystem::temp_directory_path() / ("sandlow_bench_" + name + std::to_string(getpid()))).string();
    std::filesystem::remove_all(s->dir);
    std::filesystem::create_directories(s->dir);
    std::vector<std::string> args = {
        bin, "--data-dir", s->dir, "--port", "0", "--port-file", s->dir + "/port", "--signups-per-address", "100000"};
    args.insert(args.end(), extra.begin(), extra.end());
    // SANDLOW_BENCH_SERVER_ARGS: more options for every server a benchmark starts (words split on spaces), to try
    // a setting without a rebuild.
    if (const char* more = std::getenv("SANDLOW_BENCH_SERVER_ARGS")) {
        std::istringstream words(more);
        for (std::string w; words >> w;) args.push_back(w);
    }
    s->process = Spawn(args, s->dir + "/server.log");
    s->port = WaitForPort(s->dir + "/port");
    return s->port > 0 ? std::move(s) : nullptr;
}

inline std::unique_ptr<httplib::Client> Client(int port) {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", port);
    c->set_tcp_nodelay(true);
    c->set_keep_alive(true);
    c->set_read_timeout(30, 0);
    return c;
}

// The server's answer, or {"ok": false, "status": HTTP status or 0} when there is none to read.
inline Json Post(httplib::Client& c, const std::string& op, const Json& body, const std::string& token = "") {
    httplib::Headers h;
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    auto res = c.Post("/v1/" + op, h, body.dump(), "application/json");
    Json answer = res ? Json::parse(res->body, nullptr, false) : Json();
    return answer.is_object() ? answer : Json{{"ok", false}, {"status", res ? res->status : 0}};
}

// A figure against its budget (at most, or with `atMost` false at least).
inline void Print(const std::string& what, double figure, double budget, bool atMost, const char* unit) {
    bool ok = atMost ? figure <= budget : figure >= budget;
    std::printf("%s: %.3f %s (budget %s %.3f %s) %s\n", what.c_str(), figure, unit, atMost ? "<=" : ">=", budget, unit,
                ok ? "ok" : "OVER BUDGET");
}

}  // namespace bench
