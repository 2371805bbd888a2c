#pragma once
// `ChatController`: the team chat's connection. Listens to the own team's channel (history of 50), sends the four
// kinds of message (text, join/leave notice, help request, team offer), counts what arrived since the player last
// looked and turns each delivered history into rows of its `ChatTeamView`.
//
// Contract:
// - Every operation that needs the chat client does nothing until `SetUpChat` took one.
// - A history is handed over whole on each change; rows are added only for messages newer than the newest one
//   already handled, updated for changed answers, never duplicated (ids are unique in the view).
// - A new channel (another team, another account) starts afresh: the newest time, the handled messages and the
//   first-load flag are reset with it and by `ChatTeamView::ClearAll`.
// - Help requests are answered and team offers claimed by the back end's functions, never by writing the message.
// - Lines arrive in any order: a message gets its row once, by id, placed by its creation time, never skipped for
//   being older than a row already shown.
// - A typed line shows at once as pending and goes out under an id of its own, one line after the other; a line the
//   back end did not take waits for the connection (probed each second) and is sent once more, or is marked failed
//   with a retry after `kWaitForConnectionSeconds` or when the second send fails too. A line is confirmed by the
//   write's answer or by the history holding its id.
// - Trace: "chat_history" {"channel", "messages", "new"} for each refresh that found new rows; "chat_sent" for a
//   line the back end took, "chat_pending" while it waits, "chat_failed" when it is given up.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/io/value.h"
#include "engine/time/date_time.h"
#include "game/social/chat/chat_message_advance.h"
#include "game/social/client/chat_manager.h"

namespace Plexa {

class ChatTeamView;
class ItemChatBase;

// The chat's notifications (the home dot, profile statistics, the team-offer reward).
struct GuildChatEvents {
    // Messages of teammates that arrived since the player last looked (raised only above 0).
    static engine::Event<int>& OnGetNewMessage();
    // A help was given (or refused): the row (may be null) and the success flag.
    static engine::Event<ItemChatBase*, bool>& OnDonate();
    // A team offer was claimed: the offer key, the success flag, the row (may be null).
    static engine::Event<const std::string&, bool, ItemChatBase*>& OnReceiveTeamOffer();
};

// Sends an analytics event through the game's contract (nothing before the contract is registered).
void ChatTrack(const std::string& name, const engine::Value::Map& params);

// A typed line on its way to the back end.
struct OutgoingChatLine {
    enum class State { Queued, Sending, Waiting, Failed };
    ChatMessageAdvance message;
    State state = State::Queued;
    bool resent = false;
    double waitingSince = 0;  // real seconds, while waiting for the connection
};

class ChatController : public engine::Cloneable<ChatController>, public IChatListener {
  public:
    static constexpr int kHistoryLimit = 50;
    static constexpr double kWaitForConnectionSeconds = 30;
    // Answers whether the back end can be reached (by default: its time, asked of it).
    std::function<void(std::function<void(bool reachable)>)> ConnectionProbe;

    ChatController() = default;
    ChatController(const ChatController& other);
    ~ChatController() override;

    engine::Ref<ChatManager> _manager;
    std::string key_lastTimeSeen = "lasttime";

    ChatTeamView* GetChatTeamView() const { return _chatTeamView.get(); }
    void SetChatTeamView(ChatTeamView* view);
    IChat* Chat() const { return _chat; }

    void SetUpChat();
    void Connected();
    void Disconnected();
    void SendPublicMessage(const std::string& chat);
    // Sends a failed line again (its row's retry).
    void RetryMessage(const std::string& id);
    const std::vector<OutgoingChatLine>& Outbox() const { return outbox_; }
    void SendPublicNotificationMessage(const std::string& chat);
    // Sends a help request of `donateType` ("coin", "live"); no team: nothing, no callback.
    void SendPublicDonateMessage(const std::string& donateType, std::function<void(bool success)> callback);
    // Announces a bought team offer: the back end checks the purchase and posts the message itself.
    void SendPublicTeamOfferMessage(const std::string& offerName, const std::string& purchaseId,
                                    std::function<void(bool success)> callback);
    void LoadUser(std::function<void(bool success, bool exists, const engine::Value::Map* fields)> callback);
    void SetLastTimeSeen();
    // The stored last-seen time as UTC (the minimum date when none or unreadable).
    engine::DateTime GetCreateAtLastTimeSeen() const;
    void RefreshUI();
    // Forgets the newest time, the handled messages and the first-load flag (a new channel or a cleared list).
    void ResetHistoryState();

    // IChatListener.
    void OnConnected() override;
    void OnDisconnected() override;
    void OnGetPublicMessages(const std::string& channel, const std::vector<ChatMessage>& messages) override;

    // State, for the view and tests.
    const std::vector<ChatMessageAdvance>& OldChatMessageAdvances() const { return oldMessages_; }
    const std::vector<ChatMessageAdvance>& CacheMessages() const { return cacheMessages_; }
    bool IsFirstLoad() const { return isFirstLoad_; }
    int64_t LastTime() const { return lastTime_; }
    const std::string& ListenedChannel() const { return channel_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    // The refresh routine's body (runs once the team info is there).
    void Refresh();
    std::vector<ChatMessageAdvance> FindNewListMessage() const;
    // Sends the next line of the outbox when none is on its way.
    void PumpOutbox();
    void OnLineAnswer(const std::string& id, bool success);
    void ProbeConnection();
    void Confirm(const std::string& id);
    void ShowOutbox();
    std::vector<OutgoingChatLine> outbox_;
    bool probing_ = false;

    engine::Ref<ChatTeamView> _chatTeamView;
    IChat* _chat = nullptr;
    // `_chat` while the manager that owns it lives; null after.
    IChat* LiveChat() const;
    int64_t lastTime_ = 0;  // unix seconds of the newest handled message
    int lastTimeNanos_ = 0;
    std::vector<ChatMessageAdvance> oldMessages_;
    std::vector<ChatMessageAdvance> cacheMessages_;
    bool isFirstLoad_ = true;
    bool hasHistory_ = false;
    bool refreshPending_ = false;
    std::string channel_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Plexa
