#pragma once
// The team chest on screen: the home button (status, count-down, lock, dot), the chest screen (season, team
// score, progress by segments, the chests with their claim controls, the member board of current members), and the
// event pop-up. They read the manager and call its operations, never the back end.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/teamchest/team_chest_manager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Plexa {

// What a chest shows for its state (missed, not reached, claimable, claimed), and the fill of the bar.
struct ChestRowView {
    std::vector<int> states;  // per checkpoint, 0 everywhere when blocked
    bool blocked = false;
    float fill = 0;
};
// Segment k lies between checkpoints k-1 and k; `segments` holds one per checkpoint (even ones by default).
ChestRowView ChestRow(const UserEventData& doc, const std::string& uid, const std::vector<ProgressInfo>& segments);
// The board's rows: current members only (a uid twice keeps the later entry at the first place), by points of the
// latest stint; members without points after them.
struct BoardRow {
    std::string uid, name;
    int points = 0;
    int rank = -1;        // shown rank from 0; -1 without points
    int chestIndex = -1;  // the top-gift range of that rank
};
std::vector<BoardRow> BoardRows(const UserEventData& doc, const std::vector<std::string>& currentMembers);
// The chat tag's text: "" while no chest is claimable.
std::string ChestTagText(const UserEventData& doc, const TeamChestMemberItem* self);

class TeamChestHomeButton : public engine::Component {
  public:
    static TeamChestHomeButton* instance();
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> body, imgNotify, imgLock;
    engine::Ref<engine::Text> txtStatus, txtTimer;

    void UpdateTimer();
    void OnClick();
    static void SetSignalNotify();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    double lastCheckTime_ = -1;
};

class TeamChestLayer : public SocialPopUp {
  public:
    struct ChestItem {
        engine::Ref<engine::Text> label;
        engine::Ref<engine::GameObject> claim, claimed, missed;
    };
    engine::Ref<engine::Text> txtSeasonName, txtTeamScore, txtTimer, txtBoard, txtMessage;
    engine::Ref<engine::Image> imgProgress;
    std::vector<ChestItem> items;
    engine::Ref<engine::GameObject> leaderboardClaim;
    std::vector<ProgressInfo> progressInfos;

    SocialPopUpType PopUpType() const override { return SocialPopUpType::TeamChestLayer; }
    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    void SetData();
    void OnClickClaimCheckpoint(int index);
    void OnClickClaimLeaderboardReward();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    double lastTimeLoadData_ = 0;
    double lastTick_ = 0;
    bool isLoadData_ = false;
    engine::EventToken changed_ = 0;
};

// The warning in the leave-team dialog: shown while the season takes points.
class TeamChestLeaveGuildWarning : public engine::Component {
  public:
    engine::Ref<engine::GameObject> textWarning;
    void OnEnable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// The layout components and templates; the home button under the home view's left column.
void RegisterTeamChestScreens();
void PlaceTeamChestScreens(SocialPopUpManager& popups, engine::GameObject* homeColumn);

}  // namespace Plexa
