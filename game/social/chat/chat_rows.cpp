/*
 * Draws the rows of the team chat and runs the buttons that ask teammates for lives or coins. The
 * list hands a row its data through UpdateItemData, which stores it and calls the virtual
 * UpdateUI; rows are reused for other messages, so UpdateUI has to set again whatever an earlier
 * message may have changed. Clicks go back out through the ClickAction held in the data, so a row
 * does not send anything itself. The ask buttons combine a stored cooldown timer with a mailbox
 * count before they send. ReadLayout functions bind the fields from layout data, and
 * RegisterChatComponents makes the components known to the layout builder.
 */
#include "game/social/chat/chat_rows.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/audio/audio_system.h"
#include "game/core/config/animate_resource.h"
#include "game/core/config/cheat_keys.h"
#include "game/core/config/social_logger.h"
#include "game/data/game_data.h"
#include "game/data/plexa_data.h"
#include "game/social/chat/chat_controller.h"
#include "game/social/chat/chat_ports.h"
#include "game/social/chat/chat_team_view.h"
#include "game/social/chat/popup_unlock_team_chat.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/client/profanity_filter.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/golden_name.h"
#include "game/social/profile/leaderboard_rows.h"
#include "game/social/profile/profile_popups.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/widgets/social_utils.h"
#include "game/social/profile/widgets/social_widgets.h"
#include "game/social/teams/quorrel_social_adapter.h"
#include "game/ui/resources_animation_controller.h"

namespace Plexa {
namespace {

const PlxGuildSetting& Guild() { return PlxSetting::I().GuildSetting; }

// The search resumes behind the inserted value, so a value that contains the key is not expanded
// again. The key must not be empty: it would match at each position and the loop would not end.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}

// Player-written text, every character as typed: with tags off, '<' and '>' are drawn as themselves (the escaped
// look-alike quotes have no glyph in the game's font).
void SetPlain(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (!t) return;
    if (t->richText || t->parseEscapes) {
        t->richText = false;
        t->parseEscapes = false;
        t->SetAllDirty();
    }
    t->SetText(s);
}

// A value going into a template: its braces cannot name a placeholder.
std::string NoPlaceholders(std::string s) {
    for (char& c : s)
        if (c == '{')
            c = '(';
        else if (c == '}')
            c = ')';
    return s;
}

// Accepts null and compares the object's own active flag, so a repeated call with the same state
// does not trigger another SetActive.
void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

template <typename T>
void BindPart(game::LayoutContext& ctx, const nlohmann::json& f, const char* name, engine::Component* owner,
              engine::Ref<T>& field) {
    // The callback writes through a reference, so the field must still exist when it runs. Callers
    // pass members of the owner component for that reason.
    ctx.Part<T>(f, name, owner, [&field](T* p) { field = p; });
}

}  // namespace

// ---- rows ----

InfinityScrollview::InfiniteScrollBinderBase* ItemChatBase::InfiniteScrollItem() {
    // The binder is looked up on first use and kept. The result may be null when the object has no
    // binder, so callers check it.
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
        // A row can be hidden in the middle of its appear animation. Without the kill and the
        // reset it would come back for its next message at a partial scale.
        engine::Tweens::Kill(_canvas.get());
        _canvas->SetLocalScale(1.0f);
    }
    OnHide();
}

void ItemChatBase::UpdateItemData(const InfinityScrollview::ItemData& data) {
    // Every row of the chat list carries an `ItemChatData`; an empty one is ignored.
    if (!data) return;
    // Data is stored before UpdateUI runs because helpers such as UpdateTime and CountDonate read
    // the member, not the argument. The cast is unchecked, so the list must hold no other item
    // type.
    Data = std::static_pointer_cast<ItemChatData>(data);
    UpdateUI(*Data);
}

void ItemChatBase::UpdateUI(ItemChatData& data) {
    if (data.IsAnim) {
        // The flag is cleared in the shared data, not in the row, so the animation plays once per
        // message and does not repeat when the message is scrolled back into view.
        data.IsAnim = false;
        OnAnimAppear();
    }
}

void ItemChatBase::OnAnimAppear() {
    if (!_canvas) return;
    // An appear tween still running from before is stopped first, otherwise two tweens would write
    // the same scale.
    engine::Tweens::Kill(_canvas.get());
    _canvas->SetLocalScale(0.0f);
    engine::DOScale(_canvas.get(), 1.0f, 0.2f);
}

// The shared exit for the action button, the retry button of ItemMeChat and the claim button of
// ItemTeamOffer. What the click does is decided by whoever filled ClickAction; without one it does
// nothing.
void ItemChatBase::OnClickHelp() {
    if (Data && Data->ClickAction) Data->ClickAction(Data->Message, this);
}

void ItemChatBase::OnClickShowProfile() {
    if (Data) ProfilePopups::OpenUserProfile(Data->Message.sender);
}

void ItemTheirChat::UpdateUI(ItemChatData& data) {
    ItemChatBase::UpdateUI(data);
    SetPlain(_nameUser, data.SenderName);
    GoldenNameTextHelper::SetGoldenName(_nameUser.get(), data.Message.moreInfo && IsGoldenName(*data.Message.moreInfo));
    // The member keeps the unfiltered text; the profanity filter is applied only to what is drawn.
    // The label has to be set before UpdateHeight, which measures it.
    strChat = data.Message.message;
    const ProfanityFilter* filter = ProfanityFilter::I();
    SetPlain(_chat, filter ? filter->ReplaceAll(strChat) : strChat);
    SetProfile();
    UpdateTime();
    UpdateHeight();
}

void ItemTheirChat::UpdateTime() {
    if (!Data) return;
    engine::Timestamp ts;
    // A creation time that cannot be read is replaced by the current time, so such a message shows
    // the age of one that has just been sent.
    timestamp = Data->Message.createdAt.TryGet(ts) ? ts.seconds : Utils::CurrentTime();
    SetText(_time, GetTimer::ConvertTimerFromNow(engine::DateTime::FromUnixSeconds(timestamp).ToLocalTime()));
}

void ItemTheirChat::UpdateHeight() {
    auto* binder = InfiniteScrollItem();
    if (!binder || !_chat) return;
    // The row needs its fixed part plus the measured text: with defaultHeight 100 and a text of 40
    // it wants 140. A stored size of 140.3 is left alone, one of 141 is changed, so rounding noise
    // does not resize the list on each bind.
    float h = defaultHeight + _chat->preferredHeight();
    if (binder->ParentInfiniteScrollRect && binder->ItemIndex >= 0 &&
        std::abs(binder->ParentInfiniteScrollRect->GetItemSize(binder->ItemIndex) - h) > 0.5f)
        binder->UpdateHeight(h);
}

void ItemTheirChat::FixedUpdate() {
    // The age text is renewed about once a minute.
    timeCount += 0.02f;
    // Each call counts as 0.02 seconds, so the limit is reached after about 3000 calls. A
    // different fixed step would change the real interval.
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

void ItemMeChat::Awake() {
    ItemTheirChat::Awake();
    // Retry shares the handler of the action button, so the message's ClickAction has to tell a
    // failed line from others by its state.
    if (_retryButton) _retryButton->onClick.AddListener([this] { OnClickHelp(); });
}

void ItemMeChat::UpdateUI(ItemChatData& data) {
    ItemTheirChat::UpdateUI(data);
    using S = ItemChatData::SendState;
    // The base class has just written an age into the same label, so the state texts must come
    // after it to replace it. A sent line keeps the age.
    if (data.State == S::Pending) SetText(_time, kSending);
    if (data.State == S::Failed) SetText(_time, kNotSent);
    if (_retryButton) SetShown(_retryButton->gameObject(), data.State == S::Failed);
}

void ItemMeChat::FixedUpdate() {
    // A line on its way keeps its state text instead of an age.
    if (Data && Data->State != ItemChatData::SendState::Sent) return;
    ItemTheirChat::FixedUpdate();
}

void ItemMeChat::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* row = go->AddComponent<ItemMeChat>();
    ReadTextRow(row, f, ctx);
    BindPart(ctx, f, "retry", row, row->_retryButton);
}

void ItemNotification::UpdateUI(ItemChatData& data) {
    ItemChatBase::UpdateUI(data);
    // The notice text is drawn as plain text, so tags inside it are not interpreted.
    SetPlain(_textNotification, data.Message.message);
}

void ItemNotification::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* row = go->AddComponent<ItemNotification>();
    ReadBase(row, f, ctx);
    BindPart(ctx, f, "text", row, row->_textNotification);
}

// The singular is chosen while the placeholders are still in the pattern. For "{displayname} needs
// {count} lives", the name Ann and a count of 1, the pattern first becomes "{displayname} needs
// {count} life" and then "Ann needs 1 life". A player named "{count}" is shown as "(count)" and
// not as a number.
std::string AskText(const std::string& pattern, const std::string& displayName, int count) {
    std::string text = pattern;
    if (count == 1) text = Replace(Replace(text, "{count} lives", "{count} life"), "{count} coins", "{count} coin");
    // Placeholders are filled in the template only; the name is escaped before it goes in.
    return Replace(Replace(text, "{displayname}", NoPlaceholders(displayName)), "{count}", std::to_string(count));
}

// The limit falls back to 5 when the message carries no moreInfo at all. When the map is there,
// its own value is used as it stands, including 0.
int64_t ItemDonate::MaxDonate() const {
    if (!Data || !Data->Message.moreInfo) return 5;
    return Data->Message.MaxDonate();
}

int ItemDonate::CountDonate() const { return Data ? Data->Message.CountDonate() : 0; }

std::string ItemDonate::DefaultString() const { return isLive ? Guild().StringAskLive : Guild().StringAskCoin; }
int ItemDonate::Count() const { return isLive ? Guild().LiveReceived_Donate : Guild().CoinReceived_Donate; }

void ItemDonate::UpdateUI(ItemChatData& data) {
    ItemChatBase::UpdateUI(data);
    // A reused row may still have the button enabled from its last message, so it starts disabled
    // and is enabled again only when the conditions below hold.
    DisableButton();
    const std::string me = LoginManager::UserId();
    // The empty check matters while no user id is known: an empty id would otherwise equal an
    // empty sender and mark a foreign request as the player's own.
    IsMe = !me.empty() && data.Message.sender == me;
    if (_button) SetShown(_button->gameObject(), !IsMe);
    // Help can be given once per player and only below the limit. With a limit of 5, a request
    // with four helpers still accepts a fifth, provided the player is not among the four.
    if (!IsMe && CountDonate() < MaxDonate() && !data.Message.HasDonor(me)) EnableButton();
    SetPlain(_title, AskText(DefaultString(), data.SenderName, Count()));
    auto* binder = InfiniteScrollItem();
    // The bar slides for a quarter of a second when the binder reports an update; on an ordinary
    // bind it jumps, so scrolling does not animate old progress.
    AnimationChangeStatusBar(CountDonate(), binder && binder->IsUpdate ? 0.25f : 0.0f);
    // The hook runs last so that a derived row can overrule the button state set above.
    CustomUI();
}

void ItemDonate::AnimationChangeStatusBar(int donate, float time) {
    int64_t max = MaxDonate();
    SetText(_point, std::to_string(donate) + "/" + std::to_string(max));
    if (_statusBar) {
        // Three helps out of 5 fill 0.6 of the bar and seven out of 5 are held at 1. A limit of 0
        // or less counts as full, which also avoids a division by zero.
        float fill = max > 0 ? std::min(1.0f, static_cast<float>(donate) / static_cast<float>(max)) : 1.0f;
        engine::Tweens::Kill(_statusBar.get());
        if (time > 0)
            engine::DOFillAmount(_statusBar.get(), fill, time).SetEase(engine::Ease::OutQuad);
        else
            _statusBar->SetFillAmount(fill);
    }
    if (CountDonate() >= max) {
        // The row may show another message by the time the delay ends. The weak pointer remembers
        // which data was complete without keeping it alive, and the callback acts only if the row
        // still shows that data.
        std::weak_ptr<ItemChatData> shown = Data;
        Invoke(
            [this, shown] {
                if (shown.lock() == Data) CheckRemove();
            },
            0.5f, "CheckRemove");
    }
}

void ItemDonate::CheckRemove() {
    // The limit is tested again because the count in the data may have changed during the delay.
    if (!Data || CountDonate() < MaxDonate()) return;
    auto* binder = InfiniteScrollItem();
    auto* list = binder ? binder->ParentInfiniteScrollRect.get() : nullptr;
    if (!list) return;
    // The panel holding this list removes the row (and its id).
    for (engine::Transform* t = list->transform(); t; t = t->parent())
        if (auto* view = t->gameObject()->GetComponent<ChatTeamView>()) {
            // The position is looked up by message id at the moment of removal, since rows added
            // or removed meanwhile shift the indexes. A negative index means the message is no
            // longer listed.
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
    ReadDonateRow(go->AddComponent<ItemDonate>(), f, ctx);
}

void ItemDonate::ReadDonateRow(ItemDonate* row, const nlohmann::json& f, game::LayoutContext& ctx) {
    ReadBase(row, f, ctx);
    BindPart(ctx, f, "title", row, row->_title);
    BindPart(ctx, f, "point", row, row->_point);
    BindPart(ctx, f, "bar", row, row->_statusBar);
    BindPart(ctx, f, "button", row, row->_button);
    std::string kind;
    // A kind other than "coin" makes this a life request; a layout without the field keeps the
    // member's default.
    if (ctx.Read(f, "kind", kind)) row->isLive = kind != "coin";
    // The give button is the row's action.
    BindPart(ctx, f, "button", row, row->_actionButton);
}

// ---- the game's life-request row ----

void ZVItemDonate::Start() {
    if (!increaseCoinObject || remembered_) return;
    // The rest position is recorded once. PlayCoinEffect moves the coin, so a later recording
    // could take a raised position as the new start.
    remembered_ = true;
    startPosition_ = increaseCoinObject->localPosition();
    increaseCoinObject->SetLocalScale(0.0f);
}

void ZVItemDonate::CustomUI() {
    // A developer switch: an edited store outside a developer run reads 0.
    if (game::CheatKeys::IsOn("CheatDonateMultiTime") && !IsMe) EnableButton();
}

void ZVItemDonate::GetGift() {
    // Paid once per help the back end accepted (the row's give answer calls this).
    game::GameData::IncreaseCoin(increaseCoinAmount);
    AnimateResource record;
    record.Coin = increaseCoinAmount;
    EventTracking::ResourceChangeTracking::TrackSourceClaim(record, EventTracking::ItemIDSource::TeamDonate);
    ResourcesAnimationController::RequestUpdateCoinQuantity();
    engine::GameTrace::Emit("chat_help_reward", {{"coins", increaseCoinAmount}});
    PlayCoinEffect();
    ItemDonate::GetGift();
}

void ZVItemDonate::PlayCoinEffect() {
    if (!increaseCoinObject) return;
    // The effect can be requested before the engine has called Start. Calling it here makes sure
    // the rest position is known, and repeated calls return at once.
    Start();
    engine::Transform* coin = increaseCoinObject.get();
    SetText(amountText, "+" + std::to_string(increaseCoinAmount));
    // An interrupted run may leave the coin raised, scaled or faded, so position, scale and both
    // alphas are put back before the new sequence begins.
    engine::Tweens::Kill(coin);
    coin->SetLocalPosition(startPosition_);
    coin->SetLocalScale(0.0f);
    if (imageCoin) imageCoin->color.a = 1;
    if (amountText) amountText->color.a = 1;
    engine::Ref<ZVItemDonate> self(this);
    auto seq = engine::Sequence::Create();
    seq.Append(engine::DOScale(coin, 1.2f, 0.3f));
    seq.InsertCallback(0.1f, [] { game::AudioSystem::PlaySFX("Booster_Appear", 0.7f); });
    seq.Append(engine::DOScale(coin, 0.9f, 0.1f));
    seq.Append(engine::DOScale(coin, 1.1f, 0.1f));
    seq.Append(engine::DOScale(coin, 1.0f, 0.1f));
    seq.AppendInterval(0.3f);
    // The scale steps take 0.6 seconds and the pause 0.3, so the rise begins at 0.9 and ends at
    // 1.4. The joined fades start with the rise and are finished at about 1.1.
    seq.Append(engine::DOLocalMoveY(coin, startPosition_.y + 50, 0.5f));
    if (imageCoin) seq.Join(engine::DOFade(imageCoin.get(), 0, 0.2f));
    if (amountText) seq.Join(engine::DOFade(amountText.get(), 0, 0.2f));
    seq.AppendCallback([self] {
        // The sequence may outlast the row or its coin, so both are checked before the coin is
        // hidden and returned to its start.
        if (!self || !self->increaseCoinObject) return;
        self->increaseCoinObject->SetLocalScale(0.0f);
        self->increaseCoinObject->SetLocalPosition(self->startPosition_);
    });
    // The coin is named as the target so that the Kill at the beginning of the next run reaches
    // the whole sequence.
    seq.SetTarget(coin);
}

void ZVItemDonate::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* row = go->AddComponent<ZVItemDonate>();
    ReadDonateRow(row, f, ctx);
    BindPart(ctx, f, "coin", row, row->increaseCoinObject);
    BindPart(ctx, f, "coinImage", row, row->imageCoin);
    BindPart(ctx, f, "coinText", row, row->amountText);
    ctx.Read(f, "increaseCoinAmount", row->increaseCoinAmount);
    // Set after the shared reader, so a "kind" in the layout cannot turn this row into a coin
    // request.
    row->isLive = true;
}

void ItemTeamOffer::UpdateUI(ItemChatData& data) {
    ItemChatBase::UpdateUI(data);
    const std::string me = LoginManager::UserId();
    IsYourMessage = !me.empty() && data.Message.sender == me;
    // For offer messages the chat type itself names the offer, and the row texts below are chosen
    // from it.
    OfferName = data.Message.typeChat;
    if (btn_Claim) btn_Claim->SetInteractable(false);
    if (IsYourMessage) {
        if (btn_Claim) SetShown(btn_Claim->gameObject(), false);
        SetShown(IsMineObject.get(), true);
        IsActiveBtnClaim = false;
    } else {
        SetShown(IsMineObject.get(), false);
        // Players who have claimed are found in the same list that holds the donors of a life
        // request, so a player's second claim is not offered.
        bool claimable = !data.Message.HasDonor(me);
        if (btn_Claim) {
            SetShown(btn_Claim->gameObject(), claimable);
            btn_Claim->SetInteractable(claimable);
        }
        IsActiveBtnClaim = claimable;
    }
    const std::string offer = game::QuorrelSocialAdapter::OfferNameOf(OfferName);
    // Both flags must be settled by now, because they select the wording along with the offer and
    // the sender's name.
    auto texts = game::QuorrelSocialAdapter::TeamOfferRowTexts(offer, IsYourMessage, IsActiveBtnClaim, data.SenderName,
                                                               ContentTemplate);
    SetPlain(txt_SenderName, texts.senderName);
    SetText(txt_Content, texts.content);
    GoldenNameTextHelper::SetGoldenName(txt_SenderName.get(),
                                        data.Message.moreInfo && IsGoldenName(*data.Message.moreInfo));
}

void ItemTeamOffer::OnClickHelp() {
    // The button is switched off before the action runs, so a quick second tap cannot claim twice
    // while the answer is pending. The next UpdateUI decides its state afresh.
    if (btn_Claim) btn_Claim->SetInteractable(false);
    ItemChatBase::OnClickHelp();
}

void ItemTeamOffer::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    ReadOfferRow(go->AddComponent<ItemTeamOffer>(), f, ctx);
}

void ItemTeamOffer::ReadOfferRow(ItemTeamOffer* row, const nlohmann::json& f, game::LayoutContext& ctx) {
    ReadBase(row, f, ctx);
    BindPart(ctx, f, "sender", row, row->txt_SenderName);
    BindPart(ctx, f, "content", row, row->txt_Content);
    BindPart(ctx, f, "claim", row, row->btn_Claim);
    // The same layout part feeds both fields: btn_Claim controls the look and _actionButton
    // carries the click handler that ItemChatBase::Awake installs.
    BindPart(ctx, f, "claim", row, row->_actionButton);
    BindPart(ctx, f, "mine", row, row->IsMineObject);
    ctx.Read(f, "yourString", row->YourString);
    ctx.Read(f, "teammateString", row->TeammateString);
    ctx.Read(f, "contentTemplate", row->ContentTemplate);
}

void ZVItemTeamOfferBundle::UpdateUI(ItemChatData& data) {
    ItemTeamOffer::UpdateUI(data);
    if (btn_Claim) SetShown(btn_Claim->gameObject(), !IsYourMessage && IsActiveBtnClaim);
}

void ZVItemTeamOfferBundle::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    ReadOfferRow(go->AddComponent<ZVItemTeamOfferBundle>(), f, ctx);
}

void QO_ItemTeamOffer::Awake() {
    // The guard keeps a repeated Awake from subscribing twice, which would play the reward twice
    // and leave one subscription behind on destroy.
    if (subscribed_) return;
    subscribed_ = true;
    engine::Ref<QO_ItemTeamOffer> self(this);
    token_ = GuildChatEvents::OnReceiveTeamOffer().Subscribe([self](const std::string&, bool ok, ItemChatBase* row) {
        // The event reaches the subscribed offer rows alike, so each one reacts only to a
        // successful claim whose row sits on its own object.
        if (self && ok && row && row->gameObject() == self->gameObject()) self->OnShowFloatingReward();
    });
}

void QO_ItemTeamOffer::OnDestroy() {
    // The token is valid only after Awake has subscribed, which is why the flag is checked first.
    if (subscribed_) GuildChatEvents::OnReceiveTeamOffer().Unsubscribe(token_);
    subscribed_ = false;
}

void QO_ItemTeamOffer::OnShowFloatingReward() {
    if (rewardText) {
        engine::Transform* t = rewardText->transform();
        SetText(rewardText, "+" + std::to_string(coins));
        SetShown(rewardText->gameObject(), true);
        engine::Tweens::Kill(t);
        // The scale runs on the transform and the fade on the text, so a restart has to stop
        // tweens on both targets.
        engine::Tweens::Kill(rewardText.get());
        rewardText->color.a = 1;
        t->SetLocalScale(0.0f);
        engine::Ref<engine::Text> text = rewardText;
        auto seq = engine::Sequence::Create();
        seq.Append(engine::DOScale(t, 1.0f, 0.25f).SetEase(engine::Ease::OutBack));
        seq.AppendInterval(0.6f);
        seq.Append(engine::DOFade(rewardText.get(), 0, 0.3f));
        seq.AppendCallback([text] {
            // The callback holds the text itself instead of the component, since the text is all
            // it needs to hide, and checks that it still exists.
            if (text) SetShown(text->gameObject(), false);
        });
        seq.SetTarget(t);
    }
    if (claimBtn) claimBtn->SetInteractable(false);
}

void QO_ItemTeamOffer::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* q = go->AddComponent<QO_ItemTeamOffer>();
    BindPart(ctx, f, "claimBtn", q, q->claimBtn);
    BindPart(ctx, f, "reward", q, q->rewardText);
    ctx.Read(f, "coins", q->coins);
}

// ---- the toast ----

void NoticeGuild::SetAlpha(float alpha) {
    if (_image) _image->color.a = alpha;
    if (_text) _text->color.a = alpha;
}

void NoticeGuild::Show() {
    // Each showing gets a new number, and delayed steps compare it with the one they captured. If
    // a toast from showing 1 is shown again as 2, the fade and hide of showing 1 find a mismatch
    // and do nothing, so they cannot cut the second one short.
    ++generation_;
    // A fade still running from an earlier showing would pull the alpha down again after it is set
    // to 1.
    if (_image) engine::Tweens::Kill(_image.get());
    if (_text) engine::Tweens::Kill(_text.get());
    SetAlpha(1);
    SetShown(gameObject(), true);
}

void NoticeGuild::Show(float delay, float timer) {
    Show();
    FadeOut(delay, timer);
}

void NoticeGuild::Hide() { SetShown(gameObject(), false); }

void NoticeGuild::FadeOut(float, float timer) {
    // The fade starts after one second whatever the delay; image and text fade together, then the toast hides.
    int shown = generation_;
    // Nothing is scheduled while the toast or one of its parents is inactive.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    engine::Ref<NoticeGuild> self(this);
    Invoke(
        [self, shown, timer] {
            if (!self || shown != self->generation_) return;
            if (self->_image) engine::DOFade(self->_image.get(), 0, timer);
            if (self->_text) engine::DOFade(self->_text.get(), 0, timer);
        },
        1.0f, "fade");
    Invoke(
        [self, shown] {
            if (self && shown == self->generation_) self->Hide();
        },
        1.0f + timer, "hide");
}

void NoticeGuild::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* n = go->AddComponent<NoticeGuild>();
    BindPart(ctx, f, "text", n, n->_text);
    // The background is taken from the toast's own object, so the layout names only the text part.
    n->_image = go->GetComponent<engine::Image>();
}

// ---- the request button outside the team screen ----

void TeamChatRequestButton::Start() {
    // A second run would add another click listener, and one tap would then count the mailbox
    // twice.
    if (started_) return;
    started_ = true;
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<TeamChatRequestButton> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
    if (!textFullLives) return;
    engine::Transform* t = textFullLives->transform();
    t->SetLocalScale(0.0f);
    // The animation starts 100 units above the place given in the layout. The label stays active
    // but scaled to zero, so PlayFullText needs only to scale it up.
    _textOriginPosition = t->localPosition() + engine::Vector3{0, 100, 0};
    textFullLives->gameObject()->SetActive(true);
}

void TeamChatRequestButton::OnClick() {
    std::weak_ptr<int> alive = alive_;
    engine::Ref<TeamChatRequestButton> self(this);
    ChatMailPort::Get().GetDonateLive([self, alive](bool success, int count) {
        // The answer may arrive after the component is gone, so both the lifetime marker and the
        // reference are checked before a member is touched. A failed count ends here without a
        // request.
        if (alive.expired() || !self || !success) return;
        // Nine waiting gifts still let the request through; the tenth blocks it and shows the full
        // text instead.
        if (count >= 10) {
            engine::GameTrace::Emit("chat_ask_full_mailbox", {{"count", count}});
            return self->PlayFullText();
        }
        self->onClickRequest_.Raise();
        if (self->requestTarget) self->requestTarget->onClick.Invoke();
    });
}

void TeamChatRequestButton::PlayFullText() {
    if (!textFullLives) return;
    engine::Transform* t = textFullLives->transform();
    engine::Tweens::Kill(t);
    engine::Tweens::Kill(textFullLives.get());
    // A new tap during the animation starts over from the stored origin, so repeated taps do not
    // carry the label further up.
    t->SetLocalPosition(_textOriginPosition);
    t->SetLocalScale(0.0f);
    textFullLives->color.a = 1;
    _isPlayTextAnimation = true;
    engine::Ref<TeamChatRequestButton> self(this);
    auto seq = engine::Sequence::Create();
    seq.Append(engine::DOScale(t, 1.0f, 0.3f));
    // The move starts together with the scale and is the longer of the two. The pause therefore
    // begins at 2.0 seconds, the fade at 3.0, and the playing flag drops at about 3.3.
    seq.Join(engine::DOLocalMoveY(t, _textOriginPosition.y + 50, 2.0f));
    seq.AppendInterval(1.0f);
    seq.Append(engine::DOFade(textFullLives.get(), 0, 0.3f));
    seq.AppendCallback([self] {
        if (self) self->_isPlayTextAnimation = false;
    });
    seq.SetTarget(t);
}

void TeamChatRequestButton::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<TeamChatRequestButton>();
    BindPart(ctx, f, "textFullLives", b, b->textFullLives);
    BindPart(ctx, f, "request", b, b->requestTarget);
}

// ---- ask buttons ----

std::string AskButtonController::TypeDonate() const {
    // A kind other than "coin" is handled as a life request, here and in TimeDelayDonate, so the
    // id and the waiting time stay in step.
    return typeDonate == "coin" ? Guild().CoinDonateID : Guild().LiveDonateID;
}
int AskButtonController::TimeDelayDonate() const {
    return typeDonate == "coin" ? Guild().TimerAskCoin : Guild().TimerAskLive;
}

// For 3725 seconds the result is "01h 02m 05s". Negative values count as 0, and hours are not
// wrapped into days, so 100 hours print with three digits.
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
    // The key is derived from the donation type when the layout gives none, so life and coin
    // requests wait on separate timers as long as their ids differ.
    if (_keyTimer.empty()) _keyTimer = "ChatAsk_" + TypeDonate();
    _nextTime = DurationTimer::GetNextTimeDuration(_keyTimer);
    DurationTimer::CheckTimer(_keyTimer, TimeDelayDonate());
    // Read again because CheckTimer runs in between, and the countdown has to use the time that is
    // stored afterwards.
    _nextTime = DurationTimer::GetNextTimeDuration(_keyTimer);
    CheckStatus();
}

void AskButtonController::CheckStatus() {
    // A request on its way blocks the button even when the cooldown is over, so the periodic check
    // cannot offer a second one.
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
    // Ticks are units of 100 nanoseconds, ten million to the second. The division drops the
    // fraction, so 1.9 seconds left are shown as 1.
    int64_t remaining = (_nextTime - DurationTimer::Now()).Ticks() / 10'000'000;
    timerText_ = FormatRemaining(remaining);
    SetText(_textTimer, timerText_);
}

void AskButtonController::FixedUpdate() {
    // A ready button needs no countdown. A waiting one adds 0.02 per call and checks its state
    // after about 50 calls.
    if (ready_) return;
    _currentTime += 0.02f;
    if (_currentTime >= 1) {
        _currentTime = 0;
        CheckStatus();
    }
}

void AskButtonController::OnAsk() {
    if (!ready_ || asking_) return;
    // Only life requests depend on the mailbox, so a coin request is sent straight away.
    if (TypeDonate() != Guild().LiveDonateID) return SendAsk();
    // No new life request while 10 or more life gifts wait in the mailbox.
    asking_ = true;
    // The state is set before the call because the answer can come back inside it, as the default
    // mail port does. Set afterwards, asking_ would stay true with no answer left to clear it.
    SetActiveButton(false);
    std::weak_ptr<int> alive = alive_;
    ChatMailPort::Get().GetDonateLive([this, alive](bool success, int count) {
        if (alive.expired()) return;
        asking_ = false;
        // asking_ has just been cleared, and SendAsk sets it again for the second step.
        if (success && count < 10) return SendAsk();
        if (success) {
            Logger::Log("ChatAsk: the mailbox is full of lives (" + std::to_string(count) + "); no request sent");
            engine::GameTrace::Emit("chat_ask_full_mailbox", {{"count", count}});
        } else {
            Logger::LogWarning("ChatAsk: the mailbox count failed; no request sent");
        }
        // With no request sent the cooldown has not started, so this makes the button available
        // again for another try.
        CheckStatus();
    });
}

void AskButtonController::SendAsk() {
    if (!_chatController) return;
    asking_ = true;
    SetActiveButton(false);
    std::weak_ptr<int> alive = alive_;
    std::string type = TypeDonate();
    // The lifetime marker is tested before the captured this is used, since the button may be
    // destroyed while the message is on its way.
    _chatController->SendPublicDonateMessage(type, [this, alive, type](bool success) {
        if (alive.expired()) return;
        asking_ = false;
        if (success) {
            ChatTrack("social_guild_ask_help", {{"type", type}});
            // The cooldown begins only once the message has been accepted.
            StartTimer();
        } else {
            // A failed send costs no waiting time: the button is ready again at once.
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
    // A custom notice needs both the switch and an action; if either is missing the built-in toast
    // is used. With a fade time of 1 it starts to fade after one second and is hidden after two.
    if (customNotice && NoticeAction) return NoticeAction();
    if (_notice) _notice->Show(2, 1);
}

// Only the timer is touched here; the panels follow at the next CheckStatus.
void AskButtonController::ResetDonate() { DurationTimer::ResetTimer(_keyTimer); }

void AskButtonController::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<AskButtonController>();
    ctx.Read(f, "kind", b->typeDonate);
    // Buttons given the same key share one cooldown. Without a key, OnEnable derives one.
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

// Has to run before a layout that names these components is built. The strings are the names
// layouts use, so renaming one here breaks the layouts that refer to it.
void RegisterChatComponents() {
    // The send box is the social widgets' input overlay.
    RegisterSocialWidgets();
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
    game::RegisterLayoutComponent<ZVItemDonate>("ZVItemDonate");
    game::RegisterLayoutComponent<ZVItemTeamOfferBundle>("ZVItemTeamOfferBundle");
    game::RegisterLayoutComponent<QO_ItemTeamOffer>("QO_ItemTeamOffer");
    game::RegisterLayoutComponent<TeamChatRequestButton>("TeamChatRequestButton");
    PopupUnlockTeamChat::Register();
    game::RegisterLayoutComponent<NoticeGuild>("NoticeGuild");
    game::RegisterLayoutComponent<AskButtonController>("AskButtonController");
}

}  // namespace Plexa
