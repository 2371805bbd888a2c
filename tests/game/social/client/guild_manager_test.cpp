// The teams client on the embedded back end and on a sandlow-backend over HTTP.
#include "game/social/client/guild_manager.h"

#include "../social_fixture.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/user_manager.h"

namespace {

using namespace Plexa;

class GuildManagerTest : public social_test::SocialTest, public ::testing::WithParamInterface<bool> {
  protected:
    bool OnServer() const override { return GetParam(); }
    // Another player on the same back end, outside the game's managers.
    std::unique_ptr<services::backend::BackendClient> Other() {
        auto t = server ? services::backend::MakeHttpTransport("127.0.0.1", server->port())
                        : services::backend::MakeEmbeddedTransport(core);
        return std::make_unique<services::backend::BackendClient>(t);
    }
    template <typename T>
    T Await(engine::Task<T> task) {
        StepUntil([&] { return task.IsCompleted(); }, 10);
        return task.IsCompleted() ? task.Result() : T{};
    }
    // Waits for one answer of `event`.
    SocialResult Next(SocialEvent& event, bool expectFaulted = false) {
        std::optional<SocialResult> got;
        auto t = event.Subscribe(
            [&](bool faulted, const std::optional<std::string>& e, const engine::Value::Map&, const SocialResult& r) {
                EXPECT_EQ(faulted, expectFaulted) << e.value_or("");
                got = r;
            });
        StepUntil([&] { return got.has_value(); }, 10);
        event.Unsubscribe(t);
        EXPECT_TRUE(got.has_value());
        return got.value_or(SocialResult{});
    }
};

TEST_P(GuildManagerTest, ATeamIsCreatedFoundJoinedByInvitationAndListed) {
    bool signedIn = false;
    SocialListener::OnLoggedIn().Subscribe([&](bool ok) { signedIn = ok; });
    PlaceManagers(true);
    ASSERT_TRUE(StepUntil([&] { return signedIn; }, 20));
    GuildManager* guilds = GuildManager::instance();
    ASSERT_TRUE(guilds);
    guilds->Create({{"name", "Holes"}, {"isPublic", false}});
    SocialResult created = Next(GuildListener::OnCreate());
    std::string guild;
    ASSERT_TRUE(created.value.Find("guildId") && created.value.Find("guildId")->TryGet(guild));
    std::optional<bool> loaded;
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
    ASSERT_TRUE(Await(third->CallAsync("createGuild", {{"name", "Hz-Team"}})).ok);
    std::optional<SocialResult> found;
    guilds->Search("name", "Ho", 10, [&](bool, const auto&, const auto&, const SocialResult& r) { found = r; });
    ASSERT_TRUE(StepUntil([&] { return found.has_value(); }, 10));
    ASSERT_EQ(found->documents.size(), 1u);
    EXPECT_EQ(found->documents[0].id, guild);

    // An invitation from the admin; the invited player joins by accepting.
    guilds->SendInvitation(ub, std::nullopt);
    Next(GuildListener::OnSendInvitation());
    auto joined = Await(other->CallAsync("replyGuildInvitation", {{"guildId", guild}, {"isAccept", true}}));
    ASSERT_TRUE(joined.ok) << joined.error;
    guilds->LoadMembers(guild, -1);
    SocialResult members = Next(GuildListener::OnLoadMembers());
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
    EXPECT_EQ(list(30), 2u);
    EXPECT_EQ(list(2), 1u);

    // Leaving twice within a second: the second is refused at once.
    guilds->Leave();
    guilds->Leave();
    std::vector<bool> leaves;
    auto t = GuildListener::OnLeave().Subscribe(
        [&](bool faulted, const auto&, const auto&, const SocialResult&) { leaves.push_back(faulted); });
    StepUntil([&] { return leaves.size() == 1; }, 10);
    GuildListener::OnLeave().Unsubscribe(t);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_FALSE(leaves[0]);
}

INSTANTIATE_TEST_SUITE_P(Backends, GuildManagerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Server") : std::string("Embedded"); });

}  // namespace
