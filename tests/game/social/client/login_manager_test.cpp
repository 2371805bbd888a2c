/*
 * Drives the sign-in client through guest, provider, linking and sign-out flows against a back end
 * in the test process, and checks what each leaves behind. A sign-in started by a test ends in a
 * logged-in event, which the fixture collects in order, so the tests can count outcomes as well as
 * read them. Afterwards they look at the stored user document, the preferences, the credential
 * store, the log and the trace. Most tests first wait until the back end is initialized, because a
 * sign-in before that fails at once.
 */
#include "game/social/client/login_manager.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "../social_fixture.h"
#include "engine/io/credential_store.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/provider_managers.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/account/social_login.h"
#include "game/startup/social_startup.h"

namespace {

using namespace Plexa;
using social_test::SocialTest;

class LoginManagerTest : public SocialTest {
  protected:
    // The base set-up has to run first. Subscribing here, before any test places its managers,
    // means that even an outcome raised during start-up is recorded.
    void SetUp() override {
        SocialTest::SetUp();
        loggedIn = SocialListener::OnLoggedIn().Subscribe([this](bool ok) { outcomes.push_back(ok); });
    }
    // Unlike PlaceManagers(true), this starts no sign-in, so the outcomes list is still empty when
    // a test makes its first attempt.
    void Ready() {
        PlaceManagers();
        ASSERT_TRUE(StepUntil([] { return FirebaseManager::IsInitialized(); }));
    }
    bool SignInAndWait(SignInType type, const std::optional<engine::Value::Map>& auth = std::nullopt) {
        // Remembering the count keeps an older outcome from being taken for the new one. The
        // result is false both for a failed sign-in and for one that never answers within the
        // wait.
        size_t before = outcomes.size();
        LoginManager::instance()->SignIn(type, auth);
        StepUntil([&] { return outcomes.size() > before; });
        return outcomes.size() > before && outcomes.back();
    }
    std::vector<bool> outcomes;
    engine::EventToken loggedIn = 0;
};

TEST_F(LoginManagerTest, FirstGuestSignInMakesTheAccountWithItsIdentityFieldsAndADeviceSecret) {
    Ready();
    ASSERT_TRUE(SignInAndWait(SignInType::Guest));
    ASSERT_TRUE(LoginManager::IsLoggedIn());
    std::string uid = LoginManager::UserId();
    // The id is free of hyphens.
    EXPECT_EQ(uid.find('-'), std::string::npos);
    auto stored = core->store().Get("User", uid);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data["firebaseUserId"], uid);
    EXPECT_EQ(stored->data["guestUserId"], uid);
    // A guest account starts with an expiry. Linking a provider later removes it.
    EXPECT_TRUE(stored->data.contains("ttl"));
    EXPECT_TRUE(stored->data["profile"].contains("joinedTime"));
    // The listener finds the document loaded; the event came once.
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    ASSERT_TRUE(UserManager::CurrentUser());
    EXPECT_TRUE(UserManager::CurrentUser()->count("firebaseUserId"));
    // The device secret: 128 bits in the credential store, never in the preferences, the log or the trace.
    auto secret = engine::CredentialStore::Load("Plexa_GuestSecret");
    ASSERT_TRUE(secret);
    EXPECT_EQ(secret->size(), 32u);
    for (const auto& line : log->Lines()) EXPECT_EQ(line.text.find(*secret), std::string::npos) << line.text;
    // An empty trace would let the loop below pass without checking anything, and would make the
    // later reads of its last entry invalid.
    ASSERT_FALSE(trace.empty());
    for (const auto& t : trace) EXPECT_EQ(t.dump().find(*secret), std::string::npos);
    EXPECT_EQ(trace.back()["event"], "social_sign_in");
    EXPECT_EQ(trace.back()["kind"], "Guest");
    EXPECT_EQ(trace.back()["uid"], uid);
    EXPECT_EQ(engine::Prefs::GetString("Plexa_LastSignInType"), "Guest");
    EXPECT_EQ(engine::Prefs::GetString("Plexa_LastFirebaseUserId"), uid);
}

TEST_F(LoginManagerTest, TheSameDeviceReachesTheSameAccountAndAnotherSecretIsRefused) {
    Ready();
    ASSERT_TRUE(SignInAndWait(SignInType::Guest));
    std::string uid = LoginManager::UserId();
    LoginManager::instance()->SignOut();
    EXPECT_FALSE(LoginManager::IsLoggedIn());
    // The guest id is passed in because signing out clears the saved sign-in record. The device
    // secret survives the sign-out, and the two together lead back to the same account.
    ASSERT_TRUE(SignInAndWait(SignInType::Guest, engine::Value::Map{{"guestId", uid}}));
    EXPECT_EQ(LoginManager::UserId(), uid);

    // Another device that knows the id: its own secret does not open the account.
    LoginManager::instance()->SignOut();
    // The replacement has the right length and form, so it is refused for not belonging to this
    // account and not for being unreadable.
    engine::CredentialStore::Save("Plexa_GuestSecret", std::string(32, 'f'));
    EXPECT_FALSE(SignInAndWait(SignInType::Guest, engine::Value::Map{{"guestId", uid}}));
    EXPECT_FALSE(LoginManager::IsLoggedIn());
    EXPECT_TRUE(log->Contains("SignInWithGuest: get accesstoken failed."));
    // A readable secret that the back end refuses for a known guest id also counts as lost.
    EXPECT_TRUE(LoginManager::GuestSecretLost());
}

// A damaged secret file is set aside byte for byte, never written over; the secret still legible in it opens the
// same account.
TEST_F(LoginManagerTest, ADamagedGuestSecretStillHoldingTheSecretOpensTheSameAccount) {
    Ready();
    ASSERT_TRUE(SignInAndWait(SignInType::Guest));
    const std::string uid = LoginManager::UserId();
    // The original is read before any damage is done, so each round can be compared with it.
    const std::string secret = engine::CredentialStore::Load("Plexa_GuestSecret").value_or("");
    const std::string path = *folder / "credentials/Plexa_GuestSecret";
    // Each variant contains the secret exactly once: with a line break after it, with white space
    // on both sides, and in the middle of other text.
    for (const std::string& damaged :
         {secret + "\n", " \t" + secret + "\r\n", "written after: " + secret + "\n{\"and\": more}"}) {
        SCOPED_TRACE(damaged);
        LoginManager::instance()->SignOut();
        // The set-aside copy of the previous round is removed, so the comparison below sees only
        // what this round produced.
        std::filesystem::remove(path + ".corrupt");
        ASSERT_TRUE(engine::Files::WriteAtomic(path, damaged));
        ASSERT_TRUE(SignInAndWait(SignInType::Guest, engine::Value::Map{{"guestId", uid}}));
        EXPECT_EQ(LoginManager::UserId(), uid);
        EXPECT_EQ(engine::Files::ReadText(path + ".corrupt"), damaged);
        // The store holds the bare secret again, so the next sign-in no longer depends on
        // recovery.
        EXPECT_EQ(engine::CredentialStore::Load("Plexa_GuestSecret"), secret);
        // This log runs on through all rounds, so the check asks for at least one entry and not
        // for an exact number.
        EXPECT_GE(log->Count("credentials/Plexa_GuestSecret is unreadable ("), 1);
    }
}

// Past recovery the file is set aside too, and no new guest secret is made in its place: the account waits for
// another of its sign-ins (or the old secret put back) instead of a silent new guest.
TEST_F(LoginManagerTest, AGuestSecretDamagedPastRecoveryMakesNoNewGuest) {
    Ready();
    ASSERT_TRUE(SignInAndWait(SignInType::Guest));
    const std::string uid = LoginManager::UserId();
    const std::string secret = engine::CredentialStore::Load("Plexa_GuestSecret").value_or("");
    const std::string path = *folder / "credentials/Plexa_GuestSecret";
    // Returns the damage as a function to be run later, since the loop must clear the path first.
    // The text is copied into it because the parameter is gone by the time it runs.
    auto write = [&](std::string text) { return [&, text] { ASSERT_TRUE(engine::Files::WriteAtomic(path, text)); }; };
    // In none of these cases is there one secret to recover. Half of it is too short, and two
    // complete ones leave no way to tell which is right. The folder and the pipe are not ordinary
    // files; opening a pipe for reading normally blocks until a writer appears, so a careless read
    // would hang the test.
    struct Case {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"cut in half", write(secret.substr(0, 16))},
        {"random bytes", write("\x93\x01zz\xff not a secret \x80")},
        {"two secrets", write(secret + "\n" + std::string(32, 'a'))},
        {"a folder", [&] { ASSERT_TRUE(std::filesystem::create_directory(path)); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoginManager::instance()->SignOut();
        // The path may hold a folder, which is why the whole tree is removed.
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(path + ".corrupt");
        c.damage();
        // A new capture for each case counts only the messages of that case, so an earlier one
        // cannot satisfy the checks below.
        engine::LogCapture caught;
        EXPECT_FALSE(SignInAndWait(SignInType::Guest, engine::Value::Map{{"guestId", uid}}));
        EXPECT_TRUE(LoginManager::GuestSecretLost());
        EXPECT_GE(caught.Count("credentials/Plexa_GuestSecret is unreadable ("), 1);
        EXPECT_GE(caught.Count("the device's guest secret (credentials/Plexa_GuestSecret) is lost"), 1);
        // The folder and the pipe are moved aside in the same way as the damaged texts.
        EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
        // A retry in the same run makes no new secret either.
        EXPECT_FALSE(SignInAndWait(SignInType::Guest));
        // After the first attempt the path is empty, just as on a new device. Even so, a guest
        // sign-in without an id must not fill it, or the player would silently get a new account.
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_FALSE(LoginManager::IsLoggedIn());
        // The old secret put back opens the account again.
        ASSERT_TRUE(engine::CredentialStore::Save("Plexa_GuestSecret", secret));
        ASSERT_TRUE(SignInAndWait(SignInType::Guest, engine::Value::Map{{"guestId", uid}}));
        EXPECT_EQ(LoginManager::UserId(), uid);
        // The lost state is not final: it ends once the right secret has opened the account.
        EXPECT_FALSE(LoginManager::GuestSecretLost());
    }
}

TEST_F(LoginManagerTest, ASecondSignInWhileOneRunsIsRefusedWithoutTouchingTheFirst) {
    Ready();
    ASSERT_TRUE(LoginManager::instance()->SignIn(SignInType::Guest));
    EXPECT_TRUE(LoginManager::IsLoggingIn());
    // The return value tells only whether an attempt was started. The refused call raises no
    // outcome, since a listener would take that for the end of the first attempt.
    EXPECT_FALSE(LoginManager::instance()->SignIn(SignInType::Anonymous));
    EXPECT_TRUE(LoginManager::IsLoggingIn());
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(log->Contains("SignIn: Is logging in"));
    ASSERT_TRUE(StepUntil([&] { return !outcomes.empty(); }));
    // A few more steps give a late second event the chance to show up before the outcomes are
    // compared.
    Step(10);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

TEST_F(LoginManagerTest, SignInBeforeTheBackEndIsReadyFailsAtOnce) {
    // Only the login component is created, so nothing has initialized the back end. The failure is
    // checked without a step, so it must be raised inside SignIn.
    engine::GameObject* go = engine::GameObject::Create("Managers");
    auto* login = go->AddComponent<LoginManager>();
    login->SignIn(SignInType::Guest);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_FALSE(LoginManager::IsLoggingIn());
    EXPECT_TRUE(log->Contains("SignIn: Please wait to Firebase App initiatlized."));
}

TEST_F(LoginManagerTest, ADocumentStepThatCannotWriteSignsOutAgain) {
    Ready();
    // The back end still accepts the sign-in, but the user document cannot be written. An account
    // without its document must not count as signed in.
    transport->failWrites = true;
    EXPECT_FALSE(SignInAndWait(SignInType::Guest));
    EXPECT_FALSE(LoginManager::IsLoggedIn());
    // The manager and the client underneath each keep a signed-in state, and both have to be
    // cleared.
    EXPECT_FALSE(client->CurrentUser());
    EXPECT_FALSE(LoginManager::IsLoggingIn());
    // Nothing of the account was written.
    transport->failWrites = false;
    ASSERT_TRUE(SignInAndWait(SignInType::Guest));
}

TEST_F(LoginManagerTest, ABackEndThatIsDownFailsAndTheStartUpRetriesOnRealTime) {
    // The connection is cut before the managers are placed, so the very first automatic attempt
    // meets it.
    transport->down = true;
    engine::GameObject* managers = PlaceManagers(true);
    // A shorter interval between checks keeps the wait for the retry short.
    managers->GetComponent<Plexa::SocialLoginButtonManager>()->internetCheckSeconds = 2;
    ASSERT_TRUE(StepUntil([&] { return !outcomes.empty(); }));
    EXPECT_FALSE(outcomes.back());
    transport->down = false;
    SetTimeScale(0);  // a paused game still retries
    // The test makes no second SignIn call, so a true outcome can only come from the start-up code
    // trying again.
    ASSERT_TRUE(StepUntil([&] { return outcomes.back(); }, 5));
    EXPECT_TRUE(LoginManager::IsLoggedIn());
}

TEST_F(LoginManagerTest, TheEmptyAccountsExpiryComesFromTheServerAnchoredClock) {
    Ready();
    // The device is set back a year: the expiry still lies 30 days after the service's sign-in time.
    engine::Clock::Set(engine::Clock::UtcNow().AddDays(-365));
    ASSERT_TRUE(SignInAndWait(SignInType::Guest));
    // The service reports milliseconds, and the comparison below is in seconds.
    int64_t signedInAt = LoginManager::CurrentUser()->lastSignInTimeMs / 1000;
    auto doc = core->store().Get("User", LoginManager::UserId());
    ASSERT_TRUE(doc);
    // The stored time counts nanoseconds, hence the division by 1,000,000,000.
    int64_t ttl = doc->data["ttl"]["$ts"].get<int64_t>() / 1'000'000'000;
    // 30 days are 2,592,000 seconds. Had the expiry been taken from the device clock, 365 days or
    // 31,536,000 seconds behind, the difference would be about -28,944,000. The 5 seconds allow
    // for the time between sign-in and write.
    EXPECT_NEAR(static_cast<double>(ttl - signedInAt), 2'592'000.0, 5.0);
}

TEST_F(LoginManagerTest, ProviderSignInThroughTheStandInSavesItsTokenOnlyInTheCredentialStore) {
    Ready();
    ASSERT_TRUE(SignInAndWait(SignInType::Facebook));
    EXPECT_TRUE(LoginManager::instance()->IsLinkedToProvider(SignInType::Facebook));
    auto doc = core->store().Get("User", LoginManager::UserId());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->data["facebookUserId"], "1001");
    auto token = engine::CredentialStore::Load("Plexa_FacebookAccessToken");
    ASSERT_TRUE(token);
    EXPECT_EQ(engine::Prefs::GetString("Plexa_LastSignInType"), "Facebook");
    auto record = LoginManager::LastLoginInfo();
    ASSERT_TRUE(record);
    // The record is put together from two places: the kind comes from the preferences and the
    // token from the credential store.
    EXPECT_EQ((*record)["FacebookAccessToken"], engine::Value(*token));
    for (const auto& line : log->Lines()) EXPECT_EQ(line.text.find(*token), std::string::npos);
    // The player's id at the provider must stay out of the trace as well, not only the token.
    for (const auto& t : trace) EXPECT_EQ(t.dump().find("1001"), std::string::npos);

    // Signed in again from the saved record alone, as at the next start.
    LoginManager::instance()->SignOut();
    EXPECT_FALSE(engine::CredentialStore::Load("Plexa_FacebookAccessToken"));
    // The sign-out has just deleted the stored token, so the copy taken earlier is passed in. A
    // successful sign-in stores it again.
    ASSERT_TRUE(SignInAndWait(SignInType::Facebook, engine::Value::Map{{"success", true}, {"data", *token}}));

    // Another kind: the Facebook token does not outlive the switch.
    ASSERT_TRUE(engine::CredentialStore::Load("Plexa_FacebookAccessToken"));
    // There is no sign-out in between here, so the change of kind itself must remove the old
    // token.
    ASSERT_TRUE(SignInAndWait(SignInType::Guest));
    EXPECT_FALSE(engine::CredentialStore::Load("Plexa_FacebookAccessToken"));
}

TEST_F(LoginManagerTest, FailedProviderSignInsEndInOneFailure) {
    Ready();
    // Apple is unavailable here; Game Center has no key.
    EXPECT_FALSE(SignInAndWait(SignInType::Apple));
    EXPECT_TRUE(log->Contains("SignInWithApple encountered an error"));
    EXPECT_FALSE(SignInAndWait(SignInType::GameCenter));
    EXPECT_TRUE(log->Contains("SignInWithGameCenter encountered an error"));
    // A forged saved token: the back end refuses it.
    EXPECT_FALSE(SignInAndWait(SignInType::Facebook, engine::Value::Map{{"success", true}, {"data", "spt1.00.00"}}));
    // Exactly one entry: the refusal is reported once and not again by each layer it passes
    // through.
    EXPECT_EQ(log->Count("SignInWithOtherProvider encountered an error: "), 1);
    EXPECT_FALSE(LoginManager::IsLoggedIn());
    // Three attempts give three outcomes, so no failure is announced twice and none is left
    // without an answer.
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false, false}));
}

TEST_F(LoginManagerTest, LinkingAProviderToTheGuestAccountDeletesTheExpiry) {
    Ready();
    ASSERT_TRUE(SignInAndWait(SignInType::Guest));
    std::vector<std::pair<bool, SignInType>> linked;
    SocialListener::OnLinked().Subscribe([&](bool ok, SignInType t) { linked.emplace_back(ok, t); });
    // The guest stays signed in during this call, and the document read below under the current
    // user id is the one that gains the provider's id.
    LoginManager::instance()->LinkToProvider(SignInType::Facebook);
    ASSERT_TRUE(StepUntil([&] { return !linked.empty(); }));
    EXPECT_TRUE(linked[0].first);
    auto doc = core->store().Get("User", LoginManager::UserId());
    EXPECT_EQ(doc->data["facebookUserId"], "1001");
    // The field is removed altogether, not set to a later time. An account with a provider no
    // longer expires as an unused guest would.
    EXPECT_FALSE(doc->data.contains("ttl"));
    // The provider check, with the credential of the provider step just taken.
    std::optional<engine::Value::Map> answer;
    UserManager::instance()->CheckUserProvider(SignInType::Facebook, "1001",
                                               [&](const engine::Value::Map& a) { answer = a; });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_EQ((*answer)["exist"], engine::Value(true));
    // The own link finds the own document; a provider account of nobody finds nothing.
    std::optional<engine::Value::Map> info;
    UserManager::instance()->GetUserInfo(SignInType::Facebook, "1001", [&](const engine::Value::Map& a) { info = a; });
    ASSERT_TRUE(StepUntil([&] { return info.has_value(); }));
    ASSERT_TRUE(info->count("data"));
    EXPECT_EQ(*(*info)["data"].Find("Id"), engine::Value(LoginManager::UserId()));
    info.reset();
    // The callback still runs for an account that nobody owns. Callers have to look for "data" in
    // the answer, because the answer itself is not empty.
    UserManager::instance()->GetUserInfo(SignInType::Google, "g-77", [&](const engine::Value::Map& a) { info = a; });
    ASSERT_TRUE(StepUntil([&] { return info.has_value(); }));
    EXPECT_FALSE(info->count("data"));
}

TEST_F(LoginManagerTest, SignOutForgetsEverythingEvenWhenNobodyWasSignedIn) {
    Ready();
    int outs = 0;
    SocialListener::OnLoggedOut().Subscribe([&] { ++outs; });
    // Nobody is signed in yet, and the event is raised all the same, so listeners cannot assume
    // that a sign-in came before it.
    LoginManager::instance()->SignOut();
    EXPECT_EQ(outs, 1);
    ASSERT_TRUE(SignInAndWait(SignInType::Guest));
    LoginManager::instance()->SignOut();
    EXPECT_EQ(outs, 2);
    EXPECT_FALSE(LoginManager::LastLoginInfo());
    EXPECT_FALSE(engine::Prefs::HasKey("Plexa_LastFirebaseUserId"));
    // The loaded user document is dropped along with the saved record, so nothing of the old
    // account can be read after a sign-out.
    EXPECT_FALSE(UserManager::CurrentUser());
    EXPECT_EQ(trace.back()["event"], "social_sign_out");
}

// Names must match exactly, so "Google" is accepted and "google" is not. A number counts only if a
// kind has it: "3" is Apple, while "6" is refused.
TEST(SignInConstTest, KindsConvertFromTheirExactNameOrNumber) {
    struct Case {
        const char* text;
        std::optional<SignInType> kind;
    } cases[] = {{"Google", SignInType::Google},
                 {"google", std::nullopt},
                 {"3", SignInType::Apple},
                 {"6", std::nullopt},
                 {"", std::nullopt},
                 {"Guest", SignInType::Guest}};
    for (const auto& c : cases) {
        engine::Value::Map m = SignInConst::ConvertToSignInType(c.text);
        EXPECT_EQ(m["success"], engine::Value(c.kind.has_value())) << c.text;
        // "data" is compared only for a successful conversion, so a caller should test "success"
        // before reading it.
        if (c.kind) {
            EXPECT_EQ(m["data"], engine::Value(static_cast<int32_t>(*c.kind))) << c.text;
        }
    }
}

TEST_F(LoginManagerTest, ARecordOfAnUnknownKindReadsAsNoneAndIsNotOverwritten) {
    // The small first letter makes this an unknown kind. No managers are placed, since these calls
    // work on the stored values alone.
    engine::Prefs::SetString("Plexa_LastSignInType", "google");
    EXPECT_FALSE(LoginManager::LastLoginInfo());
    LoginManager::SetLastLoginInfo(engine::Value::Map{});
    // The unreadable value is kept, so storing an empty record does not wipe out what is already
    // there.
    EXPECT_EQ(engine::Prefs::GetString("Plexa_LastSignInType"), "google");
    // The kind may also be stored as a number, and 5 reads as Google just as the name would.
    engine::Prefs::SetString("Plexa_LastSignInType", "5");
    engine::CredentialStore::Save("Plexa_GoogleIdToken", "id");
    auto record = LoginManager::LastLoginInfo();
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["signInType"], engine::Value(static_cast<int32_t>(SignInType::Google)));
    EXPECT_EQ((*record)["GoogleIdToken"], engine::Value("id"));
    // Only one of the two Google tokens was saved. The other is absent from the record, not
    // present with an empty value.
    EXPECT_FALSE(record->count("GoogleAccessToken"));
}

}  // namespace
