// Help requests answered through the server on a clock the test moves: the giver's weekly counter, the amount from
// the server's settings, an expired request, a request of a team the giver left.
#include <gtest/gtest.h>

#include "services/backend/backend_core.h"

namespace {

using namespace services::backend;

constexpr int64_t kSecond = 1'000'000'000LL;

class HelpDonationTest : public ::testing::Test {
  protected:
    HelpDonationTest() {
        AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        auth.hashMemory = 8192 * 1024;
        auth.hashOps = 1;
        auth.idTokenSeconds = 30LL * 86400;  // the test moves the clock by days
        core = std::make_unique<BackendCore>(OpenSqliteStore(":memory:"), auth, [this] { return now; });
    }
    struct Player {
        std::string token, uid;
    };
    Player SignIn(const std::string& name) {
        std::string token = core->Handle("auth.anonymous", Json::object(), "")["idToken"];
        std::string uid = core->Handle("auth.user", Json::object(), token)["user"]["uid"];
        Commit(token, "merge", "User/" + uid, {{"displayName", name}, {"profile", {{"level", 30}}}});
        return {token, uid};
    }
    bool Commit(const std::string& token, const std::string& kind, const std::string& path, const Json& data) {
        Json w = {{"kind", kind}, {"path", path}, {"data", data}};
        return core->Handle("db.commit", {{"writes", Json::array({w})}}, token).value("ok", false);
    }
    std::string Code(const Player& p, const std::string& name, const Json& data) {
        Json a = core->Handle("fn.call", {{"name", name}, {"data", data}}, p.token);
        return a.value("ok", false) ? "ok" : a.value("code", "?");
    }
    // An ask of `asker` in `team` expiring `hours` from now.
    void Ask(const Player& asker, const std::string& team, const std::string& id, const std::string& kind,
             int64_t hours) {
        ASSERT_TRUE(Commit(asker.token, "set", "UserChat/" + id,
                           {{"channel", team},
                            {"typeChat", kind},
                            {"message", "asked"},
                            {"moreInfo", {{"maxDonate", 5}}},
                            {"ttl", {{"$ts", now + hours * 3600 * kSecond}}}}));
    }
    Json Member(const std::string& team, const std::string& uid) {
        auto doc = core->store().Get("UserGuild", team);
        for (const auto& m : doc->data["members"])
            if (m.value("uid", "") == uid) return m;
        return Json();
    }

    // Wednesday 2027-01-06 12:00 UTC.
    int64_t now = 1'799'236'800LL * kSecond;
    std::unique_ptr<BackendCore> core;
};

TEST_F(HelpDonationTest, TheGiversWeeklyCounterAndTheSettingsAmountAreTheServers) {
    Player asker = SignIn("Asker"), giver = SignIn("Giver");
    Json created = core->Handle("fn.call", {{"name", "createGuild"}, {"data", {{"name", "Holes"}}}}, asker.token);
    std::string team = created["result"].value("guildId", "");
    ASSERT_EQ(Code(giver, "sendGuildApplication", {{"guildId", team}}), "ok");
    core->store().Commit({}, {{WriteKind::Set, "Setting", "helpDonation", {{"coin", 25}, {"live", -3}}}}, now);

    Ask(asker, team, "c1", "donate_coin", 24);
    Ask(asker, team, "l1", "donate_live", 4);
    EXPECT_EQ(Code(giver, "donateHelpRequest", {{"requestId", "c1"}}), "ok");
    EXPECT_EQ(Code(giver, "donateHelpRequest", {{"requestId", "l1"}}), "ok");
    EXPECT_EQ(Member(team, giver.uid)["help"], 2);
    // Sunday of the same week still counts on; the Monday after starts a new week.
    now += 4 * 86400 * kSecond;
    Ask(asker, team, "c2", "donate_coin", 24);
    EXPECT_EQ(Code(giver, "donateHelpRequest", {{"requestId", "c2"}}), "ok");
    EXPECT_EQ(Member(team, giver.uid)["help"], 3);
    now += 1 * 86400 * kSecond;
    Ask(asker, team, "c3", "donate_coin", 24);
    EXPECT_EQ(Code(giver, "donateHelpRequest", {{"requestId", "c3"}}), "ok");
    EXPECT_EQ(Member(team, giver.uid)["help"], 1);

    // The amounts: 25 coins from the settings; a life amount out of range is clamped to 1.
    std::map<std::string, int64_t> amounts;
    for (const auto& d : core->store().Query(StoreQuery{"UserMail"})) {
        const Json& g = d.data["GiftMails"][0];
        amounts[g.value("nameGift", "")] = g.value("countGift", 0);
        EXPECT_EQ(d.data["uid"], asker.uid);
        EXPECT_EQ(d.data["info"]["senderName"], "Giver");
    }
    EXPECT_EQ(amounts["coin"], 25);
    EXPECT_EQ(amounts["live"], 1);

    // An expired request, a request of a team the giver left (a day on: the asker's coin cool-down is over).
    now += 1 * 86400 * kSecond;
    Ask(asker, team, "l2", "donate_live", 4);
    Ask(asker, team, "c4", "donate_coin", 24);
    now += 5 * 3600 * kSecond;
    EXPECT_EQ(Code(giver, "donateHelpRequest", {{"requestId", "l2"}}), "failed-precondition");
    ASSERT_EQ(Code(giver, "leaveGuild", Json::object()), "ok");
    EXPECT_EQ(Code(giver, "donateHelpRequest", {{"requestId", "c4"}}), "failed-precondition");
}

}  // namespace
