// The server over TLS: the game's transport reaches it and its streams through a certificate it checks, refuses a
// server whose certificate its CA file does not vouch for, and the server will not serve beyond loopback in clear.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "server_fixture.h"
#include "services/backend/backend_client.h"

namespace {

using namespace services::backend;
using namespace backend_test;

// A throw-away self-signed certificate for 127.0.0.1 and localhost (its own authority): `name`.pem and
// `name`.key in `dir`.
bool MakeCertificate(const std::string& dir, const std::string& name) {
    const std::string cmd =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
        "-subj /CN=localhost -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
        dir + "/" + name + ".key' -out '" + dir + "/" + name + ".pem' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

class ServerTlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (BackendBin().empty()) GTEST_SKIP() << "sandlow-backend not found (SANDLOW_BACKEND_BIN)";
        dir = TempDir("tls");
        ASSERT_TRUE(MakeCertificate(dir, "server") && MakeCertificate(dir, "other")) << "openssl cannot make one";
    }
    void TearDown() override { engine::Engine::Reset(); }
    std::string dir;
};

TEST_F(ServerTlsTest, TheGameReachesTheServerOnlyThroughTheCertificateItTrusts) {
    ServerProcess server(dir, "", {"--tls-cert", dir + "/server.pem", "--tls-key", dir + "/server.key"});
    ASSERT_GT(server.port(), 0) << server.Log();
    auto trusted = MakeHttpTransport("127.0.0.1", server.port(), {true, dir + "/server.pem"});
    EXPECT_TRUE(Await(trusted->Send("time", Json::object(), "")).value("ok", false));
    Json session = Await(trusted->Send("auth.anonymous", Json::object(), ""));
    ASSERT_TRUE(session.value("ok", false)) << session.dump();
    // A stream over TLS gets its first answer and the change after a write.
    std::vector<Json> answers;
    int live = trusted->Listen({{"collection", "Leaderboard"}}, session["idToken"],
                               [&](const Json& a) { answers.push_back(a); });
    EXPECT_TRUE(PumpUntil([&] { return !answers.empty(); })) << server.Log();
    ASSERT_FALSE(answers.empty());
    EXPECT_TRUE(answers.front().value("ok", false)) << answers.front().dump();
    trusted->StopListening(live);

    // Another authority's CA file, and a plain-HTTP client: neither gets an answer from this server.
    auto stranger = MakeHttpTransport("127.0.0.1", server.port(), {true, dir + "/other.pem"});
    EXPECT_EQ(Await(stranger->Send("time", Json::object(), "")).value("code", ""), "unavailable");
    auto plain = MakeHttpTransport("127.0.0.1", server.port());
    EXPECT_FALSE(Await(plain->Send("time", Json::object(), "")).value("ok", false));
    EXPECT_NE(server.Log().find("TLS handshake failed"), std::string::npos);
}

// A stream over TLS stays open past the request deadline: a cut one would come back (after the transport's
// reconnect) with its whole answer again.
TEST_F(ServerTlsTest, AStreamOutlivesTheRequestDeadline) {
    ServerProcess server(
        dir, "", {"--tls-cert", dir + "/server.pem", "--tls-key", dir + "/server.key", "--request-deadline-ms", "400"});
    ASSERT_GT(server.port(), 0) << server.Log();
    auto trusted = MakeHttpTransport("127.0.0.1", server.port(), {true, dir + "/server.pem"});
    Json session = Await(trusted->Send("auth.anonymous", Json::object(), ""));
    ASSERT_TRUE(session.value("ok", false)) << session.dump();
    const std::string token = session["idToken"];
    std::vector<Json> answers;
    Json world = {{"collection", "UserChat"},
                  {"filters", Json::array({{{"field", "channel"}, {"op", "whereEqualTo"}, {"value", "world"}}})}};
    trusted->Listen(world, token, [&](const Json& a) { answers.push_back(a); });
    ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); })) << server.Log();
    PumpUntil([] { return false; }, 2000);
    EXPECT_EQ(answers.size(), 1u) << "the stream was cut and answered again";
    Json line = {{"writes", Json::array({{{"kind", "set"},
                                          {"path", "UserChat/tls-line"},
                                          {"data", {{"channel", "world"}, {"message", "over TLS"}}}}})}};
    ASSERT_TRUE(Await(trusted->Send("db.commit", line, token)).value("ok", false));
    ASSERT_TRUE(PumpUntil([&] { return answers.size() >= 2; })) << server.Log();
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_NE(answers.back().dump().find("over TLS"), std::string::npos) << answers.back().dump();
}

TEST_F(ServerTlsTest, AStopWithConnectionsStillOpenEndsCleanly) {
    ServerProcess server(dir, "", {"--tls-cert", dir + "/server.pem", "--tls-key", dir + "/server.key"});
    ASSERT_GT(server.port(), 0) << server.Log();
    auto trusted = MakeHttpTransport("127.0.0.1", server.port(), {true, dir + "/server.pem"});
    Json session = Await(trusted->Send("auth.anonymous", Json::object(), ""));
    ASSERT_TRUE(session.value("ok", false)) << session.dump();
    std::vector<Json> answers;
    trusted->Listen({{"collection", "Leaderboard"}}, session["idToken"], [&](const Json& a) { answers.push_back(a); });
    ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); })) << server.Log();
    // And one that connected and never began its handshake.
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(server.port()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(silent, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    usleep(200000);
    // Their handlers go with the server's loop, after the state they give back to.
    int status = server.Kill(15);
    close(silent);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << server.Log();
}

TEST_F(ServerTlsTest, TheServerWillNotListenBeyondLoopbackInClear) {
    auto run = [&](const std::string& args) {
        const std::string log = dir + "/refused.log";
        int rc = std::system(("'" + BackendBin() + "' --data-dir '" + dir + "' --port 0 --max-seconds 1 " + args +
                              " >'" + log + "' 2>&1")
                                 .c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return std::make_pair(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, text.str());
    };
    auto [code, log] = run("--bind 0.0.0.0");
    EXPECT_EQ(code, 1);
    EXPECT_NE(log.find("needs --tls-cert FILE and --tls-key FILE"), std::string::npos) << log;
    auto [halfCode, halfLog] = run("--tls-cert '" + dir + "/server.pem'");
    EXPECT_NE(halfCode, 0);
    EXPECT_NE(halfLog.find("--tls-cert and --tls-key go together"), std::string::npos) << halfLog;
    auto [badCode, badLog] = run("--tls-cert '" + dir + "/server.pem' --tls-key '" + dir + "/missing.key'");
    EXPECT_EQ(badCode, 1);
    EXPECT_NE(badLog.find("cannot read the TLS key"), std::string::npos) << badLog;
}

}  // namespace
