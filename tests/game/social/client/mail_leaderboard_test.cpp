// The mailbox and leaderboard clients on the embedded back end and on a sandlow-backend over HTTP.
#include "../social_fixture.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/leaderboard_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/mail_manager.h"
#include "game/social/client/user_manager.h"
#include "services/backend/backend_rules.h"

namespace {

using namespace Plexa;
using services::backend::Json;
using services::backend::WriteKind;

// The bool parameter picks the back end, so one set of expectations has to hold for the embedded
// store and for the server. A case signs in, calls the client singletons, and pumps StepUntil
// until a callback has filled a local optional or vector. Callbacks capture those locals by
// reference, so a case has to see its answer arrive before the local goes out of scope.
class SocialClientsTest : public social_test::SocialTest, public ::testing::WithParamInterface<bool> {
  protected:
    bool OnServer() const override { return GetParam(); }
    // Signs in through the start-up (guest), which also starts the mailbox's live query.
    void SignedIn() {
        // The handler is subscribed before the managers are placed, so a sign-in that finishes
        // during placement is still seen.
        bool done = false;
        auto t = SocialListener::OnLoggedIn().Subscribe([&](bool ok) { done = ok; });
        PlaceManagers(true);
        ASSERT_TRUE(StepUntil([&] { return done; }, 20));
        // The handler writes to this function's local, so it has to go before the return: a test
        // that signs in again would otherwise call it with a dead reference.
        SocialListener::OnLoggedIn().Unsubscribe(t);
    }
    // Searches the whole trace, so true means the event happened at some time in this test, not
    // that it just happened.
    bool Traced(const std::string& event) const {
        for (const auto& t : trace)
            if (t["event"] == event) return true;
        return false;
    }
};

TEST_P(SocialClientsTest, TheMailListenerFollowsTheSignedInAccountAndStopsAtSignOut) {
    // One entry per reload, holding the number of documents in it. The vector's size counts
    // reloads and its last value gives the mailbox size.
    std::vector<size_t> reloads;
    MailListener::OnReloaded().Subscribe([&](bool, const std::optional<std::string>&, const engine::Value::Map&,
                                             const SocialResult& r) { reloads.push_back(r.documents.size()); });
    // Signing in starts the live query, so the reload handler has to be in place before this call
    // to catch the first answer.
    SignedIn();
    std::string first = LoginManager::UserId();
    ASSERT_TRUE(MailManager::instance()->IsListening());
    EXPECT_TRUE(Traced("social_mail_listen"));
    // An empty mailbox still delivers a reload with 0 documents. The wait is therefore for an
    // entry in the vector, not for a document.
    ASSERT_TRUE(StepUntil([&] { return !reloads.empty(); }, 10));
    EXPECT_EQ(reloads.back(), 0u);
    LoginManager::instance()->SignOut();
    // No step runs between the sign-out and this check, so the listener has to stop inside SignOut
    // itself.
    EXPECT_FALSE(MailManager::instance()->IsListening());
    EXPECT_TRUE(Traced("social_mail_stop"));
    // Another account: a fresh query of its own, nothing of the first account's mail.
    bool done = false;
    SocialListener::OnLoggedIn().Subscribe([&](bool ok) { done = ok; });
    LoginManager::instance()->SignIn(SignInType::Anonymous);
    ASSERT_TRUE(StepUntil([&] { return done; }, 10));
    EXPECT_NE(LoginManager::UserId(), first);
    // Reloads delivered up to here are left out, so the wait below is met by one that arrives
    // after Listen.
    size_t before = reloads.size();
    MailManager::instance()->Listen(5);
    ASSERT_TRUE(StepUntil([&] { return reloads.size() > before; }, 10));
    EXPECT_EQ(reloads.back(), 0u);
}

// Covers the two ways Send can fail: the back end's refusal, which takes steps to arrive, and the
// empty recipient, which is answered on the spot.
TEST_P(SocialClientsTest, SendingMailIsRefusedByTheBackEndAndReportedAsAFailure) {
    SignedIn();
    MailMessage mail;
    mail.uid = "someoneElse";
    mail.GiftMails = engine::Value(engine::Value::List{engine::Value::Map{{"nameGift", "coin"}, {"countGift", 1000}}});
    std::optional<bool> ok;
    MailManager::instance()->Send(mail, 86400, [&](const FirestoreQueryResult& r) { ok = r.Success; });
    ASSERT_TRUE(StepUntil([&] { return ok.has_value(); }, 10));
    EXPECT_FALSE(*ok);
    // Send fills in the sender on the caller's own object, and it stays there even though the mail
    // was refused.
    EXPECT_EQ(mail.sender, LoginManager::UserId());
    // An empty recipient fails without asking.
    MailMessage nobody;
    std::optional<bool> none;
    MailManager::instance()->Send(nobody, 60, [&](const FirestoreQueryResult& r) { none = r.Success; });
    // Nothing is pumped before this check: the callback has to run before Send returns.
    EXPECT_EQ(none, std::optional<bool>(false));
}

// Sets up a guild with two members, then sends three mails through the manager and reads the
// accepted one back as the recipient. The order matters: the teammate can apply only once the
// guild has an id.
TEST_P(SocialClientsTest, AMailToATeammateIsSentByTheBackEndWithoutGiftsUnderTheSendersName) {
    SignedIn();
    std::optional<services::backend::FunctionResult> created;
    client->CallAsync("createGuild", {{"name", "Holes"}}).ContinueWith([&](const auto& t) { created = t.Result(); });
    ASSERT_TRUE(StepUntil([&] { return created.has_value(); }, 10));
    ASSERT_TRUE(created->ok) << created->error;
    std::string team;
    created->result.Find("guildId")->TryGet(team);
    // A teammate, on a client of his own.
    services::backend::BackendClient mate(transport);
    // Set in the innermost continuation, so waiting for it covers the sign-in, the profile write
    // and the guild application together.
    std::optional<bool> joined;
    // The steps are nested because each needs the one before: the profile path uses the uid from
    // the sign-in, and the application follows the stored profile.
    mate.SignInAnonymouslyAsync().ContinueWith([&](const auto&) {
        mate.SetAsync("User/" + mate.CurrentUser()->uid, {{"displayName", "Bob"}}, true).ContinueWith([&](const auto&) {
            mate.CallAsync("sendGuildApplication", {{"guildId", team}}).ContinueWith([&](const auto& t) {
                joined = t.Result().ok;
            });
        });
    });
    ASSERT_TRUE(StepUntil([&] { return joined.has_value(); }, 10));
    ASSERT_TRUE(*joined);
    const std::string bob = mate.CurrentUser()->uid;
    // Sends one mail to Bob and waits for its answer. If none comes in 10 seconds the expectation
    // fails and a default result is returned, so the caller's own checks still run.
    auto send = [&](const engine::Value& info, const engine::Value& gifts) {
        MailMessage mail;
        mail.uid = bob;
        mail.info = info;
        mail.GiftMails = gifts;
        std::optional<FirestoreQueryResult> answer;
        MailManager::instance()->Send(mail, 86400, [&](const FirestoreQueryResult& r) { answer = r; });
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }, 10));
        // The predicate never holds, so this just lets 1.1 seconds pass and its false result is
        // ignored. Without the pause the next send would fall within the same second.
        StepUntil([] { return false; }, 1.1f);  // the function guard's second
        return answer.value_or(FirestoreQueryResult{});
    };
    // The senderName here is the client's own claim. The last check of the test looks for it in
    // the stored mail and must not find it.
    const engine::Value hello(engine::Value::Map{{"title", "Hi"}, {"content", "Thanks!"}, {"senderName", "Anyone"}});
    const engine::Value coins(engine::Value::List{engine::Value::Map{{"nameGift", "coin"}, {"countGift", 1000}}});
    // Gifts and the server's kinds are refused: a life-gift mail would fill the teammate's mailbox count.
    EXPECT_FALSE(send(hello, coins).Success);
    // This mail carries no gifts, so the refusal comes from its mailType alone. The next one has
    // neither gifts nor a type and passes, which rules out the recipient as the cause.
    EXPECT_FALSE(send(engine::Value(engine::Value::Map{{"mailType", "donate_live"}}), engine::Value()).Success);
    FirestoreQueryResult sent = send(hello, engine::Value());
    ASSERT_TRUE(sent.Success);
    ASSERT_TRUE(sent.DocReference);
    std::optional<services::backend::DocumentResult> stored;
    // Read through the teammate's client, so the mail is seen with the recipient's rights and not
    // the sender's.
    mate.GetAsync(*sent.DocReference).ContinueWith([&](const auto& t) { stored = t.Result(); });
    ASSERT_TRUE(StepUntil([&] { return stored.has_value(); }, 10));
    ASSERT_TRUE(stored->ok && stored->doc.exists);
    const engine::Value::Map& doc = stored->doc.data;
    EXPECT_EQ(doc.at("sender"), engine::Value(LoginManager::UserId()));
    // Null when info is not a map, so the assertion below stops the test before Find is called on
    // it.
    const engine::Value* info = doc.at("info").AsMap() ? &doc.at("info") : nullptr;
    ASSERT_TRUE(info);
    EXPECT_EQ(*info->Find("title"), engine::Value("Hi"));
    // The mail was sent without isRead, so the flag was added on the way to the store.
    EXPECT_EQ(*info->Find("isRead"), engine::Value(false));
    EXPECT_NE(*info->Find("senderName"), engine::Value("Anyone"));  // the server's name for the sender
}

// Prepares a profile and a pushed level, then asks for the same ranking twice. The first answer
// takes steps to arrive; the second has to be there when the call returns.
TEST_P(SocialClientsTest, TopRanksAnswerTheEventThenTheWrappedCallbackAndComeFromTheCacheAfter) {
    SignedIn();
    std::optional<bool> profile;
    UserManager::instance()->UpdateProfile({{"displayName", "Ann"}, {"profile", engine::Value::Map{{"level", 7}}}},
                                           [&](bool ok) { profile = ok; });
    ASSERT_TRUE(StepUntil([&] { return profile.has_value(); }, 10));
    ASSERT_TRUE(*profile);
    EXPECT_EQ(LoginManager::CurrentUser()->displayName, "Ann");
    ASSERT_TRUE(WinServerLevels(6));  // level 7 as the server holds it
    std::optional<bool> pushed;
    LeaderboardManager::instance()->PushToLeaderboard(services::backend::kGameLevelBoard, 7, {{"displayName", "Ann"}},
                                                      "US", [&](bool ok) { pushed = ok; });
    ASSERT_TRUE(StepUntil([&] { return pushed.has_value(); }, 10));
    ASSERT_TRUE(*pushed);
    std::vector<std::string> order;
    // The event receives the ranks as a bare list, while the callback below receives a map with
    // topRanks and filterBy. One answer is thus delivered in two shapes, and the order vector
    // records which came first.
    auto token = LeaderboardListener::OnGetTopRanks().Subscribe(
        [&](bool faulted, const std::optional<std::string>&, const engine::Value::Map&, const SocialResult& r) {
            EXPECT_FALSE(faulted);
            EXPECT_TRUE(r.value.AsList());
            order.push_back("event");
        });
    engine::Value top;
    auto callback = [&](bool faulted, const std::optional<std::string>&, const engine::Value::Map& p,
                        const SocialResult& r) {
        EXPECT_FALSE(faulted);
        // The parameters handed to the callback repeat the request, so a listener can tell which
        // filter an answer belongs to.
        EXPECT_EQ(p.at("filterValue"), engine::Value("all"));
        top = r.value;
        order.push_back("callback");
    };
    LeaderboardManager::instance()->GetTopRanks(services::backend::kGameLevelBoard, "all", callback);
    ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }, 10));
    EXPECT_EQ(order, (std::vector<std::string>{"event", "callback"}));
    const engine::Value* ranks = top.Find("topRanks");
    // One row, because this account is the only one that has pushed to the board here. The chained
    // conditions keep the indexing below from touching a missing or empty list.
    ASSERT_TRUE(ranks && ranks->AsList() && ranks->AsList()->size() == 1);
    EXPECT_EQ(*(*ranks->AsList())[0].Find("value"), engine::Value(7));
    EXPECT_EQ(*top.Find("filterBy"), engine::Value("all"));
    // Within the minute the same call answers from the cache, before it returns.
    LeaderboardManager::instance()->GetTopRanks(services::backend::kGameLevelBoard, "all", callback);
    // Two entries from the first call and two more from this one, with no step in between: a
    // cached answer also raises the event and then the callback.
    EXPECT_EQ(order.size(), 4u);
    LeaderboardListener::OnGetTopRanks().Unsubscribe(token);
    // A board that does not exist is a failure with the client's text.
    std::optional<std::string> error;
    LeaderboardManager::instance()->GetInfo(
        "nothing", [&](bool, const std::optional<std::string>& e, const engine::Value::Map&, const SocialResult&) {
            // The word "none" separates an answer without an error text from no answer at all: the
            // wait ends either way, and the comparison below then fails.
            error = e.value_or("none");
        });
    ASSERT_TRUE(StepUntil([&] { return error.has_value(); }, 10));
    EXPECT_EQ(*error, "Leaderboard load failed.");
}

// The generator gives the two runs readable suffixes, Embedded for false and Server for true.
INSTANTIATE_TEST_SUITE_P(Backends, SocialClientsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Server") : std::string("Embedded"); });

// These cases write and read core->store() directly, so they can compare what is really stored
// with what the client reports.
class MailRecordTest : public social_test::SocialTest {};

TEST_F(MailRecordTest, UpdatingAMailWritesOnlyItsStoredFields) {
    PlaceManagers(true);
    ASSERT_TRUE(StepUntil([] { return LoginManager::IsLoggedIn(); }, 10));
    Step(5);
    std::string me = LoginManager::UserId();
    // Written past the client, with just an owner and a read flag. The conversion below therefore
    // also has to cope with a mail that has no gifts and no sender.
    core->store().Commit({}, {{WriteKind::Set, "UserMail", "m1", {{"uid", me}, {"info", {{"isRead", false}}}}}},
                         services::backend::SystemNowNanos());
    std::vector<services::backend::DocumentSnapshot> docs;
    MailManager::instance()->Fetch(10, engine::Value::Map{},
                                   [&](bool, const auto&, const auto&, const SocialResult& r) { docs = r.documents; });
    // An empty answer leaves docs empty, so a fetch that finds nothing runs into the time limit
    // instead of passing.
    ASSERT_TRUE(StepUntil([&] { return !docs.empty(); }));
    MailMessage mail = MailMessage::FromSnapshot(docs[0]);
    EXPECT_EQ(mail.id, "m1");
    engine::Value::Map fields = mail.ToDictionary();
    // The id names the document and is not one of its fields. If ToDictionary returned it, the
    // update below would store it as one.
    EXPECT_FALSE(fields.count("id"));
    EXPECT_FALSE(fields.count("CreatedAtLong"));
    mail.info = engine::Value(engine::Value::Map{{"isRead", true}});
    std::optional<bool> ok;
    MailManager::instance()->UpdateMail(mail, [&](const FirestoreQueryResult& r) { ok = r.Success; });
    ASSERT_TRUE(StepUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    auto stored = core->store().Get("UserMail", "m1");
    EXPECT_EQ(stored->data["info"]["isRead"], true);
    EXPECT_FALSE(stored->data.contains("id"));
    // A new "info" beyond the read flag is not kept by the back end: the client says so.
    std::optional<bool> rewritten;
    // This overload takes the id and the raw fields. Sending isRead again with its present value
    // leaves the title as the one real change, so the failure can come from nothing else.
    MailManager::instance()->UpdateMail("m1", {{"info", engine::Value::Map{{"isRead", true}, {"title", "upgraded"}}}},
                                        [&](const FirestoreQueryResult& r) { rewritten = r.Success; });
    ASSERT_TRUE(StepUntil([&] { return rewritten.has_value(); }));
    EXPECT_FALSE(*rewritten);
    EXPECT_FALSE(core->store().Get("UserMail", "m1")->data["info"].contains("title"));
    // Counts: one mail, read.
    std::optional<engine::Value> counts;
    MailListener::OnGetMailCount().Subscribe([&](bool, const std::optional<std::string>&, const engine::Value::Map&,
                                                 const SocialResult& r) { counts = r.value; });
    // The argument is a path into the nested info map, naming the flag that tells read mails from
    // unread ones. The update above set it to true on m1, hence 1 in total and 0 unread.
    MailManager::instance()->GetMailCount("info.isRead");
    ASSERT_TRUE(StepUntil([&] { return counts.has_value(); }));
    EXPECT_EQ(*counts->Find("total"), engine::Value(1LL));
    EXPECT_EQ(*counts->Find("unread"), engine::Value(0LL));
}

}  // namespace
