// The teams client on the embedded back end and on a sandlow-backend over HTTP.
#include "game/social/client/guild_manager.h"

#include "../social_fixture.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/guild_records.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/mail_manager.h"
#include "game/social/client/user_manager.h"

namespace {

using namespace Plexa;

// Each test of this fixture runs once for each parameter value: false for the back end inside the
// process, true for the one reached over HTTP. The helpers drive the engine while they wait,
// because answers arrive only as it steps.
class GuildManagerTest : public social_test::SocialTest, public ::testing::WithParamInterface<bool> {
  protected:
    bool OnServer() const override { return GetParam(); }
    // Another player on the same back end, outside the game's managers.
    std::unique_ptr<services::backend::BackendClient> Other() {
        // Either transport leads to the back end that the game's own client uses, so what this
        // player writes is visible to the managers. Each client made here signs in for itself.
        auto t = server ? services::backend::MakeHttpTransport("127.0.0.1", server->port())
                        : services::backend::MakeEmbeddedTransport(core);
        return std::make_unique<services::backend::BackendClient>(t);
    }
    template <typename T>
    T Await(engine::Task<T> task) {
        // When the limit runs out the caller gets a default T, not a call to Result on an
        // unfinished task. Callers therefore check ok before they use the answer.
        StepUntil([&] { return task.IsCompleted(); }, 10);
        return task.IsCompleted() ? task.Result() : T{};
    }
    // Waits for one answer of `event`.
    SocialResult Next(SocialEvent& event, bool expectFaulted = false) {
        // The subscription starts after the caller has made its request. That works only for
        // answers that come in a later step; one raised inside the request itself would be missed.
        std::optional<SocialResult> got;
        auto t = event.Subscribe(
            [&](bool faulted, const std::optional<std::string>& e, const engine::Value::Map&, const SocialResult& r) {
                EXPECT_EQ(faulted, expectFaulted) << e.value_or("");
                got = r;
            });
        StepUntil([&] { return got.has_value(); }, 10);
        // The handler refers to local variables, so it must be gone before this function returns.
        event.Unsubscribe(t);
        EXPECT_TRUE(got.has_value());
        return got.value_or(SocialResult{});
    }
};

TEST_P(GuildManagerTest, ATeamIsCreatedFoundJoinedByInvitationAndListed) {
    bool signedIn = false;
    // PlaceManagers(true) leads to a sign-in without any SignIn call here, so the listener has to
    // be in place first.
    SocialListener::OnLoggedIn().Subscribe([&](bool ok) { signedIn = ok; });
    PlaceManagers(true);
    ASSERT_TRUE(StepUntil([&] { return signedIn; }, 20));
    GuildManager* guilds = GuildManager::instance();
    ASSERT_TRUE(guilds);
    guilds->Create({{"name", "Holes"}, {"isPublic", false}});
    SocialResult created = Next(GuildListener::OnCreate());
    std::string guild;
    // Find is tested before its result is used, so an answer without a guildId fails the test and
    // does not crash it.
    ASSERT_TRUE(created.value.Find("guildId") && created.value.Find("guildId")->TryGet(guild));
    std::optional<bool> loaded;
    // HasGuild is checked below with no step in between, so it has to answer inside the call. The
    // user is loaded first, now that the team exists.
    UserManager::instance()->LoadUser([&](bool ok, bool) { loaded = ok; });
    ASSERT_TRUE(StepUntil([&] { return loaded.has_value(); }, 10));
    std::optional<bool> has;
    guilds->HasGuild([&](bool h) { has = h; });
    EXPECT_EQ(has, std::optional<bool>(true));

    // A second team to search past: the search keeps to names that start with the text.
    auto other = Other();
    ASSERT_TRUE(Await(other->SignInAnonymouslyAsync()).ok);
    std::string ub = other->CurrentUser()->uid;
    ASSERT_TRUE(Await(other->SetAsync("User/" + ub, {{"displayName", "Bob"}}, true)).ok);
    auto third = Other();
    ASSERT_TRUE(Await(third->SignInAnonymouslyAsync()).ok);
    ASSERT_TRUE(Await(third->SetAsync("User/" + third->CurrentUser()->uid, {{"displayName", "Cy"}}, true)).ok);
    // "Hz-Team" shares the first letter with the search text "Ho" and sorts after it. A search
    // with a lower bound but no upper bound would return it as well.
    ASSERT_TRUE(Await(third->CallAsync("createGuild", {{"name", "Hz-Team"}})).ok);
    std::optional<SocialResult> found;
    guilds->Search("name", "Ho", 10, [&](bool, const auto&, const auto&, const SocialResult& r) { found = r; });
    ASSERT_TRUE(StepUntil([&] { return found.has_value(); }, 10));
    ASSERT_EQ(found->documents.size(), 1u);
    EXPECT_EQ(found->documents[0].id, guild);

    // An invitation from the admin; the invited player joins by accepting.
    guilds->SendInvitation(ub, std::nullopt);
    // The reply below comes from another client, so the test first waits until the invitation has
    // been answered for.
    Next(GuildListener::OnSendInvitation());
    auto joined = Await(other->CallAsync("replyGuildInvitation", {{"guildId", guild}, {"isAccept", true}}));
    ASSERT_TRUE(joined.ok) << joined.error;
    guilds->LoadMembers(guild, -1);
    SocialResult members = Next(GuildListener::OnLoadMembers());
    // The two members are the creator and the player who accepted.
    EXPECT_EQ(members.documents.size(), 2u);
    // Members are seen through their public fields only.
    for (const auto& m : members.documents)
        if (m.id == ub) {
            EXPECT_FALSE(m.data.count("anonymousUserId"));
        }

    // Lists that differ only in a filter's value do not share a cache entry.
    auto list = [&](int below) {
        guilds->LoadGuildList(
            10, {FirestoreQueryParameter::Where(FirestoreQueryMethod::LESS, "privateData.memberCount", below)},
            std::nullopt);
        return Next(GuildListener::OnLoadList()).documents.size();
    };
    // The first team has two members and the second has one. Below 30 finds both, below 2 finds
    // only the second. Field, operator and limit are the same in both calls, so a cache key
    // without the value would return 2 again.
    EXPECT_EQ(list(30), 2u);
    EXPECT_EQ(list(2), 1u);

    // The typed records of a list answer.
    guilds->LoadGuildList(10, {}, std::nullopt);
    std::vector<Guild::GuildInfo> teams = Guild::ToGuildInfos(Next(GuildListener::OnLoadList()).documents);
    auto mine = std::find_if(teams.begin(), teams.end(), [&](const Guild::GuildInfo& g) { return g.id == guild; });
    // An ASSERT is needed because the lines below go through this iterator, and the end of the
    // list must not be read.
    ASSERT_NE(mine, teams.end());
    EXPECT_EQ(mine->name, "Holes");
    ASSERT_EQ(mine->members.size(), 2u);
    auto admin = std::find_if(mine->members.begin(), mine->members.end(),
                              [](const Guild::MemberInfo& m) { return m.role == "admin"; });
    ASSERT_NE(admin, mine->members.end());
    // The creator holds the admin role without any further call.
    EXPECT_EQ(admin->uid, LoginManager::UserId());
    EXPECT_TRUE(admin->joinedAt.has_value());

    // Leaving twice within a second: the second is refused at once.
    guilds->Leave();
    guilds->Leave();
    std::vector<bool> leaves;
    // Both calls are already made when this listener is added. The refusal of the second was
    // raised inside its own call and is not seen here, so the single answer that arrives belongs
    // to the first and must be a success.
    auto t = GuildListener::OnLeave().Subscribe(
        [&](bool faulted, const auto&, const auto&, const SocialResult&) { leaves.push_back(faulted); });
    StepUntil([&] { return leaves.size() == 1; }, 10);
    GuildListener::OnLeave().Unsubscribe(t);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_FALSE(leaves[0]);
}

// Reading is lenient field by field: a value of the wrong kind leaves that field at its default
// and the rest is still read.
TEST(ClientGuildRecords, DocumentsMapThroughTheirFieldTablesAndTheIdIsNeverWritten) {
    services::backend::DocumentSnapshot team{"UserGuild", "g1", true, {}, 0};
    team.data = {
        {"name", 5},  // wrong kind: the default stays
        {"description", "Deep"},
        {"members",
         engine::Value::List{engine::Value::Map{{"uid", "u1"}, {"role", "admin"}, {"joinedAt", int64_t{1700000000}}},
                             engine::Value("not a member"), engine::Value::Map{{"uid", "u2"}, {"role", 3}}}},
        {"privateData", engine::Value::Map{{"memberCount", 2}}}};
    Guild::GuildInfo g = Guild::GuildInfo::FromSnapshot(team);
    EXPECT_EQ(g.id, "g1");
    EXPECT_EQ(g.name, "");
    EXPECT_EQ(g.description, "Deep");
    // Three entries go in and two come out. The plain text is dropped because it is no map, while
    // the entry whose role is a number is kept with an empty role.
    ASSERT_EQ(g.members.size(), 2u);
    EXPECT_EQ(g.members[0].uid, "u1");
    ASSERT_TRUE(g.members[0].joinedAt.has_value());
    EXPECT_EQ(g.members[1].role, "");
    const Guild::IGuildInfo& asInterface = g;
    EXPECT_EQ(asInterface.Description(), "Deep");
    engine::Value::Map written = g.ToMap();
    EXPECT_FALSE(written.count("id"));
    // privateData was in the document that was read, yet it is not written back.
    EXPECT_FALSE(written.count("privateData"));

    // The data carries an id of its own that differs from the document's. The document's id must
    // win, and the field must not appear in the written map.
    services::backend::DocumentSnapshot app{
        "GuildInvitation", "a1", true, {{"guildId", "g1"}, {"uid", "u3"}, {"inviteBy", "u1"}, {"id", "forged"}}, 0};
    Guild::GuildApplication a = Guild::GuildApplication::FromSnapshot(app);
    EXPECT_EQ(a.id, "a1");
    EXPECT_EQ(a.guildId, "g1");
    EXPECT_EQ(a.inviteBy, "u1");
    EXPECT_FALSE(a.ToMap().count("id"));
}

class FirebaseManagerSetUp : public engine::TestEngine {};

TEST_F(FirebaseManagerSetUp, EachClientIsAddedOnceAndASecondAddIsRefusedWithItsName) {
    auto* firebase = engine::GameObject::Create("Firebase")->AddComponent<FirebaseManager>();
    // The test takes no steps and leaves automatic start-up off, so only the explicit calls below
    // add anything.
    firebase->autoInit = false;
    firebase->OnAddGuildManager();
    firebase->OnAddMailManager();
    // Another client was added in between, so the refusal has to come from a check for this kind
    // of component and not from remembering the last call.
    firebase->OnAddGuildManager();
    EXPECT_TRUE(firebase->gameObject()->GetComponent<GuildManager>());
    EXPECT_TRUE(firebase->gameObject()->GetComponent<MailManager>());
    EXPECT_EQ(firebase->gameObject()->GetComponents<GuildManager>().size(), 1u);
    EXPECT_TRUE(log->Contains("GuildManager has already added."));
}

// The last argument turns the parameter into the end of each test's name. GoogleTest needs these
// endings to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Backends, GuildManagerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Server") : std::string("Embedded"); });

}  // namespace
