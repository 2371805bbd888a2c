// The two-player run's outside probe (scripts/e2e_two_players.sh): after both games played, it signs in over HTTP
// as bob with bob's own guest secret, read from his data folder, and checks that the server refuses what a forged
// client would try, and that the one donation counted once (one giver on the request, no gift mail left).
// Usage: two_players_checker --port P --alice-dir DIR --alice-uid UID --bob-dir DIR --bob-uid UID --mail-id ID
//        [--ca FILE]   (HTTPS, the server's certificate checked against FILE)
// Prints one line per check; exit 0 when all hold, 1 otherwise, 2 on bad arguments or when sign-in fails.
#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

using Json = nlohmann::json;

// The object at `key` of an answer, or an empty one: a failed or odd answer fails its check, not the checker.
Json Obj(const Json& j, const char* key) {
    if (!j.is_object()) return Json::object();
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : Json::object();
}

class Probe {
  public:
    Probe(int port, const std::string& ca)
        : http_((ca.empty() ? "http://127.0.0.1:" : "https://127.0.0.1:") + std::to_string(port)) {
        if (!ca.empty()) {
            http_.enable_server_certificate_verification(true);
            http_.set_ca_cert_path(ca.c_str());
        }
        http_.set_read_timeout(10, 0);
        http_.set_tcp_nodelay(true);
    }
    Json Post(const std::string& op, const Json& body, const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        auto res = http_.Post("/v1/" + op, headers, body.dump(), "application/json");
        if (!res) return {{"ok", false}, {"code", "no-answer"}};
        Json j = Json::parse(res->body, nullptr, false);
        return j.is_object() ? j : Json{{"ok", false}, {"code", "bad-answer"}};
    }
    static std::string Code(const Json& answer) {
        return answer.value("ok", false) ? "ok" : answer.value("code", std::string("?"));
    }
    std::string Write(const std::string& token, const std::string& kind, const std::string& path, const Json& data) {
        return Code(
            Post("db.commit", {{"writes", Json::array({{{"kind", kind}, {"path", path}, {"data", data}}})}}, token));
    }
    Json Call(const std::string& token, const std::string& name, const Json& data) {
        return Post("fn.call", {{"name", name}, {"data", data}}, token);
    }
    // The game's own guest sign-in: the device secret proves the account, its custom token opens a session.
    std::string SignInGuest(const std::string& uid, const std::string& secret) {
        Json access = Call("", "generateAccessToken", {{"uid", uid}, {"guestSecret", secret}});
        std::string custom = Obj(access, "result").value("accessToken", "");
        if (custom.empty()) return "";
        return Post("auth.customToken", {{"token", custom}}).value("idToken", "");
    }

  private:
    httplib::Client http_;
};

std::string ReadSecret(const std::string& dataDir) {
    std::ifstream in(dataDir + "/credentials/Plexa_GuestSecret");
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

int failures = 0;
void Check(bool ok, const std::string& what, const std::string& detail = "") {
    std::cout << (ok ? "ok: " : "FAILED: ") << what << (detail.empty() || ok ? "" : " (" + detail + ")") << "\n";
    if (!ok) ++failures;
}
void Refused(const std::string& code, const std::string& what) {
    Check(code == "permission-denied" || code == "already-exists", what + " is refused", "answered " + code);
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> arg;
    for (int i = 1; i + 1 < argc; i += 2) arg[argv[i]] = argv[i + 1];
    for (const char* k : {"--port", "--alice-dir", "--alice-uid", "--bob-dir", "--bob-uid", "--mail-id"})
        if (arg[k].empty()) {
            std::cerr << "two_players_checker: " << k << " is missing\n";
            return 2;
        }
    Probe probe(std::atoi(arg["--port"].c_str()), arg["--ca"]);
    const std::string alice = arg["--alice-uid"], bob = arg["--bob-uid"];
    std::string bobToken = probe.SignInGuest(bob, ReadSecret(arg["--bob-dir"]));
    std::string aliceToken = probe.SignInGuest(alice, ReadSecret(arg["--alice-dir"]));
    if (bobToken.empty() || aliceToken.empty()) {
        std::cerr << "two_players_checker: the players' own secrets did not sign them in\n";
        return 2;
    }
    // Someone else's secret signs no one in.
    Check(probe.SignInGuest(alice, ReadSecret(arg["--bob-dir"])).empty(), "bob's secret does not sign in as alice");

    Json bobAnswer = probe.Post("db.get", {{"path", "User/" + bob}}, bobToken);
    Json bobUser = Obj(Obj(bobAnswer, "doc"), "data");
    const std::string team = bobUser.value("guild", "");
    Check(!team.empty(), "bob is in a team", bobAnswer.dump());

    Refused(probe.Write(bobToken, "set", "UserMail/forged-gift",
                        {{"uid", bob},
                         {"sender", alice},
                         {"GiftMails", Json::array({{{"nameGift", "live"}, {"countGift", 5}}})},
                         {"info", {{"mailType", "donate_live"}, {"senderName", "Alice"}}}}),
            "a mail from alice written by bob");
    Refused(probe.Write(bobToken, "set", "UserChat/forged-line",
                        {{"channel", team}, {"sender", alice}, {"typeChat", "normal"}, {"message", "not alice"}}),
            "a chat line with alice as its sender");
    // Another team's channel: a stranger's own team.
    Json stranger = probe.Post("auth.anonymous", Json::object());
    std::string strangerToken = stranger.value("idToken", "");
    std::string strangerUid = Obj(stranger, "user").value("uid", "");
    probe.Write(strangerToken, "merge", "User/" + strangerUid, {{"displayName", "Stranger"}});
    Json created = probe.Call(strangerToken, "createGuild", {{"name", "Elsewhere"}, {"isPublic", true}});
    std::string other = Obj(created, "result").value("guildId", "");
    Check(!other.empty(), "a stranger's team exists", stranger.dump() + " " + created.dump());
    Refused(probe.Write(bobToken, "set", "UserChat/elsewhere-line",
                        {{"channel", other}, {"typeChat", "normal"}, {"message", "wrong room"}}),
            "a chat line in another team's channel");

    // The gift was claimed by deleting its mail: a second claim finds nothing to take.
    Refused(probe.Write(bobToken, "delete", "UserMail/" + arg["--mail-id"], Json::object()),
            "the same gift claimed again");
    Json requests =
        probe.Post("db.query",
                   {{"collection", "UserChat"},
                    {"filters", Json::array({{{"field", "channel"}, {"op", "whereEqualTo"}, {"value", team}}})}},
                   bobToken);
    std::string request;
    Json givers;
    for (const auto& d : requests.value("docs", Json::array()))
        if (Obj(d, "data").value("typeChat", "") == "donate_live" && Obj(d, "data").value("sender", "") == bob) {
            request = d.value("id", "");
            givers = Obj(d, "data").value("idMemberDonate", Json::array());
        }
    Check(!request.empty(), "bob's life request is in the team's chat");
    Check(givers == Json::array({alice}), "alice is the request's one giver", "givers " + givers.dump());
    Refused(probe.Code(probe.Call(aliceToken, "donateHelpRequest", {{"requestId", request}})),
            "a second donation by alice to the same request");
    Json mail = probe.Post("db.query",
                           {{"collection", "UserMail"},
                            {"filters", Json::array({{{"field", "uid"}, {"op", "whereEqualTo"}, {"value", bob}}})}},
                           bobToken);
    Check(mail.value("docs", Json::array()).empty(), "no gift mail is left for bob",
          std::to_string(mail.value("docs", Json::array()).size()) + " left");
    givers = Obj(Obj(probe.Post("db.get", {{"path", "UserChat/" + request}}, bobToken), "doc"), "data")
                 .value("idMemberDonate", Json::array());
    Check(givers == Json::array({alice}), "the refused donation added no giver", "givers " + givers.dump());
    // The same request deleted and written again (which once gave its donors a fresh list), and a new one inside the
    // cool-down: neither takes a second donation.
    probe.Write(bobToken, "delete", "UserChat/" + request, Json::object());
    std::string again = probe.Write(bobToken, "set", "UserChat/" + request,
                                    {{"channel", team}, {"typeChat", "donate_live"}, {"message", "asked for lives"}});
    Check(again != "ok", "a help request written again under its id is refused", "answered " + again);
    std::string fresh = probe.Write(bobToken, "set", "UserChat/forged-ask",
                                    {{"channel", team}, {"typeChat", "donate_live"}, {"message", "asked for lives"}});
    Check(fresh == "failed-precondition", "a second help request inside the cool-down is refused", "answered " + fresh);
    Check(probe.Code(probe.Call(aliceToken, "donateHelpRequest", {{"requestId", request}})) != "ok",
          "no second donation by alice after the rewrite");

    // A forged score: what alice reads of bob on the level and season boards stays what the server counted.
    const std::string levelBoard = "pqglw3JSbtzWmCyhaVSO", seasonBoard = "SZGuGk3TYfH9nLhxz5yR";
    auto bobOn = [&](const std::string& board) {
        Json top = probe.Call(aliceToken, "getTopRanks", {{"leaderboardId", board}}).value("result", Json::array());
        for (const auto& e : top.is_array() ? top : Json::array())
            if (e.is_object() && e.value("uid", "") == bob) return e.value("value", int64_t{-1});
        return int64_t{-1};
    };
    int64_t level = bobOn(levelBoard), season = bobOn(seasonBoard);
    probe.Call(bobToken, "saveProgress", {{"level", 2429}});
    probe.Write(bobToken, "merge", "User/" + bob,
                {{"profile", {{"level", 2429}}}, {"seasonScores", {{seasonBoard, 999}}}});
    probe.Call(bobToken, "pushLeaderboardData", {{"leaderboardId", levelBoard}, {"value", 2429}});
    probe.Call(bobToken, "pushLeaderboardData", {{"leaderboardId", seasonBoard}, {"value", 999}});
    // The server granted level 25 and saw a few levels won: a push may catch up on those, never on the forgery.
    int64_t levelAfter = bobOn(levelBoard), seasonAfter = bobOn(seasonBoard);
    Check(levelAfter < 40, "a forged level leaves bob's place on the level board",
          std::to_string(level) + " -> " + std::to_string(levelAfter));
    Check(seasonAfter < 10, "a forged season total leaves bob's place on the season board",
          std::to_string(season) + " -> " + std::to_string(seasonAfter));
    Check(
        probe.Code(probe.Call(bobToken, "pushLeaderboardData", {{"leaderboardId", "invented"}, {"value", 1}})) != "ok",
        "a push to an invented board is refused");
    std::cout << (failures ? "two_players_checker: " + std::to_string(failures) + " failed\n"
                           : std::string("two_players_checker: all held\n"));
    return failures ? 1 : 0;
}
