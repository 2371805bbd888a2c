/*
 * Follows chat channels through live database queries, keeps a history for each, and passes
 * connection changes and messages to one listener. Listen opens a history and a query per channel,
 * OnAnswer merges what arrives, and StopListening removes both, so _history and _listeners are
 * kept in step. Sends and edits write to the database without touching the kept history here.
 * Sign-in events and uid_ tie the followed channels to one account. ChatManager has to run
 * Initialize before its other calls can reach a client.
 */
#include "game/social/client/chat_manager.h"

#include <random>

#include "engine/core/static_reset.h"
#include "engine/io/cache_repull.h"
#include "game/core/config/social_logger.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/firestore_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/client/user_manager.h"

namespace Plexa {
namespace {

engine::Ref<ChatManager> s_instance;
engine::StaticReset s_reset{[] { s_instance = {}; }};

// Fields a message keeps whoever edits it: identity and the server's times and counters.
bool Fixed(const std::string& field) {
    // UpdatePublicMessage leaves these out even when they differ from the kept copy, so editing an
    // old copy cannot write back an outdated counter.
    return field == "sender" || field == "createdAt" || field == "updatedAt" || field == "channel" ||
           field == "idMemberDonate" || field == "help";
}

}  // namespace

FirestoreChat::FirestoreChat() {
    // The handlers capture this, so they also carry a weak token that expires with the object and
    // test it before they touch a member.
    std::weak_ptr<int> alive = alive_;
    loggedOut_ = SocialListener::OnLoggedOut().Subscribe([this, alive] {
        if (!alive.expired()) StopListening({});
    });
    loggedIn_ = SocialListener::OnLoggedIn().Subscribe([this, alive](bool) {
        if (alive.expired()) return;
        // An empty uid_ means no account has been recorded yet, so nothing is dropped. Signing in
        // again as the same user keeps the queries running; a different user loses them before
        // uid_ is replaced.
        if (!uid_.empty() && LoginManager::UserId() != uid_) StopListening({});
        uid_ = LoginManager::UserId();
    });
}

FirestoreChat::~FirestoreChat() {
    SocialListener::OnLoggedOut().Unsubscribe(loggedOut_);
    SocialListener::OnLoggedIn().Unsubscribe(loggedIn_);
    // This can still call OnIgnored, so Listener must be null or point to a live object when the
    // client is destroyed.
    StopListening({});
}

bool FirestoreChat::IsInitialized() {
    if (FirebaseManager::IsInitialized()) return true;
    Logger::Log("FirestoreChat: Please Initialize first.");
    return false;
}

void FirestoreChat::Connect() {
    // No connection is opened here: the listener is just told the state, first as a state change
    // and then as OnConnected.
    if (!Listener) return;
    Listener->OnChatStateChange(ChatState::ConnectedToFrontEnd);
    Listener->OnConnected();
}

// Asks FirebaseManager directly rather than the method above, so polling it before start-up writes
// no log line.
bool FirestoreChat::IsConnected() { return FirebaseManager::IsInitialized() && LoginManager::IsLoggedIn(); }

void FirestoreChat::Disconnect() {
    // Channels go first, so the listener hears OnIgnored for them before it hears Disconnected.
    StopListening({});
    if (Listener) {
        Listener->OnChatStateChange(ChatState::Disconnected);
        Listener->OnDisconnected();
    }
    Logger::Log("FirestoreChat: Disconnect");
}

void FirestoreChat::Listen(const std::vector<std::string>& channels, int limit) {
    FirestoreManager* db = FirestoreManager::instance();
    std::vector<bool> results;
    uid_ = LoginManager::UserId();
    for (const auto& channel : channels) {
        // Each channel adds exactly one result on every path, so results[i] belongs to
        // channels[i]. A refused channel does not stop the ones after it.
        if (!db || !IsInitialized() || !ChatHistory::IsSafeChannel(channel)) {
            if (!ChatHistory::IsSafeChannel(channel)) Logger::LogError("FirestoreChat: refused a malformed channel");
            results.push_back(false);
            continue;
        }
        // Listening twice to a channel must not leave two queries running. The old history object
        // goes too, and OnIgnored is reported even if the channel was not being followed.
        StopListening({channel});
        auto history = std::make_unique<ChatHistory>(channel);
        std::vector<FirestoreQueryParameter> steps = {
            FirestoreQueryParameter::Where(FirestoreQueryMethod::EQUAL, "channel", channel)};
        // The bound reaches back a little: a server stamps a line before its commit, so a line committed after the
        // file's newest one may carry an older time. What comes twice merges by id.
        // After a damaged or reset data folder the newest `limit` are asked whole and replace the file.
        const bool repull = engine::CacheRepull::Pending(engine::CacheRepull::kChat);
        if (repull)
            repull_.insert(channel);
        else
            repull_.erase(channel);
        // With a newest kept line at second 1000 the bound is 940, so the last minute is asked
        // again. An empty history, or a repull, adds no bound and takes the newest `limit` lines
        // of any age.
        if (const ChatMessage* last = repull ? nullptr : history->GetLastUpdatedMessage())
            steps.push_back(
                FirestoreQueryParameter::Where(FirestoreQueryMethod::GREATER, "updatedAt",
                                               engine::Timestamp{last->UpdatedSeconds() - kLateCommitSeconds, 0}));
        // The newest `limit`: in ascending order the answer stayed on the first ones after the bound.
        steps.push_back({FirestoreQueryMethod::ORDER_DESCENDING, "updatedAt", {}});
        steps.push_back({FirestoreQueryMethod::LIMIT, limit, {}});
        // Stored before the query starts, because OnAnswer dereferences this entry without a
        // check.
        _history[channel] = std::move(history);
        // An answer may arrive after this client is gone, so the callback tests the token before
        // it reads _listeners. The uid is copied because uid_ may have changed by then.
        std::weak_ptr<int> alive = alive_;
        std::string uid = uid_;
        int id = db->ListenData(Collection::USER_CHAT, steps, [this, alive, channel, limit, uid](const auto& docs) {
            // Late answers after sign-out or for another account are dropped.
            if (alive.expired() || LoginManager::UserId() != uid || !_listeners.count(channel)) return;
            OnAnswer(channel, limit, docs);
        });
        _listeners[channel] = id;
        // An id of 0 is reported to the listener as a channel that could not be followed.
        results.push_back(id != 0);
    }
    if (Listener) Listener->OnListened(channels, results);
}

void FirestoreChat::OnAnswer(const std::string& channel, int limit,
                             const std::vector<services::backend::DocumentSnapshot>& docs) {
    std::vector<ChatMessage> incoming;
    for (const auto& d : docs) {
        ChatMessage m = ChatMessage::FromSnapshot(d);
        if (m.channel == channel) incoming.push_back(std::move(m));
    }
    ChatHistory& history = *_history[channel];
    // erase returns 1 only for a channel still waiting for its full pull, so just the first answer
    // replaces the history and later ones merge.
    if (repull_.erase(channel)) {
        Logger::Log("FirestoreChat: " + channel + " pulled again from the back end, " +
                    std::to_string(incoming.size()) + " message(s)");
        // Forget comes before Save, otherwise the new lines would be merged into the history that
        // is being replaced.
        history.Forget();
        history.Save(channel, incoming, limit);
        // The pending mark covers all chat, so it is cleared only when no channel is left waiting.
        // With two channels in repull_, the first answer leaves one and the second clears the
        // mark.
        if (repull_.empty()) engine::CacheRepull::Done(engine::CacheRepull::kChat);
    } else {
        history.Save(channel, incoming, limit);
    }
    // The listener gets the whole kept history, not just the new lines, and an empty list when
    // there is none.
    if (Listener) Listener->OnGetPublicMessages(channel, history.SaveData().value_or(std::vector<ChatMessage>{}));
}

void FirestoreChat::StopListening(const std::vector<std::string>& channels) {
    // A separate list is needed because the loop erases from _listeners, which cannot be walked at
    // the same time.
    std::vector<std::string> list = channels;
    if (list.empty())
        for (const auto& [c, id] : _listeners) list.push_back(c);
    for (const auto& c : list) {
        auto it = _listeners.find(c);
        if (it == _listeners.end()) continue;
        // The manager may already be gone during shutdown; the query is then stopped on the back
        // end directly.
        if (FirestoreManager* db = FirestoreManager::instance())
            db->StopListening(it->second);
        else
            FirebaseManager::Backend().StopListening(it->second);
        _listeners.erase(it);
        _history.erase(c);
    }
    // Reports the names as requested, including any that were not followed. Stopping everything
    // when nothing is followed reports nothing.
    if (Listener && !list.empty()) Listener->OnIgnored(list);
}

const ChatHistory* FirestoreChat::History(const std::string& channel) const {
    auto it = _history.find(channel);
    // The pointer belongs to _history and dies when the channel is stopped or listened to again.
    return it == _history.end() ? nullptr : it->second.get();
}

void FirestoreChat::SendPublicMessage(ChatMessage message, double expireTime, ChatCallback callback) {
    FirestoreManager* db = FirestoreManager::instance();
    if (!db || !IsInitialized() || !LoginManager::IsLoggedIn()) {
        if (callback) callback(false, "");
        return;
    }
    // Whatever the caller put in sender, both times and ttl is overwritten. The expiry drops
    // fractions of a second: at 1000 with an expireTime of 3.9, ttl is 1003.
    message.sender = LoginManager::UserId();
    message.createdAt = Utils::CurrentFirestoreTimestamp();
    message.updatedAt = Utils::CurrentFirestoreTimestamp();
    // From the server-anchored clock: a device set back must not write a past expiry.
    message.ttl = engine::Timestamp{TimeServer::CurrentUnixSeconds() + static_cast<int64_t>(expireTime), 0};
    // Under the caller's id when it chose one: sent again after a lost answer, the line stays one document.
    if (message.id.empty()) message.id = NewMessageId();
    db->SetData(Collection::USER_CHAT, message.id, message.ToDocument(), [callback](const FirestoreQueryResult& r) {
        if (callback) callback(r.Success, r.DocReference.value_or(""));
    });
}

std::string FirestoreChat::NewMessageId() {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 random{std::random_device{}()};
    // Both bounds are inclusive. kChars takes 63 bytes with its closing zero, so the last index is
    // 61, the digit 9.
    std::uniform_int_distribution<size_t> pick(0, sizeof(kChars) - 2);
    std::string id(20, 'A');
    for (auto& c : id) c = kChars[pick(random)];
    return id;
}

void FirestoreChat::UpdatePublicMessage(const ChatMessage& message, ChatCallback callback) {
    FirestoreManager* db = FirestoreManager::instance();
    if (!db || message.id.empty() || !IsInitialized()) {
        if (callback) callback(false, "");
        return;
    }
    // Only what changed since the message was received.
    const ChatMessage* kept = nullptr;
    // Without a kept copy `before` stays empty, and every field that is not fixed counts as
    // changed.
    if (const ChatHistory* h = History(message.channel); h && h->SaveData())
        for (const auto& m : *h->SaveData())
            if (m.id == message.id) kept = &m;
    engine::Value::Map now = message.ToDocument();
    engine::Value::Map before = kept ? kept->ToDocument() : engine::Value::Map{};
    engine::Value::Map changed;
    // A field is sent when it is new or its value differs. One that is only in the kept copy is
    // not removed from the document.
    for (const auto& [k, v] : now)
        if (!Fixed(k) && (!before.count(k) || !(before.at(k) == v))) changed[k] = v;
    // Nothing to write counts as success: the caller gets the document path at once and no request
    // goes out.
    if (changed.empty()) {
        if (callback) callback(true, std::string(Collection::USER_CHAT) + "/" + message.id);
        return;
    }
    db->UpdateData(Collection::USER_CHAT, message.id, changed, [callback](const FirestoreQueryResult& r) {
        if (callback) callback(r.Success, r.DocReference.value_or(""));
    });
}

void FirestoreChat::ClearHistory(const std::vector<std::string>& channels) {
    // Works through a temporary ChatHistory made from the name, so the channel need not be
    // followed.
    for (const auto& c : channels) ChatHistory(c).ClearHistory();
}

bool PhotonChat::IsInitialized() {
    Logger::LogError("PhotonChat: no real-time chat service is attached.");
    return false;
}
// Called only for its log line; the result is always false.
void PhotonChat::Connect() { IsInitialized(); }
void PhotonChat::Listen(const std::vector<std::string>& channels, int) {
    Logger::LogError("PhotonChat: no real-time chat service is attached.");
    // One false per channel, so a listener can match results to channels as it does with
    // FirestoreChat.
    if (Listener) Listener->OnListened(channels, std::vector<bool>(channels.size(), false));
}
void PhotonChat::SendPublicMessage(ChatMessage, double, ChatCallback callback) {
    Logger::LogError("PhotonChat: no real-time chat service is attached.");
    if (callback) callback(false, "");
}
void PhotonChat::UpdatePublicMessage(const ChatMessage&, ChatCallback callback) {
    Logger::LogError("PhotonChat: no real-time chat service is attached.");
    if (callback) callback(false, "");
}

ChatManager* ChatManager::instance() { return s_instance.get(); }
void ChatManager::Awake() { s_instance = engine::Ref<ChatManager>(this); }
void ChatManager::OnDestroy() {
    if (Client) Client->Disconnect();
    // Clears the reference only if it is still this object, so a manager that awoke later stays
    // registered.
    if (s_instance.get() == this) s_instance = {};
}
void ChatManager::OnApplicationQuit() {
    // If OnDestroy also runs, the second Disconnect finds no channels but reports Disconnected
    // again.
    if (Client) Client->Disconnect();
}

void ChatManager::Initialize() {
    // The first client stays, so changing Type afterwards has no effect. An unknown type leaves
    // Client null, and the methods below then do nothing.
    if (Client) return;
    switch (Type) {
        case ChatType::Photon:
            Client = std::make_unique<PhotonChat>();
            break;
        case ChatType::Firestore:
            Client = std::make_unique<FirestoreChat>();
            break;
        default:
            Logger::LogError("Chat type not exist");
    }
}

void ChatManager::AddListener(IChatListener* listener) {
    // Holds one listener, not a list: a second call replaces the first, and a call before
    // Initialize is lost.
    if (Client) Client->Listener = listener;
}

void ChatManager::ClearHistory(const std::vector<std::string>& channels) {
    if (Client) Client->ClearHistory(channels);
}

}  // namespace Plexa
