/*
 * Keeps the team chat's rows in time order and carries taps on help and offer rows to the back
 * end. `AddMessage` turns a message into row data and `AddItemData` finds its place;
 * `_listMessageID`, `order_` and `idSet_` have to change together with the scroll list. The
 * player's own line enters through `ShowOutgoing` with the order `kLast`, and `Settle` gives it
 * its real time when the same id arrives from the back end. Answers to cloud calls look their row
 * up again by message id, since indices may have shifted while the call was under way.
 */
#include "game/social/chat/chat_team_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/config/social_logger.h"
#include "game/data/plexa_data.h"
#include "game/social/chat/chat_controller.h"
#include "game/social/chat/chat_rows.h"
#include "game/social/client/cloud_function_manager.h"
#include "game/social/client/guild_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/leaderboard_rows.h"
#include "game/social/profile/widgets/social_widgets.h"
#include "game/social/teams/team/team_rows.h"

namespace Plexa {
namespace {

// Templates 0 to 4 have fixed uses in `AddMessage` and `ShowOutgoing`: teammate's text, own text,
// life request, notification, coin request. Offer templates follow from 5 in the order of
// `TeamOfferDatas`.
constexpr int kOfferTemplateBase = 5;
// How long after a scroll to the newest row the list keeps it in sight while rows measure themselves.
constexpr float kPinSeconds = 0.6f;

int MaxDonateOfGame() { return IPlexaData::Delegate ? IPlexaData::Delegate->MaxDonate() : 5; }

}  // namespace

// The order matters: a kind's position plus `kOfferTemplateBase` picks its row template, so a kind
// inserted in the middle shifts the templates of those after it.
const std::vector<std::string>& ChatTeamView::TeamOfferDatas() {
    // "M_P": the pass's team gift.
    static const std::vector<std::string> kinds = {TeamOfferKind("Gold"), TeamOfferKind("Silver"),
                                                   TeamOfferKind("Bronze"), TeamOfferKind("M_P")};
    return kinds;
}

bool ChatTeamView::IsTeamOfferKind(const std::string& typeChat) {
    const auto& kinds = TeamOfferDatas();
    return std::find(kinds.begin(), kinds.end(), typeChat) != kinds.end();
}

// Takes over the references to parts, but not the message lists, `_IsInit`, the shown state or the
// scroll pin, so a clone does not claim rows that belong to the source.
ChatTeamView::ChatTeamView(const ChatTeamView& other)
    : Cloneable(other),
      _nameGuild(other._nameGuild),
      _badgeImage(other._badgeImage),
      _touchScreenKeyboardController(other._touchScreenKeyboardController),
      infiniteScroll(other.infiniteScroll),
      rowTemplates(other.rowTemplates),
      _chatController(other._chatController) {}

void ChatTeamView::SetChatController(ChatController* controller) {
    _chatController = controller;
    // View and controller point at each other. Calling back only when the link is missing keeps
    // the two setters from calling each other without end.
    if (controller && controller->GetChatTeamView() != this) controller->SetChatTeamView(this);
}

void ChatTeamView::Awake() {
    if (!gameObject()) return;
    if (!_chatController)
        if (auto* c = gameObject()->GetComponent<ChatController>()) SetChatController(c);
    // The panel's ask buttons post through this panel's controller and show its toast.
    NoticeGuild* notice = gameObject()->GetComponentInChildren<NoticeGuild>(true);
    for (auto* ask : gameObject()->GetComponentsInChildren<AskButtonController>(true)) {
        // Only empty fields are filled, so a button that already has its own controller or toast
        // keeps it.
        if (!ask->_chatController) ask->_chatController = _chatController;
        if (!ask->_notice) ask->_notice = notice;
    }
}

void ChatTeamView::Start() {
    if (!_touchScreenKeyboardController) return;
    engine::Ref<ChatTeamView> self(this);
    // The keyboard keeps this handler, so it holds a reference that is tested when text arrives
    // instead of a bare `this`.
    _touchScreenKeyboardController->SetActionOK([self](const std::string& text) {
        if (self) self->OnSendText(text);
    });
    _touchScreenKeyboardController->OpenKeyBoard();
}

// Text of blanks and line breaks alone is not sent, but the keyboard opens again either way. Other
// text goes out untrimmed.
void ChatTeamView::OnSendText(const std::string& text) {
    if (text.find_first_not_of(" \t\r\n") != std::string::npos && _chatController)
        _chatController->SendPublicMessage(text);
    if (_touchScreenKeyboardController) _touchScreenKeyboardController->OpenKeyBoard();
}

void ChatTeamView::OnDisable() {
    if (_chatController) _chatController->SetLastTimeSeen();
}

// May be called at every `Show`; the work is done once. With fewer than five templates `_IsInit`
// stays false, so the next `Show` tries again. Missing offer templates do not stop the list:
// `AddMessage` skips the kinds that lack one.
void ChatTeamView::InitScrollview() {
    if (_IsInit || !infiniteScroll) return;
    std::vector<engine::RectTransform*> templates;
    for (const auto& t : rowTemplates) templates.push_back(t.get());
    if (templates.size() < static_cast<size_t>(kOfferTemplateBase)) {
        Logger::LogError("ChatTeamView: the chat list lacks its row templates");
        return;
    }
    infiniteScroll->Init(templates);
    _IsInit = true;
}

void ChatTeamView::Init() { ChatTeamPort::Get().LoadGuildInfoView(); }

void ChatTeamView::Show() {
    InitScrollview();
    // Must be set before `UpdateUI()` below, which does nothing while this is false.
    shown_ = true;
    if (gameObject() && !gameObject()->activeSelf()) gameObject()->SetActive(true);
    ChatTeamPort::Get().LoadGuildInfoView();
    if (auto info = ChatTeamPort::Get().TeamInfo()) UpdateUI(*info);
    UpdateUI();
}

void ChatTeamView::Hide() {
    shown_ = false;
    if (gameObject() && gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void ChatTeamView::UpdateUI() {
    // A refresh while hidden can be dropped, because `Show` calls this again.
    if (!shown_) return;
    if (_chatController) _chatController->RefreshUI();
    // The tab opens at the newest line.
    ScrollRectSnapAnimation(0);
}

void ChatTeamView::UpdateUI(const ChatTeamInfo& guild) {
    if (_nameGuild) {
        // The team's name as its players typed it (tags off: '<' is drawn as itself).
        _nameGuild->richText = false;
        _nameGuild->parseEscapes = false;
        _nameGuild->SetText(guild.name);
    }
    ShowBadge(_badgeImage.get(), guild.badgeId);
}

// Nanoseconds since the epoch as one sortable number: 1,700,000,000 s and 250,000,000 ns give
// 1,700,000,000,250,000,000. 64 bits hold such values until the year 2262. A message without a
// readable creation time gets `kLast` and sorts to the end.
int64_t ChatTeamView::OrderOf(const ChatMessageAdvance& message) {
    engine::Timestamp ts;
    if (!message.createdAt.TryGet(ts)) return kLast;
    return ts.seconds * 1'000'000'000LL + ts.nanoseconds;
}

void ChatTeamView::AddMessage(const ChatMessageAdvance& source, TypeChat type, bool anim, bool atEnd) {
    // Works on a copy, because `moreInfo` may be filled in below.
    ChatMessageAdvance message = source;
    int count = message.CountDonate();
    // Gives the message a limit for the full check below and for the row's bar. A map that already
    // has entries is left as it is.
    if (!message.moreInfo || message.moreInfo->empty())
        message.moreInfo = engine::Value::Map{{"maxDonate", MaxDonateOfGame()}};
    const std::string& me = LoginManager::UserId();
    // The test for an empty id keeps a message with an empty sender from counting as the player's
    // own while no user id is known.
    bool mine = !me.empty() && message.sender == me;
    if (mine) {
        nameMessageOwner = YOURNAME;
    } else {
        nameMessageOwner.clear();
        // The team's member list comes before the name carried by the message, so an old message
        // shows the name the list holds now. The message's `displayName` serves senders who are
        // not in the list.
        if (auto info = ChatTeamPort::Get().TeamInfo())
            if (const ChatTeamMember* m = info->Member(message.sender)) nameMessageOwner = m->name;
        if (nameMessageOwner.empty()) {
            std::string shown;
            if (auto it = message.moreInfo->find("displayName"); it != message.moreInfo->end())
                it->second.TryGet(shown);
            nameMessageOwner = shown;
        }
    }
    // At the end: after the newest row shown, yet before the player's lines still on their way.
    int64_t order = OrderOf(message);
    if (atEnd) {
        // With orders 100, 200 and `kLast` this yields 200, and the row lands at index 2, just
        // before the waiting line. An empty list, or one with only waiting lines, yields 0.
        order = 0;
        for (int64_t o : order_)
            if (o != kLast) order = std::max(order, o);
    }
    auto data = std::make_shared<ItemChatData>();
    data->Message = message;
    data->IsAnim = anim;
    data->SenderName = nameMessageOwner;
    engine::Ref<ChatTeamView> self(this);
    switch (type) {
        case TypeChat::chat:
            AddItemData(data, mine ? 1 : 0, message.id, order);
            break;
        case TypeChat::notification:
            AddItemData(data, 3, message.id, order);
            break;
        case TypeChat::donate_live:
        case TypeChat::donate_coin: {
            // A full request, such as 5 helpers of 5, gets no row, and its id is not recorded
            // either.
            if (count >= message.MaxDonate()) return;
            bool live = type == TypeChat::donate_live;
            data->ClickAction = [self, live](const ChatMessageAdvance& m, ItemChatBase* row) {
                if (self) self->OnClickDonate(m, row, live);
            };
            AddItemData(data, live ? 2 : 4, message.id, order);
            break;
        }
        case TypeChat::team_offer: {
            const auto& kinds = TeamOfferDatas();
            auto it = std::find(kinds.begin(), kinds.end(), message.typeChat);
            // The second kind has position 1 and so uses template 6. An unknown kind, or one whose
            // template the layout does not list, is dropped on the next line.
            int index = kOfferTemplateBase + static_cast<int>(it - kinds.begin());
            if (it == kinds.end() || index >= static_cast<int>(rowTemplates.size())) return;
            data->ClickAction = [self](const ChatMessageAdvance& m, ItemChatBase* row) {
                if (self) self->OnClickClaimTeamOffer(m, row);
            };
            AddItemData(data, index, message.id, order);
            break;
        }
    }
}

// `data` has to point to an `ItemChatData`: it travels as `void` for the scroll list, and the
// casts back are unchecked. A known id adds no second row; it can only settle a waiting one.
void ChatTeamView::AddItemData(std::shared_ptr<void> data, int itemID, const std::string& messageID, int64_t order) {
    if (!idSet_.insert(messageID).second) {
        // The player's own line, shown while on its way, now as the back end stored it.
        int index = GetIndexOfMessage(messageID);
        auto shown = index >= 0 && infiniteScroll && _IsInit
                         ? std::static_pointer_cast<ItemChatData>(infiniteScroll->GetItemData(index))
                         : nullptr;
        // `order_[index]` is read only when `shown` is set, which implies a valid index. A row
        // still counts as waiting if it is marked `Sent` but has no real time yet; a copy that
        // itself lacks a time settles nothing.
        bool waiting = shown && (shown->State != ItemChatData::SendState::Sent || order_[index] == kLast);
        if (waiting && order != kLast) Settle(index, std::static_pointer_cast<ItemChatData>(data), itemID, order);
        return;
    }
    // After every row of the same or an earlier time: equal times keep their arrival order.
    auto at = std::upper_bound(order_.begin(), order_.end(), order);
    auto index = at - order_.begin();
    // The id goes in at the same index, so one position names the same row in both lists. With
    // orders 100, 200, 200, 300 a new 200 lands at index 3.
    order_.insert(at, order);
    _listMessageID.insert(_listMessageID.begin() + index, messageID);
    if (!infiniteScroll || !_IsInit) return;
    if (index == infiniteScroll->ListItemElementCount())
        infiniteScroll->AddItemData(std::move(data), itemID, 0);
    else
        infiniteScroll->InsertItemData(static_cast<int>(index), std::move(data), itemID, 0);
}

// Swaps a waiting line for its stored copy. The row stays where it is if the new time fits between
// its neighbours, and is otherwise taken out and sorted in again.
void ChatTeamView::Settle(int index, std::shared_ptr<ItemChatData> data, int itemID, int64_t order) {
    if (!data) return;
    data->State = ItemChatData::SendState::Sent;
    // The row is already in the list, so the stored copy must not appear as a new one.
    data->IsAnim = false;
    // A copy, not a reference: `RemoveItem` erases this entry before the id is used again.
    std::string id = _listMessageID[static_cast<size_t>(index)];
    // Between 100 and `kLast`, a time of 150 stays in place; between 200 and `kLast` it has to
    // move up.
    bool inPlace = (index == 0 || order_[static_cast<size_t>(index - 1)] <= order) &&
                   (index + 1 >= static_cast<int>(order_.size()) || order <= order_[static_cast<size_t>(index + 1)]);
    if (inPlace) {
        order_[static_cast<size_t>(index)] = order;
        infiniteScroll->UpdateItemData(index, data);
        return;
    }
    // This also takes the id out of `idSet_`; otherwise `AddItemData` would see a duplicate and
    // add nothing.
    RemoveItem(index);
    AddItemData(std::move(data), itemID, id, order);
}

// The first call for an id adds the line, and later calls with the same id change its state, for
// example from `Pending` to `Failed`.
void ChatTeamView::ShowOutgoing(const ChatMessageAdvance& message, ItemChatData::SendState state,
                                std::function<void(const std::string&)> retry) {
    int index = GetIndexOfMessage(message.id);
    if (index >= 0) {
        if (!infiniteScroll || !_IsInit) return;
        auto data = std::static_pointer_cast<ItemChatData>(infiniteScroll->GetItemData(index));
        // Once the stored copy has given the row a real time, a late state change is ignored, so a
        // delivered line cannot turn into a failed one.
        if (!data || data->State == state || order_[static_cast<size_t>(index)] != kLast) return;
        data->State = state;
        infiniteScroll->UpdateItemData(index, data);
        return;
    }
    auto data = std::make_shared<ItemChatData>();
    data->Message = message;
    data->State = state;
    data->SenderName = YOURNAME;
    data->ClickAction = [retry](const ChatMessageAdvance& m, ItemChatBase*) {
        if (retry) retry(m.id);
    };
    // `kLast` keeps the line below the rows that have a time, and several waiting lines keep the
    // order in which they were added.
    AddItemData(data, 1, message.id, kLast);
}

// Returns -1 for an unknown id. Inserting or removing a row shifts the indices, so the result must
// not be kept across a cloud call.
int ChatTeamView::GetIndexOfMessage(const std::string& id) const {
    auto it = std::find(_listMessageID.begin(), _listMessageID.end(), id);
    return it == _listMessageID.end() ? -1 : static_cast<int>(it - _listMessageID.begin());
}

void ChatTeamView::UpdateItemData(const ChatMessageAdvance& message) {
    int index = GetIndexOfMessage(message.id);
    if (index < 0 || !infiniteScroll || !_IsInit) return;
    auto data = std::static_pointer_cast<ItemChatData>(infiniteScroll->GetItemData(index));
    if (!data) return;
    // Only the helper list and the update time are taken over; text, sender name, send state and
    // click action stay as they were.
    data->Message.idMemberDonate = message.idMemberDonate;
    data->Message.updatedAt = message.updatedAt;
    infiniteScroll->UpdateItemData(index, data);
}

void ChatTeamView::RemoveItem(int index) {
    if (index < 0 || index >= static_cast<int>(_listMessageID.size())) return;
    // Comes first because it reads the id from the list entry that the next line erases.
    idSet_.erase(_listMessageID[index]);
    _listMessageID.erase(_listMessageID.begin() + index);
    order_.erase(order_.begin() + index);
    if (infiniteScroll && _IsInit && index < infiniteScroll->ListItemElementCount())
        infiniteScroll->RemoveItemByIndex(index);
}

void ChatTeamView::ClearAll() {
    _listMessageID.clear();
    order_.clear();
    // Without this, messages read again later would be taken for duplicates and get no row.
    idSet_.clear();
    if (infiniteScroll && _IsInit) infiniteScroll->DestroyAllItem();
    // The next history is read afresh (another team or account may follow).
    if (_chatController) _chatController->ResetHistoryState();
}

void ChatTeamView::SendNotification(int typeNotification) {
    chat = SocialAccountData::UserName() + (typeNotification == 0 ? " joined the team" : " left the team");
    Logger::Log(chat);
    if (_chatController) _chatController->SendPublicNotificationMessage(chat);
}

void ChatTeamView::OnClickDonateLive(const ChatMessageAdvance& message, ItemChatBase* row) {
    OnClickDonate(message, row, true);
}
void ChatTeamView::OnClickDonateCoin(const ChatMessageAdvance& message, ItemChatBase* row) {
    OnClickDonate(message, row, false);
}

// Sends one help for a request. The helper list on screen changes only after the back end accepted
// it; a refusal redraws the row from its data.
void ChatTeamView::OnClickDonate(const ChatMessageAdvance& message, ItemChatBase* row, bool live) {
    if (message.CountDonate() >= message.MaxDonate()) return;
    CloudFunctionManager* functions = CloudFunctionManager::instance();
    engine::Ref<ItemChatBase> rowRef(row);
    if (!functions) {
        // Listeners get a failure even though no call was made.
        GuildChatEvents::OnDonate().Raise(row, false);
        return;
    }
    // Locked before the call, so a second tap cannot send another help while the first is under
    // way.
    if (auto* donate = dynamic_cast<ItemDonate*>(row)) donate->DisableButton();
    engine::Ref<ChatTeamView> self(this);
    // The callback needs its own copies, as `message` is only a reference and may be gone when the
    // answer comes.
    std::string id = message.id, type = message.typeChat;
    int64_t max = message.MaxDonate();
    // The team's help counters change with the answer: the team client's answers are read afresh.
    if (GuildManager* guilds = GuildManager::instance(); guilds && guilds->Caching) guilds->Caching->Clear();
    // The back end adds the giver, sends the gift mail and counts the help: nothing is written here.
    functions->Call(
        "donateHelpRequest", engine::Value::Map{{"requestId", id}}, nullptr,
        [self, rowRef, id, type, max, live](const CloudFunctionCallback& r) {
            ItemChatBase* shownRow = rowRef.get();
            // Null if the row no longer exists or is of another type, so each use below tests it
            // first.
            auto* donate = dynamic_cast<ItemDonate*>(shownRow);
            if (!r.Success) {
                Logger::LogWarning("ChatTeamView: the help was refused: " + r.Exception.value_or(""));
                // Redraw as it was: the giver may try again while the row is shown.
                if (donate && donate->Data) donate->UpdateUI(*donate->Data);
                engine::GameTrace::Emit("chat_help", {{"type", type}, {"success", false}});
                GuildChatEvents::OnDonate().Raise(donate, false);
                return;
            }
            // Stays 0 when the answer carries no count. With a count of 5 and a limit of 5,
            // `isFull` is reported as true.
            int64_t given = 0;
            if (const auto* m = r.Result.AsMap())
                if (auto it = m->find("count"); it != m->end()) it->second.TryGetInt64(given);
            if (self) {
                ChatMessageAdvance updated;
                updated.id = id;
                int index = self->GetIndexOfMessage(id);
                if (index >= 0 && self->infiniteScroll) {
                    auto data = std::static_pointer_cast<ItemChatData>(self->infiniteScroll->GetItemData(index));
                    if (data) {
                        // Adds the player locally so the row shows the help at once. The test
                        // prevents a double entry if the updated message arrived before this
                        // answer.
                        if (!data->Message.HasDonor(LoginManager::UserId())) {
                            if (!data->Message.idMemberDonate) data->Message.idMemberDonate.emplace();
                            data->Message.idMemberDonate->push_back(LoginManager::UserId());
                        }
                        self->infiniteScroll->UpdateItemData(index, data);
                    }
                }
            }
            ChatTeamPort::Get().OnAddHelp();
            ChatTrack("social_guild_help",
                      {{"type", type}, {"id", id}, {"helpCount", given}, {"isFull", given >= max}});
            engine::GameTrace::Emit("chat_help", {{"type", type}, {"success", true}, {"count", given}, {"live", live}});
            // The row's own reward for the giver, while it still shows this request.
            if (donate && donate->Data && donate->Data->Message.id == id) donate->GetGift();
            // Listeners may receive a null row here, since the help counts even if its row has
            // gone.
            GuildChatEvents::OnDonate().Raise(donate, true);
        });
}

void ChatTeamView::OnClickClaimTeamOffer(const ChatMessageAdvance& message, ItemChatBase* row) {
    CloudFunctionManager* functions = CloudFunctionManager::instance();
    if (!functions) return;
    engine::Ref<ChatTeamView> self(this);
    engine::Ref<ItemChatBase> rowRef(row);
    std::string id = message.id, type = message.typeChat, channel = message.channel;
    // One claim per teammate and message, recorded by the back end, which mails the reward.
    functions->Call(
        "claimTeamOffer", engine::Value::Map{{"messageId", id}}, nullptr,
        [self, rowRef, id, type, channel](const CloudFunctionCallback& r) {
            // A vanished row gives null, and the claim's result is still reported below.
            auto* offer = dynamic_cast<ItemTeamOffer*>(rowRef.get());
            if (!r.Success) {
                Logger::LogWarning("ChatTeamView: the team offer claim was refused: " + r.Exception.value_or(""));
                if (offer && offer->Data) offer->UpdateUI(*offer->Data);
                GuildChatEvents::OnReceiveTeamOffer().Raise(type, false, offer);
                return;
            }
            if (self) {
                int index = self->GetIndexOfMessage(id);
                if (index >= 0 && self->infiniteScroll) {
                    auto data = std::static_pointer_cast<ItemChatData>(self->infiniteScroll->GetItemData(index));
                    // Offer rows use the same member list as help requests, here for those who
                    // have claimed. The player is entered once, whichever comes first, this answer
                    // or the updated message.
                    if (data && !data->Message.HasDonor(LoginManager::UserId())) {
                        if (!data->Message.idMemberDonate) data->Message.idMemberDonate.emplace();
                        data->Message.idMemberDonate->push_back(LoginManager::UserId());
                        self->infiniteScroll->UpdateItemData(index, data);
                    }
                }
            }
            // Raised after the row's data was updated, so listeners find the claim already
            // recorded.
            GuildChatEvents::OnReceiveTeamOffer().Raise(type, true, offer);
            auto info = ChatTeamPort::Get().TeamInfo();
            ChatTrack(
                "social_team_offer_claim",
                {{"type", type}, {"teamId", channel}, {"teamSize", info ? static_cast<int>(info->members.size()) : 0}});
            engine::GameTrace::Emit("chat_team_offer_claim", {{"type", type}});
        });
}

// Scrolls to the newest row and sets the time span in which `LateUpdate` holds it there. Called at
// 10.0 s with a time of 0.3, it pins from 10.3 to 10.9 s. Unscaled time keeps this working while
// game time is paused.
void ChatTeamView::ScrollRectSnapAnimation(float time) {
    if (!infiniteScroll) return;
    infiniteScroll->DOVerticalNormalized(0, time);
    pinFrom_ = engine::Time::unscaledTime + time;
    pinUntil_ = pinFrom_ + kPinSeconds;
    // No real height equals -1, so the first check inside the span scrolls.
    pinnedHeight_ = -1;
}

void ChatTeamView::LateUpdate() {
    if (!infiniteScroll || !infiniteScroll->content || pinUntil_ < 0) return;
    float now = engine::Time::unscaledTime;
    // Waits for the scroll animation to end, which an immediate jump would cut short.
    if (now < pinFrom_) return;
    if (now > pinUntil_) {
        // A negative value means no pin: after the span the player can scroll without being pulled
        // back.
        pinUntil_ = -1;
        return;
    }
    // Rows that came into sight measured their texts: back to the newest row at once.
    float height = infiniteScroll->content->rect().height;
    // With an unchanged height there is nothing to correct, so a scroll by the player is left
    // alone even inside the span.
    if (height == pinnedHeight_) return;
    pinnedHeight_ = height;
    infiniteScroll->DOVerticalNormalized(0, 0);
}

void ChatTeamView::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* view = go->AddComponent<ChatTeamView>();
    ctx.Part<InfinityScrollview::InfiniteScrollRect>(
        f, "list", view, [view](InfinityScrollview::InfiniteScrollRect* l) { view->infiniteScroll = l; });
    ctx.Part<engine::Text>(f, "teamName", view, [view](engine::Text* t) { view->_nameGuild = t; });
    ctx.Part<engine::Image>(f, "badge", view, [view](engine::Image* i) { view->_badgeImage = i; });
    ctx.Part<TouchScreenKeyboardController>(
        f, "keyboard", view, [view](TouchScreenKeyboardController* k) { view->_touchScreenKeyboardController = k; });
    if (auto it = f.find("templates"); it != f.end() && it->is_array()) {
        // Sized up front so each template keeps its index, which is what `AddMessage` selects by.
        // An entry that is not a string leaves an empty slot and does not shift the later ones.
        view->rowTemplates.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_string()) continue;
            // `Part` looks a path up by key, so each array entry is wrapped in a small object of
            // its own.
            nlohmann::json one = {{"t", (*it)[i]}};
            ctx.Part<engine::RectTransform>(one, "t", view,
                                            [view, i](engine::RectTransform* r) { view->rowTemplates[i] = r; });
        }
    }
}

// Null if the layout builds nothing or its root carries no `ChatTeamView`; the caller has to
// handle both.
ChatTeamView* ChatTeamView::BuildPanel(engine::Transform* parent) {
    engine::GameObject* root = game::LayoutBuilder::Build("Layouts/Social/TeamChat", parent);
    return root ? root->GetComponent<ChatTeamView>() : nullptr;
}

}  // namespace Plexa
