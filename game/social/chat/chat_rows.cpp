#include "game/social/chat/chat_rows.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/config/social_logger.h"
#include "game/data/plexa_data.h"
#include "game/social/chat/chat_controller.h"
#include "game/social/chat/chat_ports.h"
#include "game/social/chat/chat_team_view.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/client/profanity_filter.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/golden_name.h"
#include "game/social/profile/leaderboard_rows.h"
#include "game/social/profile/profile_popups.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/widgets/social_utils.h"
#include "game/social/teams/quorrel_social_adapter.h"

namespace Plexa {
namespace {

const PlxGuildSetting& Guild() { return PlxSetting::I().GuildSetting; }

std::string Replace(std::string text, const std::string& key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

template <typename T>
void BindPart(game::LayoutContext& ctx, const nlohmann::json& f, const char* name, engine::Component* owner,
              engine::Ref<T>& field) {
    ctx.Part<T>(f, name, owner, [&field](T* p) { field = p; });
}

}  // namespace

// ---- rows ----

InfinityScrollview::InfiniteScrollBinderBase* ItemChatBase::InfiniteScrollItem() {
    if (!_infiniteScrollItem && gameObject())
        _infiniteScrollItem = gameObject()->GetComponent<InfinityScrollview::InfiniteScrollBinderBase>();
    return _infiniteScrollItem.get();
}

void ItemChatBase::Awake() {
    if (_actionButton) _actionButton->onClick.AddListener([this] { OnClickHelp(); });
    if (_profileButton) _profileButton->onClick.AddListener([this] { OnClickShowProfile(); });
}

void ItemChatBase::ReadBase(ItemChatBase* row, const nlohmann::json& f, game::LayoutContext& ctx) {
    BindPart(ctx, f, "canvas", row, row->_canvas);
    BindPart(ctx, f, "action", row, row->_actionButton);
    BindPart(ctx, f, "profile", row, row->_profileButton);
}

void ItemChatBase::Hide() {
    if (_canvas) {
        engine::Tweens::Kill(_canvas.get());
        _canvas->SetLocalScale(1.0f);
    }
    OnHide();
}

void ItemChatBase::UpdateItemData(const InfinityScrollview::ItemData& data) {
    // Every row of the chat list carries an `ItemChatData`; an empty one is ignored.
    if (!data) return;
    Data = std::static_pointer_cast<ItemChatData>(data);
    UpdateUI(*Data);
}

void ItemChatBase::UpdateUI(ItemChatData& data) {
    if (data.IsAnim) {
        data.IsAnim = false;
        OnAnimAppear();
    }
}

void ItemChatBase::OnAnimAppear() {
    if (!_canvas) return;
    engine::Tweens::Kill(_canvas.get());
    _canvas->SetLocalScale(0.0f);
    engine::DOScale(_canvas.get(), 1.0f, 0.2f);
}

void ItemChatBase::OnClickHelp() {
    if (Data && Data->ClickAction) Data->ClickAction(Data->Message, this);
}

void ItemChatBase::OnClickShowProfile() {
    if (Data) ProfilePopups::OpenUserProfile(Data->Message.sender);
}

void ItemTheirChat::UpdateUI(ItemChatData& data) {
    ItemChatBase::UpdateUI(data);
    SetText(_nameUser, EscapeMarkup(data.SenderName));
    GoldenNameTextHelper::SetGoldenName(_nameUser.get(), data.Message.moreInfo && IsGoldenName(*data.Message.moreInfo));
    strChat = data.Message.message;
    const ProfanityFilter* filter = ProfanityFilter::I();
    SetText(_chat, EscapeMarkup(filter ? filter->ReplaceAll(strChat) : strChat));
    SetProfile();
    UpdateTime();
    UpdateHeight();
}

void ItemTheirChat::UpdateTime() {
    if (!Data) return;
    engine::Timestamp ts;
    timestamp = Data->Message.createdAt.TryGet(ts) ? ts.seconds : Utils::CurrentTime();
    SetText(_time, GetTimer::ConvertTimerFromNow(engine::DateTime::FromUnixSeconds(timestamp).ToLocalTime()));
}

void ItemTheirChat::UpdateHeight() {
    auto* binder = InfiniteScrollItem();
    if (!binder || !_chat) return;
    float h = defaultHeight + _chat->preferredHeight();
    if (binder->ParentInfiniteScrollRect && binder->ItemIndex >= 0 &&
        std::abs(binder->ParentInfiniteScrollRect->GetItemSize(binder->ItemIndex) - h) > 0.5f)
        binder->UpdateHeight(h);
}

void ItemTheirChat::FixedUpdate() {
    // The age text is renewed about once a minute.
    timeCount += 0.02f;
    if (timeCount >= 60) {
        timeCount = 0;
        UpdateTime();
    }
}

void ItemTheirChat::ReadTextRow(ItemTheirChat* row, const nlohmann::json& f, game::LayoutContext& ctx) {
    ReadBase(row, f, ctx);
    BindPart(ctx, f, "name", row, row->_nameUser);
    BindPart(ctx, f, "chat", row, row->_chat);
    BindPart(ctx, f, "time", row, row->_time);
    ctx.Read(f, "defaultHeight", row->defaultHeight);
}

void ItemTheirChat::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    ReadTextRow(go->AddComponent<ItemTheirChat>(), f, ctx);
}

void ItemMeChat::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    ReadTextRow(go->AddComponent<ItemMeChat>(), f, ctx);
}

void ItemNotification::UpdateUI(ItemChatData& data) {
    ItemChatBase::UpdateUI(data);
    SetText(_textNotification, EscapeMarkup(data.Message.message));
}

void ItemNotification::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* row = go->AddComponent<ItemNotification>();
    ReadBase(row, f, ctx);
    BindPart(ctx, f, "text", row, row->_textNotification);
}

int64_t ItemDonate::MaxDonate() const {
    if (!Data || !Data->Message.moreInfo) return 5;
    return Data->Message.MaxDonate();
}

int ItemDonate::CountDonate() const { return Data ? Data->Message.CountDonate() : 0; }

std::string ItemDonate::DefaultString() const { return isLive ? Guild().StringAskLive : Guild().StringAskCoin; }
int ItemDonate::Count() const { return isLive ? Guild().LiveReceived_Donate : Guild().CoinReceived_Donate; }

void ItemDonate::UpdateUI(ItemChatData& data) {
    ItemChatBase::UpdateUI(data);
    DisableButton();
    const std::string me = LoginManager::UserId();
    IsMe = !me.empty() && data.Message.sender == me;
    if (_button) SetShown(_button->gameObject(), !IsMe);
    if (!IsMe && CountDonate() < MaxDonate() && !data.Message.HasDonor(me)) EnableButton();
    // Placeholders are filled in the template only; the name is escaped before it goes in.
    SetText(_title, Replace(Replace(DefaultString(), "{displayname}", EscapeMarkup(data.SenderName)), "{count}",
                            std::to_string(Count())));
    auto* binder = InfiniteScrollItem();
    AnimationChangeStatusBar(CountDonate(), binder && binder->IsUpdate ? 0.25f : 0.0f);
}

void ItemDonate::AnimationChangeStatusBar(int donate, float) {
    int64_t max = MaxDonate();
    SetText(_point, std::to_string(donate) + "/" + std::to_string(max));
    if (_statusBar) _statusBar->SetFillAmount(max > 0 ? static_cast<float>(donate) / static_cast<float>(max) : 1.0f);
    if (CountDonate() >= max) {
        std::weak_ptr<ItemChatData> shown = Data;
        Invoke(
            [this, shown] {
                if (shown.lock() == Data) CheckRemove();
            },
            0.5f, "CheckRemove");
    }
}

void ItemDonate::CheckRemove() {
    if (!Data || CountDonate() < MaxDonate()) return;
    auto* binder = InfiniteScrollItem();
    auto* list = binder ? binder->ParentInfiniteScrollRect.get() : nullptr;
    if (!list) return;
    // The panel holding this list removes the row (and its id).
    for (engine::Transform* t = list->transform(); t; t = t->parent())
        if (auto* view = t->gameObject()->GetComponent<ChatTeamView>()) {
            int index = view->GetIndexOfMessage(Data->Message.id);
            if (index >= 0) view->RemoveItem(index);
            return;
        }
}

void ItemDonate::DisableButton() {
    if (_button) _button->SetInteractable(false);
}
void ItemDonate::EnableButton() {
    if (_button) _button->SetInteractable(true);
}
bool ItemDonate::ButtonShown() const { return _button && _button->gameObject()->activeSelf(); }
bool ItemDonate::ButtonEnabled() const { return ButtonShown() && _button->interactable(); }

void ItemDonate::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* row = go->AddComponent<ItemDonate>();
    ReadBase(row, f, ctx);
    BindPart(ctx, f, "title", row, row->_title);
    BindPart(ctx, f, "point", row, row->_point);
    BindPart(ctx, f, "bar", row, row->_statusBar);
    BindPart(ctx, f, "button", row, row->_button);
    std::string kind;
    if (ctx.Read(f, "kind", kind)) row->isLive = kind != "coin";
    // The give button is the row's action.
    BindPart(ctx, f, "button", row, row->_actionButton);
}

void ItemTeamOffer::UpdateUI(ItemChatData& data) {
    ItemChatBase::UpdateUI(data);
    const std::string me = LoginManager::UserId();
    IsYourMessage = !me.empty() && data.Message.sender == me;
    OfferName = data.Message.typeChat;
    if (btn_Claim) btn_Claim->SetInteractable(false);
    if (IsYourMessage) {
        if (btn_Claim) SetShown(btn_Claim->gameObject(), false);
        SetShown(IsMineObject.get(), true);
        IsActiveBtnClaim = false;
    } else {
        SetShown(IsMineObject.get(), false);
        bool claimable = !data.Message.HasDonor(me);
        if (btn_Claim) {
            SetShown(btn_Claim->gameObject(), claimable);
            btn_Claim->SetInteractable(claimable);
        }
        IsActiveBtnClaim = claimable;
    }
    const std::string offer = game::QuorrelSocialAdapter::OfferNameOf(OfferName);
    auto texts = game::QuorrelSocialAdapter::TeamOfferRowTexts(offer, IsYourMessage, IsActiveBtnClaim, data.SenderName,
                                                               ContentTemplate);
    SetText(txt_SenderName, EscapeMarkup(texts.senderName));
    SetText(txt_Content, texts.content);
    GoldenNameTextHelper::SetGoldenName(txt_SenderName.get(),
                                        data.Message.moreInfo && IsGoldenName(*data.Message.moreInfo));
}

void ItemTeamOffer::OnClickHelp() {
    if (btn_Claim) btn_Claim->SetInteractable(false);
    ItemChatBase::OnClickHelp();
}

void ItemTeamOffer::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* row = go->AddComponent<ItemTeamOffer>();
    ReadBase(row, f, ctx);
    BindPart(ctx, f, "sender", row, row->txt_SenderName);
    BindPart(ctx, f, "content", row, row->txt_Content);
    BindPart(ctx, f, "claim", row, row->btn_Claim);
    BindPart(ctx, f, "claim", row, row->_actionButton);
    BindPart(ctx, f, "mine", row, row->IsMineObject);
    ctx.Read(f, "yourString", row->YourString);
    ctx.Read(f, "teammateString", row->TeammateString);
    ctx.Read(f, "contentTemplate", row->ContentTemplate);
}

// ---- the toast ----

void NoticeGuild::Show() {
    ++generation_;
    SetShown(gameObject(), true);
}

void NoticeGuild::Show(float delay, float timer) {
    Show();
    FadeOut(delay, timer);
}

void NoticeGuild::Hide() { SetShown(gameObject(), false); }

void NoticeGuild::FadeOut(float, float timer) {
    // The fade starts after one second whatever the delay, and the toast is gone `timer` seconds later.
    int shown = generation_;
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    Invoke(
        [this, shown] {
            if (shown == generation_) Hide();
        },
        1.0f + timer, "fade");
}

void NoticeGuild::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* n = go->AddComponent<NoticeGuild>();
    BindPart(ctx, f, "text", n, n->_text);
}

// ---- ask buttons ----

std::string AskButtonController::TypeDonate() const {
    return typeDonate == "coin" ? Guild().CoinDonateID : Guild().LiveDonateID;
}
int AskButtonController::TimeDelayDonate() const {
    return typeDonate == "coin" ? Guild().TimerAskCoin : Guild().TimerAskLive;
}

std::string AskButtonController::FormatRemaining(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lldh %02lldm %02llds", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

void AskButtonController::Awake() {
    if (askButton_) askButton_->onClick.AddListener([this] { OnAsk(); });
    if (disabledButton_) disabledButton_->onClick.AddListener([this] { OnClickDisable(); });
}

void AskButtonController::OnEnable() {
    if (_keyTimer.empty()) _keyTimer = "ChatAsk_" + TypeDonate();
    _nextTime = DurationTimer::GetNextTimeDuration(_keyTimer);
    DurationTimer::CheckTimer(_keyTimer, TimeDelayDonate());
    _nextTime = DurationTimer::GetNextTimeDuration(_keyTimer);
    CheckStatus();
}

void AskButtonController::CheckStatus() {
    bool ready = DurationTimer::DoneTimer(_keyTimer) && !asking_;
    SetActiveButton(ready);
    if (!ready) UpdateDurationTimer();
}

void AskButtonController::SetActiveButton(bool active) {
    ready_ = active;
    SetShown(_activePanel.get(), active);
    SetShown(_disablePanel.get(), !active);
}

void AskButtonController::UpdateDurationTimer() {
    int64_t remaining = (_nextTime - DurationTimer::Now()).Ticks() / 10'000'000;
    timerText_ = FormatRemaining(remaining);
    SetText(_textTimer, timerText_);
}

void AskButtonController::FixedUpdate() {
    if (ready_) return;
    _currentTime += 0.02f;
    if (_currentTime >= 1) {
        _currentTime = 0;
        CheckStatus();
    }
}

void AskButtonController::OnAsk() {
    if (!ready_ || asking_) return;
    if (TypeDonate() != Guild().LiveDonateID) return SendAsk();
    // No new life request while 10 or more life gifts wait in the mailbox.
    asking_ = true;
    SetActiveButton(false);
    std::weak_ptr<int> alive = alive_;
    ChatMailPort::Get().GetDonateLive([this, alive](bool success, int count) {
        if (alive.expired()) return;
        asking_ = false;
        if (success && count < 10) return SendAsk();
        if (success) {
            Logger::Log("ChatAsk: the mailbox is full of lives (" + std::to_string(count) + "); no request sent");
            engine::GameTrace::Emit("chat_ask_full_mailbox", {{"count", count}});
        } else {
            Logger::LogWarning("ChatAsk: the mailbox count failed; no request sent");
        }
        CheckStatus();
    });
}

void AskButtonController::SendAsk() {
    if (!_chatController) return;
    asking_ = true;
    SetActiveButton(false);
    std::weak_ptr<int> alive = alive_;
    std::string type = TypeDonate();
    _chatController->SendPublicDonateMessage(type, [this, alive, type](bool success) {
        if (alive.expired()) return;
        asking_ = false;
        if (success) {
            ChatTrack("social_guild_ask_help", {{"type", type}});
            StartTimer();
        } else {
            SetActiveButton(true);
        }
    });
    // Without a team no answer comes: the once-a-second check turns the button ready again.
    if (!SocialAccountData::HasGuild()) asking_ = false;
}

void AskButtonController::StartTimer() {
    DurationTimer::SetNextTimeDuration(_keyTimer, TimeDelayDonate());
    _nextTime = DurationTimer::GetNextTimeDuration(_keyTimer);
    SetActiveButton(false);
    UpdateDurationTimer();
}

void AskButtonController::OnClickDisable() {
    if (customNotice && NoticeAction) return NoticeAction();
    if (_notice) _notice->Show(2, 1);
}

void AskButtonController::ResetDonate() { DurationTimer::ResetTimer(_keyTimer); }

void AskButtonController::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<AskButtonController>();
    ctx.Read(f, "kind", b->typeDonate);
    ctx.Read(f, "key", b->_keyTimer);
    BindPart(ctx, f, "active", b, b->_activePanel);
    BindPart(ctx, f, "disabled", b, b->_disablePanel);
    BindPart(ctx, f, "timer", b, b->_textTimer);
    BindPart(ctx, f, "notice", b, b->_notice);
    BindPart(ctx, f, "askButton", b, b->askButton_);
    BindPart(ctx, f, "disabledButton", b, b->disabledButton_);
    BindPart(ctx, f, "controller", b, b->_chatController);
}

}  // namespace Plexa

namespace Plexa {

void RegisterChatComponents() {
    game::LayoutBuilder::RegisterComponent(
        "ChatController", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            auto* c = go->AddComponent<ChatController>();
            ctx.Read(f, "keyLastTimeSeen", c->key_lastTimeSeen);
        });
    game::RegisterLayoutComponent<ChatTeamView>("ChatTeamView");
    game::RegisterLayoutComponent<ItemTheirChat>("ItemTheirChat");
    game::RegisterLayoutComponent<ItemMeChat>("ItemMeChat");
    game::RegisterLayoutComponent<ItemNotification>("ItemNotification");
    game::RegisterLayoutComponent<ItemDonate>("ItemDonate");
    game::RegisterLayoutComponent<ItemTeamOffer>("ItemTeamOffer");
    game::RegisterLayoutComponent<NoticeGuild>("NoticeGuild");
    game::RegisterLayoutComponent<AskButtonController>("AskButtonController");
}

}  // namespace Plexa
