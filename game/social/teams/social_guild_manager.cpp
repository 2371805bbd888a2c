#include "game/social/teams/social_guild_manager.h"

#include "engine/core/log.h"

namespace Plexa {

namespace {
SocialGuildManager::TrackEvent& TrackHook() {
    static SocialGuildManager::TrackEvent hook;
    return hook;
}
}  // namespace

void SocialGuildManager::SetTrackEvent(TrackEvent track) { TrackHook() = std::move(track); }
void SocialGuildManager::OnEnable() {}
void SocialGuildManager::OnDisable() {}
void SocialGuildManager::ShowGuild() {}
void SocialGuildManager::HideGuild() {}
void SocialGuildManager::SetDefaultViewChat() {}
void SocialGuildManager::CreateGuild(const GuildInfoAdvance&) {}
void SocialGuildManager::SearchGuild(const std::string&, std::function<void(bool, std::vector<GuildInfoAdvance>)> cb) {
    if (cb) cb(false, {});
}
void SocialGuildManager::LoadGuildInfo(TypeGuildInfo, SnapshotCallback) {}
void SocialGuildManager::GetGuildInfo(std::function<void(bool, const std::optional<GuildInfoAdvance>&)> cb) {
    if (cb) cb(guildInfo_.has_value(), guildInfo_);
}
void SocialGuildManager::GetGuildInfo(const std::string&) {}
void SocialGuildManager::ApplyToGuild(const std::string&) {}
void SocialGuildManager::LeaveGuild() {}
void SocialGuildManager::KickMember(const std::string&) {}
void SocialGuildManager::UpdateMemberInfo(std::optional<engine::Value::Map>) {}
void SocialGuildManager::UpdateGuildMemberInfo() {}
void SocialGuildManager::UpdateInitMember() {}
void SocialGuildManager::AddHelp() { OnAddHelp(); }
void SocialGuildManager::OnAddHelp() {}
void SocialGuildManager::SetUserHelp() {}
void SocialGuildManager::CheckAndUpdateLevelGuild() {}
bool SocialGuildManager::IsAdmin() const { return false; }
std::optional<engine::Value::Map> SocialGuildManager::GetMemberMoreInfo(const std::string&) const {
    return std::nullopt;
}
std::string SocialGuildManager::UserID() const { return {}; }
float SocialGuildManager::SumScores(bool) const { return 0; }
void SocialGuildManager::SortData(GuildInfoAdvance&) {}
void SocialGuildManager::SendTeamOfferMessage(const std::string& key, std::function<void(bool)> callback) {
    engine::Log::Info("SocialGuildManager: no team to tell of " + key);
    if (callback) callback(false);
}
void SocialGuildManager::TrackTeamOfferView(const std::string&, const std::string&, bool) {}
void SocialGuildManager::OnCreateGuild(bool, const SocialResult&) {}
void SocialGuildManager::OnLoadGuildList(bool, const SocialResult&) {}
void SocialGuildManager::OnSendGuildApplication(bool, const SocialResult&) {}
void SocialGuildManager::OnUpdateGuildMemberInfo(bool) {}
void SocialGuildManager::OnUpdateGuildInfo(bool) {}
void SocialGuildManager::OnKickGuildMember(bool, const SocialResult&) {}
void SocialGuildManager::OnLeaveGuild(bool) {}
void SocialGuildManager::OnLoggedIn(bool) {}
void SocialGuildManager::OnLoggedOut() {}
void SocialGuildManager::OnUpdatedProfile(bool) {}
void SocialGuildManager::OnLoadGuildInfo(bool, const std::optional<services::backend::DocumentSnapshot>&) {}
void SocialGuildManager::Track(const std::string& name, const engine::Value::Map& parameters) const {
    if (TrackHook()) TrackHook()(name, parameters);
}
void SocialGuildManager::ShowError() const {}
engine::Value::Map SocialGuildManager::TeamParameters(const std::string& type) const { return {{"type", type}}; }

}  // namespace Plexa
