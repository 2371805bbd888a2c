/*
 * Keeps the signed-in player's team on the client and drives the team screens and chat from it.
 * Requests such as create, join, leave and kick go to `GuildManager`; their answers come back as
 * `GuildListener` events, pass through the small `*Answer` adapters and end in the `On*` handlers.
 * A successful create, join or leave clears the team cache and then reloads the user; create and
 * join go on to load the team. `OnLoadGuildInfo` is the main place where a loaded team becomes
 * `guildInfo_`, the record the screens, scores and help counter share. The player's own member
 * entry takes a separate path through `UpdateMemberInfo`, which may update the profile first.
 * Answers arrive later, so callbacks hold a `Ref` to the manager and test it before using it.
 */
#include "game/social/teams/social_guild_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "game/data/plexa_data.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/guild_manager.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/client/sign_in_const.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/profile_account.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/social_leaderboard_manager.h"
#include "game/social/profile/social_profile_manager.h"
#include "game/social/teams/team/social_guild_layer.h"
#include "game/social/teams/team_chat_port.h"

namespace Plexa {

namespace {

constexpr const char* kTryAgain = "Error!Please Try Again!";

// The hook is one static for all instances, built on first use. It starts empty, which `Track`
// reads as "report to the delegate".
SocialGuildManager::TrackEvent& TrackHook() {
    static SocialGuildManager::TrackEvent hook;
    return hook;
}

// Without a delegate the level counts as 0, and 0 is then what gets compared with the stored level
// and sent.
int GameLevel() { return IPlexaData::Delegate ? IPlexaData::Delegate->UserLevel() : 0; }

const engine::Value::Map* ResultMap(const SocialResult& result) { return result.value.AsMap(); }

// The profile keys a team's member list shows (avatar, frame and the unlocks behind the golden name).
// The profile keys the team's member rows show, and the linked Facebook id (its picture).
std::optional<engine::Value::Map> MemberProfileData() {
    // The lookups below need a named copy, so that the iterators and `end()` belong to one map. An
    // empty profile yields nullopt, which `SendMemberInfo` turns into an explicit null; keys the
    // profile lacks are left out.
    engine::Value::Map profile = SocialProfileManager::Profile();
    if (profile.empty()) return std::nullopt;
    engine::Value::Map out;
    for (const char* key : {"avatar", "frame", "unlockedAvatars", "unlockedFrames"})
        if (auto it = profile.find(key); it != profile.end()) out[key] = it->second;
    engine::Value::Map all = ProfileAccount::UserProfileLeaderboardData();
    if (auto it = all.find("facebookUserId"); it != all.end()) out["facebookUserId"] = it->second;
    return out;
}

// `done` gets true when the load succeeded and a user was found. Without a `UserManager` it runs
// with false at once, before this function returns, so callers must have their state in order
// before calling.
void ReloadUser(std::function<void(bool ok)> done) {
    UserManager* users = UserManager::instance();
    if (!users) return done(false);
    users->LoadUser([done](bool ok, bool has) { done(ok && has); });
}

// Handlers call this before they load the team again, so that the load does not meet entries
// cached before the change.
void ClearTeamCache() {
    if (GuildManager* guilds = GuildManager::instance()) guilds->Caching->Clear();
}

}  // namespace

void SocialGuildManager::SetTrackEvent(TrackEvent track) { TrackHook() = std::move(track); }

// A set hook replaces the delegate; an event does not go to both. The hook receives an empty map
// as it is, while the delegate gets a null pointer for it.
void SocialGuildManager::Track(const std::string& name, const engine::Value::Map& parameters) const {
    if (TrackHook()) return TrackHook()(name, parameters);
    if (IPlexaData::Delegate) IPlexaData::Delegate->TrackEvent(name, parameters.empty() ? nullptr : &parameters);
}

// Hides the loading display before the notice, so a request method can show it first and still end
// here when there is no `GuildManager`.
void SocialGuildManager::ShowError() const {
    if (GuildLayer) GuildLayer->HideLoading();
    engine::Log::Warning("SocialGuildManager: team change failed");
    if (SocialPopUpManager* kit = SocialPopUpManager::Instance())
        kit->ShowPopUp(SocialPopUpType::Notice, std::string(kTryAgain));
}

// Answers reach this object only between `OnEnable` and `OnDisable`. A subscription added here
// needs its event in `OnDisable` too, or the event would keep calling a disabled manager.
void SocialGuildManager::OnEnable() {
    SocialListener::OnUpdatedProfile().Subscribe(this, &SocialGuildManager::OnUpdatedProfile);
    SocialListener::OnLoggedIn().Subscribe(this, &SocialGuildManager::OnLoggedIn);
    SocialListener::OnLoggedOut().Subscribe(this, &SocialGuildManager::OnLoggedOut);
    GuildListener::OnCreate().Subscribe(this, &SocialGuildManager::CreateAnswer);
    GuildListener::OnLoadList().Subscribe(this, &SocialGuildManager::ListAnswer);
    GuildListener::OnSendApplication().Subscribe(this, &SocialGuildManager::JoinAnswer);
    GuildListener::OnUpdateMemberInfo().Subscribe(this, &SocialGuildManager::MemberInfoAnswer);
    GuildListener::OnUpdateInfo().Subscribe(this, &SocialGuildManager::InfoAnswer);
    GuildListener::OnKickMember().Subscribe(this, &SocialGuildManager::KickAnswer);
    GuildListener::OnLeave().Subscribe(this, &SocialGuildManager::LeaveAnswer);
}

void SocialGuildManager::OnDisable() {
    SocialListener::OnUpdatedProfile().UnsubscribeAll(this);
    SocialListener::OnLoggedIn().UnsubscribeAll(this);
    SocialListener::OnLoggedOut().UnsubscribeAll(this);
    for (SocialEvent* e : {&GuildListener::OnCreate(), &GuildListener::OnLoadList(),
                           &GuildListener::OnSendApplication(), &GuildListener::OnUpdateMemberInfo(),
                           &GuildListener::OnUpdateInfo(), &GuildListener::OnKickMember(), &GuildListener::OnLeave()})
        e->UnsubscribeAll(this);
}

// This and the six adapters after it exist because all `GuildListener` events share one signature.
// Each drops the arguments its handler does not use and passes on the fault flag, some with the
// result.
void SocialGuildManager::CreateAnswer(bool f, const std::optional<std::string>&, const engine::Value::Map&,
                                      const SocialResult& r) {
    OnCreateGuild(f, r);
}
void SocialGuildManager::ListAnswer(bool f, const std::optional<std::string>&, const engine::Value::Map&,
                                    const SocialResult& r) {
    OnLoadGuildList(f, r);
}
void SocialGuildManager::JoinAnswer(bool f, const std::optional<std::string>&, const engine::Value::Map&,
                                    const SocialResult& r) {
    OnSendGuildApplication(f, r);
}
void SocialGuildManager::MemberInfoAnswer(bool f, const std::optional<std::string>&, const engine::Value::Map&,
                                          const SocialResult&) {
    OnUpdateGuildMemberInfo(f);
}
void SocialGuildManager::InfoAnswer(bool f, const std::optional<std::string>&, const engine::Value::Map&,
                                    const SocialResult&) {
    OnUpdateGuildInfo(f);
}
void SocialGuildManager::KickAnswer(bool f, const std::optional<std::string>&, const engine::Value::Map&,
                                    const SocialResult& r) {
    OnKickGuildMember(f, r);
}
void SocialGuildManager::LeaveAnswer(bool f, const std::optional<std::string>&, const engine::Value::Map&,
                                     const SocialResult&) {
    OnLeaveGuild(f);
}

// ---- screens ----

void SocialGuildManager::ShowGuild() {
    if (GuildLayer) GuildLayer->Show();
    Track("social_guild_view");
}

void SocialGuildManager::HideGuild() {
    if (GuildLayer) GuildLayer->Hide();
}

void SocialGuildManager::SetDefaultViewChat() {
    // The screen is shown first and the tab chosen afterwards. `ShowGuild` copes with a missing
    // layer, so the view event is tracked even when the method then returns.
    ShowGuild();
    // The screen's default tab: the chat at its newest line, or the team list without a team.
    if (!GuildLayer) return;
    if (SocialAccountData::HasGuild())
        TeamChatPort::Get().ShowChatView(GuildLayer->chatHost.get(), true);
    else
        GuildLayer->ShowListTab();
}

// ---- create, join, leave, kick, edit ----

void SocialGuildManager::CreateGuild(const GuildInfoAdvance& info) {
    // The keys are the document's field names. The id and the members are not sent, so values set
    // for them in `info` have no effect here.
    engine::Value::Map map = {{"name", info.name},         {"description", info.description},
                              {"badgeId", info.badgeId},   {"levelRequire", info.levelRequire},
                              {"isPublic", info.isPublic}, {"country", info.country}};
    if (GuildLayer) GuildLayer->ShowLoading("Loading...");
    GuildManager* guilds = GuildManager::instance();
    if (!guilds) return ShowError();
    guilds->Create(map);
}

void SocialGuildManager::OnCreateGuild(bool isFaulted, const SocialResult& result) {
    (void)result;
    engine::GameTrace::Emit("team_created", {{"success", !isFaulted}});
    if (isFaulted) return ShowError();
    Track("social_guild_create");
    // The price is taken only now that the back end created the team.
    if (IPlexaData::Delegate) {
        int price = PlxSetting::I().GuildSetting.PriceCreateGuild;
        // The balance stops at zero: with 80 coins and a price of 100 the result is 0, not -20.
        // The price is read from the settings when the answer arrives, not when the request was
        // sent.
        IPlexaData::Delegate->SetUserGold(std::max(0, IPlexaData::Delegate->UserGold() - price));
        engine::GameTrace::Emit("team_price",
                                {{"what", "create"}, {"price", price}, {"coins", IPlexaData::Delegate->UserGold()}});
    }
    ClearTeamCache();
    // A record still held here belongs to an earlier team, so that team's chat is cut before the
    // new one opens.
    if (guildInfo_) TeamChatPort::Get().Disconnected();
    UpdateInitMember();
    engine::Ref<SocialGuildManager> self(this);
    ReloadUser([self](bool ok) {
        if (!self) return;
        if (self->GuildLayer) self->GuildLayer->HideLoading();
        if (!ok) return self->ShowError();
        if (self->GuildLayer) self->GuildLayer->OpenTeamViewPanel(false);
        // Must be set before the load: `OnLoadGuildInfo` reads the flag and pushes the scores once
        // the new team is held.
        self->isPushScore_ = true;
        self->LoadGuildInfo(TypeGuildInfo::ViewChat);
    });
}

void SocialGuildManager::ApplyToGuild(const std::string& guildId) {
    if (GuildLayer) GuildLayer->ShowLoading("Loading...");
    GuildManager* guilds = GuildManager::instance();
    if (!guilds) return ShowError();
    guilds->SendApplication(guildId, std::nullopt);
}

// An answer without a fault can still be a refusal. Joining counts only when the result is a map
// whose "success" is a boolean true; a missing key, another type or false all give false.
bool SocialGuildManager::IsJoinSuccess(bool isFaulted, const SocialResult& result) {
    if (isFaulted) return false;
    const engine::Value::Map* map = result.value.AsMap();
    if (!map) return false;
    auto it = map->find("success");
    bool success = false;
    return it != map->end() && it->second.TryGet(success) && success;
}

void SocialGuildManager::OnSendGuildApplication(bool isFaulted, const SocialResult& result) {
    if (!isFaulted && ResultMap(result)) Track("social_guild_join");
    bool joined = IsJoinSuccess(isFaulted, result);
    engine::GameTrace::Emit("team_joined", {{"success", joined}});
    if (!joined) return ShowError();
    engine::Ref<SocialGuildManager> self(this);
    ReloadUser([self](bool ok) {
        if (!self) return;
        if (self->GuildLayer) self->GuildLayer->HideLoading();
        ClearTeamCache();
        // Comes after the user reload because `UpdateMemberInfo` sends nothing while `HasGuild` is
        // false.
        self->UpdateInitMember();
        if (!ok) return self->ShowError();
        TeamChatPort::Get().SetUpChat();
        if (self->GuildLayer) self->GuildLayer->OpenTeamViewPanel(true);
        self->isPushScore_ = true;
        self->LoadGuildInfo(TypeGuildInfo::ViewChat);
    });
}

void SocialGuildManager::LeaveGuild() {
    auto leave = [] {
        if (GuildManager* guilds = GuildManager::instance()) guilds->Leave();
    };
    // With nobody left to score for the team, its boards need no push first.
    if (!guildInfo_ || guildInfo_->members.size() < 2) {
        // Taken without a team record or with one member, for example the player alone. From two
        // members on, the scores are pushed first.
        SocialLeaderboardManager::ClearCache();
        return leave();
    }
    // The leave request is handed over as the continuation, so the score push can come before the
    // player is out of the team. The lambda captures nothing and does not depend on this manager
    // staying alive.
    SocialLeaderboardManager::PushScoreBeforeLeaveGuild(leave);
}

// The log line prints the fault flag inverted: "True" means the player has left. On a fault
// nothing is cleared, so the record and the chat stay as they were.
void SocialGuildManager::OnLeaveGuild(bool isFaulted) {
    engine::Log::Info(std::string("Leave Guild:") + (isFaulted ? "False" : "True"));
    engine::GameTrace::Emit("team_left", {{"success", !isFaulted}});
    if (isFaulted) return ShowError();
    Track("social_guild_leave");
    if (GuildLayer) GuildLayer->SendNotificationLeftTeam();
    ClearTeamCache();
    TeamChatPort::Get().Disconnected();
    if (GuildLayer) GuildLayer->ClearChat();
    // Dropping the record also makes the next `OnLoadGuildInfo` treat its team as new and set up
    // the chat for it.
    guildInfo_.reset();
    userHelp_ = 0;
    engine::Ref<SocialGuildManager> self(this);
    ReloadUser([self](bool ok) {
        if (!self) return;
        if (self->GuildLayer) self->GuildLayer->HideLoading();
        if (!ok) return self->ShowError();
        if (self->GuildLayer) self->GuildLayer->OpenNoTeamViewPanel();
    });
}

void SocialGuildManager::KickMember(const std::string& memberId) {
    // The notice mail follows the team setting; the back end writes it with the removal, in one commit.
    if (GuildManager* guilds = GuildManager::instance())
        guilds->KickMember(memberId, false, PlxSetting::I().GuildSetting.SendMailAfterKick);
}

void SocialGuildManager::OnKickGuildMember(bool isFaulted, const SocialResult& result) {
    // The removed member's notice mail was written by the back end with the removal when the setting asked for it.
    (void)result;
    engine::GameTrace::Emit("team_kick", {{"success", !isFaulted}});
    // Only a successful removal asks for a score push, but the reload below runs after a failure
    // too, so the list shows what the back end holds. The reload calls `LoadInfo` directly and is
    // not held back by the guard in `LoadGuildInfo`.
    if (!isFaulted) {
        isPushScore_ = true;
        Track("social_guild_kick");
    }
    ClearTeamCache();
    if (GuildLayer) GuildLayer->HideLoading();
    if (GuildManager* guilds = GuildManager::instance()) {
        engine::Ref<SocialGuildManager> self(this);
        guilds->LoadInfo("", [self](bool f, const std::optional<services::backend::DocumentSnapshot>& s) {
            if (self) self->OnLoadGuildInfo(f, s);
        });
    }
}

void SocialGuildManager::OnMembersChanged() {
    if (!SocialAccountData::HasGuild()) return;
    ClearTeamCache();
    // Outside the in-flight guard: a load under way may have read the team before the change.
    if (GuildManager* guilds = GuildManager::instance()) {
        engine::Ref<SocialGuildManager> self(this);
        // The empty id stands for the player's own team. If an older load is also under way, both
        // answers go through `OnLoadGuildInfo` and the one that arrives last is kept.
        guilds->LoadInfo("", [self](bool f, const std::optional<services::backend::DocumentSnapshot>& s) {
            if (self) self->OnLoadGuildInfo(f, s);
        });
    }
}

void SocialGuildManager::OnUpdateGuildInfo(bool isFaulted) {
    engine::GameTrace::Emit("team_edited", {{"success", !isFaulted}});
    if (isFaulted) return ShowError();
    Track("social_guild_edit");
    isPushScore_ = true;
    ClearTeamCache();
    LoadGuildInfo(TypeGuildInfo::PopupInfo);
}

// ---- own team ----

void SocialGuildManager::LoadGuildInfo(TypeGuildInfo type, SnapshotCallback callback) {
    // Drops a repeat of the load last started while the flag is set; the callback of a dropped
    // call never runs. Another type still goes out: with ViewChat under way, PopupInfo starts a
    // second load and becomes the type compared next.
    if (isLoadGuildInfo_ && type == typeGuildInfo_) return;
    isLoadGuildInfo_ = true;
    typeGuildInfo_ = type;
    GuildManager* guilds = GuildManager::instance();
    if (!guilds) {
        isLoadGuildInfo_ = false;
        return;
    }
    engine::Ref<SocialGuildManager> self(this);
    guilds->LoadInfo("", [self, callback](bool f, const std::optional<services::backend::DocumentSnapshot>& s) {
        // Cleared before either handler runs, so that a handler can start a load of the same type
        // itself.
        if (self) self->isLoadGuildInfo_ = false;
        // A caller's callback takes the place of `OnLoadGuildInfo`: the held record and the
        // screens then stay untouched unless the callback changes them. It runs even when the
        // manager is gone.
        if (callback) return callback(f, s);
        if (self) self->OnLoadGuildInfo(f, s);
    });
}

void SocialGuildManager::OnLoadGuildInfo(bool isFaulted,
                                         const std::optional<services::backend::DocumentSnapshot>& snapshot) {
    // A team document that no longer exists counts as a failed load: the held record stays.
    if (isFaulted || !snapshot || !snapshot->exists) return;
    // No record yet means the first load since sign-in, joining or leaving, so the chat is set up
    // before the screens get the team. Later loads only refresh it.
    if (!guildInfo_) {
        ClearTeamCache();
        if (GuildLayer) GuildLayer->SetupChat();
    }
    GuildInfoAdvance team = GuildInfoAdvance::FromSnapshot(*snapshot);
    SortData(team);
    guildInfo_ = team;
    engine::GameTrace::Emit("team_loaded", {{"name", team.name},
                                            {"members", static_cast<int>(team.members.size())},
                                            {"levelRequire", team.levelRequire},
                                            {"badgeId", team.badgeId}});
    if (GuildLayer) {
        GuildLayer->UpdateGuildInfo(*guildInfo_);
        GuildLayer->UpdateUIChatView(*guildInfo_);
    }
    TeamChatPort::Get().UpdateUI(&*guildInfo_);
    // One push per request: create, join, kick and edit set the flag, and the first load that gets
    // this far uses it up. Ordinary reloads push nothing.
    if (isPushScore_) {
        SocialLeaderboardManager::PushAllLeaderboard(true);
        isPushScore_ = false;
    }
    SetUserHelp();
    // Runs last because it compares against the record just stored. It may send the member entry,
    // whose answer can load the team again; that cycle ends once the stored level equals the
    // game's.
    CheckAndUpdateLevelGuild();
}

// The callback's first argument means success, the opposite of the fault flag `LoadInfo` gives. A
// held record is answered at once, before the method returns, without asking the back end whether
// it changed.
void SocialGuildManager::GetGuildInfo(std::function<void(bool, const std::optional<GuildInfoAdvance>&)> callback) {
    if (guildInfo_) {
        if (callback) callback(true, guildInfo_);
        return;
    }
    GuildManager* guilds = GuildManager::instance();
    if (!guilds) {
        if (callback) callback(false, std::nullopt);
        return;
    }
    engine::Ref<SocialGuildManager> self(this);
    guilds->LoadInfo("", [self, callback](bool f, const std::optional<services::backend::DocumentSnapshot>& s) {
        if (!self) return;
        // Another load may have filled the record while this one was under way. That record is
        // kept and this answer is dropped.
        if (self->guildInfo_) {
            if (callback) callback(true, self->guildInfo_);
            return;
        }
        if (f || !s || !s->exists) {
            if (callback) callback(false, std::nullopt);
            return;
        }
        GuildInfoAdvance team = GuildInfoAdvance::FromSnapshot(*s);
        SortData(team);
        // Stored without the screen updates, score push and level check that `OnLoadGuildInfo`
        // does.
        self->guildInfo_ = team;
        if (callback) callback(true, self->guildInfo_);
    });
}

void SocialGuildManager::GetGuildInfo(const std::string& guildId) {
    GuildManager* guilds = GuildManager::instance();
    if (!guilds || guildId.empty()) return ShowNotice("The team does not exist!");
    engine::Ref<SocialGuildManager> self(this);
    guilds->LoadInfo(guildId, [self](bool f, const std::optional<services::backend::DocumentSnapshot>& s) {
        if (!self) return;
        if (f || !s || !s->exists) return self->ShowNotice("The team does not exist!");
        GuildInfoAdvance team = GuildInfoAdvance::FromSnapshot(*s);
        if (SocialPopUpManager* kit = SocialPopUpManager::Instance()) kit->ShowPopUp(SocialPopUpType::GuildInfor, team);
        // Looking up one's own team also refreshes the held record and checks the level. A player
        // without a team compares as an empty id, which cannot match since an empty `guildId` was
        // turned away above.
        if (team.id == SocialAccountData::GuildId().value_or("")) {
            self->guildInfo_ = GuildInfoAdvance::FromSnapshot(*s);
            self->CheckAndUpdateLevelGuild();
        }
    });
}

void SocialGuildManager::ShowNotice(const std::string& text) const {
    if (SocialPopUpManager* kit = SocialPopUpManager::Instance()) kit->ShowPopUp(SocialPopUpType::Notice, text);
}

void SocialGuildManager::SearchGuild(const std::string& searchStr,
                                     std::function<void(bool, std::vector<GuildInfoAdvance>)> callback) {
    GuildManager* guilds = GuildManager::instance();
    if (!guilds) {
        if (callback) callback(false, {});
        return;
    }
    // The answer comes through this callback and not through a `GuildListener` handler. True with
    // an empty list means nothing matched; false means the search failed. The manager is not
    // captured, so the caller is answered even after it is gone.
    guilds->Search(
        "name", searchStr, 10,
        [callback](bool f, const std::optional<std::string>&, const engine::Value::Map&, const SocialResult& r) {
            if (!callback) return;
            if (f) return callback(false, {});
            std::vector<GuildInfoAdvance> found;
            for (const auto& doc : r.documents) found.push_back(GuildInfoAdvance::FromSnapshot(doc));
            callback(true, std::move(found));
        });
}

void SocialGuildManager::OnLoadGuildList(bool isFaulted, const SocialResult& result) {
    if (GuildLayer) GuildLayer->HideLoading();
    if (isFaulted) return;
    std::vector<GuildInfoAdvance> page;
    for (const auto& doc : result.documents) page.push_back(GuildInfoAdvance::FromSnapshot(doc));
    if (!GuildLayer) return;
    // An empty page marks the end of the list. The return also guards the next line, where
    // `documents.back()` needs at least one document; that last document goes along with the page
    // as the place it ended.
    if (page.empty()) return GuildLayer->StopLoadMore();
    GuildLayer->RefreshTeamView(std::move(page), result.documents.back());
}

// ---- member entry and helps ----

void SocialGuildManager::UpdateMemberInfo(std::optional<engine::Value::Map> memberInfo) {
    std::string name = SocialAccountData::UserName();
    if (name.empty() || !SocialAccountData::HasGuild()) return;
    // The back end takes the entry's level from the player's profile: bring that up to date first; its answer
    // (`OnUpdatedProfile`) sends the entry again.
    int stored = -1;
    const auto profile = SocialProfileManager::Profile();  // a copy: the search and its end come from one map
    if (auto it = profile.find("level"); it != profile.end()) it->second.TryGet(stored);
    // A missing or unreadable level leaves `stored` at -1, which differs from a real level and so
    // causes a push. With 41 stored and 42 in the game, the profile goes first. While that push is
    // pending, further calls skip to `SendMemberInfo` instead of starting another.
    if (stored != GameLevel() && !levelPushPending_) {
        levelPushPending_ = true;
        engine::Ref<SocialGuildManager> self(this);
        SocialProfileManager::UpdateProfile({{"level", GameLevel()}}, [self, memberInfo](bool ok) {
            if (!self) return;
            self->levelPushPending_ = false;
            // After a failed profile update no `OnUpdatedProfile` success will resend the entry,
            // so it is sent from here.
            if (!ok) self->SendMemberInfo(memberInfo);
        });
        return;
    }
    SendMemberInfo(memberInfo);
}

// Name, level and moreInfo overwrite whatever the caller put under those keys; other keys, such as
// help and helpAt, pass through. A call without them does not touch the stored help count.
void SocialGuildManager::SendMemberInfo(const std::optional<engine::Value::Map>& memberInfo) {
    engine::Value::Map map = memberInfo.value_or(engine::Value::Map{});
    map["name"] = SocialAccountData::UserName();
    map["level"] = GameLevel();
    if (auto profile = MemberProfileData())
        map["moreInfo"] = *profile;
    else
        map["moreInfo"] = nullptr;
    if (GuildManager* guilds = GuildManager::instance()) guilds->UpdateMemberInfo(map);
}

void SocialGuildManager::OnUpdateGuildMemberInfo(bool isFaulted) {
    if (isFaulted) return;
    ClearTeamCache();
    // A hidden screen needs no reload now: with the cache cleared, the next load fetches the team
    // anew.
    if (GuildLayer && GuildLayer->IsShow) LoadGuildInfo(TypeGuildInfo::PopupInfo);
}

void SocialGuildManager::UpdateGuildMemberInfo() { UpdateMemberInfo(engine::Value::Map{{"help", 0}}); }

void SocialGuildManager::UpdateInitMember() {
    UpdateGuildMemberInfo();
    // Fills a local entry from the game's own data, without waiting for the team document. Its
    // uid, role and join time stay at their defaults.
    meInfoAdvanceCaching_ = MemberInfoAdvance{};
    meInfoAdvanceCaching_.help = 0;
    meInfoAdvanceCaching_.level = GameLevel();
    meInfoAdvanceCaching_.name = SocialAccountData::UserName();
}

void SocialGuildManager::AddHelp() { OnAddHelp(); }

void SocialGuildManager::OnAddHelp() {
    if (!SocialAccountData::HasGuild() || !guildInfo_) return;
    const MemberInfoAdvance* me = guildInfo_->FindMember(UserID());
    int32_t help = me ? me->help : 0;
    int64_t helpAt = me ? me->helpAt : 0;
    engine::DateTime now = TimeServer::CurrentTime();
    // Helps count per calendar week. With 3 stored and 5 counted locally in the same week the new
    // count is 6; the larger value wins because the loaded record may lag behind helps already
    // sent. In a new week it is 1. helpAt is sent along so that the next call can tell the week.
    if (Utils::AreDatesInSameWeek(Utils::ConvertLongToDateTime(helpAt), now))
        userHelp_ = std::max(static_cast<float>(help), userHelp_) + 1;
    else
        userHelp_ = 1;
    UpdateMemberInfo(engine::Value::Map{{"help", static_cast<double>(userHelp_)},
                                        {"helpAt", static_cast<long long>(Utils::ConvertDateTimeToLong(now))}});
}

void SocialGuildManager::SetUserHelp() {
    if (isSetUserHelp_ || !guildInfo_) return;
    // The counter is seeded once, from the first team loaded. The flag is set even when the player
    // is not in the list, so later loads never overwrite what `OnAddHelp` has counted.
    isSetUserHelp_ = true;
    if (const MemberInfoAdvance* me = guildInfo_->FindMember(UserID())) userHelp_ = static_cast<float>(me->help);
}

void SocialGuildManager::CheckAndUpdateLevelGuild() {
    if (!SocialAccountData::HasGuild()) return;
    const MemberInfoAdvance* me = guildInfo_ ? guildInfo_->FindMember(UserID()) : nullptr;
    // A player missing from the member list counts as out of date too, so the entry is sent.
    if (me && me->level == GameLevel()) return;
    UpdateMemberInfo();
}

bool SocialGuildManager::IsAdmin() const {
    if (!SocialAccountData::HasGuild() || !guildInfo_) return false;
    for (const auto& m : guildInfo_->members)
        if (m.role == "admin") return m.uid == UserID();
    return false;
}

std::optional<engine::Value::Map> SocialGuildManager::GetMemberMoreInfo(const std::string& uid) const {
    if (!guildInfo_) return std::nullopt;
    const MemberInfoAdvance* m = guildInfo_->FindMember(uid);
    return m ? m->moreInfo : std::nullopt;
}

std::string SocialGuildManager::UserID() const { return SocialAccountData::UserID(); }

// The player's stored level is always left out, and `includeMe` adds the game's current one
// instead. With others at 10 and 20, a stored 5 and a current 7, the sum is 37, or 30 without the
// player.
float SocialGuildManager::SumScores(bool includeMe) const {
    float sum = 0;
    std::string me = UserID();
    if (guildInfo_)
        for (const auto& m : guildInfo_->members)
            if (m.uid != me) sum += static_cast<float>(m.level);
    if (includeMe) sum += static_cast<float>(GameLevel());
    return sum;
}

void SocialGuildManager::SortData(GuildInfoAdvance& data) {
    // Highest level first, with negative levels ranked as 0. The stable sort keeps the given order
    // among equals: 3, -2, 0, 7 becomes 7, 3, -2, 0.
    std::stable_sort(data.members.begin(), data.members.end(),
                     [](const MemberInfoAdvance& a, const MemberInfoAdvance& b) {
                         return std::max(0, a.level) > std::max(0, b.level);
                     });
}

// ---- team offers ----

engine::Value::Map SocialGuildManager::TeamParameters(const std::string& type) const {
    engine::Value::Map p = {{"type", type}};
    if (guildInfo_) {
        p["teamId"] = guildInfo_->id;
        p["teamSize"] = static_cast<int>(guildInfo_->members.size());
    }
    return p;
}

void SocialGuildManager::SendTeamOfferMessage(const std::string& key, std::function<void(bool)> callback,
                                              const std::string& purchaseId) {
    engine::Ref<SocialGuildManager> self(this);
    TeamChatPort::Get().SendPublicTeamOfferMessage(key, purchaseId, [self, key, callback](bool success) {
        // The caller hears the outcome even if the manager is gone; the event needs both success
        // and a living manager.
        if (callback) callback(success);
        if (success && self) self->Track("social_team_offer_active", self->TeamParameters(key));
    });
}

void SocialGuildManager::TrackTeamOfferView(const std::string& messageId, const std::string& typeChat,
                                            bool isActiveBtnClaim) {
    if (std::find(listTrackTeamOffer_.begin(), listTrackTeamOffer_.end(), messageId) != listTrackTeamOffer_.end())
        return;
    // The id is stored before the button is checked, so the first sight decides: an offer first
    // seen without an active claim button is not reported later.
    listTrackTeamOffer_.push_back(messageId);
    if (isActiveBtnClaim) Track("social_team_offer_view", TeamParameters(typeChat));
}

// ---- sign-in ----

void SocialGuildManager::OnLoggedIn(bool success) {
    // The team size the back end enforces ("Setting"/"guild" "maxMember") is the one the screens show and offer.
    if (success)
        FirebaseManager::Backend()
            .GetAsync("Setting/guild")
            .ContinueWith([](const engine::Task<services::backend::DocumentResult>& t) {
                // A failed read, a missing document, or a value that is not a positive whole
                // number leaves the current limit in place. The team load and chat set-up below do
                // not wait for this answer.
                if (t.IsFaulted() || !t.Result().ok || !t.Result().doc.exists) return;
                auto it = t.Result().doc.data.find("maxMember");
                int max = 0;
                if (it != t.Result().doc.data.end() && it->second.TryGetIntValue(max) && max > 0)
                    PlxSetting::I().GuildSetting.MaxMember = max;
            });
    if (success && SocialAccountData::HasGuild()) LoadGuildInfo(TypeGuildInfo::ViewChat);
    if (GuildLayer && GuildLayer->IsShow)
        GuildLayer->SetupChat();
    else
        TeamChatPort::Get().SetUpChat();
}

void SocialGuildManager::OnLoggedOut() {
    ClearTeamCache();
    TeamChatPort::Get().Disconnected();
    if (GuildLayer) GuildLayer->ClearChat();
    // Without this, `GetGuildInfo` would hand the previous account's team to the next one.
    guildInfo_.reset();
}

void SocialGuildManager::OnUpdatedProfile(bool success) {
    // Completes the level push begun in `UpdateMemberInfo`. Other profile updates come through
    // here as well, which carries a new avatar or frame into the team's member entry.
    if (success && SocialAccountData::HasGuild()) UpdateMemberInfo();
}

}  // namespace Plexa
