#pragma once
// The chat client: `ChatManager` owns one client (`IChat`); `FirestoreChat` keeps each channel as "UserChat"
// documents followed by a live query and a local history file; `PhotonChat`, a placeholder for a real-time chat
// service, refuses every operation once with a failure. Main thread only.
//
// Contract (FirestoreChat):
// - A channel's live query asks for the newest `limit` messages updated since shortly before the newest kept one
//   (commits may land out of their time order); each answer is merged into the history by id, saved, and the whole
//   kept history goes to the listener (`OnGetPublicMessages`).
// - The back end lets a player create, read and follow only its own team channel; a refusal reaches the caller.
// - `UpdatePublicMessage` writes only the fields that changed since the message was received (never another
//   member's whole message); donations go through the back end's functions.
// - Channels and their histories are dropped at sign-out and when the signed-in uid changes.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/social/client/chat_history.h"

namespace Plexa {

enum class ChatType : int32_t { Photon = 0, Firestore = 1 };
enum class ChatState : int32_t {
    Unknown,
    Uninitialized,
    ConnectingToNameServer,
    ConnectedToNameServer,
    Authenticating,
    Authenticated,
    DisconnectingFromNameServer,
    ConnectingToFrontEnd,
    ConnectedToFrontEnd,
    DisconnectingFromFrontEnd,
    QueuedComingFromFrontEnd,
    Disconnecting,
    Disconnected
};

// What a chat client reports; every member has an empty default.
class IChatListener {
  public:
    virtual ~IChatListener() = default;
    virtual void OnConnected() {}
    virtual void OnDisconnected() {}
    virtual void OnGetPublicMessages(const std::string&, const std::vector<ChatMessage>&) {}
    virtual void OnListened(const std::vector<std::string>&, const std::vector<bool>&) {}
    virtual void OnIgnored(const std::vector<std::string>&) {}
    virtual void OnChatStateChange(ChatState) {}
};

// The answer of a send or update: success and, on success, the message's document path.
using ChatCallback = std::function<void(bool success, const std::string& path)>;

class IChat {
  public:
    virtual ~IChat() = default;
    IChatListener* Listener = nullptr;
    virtual bool IsInitialized() = 0;
    virtual void Connect() = 0;
    virtual bool IsConnected() = 0;
    virtual void Disconnect() = 0;
    virtual void ServiceUpdate() {}
    virtual void Listen(const std::vector<std::string>& channels, int limit) = 0;
    // All channels when `channels` is empty.
    virtual void StopListening(const std::vector<std::string>& channels) = 0;
    virtual bool IsListening(const std::string& channel) = 0;
    virtual void SendPublicMessage(ChatMessage message, double expireTime, ChatCallback callback) = 0;
    virtual void SendPrivateMessage(const ChatMessage&) {}
    virtual void UpdatePublicMessage(const ChatMessage& message, ChatCallback callback) = 0;
    virtual void ClearHistory(const std::vector<std::string>& channels) = 0;
};

class FirestoreChat : public IChat {
  public:
    FirestoreChat();
    ~FirestoreChat() override;
    bool IsInitialized() override;
    void Connect() override;
    bool IsConnected() override;
    void Disconnect() override;
    void Listen(const std::vector<std::string>& channels, int limit) override;
    void StopListening(const std::vector<std::string>& channels) override;
    bool IsListening(const std::string& channel) override { return _listeners.count(channel) > 0; }
    // Under `message.id` when set (a client-chosen id; a resend replaces the same document), else a new one.
    void SendPublicMessage(ChatMessage message, double expireTime, ChatCallback callback) override;
    void UpdatePublicMessage(const ChatMessage& message, ChatCallback callback) override;
    void ClearHistory(const std::vector<std::string>& channels) override;
    const ChatHistory* History(const std::string& channel) const;
    // A fresh document id (20 letters and digits).
    static std::string NewMessageId();
    // How far the query's lower bound reaches back before the newest kept line.
    static constexpr int64_t kLateCommitSeconds = 60;

  private:
    void OnAnswer(const std::string& channel, int limit, const std::vector<services::backend::DocumentSnapshot>& docs);
    std::map<std::string, int> _listeners;
    std::map<std::string, std::unique_ptr<ChatHistory>> _history;
    // Channels whose history is pulled whole again (see `CacheRepull`): their first answer replaces the file.
    std::set<std::string> repull_;
    std::string uid_;
    engine::EventToken loggedOut_ = 0, loggedIn_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class PhotonChat : public IChat {
  public:
    const std::string Version = "1.0";
    bool IsInitialized() override;
    void Connect() override;
    bool IsConnected() override { return false; }
    void Disconnect() override {}
    void Listen(const std::vector<std::string>& channels, int limit) override;
    void StopListening(const std::vector<std::string>&) override {}
    bool IsListening(const std::string&) override { return false; }
    void SendPublicMessage(ChatMessage message, double expireTime, ChatCallback callback) override;
    void UpdatePublicMessage(const ChatMessage& message, ChatCallback callback) override;
    void ClearHistory(const std::vector<std::string>&) override {}
};

class ChatManager : public engine::Component {
  public:
    ChatType Type = ChatType::Firestore;
    std::unique_ptr<IChat> Client;

    static ChatManager* instance();
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    // Makes the client once.
    void Initialize();
    void AddListener(IChatListener* listener);
    void ClearHistory(const std::vector<std::string>& channels);
};

}  // namespace Plexa
