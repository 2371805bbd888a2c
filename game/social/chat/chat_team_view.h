#pragma once
// `ChatTeamView`: the team screen's chat panel: the team's name and badge, a recycled list with one row per message,
// a send box; carries out the rows' actions (give to a help request, claim a team offer) through the back end's
// functions.
//
// Contract:
// - A message id is never in the list twice; updating a message redraws its row in place.
// - Rows stand in the order of their messages' creation times, a line arriving late included; the player's lines on
//   their way stand last, in the order typed, until the back end has them.
// - A help request whose answers reached its maximum gets no row.
// - Texts are shown as plain text (markup escaped) and chat text through the word filter.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/social/chat/chat_message_advance.h"
#include "game/social/chat/chat_ports.h"
#include "game/social/chat/chat_rows.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/widgets/infinite_scroll_rect.h"

namespace engine {
class Button;
class Image;
class InputField;
class Text;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Plexa {

class ChatController;
class TouchScreenKeyboardController;

class ChatTeamView : public engine::Cloneable<ChatTeamView> {
  public:
    enum class TypeChat : int { chat = 0, donate_live = 1, notification = 2, donate_coin = 3, team_offer = 4 };
    static constexpr const char* YOURNAME = "You";

    ChatTeamView() = default;
    ChatTeamView(const ChatTeamView& other);

    engine::Ref<engine::Text> _nameGuild;
    engine::Ref<engine::Image> _badgeImage;
    // The send box: its input overlay stays open under the list; OK sends the line and opens it again.
    engine::Ref<TouchScreenKeyboardController> _touchScreenKeyboardController;
    engine::Ref<InfinityScrollview::InfiniteScrollRect> infiniteScroll;
    // Row templates in kind order: their chat, my chat, ask live, notice, ask coin, then one per team offer.
    std::vector<engine::Ref<engine::RectTransform>> rowTemplates;
    std::string chat;
    std::string nameMessageOwner;

    // The team-offer kinds, in template order (row template 5 + i): "teamOffer_" + the shop's bundle name.
    static const std::vector<std::string>& TeamOfferDatas();
    static bool IsTeamOfferKind(const std::string& typeChat);
    static std::string TeamOfferKind(const std::string& bundleName) { return "teamOffer_" + bundleName; }

    ChatController* GetChatController() const { return _chatController.get(); }
    void SetChatController(ChatController* controller);

    virtual void Show();
    virtual void Hide();
    virtual void UpdateUI();
    void UpdateUI(const ChatTeamInfo& guild);
    void Init();
    void InitScrollview();

    // `atEnd`: after every row shown, whatever its time (the first load's unclaimed offers).
    void AddMessage(const ChatMessageAdvance& message, TypeChat type, bool anim, bool atEnd = false);
    // `order`: where the row stands (a creation time in nanoseconds; `kLast` after all).
    static constexpr int64_t kLast = INT64_MAX;
    void AddItemData(std::shared_ptr<void> data, int itemID, const std::string& messageID, int64_t order = kLast);
    // The player's own line on its way (or given up): a row of its own, last, with its state.
    void ShowOutgoing(const ChatMessageAdvance& message, ItemChatData::SendState state,
                      std::function<void(const std::string& id)> retry);
    // The row's place for a message (its creation time; last while the server has not stamped it).
    static int64_t OrderOf(const ChatMessageAdvance& message);
    void UpdateItemData(const ChatMessageAdvance& message);
    int GetIndexOfMessage(const std::string& id) const;
    void RemoveItem(int index);
    void ClearAll();

    // Join 0, Left 1.
    void SendNotification(int typeNotification);
    void OnClickDonateLive(const ChatMessageAdvance& message, ItemChatBase* row);
    void OnClickDonateCoin(const ChatMessageAdvance& message, ItemChatBase* row);
    void OnClickClaimTeamOffer(const ChatMessageAdvance& message, ItemChatBase* row);
    // Scrolls to the newest row over `time` seconds and keeps it in sight while the rows then measure their texts
    // (taller rows would push the newest lines below the fold).
    void ScrollRectSnapAnimation(float time);
    // The send box's OK: sends the typed text (a line of spaces sends nothing) and opens the box for the next one.
    void OnSendText(const std::string& text);

    const std::vector<std::string>& ListMessageID() const { return _listMessageID; }
    bool IsShown() const { return shown_; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx);
    // Builds the chat panel (controller, view, rows, send box, ask buttons) under `parent`.
    static ChatTeamView* BuildPanel(engine::Transform* parent);

  private:
    void OnClickDonate(const ChatMessageAdvance& message, ItemChatBase* row, bool live);

    engine::Ref<ChatController> _chatController;
    // A row whose message is no longer on its way takes its stored form and its place.
    void Settle(int index, std::shared_ptr<ItemChatData> data, int itemID, int64_t order);
    std::vector<std::string> _listMessageID;
    std::vector<int64_t> order_;             // each row's place, beside `_listMessageID`
    std::unordered_set<std::string> idSet_;  // the same ids, for the duplicate check
    bool _IsInit = false;
    bool shown_ = false;
    // While the list is held at its newest row: from when (game time) to when, and the content height last seen.
    float pinFrom_ = 0, pinUntil_ = -1, pinnedHeight_ = -1;
};

}  // namespace Plexa
