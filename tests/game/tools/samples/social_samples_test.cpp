// The social samples without a back end: their records, the rows they draw from answers, the leaderboard's merge
// and season steps, the shell's tabs and automatic test counter, the profile's country choice, and the table of
// sample names.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/social/client/guild_manager.h"
#include "game/social/client/user_manager.h"
#include "game/startup/startup_scenes.h"
#include "game/tools/samples/sample_registry.h"
#include "game/tools/samples/sample_ui.h"
#include "game/tools/samples/social_chat_samples.h"
#include "game/tools/samples/social_shell_sample.h"
#include "game/tools/samples/social_team_samples.h"
#include "game/ui/screens/layout_builder.h"
#include "test_engine.h"

namespace Plexa::Demo::Basic {
namespace {

using engine::GameObject;
using engine::Value;
using services::backend::DocumentSnapshot;

// Builds the samples from their layouts and feeds them answers by hand, either by raising a
// listener's event or by calling the handler, so no request has to be made.
class SocialSamplesTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        // Both registrations come before any Build, since the layouts name components that have to
        // be known by then.
        game::RegisterStartupScreens();
        RegisterSocialSampleComponents();
    }
    // A missing layout is reported here but still returned as null, so callers have to check the
    // result before using it. The extra frame lets the new components start.
    GameObject* Build(const std::string& layout) {
        GameObject* go = game::LayoutBuilder::Build("Layouts/" + layout);
        EXPECT_NE(go, nullptr) << layout;
        Step();
        return go;
    }
    // The chat sample with its document-database window shown.
    FirestoreChatDemo* FirestoreWindow() {
        GameObject* chat = Build("SampleChat");
        if (!chat) return nullptr;
        // Selecting chat type 1 shows the document-database window; the real-time one is shown
        // first by default.
        chat->GetComponent<SocialChatDemo>()->Select(1);
        Step();
        return game::LayoutContext::FindIn<FirestoreChatDemo>(chat, "Windows/FirestoreChat");
    }
    static std::string TextAt(GameObject* root, const std::string& path) {
        auto* t = game::LayoutContext::FindIn<engine::Text>(root, path);
        return t ? t->text() : "<none>";
    }
    // Uses the state within the hierarchy, so an object that is itself active counts as hidden
    // when a parent is off.
    static bool Shown(GameObject* root, const std::string& path) {
        auto* go = game::LayoutContext::FindIn<GameObject>(root, path);
        return go && go->activeInHierarchy();
    }
    // Searches all console lines, so it shows that a line was written at some time, not that it
    // was the latest.
    static bool Logged(const std::string& line) {
        const auto& lines = SampleConsole::Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Names come in child order, so comparing the list checks the order of the rows as well as
    // their number.
    static std::vector<std::string> RowNames(engine::Transform* content) {
        std::vector<std::string> names;
        for (int i = 0; i < content->childCount(); ++i) names.push_back(content->GetChild(i)->gameObject()->name);
        return names;
    }
};

TEST_F(SocialSamplesTest, HelpRequestsAndGiftMailsReadTheServersFields) {
    DonateMessage request;
    request.channel = "team1";
    request.message = "a life please";
    request.isPublic = true;
    ChatMessage stored = request.ToMessage();
    EXPECT_EQ(stored.extras.at("typeChat"), Value("donate_live"));
    EXPECT_EQ(stored.extras.at("donated"), Value(0));
    // The server's givers count, whatever the stored number says.
    stored.extras["idMemberDonate"] = Value::List{Value("u2"), Value("u3")};
    DonateMessage back = DonateMessage::From(stored);
    EXPECT_EQ(back.donated, 2);
    EXPECT_TRUE(back.isPublic);
    // A message without the extras must convert without failing and count as not public.
    EXPECT_FALSE(DonateMessage::From(ChatMessage{}).isPublic);

    struct Case {
        Value::Map data;
        int hearts;
    };
    auto gift = [](const char* name, int count) { return Value(Value::Map{{"nameGift", name}, {"countGift", count}}); };
    // Hearts come either from a "heart" field or from the gifts named "live": 1 + 2 gives 3 while
    // the 10 coins are left out. A mail with only coins, or with no fields, gives 0.
    const Case cases[] = {
        {{{"heart", 3}, {"message", "Test donate"}}, 3},
        {{{"GiftMails", Value::List{gift("live", 1), gift("coin", 10), gift("live", 2)}}}, 3},
        {{{"GiftMails", Value::List{gift("coin", 10)}}}, 0},
        {{}, 0},
    };
    for (const Case& c : cases) {
        DocumentSnapshot doc{"UserMail", "m1", true, c.data, 1};
        EXPECT_EQ(GiftMailMessage::FromSnapshot(doc).heart, c.hearts);
    }
}

TEST_F(SocialSamplesTest, ChatRowsNameMembersAndShowDonateOnlyOnRequests) {
    FirestoreChatDemo* demo = FirestoreWindow();
    ASSERT_NE(demo, nullptr);
    SocialResult members;
    members.documents = {{"User", "u1", true, {{"firebaseUserId", "u1"}, {"displayName", "Ada"}}, 1},
                         {"User", "u2", true, {{"firebaseUserId", "u2"}}, 1}};
    // The first argument says whether the request failed; false makes the window take the member
    // list.
    GuildListener::OnLoadMembers().Raise(false, std::nullopt, {}, members);
    EXPECT_EQ(demo->NameOf("u1"), "Ada");
    EXPECT_EQ(demo->NameOf("u2"), "u2");  // a member without a name
    EXPECT_EQ(demo->NameOf("u9"), "u9");  // not among the members

    ChatMessage plain;
    plain.sender = "u9";
    plain.message = "hello";
    // 86400 seconds is one day after the epoch, hence the row's 1970-01-02 at midnight.
    plain.createdAt = engine::Timestamp{86400, 0};
    DonateMessage request;
    request.sender = "u1";
    request.message = "a life please";
    request.isPublic = true;
    ChatMessage asked = request.ToMessage();
    // One giver is enough to tell the count apart from the stored 0; the row has to show 1.
    asked.extras["idMemberDonate"] = Value::List{Value("u2")};
    demo->OnGetPublicMessages("team1", {plain, asked});
    GameObject* list = game::LayoutContext::FindIn<GameObject>(demo->gameObject(), "List/Content");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(TextAt(list, "Row0/Message"), "u9: hello");
    EXPECT_FALSE(Shown(list, "Row0/Donate"));
    // A plain message has an empty count and not "0", so the row does not look like a request
    // nobody answered.
    EXPECT_EQ(TextAt(list, "Row0/Donated"), "");
    EXPECT_EQ(TextAt(list, "Row0/Timestamp"), "1970-01-02 00:00:00");
    EXPECT_EQ(TextAt(list, "Row1/Message"), "Ada: a life please");
    EXPECT_TRUE(Shown(list, "Row1/Donate"));
    EXPECT_EQ(TextAt(list, "Row1/Donated"), "1");
    // A new answer replaces the rows.
    demo->OnGetPublicMessages("team1", {plain});
    // The list shrinks from two rows to one. Row names restart at Row0 with each answer, so a
    // leftover Row1 would show here.
    EXPECT_EQ(RowNames(list->transform()), std::vector<std::string>{"Row0"});
}

TEST_F(SocialSamplesTest, WithoutATeamNothingIsSentOrListened) {
    FirestoreChatDemo* demo = FirestoreWindow();
    ASSERT_NE(demo, nullptr);
    // Calls the three actions through member pointers, so each goes through the same check for a
    // team.
    for (auto action :
         {&FirestoreChatDemo::SendPublic, &FirestoreChatDemo::SendDonateRequest, &FirestoreChatDemo::OnConnected}) {
        SampleConsole::Attach(nullptr);
        // The size is taken first because the three actions write the same line; without it, a
        // silent action would pass on the line of the one before.
        size_t before = SampleConsole::Lines().size();
        (demo->*action)();
        ASSERT_GT(SampleConsole::Lines().size(), before);
        EXPECT_EQ(SampleConsole::Lines().back(), "User has no guild.");
    }
}

TEST_F(SocialSamplesTest, TheSwitcherShowsOneChatWindow) {
    GameObject* chat = Build("SampleChat");
    ASSERT_NE(chat, nullptr);
    auto* demo = chat->GetComponent<SocialChatDemo>();
    EXPECT_TRUE(Shown(chat, "Windows/PhotonChat"));  // the real-time window first
    EXPECT_FALSE(Shown(chat, "Windows/FirestoreChat"));
    // The button of the shown window is disabled, so the open window cannot be chosen again.
    EXPECT_FALSE(demo->_photonChatButton->IsInteractable());
    demo->Select(1);
    EXPECT_FALSE(Shown(chat, "Windows/PhotonChat"));
    EXPECT_TRUE(Shown(chat, "Windows/FirestoreChat"));
    EXPECT_TRUE(demo->_photonChatButton->IsInteractable());
    EXPECT_FALSE(demo->_firestoreChatButton->IsInteractable());
    demo->Select(7);  // not a chat type
    // An unknown type leaves the current window as it was and does not hide both.
    EXPECT_TRUE(Shown(chat, "Windows/FirestoreChat"));
}

TEST_F(SocialSamplesTest, MailRowsShowReceiveOnlyWithHearts) {
    GameObject* mail = Build("SampleMail");
    ASSERT_NE(mail, nullptr);
    SocialResult box;
    // The mails differ in hearts only as far as the button is concerned: 0 hides Receive, 2 shows
    // it with the number in its label.
    box.documents = {{"UserMail", "m0", true, {{"sender", "Ben"}, {"heart", 0}}, 1},
                     {"UserMail", "m1", true, {{"sender", "Cy"}, {"heart", 2}}, 1}};
    MailListener::OnReloaded().Raise(false, std::nullopt, {}, box);
    GameObject* list = game::LayoutContext::FindIn<GameObject>(mail, "List/Content");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(TextAt(list, "Mail0/Name"), "Ben");
    EXPECT_FALSE(Shown(list, "Mail0/Receive"));
    EXPECT_TRUE(Shown(list, "Mail1/Receive"));
    EXPECT_EQ(TextAt(list, "Mail1/Receive/Text"), "2 \u2764");
    // A faulted reload keeps the rows.
    MailListener::OnReloaded().Raise(true, std::string("failed"), {}, {});
    // Two rows remain although the failed answer carried no documents, so a failure is not treated
    // as an empty mailbox.
    EXPECT_EQ(RowNames(list->transform()).size(), 2u);
}

// The place counts from zero, as the server's currentRank does, while the drawn rows count from
// one: place 0 becomes Rank1.
Value::Map Rank(const char* uid, int value, int place) {
    return {{"uid", uid}, {"displayName", uid}, {"value", value}, {"currentRank", place}};
}

// Wraps the rows the two ways an answer may look: as a map holding the list under a key, or, for a
// null key, as the bare list.
SocialResult Ranks(const char* key, std::vector<Value::Map> rows) {
    Value::List list;
    for (auto& r : rows) list.push_back(Value(r));
    SocialResult result;
    result.value = key ? Value(Value::Map{{key, Value(list)}}) : Value(list);
    return result;
}

TEST_F(SocialSamplesTest, LeaderboardDrawsOnceBothListsCameAndThePlayerOnce) {
    GameObject* board = Build("SampleLeaderboard");
    ASSERT_NE(board, nullptr);
    auto* demo = board->GetComponent<SocialLeaderboardDemo>();
    engine::Transform* content = demo->leaderboardContent.get();
    // "me" at place 1 is in this list and in the around list below, which sets up the overlap.
    demo->OnTopRanks(false, Ranks("topRanks", {Rank("ann", 300, 0), Rank("me", 200, 1)}));
    EXPECT_TRUE(RowNames(content).empty());  // nothing before the around list
    demo->OnAroundRanks(false, Ranks("aroundPlayers", {Rank("me", 200, 1)}));
    // Three entries came in but two rows are drawn, because the player's entry is shared by both
    // lists.
    EXPECT_EQ(RowNames(content), (std::vector<std::string>{"Rank1", "Rank2"}));
    // Places below the medals show their number.
    EXPECT_TRUE(Shown(content->gameObject(), "Rank1/IndexImage"));
    EXPECT_FALSE(Shown(content->gameObject(), "Rank1/IndexText"));
    // Lists apart: the around rows under a separator, at their own places.
    demo->OnTopRanks(false, Ranks(nullptr, {Rank("ann", 300, 0)}));
    // Place 40 does not touch the single top entry, so the row is kept apart by a separator and
    // named Rank41.
    demo->OnAroundRanks(false, Ranks("aroundPlayers", {Rank("me", 5, 40)}));
    Step();
    EXPECT_EQ(RowNames(content), (std::vector<std::string>{"Rank1", "Separator", "Rank41"}));
    EXPECT_EQ(TextAt(content->gameObject(), "Rank41/IndexText"), "41");
    EXPECT_EQ(TextAt(content->gameObject(), "Rank41/Score"), "5");
    // A faulted answer changes nothing.
    demo->OnTopRanks(true, {});
    // Still the two ranks and the separator, though the failed answer held no list.
    EXPECT_EQ(RowNames(content).size(), 3u);
}

TEST_F(SocialSamplesTest, SeasonStepsStayWithinTheHistory) {
    GameObject* board = Build("SampleLeaderboard");
    ASSERT_NE(board, nullptr);
    auto* demo = board->GetComponent<SocialLeaderboardDemo>();
    SocialResult history;
    // With one past season, the valid indexes are -1 for the current season and 0 for that past
    // one.
    history.documents = {{"LeaderboardHistory", "s1", true, {}, 1}};
    demo->OnHistory(false, history);
    demo->HistoryStep(-1);  // before the current season: nothing
    EXPECT_EQ(demo->HistoryIndex(), -1);
    demo->HistoryStep(1);
    EXPECT_EQ(demo->HistoryIndex(), 0);
    demo->HistoryStep(1);  // past the last season: nothing
    EXPECT_EQ(demo->HistoryIndex(), 0);
    demo->HistoryStep(-1);  // back to the current season
    EXPECT_EQ(demo->HistoryIndex(), -1);
    // A past season's ranks replace the rows, with no around block.
    SocialResult ranks;
    // A past season's rows arrive as documents, one per player, and not as a list in the result's
    // value as the live ranks do.
    ranks.documents = {{"LeaderboardHistoryRank", "r1", true, Rank("ann", 9, 0), 1}};
    demo->OnHistoryRanks(false, ranks);
    EXPECT_EQ(RowNames(demo->leaderboardContent.get()), std::vector<std::string>{"Rank1"});
}

TEST_F(SocialSamplesTest, ShellTabsAutomaticTestAndLastSignIn) {
    GameObject* shell = Build("SampleShell");
    ASSERT_NE(shell, nullptr);
    auto* ui = shell->GetComponent<SocialUIDemo>();
    EXPECT_FALSE(Shown(shell, "Tabs"));
    EXPECT_TRUE(Shown(shell, "SignIn"));
    ui->ChangeTab(2);
    // Tabs and windows are matched by child position, so window i belongs to button i. Only the
    // chosen one is shown, and its button is the one that cannot be pressed.
    for (int i = 0; i < 5; ++i) {
        engine::Transform* w = ui->window->transform()->GetChild(i);
        EXPECT_EQ(w->gameObject()->activeSelf(), i == 2) << i;
        auto* b = ui->tab->transform()->GetChild(i)->gameObject()->GetComponent<engine::Button>();
        EXPECT_EQ(b->IsInteractable(), i != 2) << i;
    }
    ui->SignInWithLast();  // a fresh install
    EXPECT_TRUE(Logged("Dont have login info"));
    // A failed sign-in during the test keeps it running: the next sign-in is a test step, not the tabs.
    ui->_autoCreateTesting = true;
    ui->OnSignedIn(false);
    EXPECT_TRUE(Logged("Login failed."));
    EXPECT_TRUE(ui->_autoCreateTesting);
    ui->OnSignedOut();  // ignored while testing
    // The tab chosen earlier is still set, which shows that signing out during the test does not
    // return the shell to the sign-in page.
    EXPECT_EQ(ui->_currentTab, 2);
    // After a whole run the next press only reports the end.
    ui->_autoCreateCurrent = ui->_autoCreateMax;
    ui->AutoCreateAndPushLeaderboard();
    EXPECT_TRUE(Logged("All Done."));
    EXPECT_FALSE(ui->_autoCreateTesting);
    ui->OnSignedOut();
    // The same call that was ignored above now takes effect, as the flag is off: -1 stands for no
    // tab.
    EXPECT_EQ(ui->_currentTab, -1);
    EXPECT_TRUE(Shown(shell, "SignIn"));
}

TEST_F(SocialSamplesTest, SwitchingTabsKeepsTheShownSamplesListening) {
    GameObject* shell = Build("SampleShell");
    ASSERT_NE(shell, nullptr);
    // The sample layouts are built inside the shell's tab windows, so switching tabs switches them
    // on and off with their listeners.
    game::LayoutBuilder::Build("Layouts/SampleChat", shell->transform()->Find("Windows/TabChat"));
    game::LayoutBuilder::Build("Layouts/SampleTeam", shell->transform()->Find("Windows/TabTeam"));
    auto* ui = shell->GetComponent<SocialUIDemo>();
    ui->ChangeTab(0);
    Step();
    game::LayoutContext::FindIn<SocialChatDemo>(shell, "Windows/TabChat/ChatSample")->Select(1);
    Step();
    // The order matters: the team window starts listening to the same guild events before the chat
    // comes back, so a window that cleared all listeners on hiding would cut off the other one.
    ui->ChangeTab(2);  // the team window listens now
    Step();
    ui->ChangeTab(0);  // and the chat again, once the team window let go of only its own
    Step();
    SocialResult members;
    members.documents = {{"User", "u1", true, {{"firebaseUserId", "u1"}, {"displayName", "Ada"}}, 1}};
    GuildListener::OnLoadMembers().Raise(false, std::nullopt, {}, members);
    auto* chat =
        game::LayoutContext::FindIn<FirestoreChatDemo>(shell, "Windows/TabChat/ChatSample/Windows/FirestoreChat");
    ASSERT_NE(chat, nullptr);
    // The name can only be known if the chat window received the member list raised after the last
    // switch.
    EXPECT_EQ(chat->NameOf("u1"), "Ada");
}

TEST_F(SocialSamplesTest, ProfileShowsTheNameAndAKnownCountryOnly) {
    // The profile reads the current user from this manager, so it is created before the profile's
    // layout is built.
    GameObject* managers = GameObject::Create("Managers");
    auto* users = managers->AddComponent<UserManager>();
    GameObject* profile = Build("SampleProfile");
    ASSERT_NE(profile, nullptr);
    auto* demo = profile->GetComponent<SocialProfileDemo>();
    ASSERT_TRUE(demo->countryDropdown);
    // Starts from option 1, so that an unknown country leaving the choice alone differs from one
    // that resets it to the first option.
    demo->countryDropdown->SetValueWithoutNotify(1);
    users->UpdateCurrentUser(DocumentSnapshot{"User", "u1", true, {{"displayName", "Ada"}, {"country", "ZZ"}}, 1});
    demo->UpdateInfo();
    EXPECT_EQ(demo->nameField->text(), "Ada");
    EXPECT_EQ(demo->countryDropdown->value(), 1);  // not among the options: unchanged
    users->UpdateCurrentUser(DocumentSnapshot{"User", "u1", true, {{"country", "DE"}}, 1});
    demo->UpdateInfo();
    // The second document has no displayName, and the field is emptied instead of keeping Ada from
    // the user before.
    EXPECT_EQ(demo->nameField->text(), "");
    // Compares the text of the chosen option, so the test does not depend on where DE stands in
    // the list.
    EXPECT_EQ(demo->countryDropdown->options[demo->countryDropdown->value()].text, "DE");
}

TEST(SampleTableTest, KnownNamesBuiltOrRefused) {
    using namespace game::samples;
    for (const char* name : {"chat", "mail", "team", "leaderboard", "shell"}) EXPECT_NE(FindSample(name), nullptr);
    std::string error;
    EXPECT_FALSE(RegisterSampleScene("nope", error));
    EXPECT_NE(error.find("unknown sample 'nope'"), std::string::npos);
    // Checks one direction only: a sample that is built has to be among the known names, while a
    // known name need not be built.
    for (const SampleScene& s : BuiltSamples()) {
        const auto& known = KnownSampleNames();
        EXPECT_NE(std::find(known.begin(), known.end(), s.name), known.end()) << s.name;
    }
    // Runs after the refused name with the same error string, so an old message in it must not
    // affect the result.
    EXPECT_TRUE(RegisterSampleScene("chat", error));
}

}  // namespace
}  // namespace Plexa::Demo::Basic
