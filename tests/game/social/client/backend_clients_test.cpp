// The database wrapper, the function client with its cache and guard, and the start-up check, on the embedded back
// end.
#include "../social_fixture.h"
#include "engine/time/clock.h"
#include "game/social/client/cloud_function_manager.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/firestore_manager.h"
#include "game/social/client/login_manager.h"
#include "services/backend/backend_app.h"
#include "services/core/service_port.h"

namespace {

using namespace Plexa;
using social_test::SocialTest;

// Shared ground for the tests that run against a back end. SocialTest supplies the stepping, the
// clock and the log, SignedIn brings the managers up with an anonymous user, and Await turns one
// callback operation into a plain result. Tests that skip SignedIn look at the time before the
// back end is ready or before anybody has signed in.
class BackendClientsTest : public SocialTest {
  protected:
    // Waits for the back end first and signs in after that. The ASSERT macros need a void
    // function, so the user id is handed on through uid and not returned.
    void SignedIn() {
        PlaceManagers();
        ASSERT_TRUE(StepUntil([] { return FirebaseManager::IsInitialized(); }));
        bool done = false;
        // Subscribed before SignIn, so the event cannot be raised unheard. The handler ignores its
        // bool, which ends the wait on a failed sign-in too; IsLoggedIn below then decides.
        SocialListener::OnLoggedIn().Subscribe([&](bool) { done = true; });
        LoginManager::instance()->SignIn(SignInType::Anonymous);
        ASSERT_TRUE(StepUntil([&] { return done; }));
        ASSERT_TRUE(LoginManager::IsLoggedIn());
        uid = LoginManager::UserId();
    }
    // Runs op with a callback that stores the answer, then steps the engine until the answer is
    // there. An operation that answers before it returns works as well, since the condition then
    // already holds.
    FirestoreQueryResult Await(std::function<void(FirestoreCallback)> op) {
        std::optional<FirestoreQueryResult> r;
        op([&](const FirestoreQueryResult& x) {
            // The wait ends once r has a value, so this catches a second call made before the
            // stepping stops, for example in the same step as the first.
            EXPECT_FALSE(r.has_value()) << "called twice";
            r = x;
        });
        StepUntil([&] { return r.has_value(); });
        EXPECT_TRUE(r.has_value());
        // With no answer the expectation above has already failed; the default result lets the
        // test run on without reading an empty optional.
        return r.value_or(FirestoreQueryResult{});
    }
    std::string uid;
};

// The components are added by hand and nothing is stepped, so the back end gets no chance to
// become ready.
TEST_F(BackendClientsTest, BeforeTheBackEndIsReadyEveryOperationFailsAtOnceButListenersRegister) {
    engine::GameObject* go = engine::GameObject::Create("Managers");
    auto* db = go->AddComponent<FirestoreManager>();
    auto* fn = go->AddComponent<CloudFunctionManager>();
    int answers = 0;
    db->QueryData("User", {}, [&](const FirestoreQueryResult& r) {
        EXPECT_FALSE(r.Success);
        ++answers;
    });
    db->GetData("User", "x", [&](const FirestoreQueryResult& r) {
        EXPECT_FALSE(r.Success);
        ++answers;
    });
    fn->Call("getRank", engine::Value::Map{{"id", "b"}}, nullptr, [&](const CloudFunctionCallback& r) {
        EXPECT_FALSE(r.Success);
        // This text tells a back end that is not ready from the "Function error." which the repeat
        // guard answers with.
        EXPECT_EQ(r.Exception, std::string("Firebase error."));
        ++answers;
    });
    // No step lies between the calls and this line, so three answers mean that each callback ran
    // before its call returned.
    EXPECT_EQ(answers, 3);
    // A listener gets a nonzero id even now, and even with a null callback.
    EXPECT_NE(db->ListenData("UserChat", {}, nullptr), 0);
}

// The parts build on one document: it is created with the name Ann, found and counted by that
// name, then replaced with Cy. Their order matters.
TEST_F(BackendClientsTest, DocumentsQueriesAndCountsGoThroughTheWrapper) {
    SignedIn();
    FirestoreManager* db = FirestoreManager::instance();
    // A merge-write on a missing document creates it and answers the read-back.
    FirestoreQueryResult upd = Await([&](FirestoreCallback cb) {
        db->UpdateData("User", uid, {{"displayName", "Ann"}}, cb);
    });
    ASSERT_TRUE(upd.Success);
    ASSERT_TRUE(upd.DocSnapshot);
    EXPECT_EQ(upd.DocSnapshot->data["displayName"], engine::Value("Ann"));
    // A missing document is a success without a snapshot.
    FirestoreQueryResult missing = Await([&](FirestoreCallback cb) { db->GetData("User", "nobody", cb); });
    EXPECT_TRUE(missing.Success);
    EXPECT_FALSE(missing.DocSnapshot);
    // Steps in order; a step whose method differs in letter case is skipped.
    std::vector<FirestoreQueryParameter> steps = {
        FirestoreQueryParameter::Where(FirestoreQueryMethod::EQUAL, "displayName", "Ann"),
        {"WhereEqualTo", engine::Value(engine::Value::List{"displayName", "Bob"}), {}},
        {FirestoreQueryMethod::LIMIT, 5, {}}};
    // Three steps go in; one filter and the limit 5 come out. Had the Bob step been taken there
    // would be two filters, and no document could match both names.
    auto q = FirestoreManager::CreateQuery("User", steps);
    EXPECT_EQ(q.filters.size(), 1u);
    EXPECT_EQ(q.limit, 5);
    FirestoreQueryResult found = Await([&](FirestoreCallback cb) { db->QueryData("User", steps, cb); });
    ASSERT_TRUE(found.Success);
    ASSERT_TRUE(found.Query);
    EXPECT_EQ(found.Query->size(), 1u);
    // The same steps give the count 1, through AggregateSnapshot and not through a list of
    // documents.
    FirestoreQueryResult count = Await([&](FirestoreCallback cb) { db->CountDocuments("User", steps, cb); });
    EXPECT_EQ(count.AggregateSnapshot, std::optional<int64_t>(1));
    // The transaction answers the snapshot read inside it and replaces the document whole.
    FirestoreQueryResult tx = Await([&](FirestoreCallback cb) {
        db->SetDataWithTransaction(
            "User", uid,
            [](const DocumentSnapshot&) {
                // The function returns the complete new content, whatever the snapshot it is
                // handed holds.
                return engine::Value::Map{{"displayName", "Cy"}};
            },
            cb);
    });
    ASSERT_TRUE(tx.Success);
    // The answer still says Ann because the snapshot was read before the write. Seeing Cy takes
    // the separate read that follows.
    EXPECT_EQ(tx.DocSnapshot->data["displayName"], engine::Value("Ann"));
    FirestoreQueryResult after = Await([&](FirestoreCallback cb) { db->GetData("User", uid, cb); });
    EXPECT_EQ(after.DocSnapshot->data["displayName"], engine::Value("Cy"));
    // A refused write is a failure, nothing thrown.
    FirestoreQueryResult refused = Await([&](FirestoreCallback cb) {
        // The id is not that of the signed-in user, unlike the write to uid above, which
        // succeeded.
        db->UpdateData("User", "someoneElse", {{"displayName", "X"}}, cb);
    });
    EXPECT_FALSE(refused.Success);
    // An empty first argument still gets its one answer, a failure, so a caller is not left
    // waiting.
    FirestoreQueryResult none = Await([&](FirestoreCallback cb) { db->QuerySequences({}, 1, std::nullopt, cb); });
    EXPECT_FALSE(none.Success);
}

// Covers the border between two chunks from both sides: 401 writes that all succeed, then 400 good
// writes followed by one that is refused.
TEST_F(BackendClientsTest, BatchesOpenAChunkEvery400WritesAndCommitInOrder) {
    SignedIn();
    FirestoreManager::Batch empty = FirestoreManager::Batch::Create();
    // A batch without writes must still call back, and with success; otherwise Await would report
    // a missing answer.
    EXPECT_TRUE(Await([&](FirestoreCallback cb) { empty.Commit(cb); }).Success);
    FirestoreManager::Batch batch = FirestoreManager::Batch::Create();
    // Writes 0 to 399 fill the first chunk and write 400 opens the second, giving the counts 400
    // and 1 below. Each document carries the user's own uid, in contrast to the refused one
    // further down.
    for (int i = 0; i < 401; ++i) batch.Set("LevelDesign", "d" + std::to_string(i), {{"uid", uid}, {"n", i}});
    ASSERT_EQ(batch.BatchList().size(), 2u);
    EXPECT_EQ(batch.BatchList()[0].Count, 400);
    EXPECT_EQ(batch.BatchList()[1].Count, 1);
    ASSERT_TRUE(Await([&](FirestoreCallback cb) { batch.Commit(cb); }).Success);
    FirestoreQueryResult count =
        Await([&](FirestoreCallback cb) { FirestoreManager::instance()->CountDocuments("LevelDesign", {}, cb); });
    EXPECT_EQ(count.AggregateSnapshot, std::optional<int64_t>(401));
    // A failing second chunk: the answer is a failure, the first chunk stays done.
    FirestoreManager::Batch mixed = FirestoreManager::Batch::Create();
    // Exactly 400 deletes fill the first chunk, so the Set after them lands alone in the second.
    // They cover d0 to d399 and leave d400.
    for (int i = 0; i < 400; ++i) mixed.Delete("LevelDesign", "d" + std::to_string(i));
    mixed.Set("LevelDesign", "theirs", {{"uid", "someoneElse"}});
    EXPECT_FALSE(Await([&](FirestoreCallback cb) { mixed.Commit(cb); }).Success);
    count = Await([&](FirestoreCallback cb) { FirestoreManager::instance()->CountDocuments("LevelDesign", {}, cb); });
    // 401 - 400 = 1: only d400 remains. A batch undone as a whole would give 401 here.
    EXPECT_EQ(count.AggregateSnapshot, std::optional<int64_t>(1));
}

TEST(CachingKeyTest, KeysAreThePrefixAndTheValuesInOrder) {
    // Without parameters the key is the bare prefix. Otherwise each value follows behind a '#', a
    // null value adds nothing, not even its separator, and a '#' inside a value gets a backslash
    // before it.
    struct Case {
        std::optional<engine::Value::Map> params;
        const char* key;
    } cases[] = {
        {std::nullopt, "MAIL_FETCH"},
        {engine::Value::Map{{"a", "u1"}, {"b", 20}}, "MAIL_FETCH#u1#20"},
        {engine::Value::Map{{"a", "u1"}, {"skip", nullptr}}, "MAIL_FETCH#u1"},
        // The names are not part of the key.
        {engine::Value::Map{{"x", "u1"}, {"y", 20}}, "MAIL_FETCH#u1#20"},
        {engine::Value::Map{{"a", "1#2"}}, "MAIL_FETCH#1\\#2"},
    };
    for (const auto& c : cases) EXPECT_EQ(CachingManager::GetCachingKey("MAIL_FETCH", c.params), c.key);
    // A value holding the separator never reads as two values.
    EXPECT_NE(CachingManager::GetCachingKey("P", engine::Value::Map{{"a", "1#2"}}),
              CachingManager::GetCachingKey("P", engine::Value::Map{{"a", "1"}, {"b", "2"}}));
}

// The clock is set to a fixed time, so entries age only through Advance and the border can be
// tested to the second.
TEST(CachingManagerTest, EntriesAnswerForTheirTimeAndClearByPrefix) {
    CachingManager cache;
    engine::Clock::Set(engine::DateTime(2030, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc));
    cache.Save("GUILD_LOAD_INFO#a=1", 1);
    cache.Save("GUILD_LOAD_LIST", 2);
    cache.Save("GUILD_GET_INFO", 3);
    engine::Clock::Advance(60);
    // An entry of exactly 60 seconds still counts; one second later it does not.
    EXPECT_TRUE(cache.InCaching("GUILD_LOAD_LIST"));
    engine::Clock::Advance(1);
    EXPECT_FALSE(cache.InCaching("GUILD_LOAD_LIST"));
    cache.Clear("GUILD_LOAD");
    // Clear matches by the start of the key, so both GUILD_LOAD entries go, the one with
    // parameters included. GUILD_GET_INFO is as old as they are and still in Data: age alone does
    // not remove an entry.
    EXPECT_EQ(cache.Data.size(), 1u);
    EXPECT_TRUE(cache.Data.count("GUILD_GET_INFO"));
    // With caching off, Save stores nothing. Data is looked at too, because InCaching alone could
    // not tell an entry that is ignored from one that was not stored.
    cache.IsCaching = false;
    cache.Save("x", 1);
    EXPECT_FALSE(cache.InCaching("x"));
    EXPECT_FALSE(cache.Data.count("x"));
    // The clock is shared by the whole process; without this, later tests would run on the fixed
    // time.
    engine::Clock::UseSystem();
}

TEST_F(BackendClientsTest, TheGuardRefusesARepeatForOneSecondOfRealTimeAndTheCacheAnswersFirst) {
    SignedIn();
    CloudFunctionManager* fn = CloudFunctionManager::instance();
    std::vector<CloudFunctionCallback> answers;
    auto record = [&](const CloudFunctionCallback& r) { answers.push_back(r); };
    engine::Value::Map params = {{"uid", "nobody"}, {"guestSecret", "x"}};
    fn->Call("generateAccessToken", params, nullptr, record);
    fn->Call("generateAccessToken", params, nullptr, record);
    // The first call is still on its way, so the refusal of the second takes place 0 and the
    // server's answer to the first comes later as answers[1].
    ASSERT_EQ(answers.size(), 1u);  // the refusal, before the call returns
    EXPECT_FALSE(answers[0].Success);
    EXPECT_EQ(answers[0].Exception, std::string("Function error."));
    EXPECT_TRUE(log->Contains("generateAccessToken: call too fast (Limit 1s)."));
    StepUntil([&] { return answers.size() == 2; });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].Success);  // the server refused the secret; nothing cached
    // Time scale 0 does not hold the key: the guard counts real time.
    SetTimeScale(0);
    // 1.1 seconds is just past the limit of 1 second.
    AdvanceSeconds(1.1f);
    fn->Call("generateAccessToken", params, nullptr, record);
    // A refusal would have come before Call returned and made this 3. Still 2 means that the guard
    // let the call through.
    EXPECT_EQ(answers.size(), 2u);

    // A cached answer comes at once, even within the guard's second.
    auto cache = std::make_shared<CachingManager>();
    fn->Call("checkUserProvider", engine::Value::Map{{"providerId", "x"}}, cache, record);
    size_t n = answers.size();
    StepUntil([&] { return answers.size() > n; });
    // Filled by hand under the key that the call below looks up; without parameters that is just
    // "deleteAccount".
    cache->Save(CachingManager::GetCachingKey("deleteAccount", std::nullopt), engine::Value("cached"));
    n = answers.size();
    fn->Call("deleteAccount", std::nullopt, cache, record);
    // Counted without a step in between, so the cached answer arrived before Call returned.
    ASSERT_EQ(answers.size(), n + 1);
    EXPECT_TRUE(answers.back().Success);
    EXPECT_EQ(answers.back().Result, engine::Value("cached"));
    EXPECT_TRUE(LoginManager::IsLoggedIn());  // nothing went to the server
}

// One check fails and a later one succeeds. Time scale 0 shows that the wait between them does not
// depend on game time.
TEST_F(BackendClientsTest, TheStartUpCheckRetriesOnRealTimeAndRaisesReadyOnce) {
    services::BackendSettings failing;
    failing.dependencies = "failure";
    failing.delaySeconds = 0;
    auto app = std::make_shared<services::LocalBackendApp>(failing);
    // Bound before PlaceManagers, so that the very first check meets the failing back end.
    services::ServicePort<services::IBackendApp>::Bind(app);
    int ready = 0;
    SocialListener::OnFirebaseInitialized().Subscribe([&] { ++ready; });
    PlaceManagers();
    Step(5);
    EXPECT_FALSE(FirebaseManager::IsInitialized());
    EXPECT_EQ(log->Count("Could not resolve all Firebase dependencies: "), 1);
    // Changed on the running back end, so only a new check can notice it.
    app->settings().dependencies = "available";
    SetTimeScale(0);
    AdvanceSeconds(59);
    // Nothing happens by 59 seconds and the back end is ready by 61, which puts the retry about a
    // minute after the failure.
    EXPECT_FALSE(FirebaseManager::IsInitialized());
    AdvanceSeconds(2);
    EXPECT_TRUE(FirebaseManager::IsInitialized());
    // Time for two more retries; ready staying at 1 shows that the event is not raised again after
    // success.
    AdvanceSeconds(120);
    EXPECT_EQ(ready, 1);
}

TEST_F(BackendClientsTest, RenamingWithoutASignedInUserOnlyLogs) {
    PlaceManagers();
    std::optional<bool> answer;
    FirebaseManager::instance()->ChangeDisplayName("Ann", [&](bool ok) { answer = ok; });
    // The condition is never true, so this steps for the full limit and gives a late answer time
    // to show up.
    StepUntil([] { return false; }, 0.5f);
    // The callback is not called at all, not even with false; a caller must not wait for it.
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(log->Contains("User not logged in."));
}

}  // namespace
