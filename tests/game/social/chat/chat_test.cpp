// The team chat: its message record, the controller's rows from each history and the panel's actions against the
// embedded back end.
#include <gtest/gtest.h>

#include "../social_fixture.h"
#include "engine/io/data_folder.h"
#include "engine/io/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/social/chat/chat_controller.h"
#include "game/social/chat/chat_ports.h"
#include "game/social/chat/chat_rows.h"
#include "game/social/chat/chat_team_view.h"
#include "game/social/client/chat_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/client/user_manager.h"
#include "game/startup/startup_scenes.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/widgets/widget_layouts.h"
#include "support/test_engine.h"

namespace {

using namespace Plexa;
using services::backend::Json;

// Checks the team chat on three levels: plain functions on records and texts, single components
// with stubbed ports, and the whole panel against the embedded back end. The panel tests start
// with SignInWithTeam(), which creates the team and sets the ids and stubs that Join(), Post() and
// the later checks read. Messages then reach the controller in two ways: posted to the server and
// awaited by stepping frames, or built by Synthetic() and handed straight to OnGetPublicMessages()
// when exact times matter. Results are read from the controller's id list, the drawn rows and the
// server's documents.
TEST(ChatMessageAdvanceTest, ReadsTheGameFieldsKeepsDefaultsForWrongKindsAndSkipsUnknownOnes) {
    ChatMessage raw;
    raw.id = "m1";
    raw.extras = {{"typeChat", "donate_live"},
                  {"isPublic", true},
                  {"idMemberDonate", engine::Value::List{"a", 7, "b"}},
                  {"moreInfo", engine::Value::Map{{"maxDonate", 3}, {"displayName", "Ann"}}},
                  {"privateNote", "x"}};
    ChatMessageAdvance m = ChatMessageAdvance::FromMessage(raw);
    EXPECT_EQ(m.typeChat, "donate_live");
    EXPECT_TRUE(m.isPublic);
    // The 7 in the list is not a string and is dropped by itself; the names around it stay, in
    // order.
    EXPECT_EQ(m.idMemberDonate, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m.MaxDonate(), 3);
    EXPECT_TRUE(m.HasDonor("b"));
    EXPECT_TRUE(m.extras.empty());  // the unknown field is skipped

    ChatMessage wrong;
    // Every field holds another kind than expected, and each falls back on its own. Nothing is
    // converted: "yes" does not become true, and a single "a" does not become a list of one.
    wrong.extras = {{"typeChat", 5}, {"isPublic", "yes"}, {"idMemberDonate", "a"}, {"moreInfo", 1}};
    ChatMessageAdvance d = ChatMessageAdvance::FromMessage(wrong);
    EXPECT_EQ(d.typeChat, "");
    EXPECT_FALSE(d.isPublic);
    // The list is absent, not empty. CountDonate() still has to work on it and gives 0.
    EXPECT_FALSE(d.idMemberDonate);
    EXPECT_EQ(d.CountDonate(), 0);
    EXPECT_EQ(d.MaxDonate(), 0);

    // Written back: an absent giver list stays absent; "maxDonate" of another number kind reads 0.
    ChatMessage back = d.ToMessage();
    EXPECT_EQ(back.extras.count("idMemberDonate"), 0u);
    ChatMessageAdvance f = ChatMessageAdvance::Create("team", "hi", "normal", false, {{"maxDonate", 2.5}});
    EXPECT_EQ(f.MaxDonate(), 0);
    ASSERT_TRUE(f.moreInfo);
    // The map passed in had no name, so Create() added one. The next case shows that a name
    // already given is kept.
    EXPECT_TRUE(f.moreInfo->count("displayName"));
    ChatMessageAdvance g = ChatMessageAdvance::Create("team", "hi", "normal", false, {{"displayName", "Given"}});
    EXPECT_EQ(g.moreInfo->at("displayName"), engine::Value("Given"));
}

// Hours keep counting past a day: 24 * 3600 seconds read "24h", without wrapping to "00h" or
// turning into days.
TEST(AskButtonTest, TheCoolDownReadsInTotalHours) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // The first case is 14399 seconds, one short of four hours, so all three parts sit at their
    // highest before the hour turns. The last is a cool-down already over, which is held at zero
    // instead of showing a minus sign.
    for (const Case& c : std::vector<Case>{{4 * 3600 - 1, "03h 59m 59s"},
                                           {24 * 3600, "24h 00m 00s"},
                                           {3 * 3600 + 7 * 60 + 9, "03h 07m 09s"},
                                           {-5, "00h 00m 00s"}})
        EXPECT_EQ(AskButtonController::FormatRemaining(c.seconds), c.text) << c.seconds;
}

TEST(AskTextTest, ACountOfOneReadsSingularAndANameCannotNameAPlaceholder) {
    struct Case {
        const char* pattern;
        const char* name;
        int count;
        const char* text;
    };
    // The count of 10 shows that the singular depends on the whole number and not on a leading 1.
    // In the last case the braces of the name become parentheses; otherwise the name would be
    // filled in too and read "3 asked for 3 lives".
    for (const Case& c : std::vector<Case>{
             {"{displayname} asked for {count} lives", "Bob", 1, "Bob asked for 1 life"},
             {"{displayname} asked for {count} lives", "Bob", 2, "Bob asked for 2 lives"},
             {"{displayname} asked for {count} coins", "Bob", 1, "Bob asked for 1 coin"},
             {"{displayname} asked for {count} coins", "Bob", 10, "Bob asked for 10 coins"},
             {"{displayname} asked for {count} lives", "{count}", 3, "(count) asked for 3 lives"},
         })
        EXPECT_EQ(AskText(c.pattern, c.name, c.count), c.text) << c.pattern << " " << c.count;
}

// The team as the team manager would answer it.
struct TeamStub : ChatTeamPort {
    // Empty until a test fills it. TeamInfo() returns a copy, so a member added here shows up at
    // the port's next call and not in a copy handed out earlier.
    std::optional<ChatTeamInfo> info;
    int helps = 0;
    int membersChanged = 0;
    std::optional<ChatTeamInfo> TeamInfo() override { return info; }
    void OnAddHelp() override { ++helps; }
    void OnMembersChanged() override { ++membersChanged; }
};
// Answers before GetDonateLive() returns, so a test can check the outcome right after the click.
// With success false the count is still passed on, and the receiver has to disregard it.
struct MailStub : ChatMailPort {
    bool success = true;
    int count = 0;
    void GetDonateLive(std::function<void(bool, int)> callback) override { callback(success, count); }
};

class ChatLookTest : public engine::TestEngine {
  protected:
    void TearDown() override {
        // The port is static and would carry this test's stub into the next one, so it is emptied
        // while the engine is still up.
        ChatMailPort::Fill(nullptr);
        engine::TestEngine::TearDown();
    }
};

TEST_F(ChatLookTest, TheRequestButtonOutsideTheTeamScreenAsksOnlyWithRoomInTheMailbox) {
    auto mail = std::make_unique<MailStub>();
    // The port takes ownership of the stub. This plain pointer stays usable until TearDown()
    // empties the port.
    MailStub* box = mail.get();
    ChatMailPort::Fill(std::move(mail));
    engine::GameObject* go = engine::GameObject::Create("RequestLives");
    go->AddComponent<engine::Button>();
    auto* button = go->AddComponent<TeamChatRequestButton>();
    engine::GameObject* text = engine::GameObject::Create("FullText", go->transform());
    button->textFullLives = text->AddComponent<engine::Text>();
    auto* target = engine::GameObject::Create("Request", go->transform())->AddComponent<engine::Button>();
    button->requestTarget = target;
    int raised = 0, pressed = 0;
    button->OnClickRequest().Subscribe([&] { ++raised; });
    target->onClick.AddListener([&] { ++pressed; });
    // Gives the new components a frame before the first click.
    Step();
    struct Case {
        bool success;
        int count;
        int requests;
        bool fullText;
    };
    // Ten waiting gifts are the limit: 10 shows the full text and asks nothing, while 9 lets the
    // request through. The failed read comes with a count of 0, which would pass as room enough,
    // so the case proves that the success flag is looked at as well.
    for (const Case& c : std::vector<Case>{{true, 10, 0, true}, {true, 9, 1, false}, {false, 0, 0, false}}) {
        raised = pressed = 0;
        box->success = c.success;
        box->count = c.count;
        AdvanceSeconds(4);  // any earlier text animation is over
        button->OnClick();
        EXPECT_EQ(raised, c.requests) << c.count;
        // One click must both raise the event and press the target button, so the two counts have
        // to agree.
        EXPECT_EQ(pressed, c.requests) << c.count;
        EXPECT_EQ(button->IsPlayingTextAnimation(), c.fullText) << c.count;
    }
}

// The checks fall 0.9, 1.5 and 2.1 seconds after Show(): just before the fade begins at 1, halfway
// through it, and just after its end at 2.
TEST_F(ChatLookTest, TheToastStartsToFadeAfterASecondAndIsGoneASecondLater) {
    engine::GameObject* go = engine::GameObject::Create("Notice");
    auto* notice = go->AddComponent<NoticeGuild>();
    notice->_image = go->AddComponent<engine::Image>();
    notice->_text = engine::GameObject::Create("Text", go->transform())->AddComponent<engine::Text>();
    // Starts hidden, so Show() has to activate the object itself.
    go->SetActive(false);
    notice->Show(2, 1);
    AdvanceSeconds(0.9f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FLOAT_EQ(notice->_text->color.a, 1);
    AdvanceSeconds(0.6f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_LT(notice->_text->color.a, 1);
    // Image and text share one fade; a difference would leave the text floating without its
    // background or the reverse.
    EXPECT_FLOAT_EQ(notice->_image->color.a, notice->_text->color.a);
    AdvanceSeconds(0.6f);
    EXPECT_FALSE(go->activeSelf());
    // Shown again: at full opacity at once.
    notice->Show(2, 1);
    EXPECT_TRUE(go->activeSelf());
    // The previous fade ended near zero opacity. Unless Show() resets it, the second toast would
    // be active but invisible.
    EXPECT_FLOAT_EQ(notice->_image->color.a, 1);
}

// Base for the tests of the whole panel. It keeps plain pointers to the stubs and the ids of team
// and player, which are unset until SignInWithTeam() has run.
class ChatPanelTest : public social_test::SocialTest {
  protected:
    void SetUp() override {
        social_test::SocialTest::SetUp();
        game::RegisterWidgetLayouts();
        game::RegisterStartupScreens();  // the send box's field
        RegisterChatComponents();
        // The event is static and the callback captures the fixture, so the token is kept for
        // TearDown() to unsubscribe before the fixture goes away.
        newMessages = GuildChatEvents::OnGetNewMessage().Subscribe([this](int n) { lastNew = n; });
    }
    void TearDown() override {
        GuildChatEvents::OnGetNewMessage().Unsubscribe(newMessages);
        ChatTeamPort::Fill(nullptr);
        ChatMailPort::Fill(nullptr);
        social_test::SocialTest::TearDown();
    }
    // Signs in, creates a team and reloads the user document so the player's team is known.
    void SignInWithTeam() {
        bool signedIn = false;
        SocialListener::OnLoggedIn().Subscribe([&](bool ok) { signedIn = ok; });
        PlaceManagers(true);
        // After the start-up's own filling: the team and the mailbox as the test sets them.
        auto team = std::make_unique<TeamStub>();
        // Ownership moves into the port on the next line; the pointer is kept so that tests can
        // change the stub's answers and read its counts.
        teamPort = team.get();
        ChatTeamPort::Fill(std::move(team));
        auto mail = std::make_unique<MailStub>();
        mailPort = mail.get();
        ChatMailPort::Fill(std::move(mail));
        ASSERT_TRUE(StepUntil([&] { return signedIn; }, 20));
        // Empty means no answer yet, which the wait below can tell apart from an answer that
        // reports an error.
        std::optional<services::backend::FunctionResult> created;
        client->CallAsync("createGuild", {{"name", "Holes"}}).ContinueWith([&](const auto& t) {
            created = t.Result();
        });
        ASSERT_TRUE(StepUntil([&] { return created.has_value(); }, 10));
        ASSERT_TRUE(created->ok) << created->error;
        created->result.Find("guildId")->TryGet(guild);
        bool loaded = false;
        UserManager::instance()->LoadUser([&](bool, bool) { loaded = true; });
        ASSERT_TRUE(StepUntil([&] { return loaded; }, 10));
        me = LoginManager::UserId();
        // The player is the sole member at first; Join() appends the others.
        teamPort->info = ChatTeamInfo{guild, "Holes", "0", {{me, "Me", {}}}};
    }
    // A teammate signed in on the core directly.
    struct Mate {
        // The token makes a call to the core run as this teammate; the uid is how documents and
        // the member list refer to him.
        std::string token, uid;
    };
    // Goes through sign-in, display name and team application on the core, then adds the member to
    // the stub by hand, because the panel gets its members from the port and not from the server.
    // Needs the team of SignInWithTeam().
    Mate Join(const std::string& name) {
        Json a = Core("auth.anonymous", Json::object());
        Mate m{a.value("idToken", ""), a["user"].value("uid", "")};
        Core("db.commit",
             {{"writes",
               Json::array({{{"kind", "merge"}, {"path", "User/" + m.uid}, {"data", {{"displayName", name}}}}})}},
             m.token);
        Json joined = Core("fn.call", {{"name", "sendGuildApplication"}, {"data", {{"guildId", guild}}}}, m.token);
        EXPECT_TRUE(joined.value("ok", false)) << joined.dump();
        teamPort->info->members.push_back({m.uid, name, {}});
        return m;
    }
    // Writes the chat document directly as the teammate, past the controller, so it arrives the
    // way another device's message would. The channel is added to a copy of the data. On refusal
    // the back end's code is returned, which then shows in the failed comparison.
    std::string Post(const Mate& m, const std::string& id, const Json& data) {
        Json d = data;
        d["channel"] = guild;
        Json r = Core("db.commit",
                      {{"writes", Json::array({{{"kind", "set"}, {"path", "UserChat/" + id}, {"data", d}}})}}, m.token);
        return r.value("ok", false) ? "ok" : r.value("code", "");
    }
    ChatTeamView* OpenPanel() {
        ChatTeamView* view = ChatTeamView::BuildPanel(nullptr);
        EXPECT_NE(view, nullptr);
        if (!view) return nullptr;
        // The controller is set up before the panel is shown.
        view->GetChatController()->SetUpChat();
        view->Show();
        return view;
    }
    // Collects the rows of one kind as they are now. Items without data are left out, so callers
    // may read Data without a check.
    template <typename T>
    std::vector<T*> Rows(ChatTeamView* view) {
        std::vector<T*> out;
        for (auto* r : view->gameObject()->GetComponentsInChildren<T>(false))
            if (r->Data) out.push_back(r);
        return out;
    }

    TeamStub* teamPort = nullptr;
    MailStub* mailPort = nullptr;
    std::string guild, me;
    // The number from the latest new-message event; tests reset it before the step they want to
    // observe.
    int lastNew = 0;
    engine::EventToken newMessages = 0;
};

TEST_F(ChatPanelTest, MessagesBecomeRowsOnceTeammatesCountAsUnreadAndTheHistoryOutlivesARestart) {
    SignInWithTeam();
    ChatTeamView* view = OpenPanel();
    ASSERT_TRUE(view);
    ChatController* chat = view->GetChatController();
    // Marks what is there as seen, so that the later count covers just what arrives from here on.
    chat->SetLastTimeSeen();
    // Lines go out through the send box, which stays open and empty for the next one; a line of spaces sends
    // nothing.
    Step();
    auto* input = game::LayoutContext::FindIn<engine::InputField>(view->gameObject(), "SendBox/Input");
    auto* send = game::LayoutContext::FindIn<engine::Button>(view->gameObject(), "SendBox/Send");
    ASSERT_TRUE(input && send);
    input->SetText("   ");
    send->onClick.Invoke();
    input->SetText("hello <b>team</b>");
    send->onClick.Invoke();
    EXPECT_TRUE(input->gameObject()->activeInHierarchy());
    EXPECT_EQ(input->text(), "");
    ASSERT_TRUE(StepUntil([&] { return view->ListMessageID().size() == 1; }, 10));
    // The id enters the list before its row is drawn, so up to a second is allowed for drawing.
    // The result is ignored because the size check below decides.
    StepUntil([&] { return !Rows<ItemMeChat>(view).empty(); }, 1);
    auto mine = Rows<ItemMeChat>(view);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]->_nameUser->text(), "You");
    // Markup is drawn as typed: tags off, no look-alike characters the font cannot draw.
    EXPECT_EQ(mine[0]->_chat->text(), "hello <b>team</b>");
    EXPECT_FALSE(mine[0]->_chat->richText);

    // A teammate's message counts as new and shows his member name; the same message again stays one row.
    Mate bob = Join("Bob");
    lastNew = 0;
    // The message carries the name "Old" while the team lists the sender as "Bob". The row must
    // take the team's name.
    ASSERT_EQ(Post(bob, "b1", {{"typeChat", "normal"}, {"message", "hi"}, {"moreInfo", {{"displayName", "Old"}}}}),
              "ok");
    ASSERT_TRUE(StepUntil([&] { return view->ListMessageID().size() == 2; }, 10));
    // Exactly 1: the player's own line does not count as unread.
    EXPECT_EQ(lastNew, 1);
    StepUntil([&] { return Rows<ItemTheirChat>(view).size() > 1; }, 1);
    bool named = false;
    for (auto* r : Rows<ItemTheirChat>(view))
        if (r->Data->Message.id == "b1") named = r->_nameUser->text() == "Bob";
    EXPECT_TRUE(named);
    // Unknown kinds and expired requests get no row.
    ASSERT_EQ(Post(bob, "weird", {{"typeChat", "mystery"}, {"message", "?"}}), "ok");
    // A condition that stays false simply lets the given time run. Without this second the next
    // check could pass just because the message had not arrived yet.
    StepUntil([] { return false; }, 1);
    EXPECT_EQ(view->ListMessageID().size(), 2u);

    // A restart: a new panel reads the kept history file first.
    ChatHistoryWriter::Instance().Flush();
    EXPECT_TRUE(engine::DataFolder::Exists("Plexa_ChatHistory_" + guild + ".bin"));
    engine::Destroy(view->gameObject());
    // Gives the destroyed panel a frame to go before its successor is built.
    Step();
    ChatTeamView* again = OpenPanel();
    ASSERT_TRUE(again);
    ASSERT_TRUE(StepUntil([&] { return again->ListMessageID().size() == 2; }, 10));
}

TEST_F(ChatPanelTest, GivingGoesThroughTheBackEndOnceAndAFullRequestLeavesTheList) {
    SignInWithTeam();
    ChatTeamView* view = OpenPanel();
    ASSERT_TRUE(view);
    Mate bob = Join("Bob");
    // With "maxDonate" at 1 a single gift fills the request, so one click covers both giving and
    // leaving the list.
    ASSERT_EQ(Post(bob, "ask1",
                   {{"typeChat", "donate_live"},
                    {"message", "asked for lives"},
                    {"isPublic", true},
                    {"moreInfo", {{"maxDonate", 1}}}}),
              "ok");
    ASSERT_TRUE(StepUntil([&] { return view->ListMessageID().size() == 1; }, 10));
    StepUntil([&] { return !Rows<ItemDonate>(view).empty(); }, 1);
    auto asks = Rows<ItemDonate>(view);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_TRUE(asks[0]->ButtonEnabled());
    EXPECT_EQ(asks[0]->_point->text(), "0/1");
    // -1 stands for no answer yet; the event turns it into 0 or 1, so a refusal ends the wait too
    // and is then caught by the comparison.
    int donated = -1;
    auto token = GuildChatEvents::OnDonate().Subscribe([&](ItemChatBase*, bool ok) { donated = ok; });
    const int coins = game::GameData::GetCoin();
    asks[0]->OnClickHelp();
    ASSERT_TRUE(StepUntil([&] { return donated >= 0; }, 10));
    // The callback writes to a local of this test and must not stay subscribed beyond it.
    GuildChatEvents::OnDonate().Unsubscribe(token);
    EXPECT_EQ(donated, 1);
    EXPECT_EQ(teamPort->helps, 1);
    // The game's life row pays the giver his 5 coins once, for the help the back end took.
    EXPECT_EQ(game::GameData::GetCoin(), coins + 5);
    // The server mailed Bob one life and counted the help; the full request leaves the list.
    Json mail = Core("db.query",
                     {{"collection", "UserMail"},
                      {"filters", Json::array({{{"field", "uid"}, {"op", "whereEqualTo"}, {"value", bob.uid}}})}},
                     bob.token);
    ASSERT_EQ(mail["docs"].size(), 1u);
    EXPECT_EQ(mail["docs"][0]["data"]["GiftMails"][0]["nameGift"], "live");
    EXPECT_TRUE(StepUntil([&] { return view->ListMessageID().empty(); }, 5));
    // A second give to the same request is refused by the back end.
    Json again = Core("fn.call", {{"name", "donateHelpRequest"}, {"data", {{"requestId", "ask1"}}}},
                      Core("auth.anonymous", Json::object()).value("idToken", ""));
    // The default is true, so an answer without "ok" fails the check instead of passing as a
    // refusal.
    EXPECT_FALSE(again.value("ok", true));
}

// A team offer's message is posted once per recorded purchase; asked again (its first answer lost to a kill), the
// back end's "already rewarded" means the message is there, so the held claim counts as done, not as a failure.
TEST_F(ChatPanelTest, ATeamOfferAskedAgainForItsPurchaseCountsAsPosted) {
    SignInWithTeam();
    ChatTeamView* view = OpenPanel();
    ASSERT_TRUE(view);
    std::optional<services::backend::BackendResult> recorded;
    // The purchase is recorded first, because the message is granted against it. The key "made-up"
    // further down skips this step and is refused.
    client->RecordPurchaseAsync("txn-offer", "team_offer", services::backend::EmbeddedStoreKey().value_or(""))
        .ContinueWith([&](const auto& t) { recorded = t.Result(); });
    ASSERT_TRUE(StepUntil([&] { return recorded.has_value(); }, 10));
    ASSERT_TRUE(recorded->ok) << recorded->error;
    // Sends the offer message for one purchase and waits for the callback. No answer in time
    // counts as false, after the failed expectation has been noted.
    auto ask = [&](const std::string& purchase) {
        std::optional<bool> posted;
        view->GetChatController()->SendPublicTeamOfferMessage("Gold", purchase, [&](bool ok) { posted = ok; });
        EXPECT_TRUE(StepUntil([&] { return posted.has_value(); }, 10));
        // The function guard refuses one key twice within a second.
        StepUntil([] { return false; }, 1.1f);
        return posted.value_or(false);
    };
    EXPECT_TRUE(ask("txn-offer"));
    // The same purchase again also reports success, though nothing is added; the count of
    // documents at the end tells the two apart.
    EXPECT_TRUE(ask("txn-offer"));
    EXPECT_FALSE(ask("made-up"));
    Mate reader = Join("Reader");
    Json offers = Core("db.query",
                       {{"collection", "UserChat"},
                        {"filters", Json::array({{{"field", "channel"}, {"op", "whereEqualTo"}, {"value", guild}}})}},
                       reader.token);
    int posted = 0;
    // Each comparison adds 0 or 1, so the sum is the number of Gold offer messages in the channel.
    for (const auto& d : offers["docs"]) posted += d["data"].value("typeChat", "") == "teamOffer_Gold";
    EXPECT_EQ(posted, 1) << offers.dump();
}

TEST_F(ChatPanelTest, ANewTeamStartsAfreshAndTheLifeAskWaitsForRoomInTheMailbox) {
    SignInWithTeam();
    ChatTeamView* view = OpenPanel();
    ASSERT_TRUE(view);
    ChatController* chat = view->GetChatController();
    chat->SendPublicMessage("first");
    // Its row shows at once; the history then brings it stored.
    EXPECT_EQ(view->ListMessageID().size(), 1u);
    // Both conditions are needed: the outbox is empty once the line has been taken, while the
    // first load ends when a history has arrived.
    ASSERT_TRUE(StepUntil([&] { return chat->Outbox().empty() && !chat->IsFirstLoad(); }, 10));
    // Still one entry, so the stored message took the place of the local line instead of joining
    // it.
    EXPECT_EQ(view->ListMessageID().size(), 1u);
    view->ClearAll();
    // Clearing the view also resets the controller. If the last time or the old messages survived,
    // the next history would be taken for already known and leave the list empty.
    EXPECT_TRUE(chat->IsFirstLoad());
    EXPECT_EQ(chat->LastTime(), 0);
    EXPECT_TRUE(chat->OldChatMessageAdvances().empty());

    // Ten life gifts waiting: no request; nine: the request goes out and the cool-down is stored.
    AskButtonController* live = nullptr;
    // Inactive objects are searched too, so the button is found whether or not its part of the
    // panel is showing.
    for (auto* b : view->gameObject()->GetComponentsInChildren<AskButtonController>(true))
        if (b->typeDonate == "live") live = b;
    ASSERT_TRUE(live);
    mailPort->count = 10;
    live->OnAsk();
    StepUntil([] { return false; }, 1);
    EXPECT_TRUE(live->IsReady());
    // Nothing is stored, so a refused ask does not cost the player the cool-down.
    EXPECT_TRUE(engine::Prefs::GetString(live->_keyTimer, "").empty());
    mailPort->count = 9;
    live->OnAsk();
    // The cleared list fills again from the next history: the first message and the request.
    ASSERT_TRUE(StepUntil([&] { return view->ListMessageID().size() == 2; }, 10));
    EXPECT_FALSE(live->IsReady());
    EXPECT_FALSE(engine::Prefs::GetString(live->_keyTimer, "").empty());
    const std::string& left = live->TimerText();
    // The cool-down is four hours. Depending on how much time the wait took, the text still shows
    // the full value or has dropped below it; rfind() with position 0 tests for the beginning of
    // the text.
    EXPECT_TRUE(left == "04h 00m 00s" || left.rfind("03h 59m", 0) == 0) << left;
}

}  // namespace

namespace {

// Builds a message as a history would bring it, with the id doubling as its text. It lives for an
// hour from now unless the caller changes the ttl. The kind is written after the extras, so it
// wins over a "typeChat" among them, and equal creation and update times mean it has not been
// changed yet.
ChatMessage Synthetic(const std::string& id, const std::string& channel, const std::string& sender,
                      const std::string& kind, int64_t created, engine::Value::Map extras = {}) {
    ChatMessage m;
    m.id = id;
    m.channel = channel;
    m.sender = sender;
    m.message = id;
    m.createdAt = engine::Timestamp{created, 0};
    m.updatedAt = m.createdAt;
    m.ttl = engine::Timestamp{Plexa::TimeServer::CurrentUnixSeconds() + 3600, 0};
    m.extras = std::move(extras);
    m.extras["typeChat"] = kind;
    return m;
}

TEST_F(ChatPanelTest, TheFirstLoadPutsUnclaimedOffersLastAndSkipsExpiredFullAndUnknownMessages) {
    SignInWithTeam();
    ChatTeamView* view = OpenPanel();
    ASSERT_TRUE(view);
    ChatController* chat = view->GetChatController();
    // Lets the channel's own first history arrive before the clearing; coming later, it would use
    // up the first load that this test wants to feed by hand.
    StepUntil([] { return false; }, 0.5f);
    view->ClearAll();
    // A hundred seconds back, so that the offsets used below, up to 70, all stay in the past.
    int64_t t = Plexa::TimeServer::CurrentUnixSeconds() - 100;
    ChatMessage expired = Synthetic("expired", guild, "mate", "donate_coin", t + 4);
    // Its life ended at t, a hundred seconds ago.
    expired.ttl = engine::Timestamp{t, 0};
    std::vector<ChatMessage> history = {
        Synthetic("mateOffer", guild, "mate", "teamOffer_Gold", t + 1),
        Synthetic("hello", guild, "mate", "normal", t + 2),
        Synthetic("myOffer", guild, me, "teamOffer_Silver", t + 3),
        expired,
        Synthetic("full", guild, "mate", "donate_live", t + 5,
                  {{"idMemberDonate", engine::Value::List{"x"}}, {"moreInfo", engine::Value::Map{{"maxDonate", 1}}}}),
        Synthetic("odd", guild, "mate", "mystery", t + 6),
        Synthetic("ask", guild, "mate", "donate_live", t + 7, {{"moreInfo", engine::Value::Map{{"maxDonate", 3}}}}),
    };
    chat->OnGetPublicMessages(guild, history);
    // Seven messages give four rows. "expired" is past its ttl, "full" has 1 giver of 1, and "odd"
    // has an unknown kind. "mateOffer" is the oldest at t + 1 yet goes to the end, while the
    // player's own offer keeps its place by time.
    EXPECT_EQ(view->ListMessageID(), (std::vector<std::string>{"hello", "myOffer", "ask", "mateOffer"}));
    EXPECT_FALSE(chat->IsFirstLoad());

    // A new answer redraws its row in place; the same history again adds nothing.
    history.back().updatedAt = engine::Timestamp{t + 50, 0};
    history.back().extras["idMemberDonate"] = engine::Value::List{"someone"};
    chat->OnGetPublicMessages(guild, history);
    EXPECT_EQ(view->GetIndexOfMessage("ask"), 2);
    EXPECT_EQ(view->ListMessageID().size(), 4u);
    auto data = std::static_pointer_cast<ItemChatData>(view->infiniteScroll->GetItemData(2));
    ASSERT_TRUE(data);
    // Read from the list's data at the old index, which shows that the new giver reached the
    // existing row.
    EXPECT_EQ(data->Message.CountDonate(), 1);
    // After the first load a new offer keeps its time order.
    history.push_back(Synthetic("lateOffer", guild, "mate", "teamOffer_Bronze", t + 60));
    history.push_back(Synthetic("late", guild, "mate", "normal", t + 61));
    chat->OnGetPublicMessages(guild, history);
    EXPECT_EQ(view->ListMessageID().back(), "late");
    // Index 4 comes right after the four earlier rows, with "late" behind it. Under the first-load
    // rule the offer would have been moved past "late".
    EXPECT_EQ(view->GetIndexOfMessage("lateOffer"), 4);
    // A late answer of a channel no longer listened to is dropped.
    chat->OnGetPublicMessages("otherTeam", {Synthetic("stray", "otherTeam", "mate", "normal", t + 70)});
    // -1 means the id is not in the list.
    EXPECT_EQ(view->GetIndexOfMessage("stray"), -1);
}

TEST_F(ChatPanelTest, ALineArrivingAfterANewerOneTakesItsPlaceAndANoticeReadsTheTeamAgain) {
    SignInWithTeam();
    ChatTeamView* view = OpenPanel();
    ASSERT_TRUE(view);
    ChatController* chat = view->GetChatController();
    StepUntil([] { return false; }, 0.5f);
    view->ClearAll();
    int64_t t = Plexa::TimeServer::CurrentUnixSeconds() - 100;
    std::vector<ChatMessage> history = {Synthetic("a", guild, "mate", "normal", t + 1),
                                        Synthetic("c", guild, "mate", "normal", t + 3)};
    chat->OnGetPublicMessages(guild, history);
    // The first load has no membership notice, so the team has not been asked for again.
    EXPECT_EQ(teamPort->membersChanged, 0);
    // Committed after "c" though stamped before it (parallel commits): it gets its row, in time order.
    history.insert(history.begin() + 1, Synthetic("b", guild, "mate", "normal", t + 2));
    history.push_back(Synthetic("joined", guild, "bob", "notification", t + 4));
    chat->OnGetPublicMessages(guild, history);
    EXPECT_EQ(view->ListMessageID(), (std::vector<std::string>{"a", "b", "c", "joined"}));
    // A membership notice after the first load: the team manager reads the team afresh.
    EXPECT_EQ(teamPort->membersChanged, 1);
    // The same history a second time must neither add rows nor count the notice again; otherwise
    // each update of the channel would reload the team.
    chat->OnGetPublicMessages(guild, history);
    EXPECT_EQ(view->ListMessageID().size(), 4u);
    EXPECT_EQ(teamPort->membersChanged, 1);
}

TEST_F(ChatPanelTest, TheChannelKeepsFollowingTheNewestFiftyPastItsFiftiethLine) {
    SignInWithTeam();
    ChatTeamView* view = OpenPanel();
    ASSERT_TRUE(view);
    ChatController* chat = view->GetChatController();
    Mate bob = Join("Bob");
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(Post(bob, "m" + std::to_string(i), {{"typeChat", "normal"}, {"message", "line"}}), "ok");
    // Looks in the controller's kept messages, not in the rows, since the limit applies to those.
    auto has = [&](const std::string& id) {
        const auto& kept = chat->CacheMessages();
        return std::any_of(kept.begin(), kept.end(), [&](const auto& m) { return m.id == id; });
    };
    ASSERT_TRUE(StepUntil([&] { return has("m59"); }, 10));
    EXPECT_EQ(chat->CacheMessages().size(), static_cast<size_t>(ChatController::kHistoryLimit));
    // Of the 60 lines m0 to m59 the newest 50 are m10 to m59, so m9 is the first that must have
    // dropped out.
    EXPECT_FALSE(has("m9"));
    EXPECT_EQ(view->ListMessageID().back(), "m59");
}

TEST_F(ChatPanelTest, ALineTypedWhileTheServerIsAwayWaitsThenGoesOutOnceOrIsMarkedFailedWithARetry) {
    SignInWithTeam();
    ChatTeamView* view = OpenPanel();
    ASSERT_TRUE(view);
    ChatController* chat = view->GetChatController();
    StepUntil([] { return false; }, 0.5f);
    // Finds the row by message id at every call, because a redraw may put the message into another
    // item; a kept pointer could then show a different line.
    auto row = [&](const std::string& id) -> ItemMeChat* {
        for (auto* r : Rows<ItemMeChat>(view))
            if (r->Data->Message.id == id) return r;
        return nullptr;
    };
    Mate reader = Join("Reader");
    // The team's lines on the server, oldest first.
    auto stored = [&]() {
        Json q = Core("db.query",
                      {{"collection", "UserChat"},
                       {"filters", Json::array({{{"field", "channel"}, {"op", "whereEqualTo"}, {"value", guild}}})}},
                      reader.token);
        std::vector<std::pair<int64_t, std::string>> lines;
        for (const auto& d : q.value("docs", Json::array()))
            lines.emplace_back(d["data"]["createdAt"].value("$ts", int64_t{0}), d["data"].value("message", ""));
        // Pairs sort by creation time first; the text decides only between equal times.
        std::sort(lines.begin(), lines.end());
        std::vector<std::string> texts;
        for (const auto& l : lines) texts.push_back(l.second);
        return texts;
    };

    // Away: the line shows at once as on its way and waits for the connection.
    transport->down = true;
    chat->SendPublicMessage("one");
    ASSERT_EQ(chat->Outbox().size(), 1u);
    // The id is given when the line is typed and stays the same through waiting and sending, so
    // the row can be followed by it all the way.
    const std::string one = chat->Outbox()[0].message.id;
    StepUntil([&] { return row(one) != nullptr; }, 1);
    ASSERT_TRUE(row(one));
    EXPECT_EQ(row(one)->_time->text(), ItemMeChat::kSending);
    chat->SendPublicMessage("two");  // queued behind it, in the order typed
    // Three seconds without a connection are still within the allowed wait: both lines stay queued
    // and neither is given up.
    StepUntil([] { return false; }, 3);
    EXPECT_EQ(chat->Outbox().size(), 2u);
    EXPECT_EQ(view->ListMessageID().size(), 2u);
    // Back: both go out, in order, and become the stored lines.
    transport->down = false;
    ASSERT_TRUE(StepUntil([&] { return chat->Outbox().empty(); }, 10));
    // The outbox can be empty a little before the row is redrawn, so the change of its text is
    // awaited separately.
    ASSERT_TRUE(StepUntil([&] { return row(one) && row(one)->_time->text() != ItemMeChat::kSending; }, 5));
    EXPECT_EQ(stored(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(view->ListMessageID().size(), 2u);

    // A lost answer: sent again under the same id, one document.
    transport->loseCommitAnswers = true;
    chat->SendPublicMessage("three");
    // Long enough for the commit to go out and its answer to be lost before answers are let
    // through again.
    StepUntil([] { return false; }, 0.5f);
    transport->loseCommitAnswers = false;
    ASSERT_TRUE(StepUntil([&] { return chat->Outbox().empty(); }, 10));
    EXPECT_EQ(stored(), (std::vector<std::string>{"one", "two", "three"}));

    // Away for longer than the wait: marked failed, with a retry that sends it.
    transport->down = true;
    chat->SendPublicMessage("four");
    const std::string four = chat->Outbox().back().message.id;
    // A failed line stays in the outbox, so back() remains valid here. The time limit is the
    // controller's own wait plus five seconds of margin.
    ASSERT_TRUE(StepUntil([&] { return chat->Outbox().back().state == OutgoingChatLine::State::Failed; },
                          static_cast<float>(ChatController::kWaitForConnectionSeconds) + 5));
    // A moment for the row to be redrawn with its new state.
    StepUntil([] { return false; }, 0.2f);
    ASSERT_TRUE(row(four));
    EXPECT_EQ(row(four)->_time->text(), ItemMeChat::kNotSent);
    ASSERT_TRUE(row(four)->_retryButton);
    EXPECT_TRUE(row(four)->_retryButton->gameObject()->activeSelf());
    transport->down = false;
    // The retry sends the waiting line itself instead of typing a new one, so the row keeps its id
    // and the server ends up with a single "four".
    row(four)->_retryButton->Press();
    ASSERT_TRUE(StepUntil([&] { return chat->Outbox().empty(); }, 10));
    EXPECT_EQ(stored(), (std::vector<std::string>{"one", "two", "three", "four"}));
    StepUntil([&] { return row(four) && !row(four)->_retryButton->gameObject()->activeSelf(); }, 5);
    EXPECT_FALSE(row(four)->_retryButton->gameObject()->activeSelf());
    // Four lines typed, four entries: neither the resending nor the retry left a second row.
    EXPECT_EQ(view->ListMessageID().size(), 4u);
}

}  // namespace
