// The chat client and its history file.
#include "../social_fixture.h"
#include "engine/io/cache_repull.h"
#include "engine/io/data_folder.h"
#include "game/social/client/chat_manager.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/login_manager.h"

namespace {

using namespace Plexa;

// Builds a line of channel team1 with both times in whole seconds. The creation time decides its
// place in the history, the update time which line counts as last updated. Message("a", 100, 200)
// has the text "ma".
ChatMessage Message(const std::string& id, int64_t created, int64_t updated) {
    ChatMessage m;
    m.id = id;
    m.channel = "team1";
    m.message = "m" + id;
    m.createdAt = engine::Timestamp{created, 0};
    m.updatedAt = engine::Timestamp{updated, 0};
    return m;
}

// GoogleTest makes a new fixture object for each test, so each one also gets its own folder member
// and starts without the history files of the test before.
class ChatHistoryTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder folder;
};

// Three merges into one list: one that overflows the limit, one with an edit and a duplicate, and
// one with limit 0.
TEST_F(ChatHistoryTest, MergeReplacesByIdOrdersByCreationAndKeepsTheNewest) {
    std::vector<ChatMessage> kept;
    std::vector<ChatMessage> first;
    for (int i = 0; i < 48; ++i) first.push_back(Message("k" + std::to_string(i), 100 + i, 100 + i));
    ChatHistory::MergeMessages(kept, first, 50);
    std::vector<ChatMessage> next;
    for (int i = 0; i < 5; ++i) next.push_back(Message("n" + std::to_string(i), 10 + i, 10 + i));  // older ones
    ChatHistory::MergeMessages(kept, next, 50);
    // 48 + 5 = 53 lines against a limit of 50, so the three oldest by creation go: n0, n1 and n2.
    // They are dropped although they came in the later merge, which leaves n3 in front.
    ASSERT_EQ(kept.size(), 50u);
    EXPECT_EQ(kept.front().id, "n3");
    // Same id and creation time as the kept k5 but a later update time, so it replaces that line
    // instead of adding one.
    ChatMessage edited = Message("k5", 105, 900);
    edited.message = "edited";
    ChatMessage twice = Message("x", 500, 500);
    // An id that occurs twice within one merge is also kept once. The list grows to 51 and loses
    // its oldest line, n3; k5 is far from that end, so the lookup below finds it.
    ChatHistory::MergeMessages(kept, {edited, twice, twice}, 50);
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const ChatMessage& m) { return m.id == "x"; }), 1);
    EXPECT_EQ(std::find_if(kept.begin(), kept.end(), [](const ChatMessage& m) { return m.id == "k5"; })->message,
              "edited");
    // Limit 0 empties the list even when there is nothing new to merge.
    ChatHistory::MergeMessages(kept, {}, 0);
    EXPECT_TRUE(kept.empty());
}

// Both the ids and the order of arrival would put "aa" first. Only the part of the timestamp below
// the second, 0.2 against 0.7, gives the expected order.
TEST_F(ChatHistoryTest, LinesOfOneSecondKeepTheirSendingOrderWhenTheyArriveNewestFirst) {
    ChatMessage hello = Message("zz", 100, 100);
    ChatMessage ask = Message("aa", 100, 100);
    hello.createdAt = engine::Timestamp{100, 200'000'000};
    ask.createdAt = engine::Timestamp{100, 700'000'000};
    std::vector<ChatMessage> kept;
    ChatHistory::MergeMessages(kept, {ask, hello}, 50);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].id, "zz");
    EXPECT_EQ(kept[1].id, "aa");
}

TEST_F(ChatHistoryTest, TheFileKeepsTheHistoryAndADamagedOneCostsOnlyItself) {
    {
        ChatHistory h("team1");
        // No file yet means no history, which differs from an empty one.
        EXPECT_FALSE(h.SaveData());
        ChatMessage pending = Message("p", 0, 0);
        pending.createdAt = engine::Value();  // the server has not filled it in yet
        pending.updatedAt = engine::Value(engine::ServerTimestamp{});
        h.Save("team1", {Message("a", 100, 100), Message("b", 200, 300), Message("c", 250, 300), pending}, 50);
    }
    // Save only queues the write; Flush waits until the file is on disk, as the checks on the
    // folder below need.
    ChatHistoryWriter::Instance().Flush();
    EXPECT_TRUE(engine::DataFolder::Exists("Plexa_ChatHistory_team1.bin"));
    // A second object, so the lines come from the file and not from the memory of the first.
    ChatHistory again("team1");
    ASSERT_TRUE(again.SaveData());
    ASSERT_EQ(again.SaveData()->size(), 4u);  // the pending message kept with the merge's time
    ASSERT_TRUE(again.GetLastUpdatedMessage());
    // The pending message was given the time of the merge, far later than the update times 100 and
    // 300 of the others, so it is the last updated.
    EXPECT_EQ(again.GetLastUpdatedMessage()->id, "p");

    // Truncated, another version, oversized: no history, one log line, nothing thrown.
    auto bytes = *engine::DataFolder::ReadBytes("Plexa_ChatHistory_team1.bin");
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> version = bytes;
    // Only this byte differs from the good file, so the refusal comes from it and not from damage
    // elsewhere.
    version[4] = 2;
    std::vector<Case> damaged = {{"truncated", std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2)},
                                 {"other version", version},
                                 {"10 MB", std::vector<uint8_t>(10u * 1024 * 1024, 1)}};
    for (const auto& c : damaged) {
        engine::DataFolder::WriteBytes("Plexa_ChatHistory_team1.bin", c.bytes);
        // A new object for each case reads the file afresh; c.name tells which case failed.
        EXPECT_FALSE(ChatHistory("team1").SaveData()) << c.name;
    }
    // One bad entry is skipped, the rest kept.
    engine::Value::List list = {engine::Value(Message("a", 1, 1).ToDictionary()),
                                engine::Value(engine::Value::Map{{"id", "nope"}}), engine::Value(7)};
    ObjectSerialize::SerializeToFile(engine::Value(list), "Plexa_ChatHistory_team1.bin");
    ChatHistory partial("team1");
    ASSERT_TRUE(partial.SaveData());
    EXPECT_EQ(partial.SaveData()->size(), 1u);
}

// There is no Flush between saving and reading, so a read must take queued writes into account.
// Each round adds one new id to what earlier rounds left: after round 3 there are 4 lines. Twenty
// rounds stay below the limit of 50, so nothing is dropped.
TEST_F(ChatHistoryTest, AReadSeesWhatIsQueuedForTheFile) {
    for (int round = 0; round < 20; ++round) {  // the writer may be anywhere in its work when the next read comes
        ChatHistory h("team1");
        h.Save("team1", {Message("r" + std::to_string(round), 100 + round, 100 + round)}, 50);
        ChatHistory read("team1");
        ASSERT_TRUE(read.SaveData());
        EXPECT_EQ(read.SaveData()->size(), static_cast<size_t>(round + 1));
    }
    ChatHistory("team1").ClearHistory();
    EXPECT_FALSE(ChatHistory("team1").SaveData());  // the removal is queued: the old file does not come back
    // The removal is carried out after the writes queued before it, so none of them leaves the
    // file behind.
    ChatHistoryWriter::Instance().Flush();
    EXPECT_FALSE(engine::DataFolder::Exists("Plexa_ChatHistory_team1.bin"));
}

// The refused names are empty, contain a slash, dots or a space, or are 65 characters long. Such a
// channel has no SavePath, and saving or clearing it does nothing.
TEST_F(ChatHistoryTest, ChannelNamesThatCannotNameAFileAreRefused) {
    // A file that is not a history, to show that clearing channels such as "../secret" leaves its
    // neighbours alone.
    engine::DataFolder::WriteText("secret.txt", "keep me");
    for (const std::string& bad :
         std::vector<std::string>{"", "../secret", "a/b", "..", "team 1", std::string(65, 'a')}) {
        ChatHistory h(bad);
        EXPECT_FALSE(h.SavePath()) << bad;
        h.Save(bad, {Message("a", 1, 1)}, 50);
        h.ClearHistory();
    }
    EXPECT_TRUE(engine::DataFolder::Exists("secret.txt"));
    EXPECT_EQ(ChatHistory("abc").SavePath(), std::optional<std::string>("Plexa_ChatHistory_abc.bin"));
    ChatHistory("nothing").ClearHistory();  // no file: nothing happens
}

// Keeps what the chat client reports: for each delivery the channel and the number of lines, and
// from OnListened only the latest results. The number grows as the history does, so the tests wait
// for a size and not for a number of deliveries.
struct Recorder : IChatListener {
    std::vector<std::pair<std::string, size_t>> received;
    std::vector<bool> listened;
    void OnGetPublicMessages(const std::string& channel, const std::vector<ChatMessage>& messages) override {
        received.emplace_back(channel, messages.size());
    }
    void OnListened(const std::vector<std::string>&, const std::vector<bool>& results) override { listened = results; }
};

// Runs each test twice, with GetParam choosing between the embedded back end and a server.
class ChatClientTest : public social_test::SocialTest, public ::testing::WithParamInterface<bool> {
  protected:
    bool OnServer() const override { return GetParam(); }
    // Kept by the fixture: the chat client still tells its listener when the managers are torn down.
    Recorder recorder;
    // A member and not a local, because the handler that sets it captures this and stays
    // subscribed after the wait.
    bool signedIn = false;
};

// After a damaged or reset data folder the channel is pulled whole and replaces its file: a line the back end does not
// hold, stamped after all it holds, no longer hides them behind the "changed after" bound.
TEST_P(ChatClientTest, AfterADamagedDataFolderTheHistoryIsPulledWholeAndReplacesTheFile) {
    SocialListener::OnLoggedIn().Subscribe([this](bool ok) { signedIn = ok; });
    PlaceManagers(true);
    ASSERT_TRUE(StepUntil([&] { return signedIn; }, 20));
    std::optional<services::backend::FunctionResult> created;
    // The new guild's id is used as the channel name. The back end refuses messages to a team that
    // is not the user's own, so the guild has to exist before anything is sent.
    client->CallAsync("createGuild", {{"name", "Holes"}}).ContinueWith([&](const auto& t) { created = t.Result(); });
    ASSERT_TRUE(StepUntil([&] { return created.has_value(); }, 10));
    ASSERT_TRUE(created->ok) << created->error;
    std::string guild;
    created->result.Find("guildId")->TryGet(guild);
    ChatManager* chat = ChatManager::instance();
    ASSERT_TRUE(chat && chat->Client);
    chat->AddListener(&recorder);
    ChatMessage hello;
    hello.channel = guild;
    hello.message = "hello";
    hello.extras["typeChat"] = "normal";
    std::optional<bool> sent;
    chat->Client->SendPublicMessage(hello, 3600, [&](bool ok, const std::string&) { sent = ok; });
    ASSERT_TRUE(StepUntil([&] { return sent.has_value(); }, 10));
    ASSERT_TRUE(*sent);

    // A line that only the file will hold, stamped far later than hello. Asking for changes after
    // that time would not bring hello.
    ChatMessage ghost = hello;
    ghost.id = "ghost";
    ghost.message = "from a database since set aside";
    ghost.createdAt = engine::Timestamp{4102444800, 0};
    ghost.updatedAt = engine::Timestamp{4102444800, 0};
    ChatHistory(guild).Save(guild, {ghost}, 50);
    // The ghost must be in the file before the mark is set, so that the pull finds something to
    // replace.
    ChatHistoryWriter::Instance().Flush();
    // Asks for the caches to be pulled whole; the text is the reason given. The chat's share of
    // the mark is gone once the pull is done, as the last check shows.
    engine::CacheRepull::Mark("backend/backend.db was salvaged");
    recorder.received.clear();
    chat->Client->Listen({guild}, 50);
    ASSERT_TRUE(StepUntil([&] { return !recorder.received.empty(); }, 10));
    ChatHistoryWriter::Instance().Flush();
    auto kept = ChatHistory(guild).SaveData();
    ASSERT_TRUE(kept);
    std::vector<std::string> lines;
    for (const auto& m : *kept) lines.push_back(m.message);
    // Compares the whole list: hello has come from the back end and the ghost is gone. A merge
    // with the old file would have kept both.
    EXPECT_EQ(lines, std::vector<std::string>{"hello"});
    EXPECT_FALSE(engine::CacheRepull::Pending(engine::CacheRepull::kChat));
}

TEST_P(ChatClientTest, TheTeamChannelIsFollowedAndOtherChannelsAreRefused) {
    SocialListener::OnLoggedIn().Subscribe([this](bool ok) { signedIn = ok; });
    PlaceManagers(true);
    ASSERT_TRUE(StepUntil([&] { return signedIn; }, 20));
    std::optional<services::backend::FunctionResult> created;
    client->CallAsync("createGuild", {{"name", "Holes"}}).ContinueWith([&](const auto& t) { created = t.Result(); });
    ASSERT_TRUE(StepUntil([&] { return created.has_value(); }, 10));
    ASSERT_TRUE(created->ok) << created->error;
    std::string guild;
    created->result.Find("guildId")->TryGet(guild);

    ChatManager* chat = ChatManager::instance();
    ASSERT_TRUE(chat && chat->Client);
    chat->AddListener(&recorder);
    // One good channel and one that cannot name a file. The results come in the order of the
    // channels, and the refused one does not stop the other.
    chat->Client->Listen({guild, "../escape"}, 50);
    EXPECT_EQ(recorder.listened, (std::vector<bool>{true, false}));
    // The first delivery comes before any message is sent. It also makes recorder.received.back()
    // valid in the waits below.
    ASSERT_TRUE(StepUntil([&] { return !recorder.received.empty(); }, 10));
    ChatMessage hello;
    hello.channel = guild;
    hello.message = "hello";
    hello.extras["typeChat"] = "normal";
    std::optional<bool> sent;
    chat->Client->SendPublicMessage(hello, 3600, [&](bool ok, const std::string&) { sent = ok; });
    ASSERT_TRUE(StepUntil([&] { return sent.has_value(); }, 10));
    EXPECT_TRUE(*sent);
    ASSERT_TRUE(StepUntil([&] { return recorder.received.back().second == 1; }, 10));
    ChatHistoryWriter::Instance().Flush();
    const std::string file = "Plexa_ChatHistory_" + guild + ".bin";
    // The file as it stands with one line, kept to be put back later.
    auto beforeKill = engine::DataFolder::ReadBytes(file);
    ASSERT_TRUE(beforeKill);

    // Killed before the newer lines reached the file: the file is older, and listening again fetches the rest.
    for (const char* text : {"two", "three"}) {
        ChatMessage line = hello;
        line.message = text;
        std::optional<bool> ok;
        chat->Client->SendPublicMessage(line, 3600, [&](bool s, const std::string&) { ok = s; });
        ASSERT_TRUE(StepUntil([&] { return ok.has_value(); }, 10));
    }
    ASSERT_TRUE(StepUntil([&] { return recorder.received.back().second == 3; }, 10));
    // Flushed before the old file is put back; a write still in the queue would otherwise
    // overwrite it with all three lines.
    ChatHistoryWriter::Instance().Flush();
    engine::DataFolder::WriteBytes(file, *beforeKill);
    chat->Client->StopListening({guild});
    // Without this the last delivery, which already counts 3, would end the wait below before
    // anything was fetched.
    recorder.received.clear();
    chat->Client->Listen({guild}, 50);
    // One line comes from the old file and two from the back end, 1 + 2 = 3. The list is checked
    // for being empty first, since back() on an empty vector is undefined.
    ASSERT_TRUE(StepUntil([&] { return !recorder.received.empty() && recorder.received.back().second == 3; }, 10));
    ChatHistoryWriter::Instance().Flush();
    ASSERT_TRUE(ChatHistory(guild).SaveData());
    EXPECT_EQ(ChatHistory(guild).SaveData()->size(), 3u);

    // Another team's channel: the back end refuses the message, the client reports it.
    ChatMessage elsewhere = hello;
    elsewhere.channel = "someoneElsesTeam";
    std::optional<bool> refused;
    // The refusal reaches the sender as false through the same callback as a success, so the wait
    // ends either way.
    chat->Client->SendPublicMessage(elsewhere, 3600, [&](bool ok, const std::string&) { refused = ok; });
    ASSERT_TRUE(StepUntil([&] { return refused.has_value(); }, 10));
    EXPECT_FALSE(*refused);

    // Sign-out drops the channel.
    LoginManager::instance()->SignOut();
    // Checked without a step, so the channel is dropped before SignOut returns.
    EXPECT_FALSE(chat->Client->IsListening(guild));
}

// The names replace the default numbers, so a failure shows which back end it came from: false
// gives Embedded and true gives Server.
INSTANTIATE_TEST_SUITE_P(Backends, ChatClientTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Server") : std::string("Embedded"); });

// Needs no back end and no stepping: both operations call back with false before they return, and
// exactly once, which makes 2 answers in all.
TEST(PhotonChatTest, EveryOperationRefusesOnce) {
    PhotonChat chat;
    int answers = 0;
    chat.SendPublicMessage({}, 1, [&](bool ok, const std::string&) {
        EXPECT_FALSE(ok);
        ++answers;
    });
    chat.UpdatePublicMessage({}, [&](bool ok, const std::string&) {
        EXPECT_FALSE(ok);
        ++answers;
    });
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(chat.IsInitialized());
}

}  // namespace
