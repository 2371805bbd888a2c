/*
 * Drives the chat, chat switcher and mailbox screens: buttons call component methods, these call
 * the chat, mail or function clients, and the answers come back through listeners that fill the
 * rows. The chat screen works through the raw pointer _chat, set in Start and tested before use.
 * The real-time screen reuses it and differs by realTime_ and by owning its client. The team id is
 * the channel for both sending and listening. Help requests and gift mails are ordinary messages
 * and mails whose additional fields are parsed here.
 */
#include "game/tools/samples/social_chat_samples.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/ui/selectable.h"
#include "game/social/client/cloud_function_manager.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/guild_manager.h"
#include "game/social/client/profanity_filter.h"
#include "game/social/client/user_manager.h"
#include "game/tools/samples/sample_ui.h"
#include "game/ui/screens/layout_builder.h"

namespace Plexa::Demo::Basic {
namespace {

// Covers a missing field (null) and a value that does not read as an integer in one step, so
// callers can pass the result of a lookup straight in.
int IntOf(const engine::Value* v, int fallback) {
    int64_t n = 0;
    return v && v->TryGetInt64(n) ? static_cast<int>(n) : fallback;
}

// The time is given in UTC, not in the player's zone; 0 seconds reads "1970-01-01 00:00:00". A
// value that is no timestamp gives an empty text. The 19 characters and the terminator fit the
// buffer.
std::string TimeText(const engine::Value& v) {
    engine::Timestamp t;
    if (!v.TryGet(t)) return "";
    std::time_t s = static_cast<std::time_t>(t.seconds);
    std::tm tm{};
    gmtime_r(&s, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Both chat screens take these three keys from here, so a key added here reaches the two of them.
// The button paths are not read and keep the values set in code.
template <typename T>
void ReadChatFields(T* c, const nlohmann::json& f, game::LayoutContext& ctx) {
    ctx.Part<engine::GameObject>(f, "chatItem", c, [c](engine::GameObject* g) { c->chatItem = g; });
    ctx.Part<engine::Transform>(f, "chatListContent", c, [c](engine::Transform* t) { c->chatListContent = t; });
    ctx.Read(f, "sendMessageText", c->sendMessageText);
}

}  // namespace

std::string PlayerTeamId() { return UserText("guild"); }

// Accepts an ordinary chat message too: without the extras the result has donated 0 and isPublic
// false, which AddRow takes as a plain text row.
DonateMessage DonateMessage::From(const ChatMessage& message) {
    DonateMessage d;
    // Copies only the ChatMessage part, so the two fields of the request keep their defaults until
    // they are read below.
    static_cast<ChatMessage&>(d) = message;
    auto find = [&](const char* key) -> const engine::Value* {
        auto it = message.extras.find(key);
        return it == message.extras.end() ? nullptr : &it->second;
    };
    // The stored number is just the starting value. With "donated" at 1 and three ids in the
    // "idMemberDonate" list the result is 3, and an empty list gives 0.
    d.donated = IntOf(find("donated"), 0);
    // The server's count of givers, when it keeps one for this message.
    if (const engine::Value* donors = find("idMemberDonate"); donors && donors->AsList())
        d.donated = static_cast<int>(donors->AsList()->size());
    if (const engine::Value* p = find("isPublic")) p->TryGet(d.isPublic);
    return d;
}

// The copy keeps the ChatMessage part and drops the derived fields, so they go into the extras,
// where From finds them again. Other extras stay as they are, while old values under these three
// keys are overwritten.
ChatMessage DonateMessage::ToMessage() const {
    ChatMessage m = *this;
    m.extras["donated"] = donated;
    m.extras["isPublic"] = isPublic;
    m.extras["typeChat"] = kKind;
    return m;
}

GiftMailMessage GiftMailMessage::FromSnapshot(const services::backend::DocumentSnapshot& doc) {
    GiftMailMessage g;
    static_cast<MailMessage&>(g) = MailMessage::FromSnapshot(doc);
    g.message = TextOf(doc.data, "message");
    // A "heart" field that exists decides alone, even when it does not read as a number and so
    // gives 0. Only without it are the gifts added up: two "live" entries with counts 2 and 1 give
    // 3, and gifts of another name are passed over.
    auto heart = doc.data.find("heart");
    if (heart != doc.data.end()) {
        g.heart = IntOf(&heart->second, 0);
    } else if (const auto* gifts = g.GiftMails.AsList()) {
        for (const engine::Value& gift : *gifts)
            if (const auto* m = gift.AsMap(); m && TextOf(*m, "nameGift") == "live")
                g.heart += IntOf(gift.Find("countGift"), 0);
    }
    return g;
}

// ---- The team chat over the document database.

void FirestoreChatDemo::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    ReadChatFields(go->AddComponent<FirestoreChatDemo>(), f, ctx);
}

// The paths and realTime_ are read here, so a variant of the screen has to set them before this
// runs.
void FirestoreChatDemo::Awake() {
    // The buttons hold these callbacks, so each one tests the reference and does nothing once the
    // component is gone.
    engine::Ref<FirestoreChatDemo> self(this);
    auto bind = [&](const std::string& path, void (FirestoreChatDemo::*action)()) {
        // An empty path means the screen has no such button. The real-time screen clears
        // donateButton to drop the help request this way.
        if (path.empty()) return;
        OnClick(this, path, [self, action] {
            if (self) (self.get()->*action)();
        });
    };
    bind(connectButton, &FirestoreChatDemo::Connect);
    bind(disconnectButton, &FirestoreChatDemo::Disconnect);
    bind(sendButton, &FirestoreChatDemo::SendPublic);
    bind(donateButton, &FirestoreChatDemo::SendDonateRequest);
    // Clearing the history is offered only on the document-database screen.
    if (!realTime_) bind("Buttons/Clear", &FirestoreChatDemo::ClearHistory);
}

// Without a chat manager _chat stays null, so the connect, disconnect and send actions do nothing
// and no member list is asked for. Connecting is left to the player; here the screen only becomes
// the client's listener.
void FirestoreChatDemo::Start() {
    SetButtons(ChatState::Uninitialized);
    ChatManager* manager = ChatManager::instance();
    if (!manager) {
        SampleConsole::LogError("FirestoreChatDemo: no chat manager in the scene");
        return;
    }
    manager->Initialize();
    // _chat is a plain pointer into the manager and cannot show that its owner is gone. This
    // reference can, and ChatAlive tests it before the listener is touched.
    manager_ = manager;
    _chat = manager->Client.get();
    if (_chat) _chat->Listener = this;
    StartRoutine(LoadMembersWhenReady());
}

// Waits for the back end before asking. The answer does not return here: it comes through the
// OnLoadMembers handler set in OnEnable, which fills _members.
engine::Routine FirestoreChatDemo::LoadMembersWhenReady() {
    co_await engine::Wait::Until([] { return FirebaseManager::IsInitialized(); });
    if (GuildManager* guilds = GuildManager::instance()) guilds->LoadMembers(PlayerTeamId(), -1);
}

void FirestoreChatDemo::OnEnable() {
    // At the first enabling, before Start, _chat is still null and this is skipped; Start then
    // sets the listener itself.
    if (ChatAlive()) _chat->Listener = this;  // shown again (the shell's tabs)
    GuildListener::RemoveAllListeners();
    engine::Ref<FirestoreChatDemo> self(this);
    members_ = GuildListener::OnLoadMembers().Subscribe(
        [self](bool faulted, const std::optional<std::string>&, const engine::Value::Map&, const SocialResult& r) {
            if (!self) return;
            SampleConsole::Log("OnLoadGuildMembers Success: " + std::string(faulted ? "False" : "True"));
            // The list is replaced rather than extended, so loading again does not double the
            // members. Rows already on screen keep the names they were built with.
            self->_members.clear();
            for (const auto& doc : r.documents) self->_members.push_back(doc.data);
        });
}

// The listener is given up only while it is still this screen, so another screen that has taken
// over the client keeps its place. ChatAlive goes first because the client may already be gone
// together with its manager.
void FirestoreChatDemo::OnDisable() {
    GuildListener::OnLoadMembers().Unsubscribe(members_);
    if (ChatAlive() && _chat->Listener == this) _chat->Listener = nullptr;
}

void FirestoreChatDemo::Connect() {
    if (_chat) _chat->Connect();
}

void FirestoreChatDemo::Disconnect() {
    if (_chat) _chat->Disconnect();
}

// Needs a team, a text and a client, in that order; if one is missing nothing is sent and the
// input keeps its text.
void FirestoreChatDemo::SendPublic() {
    const std::string team = PlayerTeamId();
    if (team.empty()) {
        if (realTime_)
            SampleConsole::Log("User has no guild.");
        else
            SampleConsole::LogError("User has no guild.");
        return;
    }
    std::string text = InputText(gameObject(), sendMessageText);
    if (text.empty() || !_chat) return;
    ChatMessage message;
    message.channel = team;
    message.message = text;
    _chat->SendPublicMessage(message, realTime_ ? 99999999.0 : 30.0, nullptr);
    // The field is emptied at once, without waiting for the outcome of the send.
    ClearInput(gameObject(), sendMessageText);
}

// Unlike SendPublic this accepts an empty input, since the request means something without a note.
// A refusal is only logged, and the input has been cleared by then.
void FirestoreChatDemo::SendDonateRequest() {
    const std::string team = PlayerTeamId();
    if (team.empty()) {
        SampleConsole::LogError("User has no guild.");
        return;
    }
    if (!_chat) return;
    DonateMessage request;
    request.channel = team;
    request.message = InputText(gameObject(), sendMessageText);
    request.donated = 0;
    request.isPublic = true;
    // ToMessage is needed here: passing the request itself as a ChatMessage would cut off donated,
    // isPublic and the kind.
    _chat->SendPublicMessage(request.ToMessage(), 86400.0, [](bool ok, const std::string&) {
        if (!ok) SampleConsole::LogError("The help request was refused.");
    });
    ClearInput(gameObject(), sendMessageText);
}

void FirestoreChatDemo::ClearHistory() {
    if (_chat) _chat->ClearHistory({PlayerTeamId()});
}

void FirestoreChatDemo::SendPrivate(const std::string& recipientId) {
    std::string text = InputText(gameObject(), sendMessageText);
    // std::isspace is undefined for negative values, which bytes of UTF-8 text can be as plain
    // char; hence the unsigned parameter.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    // Refuses text made only of blanks. An empty text is caught as well, because none_of is true
    // for an empty range.
    if (std::none_of(text.begin(), text.end(), notSpace) || !_chat) return;
    ChatMessage message;
    message.sender = recipientId;
    message.message = text;
    _chat->SendPrivateMessage(message);
    ClearInput(gameObject(), sendMessageText);
}

// Sends only the id of the request. The row and its count are not changed here, and the callback
// captures nothing of the screen, so the answer may arrive after it has closed.
void FirestoreChatDemo::Donate(DonateMessage message) {
    CloudFunctionManager* functions = CloudFunctionManager::instance();
    if (!functions) {
        SampleConsole::LogError("FirestoreChatDemo: no function client");
        return;
    }
    // The server counts the giver, updates the request and mails the heart to its sender.
    functions->Call("donateHelpRequest", engine::Value::Map{{"requestId", message.id}}, nullptr,
                    [](const CloudFunctionCallback& r) {
                        if (r.Success)
                            SampleConsole::Log("sent donate");
                        else
                            SampleConsole::LogError("Donate refused: " + r.Exception.value_or(""));
                    });
}

// Listening starts only once the client is connected. The channel is the same team id that
// SendPublic writes to, and a player without a team stays connected but listens to nothing.
void FirestoreChatDemo::OnConnected() {
    if (!realTime_) SampleConsole::Log("FirestoreChatDemo: connected");
    const std::string team = PlayerTeamId();
    if (team.empty()) {
        SampleConsole::Log("User has no guild.");
        return;
    }
    if (_chat) _chat->Listen({team}, realTime_ ? 100 : 10);
}

void FirestoreChatDemo::OnGetPublicMessages(const std::string&, const std::vector<ChatMessage>& messages) {
    if (!chatListContent) return;
    int index = chatListContent->childCount();
    // On the document-database screen each call replaces the rows, numbered from 0. On the
    // real-time screen the messages are added below: with four rows present the next one is
    // "Row4".
    if (!realTime_) {
        ClearRows(chatListContent.get());
        index = 0;
    }
    for (const ChatMessage& m : messages) AddRow(m, index++);
}

// Until the member list has arrived, senders show as their ids. The first matching member decides,
// and one with an empty name also falls back to the id.
std::string FirestoreChatDemo::NameOf(const std::string& sender) const {
    for (const auto& member : _members)
        if (TextOf(member, "firebaseUserId") == sender) {
            std::string name = TextOf(member, "displayName");
            return name.empty() ? sender : name;
        }
    return sender;
}

void FirestoreChatDemo::AddRow(const ChatMessage& m, int index) {
    // The qualifier is needed: inside the class the member AddRow hides the free function of the
    // same name.
    engine::GameObject* row = Basic::AddRow(chatItem.get(), chatListContent.get(), "Row" + std::to_string(index));
    if (!row) return;
    std::string text = m.message;
    // The word filter runs on the message body alone, before the name is put in front, and only on
    // the document-database screen. With no filter available the text is shown unchanged.
    if (!realTime_)
        if (ProfanityFilter* filter = ProfanityFilter::I()) text = filter->ReplaceAll(text);
    SetText(row, "Message", NameOf(m.sender) + ": " + text);
    DonateMessage d = DonateMessage::From(m);
    // Only an open help request gets the button and the count. The other rows have both hidden or
    // emptied explicitly, so that nothing of the template's own content shows.
    if (!realTime_ && d.isPublic) {
        SetShown(row, "Donate", true);
        // The handler keeps its own copy of the request, because the message belongs to the list
        // passed in for this call and a press comes later.
        engine::Ref<FirestoreChatDemo> self(this);
        if (auto* b = game::LayoutContext::FindIn<engine::Button>(row, "Donate"))
            b->onClick.AddListener([self, d] {
                if (self) self->Donate(d);
            });
        SetText(row, "Donated", std::to_string(d.donated));
        SetText(row, "Timestamp", "");
    } else {
        SetShown(row, "Donate", false);
        SetText(row, "Donated", "");
        SetText(row, "Timestamp", realTime_ ? "" : TimeText(m.createdAt));
    }
}

// Each listed state enables only what makes sense in it: ConnectedToNameServer allows
// disconnecting, ConnectedToFrontEnd also sending. In steps between, such as Authenticating, all
// three buttons are off. The help request and clear buttons are not handled here.
void FirestoreChatDemo::SetButtons(ChatState state) {
    // An unknown state says nothing about the connection, so the buttons stay as they were.
    if (state == ChatState::Unknown) return;
    bool connect = false, disconnect = false, send = false;
    switch (state) {
        case ChatState::Uninitialized:
        case ChatState::Disconnected:
            connect = true;
            break;
        case ChatState::ConnectedToNameServer:
            disconnect = true;
            break;
        case ChatState::ConnectedToFrontEnd:
            disconnect = send = true;
            break;
        default:
            break;
    }
    auto set = [this](const std::string& path, bool on) {
        if (path.empty()) return;
        if (auto* b = game::LayoutContext::FindIn<engine::Button>(gameObject(), path)) b->SetInteractable(on);
    };
    set(connectButton, connect);
    set(disconnectButton, disconnect);
    set(sendButton, send);
}

void FirestoreChatDemo::OnChatStateChange(ChatState state) {
    // Indexed by the numeric value of ChatState, so the order must follow the enum; a state
    // inserted there without a name here would shift the names after it.
    static const char* const kNames[] = {"Unknown",
                                         "Uninitialized",
                                         "ConnectingToNameServer",
                                         "ConnectedToNameServer",
                                         "Authenticating",
                                         "Authenticated",
                                         "DisconnectingFromNameServer",
                                         "ConnectingToFrontEnd",
                                         "ConnectedToFrontEnd",
                                         "DisconnectingFromFrontEnd",
                                         "QueuedComingFromFrontEnd",
                                         "Disconnecting",
                                         "Disconnected"};
    // A negative value turns into a very large index, so the one comparison below catches values
    // out of range at both ends.
    auto i = static_cast<size_t>(state);
    SampleConsole::Log(i < std::size(kNames) ? kNames[i] : "Unknown");
    SetButtons(state);
}

// ---- The real-time sample.

void PhotonChatDemo::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<PhotonChatDemo>();
    // The inherited methods read this flag to choose between the two behaviours, so it belongs to
    // the set-up of the component and is not changed later.
    c->realTime_ = true;
    c->donateButton.clear();
    ReadChatFields(c, f, ctx);
}

// Does not call the inherited Start, so this screen neither needs the chat manager nor requests
// the member list itself.
void PhotonChatDemo::Start() {
    SetButtons(ChatState::Uninitialized);
    // Its own client of the real-time kind: the manager keeps the document-database one.
    own_ = std::make_unique<PhotonChat>();
    // own_ holds the client and _chat only points to it, which lets the inherited methods work
    // without knowing who owns it.
    _chat = own_.get();
    _chat->Listener = this;
}

void PhotonChatDemo::OnDestroy() {
    // Cleared before the client is destroyed. With realTime_ set, ChatAlive tests nothing but this
    // pointer, so it must not outlast own_.
    _chat = nullptr;
    own_.reset();
}

// ---- The switcher.

void SocialChatDemo::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<SocialChatDemo>();
    ctx.Part<engine::GameObject>(f, "photonWindow", c, [c](engine::GameObject* g) { c->_photonChatWindow = g; });
    ctx.Part<engine::GameObject>(f, "firestoreWindow", c, [c](engine::GameObject* g) { c->_firestoreChatWindow = g; });
    engine::Ref<SocialChatDemo> self(c);
    ctx.Part<engine::Button>(f, "photonButton", c, [c, self](engine::Button* b) {
        c->_photonChatButton = b;
        b->onClick.AddListener([self] {
            if (self) self->Select(static_cast<int>(ChatType::Photon));
        });
    });
    ctx.Part<engine::Button>(f, "firestoreButton", c, [c, self](engine::Button* b) {
        c->_firestoreChatButton = b;
        b->onClick.AddListener([self] {
            if (self) self->Select(static_cast<int>(ChatType::Firestore));
        });
    });
}

void SocialChatDemo::Start() { Select(static_cast<int>(ChatType::Photon)); }

// The callers cast ChatType to int, so Photon has to be 0 and Firestore 1; other numbers are
// ignored. The button of the window shown is disabled and the other enabled, so Select(0) leaves
// only the document-database button to press.
void SocialChatDemo::Select(int type) {
    if (type != 0 && type != 1) return;
    const bool photon = type == 0;
    if (_photonChatWindow) _photonChatWindow->SetActive(photon);
    if (_firestoreChatWindow) _firestoreChatWindow->SetActive(!photon);
    if (_photonChatButton) _photonChatButton->SetInteractable(!photon);
    if (_firestoreChatButton) _firestoreChatButton->SetInteractable(photon);
}

// ---- The mailbox.

void SocialMailDemo::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<SocialMailDemo>();
    ctx.Read(f, "autoListen", c->_autoListen);
    ctx.Part<engine::Transform>(f, "mailContent", c, [c](engine::Transform* t) { c->_mailContent = t; });
    ctx.Part<engine::GameObject>(f, "mailItem", c, [c](engine::GameObject* g) { c->_mailItem = g; });
}

void SocialMailDemo::Awake() {
    engine::Ref<SocialMailDemo> self(this);
    OnClick(this, "Buttons/Refresh", [self] {
        if (self) self->Refresh();
    });
}

void SocialMailDemo::Start() {
    engine::Ref<SocialMailDemo> self(this);
    // Makes a logging handler for one event. It keeps just the pointer to the name, which is fine
    // for the string literals passed below.
    auto state = [](const char* what) {
        return [what](bool faulted, const std::optional<std::string>&, const engine::Value::Map&, const SocialResult&) {
            SampleConsole::Log(std::string(what) + ": " + (faulted ? "False" : "True"));
        };
    };
    // These three events are cleared before subscribing, so a second Start does not log twice.
    // Their tokens are not kept: the handlers hold no component or test the reference first.
    MailListener::OnListening().Clear();
    MailListener::OnListening().Subscribe(state("OnListeningMailbox"));
    MailListener::OnStopListening().Clear();
    MailListener::OnStopListening().Subscribe(state("OnStopListeningMailbox"));
    MailListener::OnReloaded().Clear();
    MailListener::OnReloaded().Subscribe(
        [self](bool faulted, const std::optional<std::string>&, const engine::Value::Map&, const SocialResult& r) {
            if (self) self->OnReloaded(faulted, r);
        });
    // This event and the next are not cleared, so other subscribers remain; the tokens let
    // OnDestroy remove just these handlers.
    fetched_ = MailListener::OnFetched().Subscribe(
        [](bool, const std::optional<std::string>&, const engine::Value::Map&, const SocialResult& r) {
            engine::Log::Info("Mails fetched: " + std::to_string(r.documents.size()));
        });
    count_ = MailListener::OnGetMailCount().Subscribe(
        [](bool, const std::optional<std::string>&, const engine::Value::Map&, const SocialResult& r) {
            const auto* m = r.value.AsMap();
            // An answer that is no map, or that lacks the key, counts as 0.
            auto number = [&](const char* key) { return std::to_string(IntOf(m ? r.value.Find(key) : nullptr, 0)); };
            SampleConsole::Log("Mail count: " + number("total") + " total, " + number("unread") + " unread");
            engine::Log::Info(number("total"));
            engine::Log::Info(number("unread"));
        });
    // Comes last, so the handlers are in place before the first answers can arrive.
    Refresh();
}

// Starts listening at most once, as IsListening is tested first, while the count is asked for on
// each call. Both results come back through the MailListener events, not from here.
void SocialMailDemo::Refresh() {
    MailManager* mail = MailManager::instance();
    if (_autoListen && mail && !mail->IsListening()) mail->Listen(10);
    if (mail)
        mail->GetMailCount("info.isRead");
    else
        SampleConsole::LogError("SocialMailDemo: no mail manager in the scene");
}

void SocialMailDemo::OnDestroy() {
    MailListener::OnFetched().Unsubscribe(fetched_);
    MailListener::OnGetMailCount().Unsubscribe(count_);
}

// A faulted reload leaves the mails and rows already shown in place. A good one rebuilds both from
// the documents received.
void SocialMailDemo::OnReloaded(bool faulted, const SocialResult& result) {
    SampleConsole::Log(std::string("OnReloadedMails: ") + (faulted ? "False" : "True"));
    if (faulted) return;
    mails_.clear();
    for (const auto& doc : result.documents) mails_.push_back(GiftMailMessage::FromSnapshot(doc));
    ClearRows(_mailContent.get());
    int index = 0;
    for (const GiftMailMessage& mail : mails_) {
        engine::GameObject* row = AddRow(_mailItem.get(), _mailContent.get(), "Mail" + std::to_string(index++));
        if (!row) continue;
        // Without a sender the row keeps the name text of its template.
        if (!mail.sender.empty()) SetText(row, "Name", mail.sender);
        // A mail without hearts has nothing to receive, so its button is hidden and the rest of
        // the row set-up is skipped.
        if (mail.heart < 1) {
            SetShown(row, "Receive", false);
            continue;
        }
        SetText(row, "Receive/Text", std::to_string(mail.heart) + " \u2764");
        // The handler needs its own copy of the id, because mails_ is refilled at the next reload
        // while the button may still be pressed.
        std::string id = mail.id;
        if (auto* b = game::LayoutContext::FindIn<engine::Button>(row, "Receive")) {
            b->onClick.RemoveAllListeners();
            // Pressing only asks for the deletion and logs the outcome. The row stays until a
            // reload rebuilds the list.
            b->onClick.AddListener([id] {
                if (MailManager* m = MailManager::instance())
                    m->Delete(id, [](const FirestoreQueryResult& r) {
                        if (r.Success)
                            SampleConsole::Log("Mail has been deleted.");
                        else
                            SampleConsole::LogError("Delete mail failed.");
                    });
            });
        }
    }
}

// The strings are the names by which layouts refer to the components, so they must match the
// layout data.
void RegisterChatSampleComponents() {
    game::RegisterLayoutComponent<FirestoreChatDemo>("FirestoreChatDemo");
    game::RegisterLayoutComponent<PhotonChatDemo>("PhotonChatDemo");
    game::RegisterLayoutComponent<SocialChatDemo>("SocialChatDemo");
    game::RegisterLayoutComponent<SocialMailDemo>("SocialMailDemo");
}

}  // namespace Plexa::Demo::Basic
