#include "game/social/chat/chat_controller.h"

#include "game/social/chat/chat_team_view.h"

namespace Plexa {

engine::Event<int>& GuildChatEvents::OnGetNewMessage() {
    static engine::Event<int> e;
    return e;
}
engine::Event<ItemChatBase*, bool>& GuildChatEvents::OnDonate() {
    static engine::Event<ItemChatBase*, bool> e;
    return e;
}
engine::Event<const std::string&, bool, ItemChatBase*>& GuildChatEvents::OnReceiveTeamOffer() {
    static engine::Event<const std::string&, bool, ItemChatBase*> e;
    return e;
}

ChatController::ChatController(const ChatController& other)
    : Cloneable(other), _manager(other._manager), key_lastTimeSeen(other.key_lastTimeSeen) {}
ChatController::~ChatController() = default;

void ChatController::SetChatTeamView(ChatTeamView* view) { _chatTeamView = view; }
void ChatController::SetUpChat() {}
void ChatController::Connected() {}
void ChatController::Disconnected() {}
void ChatController::SendPublicMessage(const std::string&) {}
void ChatController::SendPublicNotificationMessage(const std::string&) {}
void ChatController::SendPublicDonateMessage(const std::string&, std::function<void(bool)>) {}
void ChatController::SendPublicTeamOfferMessage(const std::string&, const std::string&,
                                                std::function<void(bool)> callback) {
    if (callback) callback(false);
}
void ChatController::LoadUser(std::function<void(bool, bool, const engine::Value::Map*)> callback) {
    if (callback) callback(false, false, nullptr);
}
void ChatController::SetLastTimeSeen() {}
int64_t ChatController::GetCreateAtLastTimeSeen() const { return 0; }
void ChatController::RefreshUI() {}
void ChatController::ResetHistoryState() {
    lastTime_ = 0;
    lastTimeNanos_ = 0;
    oldMessages_.clear();
    isFirstLoad_ = true;
}
void ChatController::OnConnected() {}
void ChatController::OnDisconnected() {}
void ChatController::OnGetPublicMessages(const std::string&, const std::vector<ChatMessage>&) {}
void ChatController::Awake() {}
void ChatController::OnDestroy() {}
void ChatController::Refresh() {}
std::vector<ChatMessageAdvance> ChatController::FindNewListMessage() const { return {}; }

}  // namespace Plexa
