/*
 * Connects the teams code to the rest of the game. Registration makes the team components known to
 * the layout builder by name, the pop-up kit receives the team info pop-up, and installation hands
 * adapters to the home screen, the member rows, the mail layer and the team leaderboard. The
 * adapters keep no team data of their own: they ask the manager, the settings or the account data
 * at the moment of the question, so joining or leaving a team needs no new installation.
 */
#include "game/social/teams/team_screens.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/data/plexa_data.h"
#include "game/social/mail/social_mail_layer.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/profile_home_port.h"
#include "game/social/profile/profile_popups.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/social_leaderboard_manager.h"
#include "game/social/profile/widgets/social_widgets.h"
#include "game/social/teams/social_guild_manager.h"
#include "game/social/teams/team/social_guild_layer.h"
#include "game/social/teams/team/social_pop_up_guild_infor.h"
#include "game/social/teams/team/team_rows.h"
#include "game/social/teams/team/team_views.h"
#include "game/social/teams/team_profile_port.h"
#include "game/ui/screens/layout_builder.h"

namespace Plexa {

namespace {

// The home screen's questions, with the team's unlock level and membership.
class TeamHomePort : public ProfileHomePort {
  public:
    int LevelToShowGuild() override { return PlxSetting::I().GuildSetting.LevelToShowGuild; }
    bool HasGuild() override { return SocialAccountData::HasGuild(); }
};

// For components that take nothing from the layout: the lambda ignores the fields and only adds a
// T to the object.
template <typename T>
void Plain(const char* type) {
    game::LayoutBuilder::RegisterComponent(
        type, [](engine::GameObject* go, const nlohmann::json&, game::LayoutContext&) { go->AddComponent<T>(); });
}

// Member rows open the profile card of the profile screens.
class TeamProfileCards : public TeamProfilePort {
  public:
    // Needs both the pop-up kit and a user profile pop-up registered in it; asked anew on each
    // call, so the answer follows the kit's current state.
    bool CanOpen() override {
        SocialPopUpManager* kit = SocialPopUpManager::Instance();
        return kit && kit->HasPopup(SocialPopUpType::UserProfile);
    }
    // The location is dropped here: the card opens the same way wherever it was asked for.
    void Open(const std::string& uid, const std::string&) override { ProfilePopups::OpenUserProfile(uid); }
};

// Points into the manager's own record, or is null without a manager or a team. The callers below
// copy what they need at once and do not keep the pointer.
const GuildInfoAdvance* Team() {
    SocialGuildManager* m = SocialGuildManager::instance();
    return m && m->GuildInfo() ? &*m->GuildInfo() : nullptr;
}

}  // namespace

void TeamScreens::Register() {
    // Later calls return at once, so no type or template is registered a second time.
    static bool done = false;
    if (done) return;
    done = true;
    // The no-team panel's tabs are the social widgets' canvas tab group.
    RegisterSocialWidgets();
    game::LayoutBuilder::RegisterComponent("StateTeam", &StateTeam::ReadLayout);
    Plain<SocialGuildLayer>("SocialGuildLayer");
    Plain<TeamsView>("TeamsView");
    Plain<CreateView>("CreateView");
    Plain<PopupEditGuild>("PopupEditGuild");
    game::LayoutBuilder::RegisterComponent("ItemGuild", &ItemGuild::ReadLayout);
    game::LayoutBuilder::RegisterComponent("ItemMember", &ItemMember::ReadLayout);
    game::LayoutBuilder::RegisterComponent("MyTeamView", &MyTeamView::ReadLayout);
    game::LayoutBuilder::RegisterComponent("JoinTeamPopup", &JoinTeamPopup::ReadLayout);
    Plain<PopupGuild>("PopupGuild");
    Plain<ButtonGuild>("ButtonGuild");
    game::LayoutBuilder::RegisterComponent("SocialPopUpGuildInfor", &SocialPopUpGuildInfor::ReadLayout);
    // The first name is the one AddTo gives to the pop-up kit, so the two strings must stay equal.
    game::LayoutBuilder::RegisterTemplate("Social/SocialPopUpGuildInfor", "Layouts/Social/SocialPopUpGuildInfor");
}

void TeamScreens::AddTo(SocialPopUpManager& manager) {
    manager.AddPopup(SocialPopUpType::GuildInfor, "Social/SocialPopUpGuildInfor");
}

void TeamScreens::Install(engine::GameObject* managers) {
    // Found or created once for the run (the shop's team questions may have asked for it first).
    if (managers && !SocialGuildManager::instance()) engine::Log::Warning("Teams: no team manager in this run");
    game::SocialHomePort::Install(std::make_unique<TeamHomePort>());
    TeamProfilePort::Fill(std::make_unique<TeamProfileCards>());
    // Only sets a flag; nothing is opened at this point.
    SocialMailLayer::OpenTeamAtChat() = [] { StateTeam::openAtChat = true; };
    LeaderboardGuildPort port;
    // Having no team becomes an empty id, because this answer is a plain string.
    port.guildId = [] { return SocialAccountData::GuildId().value_or(""); };
    // As in the other answers built on Team(), a null team gives the empty or zero value.
    port.guildName = [] { return Team() ? Team()->name : std::string(); };
    port.badgeId = [] { return Team() ? Team()->badgeId : std::string(); };
    port.memberCount = [] { return Team() ? static_cast<int>(Team()->members.size()) : 0; };
    // The sense is reversed on the way: leaving = true calls SumScores(false), and leaving = false
    // calls SumScores(true).
    port.guildScore = [](bool leaving) {
        SocialGuildManager* m = SocialGuildManager::instance();
        return m ? static_cast<double>(m->SumScores(!leaving)) : 0.0;
    };
    // The team board's country filter and its rows' taps.
    port.guildCountry = [] { return Team() ? Team()->country : std::string(); };
    port.showGuildInfo = [](const std::string& guildId) {
        if (SocialGuildManager* m = SocialGuildManager::instance()) m->GetGuildInfo(guildId);
    };
    // The port is moved away here, so an answer added to it must be set above this line.
    SocialLeaderboardManager::SetGuildPort(std::move(port));
}

}  // namespace Plexa
