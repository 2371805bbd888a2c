// A crowd on one sandlow-backend (loopback only, bounded in count and time): 2,000 open live queries and a few
// hundred half-sent requests must not hold up a plain request, and a chat line still reaches its listeners.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "loopback_socket.h"
#include "server_fixture.h"
#include "services/backend/wire_value.h"

namespace {

using namespace backend_test;
using services::backend::Json;
using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 1000;  // each listens to a chat channel and to his mail: 2,000 streams
constexpr int kChannels = 50;

using testing_support::SendAll;
int Connect(int port) { return testing_support::ConnectLoopback(port); }

// Reads what is there within `millis`; false when the peer closed.
bool ReadSome(int fd, std::string& into, int millis) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, millis) <= 0) return true;
    char buf[16384];
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    into.append(buf, static_cast<size_t>(n));
    return true;
}

std::string ListenRequest(const Json& query, const std::string& token) {
    return "GET /v1/listen?q=" + httplib::detail::encode_query_param(query.dump()) +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token + "\r\n\r\n";
}

Json Equal(const std::string& collection, const std::string& field, const std::string& value) {
    return {{"collection", collection},
            {"filters", Json::array({{{"field", field}, {"op", "whereEqualTo"}, {"value", value}}})}};
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

class ServerStressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (BackendBin().empty()) GTEST_SKIP() << "sandlow-backend not found (SANDLOW_BACKEND_BIN)";
        rlimit files{};
        if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
            files.rlim_cur = files.rlim_max;
            setrlimit(RLIMIT_NOFILE, &files);
            if (files.rlim_cur < 2 * kPlayers + 600) GTEST_SKIP() << "too few file descriptors for the crowd";
        }
        dir = TempDir("stress");
        server = std::make_unique<ServerProcess>(
            dir, "", std::vector<std::string>{"--request-deadline-ms", "1500", "--signups-per-address", "100000"});
        ASSERT_GT(server->port(), 0);
        http = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        http->set_tcp_nodelay(true);
        http->set_keep_alive(true);
    }
    void TearDown() override {
        for (int fd : sockets) close(fd);
        server.reset();
        std::filesystem::remove_all(dir);
    }
    Json Post(const std::string& op, const Json& body, const std::string& token = "") {
        httplib::Headers h;
        if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
        auto res = http->Post("/v1/" + op, h, body.dump(), "application/json");
        return res ? Json::parse(res->body, nullptr, false) : Json();
    }
    // Milliseconds of one plain request on the kept-alive connection.
    double PlainRequestMs() {
        auto start = Clock::now();
        Json a = Post("time", Json::object());
        EXPECT_TRUE(a.is_object() && a.value("ok", false));
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    std::string dir;
    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<httplib::Client> http;
    std::vector<int> sockets;
};

TEST_F(ServerStressTest, TwoThousandListenersAndSlowClientsDoNotHoldUpRequests) {
    struct Player {
        std::string token, uid;
        int chat = -1, mail = -1;
    };
    std::vector<Player> players(kPlayers);
    for (auto& p : players) {
        Json a = Post("auth.anonymous", Json::object());
        ASSERT_TRUE(a.is_object() && a.value("ok", false));
        p.token = a["idToken"];
        p.uid = a["user"]["uid"];
    }
    for (int i = 0; i < kPlayers; ++i) {
        auto& p = players[static_cast<size_t>(i)];
        p.chat = Connect(server->port());
        p.mail = Connect(server->port());
        ASSERT_GE(p.chat, 0);
        ASSERT_GE(p.mail, 0);
        sockets.push_back(p.chat);
        sockets.push_back(p.mail);
        ASSERT_TRUE(SendAll(
            p.chat, ListenRequest(Equal("UserChat", "channel", "world-" + std::to_string(i % kChannels)), p.token)));
        ASSERT_TRUE(SendAll(p.mail, ListenRequest(Equal("UserMail", "uid", p.uid), p.token)));
    }
    // Every stream answers its first result.
    std::vector<std::string> seen(sockets.size());
    auto deadline = Clock::now() + std::chrono::seconds(30);
    size_t open = 0;
    while (open < sockets.size() && Clock::now() < deadline) {
        open = 0;
        for (size_t i = 0; i < sockets.size(); ++i) {
            if (seen[i].find("data: ") == std::string::npos) ReadSome(sockets[i], seen[i], 0);
            if (seen[i].find("data: ") != std::string::npos) ++open;
        }
    }
    ASSERT_EQ(open, sockets.size()) << "streams that answered";

    // Plain requests beside 2,000 streams (the benchmark holds the 5 ms budget; CI machines vary).
    std::vector<double> ms;
    for (int i = 0; i < 200; ++i) ms.push_back(PlainRequestMs());
    EXPECT_LT(Percentile(ms, 0.99), 100.0);

    // A chat line reaches its channel's listeners, and only them.
    Json line = {{"writes", Json::array({{{"kind", "set"},
                                          {"path", "UserChat/stress-line"},
                                          {"data", {{"channel", "world-7"}, {"message", "crowd-check"}}}}})}};
    auto written = Clock::now();
    ASSERT_TRUE(Post("db.commit", line, players[7].token).value("ok", false));
    std::vector<size_t> channel7;
    for (int i = 7; i < kPlayers; i += kChannels) channel7.push_back(static_cast<size_t>(i) * 2);
    size_t reached = 0;
    while (reached < channel7.size() && Clock::now() - written < std::chrono::seconds(5)) {
        reached = 0;
        for (size_t i : channel7) {
            if (seen[i].find("crowd-check") == std::string::npos) ReadSome(sockets[i], seen[i], 1);
            if (seen[i].find("crowd-check") != std::string::npos) ++reached;
        }
    }
    EXPECT_EQ(reached, channel7.size());
    std::string other;
    ReadSome(sockets[8 * 2], other, 50);
    EXPECT_EQ(other.find("crowd-check"), std::string::npos);

    // One account may hold only so many streams.
    std::string refused;
    for (int i = 0; i < 16 && refused.find("429") == std::string::npos; ++i) {
        int fd = Connect(server->port());
        ASSERT_GE(fd, 0);
        sockets.push_back(fd);
        SendAll(fd, ListenRequest(Equal("UserMail", "uid", players[0].uid), players[0].token));
        std::string head;
        for (int k = 0; k < 50 && head.find("\r\n") == std::string::npos; ++k) ReadSome(fd, head, 10);
        if (head.find(" 429 ") != std::string::npos) refused = head;
    }
    EXPECT_NE(refused.find("resource-exhausted"), std::string::npos) << refused;

    // Slow loris: 300 requests that never finish their header.
    std::vector<int> slow;
    for (int i = 0; i < 300; ++i) {
        int fd = Connect(server->port());
        ASSERT_GE(fd, 0);
        SendAll(fd, "POST /v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le");
        slow.push_back(fd);
        sockets.push_back(fd);
    }
    ms.clear();
    for (int i = 0; i < 50; ++i) ms.push_back(PlainRequestMs());
    EXPECT_LT(*std::max_element(ms.begin(), ms.end()), 500.0);
    // They are closed at the request deadline (1.5 s here).
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    int closed = 0;
    for (int fd : slow) {
        std::string rest;
        if (!ReadSome(fd, rest, 100)) ++closed;
    }
    EXPECT_EQ(closed, 300);
}

}  // namespace
