/*
 * Joins the team side and the chat side through three ports: the chat reads the team and the
 * mailbox here, and the team side drives the chat panel here. One panel is shared through
 * `g_panel`; it is built by the first call that needs it, while `Disconnected` and `ClearAll`
 * touch it only if it exists. Managers are looked up at the time of the call, so an absent one
 * leads to no action, an empty result or a failure answer.
 */
#include "game/social/chat/chat_team_bridge.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/config/social_logger.h"
#include "game/social/chat/chat_controller.h"
#include "game/social/chat/chat_ports.h"
#include "game/social/chat/chat_team_view.h"
#include "game/social/mail/social_mail_manager.h"
#include "game/social/teams/social_guild_manager.h"
#include "game/social/teams/team_chat_port.h"

namespace Plexa {
namespace {

engine::Ref<ChatTeamView> g_panel;

// A member without `moreInfo` gets an empty map, so the chat side has no optional to test.
ChatTeamInfo ToChatTeam(const GuildInfoAdvance& team) {
    ChatTeamInfo info{team.id, team.name, team.badgeId, {}};
    for (const auto& m : team.members)
        info.members.push_back({m.uid, m.name, m.moreInfo.value_or(engine::Value::Map{})});
    return info;
}

// A failed build is not remembered: `g_panel` stays null, and the next call tries and logs again.
ChatTeamView* EnsurePanel() {
    if (g_panel) return g_panel.get();
    ChatTeamView* view = ChatTeamView::BuildPanel(nullptr);
    if (!view) {
        Logger::LogError("TeamChat: the chat panel layout builds nothing; the team chat stays off");
        return nullptr;
    }
    // Hidden until the team screen shows it; the controller counts new messages meanwhile.
    if (auto* c = view->gameObject()->GetComponent<ChatController>()) view->SetChatController(c);
    view->gameObject()->SetActive(false);
    g_panel = view;
    return view;
}

// Null in two cases, no panel or a panel without a controller, so callers test the result.
ChatController* Controller() {
    ChatTeamView* view = EnsurePanel();
    return view ? view->GetChatController() : nullptr;
}

class GuildChatTeam : public ChatTeamPort {
  public:
    // `nullopt` stands for both no manager and no team information at hand.
    std::optional<ChatTeamInfo> TeamInfo() override {
        SocialGuildManager* m = SocialGuildManager::instance();
        if (!m || !m->GuildInfo()) return std::nullopt;
        return ToChatTeam(*m->GuildInfo());
    }
    void LoadGuildInfoView() override {
        if (SocialGuildManager* m = SocialGuildManager::instance()) m->LoadGuildInfo(TypeGuildInfo::ViewChat);
    }
    void OnAddHelp() override {
        if (SocialGuildManager* m = SocialGuildManager::instance()) m->OnAddHelp();
    }
    void OnMembersChanged() override {
        if (SocialGuildManager* m = SocialGuildManager::instance()) m->OnMembersChanged();
    }
};

// The life gifts waiting in the mailbox, counted by the mailbox manager.
class MailboxLives : public ChatMailPort {
  public:
    void GetDonateLive(std::function<void(bool, int)> callback) override {
        SocialMailManager* mail = SocialMailManager::Instance();
        if (!mail) {
            // Answers at once with a failure, so the caller is not left waiting for a count.
            if (callback) callback(false, 0);
            return;
        }
        mail->GetDonateLive([callback](bool ok, long long count) {
            // Limits the count before narrowing it to int: -3 becomes 0, and 5,000,000,000 becomes
            // 1,073,741,824.
            if (callback) callback(ok, static_cast<int>(std::clamp<long long>(count, 0, 1 << 30)));
        });
    }
};

class ChatForTeams : public TeamChatPort {
  public:
    void SetUpChat() override {
        if (ChatController* c = Controller()) c->SetUpChat();
    }
    void Disconnected() override {
        // Unlike `SetUpChat`, this does not build a panel just to disconnect it.
        if (g_panel && g_panel->GetChatController()) g_panel->GetChatController()->Disconnected();
    }
    void ClearAll() override {
        if (g_panel) g_panel->ClearAll();
    }
    void SendNotification(TeamNotice notice) override {
        if (ChatTeamView* v = EnsurePanel()) v->SendNotification(notice == TeamNotice::Join ? 0 : 1);
    }
    void SetLastTimeSeen() override {
        if (ChatController* c = Controller()) c->SetLastTimeSeen();
    }
    void UpdateUI(const GuildInfoAdvance* team) override {
        ChatTeamView* v = EnsurePanel();
        if (!v) return;
        // The name and badge are redrawn even while the panel is hidden; the call after it returns
        // early unless the panel is shown.
        if (team) v->UpdateUI(ToChatTeam(*team));
        v->UpdateUI();
    }
    void SendPublicTeamOfferMessage(const std::string& key, const std::string& purchaseId,
                                    std::function<void(bool)> callback) override {
        ChatController* c = Controller();
        if (!c) {
            if (callback) callback(false);
            return;
        }
        // The back end posts the offer for a purchase the store recorded.
        c->SendPublicTeamOfferMessage(key, purchaseId, std::move(callback));
    }
    void ShowChatView(engine::GameObject* host, bool show) override {
        ChatTeamView* v = EnsurePanel();
        if (!v) return;
        if (!show) {
            v->Hide();
            return;
        }
        // Moves the panel only when the host changes. Anchors from 0 to 1 with a zero size delta
        // then stretch it over the whole new host.
        if (host && v->transform()->parent() != host->transform()) {
            v->transform()->SetParent(host->transform(), false);
            if (auto* r = v->gameObject()->GetComponent<engine::RectTransform>()) {
                r->SetAnchorMin({0, 0});
                r->SetAnchorMax({1, 1});
                r->SetSizeDelta({0, 0});
                r->SetAnchoredPosition({0, 0});
            }
        }
        v->Show();
    }
};

}  // namespace

ChatTeamView* RunChatPanel() { return g_panel.get(); }

// The ports take ownership of the adapters, which hold no state of their own.
void InstallChatPorts() {
    ChatTeamPort::Fill(std::make_unique<GuildChatTeam>());
    TeamChatPort::Fill(std::make_unique<ChatForTeams>());
    ChatMailPort::Fill(std::make_unique<MailboxLives>());
}

}  // namespace Plexa
