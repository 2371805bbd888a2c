/*
 * Sends requests to BackendCore as a client would and checks the answers, over an in-memory SQLite
 * store and a clock that the tests move. A sign-in operation yields an id token, which later
 * requests pass to say who is calling; refusals come back as a code in the answer. Reads and
 * commits through store() go around the access rules, and serve to seed documents players may not
 * write and to see what was really stored. Listeners are tested by counting and folding the
 * answers their callbacks get. One test runs two servers on a single database file to show that
 * they share their sign-in limits.
 */
#include "services/backend/backend_core.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "services/backend/backend_client.h"
#include "services/signin/provider_credential.h"
#include "temp_folder.h"

namespace {

using namespace services::backend;

// GoogleTest builds a new fixture for each test, so each starts with an empty in-memory database
// and the clock at its initial value.
class BackendCoreTest : public ::testing::Test {
  protected:
    BackendCoreTest() {
        AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        auth.hashMemory = 8192 * 1024;  // the cheapest Argon2id cost libsodium accepts keeps the tests quick
        auth.hashOps = 1;
        // Public keys for two providers. google.com is left out on purpose of the refusal test,
        // which signs a credential for a provider the server has no key for.
        auth.providerKeys = {{"facebook.com", services::signin::ProviderPublicKey(kFacebookKey)},
                             {"apple.com", services::signin::ProviderPublicKey(kAppleKey)}};
        // The lambda reads the member on each call, so a test ages tokens by adding to now. The
        // member has its initial value before this body runs, and core, declared after it, is
        // destroyed first.
        core = std::make_unique<BackendCore>(OpenSqliteStore(":memory:"), auth, [this] { return now; });
    }
    // For requests that must succeed. An answer without an ok flag counts as a failure and is
    // printed, but the test goes on, so the returned Json may lack the fields the caller wants.
    Json Ok(const std::string& op, const Json& req, const std::string& token = "") {
        Json a = core->Handle(op, req, token);
        EXPECT_TRUE(a.value("ok", false)) << op << ": " << a.dump();
        return a;
    }
    // For requests that must be refused. An answer without a code gives an empty string, so
    // compare with the exact code expected.
    std::string Code(const std::string& op, const Json& req, const std::string& token = "") {
        return core->Handle(op, req, token).value("code", "");
    }
    std::string SignIn() { return Ok("auth.anonymous", Json::object())["idToken"]; }
    // Asks the server who the token belongs to, so it also checks that the token is still
    // accepted.
    std::string Uid(const std::string& token) { return Ok("auth.user", Json::object(), token)["user"]["uid"]; }
    // Unlike Ok it expects nothing: a function's return value lies under "result", a refusal under
    // "code", and the caller checks which one came.
    Json Call(const std::string& name, const Json& data, const std::string& token) {
        return core->Handle("fn.call", {{"name", name}, {"data", data}}, token);
    }
    // Commits a single write as the token's owner, through the access rules. Refusals come back in
    // the answer, so callers must look at ok or code.
    Json Write(const std::string& kind, const std::string& path, const Json& data, const std::string& token) {
        return core->Handle("db.commit", {{"writes", Json::array({{{"kind", kind}, {"path", path}, {"data", data}}})}},
                            token);
    }

    // A credential as the provider stand-in makes it, valid for an hour from the test's now.
    Json Credential(const std::string& providerUid, const std::string& key = kFacebookKey,
                    const std::string& providerId = "facebook.com", int64_t validSeconds = 3600) {
        // Token expiry is in seconds while now is in nanoseconds: 1'800'000'000 + 3600 gives
        // 1'800'003'600. A negative validSeconds makes a token that has already expired.
        services::signin::ProviderClaims c{providerId, providerUid, "", "", now / 1'000'000'000 + validSeconds};
        return {{"providerId", providerId}, {"idToken", services::signin::IssueProviderToken(key, c)}};
    }

    // The providers' private keys (the server above holds only their public keys).
    static constexpr const char* kFacebookKey = "1f0e1d2c3b4a59687766554433221100ffeeddccbbaa99887766554433221100";
    static constexpr const char* kAppleKey = "a0b1c2d3e4f5061728394a5b6c7d8e9f00112233445566778899aabbccddeeff";
    // Nanoseconds, so a step of one second is 1'000'000'000.
    int64_t now = 1'800'000'000'000'000'000LL;
    std::unique_ptr<BackendCore> core;
};

TEST_F(BackendCoreTest, AccountsTokensAndLinks) {
    // Created in mixed case and used in lower case below: the second creation collides and the
    // sign-in finds the account, so case does not tell addresses apart.
    Json created = Ok("auth.emailCreate", {{"email", "Ann@Example.com"}, {"password", "secret1"}});
    std::string uid = created["user"]["uid"];
    EXPECT_EQ(Code("auth.emailCreate", {{"email", "ann@example.com"}, {"password", "secret2"}}),
              "email-already-in-use");
    EXPECT_EQ(Code("auth.emailSignIn", {{"email", "ann@example.com"}, {"password", "wrong!!"}}), "wrong-password");
    std::string token = Ok("auth.emailSignIn", {{"email", "ann@example.com"}, {"password", "secret1"}})["idToken"];
    EXPECT_EQ(Uid(token), uid);
    // The password rests only as an Argon2id hash.
    auto account = core->store().Get("_Auth", uid);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->data.dump().find("secret1"), std::string::npos);
    // rfind with position 0 looks only at the start of the string, so this is a prefix test on the
    // encoded hash.
    EXPECT_EQ(account->data["passwordHash"].get<std::string>().rfind("$argon2id$", 0), 0u);

    // Provider link, sign-in through it, the provider check, unlink.
    Ok("auth.link", {{"credential", Credential("fb1")}}, token);
    // Signing in with the linked credential must land in the existing account, not open a new one.
    EXPECT_EQ(Ok("auth.provider", Credential("fb1"))["user"]["uid"], uid);
    EXPECT_EQ(Call("checkUserProvider", Credential("fb1"), token)["result"]["exist"], true);
    std::string other = SignIn();
    // A provider identity belongs to one account at a time, so a second account cannot link it
    // while the first holds it.
    EXPECT_EQ(Code("auth.link", {{"credential", Credential("fb1")}}, other), "credential-already-in-use");
    Ok("auth.unlink", {{"providerId", "facebook.com"}}, token);
    EXPECT_EQ(Call("checkUserProvider", Credential("fb1"), token)["result"]["exist"], false);

    // Forged, altered and expired tokens are refused; the refresh token gives a new one.
    std::string refresh = Ok("auth.anonymous", Json::object())["refreshToken"];
    std::string forged = token;
    // Swaps one character in the middle for one that is sure to differ: an A becomes B, anything
    // else becomes A.
    forged[forged.size() / 2] = forged[forged.size() / 2] == 'A' ? 'B' : 'A';
    // The refresh token here is genuine but of the wrong kind: it may fetch an id token, not stand
    // in for one.
    for (const std::string& bad : {forged, std::string("sid1.e30.AAAA"), refresh, std::string("x")})
        EXPECT_EQ(Code("auth.user", Json::object(), bad), "unauthenticated");
    // One second more than an hour, which is past the id token's life but not the refresh token's.
    now += 3601LL * 1'000'000'000;
    EXPECT_EQ(Code("auth.user", Json::object(), token), "unauthenticated");
    // The refresh token came from the anonymous account made above, so the new id token is that
    // account's, not Ann's.
    std::string fresh = Ok("auth.refresh", {{"refreshToken", refresh}})["idToken"];
    EXPECT_FALSE(Uid(fresh).empty());
}

TEST_F(BackendCoreTest, ProviderSignInNeedsTheProvidersSignedCredential) {
    // First the good case, so that the refusals below come from what each case changes and not
    // from the credential's form.
    std::string uid = Ok("auth.provider", Credential("fb7"))["user"]["uid"];
    ASSERT_FALSE(uid.empty());
    Json forged = Credential("fb7");
    // A reference into the Json, so the edit changes the request itself. The third character from
    // the end becomes 1 if it was 0 and 0 otherwise, which alters the signature.
    std::string& t = forged["idToken"].get_ref<std::string&>();
    t[t.size() - 3] = t[t.size() - 3] == '0' ? '1' : '0';
    struct Case {
        const char* name;
        Json request;
    };
    // Each request misses one part of the proof: signature, matching key, matching provider, time,
    // a known provider, or the token itself. They share one code, so the answer does not tell
    // which check failed.
    const Case refused[] = {
        {"a bare provider user id", {{"providerId", "facebook.com"}, {"providerUid", "fb7"}}},
        {"a forged signature", forged},
        {"another provider's key", Credential("fb7", kAppleKey)},
        {"a token of another provider",
         {{"providerId", "facebook.com"}, {"idToken", Credential("fb7", kAppleKey, "apple.com")["idToken"]}}},
        {"an expired token", Credential("fb7", kFacebookKey, "facebook.com", -1)},
        {"a provider without a key", Credential("g1", services::signin::NewProviderSeed(), "google.com")},
        {"no token", {{"providerId", "facebook.com"}}},
    };
    for (const Case& c : refused) EXPECT_EQ(Code("auth.provider", c.request), "invalid-credential") << c.name;

    // The Apple nonce: the token carries the SHA-256 of the raw nonce the sign-in sent.
    services::signin::ProviderClaims apple{"apple.com", "ap1", "", "", now / 1'000'000'000 + 60};
    apple.nonce = "2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824";  // "hello"
    std::string appleToken = services::signin::IssueProviderToken(kAppleKey, apple);
    // The same token is refused with the wrong raw nonce and accepted next with the right one, so
    // the difference lies in the nonce alone.
    EXPECT_EQ(Code("auth.provider", {{"providerId", "apple.com"}, {"idToken", appleToken}, {"rawNonce", "other"}}),
              "invalid-credential");
    Ok("auth.provider", {{"providerId", "apple.com"}, {"idToken", appleToken}, {"rawNonce", "hello"}});

    // The provider check answers only a signed-in caller, and only for the account its credential proves.
    EXPECT_EQ(Call("checkUserProvider", Credential("fb7"), "")["code"], "permission-denied");
    std::string player = SignIn();
    // This caller is signed in, so the refusal now concerns the missing proof and has another code
    // than the signed-out call.
    EXPECT_EQ(Call("checkUserProvider", {{"providerId", "facebook.com"}, {"providerUid", "fb7"}}, player)["code"],
              "invalid-credential");
    // The token proves fb8 while the request names fb7; the named id must not win over the proved
    // one.
    Json probe = Credential("fb8");
    probe["providerUid"] = "fb7";
    EXPECT_EQ(Call("checkUserProvider", probe, player)["code"], "permission-denied");
    // The player's own account has no link to fb7. Holding its signed credential is enough to ask
    // about it.
    EXPECT_EQ(Call("checkUserProvider", Credential("fb7"), player)["result"]["exist"], true);
}

TEST_F(BackendCoreTest, GuestTokenNeedsTheDeviceSecret) {
    // Two secrets of 32 characters, long enough to be taken, so that a refusal of the second is
    // about its value and not its length.
    const std::string secret(32, 'a'), other(32, 'b');
    auto guest = [&](const std::string& uid, const std::string& s, const std::string& token = "") {
        return Call("generateAccessToken", {{"uid", uid}, {"guestSecret", s}}, token);
    };
    // The first request for an unused id succeeds and ties that id to the secret it brought.
    Json first = guest("device1", secret);
    ASSERT_TRUE(first["ok"]) << first.dump();
    // Signing in as a guest takes two steps: the access token is exchanged at auth.customToken for
    // the id token that requests carry.
    std::string token = Ok("auth.customToken", {{"token", first["result"]["accessToken"]}})["idToken"];
    EXPECT_EQ(Uid(token), "device1");
    // The same secret opens the same id again, as on a later start of the game.
    EXPECT_TRUE(guest("device1", secret)["ok"]);
    // A guessed id without its secret, a missing or short secret: refused.
    EXPECT_EQ(guest("device1", other)["code"], "permission-denied");
    EXPECT_EQ(guest("device2", "")["code"], "permission-denied");
    // device2 is still unused, so this is refused for the secret's length, not for a mismatch.
    EXPECT_EQ(guest("device2", "abcd")["code"], "permission-denied");
    // An existing account takes a guest secret only from its own session.
    std::string anon = SignIn();
    std::string anonUid = Uid(anon);
    // The account exists without a guest secret. If a stranger's call could set the first one,
    // knowing the uid would be enough to take the account over.
    EXPECT_EQ(guest(anonUid, other)["code"], "permission-denied");
    EXPECT_TRUE(guest(anonUid, other, anon)["ok"]);
    EXPECT_EQ(Code("auth.customToken", {{"token", "sct1.forged.sig"}}), "invalid-custom-token");
}

TEST_F(BackendCoreTest, AccessRulesOnDocuments) {
    std::string a = SignIn(), b = SignIn();
    std::string ua = Uid(a), ub = Uid(b);
    // The commit as a whole succeeds although it carries a guild: that field is dropped and the
    // others are stored.
    ASSERT_TRUE(Write("merge", "User/" + ua, {{"displayName", "Ann"}, {"gameData", {{"coins", 5}}}, {"guild", "fake"}},
                      a)["ok"]);
    // Own document whole, the team field kept for the server; others see the public fields only.
    Json own = Ok("db.get", {{"path", "User/" + ua}}, a)["doc"]["data"];
    EXPECT_EQ(own["gameData"]["coins"], 5);
    EXPECT_FALSE(own.contains("guild"));
    Json seen = Ok("db.get", {{"path", "User/" + ua}}, b)["doc"]["data"];
    // Compares the whole document, so any further field shown to other players fails here.
    EXPECT_EQ(seen, (Json{{"displayName", "Ann"}}));

    struct Case {
        std::string kind, path;
        Json data;
        std::string token;
        const char* why;
    };
    // Writes that must be refused one by one, with the reason printed on failure. The two ttl
    // cases lie on either side of the accepted range: 400 days ahead is too far and one nanosecond
    // ago is past, while 30 days ahead is accepted below.
    std::vector<Case> refused = {
        {"merge", "User/" + ua, {{"x", 1}}, b, "another player's document"},
        {"merge", "User/" + ua, {{"x", 1}}, "", "signed out"},
        {"set", "UserGuild/g1", {{"name", "x"}}, a, "teams change through functions"},
        {"set", "Leaderboard/b1", {{"x", 1}}, a, "boards are the server's"},
        {"set", "_Auth/" + ua, {{"x", 1}}, a, "private collection"},
        {"set", "UserChat/m1", {{"sender", ub}, {"message", "hi"}}, a, "forged chat sender"},
        {"set", "UserMail/m1", {{"uid", ub}, {"sender", ub}}, a, "forged mail sender"},
        {"set", "LevelDesign/l1", {{"uid", ub}}, a, "level design for another owner"},
        {"set", "Unknown/x", {{"a", 1}}, a, "unknown collection"},
        {"merge", "User/" + ua, {{"guestUserId", ub}}, a, "identity field naming another account"},
        {"merge", "User/" + ua, {{"facebookUserId", "999"}}, a, "provider field without that link"},
        {"merge", "User/" + ua, {{"ttl", TimestampWire(now + 400LL * 86400 * 1'000'000'000LL)}}, a, "far expiry"},
        {"merge", "User/" + ua, {{"ttl", TimestampWire(now - 1)}}, a, "past expiry"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(Write(c.kind, c.path, c.data, c.token)["code"], "permission-denied") << c.why;
    }
    // A refusal must also leave nothing stored, so look past the answer into the store.
    EXPECT_FALSE(core->store().Get("UserChat", "m1"));
    // The account's own identity and a near expiry are taken.
    EXPECT_TRUE(Write(
        "merge", "User/" + ua,
        {{"firebaseUserId", ua}, {"guestUserId", ua}, {"ttl", TimestampWire(now + 30LL * 86400 * 1'000'000'000LL)}},
        a)["ok"]);
    EXPECT_FALSE(core->store().Get("UserMail", "m1"));

    // Chat outside a team channel is refused (the team tests cover the channel rules).
    EXPECT_EQ(Write("set", "UserChat/m2", {{"channel", "c"}, {"message", "hi"}}, a)["code"], "permission-denied");

    // Mail: made by the server; readable by recipient and sender only, queried by one's own uid; the recipient only
    // marks it read or deletes it.
    EXPECT_EQ(
        Write("set", "UserMail/m4", {{"uid", ua}, {"GiftMails", Json::array({{{"nameGift", "coin"}}})}}, a)["code"],
        "permission-denied");
    // Commits straight to the store, since players may not create mail. The mail goes from the
    // first player to the second and holds one coin gift.
    ASSERT_TRUE(core->store()
                    .Commit({},
                            {{WriteKind::Set,
                              "UserMail",
                              "m3",
                              {{"uid", ub},
                               {"sender", ua},
                               {"info", {{"isRead", false}}},
                               {"GiftMails", Json::array({{{"nameGift", "coin"}, {"countGift", 1}}})}}}},
                            now)
                    .ok());
    // The merge is answered with ok although it also raises the gift to 5'000'000. The read mark
    // is taken and the gift change is left out, so ok alone does not mean that each field was
    // stored.
    ASSERT_TRUE(Write(
        "merge", "UserMail/m3",
        {{"info", {{"isRead", true}}}, {"GiftMails", Json::array({{{"nameGift", "coin"}, {"countGift", 5000000}}})}},
        b)["ok"]);
    Json mail = core->store().Get("UserMail", "m3")->data;
    EXPECT_EQ(mail["info"]["isRead"], true);
    EXPECT_EQ(mail["GiftMails"][0]["countGift"], 1);
    // The sender may read the mail but not change it, not even its read mark.
    EXPECT_EQ(Write("merge", "UserMail/m3", {{"info", {{"isRead", false}}}}, a)["code"], "permission-denied");
    std::string c = SignIn();
    EXPECT_EQ(Code("db.get", {{"path", "UserMail/m3"}}, c), "permission-denied");
    // The same query passes for the player whose uid it names and is refused for another. Without
    // the filter it is refused too, rather than narrowed to the caller's own mail.
    Json mine = {{"collection", "UserMail"},
                 {"filters", Json::array({{{"field", "uid"}, {"op", "whereEqualTo"}, {"value", ub}}})}};
    EXPECT_EQ(Ok("db.query", mine, b)["docs"].size(), 1u);
    EXPECT_EQ(Code("db.query", mine, c), "permission-denied");
    EXPECT_EQ(Code("db.query", {{"collection", "UserMail"}}, b), "permission-denied");

    // Level designs belong to their owner.
    ASSERT_TRUE(Write("set", "LevelDesign/l2", {{"level", 3}}, a)["ok"]);
    // The write named no owner; the server filled in the caller's uid, which the delete rule below
    // relies on.
    EXPECT_EQ(core->store().Get("LevelDesign", "l2")->data["uid"], ua);
    EXPECT_EQ(Write("delete", "LevelDesign/l2", Json::object(), b)["code"], "permission-denied");
    EXPECT_TRUE(Write("delete", "LevelDesign/l2", Json::object(), a)["ok"]);
}

TEST_F(BackendCoreTest, BadRequestsAreRefusedCleanly) {
    std::string a = SignIn();
    // Bad paths and wrong JSON types must come back as a code. The numeric path would throw in a
    // plain conversion to a string.
    EXPECT_EQ(Code("db.get", {{"path", "User/../x"}}, a), "invalid-argument");
    EXPECT_EQ(Code("db.get", {{"path", 5}}, a), "invalid-argument");
    EXPECT_EQ(Code("db.commit", {{"writes", Json::array({{{"kind", "set"}, {"path", 3}}})}}, a), "invalid-argument");
    EXPECT_EQ(Code("db.commit", {{"writes", Json::array({{{"kind", "explode"}, {"path", "User/x"}}})}}, a),
              "invalid-argument");
    // An unknown operation and an unknown function inside fn.call give the same code, though they
    // are looked up at different levels.
    EXPECT_EQ(Code("no.such", Json::object(), a), "not-found");
    EXPECT_EQ(Call("noSuchFunction", Json::object(), a)["code"], "not-found");
    // The function exists, but the call carries no token.
    EXPECT_EQ(Call("createGuild", Json::object(), "")["code"], "permission-denied");
}

TEST_F(BackendCoreTest, TeamsRolesAndChatListeners) {
    // The first player founds the team, the second becomes a member, and the third applies but is
    // never accepted.
    std::string a = SignIn(), b = SignIn(), c = SignIn();
    std::string ua = Uid(a), ub = Uid(b), uc = Uid(c);
    for (auto& t : {a, b, c}) ASSERT_TRUE(Write("merge", "User/" + Uid(t), {{"displayName", "p"}}, t)["ok"]);
    // With isPublic false, applying does not join: the application waits until it is answered.
    Json created = Call("createGuild", {{"name", "Holes"}, {"isPublic", false}}, a);
    ASSERT_TRUE(created["ok"]) << created.dump();
    std::string guild = created["result"]["guildId"];
    // The server writes the guild field itself, the one a player's own write has dropped.
    EXPECT_EQ(Ok("db.get", {{"path", "User/" + ua}}, a)["doc"]["data"]["guild"], guild);

    // A closed team: apply, then the admin accepts; a plain member may not.
    EXPECT_EQ(Call("sendGuildApplication", {{"guildId", guild}}, b)["result"]["applied"], true);
    EXPECT_EQ(Call("sendGuildApplication", {{"guildId", guild}}, c)["result"]["applied"], true);
    // The request names no team, only the applicant.
    ASSERT_TRUE(Call("replyGuildApplication", {{"memberId", ub}, {"isAccept", true}}, a)["ok"]);
    EXPECT_EQ(Ok("db.get", {{"path", "User/" + ub}}, b)["doc"]["data"]["guild"], guild);
    // The third player's application is waiting, so what is missing here is the role, not the
    // application.
    EXPECT_EQ(Call("replyGuildApplication", {{"memberId", uc}, {"isAccept", true}}, b)["code"], "permission-denied");
    EXPECT_EQ(Call("kickGuildMember", {{"memberId", ua}}, b)["code"], "permission-denied");
    EXPECT_EQ(Call("updateGuildMemberRole", {{"memberId", ua}, {"role", "member"}}, b)["code"], "permission-denied");

    // Both see each other's messages through live queries; times and senders come from the server.
    std::vector<Json> seenByA, seenByB;
    // Turns each answer from Listen into the whole result by applying it to what came before. It
    // keeps state, so each listener needs its own.
    LiveAnswer wholeA, wholeB;
    // The order matters: the checks below pick messages by position.
    Json chatQuery = {{"collection", "UserChat"},
                      {"filters", Json::array({{{"field", "channel"}, {"op", "whereEqualTo"}, {"value", guild}}})},
                      {"orders", Json::array({{{"field", "updatedAt"}}})}};
    std::string error;
    // Returns the listener's id, or 0 with the reason in error. The callbacks hold references to
    // the local vectors, so those must live until the listeners are stopped.
    int la = core->Listen(
        chatQuery, a, [&](const Json& ans) { seenByA.push_back(*wholeA.Apply(ans)); }, error);
    int lb = core->Listen(
        chatQuery, b, [&](const Json& ans) { seenByB.push_back(*wholeB.Apply(ans)); }, error);
    ASSERT_TRUE(la && lb) << error;
    ASSERT_TRUE(Write("set", "UserChat/x1", {{"channel", guild}, {"message", "from a"}}, a)["ok"]);
    // Moves the clock by a microsecond so the second message has a later updatedAt and its place
    // in the order is certain.
    now += 1000;
    ASSERT_TRUE(Write("set", "UserChat/x2", {{"channel", guild}, {"message", "from b"}}, b)["ok"]);
    // A refused write must not wake the listeners either; the counts below would show it.
    EXPECT_EQ(Write("set", "UserChat/other", {{"channel", "elsewhere"}, {"message", "-"}}, b)["code"],
              "permission-denied");
    // One answer comes from starting to listen and one from each accepted message. ASSERT stops
    // the test before the indexing below could go out of range.
    ASSERT_EQ(seenByA.size(), 3u);  // empty, one, two
    ASSERT_EQ(seenByB.size(), 3u);
    // Neither write gave a sender, so the uid found here was set by the server from the token.
    EXPECT_EQ(seenByA.back()["docs"][1]["data"]["sender"], ub);
    EXPECT_EQ(seenByB.back()["docs"][0]["data"]["sender"], ua);
    core->StopListening(la);
    core->StopListening(lb);

    // Kick by the admin, blacklist, leave hands the team over.
    ASSERT_TRUE(Call("updateGuildMemberRole", {{"memberId", ub}, {"role", "elder"}}, a)["ok"]);
    Json kicked = Call("kickGuildMember", {{"memberId", ub}, {"addToBlackList", true}}, a);
    EXPECT_EQ(kicked["result"]["memberId"], ub);
    EXPECT_FALSE(Ok("db.get", {{"path", "User/" + ub}}, b)["doc"]["data"].contains("guild"));
    // The player could apply to this team before; now the blacklist entry refuses it.
    EXPECT_EQ(Call("sendGuildApplication", {{"guildId", guild}}, b)["code"], "permission-denied");
    ASSERT_TRUE(Call("leaveGuild", Json::object(), a)["ok"]);
    // The founder was the last member: one player was kicked and the other never accepted. With
    // nobody left to take over, the team's document goes too.
    EXPECT_FALSE(core->store().Get("UserGuild", guild));
}

// Listeners are found by the collection a commit wrote: the others, and one that stopped, hear nothing.
TEST_F(BackendCoreTest, ACommitAnswersOnlyTheListenersItCanAffect) {
    std::string a = SignIn();
    // Counts answers by listener name. A name that got no answer has no entry, so comparing whole
    // maps also checks the silent listeners.
    std::map<std::string, int> answers;
    std::string error;
    // name is captured by value because the parameter is a reference that ends with this call,
    // while the callback lives on; answers outlives the listeners' use and is shared by reference.
    auto listen = [&](const std::string& name, const Json& query) {
        int id = core->Listen(
            query, a, [&answers, name](const Json&) { ++answers[name]; }, error);
        EXPECT_TRUE(id) << error;
        return id;
    };
    auto channel = [](const std::string& c) {
        return Json{{"collection", "UserChat"},
                    {"filters", Json::array({{{"field", "channel"}, {"op", "whereEqualTo"}, {"value", c}}})}};
    };
    listen("world-1", channel("world-1"));
    // The same query as the listener before it, so after the stop, silence can only come from the
    // stopping.
    int stopped = listen("stopped", channel("world-1"));
    listen("world-2", channel("world-2"));
    listen("designs", {{"collection", "LevelDesign"}});
    core->StopListening(stopped);
    // Drops the answers that came from starting to listen, leaving those caused by commits.
    answers.clear();

    ASSERT_TRUE(Write("set", "UserChat/m1", {{"channel", "world-1"}, {"message", "hi"}}, a)["ok"]);
    // world-2 watches the same collection but filters on another channel, so it must not be
    // answered.
    EXPECT_EQ(answers, (std::map<std::string, int>{{"world-1", 1}}));
    ASSERT_TRUE(Write("set", "LevelDesign/d1", {{"value", 1}}, a)["ok"]);
    // Counts add up across the commits: world-1 stays at 1, so this write did not answer it again.
    EXPECT_EQ(answers, (std::map<std::string, int>{{"designs", 1}, {"world-1", 1}}));
    ASSERT_TRUE(Write("set", "UserChat/m2", {{"channel", "world-2"}, {"message", "hi"}}, a)["ok"]);
    EXPECT_EQ(answers, (std::map<std::string, int>{{"designs", 1}, {"world-1", 1}, {"world-2", 1}}));
}

TEST_F(BackendCoreTest, LeaderboardScoresComeFromStoredProgress) {
    ASSERT_TRUE(core->store().Commit({}, {{WriteKind::Set, "Leaderboard", "levels", {{"type", "level"}}}}, now).ok());
    std::vector<std::string> tokens;
    // Deliberately out of order, so that the ranking has to sort. The players at index 0, 1 and 2
    // end at levels 5, 9 and 7.
    for (int level : {5, 9, 7}) {
        std::string t = SignIn();
        // The player's own document says anything; the levels the server saw won decide.
        ASSERT_TRUE(Write("merge", "User/" + Uid(t), {{"profile", {{"level", 999999}}}}, t)["ok"]);
        // The call succeeds, yet the 999 it claims must not show on the board.
        ASSERT_TRUE(Call("saveProgress", {{"level", 999}}, t)["ok"]);
        // Starts at level 1, so reaching level 5 takes four wins. Each win needs its own ticket
        // and a minute on the clock.
        for (int won = 1; won < level; ++won) {
            Json ticket = Call("startLevel", Json::object(), t)["result"]["ticketId"];
            now += 60'000'000'000LL;
            ASSERT_TRUE(Call("reportWin", {{"ticketId", ticket}}, t)["ok"]);
        }
        // The client claims a huge score: the stored level wins.
        ASSERT_TRUE(Call("pushLeaderboardData",
                         {{"leaderboardId", "levels"}, {"value", 1000000}, {"filterValue", "US"}}, t)["ok"]);
        tokens.push_back(t);
    }
    Json top = Call("getTopRanks", {{"leaderboardId", "levels"}, {"filterValue", "all"}}, tokens[0])["result"];
    // The board now reads 9, 7, 5. The ASSERT guards the indexing that follows.
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0]["value"], 9);
    EXPECT_FALSE(top[0].contains("ttl"));
    EXPECT_EQ(top[2]["value"], 5);
    // Ranks count from 0, so the level 5 player, third of three, has rank 2.
    EXPECT_EQ(Call("getRank", {{"leaderboardId", "levels"}, {"filtered", false}}, tokens[0])["result"]["currentRank"],
              2);
    // Asked for the level 7 player, rank 1: with three places the caller sits in the middle, at
    // index 1.
    Json around = Call("getAroundPlayers", {{"leaderboardId", "levels"}, {"count", 3}, {"filtered", true}}, tokens[2]);
    ASSERT_EQ(around["result"]["aroundPlayers"].size(), 3u);
    EXPECT_EQ(around["result"]["aroundPlayers"][1]["currentRank"], 1);
    std::string fresh = SignIn();
    // A player without a score on the board gets -1 rather than an error.
    EXPECT_EQ(Call("getRank", {{"leaderboardId", "levels"}, {"filtered", false}}, fresh)["result"]["currentRank"], -1);
    // No win has been reported for this account, so there is nothing to rank and the claimed 3 is
    // not used instead.
    EXPECT_EQ(Call("pushLeaderboardData", {{"leaderboardId", "levels"}, {"value", 3}}, fresh)["code"],
              "failed-precondition");
}

TEST_F(BackendCoreTest, DeleteAccountEndsItsTokens) {
    std::string a = SignIn();
    std::string ua = Uid(a);
    ASSERT_TRUE(Write("merge", "User/" + ua, {{"displayName", "x"}}, a)["ok"]);
    ASSERT_TRUE(Call("deleteAccount", Json::object(), a)["ok"]);
    EXPECT_FALSE(core->store().Get("User", ua));
    // The clock has not moved since sign-in, so the token is refused because its account is gone,
    // not because it expired.
    EXPECT_EQ(Code("auth.user", Json::object(), a), "unauthenticated");
}

}  // namespace

// Two servers on one database: the guesses made through either count for both.
TEST(SignInLimitTest, FailedGuessesCountAcrossServersOnOneDatabase) {
    // A folder of its own, gone with the database's side files once both servers have closed it.
    testing_support::TempFolder folder;
    // Needs a real file: each in-memory SQLite database belongs to its own connection and could
    // not be shared.
    const std::string file = folder / "signin_limit.db";
    AuthSettings auth;
    auth.secretKey = std::string(32, 'k');
    auth.hashMemory = 8192 * 1024;
    auth.hashOps = 1;
    int64_t now = 1'800'000'000'000'000'000LL;
    // Each server opens the file for itself and both read one clock. They are declared after
    // folder, so they close the database before the folder is removed.
    BackendCore a(OpenSqliteStore(file), auth, [&] { return now; });
    BackendCore b(OpenSqliteStore(file), auth, [&] { return now; });
    // Gives "ok" when the answer has no code, so successes and refusals can be compared in the
    // same way.
    auto code = [](BackendCore& core, const std::string& password) {
        return core.Handle("auth.emailSignIn", {{"email", "victim@example.com"}, {"password", password}}, "")
            .value("code", "ok");
    };
    ASSERT_TRUE(a.Handle("auth.emailCreate", {{"email", "victim@example.com"}, {"password", "right-one"}}, "")
                    .value("ok", false));
    // Even turns go to b and odd ones to a, so b sees three failures and a two. Neither reaches
    // five by itself.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(code(i % 2 ? a : b, "guess" + std::to_string(i)), "wrong-password") << i;
    // The next try, on either server, waits: five failures were counted in the database.
    EXPECT_EQ(code(b, "right-one"), "too-many-requests");
    EXPECT_EQ(code(a, "right-one"), "too-many-requests");
    // Stored under a hash of the key: the address never in the clear.
    StoreQuery q;
    q.collection = "_signinAttempts";
    auto docs = a.store().Query(q);
    // Without this check an empty result would let the loop below pass without looking at
    // anything.
    ASSERT_FALSE(docs.empty());
    for (const auto& d : docs) {
        EXPECT_EQ(d.id.find("victim"), std::string::npos);
        EXPECT_EQ(d.data.dump().find("victim"), std::string::npos);
    }
    // After the delay the right password signs in on the other server and clears the count for both.
    now += 16LL * 60 * 1'000'000'000;
    EXPECT_EQ(code(b, "right-one"), "ok");
    // One new failure is answered as a plain wrong password, and the right one works straight
    // after it. Had the five old failures still counted, these tries would have been held back.
    EXPECT_EQ(code(a, "guess6"), "wrong-password");
    EXPECT_EQ(code(b, "right-one"), "ok");
}

// The provider check tells the player who proved a provider account that account's name and level (what the switch
// pop-up shows), and nothing else of its document.
TEST_F(BackendCoreTest, TheProviderCheckNamesTheProvedAccountsNameAndLevelOnly) {
    std::string owner = Ok("auth.provider", Credential("fb9"))["idToken"];
    // Seeds the store directly, because a player's own write would lose the guild field. The coins
    // and the guild are there to show that they are not passed on.
    ASSERT_TRUE(core->store()
                    .Commit({},
                            {{WriteKind::Set,
                              "User",
                              Uid(owner),
                              {{"displayName", "Zed"}, {"gameData", {{"level", 11}, {"coin", 500}}}, {"guild", "t1"}}}},
                            0)
                    .ok());
    std::string player = SignIn();
    Json found = Call("checkUserProvider", Credential("fb9"), player)["result"];
    // Compares the whole result, so any extra field fails: of gameData only the level comes
    // through, without the 500 coins.
    EXPECT_EQ(found, Json({{"success", true}, {"exist", true}, {"displayName", "Zed"}, {"gameData", {{"level", 11}}}}))
        << found.dump();
    // A proved credential with no account behind it is a successful check with exist false, not an
    // error, and carries no name or gameData.
    Json unknown = Call("checkUserProvider", Credential("fb10"), player)["result"];
    EXPECT_EQ(unknown, Json({{"success", true}, {"exist", false}})) << unknown.dump();
}
