// The team records' conversion and the team manager against the embedded back end: prices only after the back end's
// success, a refused join read as a failure, the own team kept in level order and dropped on leaving.
#include "../social_fixture.h"
#include "game/data/plexa_data.h"
#include "game/social/client/guild_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/teams/records/guild_records.h"
#include "game/social/teams/social_guild_manager.h"
#include "support/fake_plexa_constant.h"

namespace {

using namespace Plexa;
using engine::Value;

// Checks the team records on plain maps first, then drives the team manager through an embedded
// back end. The record tests need no session; the fixture for the others signs in, saves a profile
// and then takes the manager, since team calls depend on both. Answers arrive over later frames,
// so each call is followed by steps until a trace line, a callback or the manager's own copy shows
// the result. A second client on the same back end plays another user where a test needs one.
TEST(GuildRecords, ConversionKeepsDefaultsAndSkipsWhatTheRecordLacks) {
    GuildInfoAdvance empty = GuildInfoAdvance::FromMap("t1", {{"name", "Holes"}, {"privateData", Value::Map{}}});
    EXPECT_EQ(empty.id, "t1");
    EXPECT_EQ(empty.name, "Holes");
    EXPECT_EQ(empty.levelRequire, "0");
    EXPECT_TRUE(empty.isPublic);
    EXPECT_TRUE(empty.members.empty());

    // A broken member entry is left out; a field of the wrong type keeps its default.
    Value::List members = {Value::Map{{"uid", "a"}, {"level", 12}, {"name", "Ann"}}, Value(7),
                           Value::Map{{"uid", "b"}, {"level", "high"}, {"help", 3}}};
    GuildInfoAdvance team = GuildInfoAdvance::FromMap("t2", {{"members", members}, {"isPublic", "yes"}});
    // Of three entries the bare number 7 is dropped, while the member with a broken level stays.
    ASSERT_EQ(team.members.size(), 2u);
    EXPECT_TRUE(team.isPublic);
    EXPECT_EQ(team.members[0].level, 12);
    // The text "high" is no level, so the default 0 remains, and the help count next to it is
    // still read.
    EXPECT_EQ(team.members[1].level, 0);
    EXPECT_EQ(team.members[1].help, 3);
}

// Builds a member with an id and a level, leaving the other fields at their defaults.
MemberInfoAdvance m_(const char* uid, int level) {
    MemberInfoAdvance m;
    m.uid = uid;
    m.level = level;
    return m;
}

// Each row is an update and the values expected after it. Help starts at 2: the text "7" is read
// as 7, but 4.5 is refused rather than rounded.
TEST(GuildRecords, UpdateInfoTakesOnlyValuesOfItsKinds) {
    struct Case {
        Value::Map info;
        int help;
        int level;
        std::string name;
    };
    const Case cases[] = {
        {{{"help", Value(static_cast<long long>(9))}}, 2, 5, "Ann"},  // a 64-bit number keeps the old count
        {{{"help", 4.5}}, 2, 5, "Ann"},
        {{{"help", "7"}}, 7, 5, "Ann"},
        {{{"level", "abc"}}, 2, 5, "Ann"},
        {{{"level", 8}, {"name", "Bo"}}, 2, 8, "Bo"},
        {{{"uid", "other"}}, 2, 5, "Ann"},
    };
    // A fresh member for each row keeps one update from showing up in the next.
    for (const auto& c : cases) {
        MemberInfoAdvance m;
        m.uid = "a";
        m.name = "Ann";
        m.help = 2;
        m.level = 5;
        m.UpdateInfo(c.info);
        EXPECT_EQ(m.help, c.help);
        EXPECT_EQ(m.level, c.level);
        EXPECT_EQ(m.name, c.name);
        // The id identifies the member and is not taken from an update, even when the update
        // carries another one.
        EXPECT_EQ(m.uid, "a");
    }
    GuildInfoAdvance team;
    team.members = {m_("a", 1), m_("b", 2)};
    // An update for an unknown id and one without an id are both skipped: nobody is added and
    // levels 1 and 2 stay.
    team.UpdateMembers({{{"uid", "zz"}, {"level", 50}}, {{"level", 40}}});
    EXPECT_EQ(team.members[0].level, 1);
    EXPECT_EQ(team.members[1].level, 2);
}

// Higher levels come first and equal ones keep their order. From p5, q-2, r9, s5 the result is r,
// p, s, q, with p before s as they were added.
TEST(GuildRecords, SortDataOrdersByLevelAndKeepsTies) {
    GuildInfoAdvance team;
    // The first element is written as a pair because the list's type is deduced from it; the bare
    // braces after it are then converted to that type.
    for (auto [uid, level] : {std::pair{"p", 5}, {"q", -2}, {"r", 9}, {"s", 5}}) {
        MemberInfoAdvance m;
        m.uid = uid;
        m.level = level;
        team.members.push_back(m);
    }
    SocialGuildManager::SortData(team);
    std::string order;
    for (const auto& m : team.members) order += m.uid;
    EXPECT_EQ(order, "rpsq");
}

// The answer must be free of a fault and hold "success" as a real boolean true. The text "true",
// an empty answer or a mere "applied" do not make a member.
TEST(GuildRecords, AJoinCountsOnlyWithSuccessTrue) {
    struct Case {
        bool faulted;
        Value result;
        bool joined;
    };
    const Case cases[] = {
        {false, Value::Map{{"success", true}}, true},
        {false, Value::Map{{"success", false}, {"applied", true}}, false},
        {false, Value::Map{{"success", "true"}}, false},
        {false, Value(), false},
        {true, Value::Map{{"success", true}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SocialGuildManager::IsJoinSuccess(c.faulted, SocialResult{{}, c.result}), c.joined);
}

// The game's side of the contract: a level and a purse.
class FakeGame : public FakePlexaConstant {
  public:
    // Level 30 lies above the level 21 that the form below requires, and the purse of 1000 is the
    // amount the price checks count from.
    FakeGame() { level = 30, gold = 1000; }
    int LeaderboardScore(const std::string&) override { return level; }
};

// Runs each test with a signed-in player who has a saved profile and 1000 gold.
class TeamManagerTest : public social_test::SocialTest {
  protected:
    // The game delegate is set before the managers are placed, and the sign-in listener is
    // subscribed before them too, so that the event cannot pass unheard. A failed assert in here
    // keeps the test body from running.
    void SetUp() override {
        social_test::SocialTest::SetUp();
        IPlexaData::Delegate = &game;
        bool signedIn = false;
        auto t = SocialListener::OnLoggedIn().Subscribe([&](bool ok) { signedIn = ok; });
        PlaceManagers(true);
        ASSERT_TRUE(StepUntil([&] { return signedIn; }, 20));
        SocialListener::OnLoggedIn().Unsubscribe(t);
        // Empty means no answer yet, which a plain bool could not tell apart from a save answered
        // with false.
        std::optional<bool> saved;
        UserManager::instance()->UpdateProfile({{"displayName", "Ann"}, {"country", "US"}},
                                               [&](bool ok) { saved = ok; });
        ASSERT_TRUE(StepUntil([&] { return saved.has_value(); }, 10));
        manager = SocialGuildManager::instance();
        ASSERT_TRUE(manager);
    }
    // The delegate is a static pointer to a member of this fixture, so it is cleared before the
    // fixture is destroyed.
    void TearDown() override {
        IPlexaData::Delegate = nullptr;
        social_test::SocialTest::TearDown();
    }
    // Counts the trace lines with this event and outcome. A line without a "success" field reads
    // as the opposite of the outcome asked for, so it is counted for neither.
    int Traced(const std::string& event, bool success) const {
        int n = 0;
        for (const auto& line : trace)
            if (line.value("event", "") == event && line.value("success", !success) == success) ++n;
        return n;
    }
    GuildInfoAdvance Form(const std::string& name) {
        GuildInfoAdvance info;
        info.name = name;
        info.levelRequire = "21";
        return info;
    }
    FakeGame game;
    SocialGuildManager* manager = nullptr;
};

TEST_F(TeamManagerTest, APriceIsTakenOnlyAfterTheBackEndCreatedTheTeam) {
    // The price comes from the settings, so the test holds when the price is changed.
    const int price = PlxSetting::I().GuildSetting.PriceCreateGuild;
    manager->CreateGuild(Form(std::string(200, 'x')));
    ASSERT_TRUE(StepUntil([&] { return Traced("team_created", false) == 1; }, 10));
    // The refusal has been traced by now, so an unchanged purse means that the failed attempt cost
    // nothing.
    EXPECT_EQ(game.gold, 1000);
    EXPECT_FALSE(manager->GuildInfo());

    manager->CreateGuild(Form("  Sand Pit "));
    ASSERT_TRUE(StepUntil([&] { return manager->GuildInfo().has_value(); }, 10));
    EXPECT_EQ(game.gold, 1000 - price);
    // The spaces around the typed name are gone in the team that comes back.
    EXPECT_EQ(manager->GuildInfo()->name, "Sand Pit");
    ASSERT_EQ(manager->GuildInfo()->members.size(), 1u);
    EXPECT_EQ(manager->GuildInfo()->members[0].role, "admin");
    EXPECT_TRUE(manager->IsAdmin());
    // Two attempts leave one event, so the refused one did not report a created team.
    EXPECT_EQ(std::count(game.events.begin(), game.events.end(), "social_guild_create"), 1);
}

TEST_F(TeamManagerTest, ARefusedJoinIsAFailureAndLeavingDropsTheTeam) {
    // A closed team answers an application with "success" false: no membership follows.
    auto other = std::make_unique<services::backend::BackendClient>(services::backend::MakeEmbeddedTransport(core));
    bool ready = false;
    other->SignInAnonymouslyAsync().ContinueWith([&](const auto&) { ready = true; });
    ASSERT_TRUE(StepUntil([&] { return ready; }, 10));
    std::string owner = other->CurrentUser()->uid;
    std::optional<std::string> closed;
    // The profile is written first and the team created in its continuation, so the user record
    // exists when the back end handles the second call.
    other->SetAsync("User/" + owner, {{"displayName", "Bob"}}, true).ContinueWith([&](const auto&) {
        other->CallAsync("createGuild", {{"name", "Closed"}, {"isPublic", false}}).ContinueWith([&](const auto& t) {
            std::string id;
            if (const Value* g = t.Result().result.Find("guildId")) g->TryGet(id);
            // Set even when the answer had no id, so the wait below ends on any answer.
            closed = id;
        });
    });
    ASSERT_TRUE(StepUntil([&] { return closed.has_value(); }, 10));
    manager->ApplyToGuild(*closed);
    ASSERT_TRUE(StepUntil([&] { return Traced("team_joined", false) == 1; }, 10));
    // The condition never holds, so this simply lets a second pass. A membership that arrived late
    // would show up in the checks after it.
    StepUntil([] { return false; }, 1);
    EXPECT_FALSE(SocialAccountData::HasGuild());
    EXPECT_FALSE(manager->GuildInfo());

    // After the refusal the player can still create a team, which then serves for the leaving
    // part.
    manager->CreateGuild(Form("Sand Pit"));
    ASSERT_TRUE(StepUntil([&] { return manager->GuildInfo().has_value(); }, 10));
    manager->LeaveGuild();
    ASSERT_TRUE(StepUntil([&] { return Traced("team_left", true) == 1; }, 10));
    // The leave being traced and the account losing its team are awaited separately, as the second
    // may follow some frames later.
    ASSERT_TRUE(StepUntil([&] { return !SocialAccountData::HasGuild(); }, 10));
    EXPECT_FALSE(manager->GuildInfo());
}

// The leader's copy is filled, a second user joins behind her back, and the notice then has to
// bring in the new member. The cached read in the middle proves that an ordinary read would have
// missed him.
TEST_F(TeamManagerTest, AMembershipNoticeClearsTheCachedTeamSoTheHeaderShowsTheNewMember) {
    GuildInfoAdvance open = Form("Sand Pit");
    open.levelRequire = "0";  // a newcomer may join
    manager->CreateGuild(open);
    ASSERT_TRUE(StepUntil([&] { return manager->GuildInfo().has_value(); }, 10));
    std::string team = manager->GuildInfo()->id;
    StepUntil([] { return false; }, 0.5f);
    // The team is read once more now, so the next read within a minute comes from the team client's cache.
    GuildManager::instance()->LoadInfo("", nullptr);
    StepUntil([] { return false; }, 0.5f);
    auto bob = std::make_unique<services::backend::BackendClient>(services::backend::MakeEmbeddedTransport(core));
    std::optional<bool> joined;
    // Sign-in, profile and application are nested because each step needs the one before it to be
    // finished.
    bob->SignInAnonymouslyAsync().ContinueWith([&](const auto&) {
        bob->SetAsync("User/" + bob->CurrentUser()->uid, {{"displayName", "Bob"}}, true).ContinueWith([&](const auto&) {
            bob->CallAsync("sendGuildApplication", {{"guildId", team}}).ContinueWith([&](const auto& t) {
                bool success = false;
                if (const Value* v = t.Result().result.Find("success")) v->TryGet(success);
                // The call going through is not enough: the answer itself must say "success", as
                // for any join.
                joined = t.Result().ok && success;
            });
        });
    });
    ASSERT_TRUE(StepUntil([&] { return joined.has_value(); }, 10));
    ASSERT_TRUE(*joined);
    // Nothing told the leader yet: her copy holds herself only.
    StepUntil([] { return false; }, 0.5f);
    EXPECT_EQ(manager->GuildInfo()->members.size(), 1u);
    // A read within the cache's minute, as the screens make, is answered from it.
    std::optional<size_t> cached;
    GuildManager::instance()->LoadInfo("", [&](bool, const std::optional<services::backend::DocumentSnapshot>& d) {
        // A missing document gives 0, so the wait ends and the comparison with 1 fails clearly
        // instead of timing out.
        cached = d ? GuildInfoAdvance::FromSnapshot(*d).members.size() : 0;
    });
    ASSERT_TRUE(StepUntil([&] { return cached.has_value(); }, 5));
    EXPECT_EQ(*cached, 1u);
    // "Bob joined the team" reached the chat: the team is read afresh, with both members.
    manager->OnMembersChanged();
    // Two members can come only from a new read, because the cache has just answered with one.
    ASSERT_TRUE(StepUntil([&] { return manager->GuildInfo()->members.size() == 2; }, 10));
}

TEST_F(TeamManagerTest, SharedDataIsMergedIntoTheTeamByTheBackEndForItsMembersOnly) {
    // Collects the outcomes in order of arrival: false for the refused update, then true for the
    // accepted one.
    std::vector<bool> answers;
    auto token = GuildListener::OnUpdateSharedData().Subscribe(
        [&](bool faulted, const std::optional<std::string>&, const engine::Value::Map&, const SocialResult&) {
            answers.push_back(!faulted);
        });
    // Not in a team yet: refused.
    GuildManager::instance()->UpdateSharedData({{"motto", "dig"}});
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 1; }, 10));
    manager->CreateGuild(Form("Sand Pit"));
    ASSERT_TRUE(StepUntil([&] { return manager->GuildInfo().has_value(); }, 10));
    StepUntil([] { return false; }, 1.1f);  // the function guard's second
    GuildManager::instance()->UpdateSharedData({{"motto", "dig"}, {"goal", 3}});
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }, 10));
    GuildListener::OnUpdateSharedData().Unsubscribe(token);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    // Reads the back end's own store rather than the manager's copy, so this checks what was
    // saved.
    auto team = core->store().Get("UserGuild", manager->GuildInfo()->id);
    ASSERT_TRUE(team);
    EXPECT_EQ(team->data["sharedData"]["motto"], "dig");
    // Both keys of one update arrive, and the number is stored as a number.
    EXPECT_EQ(team->data["sharedData"]["goal"], 3);
}

}  // namespace
