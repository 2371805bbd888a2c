/*
 * Drives the pop-up for one team: it copies the team it is given, fills the widgets and the member
 * list from that copy, and turns button clicks into requests to the team manager. The answers come
 * back through the `GuildListener` events, subscribed while the component is enabled. An answer
 * ends the loading overlay, and a successful join, leave or edit also starts a countdown that
 * `Update` runs down to close the pop-up. Changing team chains two requests, a leave and then a
 * join, and `IsLeaveAndJoin` tells the leave answer which way to go.
 */
#include "game/social/teams/team/social_pop_up_guild_infor.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/data/plexa_data.h"
#include "game/social/client/guild_manager.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/teams/social_guild_manager.h"
#include "game/social/teams/team/social_guild_layer.h"
#include "game/social/teams/team/team_rows.h"
#include "game/ui/widgets/infinite_scroll_rect.h"

namespace Plexa {

namespace {

constexpr const char* kTryAgain = "Error!Please Try Again!";
constexpr float kLoadingLimit = 35;

// Without a delegate the level counts as 0, so `OnClickJoin` then stops at any positive unlock
// level.
int GameLevel() { return IPlexaData::Delegate ? IPlexaData::Delegate->UserLevel() : 0; }

SocialPopUpManager* Kit() { return SocialPopUpManager::Instance(); }

void ShowLoading() {
    if (auto* kit = Kit()) kit->ShowLoading("Loading...", kLoadingLimit);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The whole text has to be a number: "12" gives 12, while "", " 12", "+12", "12a" and a value too
// large for int give nothing. `from_chars` stops quietly at the first character it can't use,
// hence the check that it reached the end.
std::optional<int> ParseWhole(const std::string& text) {
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

// Weekly helps of an entry: its count while its last help lies in the current week.
int WeeklyHelps(int help, int64_t helpAt) {
    // With 8 helps, the last of them given last week, the result is 0: the stored count is not
    // reset here, it just stops counting.
    return Utils::AreDatesInSameWeek(Utils::ConvertLongToDateTime(helpAt), TimeServer::CurrentTime()) ? help : 0;
}

}  // namespace

// The json keys tie the layout to the fields. A part may stay unset, so the code below tests these
// references before using them or passes them to helpers that accept null.
void SocialPopUpGuildInfor::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<SocialPopUpGuildInfor>();
    SocialPopUp::ReadBaseFields(p, f, ctx);
    ctx.Part<engine::Image>(f, "guildFlag", p, [p](engine::Image* i) { p->guildFlag = i; });
    ctx.Part<engine::Text>(f, "nameGuild", p, [p](engine::Text* t) { p->nameGuild = t; });
    ctx.Part<engine::Text>(f, "desTeam", p, [p](engine::Text* t) { p->desTeam = t; });
    ctx.Part<engine::Text>(f, "members", p, [p](engine::Text* t) { p->members = t; });
    ctx.Part<engine::Text>(f, "teamScore", p, [p](engine::Text* t) { p->teamScore = t; });
    ctx.Part<engine::Text>(f, "weeklyHelps", p, [p](engine::Text* t) { p->weeklyHelps = t; });
    ctx.Part<engine::Text>(f, "requiredLevel", p, [p](engine::Text* t) { p->requiredLevel = t; });
    ctx.Part<InfinityScrollview::InfiniteScrollRect>(
        f, "list", p, [p](InfinityScrollview::InfiniteScrollRect* l) { p->infiniteScroll = l; });
    ctx.Part<engine::RectTransform>(f, "row", p, [p](engine::RectTransform* r) { p->rowTemplate = r; });
    ctx.Part<engine::GameObject>(f, "btnEdit", p, [p](engine::GameObject* g) { p->btnEdit = g; });
    ctx.Part<engine::GameObject>(f, "btnJoin", p, [p](engine::GameObject* g) { p->btnJoin = g; });
    ctx.Part<engine::GameObject>(f, "btnLeave", p, [p](engine::GameObject* g) { p->btnLeave = g; });
    ctx.Part<engine::GameObject>(f, "confirmLeavePopUp", p, [p](engine::GameObject* g) { p->confirmLeavePopUp = g; });
    ctx.Part<engine::GameObject>(f, "changeGuildPopUp", p, [p](engine::GameObject* g) { p->changeGuildPopUp = g; });
    ctx.Part<engine::Text>(f, "txtCurrentName", p, [p](engine::Text* t) { p->txtCurrentName = t; });
    ctx.Part<engine::Text>(f, "txtNewName", p, [p](engine::Text* t) { p->txtNewName = t; });
    ctx.Part<PopupEditGuild>(f, "editGuildPopUp", p, [p](PopupEditGuild* e) { p->editGuildPopUp = e; });
}

void SocialPopUpGuildInfor::Init() {
    // Buttons by name below the pop-up.
    engine::Ref<SocialPopUpGuildInfor> self(this);
    // A path without a button is skipped. The listener holds a `Ref` and tests it on each click,
    // since the button may fire after the pop-up is gone. Listeners are added, not replaced, so a
    // second run would make each click act twice.
    auto bind = [this, self](const char* path, void (SocialPopUpGuildInfor::*handler)()) {
        if (auto* b = game::LayoutContext::FindIn<engine::Button>(gameObject(), path))
            b->onClick.AddListener([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    bind("Panel/Join", &SocialPopUpGuildInfor::OnClickJoin);
    bind("Panel/Leave", &SocialPopUpGuildInfor::OnClickLeave);
    bind("Panel/Edit", &SocialPopUpGuildInfor::OnClickEdit);
    bind("Panel/ConfirmLeave/Yes", &SocialPopUpGuildInfor::OnClickConfirmLeave);
    bind("Panel/ConfirmLeave/No", &SocialPopUpGuildInfor::OnClickCloseConfirmLeave);
    bind("Panel/ChangeTeam/Yes", &SocialPopUpGuildInfor::OnClickConfirmChangeGuild);
    bind("Panel/ChangeTeam/No", &SocialPopUpGuildInfor::OnClickCloseChangeGuild);
    bind("Panel/EditForm/Close", &SocialPopUpGuildInfor::OnClickCloseEditGuild);
}

void SocialPopUpGuildInfor::OnEnable() {
    // The team manager subscribed first (at scene start), so its handlers run before these.
    using R = const SocialResult&;
    using E = const std::optional<std::string>&;
    using P = const engine::Value::Map&;
    engine::Ref<SocialPopUpGuildInfor> self(this);
    // The order of this list matters: `OnDisable` gives the tokens back by index, each to the
    // event it came from.
    tokens_ = {
        GuildListener::OnLeave().Subscribe([self](bool f, E, P, R) {
            if (self) self->OnLeaveGuild(f);
        }),
        GuildListener::OnUpdateInfo().Subscribe([self](bool f, E, P, R) {
            if (self) self->OnUpdateInfo(f);
        }),
        GuildListener::OnSendApplication().Subscribe([self](bool f, E, P, R r) {
            if (self) self->OnSendGuildApplication(f, r);
        }),
        GuildListener::OnKickMember().Subscribe([self](bool f, E, P, R) {
            if (self) self->OnKickGuildMember(f);
        }),
    };
}

void SocialPopUpGuildInfor::OnDisable() {
    // Covers a disable without a matching enable, when there are no tokens to return. The 4 has to
    // follow the number of subscriptions in `OnEnable`, or nothing is unsubscribed.
    if (tokens_.size() != 4) return;
    GuildListener::OnLeave().Unsubscribe(tokens_[0]);
    GuildListener::OnUpdateInfo().Unsubscribe(tokens_[1]);
    GuildListener::OnSendApplication().Unsubscribe(tokens_[2]);
    GuildListener::OnKickMember().Unsubscribe(tokens_[3]);
    tokens_.clear();
}

void SocialPopUpGuildInfor::Update() {
    // A negative `closeIn_` means that no close is pending. From 1, frames of 0.4 s leave 0.6, 0.2
    // and then -0.2, and the third frame closes the pop-up. Unscaled time keeps this running while
    // the game's time scale is 0.
    if (closeIn_ < 0) return;
    closeIn_ -= engine::Time::unscaledDeltaTime;
    if (closeIn_ >= 0) return;
    if (closeEdit_) OnClickCloseEditGuild();
    closeEdit_ = false;
    OnClickClose();
}

void SocialPopUpGuildInfor::ReceiveData(const std::any& data) {
    // The list takes its row template once, before `UpdateData` adds the first item. If the list
    // or the template is missing, the flag stays false and the next call tries again.
    if (!init_ && infiniteScroll && rowTemplate) {
        infiniteScroll->Init({rowTemplate.get()});
        init_ = true;
    }
    // The pointer form of `any_cast` gives null for another type or an empty value instead of
    // throwing. `Data` is then empty, and join, edit and `UpdateData` do nothing.
    const auto* team = std::any_cast<GuildInfoAdvance>(&data);
    if (!team) {
        Data.reset();
        return;
    }
    // A copy, so the sort below and the removal after a kick leave the sender's record as it was.
    Data = *team;
    bool mine = IsMyGuild();
    SetActive(btnEdit, IsMyOwnGuild());
    SetActive(btnJoin, !mine);
    SetActive(btnLeave, mine);
    // Sorting comes before `UpdateData`, because `MemberRows` numbers the places by the members'
    // order.
    SocialGuildManager::SortData(*Data);
    UpdateData();
}

bool SocialPopUpGuildInfor::IsMyGuild() const { return IsMyTeam(Data); }

bool SocialPopUpGuildInfor::IsMyOwnGuild() const { return IsLedByMe(Data); }

// The flag is unnamed and has no effect: the score is the sum of the levels of all members, so
// levels 10, 25 and 40 give 75. Without a team it is 0.
float SocialPopUpGuildInfor::SumScores(bool) const {
    float sum = 0;
    if (Data)
        for (const auto& m : Data->members) sum += static_cast<float>(m.level);
    return sum;
}

void SocialPopUpGuildInfor::UpdateData() {
    if (!Data) return;
    const PlxGuildSetting& gs = PlxSetting::I().GuildSetting;
    // The list is rebuilt from scratch. A kick calls this method again, and without clearing first
    // the remaining members would appear twice.
    if (infiniteScroll) infiniteScroll->DestroyAllItem();
    ShowBadge(guildFlag.get(), Data->badgeId);
    SetPlainText(nameGuild.get(), Data->name);
    SetPlainText(members.get(), std::to_string(Data->members.size()) + "/" + std::to_string(gs.MaxMember));
    SetPlainText(requiredLevel.get(), Data->levelRequire);
    SetPlainText(desTeam.get(), Data->description);
    int total = 0;
    engine::Ref<SocialPopUpGuildInfor> self(this);
    for (auto& row : MemberRows(*Data, IsMyOwnGuild(), IsMyGuild())) {
        // `MemberRows` hands over the stored counts. Writing the weekly value back into the row
        // makes the row and the total agree: stored helps of 5, 8 (last week) and 3 show as 5, 0
        // and 3, with a total of 8.
        row->helps = WeeklyHelps(row->helps, row->helpAt);
        total += row->helps;
        // The row can outlive the pop-up, so the callback checks its reference before calling in.
        row->OnKick = [self](const std::string& id) {
            if (self) self->OnKick(id);
        };
        if (infiniteScroll) infiniteScroll->AddItemData(row, 0, 0);
    }
    SetPlainText(weeklyHelps.get(), std::to_string(total));
    SetPlainText(teamScore.get(), std::to_string(static_cast<long long>(SumScores(false))));
}

void SocialPopUpGuildInfor::OnEnter() {
    SocialPopUp::OnEnter();
    SetActive(confirmLeavePopUp, false);
    SetActive(changeGuildPopUp, false);
    if (editGuildPopUp) editGuildPopUp->gameObject()->SetActive(false);
    if (auto* kit = Kit()) kit->HidePopUp(SocialPopUpType::SubView);
    // Drops a countdown left from an earlier showing, which would otherwise close the pop-up just
    // opened.
    closeIn_ = -1;
}

void SocialPopUpGuildInfor::OnClickClose() {
    // Closing by hand within the second after a success cancels the countdown, so `Update` doesn't
    // close a second time.
    closeIn_ = -1;
    SocialPopUp::OnClickClose();
    if (infiniteScroll) infiniteScroll->ResetContent();
}

void SocialPopUpGuildInfor::Notice(const std::string& text) {
    if (auto* kit = Kit()) kit->ShowPopUp(SocialPopUpType::Notice, text);
}

void SocialPopUpGuildInfor::OnClickJoin() {
    if (!Data || Data->id.empty()) return;
    const PlxGuildSetting& gs = PlxSetting::I().GuildSetting;
    int level = GameLevel();
    if (level < gs.LevelToShowGuild)
        return Notice("Reach Level " + std::to_string(gs.LevelToShowGuild) + " to Join Team!");
    // The required level is stored as text. If it isn't a whole number the click ends here without
    // a notice or a request.
    auto required = ParseWhole(Data->levelRequire);
    if (!required) return;
    if (level < *required) return Notice("Your level is not enough to join this team");
    // With a limit of 30, a team of 29 can still be joined and one of 30 can't. The count is that
    // of the copy on screen.
    if (static_cast<int>(Data->members.size()) >= gs.MaxMember)
        return Notice("Unavailable slot, please join another team");
    // A player who already has a team gets the confirmation instead of a request;
    // `OnClickConfirmChangeGuild` carries on from there. The current name stays blank if the
    // manager has no team info.
    if (!SocialAccountData::GuildId().value_or("").empty()) {
        SocialGuildManager* manager = SocialGuildManager::instance();
        SetPlainText(txtCurrentName.get(), manager && manager->GuildInfo() ? manager->GuildInfo()->name : "");
        SetPlainText(txtNewName.get(), Data->name);
        SetActive(changeGuildPopUp, true);
        return;
    }
    if (SocialAccountData::NeedToSetProfile()) {
        if (auto* kit = Kit()) kit->ShowPopUp(SocialPopUpType::SetUpProfile);
        return;
    }
    if (SocialGuildManager* manager = SocialGuildManager::instance()) manager->ApplyToGuild(Data->id);
    ShowLoading();
}

void SocialPopUpGuildInfor::OnClickConfirmChangeGuild() {
    SetActive(changeGuildPopUp, false);
    // Set before the request, because `OnLeaveGuild` reads it to decide whether a join follows. On
    // success the overlay stays up through both steps, until the answer to the join.
    IsLeaveAndJoin = true;
    if (SocialGuildManager* manager = SocialGuildManager::instance()) manager->LeaveGuild();
    ShowLoading();
}

void SocialPopUpGuildInfor::OnClickCloseChangeGuild() { SetActive(changeGuildPopUp, false); }
void SocialPopUpGuildInfor::OnClickLeave() { SetActive(confirmLeavePopUp, true); }

void SocialPopUpGuildInfor::OnClickConfirmLeave() {
    SetActive(confirmLeavePopUp, false);
    // Makes this a plain leave, even if the flag was still set from a change of team.
    IsLeaveAndJoin = false;
    if (SocialGuildManager* manager = SocialGuildManager::instance()) manager->LeaveGuild();
    ShowLoading();
}

void SocialPopUpGuildInfor::OnClickCloseConfirmLeave() { SetActive(confirmLeavePopUp, false); }

void SocialPopUpGuildInfor::OnClickEdit() {
    if (!editGuildPopUp || !Data) return;
    // The form gets its team before it is activated and shown.
    editGuildPopUp->SetData(*Data);
    editGuildPopUp->gameObject()->SetActive(true);
    editGuildPopUp->Show();
}

void SocialPopUpGuildInfor::OnClickCloseEditGuild() {
    if (editGuildPopUp) editGuildPopUp->gameObject()->SetActive(false);
}

void SocialPopUpGuildInfor::OnKick(const std::string& memberId) {
    // Kept because the answer handler is passed only the fault flag; `OnKickGuildMember` needs the
    // id to find the row to remove.
    kickMemberID_ = memberId;
    ShowLoading();
    if (SocialGuildManager* manager = SocialGuildManager::instance()) manager->KickMember(memberId);
}

// A failure leaves the pop-up open so the player can try again; only a success starts the
// one-second countdown.
void SocialPopUpGuildInfor::CloseLoadingJoinGuild(bool isFault) {
    SocialPopUpManager* kit = Kit();
    if (isFault) {
        if (kit) kit->HideLoading("Fail", 1);
        return;
    }
    if (kit) kit->HideLoading("Success", 1);
    closeIn_ = 1;
}

void SocialPopUpGuildInfor::OnSendGuildApplication(bool isFaulted, const SocialResult& result) {
    // The events reach this component whenever it is enabled, so answers are ignored while
    // `IsShow` is false.
    if (!IsShow) return;
    // An answer without "success" true is a refusal, whatever the transport said.
    CloseLoadingJoinGuild(!SocialGuildManager::IsJoinSuccess(isFaulted, result));
}

void SocialPopUpGuildInfor::OnLeaveGuild(bool isFaulted) {
    if (!IsShow) return;
    if (IsLeaveAndJoin) return OnLeaveGuildAndJoinNewGuild(isFaulted);
    CloseLoadingJoinGuild(isFaulted);
}

void SocialPopUpGuildInfor::OnLeaveGuildAndJoinNewGuild(bool isFaulted) {
    // Cleared first, on failure too, so that a later plain leave isn't followed by a join.
    IsLeaveAndJoin = false;
    if (isFaulted) {
        CloseLoadingJoinGuild(true);
        return Notice(kTryAgain);
    }
    // The cached team data goes before the user is loaded again, and the new application waits for
    // that load to succeed.
    if (GuildManager* guilds = GuildManager::instance()) guilds->Caching->Clear();
    UserManager* users = UserManager::instance();
    engine::Ref<SocialPopUpGuildInfor> self(this);
    auto joined = [self](bool ok) {
        if (!self) return;
        // `ReceiveData` may have emptied `Data` while the load was running, so it is tested again
        // here. Success shows nothing yet: `OnSendGuildApplication` ends the overlay.
        if (!ok || !self->Data) {
            self->Notice(kTryAgain);
            return self->CloseLoadingJoinGuild(true);
        }
        if (SocialGuildManager* manager = SocialGuildManager::instance()) manager->ApplyToGuild(self->Data->id);
    };
    // Without a user manager no callback would ever come, so the failure path runs directly and
    // ends the overlay.
    if (!users) return joined(false);
    users->LoadUser([joined](bool ok, bool has) { joined(ok && has); });
}

void SocialPopUpGuildInfor::OnUpdateInfo(bool isFaulted) {
    if (!IsShow) return;
    SocialPopUpManager* kit = Kit();
    if (isFaulted) {
        if (kit) kit->HideLoading("Fail", 1);
        return;
    }
    // The edit price is taken only now that the back end took the change.
    if (IPlexaData::Delegate) {
        int price = PlxSetting::I().GuildSetting.PriceEditGuild;
        // The balance stops at 0: 30 coins less a price of 50 leave 0, not -20.
        IPlexaData::Delegate->SetUserGold(std::max(0, IPlexaData::Delegate->UserGold() - price));
        engine::GameTrace::Emit("team_price",
                                {{"what", "edit"}, {"price", price}, {"coins", IPlexaData::Delegate->UserGold()}});
    }
    if (kit) kit->HideLoading("Success", 1);
    closeIn_ = 1;
    // Tells `Update` to hide the edit form as well when the countdown ends.
    closeEdit_ = true;
}

void SocialPopUpGuildInfor::OnKickGuildMember(bool isFaulted) {
    if (!IsShow) return;
    if (auto* kit = Kit()) kit->HideLoading(isFaulted ? "Fail" : "Success", 1);
    if (isFaulted || !Data) return;
    // Removal keeps the order, so no new sort is needed, and `UpdateData` renumbers the places:
    // when the second member goes, the third becomes second. The pop-up stays open for further
    // kicks.
    std::erase_if(Data->members, [this](const MemberInfoAdvance& m) { return m.uid == kickMemberID_; });
    UpdateData();
}

}  // namespace Plexa
