/*
 * Fills and drives the small team panels: a member list for a given team, a show/hide panel, a
 * button that leads to the team screen and an invitation that ends on it. Layout readers add a
 * component, bind its parts and connect its button. The member list keeps a copy of the team it
 * drew and rebuilds its rows only when the id or the members differ. The invitation follows an
 * order: enabling hides it at scale 0, opening brings it in after a delay, and joining shrinks it
 * before the view changes.
 */
#include "game/social/teams/team/team_views.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/teams/social_guild_manager.h"
#include "game/social/teams/team/team_rows.h"
#include "game/ui/screens/view_manager.h"
#include "game/ui/widgets/infinite_scroll_rect.h"

namespace Plexa {

namespace {
constexpr float kJoinSlide = 0.66f;  // seconds of the slide to the team view

// The record already shown: same team, same members in the same order with the same entries.
bool SameTeam(const GuildInfoAdvance& a, const GuildInfoAdvance& b) {
    // The size test also keeps the index loop below inside both lists.
    if (a.id != b.id || a.members.size() != b.members.size()) return false;
    for (size_t i = 0; i < a.members.size(); ++i) {
        const auto &x = a.members[i], &y = b.members[i];
        // One differing field is enough: a member whose help goes from 3 to 4 makes the rows be
        // rebuilt.
        if (x.uid != y.uid || x.name != y.name || x.level != y.level || x.help != y.help || x.role != y.role)
            return false;
    }
    return true;
}
}  // namespace

// ---- MyTeamView ----

void MyTeamView::Show(const GuildInfoAdvance& team) {
    CustomViewCanvas::Show();
    UpdateUI(team);
}

void MyTeamView::UpdateUI(const GuildInfoAdvance& team) {
    const PlxGuildSetting& gs = PlxSetting::I().GuildSetting;
    // Init runs once per view and needs both the list and the row template; until both are bound
    // the flag stays false and a later call tries again.
    if (!_IsInit && infiniteScroll && rowTemplate) {
        infiniteScroll->Init({rowTemplate.get()});
        _IsInit = true;
    }
    // The labels are set on each call, ahead of the early return below, so a new name, badge or
    // member limit shows even when the rows are kept.
    SetPlainText(_nameGuild.get(), team.name);
    ShowBadge(_badgeGuild.get(), team.badgeId);
    // With 12 members and a limit of 50 the label reads "12/50".
    SetPlainText(_countMembers.get(), std::to_string(team.members.size()) + "/" + std::to_string(gs.MaxMember));
    if (Data && SameTeam(*Data, team)) return;
    // Stored before the rows are built, because IsMyGuild and IsMyOwnGuild judge Data and not the
    // argument.
    Data = team;
    if (!infiniteScroll || !_IsInit) return;
    // The old rows go before the new ones are added, so the list does not mix two teams.
    infiniteScroll->DestroyAllItem();
    // The rows carry no kick.
    for (auto& row : MemberRows(*Data, IsMyOwnGuild(), IsMyGuild())) infiniteScroll->AddItemData(row, 0, 0);
}

bool MyTeamView::IsMyGuild() const { return IsMyTeam(Data); }

bool MyTeamView::IsMyOwnGuild() const { return IsLedByMe(Data); }

void MyTeamView::OnClickDetail() {
    // Before the first UpdateUI there is no team to hand to the pop-up, so a tap does nothing.
    if (!Data) return;
    if (auto* kit = SocialPopUpManager::Instance()) kit->ShowPopUp(SocialPopUpType::GuildInfor, *Data);
}

void MyTeamView::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* v = go->AddComponent<MyTeamView>();
    ctx.Part<engine::Text>(f, "name", v, [v](engine::Text* t) { v->_nameGuild = t; });
    ctx.Part<engine::Text>(f, "members", v, [v](engine::Text* t) { v->_countMembers = t; });
    ctx.Part<engine::Image>(f, "badge", v, [v](engine::Image* i) { v->_badgeGuild = i; });
    ctx.Part<InfinityScrollview::InfiniteScrollRect>(
        f, "list", v, [v](InfinityScrollview::InfiniteScrollRect* l) { v->infiniteScroll = l; });
    ctx.Part<engine::RectTransform>(f, "row", v, [v](engine::RectTransform* r) { v->rowTemplate = r; });
    ctx.Part<engine::Button>(f, "detail", v, [v](engine::Button* b) {
        // The listener holds a Ref instead of the raw pointer, so a tap after the view is
        // destroyed finds it empty and is ignored.
        engine::Ref<MyTeamView> self(v);
        b->onClick.AddListener([self] {
            if (self) self->OnClickDetail();
        });
    });
}

// ---- PopupGuild, ButtonGuild ----

void PopupGuild::ShowPopup() { gameObject()->SetActive(true); }
void PopupGuild::HidePopup() { gameObject()->SetActive(false); }

void ButtonGuild::Start() {
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("ButtonGuild: " + gameObject()->name + " has no button");
        return;
    }
    button->onClick.AddListener([] {
        // The team view shows the team screen as it enters; already there, the screen is shown again.
        auto* views = game::ViewManager::I();
        if (views && views->CurrentViewID() != std::optional(game::ViewID::Guild))
            return views->ChangeToView(game::ViewID::Guild, 0.5f);
        // Reached when the team view is already current, and also when there is no view manager to
        // change views.
        if (SocialGuildManager* m = SocialGuildManager::instance()) m->ShowGuild();
    });
}

// ---- JoinTeamPopup ----

void JoinTeamPopup::OnEnable() {
    // Enabling leaves the panel out of sight, with no background and a scale of 0, until OpenPopup
    // runs.
    if (background) background->SetActive(false);
    if (movablePanel) movablePanel->SetLocalScale(0.0f);
}

void JoinTeamPopup::OpenPopup(float delayCall) {
    engine::Log::Info("JoinTeamPopup: open");
    engine::Ref<JoinTeamPopup> self(this);
    Invoke(
        [self] {
            // The panel may be destroyed during the delay, so the component and its panel are
            // checked when the call runs, not when it is scheduled.
            if (!self || !self->movablePanel) return;
            // The punch needs the full scale as its base, since OnEnable left the panel at 0.
            self->movablePanel->SetLocalScale(1.0f);
            engine::DOPunchScale(self->movablePanel.get(), {0.02f, 0.02f, 0.02f}, self->durationIn, 10, 1);
            if (self->background) self->background->SetActive(true);
        },
        delayCall, "open");
}

void JoinTeamPopup::PressJoinButton() {
    engine::Log::Info("JoinTeamPopup: join pressed");
    if (!movablePanel) return;
    // A punch still running would compete with the shrink for the same scale.
    engine::Tweens::Kill(movablePanel.get());
    engine::Ref<JoinTeamPopup> self(this);
    // The view changes only when the shrink completes; if the component is gone by then, nothing
    // happens.
    engine::DOScale(movablePanel.get(), 0.9f, durationOut).OnComplete([self] {
        if (!self) return;
        if (self->background) self->background->SetActive(false);
        // The shrink stops at 0.9, which is still visible, so the panel's object has to be
        // switched off.
        if (self->movablePanel) self->movablePanel->gameObject()->SetActive(false);
        if (auto* views = game::ViewManager::I()) views->ChangeToView(game::ViewID::Guild, kJoinSlide);
    });
}

void JoinTeamPopup::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<JoinTeamPopup>();
    ctx.Part<engine::Transform>(f, "movablePanel", p, [p](engine::Transform* t) { p->movablePanel = t; });
    ctx.Part<engine::GameObject>(f, "background", p, [p](engine::GameObject* g) { p->background = g; });
    ctx.Read(f, "durationIn", p->durationIn);
    ctx.Read(f, "durationOut", p->durationOut);
    ctx.Part<engine::Button>(f, "join", p, [p](engine::Button* b) {
        engine::Ref<JoinTeamPopup> self(p);
        b->onClick.AddListener([self] {
            if (self) self->PressJoinButton();
        });
    });
}

}  // namespace Plexa
