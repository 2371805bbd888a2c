#pragma once
// The back-end benchmarks' crowd of live queries: streams on raw loopback sockets, the chat and mail queries each
// player of a crowd listens with, the chat line written to a channel, and one reader thread that notes when each
// marked line reaches the sockets it counts.
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "backend_process.h"
#include "tests/support/loopback_socket.h"

namespace bench {

// A process holding thousands of sockets: no signal for a peer gone, and as many open files as allowed.
inline void PrepareForManySockets() {
    signal(SIGPIPE, SIG_IGN);
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

// A live query's stream on its own loopback connection; -1 when it cannot connect or send.
inline int OpenStream(int port, const Json& query, const std::string& token) {
    int fd = testing_support::ConnectLoopback(port);
    if (fd < 0) return -1;
    if (!testing_support::SendAll(fd, "GET /v1/listen?q=" + httplib::detail::encode_query_param(query.dump()) +
                                          " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                                          "\r\n\r\n")) {
        close(fd);
        return -1;
    }
    return fd;
}

// What a crowd's player listens to: his world chat channel and his mail.
inline std::vector<Json> ChatAndMailQueries(int channel, const std::string& uid) {
    Json chat = {
        {"collection", "UserChat"},
        {"filters",
         Json::array({{{"field", "channel"}, {"op", "whereEqualTo"}, {"value", "world-" + std::to_string(channel)}}})}};
    Json mail = {{"collection", "UserMail"},
                 {"filters", Json::array({{{"field", "uid"}, {"op", "whereEqualTo"}, {"value", uid}}})}};
    return {chat, mail};
}

// A chat line `marker` written to world channel `channel`.
inline Json ChatLine(const std::string& marker, int channel) {
    return {
        {"writes", Json::array({{{"kind", "set"},
                                 {"path", "UserChat/" + marker},
                                 {"data", {{"channel", "world-" + std::to_string(channel)}, {"message", marker}}}}})}};
}

// Streams read by one thread: for each marker (from `prefix` to the next quote) seen on a counted socket, how many
// counted sockets got it and when the last did.
class Listeners {
  public:
    explicit Listeners(std::string prefix) : prefix_(std::move(prefix)) {}
    ~Listeners() { Stop(); }

    bool Add(int port, const Json& query, const std::string& token, bool counted = true) {
        int fd = OpenStream(port, query, token);
        if (fd < 0) return false;
        sockets_.push_back(fd);
        counted_.push_back(counted);
        tails_.emplace_back();
        return true;
    }
    void StartReading() {
        reader_ = std::thread([this] { Read(); });
    }
    void Stop() {
        quit_ = true;
        if (reader_.joinable()) reader_.join();
        for (int fd : sockets_) close(fd);
        sockets_.clear();
    }
    // Milliseconds from `from` to the last of `expected` arrivals of `marker`; none when they did not all come
    // within `tries` looks 200 µs apart.
    std::optional<double> WaitFor(const std::string& marker, int expected, Clock::time_point from, int tries) {
        for (int k = 0; k < tries; ++k) {
            {
                std::lock_guard lock(mutex_);
                auto it = arrivals_.find(marker);
                if (it != arrivals_.end() && it->second.first >= expected) return Ms(it->second.second - from);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return std::nullopt;
    }

  private:
    void Read() {
        std::vector<pollfd> fds;
        for (int fd : sockets_) fds.push_back({fd, POLLIN, 0});
        char buf[65536];
        while (!quit_) {
            if (poll(fds.data(), fds.size(), 20) <= 0) continue;
            auto now = Clock::now();
            for (size_t i = 0; i < fds.size(); ++i) {
                if (!(fds[i].revents & POLLIN)) continue;
                ssize_t n = recv(fds[i].fd, buf, sizeof buf, 0);
                if (n <= 0) {
                    fds[i].fd = -1;
                    continue;
                }
                std::string text = tails_[i] + std::string(buf, static_cast<size_t>(n));
                for (size_t at = text.find(prefix_); counted_[i] && at != std::string::npos;
                     at = text.find(prefix_, at + prefix_.size())) {
                    size_t end = text.find('"', at);
                    if (end == std::string::npos) break;
                    std::lock_guard lock(mutex_);
                    auto& a = arrivals_[text.substr(at, end - at)];
                    ++a.first;
                    a.second = now;
                }
                tails_[i] = text.size() > 48 ? text.substr(text.size() - 48) : text;
            }
        }
    }

    std::string prefix_;
    std::vector<int> sockets_;
    std::vector<bool> counted_;
    std::vector<std::string> tails_;
    std::mutex mutex_;
    std::map<std::string, std::pair<int, Clock::time_point>> arrivals_;  // marker -> count, last arrival
    std::atomic<bool> quit_{false};
    std::thread reader_;
};

}  // namespace bench
