#pragma once
// The chat and mailbox samples of the social client: the team chat over the document database (with the help
// request and its donation), the same screen over the real-time chat client (not attached in this game), the
// switcher between the two, and the mailbox.
//
// Contract:
// - Donating goes through the back end's "donateHelpRequest" function: the server adds the giver, counts the
//   donations and mails the gift; the sample never rewrites another player's message or makes mail itself.
// - A help request is a `DonateMessage` of the kind "donate_live" (the server keeps its count and givers).
// - The samples' buttons are bound by path at wake; a missing part is one log line and the sample still runs.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/io/value.h"
#include "engine/ui/selectable.h"
#include "game/social/client/chat_manager.h"
#include "game/social/client/mail_manager.h"

namespace game {
class LayoutContext;
}

namespace Plexa::Demo::Basic {

// A help request in the team chat.
struct DonateMessage : ChatMessage {
    int donated = 0;  // how many members answered it
    bool isPublic = false;

    // The kind the server knows as a request for one life.
    static constexpr const char* kKind = "donate_live";
    static DonateMessage From(const ChatMessage& message);
    // The chat message to store (the two fields and the kind among its extras).
    ChatMessage ToMessage() const;
};

// A mail with a note and hearts.
struct GiftMailMessage : MailMessage {
    std::string message;
    int heart = 0;  // hearts enclosed

    // Its "heart" field, else the lives among the server's gifts ("GiftMails").
    static GiftMailMessage FromSnapshot(const services::backend::DocumentSnapshot& doc);
};

// The team id of the signed-in player ("" when the user document has no team).
std::string PlayerTeamId();

class FirestoreChatDemo : public engine::Component, public IChatListener {
  public:
    engine::Ref<engine::GameObject> chatItem;  // row template: "Message", "Donate", "Donated", "Timestamp"
    engine::Ref<engine::Transform> chatListContent;
    std::string sendMessageText = "Input";  // the input field's path
    std::string connectButton = "Buttons/Connect", disconnectButton = "Buttons/Disconnect", sendButton = "Buttons/Send",
                donateButton = "Buttons/DonateRequest";

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Connect();
    void Disconnect();
    void SendPublic();
    void SendDonateRequest();
    void ClearHistory();
    void SendPrivate(const std::string& recipientId);
    void Donate(DonateMessage message);

    void OnConnected() override;
    void OnGetPublicMessages(const std::string& channel, const std::vector<ChatMessage>& messages) override;
    void OnChatStateChange(ChatState state) override;

    const std::vector<engine::Value::Map>& Members() const { return _members; }
    // The name shown for a sender: the member's "displayName", the id itself when none.
    std::string NameOf(const std::string& sender) const;

  protected:
    void SetButtons(ChatState state);
    // What the real-time sample does differently.
    bool realTime_ = false;
    IChat* _chat = nullptr;
    // The scene's chat manager owns the document-database client, and may be torn down before this sample.
    engine::Ref<ChatManager> manager_;
    bool ChatAlive() const { return _chat && (realTime_ || manager_); }
    std::vector<engine::Value::Map> _members;
    engine::EventToken members_ = 0;

  private:
    void AddRow(const ChatMessage& message, int index);
    engine::Routine LoadMembersWhenReady();
};

// The same screen over the real-time chat client, which this game does not attach.
class PhotonChatDemo : public FirestoreChatDemo {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void Start() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<PhotonChat> own_;
};

// Shows one chat window of the two.
class SocialChatDemo : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _photonChatWindow, _firestoreChatWindow;
    engine::Ref<engine::Button> _photonChatButton, _firestoreChatButton;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void Start() override;
    void Select(int type);
};

class SocialMailDemo : public engine::Component {
  public:
    bool _autoListen = true;
    engine::Ref<engine::Transform> _mailContent;
    engine::Ref<engine::GameObject> _mailItem;  // row template: "Name", "Receive" (button with "Text")

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Refresh();

    const std::vector<GiftMailMessage>& Mails() const { return mails_; }

  private:
    void OnReloaded(bool faulted, const SocialResult& result);
    std::vector<GiftMailMessage> mails_;
    engine::EventToken fetched_ = 0, count_ = 0;
};

// Registers the samples' layout components.
void RegisterChatSampleComponents();

}  // namespace Plexa::Demo::Basic
