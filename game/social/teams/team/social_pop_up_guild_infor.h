#pragma once
// `SocialPopUpGuildInfor`: one team (badge, name, description, required level, members with level and weekly
// helps, the weekly total and the score). The player joins, switches team or leaves here; the leader edits the team
// and kicks members.
//
// Contract:
// - Join checks, in order: the unlock level, the required level, a free slot, a current team (the change-team
//   confirmation), a profile to set up; only then the request.
// - An answer ends the overlay with "Success" (the pop-up closes a second later) or "Fail"; a join whose "success"
//   is not true is a failure.
// - The edit price is taken after the back end's success; a kick removes the row at once on success.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/teams/records/guild_records.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Plexa {

namespace InfinityScrollview {
class InfiniteScrollRect;
}
class PopupEditGuild;
struct SocialResult;

class SocialPopUpGuildInfor : public SocialPopUp {
  public:
    engine::Ref<engine::Image> guildFlag;
    engine::Ref<engine::Text> nameGuild, desTeam, members, teamScore, weeklyHelps, requiredLevel;
    engine::Ref<InfinityScrollview::InfiniteScrollRect> infiniteScroll;
    engine::Ref<engine::RectTransform> rowTemplate;
    engine::Ref<engine::GameObject> btnEdit, btnJoin, btnLeave;
    engine::Ref<engine::GameObject> confirmLeavePopUp, changeGuildPopUp;
    engine::Ref<engine::Text> txtCurrentName, txtNewName;
    engine::Ref<PopupEditGuild> editGuildPopUp;
    std::optional<GuildInfoAdvance> Data;
    bool IsLeaveAndJoin = false;

    SocialPopUpGuildInfor() {
        DurationIn = 0.2f;
        BGAlpha = 0.9f;
    }
    SocialPopUpType PopUpType() const override { return SocialPopUpType::GuildInfor; }
    void Init() override;
    void ReceiveData(const std::any& data) override;
    void OnEnter() override;
    void OnClickClose() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual float SumScores(bool includeMe) const;
    bool IsMyGuild() const;
    bool IsMyOwnGuild() const;
    void UpdateData();

    void OnClickJoin();
    void OnClickConfirmChangeGuild();
    void OnClickCloseChangeGuild();
    void OnClickLeave();
    void OnClickConfirmLeave();
    void OnClickCloseConfirmLeave();
    void OnClickEdit();
    void OnClickCloseEditGuild();
    void OnKick(const std::string& memberId);

    // Answers (public for tests).
    void OnSendGuildApplication(bool isFaulted, const SocialResult& result);
    void OnLeaveGuild(bool isFaulted);
    void OnUpdateInfo(bool isFaulted);
    void OnKickGuildMember(bool isFaulted);
    void CloseLoadingJoinGuild(bool isFault);

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void OnLeaveGuildAndJoinNewGuild(bool isFaulted);
    void Notice(const std::string& text);
    std::string kickMemberID_;
    std::vector<engine::EventToken> tokens_;
    bool init_ = false;
    float closeIn_ = -1;  // real seconds until the pop-up closes after a success
    bool closeEdit_ = false;
};

}  // namespace Plexa
