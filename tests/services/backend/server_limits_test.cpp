// What one address may take of a server (connections, streams, new accounts), and that a client from another address
// is still served meanwhile. Loopback addresses 127.0.0.N stand for the clients.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "loopback_socket.h"
#include "server_fixture.h"
#include "services/backend/wire_value.h"

namespace {

using namespace backend_test;
using services::backend::Json;

using testing_support::ConnectFrom;

// Whether the server has closed `fd` (within `millis`).
bool Closed(int fd, int millis) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, millis) <= 0) return false;
    char c;
    return recv(fd, &c, 1, MSG_DONTWAIT) <= 0;
}

// One request from `from`: the status line's code and the whole answer.
struct Reply {
    int status = 0;
    std::string text;
};
Reply Post(const char* from, int port, const std::string& target, const std::string& body = "{}") {
    Reply r;
    int fd = ConnectFrom(from, port);
    if (fd < 0) return r;
    std::string req = "POST " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    req += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    send(fd, req.data(), req.size(), MSG_NOSIGNAL);
    char buf[4096];
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) r.text.append(buf, static_cast<size_t>(n));
    close(fd);
    if (r.text.rfind("HTTP/1.1 ", 0) == 0) r.status = std::stoi(r.text.substr(9, 3));
    return r;
}

Json BodyOf(const Reply& r) {
    size_t at = r.text.find("\r\n\r\n");
    return at == std::string::npos ? Json() : Json::parse(r.text.substr(at + 4), nullptr, false);
}

// A stop while clients are still connected (one that sent nothing, one kept alive after its answer, a live query)
// ends the server cleanly: the connections it drops at the end give their counts back to a server still whole.
TEST(ServerLimitsTest, AStopWithClientsStillConnectedEndsCleanly) {
    if (BackendBin().empty()) GTEST_SKIP() << "sandlow-backend not found";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ServerProcess server(TempDir("stop"), "");
        ASSERT_GT(server.port(), 0);
        const int port = server.port();
        std::vector<int> open;
        for (int i = 0; i < 20; ++i) open.push_back(ConnectFrom("127.0.0.2", port));
        Reply made = Post("127.0.0.3", port, "/v1/auth.anonymous");
        ASSERT_EQ(made.status, 200) << made.text;
        const std::string token = BodyOf(made)["idToken"];
        for (int i = 0; i < 20; ++i) {
            int fd = ConnectFrom("127.0.0.4", port);
            std::string req = i % 2 ? "POST /v1/time HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}"
                                    : "GET /v1/listen?q=%7B%22collection%22%3A%22LevelDesign%22%7D HTTP/1.1\r\n"
                                      "Host: x\r\nAuthorization: Bearer " +
                                          token + "\r\n\r\n";
            send(fd, req.data(), req.size(), MSG_NOSIGNAL);
            open.push_back(fd);
        }
        // Every request answered (the stream's first answer too) before the stop.
        for (size_t i = 20; i < open.size(); ++i) {
            pollfd p{open[i], POLLIN, 0};
            EXPECT_EQ(poll(&p, 1, 5000), 1);
        }
        const int status = server.Kill(SIGTERM);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "status " << status << "\n"
            << server.Log().substr(server.Log().size() > 2000 ? server.Log().size() - 2000 : 0);
        for (int fd : open)
            if (fd >= 0) close(fd);
    }
}

TEST(ServerLimitsTest, OneAddressIsBoundedAndAnotherIsServed) {
    if (BackendBin().empty()) GTEST_SKIP() << "sandlow-backend not found";
    std::string dir = TempDir("limits");
    ServerProcess server(dir, "",
                         {"--connections-per-address", "20", "--first-request-ms", "400", "--signups-per-address", "3",
                          "--streams-per-address", "2"});
    ASSERT_GT(server.port(), 0);
    const int port = server.port();

    // 25 connections that send nothing: past 20 they are closed at once, the rest when their first request is late.
    std::vector<int> idle;
    for (int i = 0; i < 25; ++i) idle.push_back(ConnectFrom("127.0.0.2", port));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    int closedAtOnce = 0;
    for (int fd : idle) closedAtOnce += Closed(fd, 0) ? 1 : 0;
    EXPECT_EQ(closedAtOnce, 5);
    Reply time = Post("127.0.0.3", port, "/v1/time");
    EXPECT_EQ(time.status, 200) << time.text;
    int closedLater = 0;
    for (int fd : idle) closedLater += Closed(fd, 1500) ? 1 : 0;
    EXPECT_EQ(closedLater, 25);
    for (int fd : idle) close(fd);
    EXPECT_EQ(Post("127.0.0.2", port, "/v1/time").status, 200) << "the address's count was kept";

    // Sign-ups: a burst of three from one address, then 429 with the time to wait; another address goes on.
    std::vector<std::string> tokens;
    for (int i = 0; i < 3; ++i) {
        Reply r = Post("127.0.0.4", port, "/v1/auth.anonymous");
        ASSERT_EQ(r.status, 200) << r.text;
        tokens.push_back(BodyOf(r)["idToken"]);
    }
    Reply refused = Post("127.0.0.4", port, "/v1/auth.anonymous");
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(BodyOf(refused).value("code", ""), "too-many-requests");
    EXPECT_NE(refused.text.find("Retry-After: "), std::string::npos);
    EXPECT_EQ(Post("127.0.0.5", port, "/v1/auth.anonymous").status, 200);

    // Streams per address, whichever accounts open them.
    std::string q = "/v1/listen?q=%7B%22collection%22%3A%22LevelDesign%22%7D";
    std::vector<int> streams;
    auto open = [&](const char* from, const std::string& token) {
        int fd = ConnectFrom(from, port);
        std::string req = "GET " + q + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token + "\r\n\r\n";
        send(fd, req.data(), req.size(), MSG_NOSIGNAL);
        streams.push_back(fd);
        char buf[512];
        pollfd p{fd, POLLIN, 0};
        std::string head;
        if (poll(&p, 1, 2000) > 0) head.assign(buf, static_cast<size_t>(std::max<ssize_t>(0, recv(fd, buf, 512, 0))));
        return head.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(head.substr(9, 3)) : 0;
    };
    EXPECT_EQ(open("127.0.0.7", tokens[0]), 200);
    EXPECT_EQ(open("127.0.0.7", tokens[1]), 200);
    EXPECT_EQ(open("127.0.0.7", tokens[2]), 429);
    EXPECT_EQ(open("127.0.0.8", tokens[2]), 200);
    for (int fd : streams) close(fd);
    std::filesystem::remove_all(dir);
}

// Password hashing has a pool and a queue of its own: past the queue a sign-up is refused as busy, and the clock
// is answered meanwhile.
TEST(ServerLimitsTest, PasswordWorkBeyondItsQueueIsRefusedAndOthersGoOn) {
    if (BackendBin().empty()) GTEST_SKIP() << "sandlow-backend not found";
    std::string dir = TempDir("hashing");
    ServerProcess server(dir, "", {"--hash-workers", "1", "--hash-queue", "2", "--signups-per-address", "100"});
    ASSERT_GT(server.port(), 0);
    const int port = server.port();
    std::vector<int> statuses(12);
    std::vector<std::thread> storm;
    for (size_t i = 0; i < statuses.size(); ++i)
        storm.emplace_back([&, i] {
            Json body = {{"email", "p" + std::to_string(i) + "@example.com"}, {"password", "secret-password"}};
            statuses[i] = Post("127.0.0.9", port, "/v1/auth.emailCreate", body.dump()).status;
        });
    Reply time = Post("127.0.0.10", port, "/v1/time");
    for (auto& t : storm) t.join();
    EXPECT_EQ(time.status, 200);
    const auto count = [&](int status) { return std::count(statuses.begin(), statuses.end(), status); };
    EXPECT_GE(count(200), 2);
    EXPECT_GE(count(429), 1);
    EXPECT_EQ(count(200) + count(429), static_cast<long>(statuses.size()));
    std::filesystem::remove_all(dir);
}

}  // namespace
