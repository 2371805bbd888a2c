#include "game/social/chat/chat_controller.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "game/core/config/social_logger.h"
#include "game/data/plexa_data.h"
#include "game/social/chat/chat_ports.h"
#include "game/social/chat/chat_team_view.h"
#include "game/social/client/cloud_function_manager.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/firestore_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/settings/plx_setting.h"

namespace Plexa {
namespace {

const PlxGuildSetting& Guild() { return PlxSetting::I().GuildSetting; }

// A time stamp's seconds and nanoseconds; the device's now for a time not filled in yet.
std::pair<int64_t, int> TimeOf(const engine::Value& v) {
    engine::Timestamp ts;
    if (v.TryGet(ts)) return {ts.seconds, ts.nanoseconds};
    return {Utils::CurrentTime(), 0};
}

bool IsTimestamp(const engine::Value& v) {
    engine::Timestamp ts;
    return v.TryGet(ts);
}

}  // namespace

void ChatTrack(const std::string& name, const engine::Value::Map& params) {
    if (IPlexaData::Delegate) IPlexaData::Delegate->TrackEvent(name, &params);
}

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
    : Cloneable(other),
      _manager(other._manager),
      key_lastTimeSeen(other.key_lastTimeSeen),
      _chatTeamView(other._chatTeamView) {}

ChatController::~ChatController() {
    if (IChat* chat = LiveChat(); chat && chat->Listener == this) chat->Listener = nullptr;
}

IChat* ChatController::LiveChat() const {
    // The client belongs to the chat manager, which may be destroyed first (a scene torn down in any order).
    return _chat && _manager && _manager->Client.get() == _chat ? _chat : nullptr;
}

void ChatController::Awake() {
    if (!_manager) _manager = ChatManager::instance();
}

void ChatController::OnDestroy() {
    if (IChat* chat = LiveChat(); chat && chat->Listener == this) chat->Listener = nullptr;
    _chat = nullptr;
}

void ChatController::SetChatTeamView(ChatTeamView* view) {
    _chatTeamView = view;
    if (view && view->GetChatController() != this) view->SetChatController(this);
}

void ChatController::SetUpChat() {
    if (_chatTeamView) _chatTeamView->InitScrollview();
    if (!_manager) _manager = ChatManager::instance();
    if (!_manager) {
        Logger::LogWarning("ChatController: no chat manager in this scene; the chat stays off");
        return;
    }
    _manager->Initialize();
    _chat = _manager->Client.get();
    _manager->AddListener(this);
    Connected();
}

void ChatController::Connected() {
    if (IChat* chat = LiveChat()) chat->Connect();
}

void ChatController::Disconnected() {
    if (IChat* chat = LiveChat()) chat->Disconnect();
}

void ChatController::OnConnected() {
    auto guild = SocialAccountData::GuildId();
    if (!LiveChat() || !guild || guild->empty()) return;
    if (*guild != channel_) {
        // Another team (or account): its history starts afresh.
        if (!channel_.empty()) _chat->StopListening({channel_});
        ResetHistoryState();
        cacheMessages_.clear();
        outbox_.clear();
        hasHistory_ = false;
        if (_chatTeamView) _chatTeamView->ClearAll();
        channel_ = *guild;
    }
    _chat->Listen({channel_}, kHistoryLimit);
}

void ChatController::OnDisconnected() {
    Logger::Log("Disconnect!");
    channel_.clear();
}

void ChatController::ResetHistoryState() {
    lastTime_ = 0;
    lastTimeNanos_ = 0;
    oldMessages_.clear();
    isFirstLoad_ = true;
}

void ChatController::OnGetPublicMessages(const std::string& channel, const std::vector<ChatMessage>& messages) {
    if (channel != channel_) return;  // a late answer of a channel no longer listened to
    cacheMessages_.clear();
    cacheMessages_.reserve(messages.size());
    for (const auto& m : messages) cacheMessages_.push_back(ChatMessageAdvance::FromMessage(m));
    hasHistory_ = true;
    const std::string& me = LoginManager::UserId();
    // Compared in ticks: a message of the same second as the last look still counts.
    int64_t seen = GetCreateAtLastTimeSeen().Ticks() - engine::DateTime::UnixEpochTicks;
    int count = 0;
    for (const auto& m : cacheMessages_) {
        auto [s, n] = TimeOf(m.createdAt);
        if (m.sender != me && s * 10'000'000 + n / 100 > seen) ++count;
    }
    if (count > 0) GuildChatEvents::OnGetNewMessage().Raise(count);
    if (isActiveAndEnabled()) RefreshUI();
}

void ChatController::SetLastTimeSeen() {
    engine::Prefs::SetString(key_lastTimeSeen, std::to_string(engine::Clock::Now().ToBinary()));
}

engine::DateTime ChatController::GetCreateAtLastTimeSeen() const {
    std::string text = engine::Prefs::GetString(key_lastTimeSeen, "");
    engine::DateTime t;
    if (text.empty()) return t;
    try {
        size_t used = 0;
        long long packed = std::stoll(text, &used);
        if (used == text.size())
            return engine::DateTime::FromBinary(packed, t) ? t.ToUniversalTime() : engine::DateTime();
    } catch (...) {
    }
    if (engine::DateTime::TryParse(text, t)) return t.ToUniversalTime();
    return engine::DateTime();
}

void ChatController::RefreshUI() {
    if (!isActiveAndEnabled()) return;
    if (!SocialAccountData::HasGuild() || !hasHistory_) return;
    if (ChatTeamPort::Get().TeamInfo()) return Refresh();
    // The rows need the team's member names: try again shortly.
    if (refreshPending_) return;
    refreshPending_ = true;
    std::weak_ptr<int> alive = alive_;
    Invoke(
        [this, alive] {
            if (alive.expired()) return;
            refreshPending_ = false;
            RefreshUI();
        },
        0.25f, "RefreshUI");
}

std::vector<ChatMessageAdvance> ChatController::FindNewListMessage() const {
    std::vector<ChatMessageAdvance> fresh, offers;
    const std::string& me = LoginManager::UserId();
    // Not yet handled, whatever its time: on a busy server a line may commit after a newer one.
    std::unordered_set<std::string_view> handled;
    handled.reserve(oldMessages_.size());
    for (const auto& m : oldMessages_) handled.insert(m.id);
    for (const auto& m : cacheMessages_) {
        if (handled.count(m.id)) continue;
        if (isFirstLoad_) {
            bool builtIn = m.typeChat == "normal" || m.typeChat == "notification" || m.typeChat == "donate_live" ||
                           m.typeChat == "donate_coin";
            if (!builtIn) {
                if (!ChatTeamView::IsTeamOfferKind(m.typeChat)) continue;
                // Unclaimed offers of teammates go to the bottom on the first load.
                if (m.sender != me && !m.HasDonor(me)) {
                    offers.push_back(m);
                    continue;
                }
            }
        }
        fresh.push_back(m);
    }
    fresh.insert(fresh.end(), offers.begin(), offers.end());
    return fresh;
}

void ChatController::Refresh() {
    if (!_chatTeamView) return;
    // Answers that changed since their rows were drawn (givers, claimers).
    std::unordered_map<std::string_view, const ChatMessageAdvance*> byId;
    byId.reserve(cacheMessages_.size());
    for (const auto& m : cacheMessages_) byId.emplace(m.id, &m);
    // Handled messages that left the history are forgotten; the others are checked for new answers.
    size_t kept = 0;
    for (size_t i = 0; i < oldMessages_.size(); ++i) {
        ChatMessageAdvance& old = oldMessages_[i];
        auto found = byId.find(old.id);
        if (found == byId.end()) continue;
        const ChatMessageAdvance* it = found->second;
        engine::Timestamp a, b;
        bool same = old.updatedAt.TryGet(a) && it->updatedAt.TryGet(b) && a == b;
        if (!same) {
            old.updatedAt = it->updatedAt;
            old.idMemberDonate = it->idMemberDonate;
            if (it->typeChat != "normal" && it->typeChat != "notification") _chatTeamView->UpdateItemData(*it);
        }
        if (kept != i) oldMessages_[kept] = std::move(old);
        ++kept;
    }
    oldMessages_.resize(kept);
    std::vector<ChatMessageAdvance> fresh = FindNewListMessage();
    const std::string& me = LoginManager::UserId();
    int64_t now = TimeServer::CurrentUnixSeconds();
    bool mine = false;
    bool membersChanged = false;  // a join or leave notice arrived
    int added = 0;
    nlohmann::json senders = nlohmann::json::array();  // of the rows added, for the trace
    for (const auto& m : fresh) {
        if (m.ttl && m.ttl->seconds < now) continue;
        oldMessages_.push_back(m);
        using T = ChatTeamView::TypeChat;
        bool anim = !isFirstLoad_;
        size_t before = _chatTeamView->ListMessageID().size();
        if (m.typeChat == "normal")
            _chatTeamView->AddMessage(m, T::chat, anim);
        else if (m.typeChat == "notification") {
            _chatTeamView->AddMessage(m, T::notification, false);
            membersChanged = membersChanged || !isFirstLoad_;
        } else if (m.typeChat == "donate_live")
            _chatTeamView->AddMessage(m, T::donate_live, anim);
        else if (m.typeChat == "donate_coin")
            _chatTeamView->AddMessage(m, T::donate_coin, anim);
        else if (ChatTeamView::IsTeamOfferKind(m.typeChat))
            // The first load's unclaimed offers of teammates stand last.
            _chatTeamView->AddMessage(m, T::team_offer, anim, isFirstLoad_ && m.sender != me && !m.HasDonor(me));
        if (_chatTeamView->ListMessageID().size() > before) {
            ++added;
            senders.push_back(m.sender);
        }
        if (m.sender == me) mine = true;
    }
    if (isFirstLoad_) _chatTeamView->ScrollRectSnapAnimation(1.0f);
    if (!cacheMessages_.empty() && IsTimestamp(cacheMessages_.back().createdAt)) {
        std::tie(lastTime_, lastTimeNanos_) = TimeOf(cacheMessages_.back().createdAt);
    } else {
        lastTime_ = Utils::CurrentTime();
        lastTimeNanos_ = 0;
    }
    if (!isFirstLoad_ && mine) _chatTeamView->ScrollRectSnapAnimation(0.25f);
    isFirstLoad_ = false;
    // Lines the history holds are stored: their rows took their places above; the rest still show as on their way.
    for (const auto& m : cacheMessages_) Confirm(m.id);
    ShowOutbox();
    if (membersChanged) ChatTeamPort::Get().OnMembersChanged();
    // The list as it stands, by message id, top first: what the screen shows, for the end-to-end checks.
    if (added > 0) {
        nlohmann::json ids = nlohmann::json::array();
        for (const auto& id : _chatTeamView->ListMessageID()) ids.push_back(id);
        engine::GameTrace::Emit("chat_screen", {{"channel", channel_}, {"ids", ids}});
    }
    if (added > 0)
        engine::GameTrace::Emit("chat_history", {{"channel", channel_},
                                                 {"messages", static_cast<int>(cacheMessages_.size())},
                                                 {"new", added},
                                                 {"rows", static_cast<int>(_chatTeamView->ListMessageID().size())},
                                                 {"from", senders}});
}

namespace {

void Send(IChat* chat, const ChatMessageAdvance& m, int hours, std::function<void(bool)> done) {
    chat->SendPublicMessage(m.ToMessage(), static_cast<double>(hours) * 3600.0,
                            [done = std::move(done)](bool success, const std::string&) {
                                if (done) done(success);
                            });
}

}  // namespace

void ChatController::SendPublicMessage(const std::string& chat) {
    auto guild = SocialAccountData::GuildId();
    if (!_chat || !guild || guild->empty() || chat.empty()) return;
    // Chat text is bounded before it is sent (a paste of thousands of characters).
    constexpr size_t kMaxChat = 500;
    std::string text = chat;
    if (text.size() > kMaxChat) {
        size_t cut = kMaxChat;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // keep whole characters
        text.resize(cut);
    }
    OutgoingChatLine line;
    line.message = ChatMessageAdvance::Create(*guild, text, "normal", false);
    line.message.id = FirestoreChat::NewMessageId();
    line.message.sender = LoginManager::UserId();
    engine::GameTrace::Emit(
        "chat_typed", {{"kind", "normal"}, {"length", static_cast<int>(text.size())}, {"messageId", line.message.id}});
    outbox_.push_back(std::move(line));
    ShowOutbox();
    if (_chatTeamView) _chatTeamView->ScrollRectSnapAnimation(0.25f);
    PumpOutbox();
}

void ChatController::RetryMessage(const std::string& id) {
    for (auto& line : outbox_)
        if (line.message.id == id && line.state == OutgoingChatLine::State::Failed) {
            line.state = OutgoingChatLine::State::Queued;
            line.resent = false;
        }
    ShowOutbox();
    PumpOutbox();
}

void ChatController::ShowOutbox() {
    if (!_chatTeamView) return;
    std::weak_ptr<int> alive = alive_;
    auto retry = [this, alive](const std::string& id) {
        if (!alive.expired()) RetryMessage(id);
    };
    for (const auto& line : outbox_)
        _chatTeamView->ShowOutgoing(line.message,
                                    line.state == OutgoingChatLine::State::Failed ? ItemChatData::SendState::Failed
                                                                                  : ItemChatData::SendState::Pending,
                                    retry);
}

void ChatController::Confirm(const std::string& id) {
    auto it = std::find_if(outbox_.begin(), outbox_.end(), [&](const auto& l) { return l.message.id == id; });
    if (it == outbox_.end()) return;
    engine::GameTrace::Emit("chat_sent", {{"kind", "normal"},
                                          {"length", static_cast<int>(it->message.message.size())},
                                          {"messageId", id},
                                          {"resent", it->resent}});
    outbox_.erase(it);
}

void ChatController::PumpOutbox() {
    IChat* chat = LiveChat();
    if (!chat) return;
    using S = OutgoingChatLine::State;
    // One line at a time, so the server stamps them in the order typed.
    for (auto& line : outbox_) {
        if (line.state == S::Failed) continue;
        if (line.state == S::Sending) return;
        if (line.state == S::Waiting) return ProbeConnection();
        line.state = S::Sending;
        std::string id = line.message.id;
        std::weak_ptr<int> alive = alive_;
        Send(chat, line.message, Guild().ExpireTimeNormalMessage_Hour, [this, alive, id](bool success) {
            if (!alive.expired()) OnLineAnswer(id, success);
        });
        return;
    }
}

void ChatController::OnLineAnswer(const std::string& id, bool success) {
    using S = OutgoingChatLine::State;
    auto it = std::find_if(outbox_.begin(), outbox_.end(), [&](const auto& l) { return l.message.id == id; });
    if (it == outbox_.end()) return PumpOutbox();  // the history had it first
    if (success) {
        Confirm(id);
    } else if (!it->resent) {
        Logger::LogWarning("ChatController: the message was not sent; it waits for the connection");
        it->state = S::Waiting;
        it->resent = true;
        it->waitingSince = engine::Time::realtimeSinceStartupAsDouble;
        engine::GameTrace::Emit("chat_pending", {{"messageId", id}});
    } else {
        Logger::LogWarning("ChatController: the message was not sent again; it is marked failed");
        it->state = S::Failed;
        engine::GameTrace::Emit("chat_failed", {{"messageId", id}});
    }
    ShowOutbox();
    PumpOutbox();
}

void ChatController::ProbeConnection() {
    if (probing_) return;
    probing_ = true;
    std::weak_ptr<int> alive = alive_;
    auto answer = [this, alive](bool reachable) {
        if (alive.expired()) return;
        using S = OutgoingChatLine::State;
        auto waiting =
            std::find_if(outbox_.begin(), outbox_.end(), [](const auto& l) { return l.state == S::Waiting; });
        if (waiting == outbox_.end()) {
            probing_ = false;
            return PumpOutbox();
        }
        if (reachable) {
            probing_ = false;
            waiting->state = S::Queued;  // its one more send
            return PumpOutbox();
        }
        if (engine::Time::realtimeSinceStartupAsDouble - waiting->waitingSince >= kWaitForConnectionSeconds) {
            // No connection for too long: every line not yet stored is given up (each keeps its retry).
            probing_ = false;
            for (auto& l : outbox_)
                if (l.state != S::Sending && l.state != S::Failed) {
                    l.state = S::Failed;
                    engine::GameTrace::Emit("chat_failed", {{"messageId", l.message.id}});
                }
            ShowOutbox();
            return;
        }
        Invoke(
            [this, alive] {
                if (alive.expired()) return;
                probing_ = false;
                ProbeConnection();
            },
            1.0f, "ProbeConnection");
    };
    if (ConnectionProbe) return ConnectionProbe(answer);
    FirebaseManager::Backend().ServerTimeNanosAsync().ContinueWith(
        [answer](const engine::Task<int64_t>& t) { answer(!t.IsFaulted() && t.Result() > 0); });
}

void ChatController::SendPublicNotificationMessage(const std::string& chat) {
    auto guild = SocialAccountData::GuildId();
    if (!_chat || !guild || guild->empty() || chat.empty()) return;
    Send(_chat, ChatMessageAdvance::Create(*guild, chat, "notification", false), Guild().ExpireTimeNotifyMessage_Hour,
         nullptr);
}

void ChatController::SendPublicDonateMessage(const std::string& donateType, std::function<void(bool)> callback) {
    auto guild = SocialAccountData::GuildId();
    if (!LiveChat() || !guild || guild->empty()) return;
    int hours = donateType == Guild().CoinDonateID   ? Guild().ExpireTimeDonateCoin_Hour
                : donateType == Guild().LiveDonateID ? Guild().ExpireTimeDonateLive_Hour
                                                     : 0;
    int maxDonate = IPlexaData::Delegate ? IPlexaData::Delegate->MaxDonate() : 5;
    engine::Value::Map extras{{"maxDonate", maxDonate}};
    Send(_chat,
         ChatMessageAdvance::Create(*guild, "asked for " + donateType + "s", "donate_" + donateType, true, extras),
         hours, [callback, donateType](bool success) {
             engine::GameTrace::Emit("chat_ask_help", {{"type", donateType}, {"success", success}});
             if (callback) callback(success);
         });
}

void ChatController::SendPublicTeamOfferMessage(const std::string& offerName, const std::string& purchaseId,
                                                std::function<void(bool)> callback) {
    if (!SocialAccountData::HasGuild()) {
        if (callback) callback(false);
        return;
    }
    if (!ChatTeamView::IsTeamOfferKind(ChatTeamView::TeamOfferKind(offerName))) {
        Logger::LogError("Offer name '" + offerName + "' is not found!");
        if (callback) callback(false);
        return;
    }
    CloudFunctionManager* functions = CloudFunctionManager::instance();
    if (!functions) {
        if (callback) callback(false);
        return;
    }
    // The back end checks the purchase and posts the offer's message itself.
    functions->Call("sendTeamOfferReward", engine::Value::Map{{"purchaseId", purchaseId}, {"offerId", offerName}},
                    nullptr, [callback, offerName](const CloudFunctionCallback& r) {
                        // Posted by an earlier ask whose answer was lost (a kill, a dropped line): the message is
                        // there, so a held claim is done rather than asked again.
                        const bool posted = r.Success || r.Code == "already-exists";
                        if (!r.Success)
                            Logger::LogWarning("ChatController: team offer refused: " + r.Exception.value_or(""));
                        engine::GameTrace::Emit("chat_team_offer",
                                                {{"offer", offerName}, {"success", r.Success}, {"posted", posted}});
                        if (callback) callback(posted);
                    });
}

void ChatController::LoadUser(std::function<void(bool, bool, const engine::Value::Map*)> callback) {
    FirestoreManager* db = FirestoreManager::instance();
    if (!db || LoginManager::UserId().empty()) {
        if (callback) callback(false, false, nullptr);
        return;
    }
    db->GetData("User", LoginManager::UserId(), [callback](const FirestoreQueryResult& r) {
        if (!callback) return;
        bool exists = r.DocSnapshot.has_value();
        callback(r.Success, exists, exists ? &r.DocSnapshot->data : nullptr);
    });
}

}  // namespace Plexa
