#include "game/social/chat/chat_team_view.h"

#include "game/social/chat/chat_controller.h"

namespace Plexa {

ChatTeamView::ChatTeamView(const ChatTeamView& other) : Cloneable(other) {}
void ChatTeamView::SetChatController(ChatController* controller) { _chatController = controller; }
void ChatTeamView::Show() { shown_ = true; }
void ChatTeamView::Hide() { shown_ = false; }
void ChatTeamView::UpdateUI() {}
void ChatTeamView::UpdateUI(const ChatTeamInfo&) {}
void ChatTeamView::Init() {}
void ChatTeamView::InitScrollview() {}
void ChatTeamView::AddMessage(const ChatMessageAdvance&, TypeChat, bool) {}
void ChatTeamView::AddItemData(std::shared_ptr<void>, int, const std::string&) {}
void ChatTeamView::UpdateItemData(const ChatMessageAdvance&) {}
int ChatTeamView::GetIndexOfMessage(const std::string&) const { return -1; }
void ChatTeamView::RemoveItem(int) {}
void ChatTeamView::ClearAll() { _listMessageID.clear(); }
void ChatTeamView::SendNotification(int) {}
void ChatTeamView::OnClickDonateLive(const ChatMessageAdvance&, ItemChatBase*) {}
void ChatTeamView::OnClickDonateCoin(const ChatMessageAdvance&, ItemChatBase*) {}
void ChatTeamView::OnClickClaimTeamOffer(const ChatMessageAdvance&, ItemChatBase*) {}
void ChatTeamView::ScrollRectSnapAnimation(float) {}
void ChatTeamView::Awake() {}
void ChatTeamView::OnDisable() {}
void ChatTeamView::OnClickDonate(const ChatMessageAdvance&, ItemChatBase*, bool) {}

}  // namespace Plexa
