#pragma once
// The rows of the team chat list and the buttons that ask the team for help.
//
// Contract:
// - A row draws the `ItemChatData` it is handed; names and texts are plain text (markup escaped), chat text passes
//   the word filter.
// - A help-request row offers its give button only to a teammate who has not given yet while the request is not
//   full; a full request's row leaves the list half a second after its bar filled.
// - A team-offer row offers its claim button only on a teammate's offer the player has not claimed.
// - The ask buttons keep their cool-down (end time) in the preference store under their key, so it survives a
//   restart; only a request the back end accepted starts it. The life button first counts the life gifts waiting
//   in the mailbox: 10 or more, and no request is sent.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/time/date_time.h"
#include "game/social/chat/chat_message_advance.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/widgets/infinite_scroll_rect.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Plexa {

class ChatController;
class ItemChatBase;

struct ItemChatData {
    // A line of the player's own still on its way (or given up) shows so, with a retry when failed.
    enum class SendState { Sent, Pending, Failed };
    SendState State = SendState::Sent;
    bool IsAnim = false;
    std::string SenderName;
    ChatMessageAdvance Message;
    std::function<void(const ChatMessageAdvance&, ItemChatBase*)> ClickAction;
};

class ItemChatBase : public engine::Cloneable<ItemChatBase>, public InfinityScrollview::IInfiniteScrollItem {
  public:
    engine::Ref<engine::Transform> _canvas;
    std::shared_ptr<ItemChatData> Data;

    InfinityScrollview::InfiniteScrollBinderBase* InfiniteScrollItem();
    void Hide() override;
    void UpdateItemData(const InfinityScrollview::ItemData& data) override;
    virtual void OnHide() {}
    virtual void UpdateUI(ItemChatData& data);
    virtual void OnAnimAppear();
    virtual void OnClickHelp();
    void OnClickShowProfile();
    // Binds the row's action button (a part path) to `OnClickHelp`.
    void Awake() override;

    static void ReadBase(ItemChatBase* row, const nlohmann::json& f, game::LayoutContext& ctx);
    engine::Ref<engine::Button> _actionButton;
    // Opens the sender's profile card (the name of a text row).
    engine::Ref<engine::Button> _profileButton;

  protected:
    engine::Ref<InfinityScrollview::InfiniteScrollBinderBase> _infiniteScrollItem;
};

class ItemTheirChat : public engine::Cloneable<ItemTheirChat, ItemChatBase> {
  public:
    engine::Ref<engine::Text> _nameUser, _chat, _time;
    float defaultHeight = 110;
    std::string strChat;
    float timeCount = 0;
    int64_t timestamp = 0;

    void UpdateUI(ItemChatData& data) override;
    virtual void SetProfile() {}
    virtual void UpdateHeight();
    void UpdateTime();
    void FixedUpdate() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx);
    // The fields both text rows read.
    static void ReadTextRow(ItemTheirChat* row, const nlohmann::json& f, game::LayoutContext& ctx);
};

class ItemMeChat : public engine::Cloneable<ItemMeChat, ItemTheirChat> {
  public:
    static constexpr const char* kSending = "Sending...";
    static constexpr const char* kNotSent = "Not sent";
    // Shown on a line that could not be sent; sends it again.
    engine::Ref<engine::Button> _retryButton;
    void UpdateUI(ItemChatData& data) override;
    void FixedUpdate() override;
    void Awake() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx);
};

class ItemNotification : public engine::Cloneable<ItemNotification, ItemChatBase> {
  public:
    enum class TypeNotification : int { Join = 0, Left = 1 };
    engine::Ref<engine::Text> _textNotification;
    void UpdateUI(ItemChatData& data) override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx);
};

// A request row's title: `pattern`'s "{displayname}" and "{count}" filled, "lives"/"coins" after a count of 1 read
// "life"/"coin".
std::string AskText(const std::string& pattern, const std::string& displayName, int count);

class ItemDonate : public engine::Cloneable<ItemDonate, ItemChatBase> {
  public:
    engine::Ref<engine::Text> _title, _point;
    engine::Ref<engine::Image> _statusBar;
    engine::Ref<engine::Button> _button;
    bool IsMe = false;
    // "coin" or "live": which texts and amount the row shows.
    bool isLive = true;

    // 5 without data; else the message's "maxDonate".
    int64_t MaxDonate() const;
    int CountDonate() const;
    std::string DefaultString() const;
    int Count() const;
    void UpdateUI(ItemChatData& data) override;
    void OnHide() override { CheckRemove(); }
    void AnimationChangeStatusBar(int donate, float time);
    void CheckRemove();
    // The player's give went through: the row's own reward, then the button locked.
    virtual void GetGift() { DisableButton(); }
    // A skin's last touch after drawing.
    virtual void CustomUI() {}
    void DisableButton();
    void EnableButton();
    bool ButtonShown() const;
    bool ButtonEnabled() const;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx);
    // The fields every request row reads.
    static void ReadDonateRow(ItemDonate* row, const nlohmann::json& f, game::LayoutContext& ctx);
};

// The game's life-request row: the giver earns `increaseCoinAmount` coins for a help that went through.
class ZVItemDonate : public engine::Cloneable<ZVItemDonate, ItemDonate> {
  public:
    int increaseCoinAmount = 5;
    engine::Ref<engine::Transform> increaseCoinObject;
    engine::Ref<engine::Image> imageCoin;
    engine::Ref<engine::Text> amountText;

    void Start() override;
    // The developer switch "CheatDonateMultiTime" (1) lets the player give again.
    void CustomUI() override;
    void GetGift() override;
    void PlayCoinEffect();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx);

  private:
    engine::Vector3 startPosition_;
    bool remembered_ = false;
};

class ItemTeamOffer : public engine::Cloneable<ItemTeamOffer, ItemChatBase> {
  public:
    std::string YourString = "You bought a team offer for your team!";
    std::string TeammateString = "bought a team offer: claim your gift!";
    // The content line: "{description}" and "{rewardCount}" of the gift's table entry.
    std::string ContentTemplate = "{description} +{rewardCount}";
    engine::Ref<engine::Text> txt_SenderName, txt_Content;
    engine::Ref<engine::Button> btn_Claim;
    engine::Ref<engine::GameObject> IsMineObject;
    bool IsActiveBtnClaim = false;
    bool IsYourMessage = false;
    std::string OfferName;

    void UpdateUI(ItemChatData& data) override;
    void OnClickHelp() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx);
    // The fields every team-offer row reads.
    static void ReadOfferRow(ItemTeamOffer* row, const nlohmann::json& f, game::LayoutContext& ctx);
};

// A team-offer row of the bundles: the claim button only on a teammate's unclaimed offer.
class ZVItemTeamOfferBundle : public engine::Cloneable<ZVItemTeamOfferBundle, ItemTeamOffer> {
  public:
    void UpdateUI(ItemChatData& data) override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx);
};

// On a team-offer row: a short coin pop from the claim button once the claim went through (the gift itself is
// mailed by the back end).
class QO_ItemTeamOffer : public engine::Cloneable<QO_ItemTeamOffer> {
  public:
    engine::Ref<engine::Button> claimBtn;
    engine::Ref<engine::Text> rewardText;
    int coins = 50;

    void Awake() override;
    void OnDestroy() override;
    void OnShowFloatingReward();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx);

  private:
    engine::EventToken token_{};
    bool subscribed_ = false;
};

// The toast shown when a cooling-down ask button is pressed.
class NoticeGuild : public engine::Cloneable<NoticeGuild> {
  public:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _text;
    void Show();
    void Show(float delay, float timer);
    void Hide();
    void FadeOut(float delay, float timer);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx);

  private:
    void SetAlpha(float alpha);
    int generation_ = 0;
};

class AskButtonController : public engine::Cloneable<AskButtonController> {
  public:
    engine::Ref<engine::GameObject> _activePanel, _disablePanel;
    engine::Ref<engine::Text> _textTimer;
    engine::Ref<NoticeGuild> _notice;
    engine::Ref<ChatController> _chatController;
    std::string _keyTimer;
    bool customNotice = false;
    std::function<void()> NoticeAction;
    // "live" asks for lives (and checks the mailbox first), "coin" for coins.
    std::string typeDonate = "live";

    std::string TypeDonate() const;
    int TimeDelayDonate() const;
    virtual void OnAsk();
    void OnClickDisable();
    void ResetDonate();
    void SetActiveButton(bool active);
    void CheckStatus();
    void StartTimer();
    void UpdateDurationTimer();
    bool IsReady() const { return ready_; }
    const std::string& TimerText() const { return timerText_; }
    // "03h 59m 59s": total hours (a day reads 24h), minutes, seconds.
    static std::string FormatRemaining(int64_t seconds);

    void OnEnable() override;
    void FixedUpdate() override;
    void Awake() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx);

  private:
    void SendAsk();
    engine::Ref<engine::Button> askButton_, disabledButton_;
    engine::DateTime _nextTime;
    float _currentTime = 0;
    bool ready_ = true;
    bool asking_ = false;
    std::string timerText_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A request button outside the team screen (the mailbox's "Ask Team"): with 10 or more life gifts waiting it
// plays the full-mailbox text, else it raises `OnClickRequest` and presses the `request` target it was laid out
// with; a failed count does nothing.
class TeamChatRequestButton : public engine::Cloneable<TeamChatRequestButton> {
  public:
    engine::Event<>& OnClickRequest() { return onClickRequest_; }
    engine::Ref<engine::Text> textFullLives;
    engine::Ref<engine::Button> requestTarget;

    void Start() override;
    void OnClick();
    bool IsPlayingTextAnimation() const { return _isPlayTextAnimation; }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx);

  private:
    void PlayFullText();
    engine::Event<> onClickRequest_;
    engine::Vector3 _textOriginPosition;
    bool _isPlayTextAnimation = false;
    bool started_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Registers the chat's layout component types ("ChatController", "ChatTeamView", the rows, the ask buttons).
void RegisterChatComponents();

}  // namespace Plexa
