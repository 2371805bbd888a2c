#pragma once
// `SocialGuildManager`: the one holder of the player's team state and the one place that changes membership. It
// starts create, join, leave, kick, edit and member-entry updates through the team client, reacts to the answers
// (reloading the user document and the team, connecting or clearing the team chat, pushing the team boards) and keeps
// the player's weekly help counter.
//
// Contract:
// - `GuildInfo()` is the own team as last loaded, members by level (highest first); none before the first load, after
//   sign-out and after leaving.
// - Prices are taken only after the back end reports success; the back end checks name, level and role.
// - A failed create, join, leave or edit shows "Error!Please Try Again!"; a join answer whose "success" is not true is
//   a failure.
// - The team client's cache is cleared after every change the player makes, on a membership notice of the team's
//   chat and on sign-out.
// - Main thread only; back-end answers arrive as main-thread callbacks.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/io/value.h"
#include "game/core/singletons/locked_singleton.h"
#include "game/social/client/social_answer.h"
#include "game/social/teams/records/guild_records.h"

namespace Plexa {

class SocialGuildLayer;

enum class TypeGuildInfo { ViewChat = 0, PopupInfo = 1 };

class SocialGuildManager : public Riroruz::MonoSingleton<SocialGuildManager> {
  public:
    using SnapshotCallback =
        std::function<void(bool isFaulted, const std::optional<services::backend::DocumentSnapshot>&)>;
    using TrackEvent = std::function<void(const std::string& name, const engine::Value::Map& parameters)>;

    // The team screen (null until the team view wakes).
    engine::Ref<SocialGuildLayer> GuildLayer;

    const std::optional<GuildInfoAdvance>& GuildInfo() const { return guildInfo_; }
    bool IsLoadGuildInfo() const { return isLoadGuildInfo_; }
    float UserHelp() const { return userHelp_; }
    const MemberInfoAdvance& MeInfoAdvanceCaching() const { return meInfoAdvanceCaching_; }

    void OnEnable() override;
    void OnDisable() override;

    void ShowGuild();
    void HideGuild();
    void SetDefaultViewChat();

    void CreateGuild(const GuildInfoAdvance& info);
    // Teams whose name is at or after `searchStr` (at most 10).
    void SearchGuild(const std::string& searchStr, std::function<void(bool, std::vector<GuildInfoAdvance>)> callback);
    void LoadGuildInfo(TypeGuildInfo type, SnapshotCallback callback = nullptr);
    void GetGuildInfo(std::function<void(bool, const std::optional<GuildInfoAdvance>&)> callback);
    // Any team, shown in the team info pop-up ("The team does not exist!" when there is none).
    void GetGuildInfo(const std::string& guildId);
    void ApplyToGuild(const std::string& guildId);
    void LeaveGuild();
    void KickMember(const std::string& memberId);
    // Someone joined or left the team (its notice reached the chat): the team client's cache is cleared and the own
    // team read again, so the header's members and the team score follow.
    void OnMembersChanged();
    void UpdateMemberInfo(std::optional<engine::Value::Map> memberInfo = std::nullopt);
    void UpdateGuildMemberInfo();
    void UpdateInitMember();
    // Counts one help given by the player (weekly, Monday-based in UTC).
    void AddHelp();
    void OnAddHelp();
    void SetUserHelp();
    void CheckAndUpdateLevelGuild();
    bool IsAdmin() const;
    std::optional<engine::Value::Map> GetMemberMoreInfo(const std::string& uid) const;
    std::string UserID() const;
    float SumScores(bool includeMe) const;
    static void SortData(GuildInfoAdvance& data);
    // Posts the team-offer notice for `key` into the team chat for the store's transaction `purchaseId` (the back end
    // posts it once per recorded purchase); `callback` hears whether it was posted.
    void SendTeamOfferMessage(const std::string& key, std::function<void(bool)> callback = nullptr,
                              const std::string& purchaseId = "");
    // First sight of a team-offer row (its message id, kind and whether its claim button is active).
    void TrackTeamOfferView(const std::string& messageId, const std::string& typeChat, bool isActiveBtnClaim);

    // Answers of the team client (public for tests).
    void OnCreateGuild(bool isFaulted, const SocialResult& result);
    void OnLoadGuildList(bool isFaulted, const SocialResult& result);
    void OnSendGuildApplication(bool isFaulted, const SocialResult& result);
    void OnUpdateGuildMemberInfo(bool isFaulted);
    void OnUpdateGuildInfo(bool isFaulted);
    void OnKickGuildMember(bool isFaulted, const SocialResult& result);
    void OnLeaveGuild(bool isFaulted);
    void OnLoggedIn(bool success);
    void OnLoggedOut();
    void OnUpdatedProfile(bool success);

    // A join answer counts only with a result whose "success" is true.
    static bool IsJoinSuccess(bool isFaulted, const SocialResult& result);
    // Tracks through this hook when set (tests), else the game contract (none: nothing sent).
    static void SetTrackEvent(TrackEvent track);

  private:
    void OnLoadGuildInfo(bool isFaulted, const std::optional<services::backend::DocumentSnapshot>& snapshot);
    void Track(const std::string& name, const engine::Value::Map& parameters = {}) const;
    void ShowError() const;
    void ShowNotice(const std::string& text) const;
    void SendMemberInfo(const std::optional<engine::Value::Map>& memberInfo);
    using Error = std::optional<std::string>;
    void CreateAnswer(bool f, const Error&, const engine::Value::Map&, const SocialResult& r);
    void ListAnswer(bool f, const Error&, const engine::Value::Map&, const SocialResult& r);
    void JoinAnswer(bool f, const Error&, const engine::Value::Map&, const SocialResult& r);
    void MemberInfoAnswer(bool f, const Error&, const engine::Value::Map&, const SocialResult& r);
    void InfoAnswer(bool f, const Error&, const engine::Value::Map&, const SocialResult& r);
    void KickAnswer(bool f, const Error&, const engine::Value::Map&, const SocialResult& r);
    void LeaveAnswer(bool f, const Error&, const engine::Value::Map&, const SocialResult& r);
    engine::Value::Map TeamParameters(const std::string& type) const;

    std::optional<GuildInfoAdvance> guildInfo_;
    TypeGuildInfo typeGuildInfo_ = TypeGuildInfo::ViewChat;
    bool isLoadGuildInfo_ = false;
    bool isPushScore_ = false;
    std::vector<std::string> listTrackTeamOffer_;
    float userHelp_ = 0;
    bool isSetUserHelp_ = false;
    bool levelPushPending_ = false;
    MemberInfoAdvance meInfoAdvanceCaching_;
};

}  // namespace Plexa
